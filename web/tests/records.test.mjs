// きろく, the practice records kept on the device: records made by the core's marking and stored
// with the page's own saveRecord are listed latest first and charted for the form chosen, a
// record that does not read is skipped with the core's note, the CSV downloads and reads back,
// clearing asks first, the name typed once is kept, a database of an older page (texts without
// summaries) is upgraded without losing anything, and in Firefox ESR and WebKit the records
// survive a reload (IndexedDB).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { build } from 'esbuild';
import { loadCore, root } from './core.mjs';
import { launchChromium, openPage, pageUrl } from './browser.mjs';
import { launchFirefox, startWebKit } from './drivers.mjs';

const core = await loadCore();
let browser;
before(async () => { browser = await launchChromium(); });
after(async () => { await browser?.close(); });

// The page's storage (src/records.js) as one script to run in the page, where it is the same
// code on the same database as the page's: globalThis.hakoruneRecords.
const recordsScript = (await build({
  entryPoints: [path.join(root, 'web/src/records.js')], bundle: true, write: false, format: 'iife',
  globalName: 'hakoruneRecords', target: ['es2020'],
})).outputFiles[0].text;

// The record of a practice of the (addition) sheet at `address`: the first `right` problems
// answered right at once, the rest wrong twice; `ms` each.
function practised(address, { right, date, name = '', ms = 3000 }) {
  const link = core.readLink(address);
  const set = core.makeClassSet(link.settings, 1, link.seed, 0);
  const problems = set.problems(0);
  set.delete();
  // The number the blank hides: the answer, the first number (1) or the second (2).
  const hidden = (p) => [p.answer, p.first, p.second][link.settings.blankPlace];
  const answers = [];
  const times = [];
  problems.forEach((p, k) => {
    if (k < right) answers.push(hidden(p)); else answers.push(hidden(p) + 1, hidden(p) + 2);
    times.push(...(k < right ? [ms] : [ms / 2, ms / 2]));
  });
  const text = core.practiceRecordText(address, answers, times, date, name);
  assert.ok(text, `a record of ${address}`);
  return text;
}

const ADD = 'add&first=1..9&second=1..9&answer=2..18&carry=mixed&problems=20&number=3&seed=11';
// The same form on a sheet of ten with the blank first: one form with ADD.
const ADD_TEN = 'add&first=9..1&second=1..9&answer=2..18&carry=mixed&problems=10&number=1&blank=first&seed=4';
const SUB = 'sub&first=10..18&second=1..9&answer=1..17&carry=all&problems=10&number=1&seed=5';
const texts = [
  practised(ADD, { right: 12, date: '2026-12-14T00:30:00.000Z', name: 'はると', ms: 5000 }),
  practised(SUB, { right: 9, date: '2026-12-15T01:00:00.000Z', name: 'はると' }),
  practised(ADD, { right: 17, date: '2026-12-15T23:10:00.000Z', name: '=1+2', ms: 4000 }),
  '{"format":"hakorune-practice","version":1,',  // cut short
  practised(ADD_TEN, { right: 10, date: '2026-12-16T06:00:00.000Z', name: 'ゆい', ms: 2000 }),
];
const readable = texts.filter((t) => t.endsWith('}'));
// An older version: skipped with the damaged one.
texts.push(readable[0].replace('"version":1', '"version":0'));
const TOKYO = 540;
// The summaries the core keeps beside stored texts.
const summariesOf = (list) => list.map((text) => core.recordSummary(text));

// Runs in the page: stores `texts` with the page's saveRecord, in order.
const store = async (list) => {
  for (const text of list) await globalThis.hakoruneRecords.saveRecord(text);
};

async function pageWithRecords(list, options = {}) {
  const opened = await openPage(browser, { timezoneId: 'Asia/Tokyo', acceptDownloads: true, ...options });
  await opened.page.evaluate(recordsScript);
  await opened.page.evaluate(store, list);
  return opened;
}

