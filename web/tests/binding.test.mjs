// The core in WebAssembly against the native command line: for a table of settings and seeds,
// the exact count equals `hakorune count`'s, and a class set's pages, laid out by the binding,
// put the same words at the same places as the PDF `hakorune make` writes (read back with
// pdftotext). Also the binding's own wiring: the count line, the window's choice rules, units
// and the settings text.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { loadCore, loadPdfWriter, nativeProgram } from './core.mjs';
import { drawnBoxes } from './pdf_marks.mjs';

const core = await loadCore();
const hakorune = nativeProgram();

// Each case: command-line options (and those only `make` takes), the same as settings, a seed, sheets and where the keys go.
const cases = [
  { name: 'addition within 10, no carry', options: ['--add', '--first', '1..9', '--second', '1..9', '--answer', '2..10', '--carry', 'none'],
    settings: { operation: 0, carryMode: 0, firstMin: 1, firstMax: 9, secondMin: 1, secondMax: 9, answerMin: 2, answerMax: 10 },
    seed: '7', sheets: 2, answers: 'after' },
  { name: 'subtraction that must borrow, 10 problems from No.5', options: ['--sub', '--first', '11..18', '--second', '2..9', '--answer', '2..9', '--carry', 'all'],
    makeOptions: ['--problems', '10', '--number', '5'],
    settings: { operation: 1, carryMode: 1, firstMin: 11, firstMax: 18, secondMin: 2, secondMax: 9, answerMin: 2, answerMax: 9, problemCount: 10, problemNumber: 5 },
    seed: '18446744073709551615', sheets: 3, answers: 'end' },
  { name: 'tens, both numbers ending in 0, bounds reversed', options: ['--add', '--first', '90..10', '--second', '10..90', '--answer', '20..100', '--fix', 'first10', '--fix', 'second10'],
    settings: { operation: 0, carryMode: 2, firstMin: 90, firstMax: 10, secondMin: 10, secondMax: 90, answerMin: 20, answerMax: 100, fixing: { firstEnds0: true, secondEnds0: true, firstEnds00: false, secondEnds00: false } },
    seed: '1', sheets: 2, answers: 'none' },
  { name: 'three numbers a－b＋c', options: ['--sub', '--three', 'sub-add', '--first', '0..9', '--second', '0..9', '--answer', '0..9'],
    settings: { operation: 1, threeTermMode: 1, threeTermKind: 2, firstMin: 0, firstMax: 9, secondMin: 0, secondMax: 9, answerMin: 0, answerMax: 9 },
    seed: '42', sheets: 2, answers: 'after' },
  { name: 'three numbers a＋b＋c', options: ['--add', '--three', 'add-add', '--first', '1..5', '--second', '1..5', '--answer', '3..12'],
    settings: { operation: 0, threeTermMode: 1, threeTermKind: 0, firstMin: 1, firstMax: 5, secondMin: 1, secondMax: 5, answerMin: 3, answerMax: 12 },
    seed: '3', sheets: 1, answers: 'after' },
  // On the PDF page's printable area six digits just fit their column on the sheet; seven and
  // nine do not, and every line is set smaller, by the widths.
  { name: 'six digits, the designed size', options: ['--add', '--first', '100000..999999', '--second', '100000..999999', '--answer', '-2147483648..2147483647'],
    settings: { operation: 0, carryMode: 2, firstMin: 100000, firstMax: 999999, secondMin: 100000, secondMax: 999999, answerMin: -2147483648, answerMax: 2147483647 },
    seed: '98', sheets: 1, answers: 'none', fits: true },
  { name: 'seven digits', options: ['--add', '--first', '1000000..9999999', '--second', '1000000..9999999', '--answer', '-2147483648..2147483647'],
    settings: { operation: 0, carryMode: 2, firstMin: 1000000, firstMax: 9999999, secondMin: 1000000, secondMax: 9999999, answerMin: -2147483648, answerMax: 2147483647 },
    seed: '99', sheets: 1, answers: 'after', shrinks: true },
  { name: 'nine digits, set smaller', options: ['--sub', '--first', '100000000..999999999', '--second', '-999999999..-100000000', '--answer', '-2147483648..2147483647'],
    settings: { operation: 1, carryMode: 2, firstMin: 100000000, firstMax: 999999999, secondMin: -999999999, secondMax: -100000000, answerMin: -2147483648, answerMax: 2147483647 },
    seed: '2', sheets: 2, answers: 'after', shrinks: true },
  { name: 'negative numbers', options: ['--sub', '--first', '-9..-1', '--second', '-9..9', '--answer', '-20..20'],
    settings: { operation: 1, carryMode: 2, firstMin: -9, firstMax: -1, secondMin: -9, secondMax: 9, answerMin: -20, answerMax: 20 },
    seed: '5', sheets: 1, answers: 'after' },
  // □ in any of the three places, and the score box.
  { name: '□ mixed, score box', options: ['--add', '--first', '1..9', '--second', '1..9', '--answer', '2..10'],
    makeOptions: ['--blank', 'mixed', '--score-box'],
    settings: { operation: 0, carryMode: 2, firstMin: 1, firstMax: 9, secondMin: 1, secondMax: 9, answerMin: 2, answerMax: 10, blankPlace: 3, scoreBox: true },
    seed: '4', sheets: 2, answers: 'after' },
  // Ten digits in a □ sheet with the score box: the right column reaches the printable area's edge.
  { name: 'ten digits, □ second, score box', options: ['--add', '--first', '1000000000..1073741823', '--second', '1000000000..1073741823', '--answer', '2000000000..2147483646'],
    makeOptions: ['--blank', 'second', '--score-box'],
    settings: { operation: 0, carryMode: 2, firstMin: 1000000000, firstMax: 1073741823, secondMin: 1000000000, secondMax: 1073741823, answerMin: 2000000000, answerMax: 2147483646, blankPlace: 2, scoreBox: true },
    seed: '6', sheets: 1, answers: 'after', shrinks: true },
  // 百ます grids: heads along the top and down the left, the key's cells in red; no carry or count read.
  { name: '百ます 10×10 of sums', options: ['--add', '--grid', '10', '--first', '0..9', '--second', '0..9', '--answer', '0..18'],
    settings: { operation: 0, firstMin: 0, firstMax: 9, secondMin: 0, secondMax: 9, answerMin: 0, answerMax: 18, gridSize: 10 },
    seed: '7', sheets: 2, answers: 'after' },
  { name: '25ます 5×5 of differences, bounds reversed, from No.8', options: ['--sub', '--grid', '5', '--first', '19..10', '--second', '9..0', '--answer', '1..19'],
    makeOptions: ['--number', '8'],
    settings: { operation: 1, firstMin: 19, firstMax: 10, secondMin: 9, secondMax: 0, answerMin: 1, answerMax: 19, problemNumber: 8, gridSize: 5 },
    seed: '18446744073709551615', sheets: 2, answers: 'end' },
  // Large print: ten problems a page, so a sheet of 20 and its key take two pages each; boxes
  // two digits wide at least; a grid's cells larger.
  { name: 'large, addition within 10', options: ['--add', '--first', '1..9', '--second', '1..9', '--answer', '2..10'],
    makeOptions: ['--large'],
    settings: { operation: 0, carryMode: 2, firstMin: 1, firstMax: 9, secondMin: 1, secondMax: 9, answerMin: 2, answerMax: 10, large: true },
    seed: '21', sheets: 2, answers: 'after', parts: 2 },
  { name: 'large, □ second making ten, score box, 10 problems', options: ['--add', '--first', '0..10', '--second', '0..10', '--answer', '10..10', '--problems', '10'],
    makeOptions: ['--blank', 'second', '--score-box', '--large'],
    settings: { operation: 0, carryMode: 2, firstMin: 0, firstMax: 10, secondMin: 0, secondMax: 10, answerMin: 10, answerMax: 10, problemCount: 10, blankPlace: 2, scoreBox: true, large: true },
    seed: '22', sheets: 2, answers: 'end' },
  { name: 'large, □ mixed, score box', options: ['--sub', '--first', '10..18', '--second', '1..9', '--answer', '1..9'],
    makeOptions: ['--blank', 'mixed', '--score-box', '--large'],
    settings: { operation: 1, carryMode: 2, firstMin: 10, firstMax: 18, secondMin: 1, secondMax: 9, answerMin: 1, answerMax: 9, blankPlace: 3, scoreBox: true, large: true },
    seed: '23', sheets: 1, answers: 'after', parts: 2 },
  { name: 'large, three numbers a－b－c', options: ['--sub', '--three', 'sub-sub'],
    makeOptions: ['--large'],
    settings: { operation: 1, threeTermMode: 1, threeTermKind: 1, large: true },
    seed: '24', sheets: 1, answers: 'after', parts: 2 },
  { name: 'large, 25ます', options: ['--add', '--grid', '5', '--first', '0..9', '--second', '0..9', '--answer', '0..18'],
    makeOptions: ['--large'],
    settings: { operation: 0, firstMin: 0, firstMax: 9, secondMin: 0, secondMax: 9, answerMin: 0, answerMax: 18, gridSize: 5, large: true },
    seed: '25', sheets: 2, answers: 'after' },
  // Fewer problems than a sheet needs: each sheet holds all of them (exit status 1).
  { name: 'too few problems', options: ['--add', '--first', '1..2', '--second', '1..2', '--answer', '2..4'],
    settings: { operation: 0, carryMode: 2, firstMin: 1, firstMax: 2, secondMin: 1, secondMax: 2, answerMin: 2, answerMax: 4 },
    seed: '11', sheets: 2, answers: 'after', status: 1 },
];

