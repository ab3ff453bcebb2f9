// れんしゅう on the built page: a practice link done by taps on a touch screen (right, right at
// もういちど, wrong twice), each mark announced, the result and the record stored, にがて from
// it; a 25ます grid by the keyboard with its best time; the teacher's ways in; links that cannot
// be practised; every key's name and size. Then the same in Firefox ESR and WebKit.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { loadCore, nativeProgram } from './core.mjs';
import { pdfProblemPages } from './shared_address.mjs';
import { launchChromium, openPage, pageUrl } from './browser.mjs';
import { gridLink, practiceAddress, practiceLink, practiseByPadScript, practiseGridByKeyboard, solve } from './practice_flow.mjs';
import { launchFirefox, startWebKitSession } from './drivers.mjs';

const core = await loadCore();
let browser;
before(async () => { browser = await launchChromium(); });
after(async () => { await browser?.close(); });

const touch = { viewport: { width: 390, height: 844 }, isMobile: true, hasTouch: true };
// The pupil's name, as the records screen keeps it (in the page's documents, not the blank one a
// browser may open first).
const named = () => { if (location.protocol === 'file:') localStorage.setItem('hakorune.pupilName', 'はると'); };

// The problems of the link's first sheet as the core draws them for its settings and seed.
function firstSheet(fragment) {
  const read = core.readLink(fragment);
  const set = core.makeClassSet(read.settings, read.sheets, read.seed, 0);
  try { return set.problems(0); } finally { set.delete(); }
}

// What core's practice answers for a link opened on its own (the words of a refusal).
function opened(fragment) {
  const p = new core.Practice();
  try { return p.openLink(fragment); } finally { p.delete(); }
}

// What every engine must have done with the practice link (practiseByPad's answer).
function checkPractised(done, engine) {
  const sheet = firstSheet(practiceAddress);
  assert.equal(done.teacherHidden, true, `${engine}: no teacher's controls`);
  assert.equal(done.shown.length, 10, engine);
  done.shown.forEach((p, k) => {
    const want = sheet[k];
    assert.deepEqual([p.first, p.second, p.answer], [want.first, want.second, want.answer], `${engine}: problem ${k + 1} is the sheet's`);
  });
  assert.ok(done.shown.some((p) => p.text.startsWith('□')) && done.shown.some((p) => p.text.endsWith('□')),
            `${engine}: the box in the answer's and a number's place: ${done.shown.map((p) => p.text)}`);
  const third = done.shown[2];
  const expectedMarks = done.shown.map((p, k) => (k === 2
    ? { said: `こたえは ${third.give}`, maru: false, box: String(third.give), red: 'rgb(238, 0, 0)' }
    : { said: 'せいかい', maru: true, box: String(p.give), red: false }));
  expectedMarks.splice(1, 0, { again: 'もういちど', box: '' });
  assert.deepEqual(done.marks, expectedMarks, `${engine}: each mark shown`);
  // Every mark announced in the status region, 「もういちど」 once.
  const said = ['せいかい', 'もういちど', 'せいかい', 'もういちど', `こたえは ${third.give}`, ...Array(7).fill('せいかい')];
  assert.deepEqual(done.said, said, `${engine}: each mark announced`);
  assert.equal(done.result.score, '10もんちゅう 9もん せいかい', engine);
  assert.match(done.result.time, /^(\d+ぷん )?\d+びょう$/, engine);
  assert.deepEqual(done.result.wrongs, [`${third.text}　こたえ ${third.give}（きみのこたえ ${third.give + 2}）`], engine);
  assert.equal(done.result.retryWrong, true, engine);
  assert.equal(done.result.best, '', `${engine}: no best time off a grid`);
  // The practice stored on the device.
  assert.equal(done.stored.length, 1, engine);
  const record = JSON.parse(done.stored[0]);
  assert.match(record.date, /^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ$/, engine);
  assert.equal(record.address, practiceAddress, engine);
  assert.equal(record.name, 'はると', engine);
  assert.deepEqual([record.total, record.right], [10, 9], engine);
  assert.deepEqual(record.problems[1].answers, [done.shown[1].give + 1, done.shown[1].give], engine);
  // にがて begins with the problem missed.
  assert.equal(done.weakFirst, third.text, `${engine}: にがて begins with the problem missed`);
  assert.equal(done.hash, practiceLink, `${engine}: the address stays as it came`);
}

function checkGrid(done, engine) {
  assert.equal(done.cells.length, 25, engine);
  // Row by row, each row from the left.
  assert.deepEqual(done.cells, [...Array(25)].map((_, k) => [1 + Math.floor(k / 5), 1 + (k % 5)]), engine);
  assert.equal(done.sign, '－', engine);
  assert.deepEqual([done.right, done.wrong], [25, 0], engine);
  assert.equal(done.score, '25もんちゅう 25もん せいかい', engine);
  assert.match(done.best, /^いちばんはやい (\d+ぷん )?\d+びょう$/, engine);
  assert.equal(done.minus, false, `${engine}: no minus key where no answer is below 0`);
}