test('a record made through the binding is marked as the practice marks; answers that do not finish the sheet make none', () => {
  const link = core.readLink(SUB);
  const set = core.makeClassSet(link.settings, 1, link.seed, 0);
  const answers = set.problems(0).map((p) => p.answer);
  set.delete();
  const ms = answers.map(() => 1000);
  const cases = [
    ['one answer short', SUB, answers.slice(1), ms.slice(1)],
    ['one answer over', SUB, [...answers, 1], [...ms, 1000]],
    ['times not one per answer', SUB, answers, ms.slice(1)],
    ['no seed', SUB.replace('&seed=5', ''), answers, ms],
    ['an address that does not read', 'sub&carry=some&seed=5', answers, ms],
  ];
  for (const [what, address, given, times] of cases) {
    assert.equal(core.practiceRecordText(address, given, times, '2026-12-16T00:00:00Z', ''), null, what);
  }
  // A wrong first answer, then the right one: right, with both answers and both times.
  const text = core.practiceRecordText(SUB, [answers[0] + 1, ...answers], [700, ...ms], '2026-12-16T00:00:00Z', 'ゆい');
  const record = JSON.parse(text);
  assert.deepEqual(record.problems[0].answers, [answers[0] + 1, answers[0]]);
  assert.equal(record.problems[0].ms, 1700);
  assert.equal(record.right, 10);
  assert.equal(record.name, 'ゆい');
});

const openRecords = async (page) => {
  await page.getByRole('button', { name: 'きろく', exact: true }).click();
  await page.getByRole('dialog', { name: 'れんしゅうの きろく' }).waitFor();
  await page.waitForSelector('#records[data-drawn="true"]');
};
const rowsShown = (page) => page.locator('#records-list tbody tr').evaluateAll(
  (trs) => trs.map((tr) => [...tr.cells].map((td) => td.textContent)));