const placements = { none: 0, after: 1, end: 2 };

function settingsOf(c) {
  return { ...core.defaultSettings(), ...c.settings };
}

// The words pdftotext finds on each page: [{text, x, y}] in points, top-left origin.
function pdfWords(file) {
  const xml = execFileSync('pdftotext', ['-bbox', file, '-'], { encoding: 'utf8' });
  return xml.split('<page ').slice(1).map((page) =>
    [...page.matchAll(/<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)<\/word>/g)]
      .map((m) => ({ text: m[5].replace(/&amp;/g, '&'), x: Number(m[1]), y: Number(m[2]), end: Number(m[3]), bottom: Number(m[4]) })));
}

// A page's lines as pdftotext reads them, top to bottom: the characters that are not spaces
// (ideographic ones included) left to right, each with where it starts, in points from the
// top left. pdftotext's words may join texts that nearly touch; characters do not care.
function pdfLines(words) {
  return lines(words.flatMap((w) => [...w.text].map((ch, i, all) =>
    ({ ch, x: w.x, y: w.y, wordStart: i === 0, wordEnd: i === all.length - 1 ? w.end : null }))));
}

function layoutLines(page) {
  const points = (units) => (units * 72) / 1200;
  const chars = [];
  let pixels = 0;
  for (const call of page.calls) {
    if (call.op === 'size') pixels = call.pixels;
    if (call.op !== 'text') continue;
    let halfEms = 0;
    for (const ch of call.text) {
      const x = call.x + (halfEms * pixels) / 2;
      halfEms += /[\x20-\x7e]/.test(ch) ? 1 : 2;
      const end = call.x + (halfEms * pixels) / 2;
      if (ch !== ' ' && ch !== '\u3000') chars.push({ ch, x: points(x), end: points(end), y: points(call.y) });
    }
  }
  return lines(chars);
}

// Characters grouped into lines (within a point of each other), each line left to right.
// Characters of one word share the word's x; a stable sort keeps their order.
function lines(chars) {
  const byY = [...chars].sort((a, b) => a.y - b.y);
  const out = [];
  for (const c of byY) {
    const line = out.at(-1);
    if (line && Math.abs(line[0].y - c.y) < 1) line.push(c); else out.push([c]);
  }
  return out.map((line) => line.sort((a, b) => a.x - b.x));
}

// The case's class set as hakorune make writes it into `file`, with the exit status the case expects.
function makeNative(c, file) {
  const made = spawnSync(hakorune, ['make', ...c.options, ...(c.makeOptions ?? []), '--sheets', String(c.sheets), '--answers', c.answers,
                                    '--seed', c.seed, '-o', file], { encoding: 'utf8' });
  assert.equal(made.status, c.status ?? 0, `${c.name}: ${made.stderr}`);
}