test('a practice link done by taps: the sheet\'s problems, the marks, the result, the record and にがて', async () => {
  const { context, page, errors, requests } = await openPage(browser, { ...touch, initScript: named }, `#${practiceLink}`);
  try {
    assert.equal(await page.locator('#form').isVisible(), false, 'no teacher\'s controls');
    assert.equal(await page.title(), 'れんしゅう');
    // The entry is an output, labelled.
    assert.deepEqual(await page.getByLabel('きみのこたえ', { exact: true }).evaluate((e) => [e.tagName, e.labels?.length]), ['OUTPUT', 1]);
    const status = page.locator('#practice-status');
    const said = [];
    await page.exposeFunction('hakoruneSaid', (text) => said.push(text));
    await status.evaluate((e) => new MutationObserver((records) => records.forEach((r) => r.addedNodes.forEach((n) => window.hakoruneSaid(n.textContent))))
      .observe(e, { childList: true, characterData: true, subtree: true }));
    const key = (name) => page.getByRole('button', { name, exact: true });
    const give = async (n) => { for (const c of String(n)) await key(c).tap(); await key('こたえる').tap(); };
    const sheet = firstSheet(practiceAddress);
    const shown = [];
    for (let k = 0; k < 10; ++k) {
      await page.waitForFunction((k) => document.getElementById('practice-progress').textContent === `${k + 1} / 10` &&
                                 document.getElementById('maru').hidden, k);
      const p = solve(`${await page.locator('#before').textContent()}□${await page.locator('#after').textContent()}`);
      shown.push(p);
      assert.deepEqual([p.first, p.second, p.answer], [sheet[k].first, sheet[k].second, sheet[k].answer], `problem ${k + 1}`);
      // The last problem's mark is gone; the new problem is said.
      assert.equal(await status.textContent(), '', `no words under problem ${k + 1} but its own`);
      assert.equal(await page.locator('#practice-said').textContent(), `${k + 1}もんめ ${p.text}`);
      if (k === 1) {
        await give(p.give + 1);
        assert.equal(await status.textContent(), 'もういちど');
        assert.equal(await page.locator('#maru').isVisible(), false);
        await give(p.give);
      } else if (k === 2) {
        await give(p.give + 1);
        await give(p.give + 2);
        assert.equal(await status.textContent(), `こたえは ${p.give}`);
        assert.equal(await page.locator('#box').textContent(), String(p.give));
        assert.equal(await page.locator('#box').evaluate((e) => getComputedStyle(e).color), 'rgb(238, 0, 0)', 'the right answer in red');
        continue;
      } else {
        await give(p.give);
      }
      assert.equal(await status.textContent(), 'せいかい');
      assert.equal(await page.locator('#maru').isVisible(), true, 'a red まる over the problem');
      assert.equal(await page.locator('#maru').evaluate((e) => getComputedStyle(e).borderTopColor), 'rgba(230, 0, 0, 0.85)');
    }
    await page.waitForSelector('#practice[data-state="result"]');
    assert.deepEqual(said, ['せいかい', 'もういちど', 'せいかい', 'もういちど', `こたえは ${shown[2].give}`, ...Array(7).fill('せいかい')]);
    const result = page.locator('#practice-result');
    const text = await result.innerText();
    assert.match(text, /10もんちゅう 9もん せいかい/);
    assert.match(text, /\d+びょう/);
    assert.ok(text.includes(`${shown[2].text}　こたえ ${shown[2].give}（きみのこたえ ${shown[2].give + 2}）`), text);
    assert.ok(!/ばん|位|ランキング/.test(text), 'no ranking');

    // The retry of the wrong ones: only the one missed, the focus on it.
    await key('まちがえたもんだいを もういちど').tap();
    assert.equal(await page.locator('#practice-progress').textContent(), '1 / 1');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'problem');
    assert.equal(`${await page.locator('#before').textContent()}□${await page.locator('#after').textContent()}`, shown[2].text);
    await give(shown[2].give);
    await page.waitForSelector('#practice[data-state="result"]');
    assert.match(await result.innerText(), /1もんちゅう 1もん せいかい/);
    // にがて: from the two records stored, the problem missed first.
    await key('にがてなもんだいを れんしゅう').tap();
    await page.waitForSelector('#practice[data-state="run"]');
    assert.equal(`${await page.locator('#before').textContent()}□${await page.locator('#after').textContent()}`, shown[2].text);
    assert.equal(await page.locator('#practice-progress').textContent(), '1 / 10');
    // And from the screen itself, in the middle of a practice.
    await key('にがてなもんだいを れんしゅう').tap();
    assert.equal(`${await page.locator('#before').textContent()}□${await page.locator('#after').textContent()}`, shown[2].text);

    // Every key and button has its name and is at least 56 px each way.
    const buttons = await page.locator('#practice button').evaluateAll((es) => es.filter((e) => e.getClientRects().length > 0)
      .map((e) => ({ name: e.getAttribute('aria-label') || e.textContent.trim(), w: e.getBoundingClientRect().width, h: e.getBoundingClientRect().height })));
    const names = buttons.map((b) => b.name);
    for (const name of ['0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'けす', 'こたえる', 'じかんをかくす', 'にがてなもんだいを れんしゅう']) {
      assert.ok(names.includes(name), `a key named ${name}: ${names}`);
      assert.equal(await key(name).count(), 1, `${name} by its accessible name`);
    }
    assert.deepEqual(buttons.filter((b) => !b.name || b.w < 56 || b.h < 56), [], 'named, 56 px or more');
    assert.equal(await key('マイナス').count(), 0, 'no minus key: no answer below 0');
    // The clock hides and shows: the button says what it does next, with no pressed state.
    assert.equal(await page.getByRole('timer').isVisible(), true);
    await key('じかんをかくす').tap();
    assert.equal(await page.locator('#clock').isVisible(), false);
    assert.equal(await key('じかんをみせる').getAttribute('aria-pressed'), null);
    await key('じかんをみせる').tap();
    assert.match(await page.locator('#clock').textContent(), /びょう$/);
    assert.deepEqual(errors, []);
    assert.deepEqual(requests, []);
  } finally {
    await context.close();
  }
});

