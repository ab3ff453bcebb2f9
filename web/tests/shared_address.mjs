// The shared address every engine is checked with, the class set `hakorune make` makes for it,
// and what a page shows for it, read the same way in every engine.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { nativeProgram } from './core.mjs';

// Three sheets of ten with their keys after each, numbered from 5, seed 7.
export const link = 'sub&first=11..18&second=2..9&answer=2..9&carry=all&problems=10&number=5&sheets=3&answers=after&seed=7';
export const makeArguments = ['--sub', '--first', '11..18', '--second', '2..9', '--answer', '2..9', '--carry', 'all',
                              '--problems', '10', '--number', '5', '--sheets', '3', '--answers', 'after', '--seed', '7'];

// The problem lines of each page of a PDF, read back with pdftotext, sorted within the page.
export function pdfProblemPages(file) {
  return execFileSync('pdftotext', ['-raw', file, '-'], { encoding: 'utf8' }).split('\f').slice(0, -1)
    .map((page) => page.split('\n').flatMap((line) => line.split(/ (?=[\u2460-\u2473] )/))
      .filter((line) => /^[\u2460-\u2473] /.test(line)).sort());
}

export function nativeProblemPages() {
  const dir = mkdtempSync(path.join(tmpdir(), 'hakorune-native-'));
  try {
    const file = path.join(dir, 'set.pdf');
    execFileSync(nativeProgram(), ['make', ...makeArguments, '-o', file], { stdio: 'ignore' });
    return pdfProblemPages(file);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

// The problem lines of each drawn sheet, from its texts; a key's line is a problem and its
// answer drawn side by side, as pdftotext reads them.
export function sheetProblemPages(sheets) {
  return sheets.map((texts) => {
    const lines = [];
    texts.forEach((t, i) => { if (/^[\u2460-\u2473] /.test(t)) lines.push(texts[i + 1]?.startsWith('＝') ? t + texts[i + 1] : t); });
    return lines.sort();
  });
}

// Run inside the page (it is sent to the browser as source, so it refers to nothing outside):
// every sheet drawn for printing, element by element (name, attributes sorted, text), the texts
// of each sheet, the faces the document has loaded, and the controls the address set, found by
// their accessible names in the DOM (aria-label, or the text of the label around them).
export function readPage() {
  const byName = (name) => [...document.querySelectorAll('input, select, button')].find((e) =>
    e.getAttribute('aria-label') === name || e.closest('label')?.textContent.trim() === name ||
    [...(e.labels ?? [])].some((l) => l.textContent.trim() === name));
  const svgs = [...document.querySelectorAll('#sheets svg')];
  const describe = (e) => [e.localName, ...[...e.attributes].map((a) => `${a.name}=${a.value}`).sort(),
                           e.children.length ? '' : e.textContent];
  const control = (name) => { const e = byName(name); return e ? (e.type === 'radio' ? e.checked : e.value) : `no control named ${name}`; };
  return {
    sheets: svgs.map((svg) => [svg, ...svg.querySelectorAll('*')].map(describe)),
    texts: svgs.map((svg) => [...svg.querySelectorAll('text')].map((t) => t.textContent)),
    families: [...new Set(svgs.flatMap((svg) => [...svg.querySelectorAll('text')].map((t) => t.getAttribute('font-family').replace(/"/g, ''))))].sort(),
    loaded: [...document.fonts].filter((f) => f.status === 'loaded').map((f) => f.family.replace(/"/g, '')).sort(),
    controls: ['ひきざん', 'すべてあり', '10問', 'シートごと', '第1項の最小', '答えの最大', '枚数', '問題番号'].map(control),
    hash: decodeURIComponent(location.hash.slice(1)),
  };
}

// What the address must set, in readPage's order of controls.
export const expectedControls = [true, true, true, true, '11', '9', '3', '5'];

// A second address, pasted into the tab that shows the first: one sheet of twenty, no key.
export const secondLink = 'add&first=1..9&second=1..9&answer=2..10&carry=none&problems=20&number=2&sheets=1&answers=none&seed=11';
export const secondControls = [false, false, false, false, '1', '10', '1', '2'];

// Run inside the page: shows `fragment` as a teacher pasting it into the address bar would.
export function pasteAddress(fragment) { location.hash = fragment; }
// Run inside the page: whether it shows `fragment`'s one sheet.
export function showsAddress(fragment) {
  return decodeURIComponent(location.hash.slice(1)) === fragment && document.querySelectorAll('#sheets svg').length === 1;
}
