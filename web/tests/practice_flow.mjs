// れんしゅう as every engine is checked with it: the practice link, and what a pupil does on its
// screen, run inside the page (each function is sent to the browser as source, so it refers to
// nothing outside itself).

// Ten problems of 1..9 + 1..9 = 2..18, the □ anywhere, sheet 2 of 3 numbered from 4, seed 7.
export const practiceAddress = 'add&first=1..9&second=1..9&answer=2..18&carry=mixed&problems=10&number=4&sheets=3&answers=none&seed=7&blank=mixed';
export const practiceLink = `${practiceAddress}&practice`;
// A 25ます grid of subtraction whose cells are all 1 or more.
export const gridLink = 'sub&first=10..19&second=1..9&answer=1..18&grid=5&seed=12&practice';

// The problem shown as the pupil reads it ("5＋□＝7"), its numbers with the one under the box
// worked out here, and the number to give.
export function solve(text) {
  const m = /^(-?\d+|□)([＋－])(-?\d+|□)＝(-?\d+|□)$/.exec(text);
  if (!m) throw new Error(`not a problem: ${text}`);
  const [a, b, c] = [m[1], m[3], m[4]].map((t) => (t === '□' ? null : Number(t)));
  const plus = m[2] === '＋';
  const first = a ?? (plus ? c - b : c + b);
  const second = b ?? (plus ? c - a : a - c);
  const answer = c ?? (plus ? a + b : a - b);
  const give = a === null ? first : b === null ? second : answer;
  return { text, first, second, answer, give };
}

// Run inside the page on a practice link's screen: every problem answered by the pad's keys
// (clicked), right but for the second (wrong, then right at もういちど) and the third (wrong
// twice); the result read; then にがてなもんだいを れんしゅう from the result. `solveText` is
// solve, given in the script's text (the page's policy lets no text become code). Answers what
// was shown, said and stored.
export async function practiseByPad(solveText) {
  const $ = (id) => document.getElementById(id);
  const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
  const until = async (ok, what) => {
    for (let k = 0; k < 400; ++k) { if (ok()) return; await sleep(25); }
    throw new Error(`waited in vain: ${what}`);
  };
  const said = [];
  // Every text put in the status region, as a screen reader is told of it.
  new MutationObserver((records) => records.forEach((r) => r.addedNodes.forEach((n) => said.push(n.textContent))))
    .observe($('practice-status'), { childList: true, characterData: true, subtree: true });
  const shownText = () => `${$('before').textContent}□${$('after').textContent}`;
  const tapKey = (key) => document.querySelector(`#pad [data-key="${key}"]`).click();
  const give = (n) => { for (const c of String(n)) tapKey(c); $('answer-key').click(); };
  const count = Number($('practice-progress').textContent.split('/')[1]);
  const shown = [];
  const marks = [];
  for (let k = 0; k < count; ++k) {
    await until(() => $('practice-progress').textContent === `${k + 1} / ${count}` && $('maru').hidden &&
                $('box').textContent === '', `problem ${k + 1}`);
    const p = solveText(shownText());
    shown.push(p);
    if (k === 1) {
      give(p.give + 1);
      marks.push({ again: $('practice-status').textContent, box: $('box').textContent });
      give(p.give);
    } else if (k === 2) {
      give(p.give + 1);
      give(p.give + 2);
    } else {
      give(p.give);
    }
    marks.push({ said: $('practice-status').textContent, maru: !$('maru').hidden, box: $('box').textContent,
                 red: $('box').classList.contains('wrong') && getComputedStyle($('box')).color });
  }
  await until(() => $('practice').dataset.state === 'result', 'the result');
  const result = {
    score: $('score').textContent, time: $('result-time').textContent,
    wrongs: [...$('wrongs').children].map((li) => li.textContent),
    retryWrong: !$('retry-wrong').hidden, best: $('best').textContent,
  };
  const stored = await new Promise((resolve, reject) => {
    const r = indexedDB.open('hakorune');
    r.onerror = () => reject(r.error);
    r.onsuccess = () => {
      const get = r.result.transaction('practices').objectStore('practices').getAll();
      get.onsuccess = () => { resolve(get.result); r.result.close(); };
      get.onerror = () => reject(get.error);
    };
  });
  $('weak-result').click();
  await until(() => $('practice').dataset.state === 'run' && $('practice-progress').textContent === `1 / ${count}`, 'にがて');
  const weakFirst = shownText();
  return { shown, marks, said, result, stored, weakFirst, hash: decodeURIComponent(location.hash.slice(1)),
           teacherHidden: document.getElementById('tool').hidden };
}

// Run inside the page on a grid's practice link: every cell answered from the keyboard (keys
// sent to the page as a keyboard sends them), one digit erased with Backspace on the way.
export async function practiseGridByKeyboard() {
  const $ = (id) => document.getElementById(id);
  const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
  const press = (key) => document.activeElement.dispatchEvent(new KeyboardEvent('keydown', { key, bubbles: true, cancelable: true }));
  const table = $('grid');
  const size = table.rows.length - 1;
  const cells = [];
  for (let k = 0; k < size * size; ++k) {
    const current = table.querySelector('td[aria-current="true"]');
    const row = current.parentElement.rowIndex;
    const column = current.cellIndex;
    const value = Number(table.rows[row].cells[0].textContent) - Number(table.rows[0].cells[column].textContent);
    cells.push([row, column]);
    if (k === 0) { press('9'); press('Backspace'); }
    for (const c of String(value)) press(c);
    press('Enter');
  }
  for (let k = 0; k < 200 && $('practice').dataset.state !== 'result'; ++k) await sleep(25);
  return {
    cells, sign: table.rows[0].cells[0].textContent, wrong: table.querySelectorAll('td[data-state="wrong"]').length,
    right: table.querySelectorAll('td[data-state="right"]').length,
    score: $('score').textContent, best: $('best').textContent, minus: !$('minus-key').hidden,
  };
}

// The script that runs practiseByPad inside a page, as the engines' drivers take it.
export const practiseByPadScript = `(${practiseByPad})(${solve})`;