test('a 25ます grid by the keyboard: every cell in turn, the result and the best time on this device', async () => {
  const { context, page, errors } = await openPage(browser, {}, `#${gridLink}`);
  try {
    assert.equal(await page.locator('#grid').isVisible(), true);
    assert.equal(await page.locator('#grid td').count(), 25);
    // Real keys: the first cell typed wrong and erased.
    const table = page.locator('#grid');
    const cells = [];
    for (let k = 0; k < 25; ++k) {
      const current = table.locator('td[aria-current="true"]');
      const [row, column] = await current.evaluate((td) => [td.parentElement.rowIndex, td.cellIndex]);
      cells.push([row, column]);
      const value = Number(await table.locator(`tr:nth-child(${row + 1}) th`).textContent()) -
                    Number(await table.locator(`tr:first-child th:nth-child(${column + 1})`).textContent());
      if (k === 0) {
        await page.keyboard.type('9');
        assert.equal(await current.textContent(), '9', 'the entry in the current cell');
        await page.keyboard.press('Backspace');
      }
      await page.keyboard.type(String(value));
      await page.keyboard.press('Enter');
      if (k === 0) assert.equal(await page.locator('#practice-status').textContent(), 'せいかい');
    }
    await page.waitForSelector('#practice[data-state="result"]');
    checkGrid({ cells, sign: await table.locator('th').first().textContent(), wrong: await table.locator('td[data-state="wrong"]').count(),
                right: await table.locator('td[data-state="right"]').count(), score: await page.locator('#score').textContent(),
                best: await page.locator('#best').textContent(), minus: await page.locator('#minus-key').isVisible() }, 'Chromium');
    const first = await page.locator('#best').textContent();
    // さいしょから もういちど: the whole grid again; the best time is still the fastest.
    await page.getByRole('button', { name: 'さいしょから もういちど', exact: true }).click();
    assert.equal(await table.locator('td[data-state="todo"]').count(), 24);
    assert.equal(await page.locator('#practice-progress').textContent(), '1 / 25');
    assert.deepEqual(errors, []);
    assert.ok(first.startsWith('いちばんはやい'));
  } finally {
    await context.close();
  }
});

test('a minus key only where a problem asks for a number below 0, and the keyboard\'s minus', async () => {
  // The answer range reaches below 0, but every problem of the sheet is 0 or more.
  const none = 'sub&first=0..9&second=0..9&answer=-9..9&problems=10&seed=5&practice';
  const some = 'add&first=-9..-1&second=0..9&answer=-9..9&problems=10&seed=5&practice';
  for (const [link, minus] of [[none, false], [some, true]]) {
    const { context, page } = await openPage(browser, touch, `#${link}`);
    try {
      assert.equal(await page.getByRole('button', { name: 'マイナス', exact: true }).isVisible(), minus, link);
      if (!minus) continue;
      const p = solve(`${await page.locator('#before').textContent()}□${await page.locator('#after').textContent()}`);
      await page.keyboard.type(String(p.give));
      assert.equal(await page.locator('#box').textContent(), String(p.give));
      await page.keyboard.press('Enter');
      assert.equal(await page.locator('#practice-status').textContent(), 'せいかい');
    } finally {
      await context.close();
    }
  }
});