test('stored records are listed latest first and charted for the form chosen; one that does not read is skipped with the note', async () => {
  const { context, page, errors, requests } = await pageWithRecords(texts);
  try {
    await openRecords(page);
    const expected = new core.Records(summariesOf(texts), TOKYO);
    let rows;
    try {
      assert.equal(expected.count(), 4);
      assert.equal(await page.locator('#records-note').textContent(), expected.note());
      assert.match(expected.note(), /2つ/);
      rows = await rowsShown(page);
      assert.deepEqual(rows, expected.rows(0, expected.count()).map((r) => [r.date, r.sheet, r.score, r.time]));
      // The core hands the rows over a slice at a time: any slice is that part of the whole.
      const whole = expected.rows(0, expected.count());
      for (const [from, to, part] of [[1, 3, whole.slice(1, 3)], [3, 40, whole.slice(3)], [-5, 99, whole], [3, 1, []], [4, 5, []]]) {
        assert.deepEqual(expected.rows(from, to), part, `rows ${from} to ${to}`);
      }
      // Latest first, in Japan's time: the sheet of ten at 15:00, then the addition at 8:10.
      assert.deepEqual(rows.map((r) => r[0]), ['12がつ16にち 15:00', '12がつ16にち 8:10', '12がつ15にち 10:00', '12がつ14にち 9:30']);
      assert.deepEqual(rows.map((r) => r[2]), ['10もんちゅう 10もん せいかい', '20もんちゅう 17もん せいかい',
                                               '10もんちゅう 9もん せいかい', '20もんちゅう 12もん せいかい']);
      assert.equal(rows[0][1], rows[1][1], 'a sheet of ten and one of twenty of one form');
      assert.notEqual(rows[2][1], rows[1][1]);

      // The chooser holds the forms present, the latest's first, and its chart is drawn.
      const chooser = page.getByLabel('どの シートの グラフ');
      assert.deepEqual(await chooser.locator('option').allTextContents(), expected.forms().map((f) => f.caption));
      assert.deepEqual(expected.forms().map((f) => f.count), [3, 1]);
      const points = async (panel) => page.locator(`#records-chart .${panel} circle`).evaluateAll(
        (cs) => cs.map((c) => ({ x: Number(c.getAttribute('cx')), y: Number(c.getAttribute('cy')), label: c.textContent })));
      const score = await points('score');
      const time = await points('time');
      assert.deepEqual(score.map((p) => p.label), expected.chart(0).points.map((p) => p.label));
      assert.equal(score.length, 3);
      // Oldest to the left; a larger share right higher up (12 of 20, 17 of 20, then 10 of 10
      // at the top); a longer time higher up (100 s, 80 s, 20 s); no line joining them.
      assert.ok(score[0].x < score[1].x && score[1].x < score[2].x, JSON.stringify(score));
      assert.ok(score[2].y < score[1].y && score[1].y < score[0].y, JSON.stringify(score));
      assert.equal(await page.locator('#records-chart polyline').count(), 0);
      assert.ok(time[0].y < time[1].y && time[1].y < time[2].y, JSON.stringify(time));
      assert.deepEqual(time.map((p) => p.x), score.map((p) => p.x));
      const dayLabels = await page.locator('#records-chart text.day').allTextContents();
      assert.deepEqual(dayLabels, expected.chart(0).days.ticks.map((t) => t.label));
      assert.deepEqual(dayLabels, ['12/14', '12/15', '12/16']);

      await chooser.selectOption({ label: expected.forms()[1].caption });
      assert.deepEqual((await points('score')).map((p) => p.label), expected.chart(1).points.map((p) => p.label));
      assert.equal((await points('time')).length, 1);
    } finally {
      expected.delete();
    }

    // Over the teacher's page, which takes no focus and no clicks meanwhile; もどる leaves it as
    // it was, the focus back on 「きろく」.
    assert.equal(await page.locator('#tool').evaluate((e) => e.inert), true);
    await page.getByRole('button', { name: 'もどる' }).click();
    assert.equal(await page.locator('#records').isHidden(), true);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'records-open');
    // Another page of the device stores a practice meanwhile: opened again, きろく lists it first.
    await page.evaluate(store, [practised(SUB, { right: 10, date: '2026-12-17T00:00:00.000Z' })]);
    await openRecords(page);
    const again = await rowsShown(page);
    assert.equal(again.length, 5);
    assert.deepEqual(again[0].slice(2), ['10もんちゅう 10もん せいかい', '30びょう']);
    assert.deepEqual(again.slice(1), rows);
    await page.getByRole('button', { name: 'もどる' }).click();
    await page.getByLabel('単元').selectOption({ label: '10までのたしざん' });
    await page.getByRole('button', { name: 'プレビュー' }).click();
    assert.equal(await page.locator('#sheets svg').count(), 1);
    assert.deepEqual(errors, []);
    assert.deepEqual(requests, []);
  } finally {
    await context.close();
  }
});

// RFC 4180, written apart from the core's writer.
function parseCsv(text) {
  const rows = [[]];
  let field = '';
  let quoted = false;
  for (let i = 0; i < text.length; ++i) {
    const c = text[i];
    if (quoted) {
      if (c === '"' && text[i + 1] === '"') { field += '"'; ++i; } else if (c === '"') quoted = false; else field += c;
    } else if (c === '"') quoted = true;
    else if (c === ',') { rows.at(-1).push(field); field = ''; } else if (c === '\r' && text[i + 1] === '\n') {
      rows.at(-1).push(field); field = ''; rows.push([]); ++i;
    } else field += c;
  }
  assert.equal(field, '');
  assert.deepEqual(rows.pop(), [], 'the text ends with a line end');
  return rows;
}