test('the count equals hakorune count', () => {
  for (const c of cases) {
    const native = execFileSync(hakorune, ['count', ...c.options], { encoding: 'utf8' }).trim();
    assert.equal(core.countAdmissible(settingsOf(c)), native, c.name);
  }
});

test('class sets put the same words at the same places as hakorune make', () => {
  const dir = mkdtempSync(path.join(tmpdir(), 'hakorune-web-'));
  try {
    for (const c of cases) {
      const file = path.join(dir, 'set.pdf');
      makeNative(c, file);
      const set = core.makeClassSet(settingsOf(c), c.sheets, c.seed, placements[c.answers]);
      assert.ok(set, c.name);
      assert.equal(set.shortSheets(), c.status === 1, c.name);
      const pdf = pdfWords(file);
      assert.equal(set.pageCount(), pdf.length, `${c.name}: pages`);
      for (let k = 0; k < pdf.length; ++k) {
        const page = set.page(k);
        assert.deepEqual([page.width, page.height], [9917, 14033]);
        const want = pdfLines(pdf[k]);
        const got = layoutLines(page);
        const where = `${c.name}, page ${k + 1}`;
        assert.deepEqual(got.map((l) => l.map((c) => c.ch).join('')), want.map((l) => l.map((c) => c.ch).join('')), where);
        // Where pdftotext begins a word, the layout has a character at the same place; where
        // a word ends, the layout's character ends too (a glyph's box, within 0.05 pt).
        want.forEach((line, n) => line.forEach((w, i) => {
          const g = got[n][i];
          if (w.wordStart) {
            assert.ok(Math.abs(g.x - w.x) < 0.02 && Math.abs(g.y - w.y) < 0.05,
                      `${where}, "${w.ch}": (${g.x}, ${g.y}) against (${w.x}, ${w.y})`);
          }
          if (w.wordEnd !== null) {
            assert.ok(Math.abs(g.end - w.wordEnd) < 0.05, `${where}, "${w.ch}" ends at ${g.end} against ${w.wordEnd}`);
          }
        }));
      }
      if (c.shrinks || c.fits) {
        // The problem lines are set in the page's last size, 28 points as designed.
        const lines = set.page(0).calls.filter((call) => call.op === 'size').at(-1).points;
        assert.equal(lines < 28, Boolean(c.shrinks), `${c.name}: lines set in ${lines} points`);
      }
      set.delete();
    }
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
});

// The PDF the page writes reads back as the one hakorune make writes: the same words on every
// page, each starting and ending at the same place (which takes the right glyph for every
// character, its width, and a map back to the character).
test('the page\'s PDF puts the same words at the same places as hakorune make', async () => {
  const { writePdf, fonts } = await loadPdfWriter();
  const dir = mkdtempSync(path.join(tmpdir(), 'hakorune-web-'));
  try {
    for (const c of cases) {
      const native = path.join(dir, 'native.pdf');
      makeNative(c, native);
      const set = core.makeClassSet(settingsOf(c), c.sheets, c.seed, placements[c.answers]);
      const web = path.join(dir, 'web.pdf');
      writeFileSync(web, await writePdf(set.pageCount(), (k) => set.page(k), fonts));
      set.delete();
      // Top to bottom, left to right: pdftotext's reading order follows the order of drawing,
      // which may differ where boxes are drawn among the text.
      const placed = (pages) => pages.map((words) => words.sort((a, b) => Math.round((a.y - b.y) * 10) || a.x - b.x));
      const want = placed(pdfWords(native));
      const got = placed(pdfWords(web));
      assert.equal(got.length, want.length, `${c.name}: pages`);
      want.forEach((words, k) => {
        const where = `${c.name}, page ${k + 1}`;
        assert.deepEqual(got[k].map((w) => w.text), words.map((w) => w.text), where);
        words.forEach((w, i) => {
          const g = got[k][i];
          assert.ok(Math.abs(g.x - w.x) < 0.01 && Math.abs(g.y - w.y) < 0.01 && Math.abs(g.end - w.end) < 0.01,
                    `${where}, "${w.text}": ${g.x}–${g.end}, ${g.y} against ${w.x}–${w.end}, ${w.y}`);
        });
      });
    }
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
});

// The page's PDF draws its boxes (the □ to fill in, the score box) where hakorune make draws
// them, each outline to a hundredth of a point; and no word or box of either comes nearer than
// 6 mm to an edge of the paper, as printers cannot print there.
test('the page\'s PDF draws the same boxes as hakorune make, every mark 6 mm from the paper\'s edges', async () => {
  const { writePdf, fonts } = await loadPdfWriter();
  const dir = mkdtempSync(path.join(tmpdir(), 'hakorune-web-'));
  const sixMillimetres = (6 * 72) / 25.4;
  try {
    for (const c of cases) {
      const native = path.join(dir, 'native.pdf');
      makeNative(c, native);
      const set = core.makeClassSet(settingsOf(c), c.sheets, c.seed, placements[c.answers]);
      const web = path.join(dir, 'web.pdf');
      writeFileSync(web, await writePdf(set.pageCount(), (k) => set.page(k), fonts));
      set.delete();
      const placed = (pages) => pages.map((boxes) => boxes.sort((a, b) => a.y1 - b.y1 || a.x1 - b.x1));
      const want = placed(await drawnBoxes(readFileSync(native)));
      const got = placed(await drawnBoxes(readFileSync(web)));
      assert.equal(got.length, want.length, `${c.name}: pages`);
      const boxed = c.settings.blankPlace || c.settings.scoreBox;
      const grid = c.settings.gridSize ?? 0;
      want.forEach((boxes, k) => {
        const where = `${c.name}, page ${k + 1}`;
        // A □ sheet has a box a problem on its page (ten a page in large print); the score box
        // is on every sheet's first page and its key's.
        const parts = c.parts ?? 1;
        const part = k % parts;
        const s = Math.floor(k / parts);
        const sheet = c.answers === 'none' || (c.answers === 'after' ? s % 2 === 0 : s < c.sheets);
        const onPage = Math.min(c.settings.problemCount ?? 20, c.settings.large ? 10 : 20);
        const least = (sheet && c.settings.blankPlace ? onPage : 0) + (c.settings.scoreBox && part === 0 ? 1 : 0);
        if (grid) {
          // A grid's cells with its row and column of heads; the sheet's time box too.
          assert.equal(boxes.length, (grid + 1) ** 2 + (sheet ? 1 : 0), `${where}: boxes`);
        } else {
          // A large key's second page holds neither box nor score box: its boxes are filled.
          assert.ok(boxed ? boxes.length >= least && (part > 0 || boxes.length > 0) : boxes.length === 0, `${where}: ${boxes.length} boxes`);
        }
        assert.equal(got[k].length, boxes.length, `${where}: boxes`);
        boxes.forEach((b, i) => {
          const g = got[k][i];
          const near = ['x1', 'y1', 'x2', 'y2'].every((side) => Math.abs(g[side] - b[side]) < 0.01);
          assert.ok(near, `${where}, box ${i + 1}: ${JSON.stringify(g)} against ${JSON.stringify(b)}`);
        });
      });
      for (const [name, file, boxes] of [['hakorune make', native, want], ['the page', web, got]]) {
        const [, width, height] = execFileSync('pdfinfo', [file], { encoding: 'utf8' }).match(/Page size:\s+([\d.]+) x ([\d.]+) pts/).map(Number);
        pdfWords(file).forEach((words, k) => {
          const marks = [...words.map((w) => ({ x1: w.x, y1: w.y, x2: w.end, y2: w.bottom })), ...boxes[k]];
          const edges = {
            left: Math.min(...marks.map((m) => m.x1)), top: Math.min(...marks.map((m) => m.y1)),
            right: width - Math.max(...marks.map((m) => m.x2)), bottom: height - Math.max(...marks.map((m) => m.y2)),
          };
          for (const [edge, points] of Object.entries(edges)) {
            assert.ok(points >= sixMillimetres, `${c.name}, ${name}, page ${k + 1}: ${(points * 25.4 / 72).toFixed(1)} mm from the ${edge} edge`);
          }
        });
      }
    }
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
});

test('a sheet\'s problems are those its page shows, answers included', () => {
  const c = cases[3];
  const set = core.makeClassSet(settingsOf(c), 1, c.seed, placements.after);
  const problems = set.problems(0);
  assert.equal(problems.length, 20);
  const key = set.page(1).calls.filter((call) => call.op === 'text').map((call) => call.text);
  problems.forEach((p, i) => {
    assert.ok(key.includes(`${String.fromCodePoint(0x2460 + i)} ${p.first}－${p.second}＋${p.third}`), `problem ${i + 1}`);
    assert.ok(key.includes(`＝${p.first - p.second + p.third}`) && p.answer === p.first - p.second + p.third, `answer ${i + 1}`);
  });
  assert.equal(set.problems(1), null);
  assert.equal(set.page(2), null);
  set.delete();
});

test('a class set is refused for a bad seed, placement or count of sheets', () => {
  const s = settingsOf(cases[0]);
  for (const [sheets, seed, placement] of [[1, 'x', 0], [1, '-1', 0], [1, '18446744073709551616', 0], [1, '7 ', 0],
                                           [0, '7', 0], [core.maxClassSetSheets() + 1, '7', 0], [1, '7', 3]]) {
    assert.equal(core.makeClassSet(s, sheets, seed, placement), null, `${sheets} ${seed} ${placement}`);
  }
  const a = core.makeClassSet(s, 1, '', 0);
  assert.equal(a.sheetCount(), 1);
  a.delete();
});

test('the page\'s count line reads the ranges by the typed rule; a field that does not read has its one message beside it', () => {
  const table = [
    // clicks, six fields, the line, the messages beside the fields
    { clicks: (f) => { f.chooseOperation(0); f.chooseCarry(0); f.chooseCount(1); },
      fields: ['1', '9', '1', '9', '2', '10'], text: '作れる問題：36通り', warn: false },
    { clicks: (f) => { f.chooseOperation(0); f.chooseCarry(2); f.chooseCount(1); },
      fields: ['1', '2', '1', '2', '2', '４ '], text: '作れる問題：4通り（20問には足りません）', warn: true },
    { clicks: (f) => { f.chooseOperation(0); f.chooseCount(0); },
      fields: ['1', '9', 'abc', '9', '2', '10'], text: '', warn: false,
      messages: { 'second-min': '第2項の最小：「abc」は数ではありません' } },
    { clicks: (f) => { f.chooseOperation(0); f.chooseCount(0); },
      fields: ['1', '9', '1', ' ', '2', '10'], text: '', warn: false, messages: { 'second-max': '「第2項の最大」が空です' } },
    { clicks: () => {}, fields: ['1', '9', '1', '9', '2', '10'], text: '', warn: false },
  ];
  const ids = ['first-min', 'first-max', 'second-min', 'second-max', 'answer-min', 'answer-max'];
  for (const row of table) {
    const session = new core.Session();
    row.clicks(session);
    row.fields.forEach((text, i) => session.setText(ids[i], text));
    const view = session.view();
    assert.deepEqual({ text: view.countLine, warn: view.countWarn }, { text: row.text, warn: row.warn }, row.text);
    const said = Object.fromEntries(Object.entries(view.messages).filter(([, text]) => text !== ''));
    assert.deepEqual(said, row.messages ?? {}, row.text);
    session.delete();
  }
});

test('the window\'s choice rules reach the page, and the heading of three numbers is the kind\'s', () => {
  const session = new core.Session();
  assert.equal(session.view().carry, 2, 'the carry rule made is shown from the start');
  assert.equal(session.view().buttonsWhy, '「たしざん」「ひきざん」か「3つの数の計算」をえらんでください');
  session.chooseOperation(0);
  session.setFixing(0, true);
  session.setFixing(2, true);  // the 00 box unchecks its 0 twin
  let v = session.view();
  assert.deepEqual(v.fixing, [false, false, true, false]);
  assert.equal(v.carry, 2);
  assert.equal(v.sign, '＋');
  assert.equal(v.buttonsWhy, '問題数をえらんでください');
  session.chooseKind(1);  // three numbers clear the operation and the boxes, and head the sheet ひきざん
  v = session.view();
  assert.deepEqual([v.operation, v.kind, v.carry, v.fixing.includes(true), v.carryEnabled, v.fixingEnabled],
                   [-1, 1, 2, false, false, false]);
  session.chooseCount(1);
  assert.equal(session.view().buttonsEnabled, true);
  assert.ok(session.address().startsWith('sub&'), session.address());
  session.delete();

  // A unit sets the choices as clicks would, and "20問" when no count was chosen.
  const units = core.units();
  assert.equal(units.length, 18);
  assert.deepEqual(units.filter((u) => u.settings.blankPlace !== 0).map((u) => [u.caption, u.settings.blankPlace]),
                   [['10をつくるたしざん（3＋□＝10）', 2], ['□をもとめるたしざん（10まで）', 3], ['□をもとめるひきざん（10まで）', 3]]);
  assert.ok(units.every((u) => u.setsScoreBoxAndLarge === false), 'a unit leaves the score box and the print size');
  const tens = units.findIndex((u) => u.caption === 'なんじゅうのたしざん');
  const unitSession = new core.Session();
  unitSession.chooseUnit(tens);
  v = unitSession.view();
  assert.deepEqual([v.operation, v.carry, v.count, v.fixing, v.unit], [0, 2, 1, [true, true, false, false], tens]);
  assert.equal(v.countLine, `作れる問題：${core.countAdmissible(units[tens].settings)}通り`);
  // The 百ます units set the grid on the page as well; another unit takes it away.
  const hundred = units.findIndex((u) => u.caption === '百ますたしざん');
  assert.ok(hundred >= 0, units.map((u) => u.caption).join(', '));
  unitSession.chooseUnit(hundred);
  assert.match(unitSession.address(), /^add&first=0\.\.9&second=0\.\.9&answer=0\.\.18&.*grid=10/);
  unitSession.chooseUnit(tens);
  assert.doesNotMatch(unitSession.address(), /grid=/);
  unitSession.delete();
});

test('settings text round trip, and a corrupt text is refused', () => {
  const s = settingsOf(cases[2]);
  const texts = Object.fromEntries(core.settingsToTexts(s));
  assert.deepEqual(core.settingsFromTexts(texts), s);
  assert.equal(core.settingsFromTexts({ ...texts, ProblemCount: '15' }), null);
  assert.equal(core.settingsFromTexts({ ...texts, FirstMin: 'abc' }), null);
  const { Operation, ...missing } = texts;
  assert.equal(core.settingsFromTexts(missing), null);
  // The sheet's form is kept; a text kept before it existed reads as the plain sheet.
  const formed = { ...s, blankPlace: 3, scoreBox: true, large: true };
  const formedTexts = Object.fromEntries(core.settingsToTexts(formed));
  assert.deepEqual(core.settingsFromTexts(formedTexts), formed);
  const { BlankPlace, ScoreBox, Large, ...older } = formedTexts;
  assert.deepEqual(core.settingsFromTexts(older), { ...formed, blankPlace: 0, scoreBox: false, large: false });
  assert.equal(core.settingsFromTexts({ ...formedTexts, Large: '2' }), null);
  assert.equal(core.settingsFromTexts({ ...formedTexts, BlankPlace: '4' }), null);
  assert.equal(core.readNumber('$FF'), 255);
  assert.equal(core.readNumber('1 '), null);
});

test('a shared address gives the set hakorune make gives for the same options', () => {
  const table = [
    { link: 'sub&first=20..11&second=2..9&answer=2..9&carry=all&problems=10&number=5&sheets=3&answers=after&seed=9',
      options: ['--sub', '--first', '20..11', '--second', '2..9', '--answer', '2..9', '--carry', 'all', '--problems', '10',
                '--number', '5', '--sheets', '3', '--answers', 'after', '--seed', '9'] },
    { link: 'add&first=0..99&second=0..99&answer=0..100&fix=first10&fix=second100&sheets=2&answers=end&seed=123',
      options: ['--add', '--first', '0..99', '--second', '0..99', '--answer', '0..100', '--fix', 'first10', '--fix', 'second100',
                '--sheets', '2', '--answers', 'end', '--seed', '123'] },
    { link: 'sub&three=sub-sub&first=$14..0x1E&second=1..9&answer=0..9&seed=5',
      options: ['--sub', '--three', 'sub-sub', '--first', '$14..0x1E', '--second', '1..9', '--answer', '0..9', '--seed', '5'] },

    // Numbers as the command line reads them: full-width, blanks around, a hexadecimal seed.
    { link: 'add&first=１..９&second= 1 .. 9&answer=2..10 &carry=none&problems=２０&number=＋５&sheets=３&seed=0x10',
      options: ['--add', '--first', '１..９', '--second', ' 1 .. 9', '--answer', '2..10 ', '--carry', 'none', '--problems', '２０',
                '--number', '＋５', '--sheets', '３', '--seed', '0x10'] },
    // □ sheets and the score box: the address's words are the command line's.
    { link: 'add&first=1..9&second=1..9&answer=2..10&sheets=2&answers=after&seed=4&blank=mixed&score',
      options: ['--add', '--first', '1..9', '--second', '1..9', '--answer', '2..10', '--sheets', '2', '--answers', 'after',
                '--seed', '4', '--blank', 'mixed', '--score-box'] },
    { link: 'sub&first=1000000..9999999&second=1..9999999&answer=0..9999999&problems=10&blank=second&seed=8',
      options: ['--sub', '--first', '1000000..9999999', '--second', '1..9999999', '--answer', '0..9999999', '--problems', '10',
                '--blank', 'second', '--seed', '8'] },
    // Large print: the address's large is --large, for a grid too.
    { link: 'add&first=1..9&second=1..9&answer=2..10&sheets=2&answers=end&seed=4&blank=first&large',
      options: ['--add', '--first', '1..9', '--second', '1..9', '--answer', '2..10', '--sheets', '2', '--answers', 'end',
                '--seed', '4', '--blank', 'first', '--large'] },
    { link: 'add&first=0..9&second=0..9&answer=0..18&grid=10&seed=7&large',
      options: ['--add', '--first', '0..9', '--second', '0..9', '--answer', '0..18', '--grid', '10', '--seed', '7', '--large'] },
    // Grids: the address's grid=10 is --grid 10; the carry rule it does not read is read and left.
    { link: 'add&first=0..9&second=0..9&answer=0..18&grid=10&seed=7',
      options: ['--add', '--first', '0..9', '--second', '0..9', '--answer', '0..18', '--grid', '10', '--seed', '7'] },
    { link: 'sub&first=10..19&second=0..9&answer=1..19&carry=none&grid=5&number=4&sheets=2&answers=after&seed=12',
      options: ['--sub', '--first', '10..19', '--second', '0..9', '--answer', '1..19', '--carry', 'none', '--grid', '5',
                '--number', '4', '--sheets', '2', '--answers', 'after', '--seed', '12'] },
  ];
  const dir = mkdtempSync(path.join(tmpdir(), 'hakorune-link-'));
  try {
    for (const { link, options } of table) {
      const read = core.readLink(link);
      assert.equal(read.refusal, undefined, link);
      const file = path.join(dir, 'set.pdf');
      const made = spawnSync(hakorune, ['make', ...options, '-o', file], { encoding: 'utf8' });
      const set = core.makeClassSet(read.settings, read.sheets, read.seed, read.answers);
      assert.equal(made.status, set.shortSheets() ? 1 : 0, made.stderr);
      const pdf = pdfWords(file);
      assert.equal(set.pageCount(), pdf.length, link);
      pdf.forEach((words, k) => {
        assert.deepEqual(layoutLines(set.page(k)).map((l) => l.map((c) => c.ch).join('')),
                         pdfLines(words).map((l) => l.map((c) => c.ch).join('')), `${link}, page ${k + 1}`);
      });
      set.delete();
    }
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
});

test('the address written for settings reads back to them, and a bad part is named', () => {
  for (const c of cases) {
    const settings = settingsOf(c);
    for (const [sheets, answers, seed] of [[1, 0, ''], [30, 2, '7'], [9999, 1, '18446744073709551615']]) {
      const link = core.linkOf(settings, sheets, answers, seed);
      const read = core.readLink(link);
      // The ranges come back low..high; the rest as written.
      const low = (a, b) => [Math.min(a, b), Math.max(a, b)];
      const want = { ...settings };
      [want.firstMin, want.firstMax] = low(settings.firstMin, settings.firstMax);
      [want.secondMin, want.secondMax] = low(settings.secondMin, settings.secondMax);
      [want.answerMin, want.answerMax] = low(settings.answerMin, settings.answerMax);
      if (settings.threeTermMode === 1) want.carryMode = 2;  // not written for three numbers: the default
      assert.deepEqual(read, { settings: want, sheets, answers, seed }, link);
    }
  }
  // The sheet's form: written only when it is not the plain sheet, and read back.
  const plain = settingsOf(cases[0]);
  assert.ok(!core.linkOf(plain, 1, 0, '').includes('blank') && !core.linkOf(plain, 1, 0, '').includes('score'));
  for (const [blankPlace, scoreBox, tail] of [[1, false, '&blank=first'], [2, true, '&blank=second&score'],
                                              [3, false, '&blank=mixed'], [0, true, '&score']]) {
    const settings = { ...plain, blankPlace, scoreBox };
    const link = core.linkOf(settings, 1, 0, '');
    assert.ok(link.endsWith(tail), link);
    assert.deepEqual(core.readLink(link).settings, settings, link);
  }
  // A grid's address says the grid, its score box, and none of what it does not read; those
  // parts read back as the command line's defaults.
  const grid = settingsOf(cases.find((c) => c.settings.gridSize === 10));
  const gridLink = core.linkOf({ ...grid, carryMode: 0, fixing: { ...grid.fixing, firstEnds0: true }, problemCount: 10,
                                 blankPlace: 2, scoreBox: true }, 3, 1, '7');
  assert.equal(gridLink, 'add&first=0..9&second=0..9&answer=0..18&grid=10&number=1&sheets=3&answers=after&seed=7&score');
  assert.deepEqual(core.readLink(gridLink), { settings: { ...grid, scoreBox: true }, sheets: 3, answers: 1, seed: '7' });
  for (const part of ['grid=4', 'grid=', 'grid=100', 'grid']) {
    assert.deepEqual(core.readLink(`add&${part}`), { refusal: `リンクの「${part}」は読めません` }, part);
  }
  assert.deepEqual(core.readLink('add&grid=10&grid=5'), { refusal: 'リンクの「grid=5」は読めません' });
  assert.equal(core.readLink('add&blank=answer').settings.blankPlace, 0);
  assert.equal(core.readLink('score&add').settings.scoreBox, true);
  for (const part of ['blank=middle', 'blank=Second', 'blank=', 'score=1', 'score']) {
    assert.deepEqual(core.readLink(`add&score&blank=first&${part}`), { refusal: `リンクの「${part}」は読めません` }, part);
  }
  for (const part of ['carry=some', 'sub', 'first=1..', 'first=1-9', 'seed=-1', 'seed=18446744073709551616', 'sheets=0',
                      'sheets=10000', 'problems=15', 'fix=first100', 'three=add-sub', 'answers=later', 'colour=red', 'add']) {
    const read = core.readLink(`add&fix=first10&${part}`);
    assert.deepEqual(read, { refusal: `リンクの「${part}」は読めません` }, part);
  }
  // A last sheet past the largest number is blamed on the number and the count, in the command
  // line's words.
  assert.deepEqual(core.readLink('number=2147483646&sheets=3'),
                   { refusal: '「2147483646」から3枚では、最後のシートの問題No.が2147483648になり、2147483647をこえます' });
  // A stray or doubled "&" separates nothing.
  assert.deepEqual(core.readLink('&add&&first=1..9&'), core.readLink('add&first=1..9'));
  assert.equal(core.readLink('number=2147483646&sheets=2').refusal, undefined);
});

test('a set is drawn for printing up to the most pages the page draws, and refused past them', () => {
  const limit = core.maxDrawnPages();
  assert.ok(limit >= 20 && limit < 2 * core.maxClassSetSheets(), `${limit}`);
  assert.equal(core.drawRefusal(1), null);
  assert.equal(core.drawRefusal(limit), null);
  assert.equal(core.drawRefusal(limit + 1),
               `ページに並べて印刷できるのは、答えのページも入れて${limit}ページまでです（この設定では${limit + 1}ページ）。`
               + '枚数を減らすか、「PDFをダウンロード」でPDFにしてから印刷してください。');
});

// readClassSet's refusal, or null when it reads both.
const classSetRefusal = (sheets, first) => core.readClassSet(sheets, first).refusal ?? null;

test('a class set\'s count of sheets and first number are refused as the dialog refuses them', () => {
  const table = [
    ['1', '1', null],
    ['9999', '-5', null],
    ['0', '1', { field: 'sheets', text: '枚数は1から9999までの数にしてください。' }],
    ['10000', '1', { field: 'sheets', text: '枚数は1から9999までの数にしてください。' }],
    ['abc', '1', { field: 'sheets', text: core.refusalOf('abc') }],
    ['2', 'x', { field: 'first', text: core.refusalOf('x') }],
    ['2', '2147483647', { field: 'first', text: '最後のシートの問題No.が2147483648になり、2147483647をこえます。はじめの問題No.か枚数を小さくしてください。' }],
  ];
  for (const [sheets, first, want] of table) assert.deepEqual(classSetRefusal(sheets, first), want, `${sheets} ${first}`);
});

test('the class set\'s fields read as the dialog reads them, full-width digits and blanks included', () => {
  const table = [
    ['３０', ' ５ ', { sheets: 30, first: 5 }],
    ['9999 ', '－５', { sheets: 9999, first: -5 }],
    ['$A', '0x10', { sheets: 10, first: 16 }],
    ['3 0', '1', { refusal: { field: 'sheets', text: core.refusalOf('3 0') } }],
    ['１００００', '1', { refusal: { field: 'sheets', text: '枚数は1から9999までの数にしてください。' } }],
    ['２', '２１４７４８３６４７', { refusal: { field: 'first', text: '最後のシートの問題No.が2147483648になり、2147483647をこえます。はじめの問題No.か枚数を小さくしてください。' } }],
  ];
  for (const [sheets, first, want] of table) {
    assert.deepEqual(core.readClassSet(sheets, first), want, `${sheets} ${first}`);
    assert.deepEqual(classSetRefusal(sheets, first), want.refusal ?? null, `${sheets} ${first}`);
  }
});

test('the page\'s fields read by the typed rule, a refusal naming its field', () => {
  const session = new core.Session();
  session.chooseOperation(1);
  session.chooseCount(0);
  const ids = ['first-min', 'first-max', 'second-min', 'second-max', 'answer-min', 'answer-max', 'number'];
  ['20', ' 11', '２', '9', '0', '9', '７'].forEach((text, i) => session.setText(ids[i], text));
  const made = session.decide('preview', '7');
  assert.deepEqual([made.refusal, made.made, made.seed, made.drawPages], [null, true, '7', 1]);
  assert.ok(session.address().startsWith('sub&first=20..11&second=2..9&answer=0..9&carry=mixed&problems=10&number=7&sheets=1&answers=end&seed=7'),
            session.address());
  for (const [id, text, want] of [
    ['first-max', 'x', '第1項の最大：「x」は数ではありません'],
    ['answer-max', '', '「答えの最大」が空です'],
    ['number', 'y', '問題番号：「y」は数ではありません'],
    ['number', '0', '「問題番号」は1からの数にしてください'],
    ['sheet-count', '0', '枚数は1から9999までの数にしてください。'],
  ]) {
    const old = session.view().texts[id];
    session.setText(id, text);
    assert.deepEqual(session.decide('preview', '8').refusal, { field: id, text: want }, `${id} ${text}`);
    session.setText(id, old);
  }
  // 問題番号 is the class set's first number too: one field, named as it is.
  session.setText('number', 'z');
  assert.deepEqual(session.decide('make', '8').refusal, { field: 'number', text: '問題番号：「z」は数ではありません' });
  assert.equal(session.view().texts['first-number'], undefined);
  session.delete();
});

// Mixed sheets: the page's session opened at a mixed address draws, and its PDF writes, the set
// `hakorune make --part … --order …` makes for the same seed, word for word and place for place.
const mixedCases = [
  { name: 'two parts shuffled together, score box, keys after each',
    parts: ['add first=1..9 second=1..9 answer=2..10 carry=mixed problems=10',
            'sub first=11..18 second=2..9 answer=2..9 carry=all problems=10'],
    order: 'mixed', number: 5, sheets: 2, answers: 'after', seed: '7', score: true },
  { name: 'three parts in turn, one short of its count, □ in a part, keys at the end',
    parts: ['add first=1..2 second=1..2 answer=0..10 problems=5',
            'sub first=11..18 second=2..9 answer=2..9 carry=all problems=10 blank=first',
            'add three=add-add first=1..5 second=1..5 answer=3..12 problems=5'],
    order: 'parts', number: 1, sheets: 3, answers: 'end', seed: '18446744073709551615', status: 1 },
];

function mixedFragment(c) {
  return `order=${c.order}&number=${c.number}&sheets=${c.sheets}&answers=${c.answers}&seed=${c.seed}${c.score ? '&score' : ''}` +
    c.parts.map((p) => `&part=${p.replaceAll(' ', ';')}`).join('');
}

test('mixed sheets from the page\'s session put the same words at the same places as hakorune make --part', async () => {
  const { writePdf, fonts } = await loadPdfWriter();
  const dir = mkdtempSync(path.join(tmpdir(), 'hakorune-web-'));
  try {
    for (const c of mixedCases) {
      const native = path.join(dir, 'native.pdf');
      const made = spawnSync(hakorune, ['make', ...c.parts.flatMap((p) => ['--part', p]), '--order', c.order,
                                        '--number', String(c.number), '--sheets', String(c.sheets), '--answers', c.answers,
                                        '--seed', c.seed, ...(c.score ? ['--score-box'] : []), '-o', native],
                         { encoding: 'utf8', env: { ...process.env, LC_ALL: 'ja_JP.UTF-8' } });
      assert.equal(made.status, c.status ?? 0, `${c.name}: ${made.stderr}`);

      const session = new core.Session();
      const decision = session.openAddress(mixedFragment(c));
      assert.equal(decision.refusal, null, c.name);
      assert.equal(decision.seed, c.seed, c.name);
      assert.equal(session.view().parts.length, c.parts.length, c.name);
      // A short part is said as the command line says it, part named.
      assert.equal(decision.note !== '', c.status === 1, `${c.name}: ${decision.note}`);
      if (c.status === 1) assert.ok(made.stderr.includes(decision.note.split('\n')[0]), `${made.stderr} / ${decision.note}`);
      const info = session.pdfInfo();
      assert.equal(info.keywords, session.address());
      assert.ok(info.subject.startsWith('hakorune make --part ') && info.subject.endsWith(` --seed ${c.seed}`), info.subject);
      const set = session.classSet();
      const web = path.join(dir, 'web.pdf');
      writeFileSync(web, await writePdf(set.pageCount(), (k) => set.page(k), fonts));
      set.delete();
      session.delete();

      const placed = (pages) => pages.map((words) => words.sort((a, b) => Math.round((a.y - b.y) * 10) || a.x - b.x));
      const want = placed(pdfWords(native));
      const got = placed(pdfWords(web));
      assert.equal(got.length, want.length, `${c.name}: pages`);
      want.forEach((words, k) => {
        const where = `${c.name}, page ${k + 1}`;
        assert.deepEqual(got[k].map((w) => w.text), words.map((w) => w.text), where);
        words.forEach((w, i) => {
          const g = got[k][i];
          assert.ok(Math.abs(g.x - w.x) < 0.01 && Math.abs(g.y - w.y) < 0.01 && Math.abs(g.end - w.end) < 0.01,
                    `${where}, "${w.text}": ${g.x}–${g.end}, ${g.y} against ${w.x}–${w.end}, ${w.y}`);
        });
      });
      // Both parts' operations stand on a mixed sheet's heading.
      if (c.order === 'mixed') assert.ok(want[0].some((w) => w.text.includes('たしざん・ひきざん')), c.name);
    }
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
});

test('the session\'s list of parts through the binding: added, counted, refused and taken out', () => {
  const session = new core.Session();
  const unit = (caption) => String(core.units().findIndex((u) => u.caption === caption));
  session.chooseUnit(Number(unit('10までのたしざん')));
  assert.equal(session.addPart(), null);
  session.chooseUnit(Number(unit('くりさがりのあるひきざん')));
  assert.equal(session.addPart(), null);
  let v = session.view();
  assert.deepEqual(v.parts.map((p) => p.words), ['たしざん 1～9＋1～9 こたえ2～10 10もん', 'ひきざん 11～18－2～9 こたえ2～9 くりさがりあり 10もん']);
  assert.deepEqual(v.parts.map((p) => p.countLine), ['［1つめのパート］作れる問題：45通り', '［2つめのパート］作れる問題：36通り']);
  assert.equal(v.buttonsEnabled, true);
  session.setPartCount(1, '5');
  const refused = session.decide('preview', '3');
  assert.equal(refused.made, false);
  assert.match(refused.refusal.text, /10 \+ 5/);
  session.chooseOrder(1);
  session.setPartCount(1, '10');
  const made = session.decide('preview', '3');
  assert.deepEqual([made.made, made.seed, made.drawPages], [true, '3', 1]);
  assert.ok(session.address().startsWith('order=mixed&'), session.address());
  const set = session.classSet();
  assert.equal(set.sheetCount(), 1);
  const problems = set.problems(0);
  assert.equal(problems.length, 20);
  set.delete();
  assert.ok(session.lastToKeep().mixed.includes('&part='));
  for (let i = 0; i < 2; ++i) assert.equal(session.addPart(), null);
  assert.equal(session.view().addPartEnabled, false);
  assert.match(session.addPart().text, /4つまで/);
  for (let i = 0; i < 4; ++i) session.removePart(0);
  v = session.view();
  assert.deepEqual(v.parts, []);
  assert.ok(session.address().startsWith('sub&first=11..18&'), session.address());
  session.delete();
});

// What the page's script leaves to the core: the fragment to open (against this engine's own
// decodeURIComponent), the seed it marks drawn sheets with, and where a grid's cell stands.
test('the session decodes the browser\'s fragment as decodeURIComponent does and opens only another address', () => {
  const session = new core.Session();
  const decoded = (raw) => { try { return decodeURIComponent(raw); } catch { return raw; } };
  for (const raw of ['add&first=1..9', 'add%26first%3D1..9', '%E3%81%82%20x', 'a+b%2541', '%', 'x%4', '%E3%81',
                     '%C0%AF', '%ED%A0%80', '%F0%9F%98%80', '%F4%90%80%80', 'あ%E3']) {
    assert.equal(session.addressToOpen(raw), decoded(raw), raw);
  }
  assert.equal(session.addressToOpen(''), null);
  assert.equal(session.seed(), null);
  const opened = session.openAddress('add&first=1..9&second=1..9&answer=2..10&sheets=2&seed=18446744073709551615');
  assert.equal(opened.refusal, null);
  assert.equal(session.seed(), '18446744073709551615');
  const address = session.address();
  assert.equal(session.addressToOpen(address), null, 'the address shown');
  assert.equal(session.addressToOpen(address.replaceAll('&', '%26')), null, 'the address shown, encoded');
  session.setText('sheet-count', '3');
  assert.equal(session.seed(), null, 'the set ended');
  session.delete();
});

test('a grid\'s cell k stands in the table row by row, its heads in row 0 and column 0', () => {
  for (const size of [10, 5]) {
    for (let k = 0; k < size * size; ++k) {
      const { row, column } = core.gridCellPlace(k, size);
      assert.deepEqual([row, column], [1 + Math.floor(k / size), 1 + (k % size)], `${size}: ${k}`);
    }
  }
});