test('on a tablet: にがて away from the pad and asking first, the entry as long as the longest number, Enter on a focused button', async () => {
  const { context, page, errors } = await openPage(browser, { ...touch, viewport: { width: 768, height: 1024 } }, `#${practiceLink}`);
  try {
    const key = (name) => page.getByRole('button', { name, exact: true });
    const shownText = async () => `${await page.locator('#before').textContent()}□${await page.locator('#after').textContent()}`;
    // Its numbers are 18 at most: a third digit is not taken.
    for (const c of '123') await key(c).tap();
    assert.equal(await page.locator('#box').textContent(), '12');
    await key('けす').tap();
    await key('けす').tap();

    // にがて is out of the pad's reach, and not the screen's width.
    const answerBox = await key('こたえる').boundingBox();
    const weakBox = await key('にがてなもんだいを れんしゅう').boundingBox();
    assert.ok(weakBox.y - (answerBox.y + answerBox.height) >= 48, `${weakBox.y - answerBox.y - answerBox.height} px under こたえる`);
    assert.ok(weakBox.width < answerBox.width, 'not a full-width button');

    // One problem answered: にがて asks first, つづける (in focus first) keeps the practice.
    const first = solve(await shownText());
    for (const c of String(first.give)) await key(c).tap();
    await key('こたえる').tap();
    await page.waitForFunction(() => document.getElementById('practice-progress').textContent === '2 / 10' && document.getElementById('maru').hidden);
    const second = await shownText();
    await key('1').tap();
    await key('にがてなもんだいを れんしゅう').tap();
    const ask = page.getByRole('dialog', { name: 'いまの れんしゅうを やめて、にがてな もんだいを れんしゅうしますか？' });
    assert.equal(await ask.isVisible(), true);
    assert.equal(await page.evaluate(() => document.activeElement.textContent), 'つづける');
    await ask.getByRole('button', { name: 'つづける' }).tap();
    assert.equal(await ask.isVisible(), false);
    assert.equal(await page.locator('#practice-progress').textContent(), '2 / 10');
    assert.equal(await shownText(), second);
    assert.equal(await page.locator('#box').textContent(), '1', 'the entry kept');

    // Enter on a focused button presses that button, not こたえる.
    await page.focus('#hide-clock');
    await page.keyboard.press('Enter');
    assert.equal(await page.locator('#clock').isVisible(), false, 'the focused button pressed');
    assert.equal(await page.locator('#practice-status').textContent(), '', 'nothing answered');
    assert.equal(await page.locator('#box').textContent(), '1');
    await page.evaluate(() => document.activeElement.blur());
    await page.keyboard.press('Enter');
    assert.notEqual(await page.locator('#practice-status').textContent(), '', 'Enter elsewhere answers');

    // にがてを れんしゅうする: the にがて practice.
    await key('にがてなもんだいを れんしゅう').tap();
    await ask.getByRole('button', { name: 'にがてを れんしゅうする' }).tap();
    await page.waitForFunction(() => document.getElementById('practice-progress').textContent === '1 / 10' && document.getElementById('box').textContent === '');
    assert.equal(await ask.isVisible(), false);
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

test('a grid answered 0 everywhere is no best time', async () => {
  const { context, page, errors } = await openPage(browser, {}, `#${gridLink}`);
  try {
    for (let k = 0; k < 50; ++k) {
      await page.keyboard.press('0');
      await page.keyboard.press('Enter');
    }
    await page.waitForSelector('#practice[data-state="result"]');
    assert.equal(await page.locator('#score').textContent(), '25もんちゅう 0もん せいかい');
    assert.equal(await page.locator('#best').textContent(), '');
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

test('the pupil\'s screen offers なまえ, kept in the record, and the result opens きろく', async () => {
  const { context, page, errors } = await openPage(browser, touch, `#${practiceLink}`);
  try {
    const name = page.locator('#practice').getByLabel('なまえ', { exact: true });
    await name.fill('ゆい1');
    assert.equal(await page.evaluate(() => localStorage.getItem('hakorune.pupilName')), 'ゆい1');
    assert.equal(await page.locator('#box').textContent(), '', 'a digit typed in the name is no answer');
    await name.evaluate((e) => e.blur());
    for (let k = 0; k < 10; ++k) {
      await page.waitForFunction((k) => document.getElementById('practice-progress').textContent === `${k + 1} / 10`, k);
      const p = solve(`${await page.locator('#before').textContent()}□${await page.locator('#after').textContent()}`);
      await page.keyboard.type(String(p.give));
      await page.keyboard.press('Enter');
    }
    await page.waitForSelector('#practice[data-state="result"]');
    await page.getByRole('button', { name: 'きろく', exact: true }).tap();
    const records = page.getByRole('dialog', { name: 'れんしゅうの きろく' });
    await page.waitForSelector('#records[data-drawn="true"]');
    assert.equal(await records.getByLabel('なまえ').inputValue(), 'ゆい1');
    assert.equal(await records.locator('#records-list tbody tr').count(), 1);
    const stored = await page.evaluate(() => new Promise((resolve) => {
      indexedDB.open('hakorune').onsuccess = (e) => {
        e.target.result.transaction('practices').objectStore('practices').getAll().onsuccess = (g) => resolve(g.target.result);
      };
    }));
    assert.equal(JSON.parse(stored[0]).name, 'ゆい1');
    await records.getByRole('button', { name: 'もどる', exact: true }).tap();
    assert.equal(await page.locator('#practice-result').isVisible(), true, 'back to the result');
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

test('the まる rings the whole problem, long ones too, clear of 「せいかい」, which is 32 px or more', async () => {
  // 94＋39＝133 and the like: two-digit numbers, three-digit answers.
  const link = 'add&first=90..99&second=30..39&answer=120..138&problems=10&seed=3&practice';
  for (const viewport of [{ width: 390, height: 844 }, { width: 1024, height: 768 }]) {
    const { context, page } = await openPage(browser, { ...touch, viewport }, `#${link}`);
    try {
      const p = solve(`${await page.locator('#before').textContent()}□${await page.locator('#after').textContent()}`);
      await page.keyboard.type(String(p.give));
      // Read at once, while the answered problem is shown.
      const [maru, status, ...parts] = await page.evaluate(() => {
        document.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', bubbles: true, cancelable: true }));
        return ['maru', 'practice-status', 'before', 'box', 'after'].map((id) => {
          const r = document.getElementById(id).getBoundingClientRect();
          return { x: r.x, y: r.y, width: r.width, height: r.height };
        });
      });
      assert.ok(maru.width > 0, 'the まる shown');
      const shown = parts.filter((r) => r.width > 0);
      const within = shown.every((r) => maru.x <= r.x && maru.x + maru.width >= r.x + r.width &&
                                        maru.y <= r.y && maru.y + maru.height >= r.y + r.height);
      assert.ok(within, `${viewport.width} px: the まる ${JSON.stringify(maru)} around ${JSON.stringify(shown)}`);
      assert.ok(maru.y + maru.height <= status.y, `${viewport.width} px: the まる clear of 「せいかい」`);
      const size = await page.locator('#practice-status').evaluate((e) => parseFloat(getComputedStyle(e).fontSize));
      assert.ok(size >= 32, `「せいかい」 at ${size} px`);
    } finally {
      await context.close();
    }
  }
});

test('the teacher\'s れんしゅう practises the sheet in view, and its link names that sheet and opens it', async () => {
  const teacher = 'add&first=1..9&second=1..9&answer=2..18&carry=mixed&problems=10&number=4&sheets=3&answers=after&seed=7';
  const copy = `(() => { Object.defineProperty(navigator, 'clipboard', { value: { writeText: async (t) => { window.hakoruneCopied = t; } } }); })()`;
  const { context, page, errors } = await openPage(browser, { initScript: copy }, `#${teacher}`);
  try {
    const sheets = (() => {
      const read = core.readLink(teacher);
      const set = core.makeClassSet(read.settings, read.sheets, read.seed, 0);
      try { return [0, 1, 2].map((i) => set.problems(i)); } finally { set.delete(); }
    })();
    const shownProblem = async () => solve(`${await page.locator('#before').textContent()}□${await page.locator('#after').textContent()}`);
    // The third sheet's key in view: its sheet is practised.
    await page.locator('#sheets svg').nth(5).scrollIntoViewIfNeeded();
    await page.getByRole('button', { name: 'れんしゅう', exact: true }).click();
    assert.equal(await page.locator('#practice').isVisible(), true);
    assert.equal(await page.locator('#form').isVisible(), false);
    const p = await shownProblem();
    assert.deepEqual([p.first, p.second, p.answer], [sheets[2][0].first, sheets[2][0].second, sheets[2][0].answer]);
    // もどる: the teacher's page as it was, the same set.
    await page.getByRole('button', { name: 'もどる', exact: true }).click();
    assert.equal(await page.locator('#form').isVisible(), true);
    assert.equal(decodeURIComponent(await page.evaluate(() => location.hash.slice(1))), teacher);
    assert.equal(await page.locator('#sheets svg').count(), 6);

    // The link copied: the set's address naming the sheet in view (No.6, the third from No.4)
    // with "practice", opening on that sheet, and the page says which it copied.
    await page.locator('#sheets svg').nth(5).scrollIntoViewIfNeeded();
    await page.getByRole('button', { name: 'れんしゅうのリンクをコピー', exact: true }).click();
    const copied = await page.evaluate(() => window.hakoruneCopied);
    assert.equal(copied, `${pageUrl()}#${teacher}&sheet=6&practice`);
    assert.equal(await page.locator('#note').textContent(), '問題No.6の れんしゅうのリンクをコピーしました');
    const pupil = await context.newPage();
    await pupil.goto(copied);
    await pupil.waitForSelector('html[data-ready="true"]');
    const q = solve(`${await pupil.locator('#before').textContent()}□${await pupil.locator('#after').textContent()}`);
    assert.deepEqual([q.first, q.second, q.answer], [sheets[2][0].first, sheets[2][0].second, sheets[2][0].answer]);
    assert.equal(await pupil.locator('#form').isVisible(), false);
    // The first sheet in view: its own link.
    await page.locator('#sheets svg').nth(0).scrollIntoViewIfNeeded();
    await page.getByRole('button', { name: 'れんしゅうのリンクをコピー', exact: true }).click();
    assert.equal(await page.evaluate(() => window.hakoruneCopied), `${pageUrl()}#${teacher}&sheet=4&practice`);
    assert.equal(await page.locator('#note').textContent(), '問題No.4の れんしゅうのリンクをコピーしました');

    // With no set yet, れんしゅう makes one as プレビュー does and practises its sheet.
    const fresh = await context.newPage();
    await fresh.goto(pageUrl());
    await fresh.waitForSelector('html[data-ready="true"]');
    await fresh.getByLabel('単元').selectOption({ index: 1 });
    await fresh.getByRole('button', { name: 'れんしゅう', exact: true }).click();
    assert.equal(await fresh.locator('#practice-progress').isVisible(), true);
    await fresh.getByRole('button', { name: 'もどる', exact: true }).click();
    assert.match(decodeURIComponent(await fresh.evaluate(() => location.hash)), /&seed=\d+/);
    assert.equal(await fresh.locator('#sheets svg').count(), 1);
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

// A mixed sheet's practice link: three parts shuffled together (a □ anywhere, a □ in the second
// number's place, three numbers), as `hakorune make --part …` prints the set's first sheet.
const mixedParts = ['add first=1..9 second=1..9 answer=2..10 carry=none problems=8 blank=mixed',
                    'sub first=2..10 second=1..9 answer=1..9 problems=6 blank=second',
                    'add three=add-add first=0..9 second=0..9 answer=0..18 problems=6'];
const mixedLink = `order=mixed&number=1&sheets=3&answers=after&seed=2026&score${mixedParts.map((p) => `&part=${p.replaceAll(' ', ';')}`).join('')}&practice`;

// The problems of the first sheet `hakorune make` prints for those parts, in order, as the
// pupil's screen shows them: the box (drawn, so a blank in the PDF's text) as □, the answer's
// box after ＝, three numbers ending in ＝□.
function nativeMixedSheet() {
  const dir = mkdtempSync(path.join(tmpdir(), 'hakorune-mixed-'));
  try {
    const file = path.join(dir, 'mixed.pdf');
    execFileSync(nativeProgram(), ['make', '--order', 'mixed', '--number', '1', '--sheets', '3', '--answers', 'after', '--seed', '2026',
                                   '--score-box', ...mixedParts.flatMap((p) => ['--part', p]), '-o', file], { stdio: 'ignore' });
    return pdfProblemPages(file)[0].map((line) => {
      let text = line.slice(2).replace(' ', '□');
      if (/^[＋－]/.test(text)) text = `□${text}`;
      if (!text.includes('＝')) text += '＝';
      if (text.endsWith('＝')) text += '□';
      return text;
    });
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

// The number a problem as shown asks for: the answer, or the number under the □.
function asked(text) {
  const [left, right] = text.split('＝');
  const terms = left.match(/[＋－]?(□|\d+)/g).map((t) => ({ minus: t.startsWith('－'), value: t.replace(/^[＋－]/, '') }));
  const sum = (skip) => terms.reduce((n, t, k) => (k === skip ? n : n + (t.minus ? -1 : 1) * Number(t.value)), 0);
  if (right === '□') return sum(-1);
  const at = terms.findIndex((t) => t.value === '□');
  const rest = sum(at);
  return terms[at].minus ? rest - Number(right) : Number(right) - rest;
}

test('a mixed sheet\'s practice link by taps: the sheet `hakorune make --part` prints, each problem marked by its part', async () => {
  const sheet = nativeMixedSheet();
  assert.equal(sheet.length, 20);
  const { context, page, errors } = await openPage(browser, touch, `#${mixedLink}`);
  try {
    assert.equal(await page.locator('#practice-refusal').textContent(), '', 'no refusal');
    assert.equal(await page.locator('#form').isVisible(), false);
    const key = (name) => page.getByRole('button', { name, exact: true });
    const give = async (n) => { for (const c of String(n)) await key(c).tap(); await key('こたえる').tap(); };
    const shown = [];
    for (let k = 0; k < 20; ++k) {
      await page.waitForFunction((k) => document.getElementById('practice-progress').textContent === `${k + 1} / 20` &&
                                 document.getElementById('maru').hidden, k);
      const text = `${await page.locator('#before').textContent()}□${await page.locator('#after').textContent()}`;
      shown.push(text);
      // Each part's problems once answered wrong first: もういちど, then right.
      if (k < 3) {
        await give(asked(text) + 1);
        assert.equal(await page.locator('#practice-status').textContent(), 'もういちど', text);
      }
      await give(asked(text));
      assert.equal(await page.locator('#practice-status').textContent(), 'せいかい', text);
    }
    assert.deepEqual(shown, sheet, 'the printed sheet\'s problems, in its order');
    await page.waitForSelector('#practice[data-state="result"]');
    assert.equal(await page.locator('#score').textContent(), '20もんちゅう 20もん せいかい');
    const stored = await page.evaluate(() => new Promise((resolve, reject) => {
      const r = indexedDB.open('hakorune');
      r.onerror = () => reject(r.error);
      r.onsuccess = () => {
        const get = r.result.transaction('practices').objectStore('practices').getAll();
        get.onsuccess = () => { resolve(get.result); r.result.close(); };
        get.onerror = () => reject(get.error);
      };
    }));
    assert.equal(stored.length, 1);
    const record = JSON.parse(stored[0]);
    assert.match(record.address, /^order=mixed&number=1&sheets=3&answers=after&seed=2026&score(&part=[^&]+){3}$/);
    assert.deepEqual(new Set(record.problems.map((p) => p.part ?? 0)), new Set([0, 1, 2]));
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

// The teacher's れんしゅう on a mixed sheet practises it, where it used to be refused.
test('the teacher\'s れんしゅう practises a mixed sheet', async () => {
  const { context, page, errors } = await openPage(browser, touch, `#${mixedLink.replace(/&practice$/, '')}`);
  try {
    await page.getByRole('button', { name: 'れんしゅう', exact: true }).tap();
    await page.waitForFunction(() => !document.getElementById('practice').hidden);
    assert.equal(await page.locator('#practice-progress').textContent(), '1 / 20');
    assert.equal(`${await page.locator('#before').textContent()}□${await page.locator('#after').textContent()}`, nativeMixedSheet()[0]);
    assert.equal(await page.locator('#refusal, .refusal').filter({ hasText: 'まぜた' }).count(), 0);
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

// A reload part way (at 6 / 10) takes the practice up where it was: the same problem, the
// answers so far and the time; and the result counts them all.
test('a reload at 6 / 10 resumes at 6 / 10 with the answers and the time so far', async () => {
  const { context, page, errors } = await openPage(browser, touch, `#${practiceLink}`);
  try {
    const key = (name) => page.getByRole('button', { name, exact: true });
    const give = async (n) => { for (const c of String(n)) await key(c).tap(); await key('こたえる').tap(); };
    const shownText = async () => `${await page.locator('#before').textContent()}□${await page.locator('#after').textContent()}`;
    const at = (k) => page.waitForFunction((k) => document.getElementById('practice-progress').textContent === `${k} / 10` &&
                                            document.getElementById('maru').hidden, k);
    const shown = [];
    for (let k = 1; k <= 5; ++k) {
      await at(k);
      const p = solve(await shownText());
      shown.push(p.text);
      if (k === 2) await give(p.give + 1);  // もういちど, then right
      await give(p.give);
    }
    await at(6);
    const sixth = await shownText();
    await page.waitForTimeout(2200);
    const seconds = (t) => { const m = /^(?:(\d+)ぷん )?(\d+)びょう$/.exec(t); return Number(m[1] ?? 0) * 60 + Number(m[2]); };
    const before = seconds(await page.locator('#clock').textContent());
    assert.ok(before >= 2, `the clock ran: ${before}`);
    await page.reload();
    await page.waitForSelector('html[data-ready="true"]');
    assert.equal(await page.locator('#practice-progress').textContent(), '6 / 10', 'resumed, not restarted');
    assert.equal(await shownText(), sixth, 'the same problem');
    assert.ok(seconds(await page.locator('#clock').textContent()) >= before, 'the time so far kept');
    for (let k = 6; k <= 10; ++k) {
      await at(k);
      const p = solve(await shownText());
      shown.push(p.text);
      await give(p.give);
    }
    await page.waitForSelector('#practice[data-state="result"]');
    assert.equal(await page.locator('#score').textContent(), '10もんちゅう 10もん せいかい');
    const stored = await page.evaluate(() => new Promise((resolve, reject) => {
      const r = indexedDB.open('hakorune');
      r.onerror = () => reject(r.error);
      r.onsuccess = () => {
        const get = r.result.transaction('practices').objectStore('practices').getAll();
        get.onsuccess = () => { resolve(get.result); r.result.close(); };
        get.onerror = () => reject(get.error);
      };
    }));
    assert.equal(stored.length, 1, 'one practice, not two');
    const record = JSON.parse(stored[0]);
    assert.equal(record.problems.length, 10);
    assert.equal(record.problems[1].answers.length, 2, 'the もういちど before the reload kept');
    assert.ok(record.ms >= before * 1000, `the whole time: ${record.ms}`);
    // Done, nothing is kept: a reload opens the practice afresh.
    await page.reload();
    await page.waitForSelector('html[data-ready="true"]');
    assert.equal(await page.locator('#practice-progress').textContent(), '1 / 10');
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

// The browser's back from the pupil's screen shows the teacher's page: from the teacher's
// れんしゅう, and from a practice link opened in the teacher's tab.
test('back from a practice shows the teacher\'s page', async () => {
  const teacher = 'add&first=1..9&second=1..9&answer=2..18&carry=mixed&problems=10&number=4&sheets=3&answers=after&seed=7';
  const { context, page, errors } = await openPage(browser, touch, `#${teacher}`);
  try {
    await page.getByRole('button', { name: 'れんしゅう', exact: true }).tap();
    assert.equal(await page.locator('#practice').isVisible(), true);
    await page.goBack();
    await page.waitForFunction(() => document.getElementById('practice').hidden);
    assert.equal(await page.locator('#form').isVisible(), true, 'the teacher\'s page');
    assert.equal(await page.title() === 'れんしゅう', false);

    await page.evaluate((link) => { location.hash = link; }, `${teacher}&practice`);
    await page.waitForFunction(() => !document.getElementById('practice').hidden);
    assert.equal(await page.locator('#form').isVisible(), false);
    await page.goBack();
    await page.waitForFunction(() => document.getElementById('practice').hidden);
    assert.equal(await page.locator('#form').isVisible(), true, 'the teacher\'s page again');
    assert.equal(decodeURIComponent(await page.evaluate(() => location.hash.slice(1))), teacher);
    assert.ok(await page.locator('#sheets svg').count() > 0, 'its sheets');
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

// The grid, its current cell and the pad on one screen, and a problem with こたえる: on a tablet
// either way up and a phone either way up, measured in the page. Nothing needs scrolling, and
// every key keeps its 56 px.
test('百ます, 25ます and a problem fit one screen with the pad on tablets and phones either way up', async () => {
  const links = ['add&first=0..9&second=0..9&answer=0..18&grid=10&seed=3&practice', gridLink, practiceLink];
  const screens = [[1024, 768], [768, 1024], [390, 844], [844, 390]];
  const failures = [];
  for (const [width, height] of screens) {
    for (const link of links) {
      const { context, page, errors } = await openPage(browser, { viewport: { width, height }, isMobile: true, hasTouch: true }, `#${link}`);
      try {
        // One cell answered, so that the current cell has moved on.
        if (link !== practiceLink) {
          const first = await page.locator('#grid td[aria-current="true"]').evaluate((td) => {
            const table = td.closest('table');
            const a = Number(table.rows[td.parentElement.rowIndex].cells[0].textContent);
            const b = Number(table.rows[0].cells[td.cellIndex].textContent);
            return table.rows[0].cells[0].textContent === '＋' ? a + b : a - b;
          });
          for (const c of String(first)) await page.getByRole('button', { name: c, exact: true }).tap();
          await page.getByRole('button', { name: 'こたえる', exact: true }).tap();
        }
        const m = await page.evaluate(() => {
          const rect = (e) => { const r = e.getBoundingClientRect(); return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, height: r.height }; };
          const $ = (id) => document.getElementById(id);
          const shown = $('grid').hidden ? $('problem-line') : $('grid');
          return {
            view: { width: innerWidth, height: innerHeight },
            scrollWidth: document.scrollingElement.scrollWidth, scrollY,
            shown: rect(shown), current: $('grid').hidden ? null : rect($('grid').querySelector('td[aria-current="true"]')),
            answer: rect($('answer-key')),
            keys: [...document.querySelectorAll('#pad button:not([hidden])')].map((b) => rect(b).height),
          };
        });
        const inside = (r) => r && r.top >= 0 && r.left >= 0 && r.bottom <= m.view.height + 0.5 && r.right <= m.view.width + 0.5;
        const where = `${width}×${height} ${link.includes('grid=10') ? '百ます' : link.includes('grid=5') ? '25ます' : 'problem'}`;
        if (!inside(m.shown)) failures.push(`${where}: the ${link.includes('grid') ? 'grid' : 'problem'} at ${JSON.stringify(m.shown)}`);
        if (m.current && !inside(m.current)) failures.push(`${where}: the current cell at ${JSON.stringify(m.current)}`);
        if (!inside(m.answer)) failures.push(`${where}: こたえる at ${JSON.stringify(m.answer)}`);
        if (m.scrollWidth > m.view.width || m.scrollY !== 0) failures.push(`${where}: scrolled (${m.scrollWidth}, ${m.scrollY})`);
        if (m.keys.some((h) => h < 56)) failures.push(`${where}: keys of ${Math.min(...m.keys)} px`);
        assert.deepEqual(errors, [], where);
      } finally {
        await context.close();
      }
    }
  }
  assert.deepEqual(failures, []);
});

test('a practice link without a seed, or one that does not read, says so in the pupil\'s words', async () => {
  const mixed = 'order=mixed&number=5&sheets=3&answers=end&seed=11&part=add;first=1..9;second=1..9;answer=2..10;carry=some;problems=10&practice';
  for (const link of ['add&first=1..9&second=1..9&answer=2..10&practice', 'add&carry=some&seed=3&practice',
                      'add&first=1..9&second=1..9&answer=50..60&seed=3&practice', mixed]) {
    const { context, page } = await openPage(browser, {}, `#${link}`);
    try {
      const want = opened(link);
      assert.equal(want.practice, true);
      assert.ok(want.refusal && /[ぁ-ん]{4}/.test(want.refusal), want.refusal);
      assert.equal(await page.getByRole('alert').filter({ hasText: want.refusal }).count(), 1, link);
      // The pupil's words: kana, no kanji nor Latin letters (読めません, seed, carry=some).
      assert.doesNotMatch(await page.getByRole('alert').textContent(), /[A-Za-z\u3400-\u9fff]/, link);
      assert.equal(await page.title(), 'れんしゅう');
      assert.equal(await page.locator('#form').isVisible(), false);
      assert.equal(await page.locator('#practice-run').isVisible(), false);
    } finally {
      await context.close();
    }
  }
});

// ---- The same in the other engines ----

test('Chromium, the reference: the flow run inside the page', async () => {
  const { context, page, errors } = await openPage(browser, { initScript: named }, `#${practiceLink}`);
  try {
    checkPractised(await page.evaluate(practiseByPadScript), 'Chromium');
    const grid = await context.newPage();
    await grid.goto(`${pageUrl()}#${gridLink}`);
    await grid.waitForSelector('html[data-ready="true"]');
    checkGrid(await grid.evaluate(practiseGridByKeyboard), 'Chromium');
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

test('Firefox ESR: the practice link by the pad, にがて, and a grid by the keyboard', async () => {
  const firefox = await launchFirefox();
  try {
    const page = await firefox.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(String(e)));
    await page.evaluateOnNewDocument(named);
    await page.goto(`${pageUrl()}#${practiceLink}`);
    await page.waitForSelector('html[data-ready="true"]', { timeout: 30000 });
    checkPractised(await page.evaluate(practiseByPadScript), 'Firefox');
    await page.goto(`${pageUrl()}#${gridLink}`);
    await page.waitForSelector('html[data-ready="true"]', { timeout: 30000 });
    checkGrid(await page.evaluate(practiseGridByKeyboard), 'Firefox');
    assert.deepEqual(errors, []);
  } finally {
    await firefox.close();
  }
});

test('WebKit (MiniBrowser): the practice link by the pad, にがて, and a grid by the keyboard', async () => {
  const webkit = await startWebKitSession();
  try {
    const { session, until, By } = webkit;
    const open = async (link) => {
      await session.get(`${pageUrl()}#${link}`);
      await session.wait(until.elementLocated(By.css('html[data-ready="true"]')), 30000, 'the page never became ready in WebKit');
    };
    await open(practiceLink);
    await session.executeScript(`(${named})();`);
    // The flows' own failures, told as they happened.
    const run = async (script) => {
      const done = await session.executeAsyncScript(
        `const done = arguments[arguments.length - 1]; ${script}.then(done, (e) => done({ error: String(e) }));`);
      assert.equal(done.error, undefined, `WebKit: ${done.error}`);
      return done;
    };
    checkPractised(await run(practiseByPadScript), 'WebKit');
    await open(gridLink);
    checkGrid(await run(`(${practiseGridByKeyboard})()`), 'WebKit');
  } finally {
    await webkit.stop();
  }
});