test('CSVでほぞん: the core\'s CSV of every record, UTF-8 with its mark, one row per problem, Japanese intact', async () => {
  const { context, page, errors } = await pageWithRecords(texts, { viewport: { width: 768, height: 1024 }, hasTouch: true });
  try {
    await openRecords(page);
    const [download] = await Promise.all([page.waitForEvent('download'), page.getByRole('button', { name: 'CSVでほぞん' }).tap()]);
    assert.equal(download.suggestedFilename(), 'れんしゅうのきろく.csv');
    const bytes = readFileSync(await download.path());
    assert.deepEqual([...bytes.subarray(0, 3)], [0xef, 0xbb, 0xbf]);
    const text = new TextDecoder('utf-8', { fatal: true }).decode(bytes.subarray(3));
    const rows = parseCsv(text);
    // The dates in the device's local time (here Tokyo's), a date and a time a spreadsheet
    // reads, the zone in the headings.
    assert.deepEqual(rows[0], ['日づけ (UTC+09:00)', 'じこく (UTC+09:00)', 'なまえ', 'アドレス', 'ばんごう', 'もんだい', 'こたえ', 'きみのこたえ', 'せいかい', 'じかん（ミリびょう）']);
    assert.ok(rows.slice(1).every((r) => /^\d{4}-\d\d-\d\d$/.test(r[0]) && /^\d\d:\d\d:\d\d$/.test(r[1])), 'local dates and times');
    const first = JSON.parse(texts.find((t) => { try { return JSON.parse(t).total === 20; } catch { return false; } })).date;
    const local = new Date(Date.parse(first) + 9 * 3600 * 1000).toISOString();
    assert.deepEqual(rows[1].slice(0, 2), [local.slice(0, 10), local.slice(11, 19)], `${first} in Tokyo`);
    // Four records that read, of 20, 10, 20 and 10 problems, in the order stored.
    assert.equal(rows.length, 1 + 60);
    // The name that would run as a formula is written as text (practice/practice_csv.h).
    assert.deepEqual(rows.slice(1).map((r) => r[2]), [...Array(20).fill('はると'), ...Array(10).fill('はると'),
                                                      ...Array(20).fill("'=1+2"), ...Array(10).fill('ゆい')]);
    assert.deepEqual(rows.slice(1, 21).map((r) => r[4]), [...Array(20)].map((_, k) => String(k + 1)));
    assert.ok(rows.slice(1).every((r) => r.length === 10 && /^[○×]$/.test(r[8])), 'every row whole');
    assert.match(rows[1][5], /^\d+＋\d+＝□$/);
    assert.match(rows[51][5], /^□＋\d+＝\d+$/, 'the blank first on the sheet of ten');
    assert.equal(rows.slice(1, 21).filter((r) => r[8] === '○').length, 12);
    assert.ok(Buffer.from(core.recordsCsv(texts, 540)).equals(bytes), 'the core\'s CSV, byte for byte');
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

test('きろくをけす asks in the page first: やめる keeps the records, けす forgets them, after a reload too', async () => {
  const { context, page, errors } = await pageWithRecords(texts);
  try {
    await openRecords(page);
    const ask = page.getByRole('dialog', { name: 'きろくを ぜんぶ けしますか？' });
    await page.getByRole('button', { name: 'きろくをけす' }).click();
    assert.equal(await ask.isVisible(), true);
    assert.equal(await page.evaluate(() => document.activeElement.textContent), 'やめる', 'the answer that keeps them, in focus first');
    await ask.getByRole('button', { name: 'やめる' }).click();
    assert.equal(await ask.isVisible(), false);
    assert.equal((await rowsShown(page)).length, 4);
    assert.equal((await page.evaluate(() => globalThis.hakoruneRecords.recordTexts())).length, texts.length);

    await page.getByRole('button', { name: 'きろくをけす' }).click();
    await ask.getByRole('button', { name: 'けす' }).click();
    await page.getByText('まだ きろくは ありません').waitFor();
    await page.waitForSelector('#records[data-drawn="true"]');
    assert.deepEqual(await rowsShown(page), []);
    assert.equal(await page.locator('#records-list').isHidden(), true);
    assert.equal(await page.locator('#records-note').textContent(), '', 'nothing left to skip');
    assert.equal(await page.getByRole('button', { name: 'CSVでほぞん' }).isDisabled(), true);

    await page.reload();
    await page.waitForSelector('html[data-ready="true"]');
    await page.evaluate(recordsScript);
    assert.deepEqual(await page.evaluate(() => globalThis.hakoruneRecords.recordTexts()), []);
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

// Runs in the page: the database as a page that kept no summaries left it — version 1, the
// store of texts alone — holding `list`.
const storeTextsOnly = async (list) => {
  const done = (request) => new Promise((resolve, reject) => {
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
  await done(indexedDB.deleteDatabase('hakorune'));
  const opening = indexedDB.open('hakorune', 1);
  opening.onupgradeneeded = () => opening.result.createObjectStore('practices', { autoIncrement: true });
  const db = await done(opening);
  const transaction = db.transaction('practices', 'readwrite');
  for (const text of list) transaction.objectStore('practices').add(text);
  await new Promise((resolve, reject) => { transaction.oncomplete = resolve; transaction.onerror = () => reject(transaction.error); });
  db.close();
};
// Runs in the page: what the database holds, {version, stores: {name: [[key, value], ...]}};
// `change` (a store, a key and a value) put first, as another page might.
const databaseHeld = async (change) => {
  const done = (request) => new Promise((resolve, reject) => {
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
  const db = await done(indexedDB.open('hakorune'));
  try {
    if (change) await done(db.transaction(change.store, 'readwrite').objectStore(change.store).put(change.value, change.key));
    const stores = {};
    for (const name of [...db.objectStoreNames]) {
      const store = db.transaction(name).objectStore(name);
      const [keys, values] = await Promise.all([done(store.getAllKeys()), done(store.getAll())]);
      stores[name] = keys.map((key, k) => [key, values[k]]);
    }
    return { version: db.version, stores };
  } finally {
    db.close();
  }
};

test('a database of texts alone (a page that kept no summaries) is upgraded on first opening: summaries made once, nothing lost, damaged texts skipped with the note', async () => {
  const { context, page, errors } = await openPage(browser, { timezoneId: 'Asia/Tokyo' });
  try {
    await page.evaluate(storeTextsOnly, texts);
    await page.reload();
    await page.waitForSelector('html[data-ready="true"]');
    await openRecords(page);
    const expected = new core.Records(summariesOf(texts), TOKYO);
    try {
      assert.deepEqual(await rowsShown(page), expected.rows(0, expected.count()).map((r) => [r.date, r.sheet, r.score, r.time]));
      assert.equal((await rowsShown(page)).length, 4);
      assert.equal(await page.locator('#records-note').textContent(), expected.note());
      assert.match(expected.note(), /2つ/);
    } finally {
      expected.delete();
    }
    const held = await page.evaluate(databaseHeld);
    assert.equal(held.version, 2, 'one version upgrade');
    assert.deepEqual(held.stores.practices.map(([, text]) => text), texts, 'every text kept, in its order');
    assert.deepEqual(held.stores.summaries, held.stores.practices.map(([key, text]) => [key, core.recordSummary(text)]),
                     'beside each text, under its key, the core\'s summary ("" for one that does not read)');

    // Made once: opened again after a reload, きろく shows what the summaries say, read alone
    // (one changed by hand shows changed; its text is not read again).
    const [key, text] = held.stores.practices[0];
    const changed = core.recordSummary(text).replace('"right":12', '"right":3');
    assert.notEqual(changed, core.recordSummary(text));
    await page.evaluate(databaseHeld, { store: 'summaries', key, value: changed });
    await page.reload();
    await page.waitForSelector('html[data-ready="true"]');
    await openRecords(page);
    assert.deepEqual((await rowsShown(page)).at(-1).slice(2), ['20もんちゅう 3もん せいかい', '1ぷん 40びょう']);
    assert.deepEqual(await page.evaluate(databaseHeld).then((h) => h.stores.practices.map(([, t]) => t)), texts);
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

test('a record stored with the core at hand has its summary stored beside it at once; clearing forgets both', async () => {
  const { context, page, errors } = await pageWithRecords([]);
  try {
    // The script stores with a core of its own: the one here, as the page's would make them.
    const made = Object.fromEntries(texts.map((text) => [text, core.recordSummary(text)]));
    await page.evaluate((summaries) => globalThis.hakoruneRecords.useCore({ recordSummary: (text) => summaries[text] }), made);
    await page.evaluate(store, texts.slice(0, 3));
    const held = await page.evaluate(databaseHeld);
    assert.deepEqual(held.stores.summaries, held.stores.practices.map(([key, text]) => [key, made[text]]));
    assert.equal(held.stores.summaries.length, 3);
    await page.evaluate(() => globalThis.hakoruneRecords.clearRecords());
    const cleared = await page.evaluate(databaseHeld);
    assert.deepEqual(cleared.stores, { practices: [], summaries: [] });
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

// Two pages of the same device (two tabs) storing and clearing: each reads what is stored,
// whatever the other did, in the order stored.
test('records stored and cleared by two pages at once: each reads what the store holds', async () => {
  const { context, page, errors } = await openPage(browser);
  try {
    for (const tab of ['tabA', 'tabB']) {
      await page.evaluate(recordsScript);
      await page.evaluate((name) => { globalThis[name] = globalThis.hakoruneRecords; }, tab);
    }
    const [a, b, c, d, e, f, g] = ['a', 'b', 'c', 'd', 'e', 'f', 'g'].map((name, k) => readable[k % 4].replace('"name":"', `"name":"${name}`));
    const seen = await page.evaluate(async ([a, b, c, d, e, f, g]) => {
      const { tabA, tabB } = globalThis;
      const seen = [];
      await tabA.saveRecord(a);
      seen.push(await tabA.recordTexts());
      await tabB.saveRecord(b);
      seen.push(await tabA.recordTexts());
      await tabA.saveRecord(c);
      seen.push(await tabA.recordTexts(), await tabB.recordTexts());
      // The other page clears and stores as many as this one knew of; then this one stores.
      await tabB.clearRecords();
      for (const text of [d, e, f]) await tabB.saveRecord(text);
      await tabA.saveRecord(g);
      seen.push(await tabA.recordTexts(), await tabB.recordTexts());
      await tabA.clearRecords();
      seen.push(await tabB.recordTexts());
      return seen;
    }, [a, b, c, d, e, f, g]);
    const known = new Map([a, b, c, d, e, f, g].map((text, k) => [text, 'abcdefg'[k]]));
    assert.deepEqual(seen.map((list) => list.map((text) => known.get(text)).join('')),
                     ['a', 'ab', 'abc', 'abc', 'defg', 'defg', '']);
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

test('the name typed once is kept for the practice screen; the screen fits a phone with 56 px targets', async () => {
  const { context, page, errors } = await pageWithRecords(texts, { viewport: { width: 360, height: 740 }, isMobile: true, hasTouch: true });
  try {
    await openRecords(page);
    await page.locator('#records').getByLabel('なまえ').fill('はると');
    assert.equal(await page.evaluate(() => localStorage.getItem('hakorune.pupilName')), 'はると');
    const small = await page.locator('#records button, #records select, #records input').evaluateAll((es) => es
      .filter((e) => e.getClientRects().length > 0)
      .map((e) => [e.textContent || e.id, e.getBoundingClientRect().height, e.getBoundingClientRect().width])
      .filter(([, h, w]) => h < 56 || w < 56));
    assert.deepEqual(small, []);
    const fontSize = await page.locator('#records-list td').first().evaluate((e) => parseFloat(getComputedStyle(e).fontSize));
    assert.ok(fontSize >= 20, `large type: ${fontSize}px`);
    assert.ok(await page.locator('#records').evaluate((e) => e.scrollWidth <= e.clientWidth), 'no sideways scrolling');
    // The chart's labels: 14 px or more, none cut off at the chart's left edge.
    const labels = await page.locator('#records-chart svg').evaluate((svg) => [...svg.querySelectorAll('text')].map((t) => ({
      text: t.textContent, px: parseFloat(getComputedStyle(t).fontSize) * svg.getScreenCTM().a, x: t.getBBox().x })));
    assert.ok(labels.length > 0);
    assert.deepEqual(labels.filter((l) => l.px < 14 || l.x < 0), [], 'labels of 14 px or more, within the chart');
    // Lines break between words, never inside one: 「12がつ18に｜ち」「4び｜ょう」「もど｜る」.
    for (const width of [360, 390]) {
      await page.setViewportSize({ width, height: 740 });
      assert.deepEqual(await page.locator('#records').evaluate(wordsBroken), [], `${width} px`);
    }

    await page.reload();
    await page.waitForSelector('html[data-ready="true"]');
    await openRecords(page);
    assert.equal(await page.locator('#records').getByLabel('なまえ').inputValue(), 'はると');
    await page.locator('#records').getByLabel('なまえ').fill('');
    assert.equal(await page.evaluate(() => localStorage.getItem('hakorune.pupilName')), null);
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

// Run in the page: the words (parted by blanks, or ending at 、 and 。) of the texts shown in `root` that run over more
// than one line.
function wordsBroken(root) {
  const broken = [];
  const walker = document.createTreeWalker(root, NodeFilter.SHOW_TEXT);
  for (let node = walker.nextNode(); node; node = walker.nextNode()) {
    if (!node.parentElement.getClientRects().length || node.parentElement.closest('svg')) continue;
    for (const m of node.data.matchAll(/[^\s　、。]+[、。]?/g)) {
      const range = document.createRange();
      range.setStart(node, m.index);
      range.setEnd(node, m.index + m[0].length);
      const lines = new Set([...range.getClientRects()].filter((r) => r.width > 0).map((r) => Math.round(r.bottom)));
      if (lines.size > 1) broken.push(m[0]);
    }
  }
  return broken;
}

// Run in the page by the other engines' drivers (a driver's script is not the page's, and the
// page's policy lets no script evaluate text): stores the records given with the page's
// saveRecord, or answers the list the きろく screen shows.
const storeInPage = `${recordsScript}
return (async (list) => {
  for (const text of list) await hakoruneRecords.saveRecord(text);
  return (await hakoruneRecords.recordTexts()).length;
})(arguments[0]);`;
const listInPage = `return (async () => {
  document.getElementById('records-open').click();
  for (let k = 0; k < 200 && document.getElementById('records')?.dataset.drawn !== 'true'; ++k) await new Promise((r) => setTimeout(r, 50));
  return [...document.querySelectorAll('#records-list tbody tr')].map((tr) => [...tr.cells].map((td) => td.textContent));
})();`;

function checkSurvived(shown, engine) {
  assert.equal(shown.length, 4, `${engine}: the records that read, after a reload`);
  assert.deepEqual(shown.map((r) => r[2]), ['10もんちゅう 10もん せいかい', '20もんちゅう 17もん せいかい',
                                            '10もんちゅう 9もん せいかい', '20もんちゅう 12もん せいかい'], engine);
}

test('Firefox ESR: the records stored survive a reload and are listed', async () => {
  const browser = await launchFirefox();
  try {
    const page = await browser.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(String(e)));
    await page.goto(pageUrl());
    await page.waitForSelector('html[data-ready="true"]', { timeout: 30000 });
    assert.equal(await page.evaluate(new Function(storeInPage), texts), texts.length);
    await page.reload();
    await page.waitForSelector('html[data-ready="true"]', { timeout: 30000 });
    checkSurvived(await page.evaluate(new Function(listInPage)), 'Firefox');
    assert.deepEqual(errors, []);
  } finally {
    await browser.close();
  }
});

test('WebKit (MiniBrowser): the records stored survive a reload and are listed', async () => {
  const { By, until } = await import('selenium-webdriver');
  const webkit = await startWebKit();
  const { session } = webkit;
  try {
    const ready = () => session.wait(until.elementLocated(By.css('html[data-ready="true"]')), 30000, 'the page never became ready in WebKit');
    await session.get(pageUrl());
    await ready();
    assert.equal(await session.executeScript(storeInPage, texts), texts.length);
    await session.navigate().refresh();
    await ready();
    checkSurvived(await session.executeScript(listInPage), 'WebKit');
  } finally {
    await webkit.stop();
  }
});
