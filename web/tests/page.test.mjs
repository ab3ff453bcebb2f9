// The built page in headless Chromium, opened from disk with the network off: a unit chosen
// and the count line read, a preview checked against the core and the settings, refusals,
// the print path, every control's name, and a phone-sized screen.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { inflateSync } from 'node:zlib';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { loadCore, nativeProgram, root } from './core.mjs';
import { launchChromium, openPage, pageUrl } from './browser.mjs';
import { link, nativeProblemPages, pdfProblemPages, sheetProblemPages } from './shared_address.mjs';

const core = await loadCore();
let browser;
before(async () => { browser = await launchChromium(); });
after(async () => { await browser?.close(); });

const unitNamed = (caption) => core.units().find((u) => u.caption === caption);
// What the page says beside a field: the text it is described by.
const besideField = (field) => field.evaluate((e) => document.getElementById(e.getAttribute('aria-describedby')).textContent);

// The problems an SVG sheet shows: [{mark, text, first, sign, second}], from its text elements.
async function svgProblems(page) {
  const texts = await page.locator('#sheets svg text').allTextContents();
  return texts.map((t) => t.match(/^([\u2460-\u2473]) ((-?\d+)([＋－])(-?\d+)(?:[＋－]-?\d+)?)$/)).filter(Boolean)
    .map((m) => ({ mark: m[1], text: m[2], first: Number(m[3]), sign: m[4], second: Number(m[5]) }));
}

test('a unit chosen: the choices, the ranges and the count line follow the core', async () => {
  const { context, page, requests, errors } = await openPage(browser);
  try {
    const unit = unitNamed('10までのひきざん');
    await page.getByLabel('単元').selectOption({ label: unit.caption });
    const radio = (name) => page.getByRole('radio', { name, exact: true });
    assert.equal(await radio('ひきざん').isChecked(), true);
    assert.equal(await radio('混合').isChecked(), true);
    assert.equal(await radio('20問').isChecked(), true, 'no count chosen yet: 20問');
    const s = unit.settings;
    const fields = [['第1項の最小', s.firstMin], ['第1項の最大', s.firstMax], ['第2項の最小', s.secondMin],
                    ['第2項の最大', s.secondMax], ['答えの最小', s.answerMin], ['答えの最大', s.answerMax]];
    for (const [name, value] of fields) assert.equal(await page.getByLabel(name, { exact: true }).inputValue(), String(value), name);
    const status = page.getByRole('status');
    assert.equal(await status.textContent(), `作れる問題：${core.countAdmissible(s)}通り`);
    assert.equal(await status.evaluate((e) => getComputedStyle(e).color), 'rgb(0, 0, 0)');

    // Typing narrows the count; fewer than 20 turns the line red.
    await page.getByLabel('答えの最大', { exact: true }).fill('2');
    const narrowed = { ...s, answerMax: 2 };
    assert.equal(await status.textContent(), `作れる問題：${core.countAdmissible(narrowed)}通り（20問には足りません）`);
    assert.equal(await status.evaluate((e) => getComputedStyle(e).color), 'rgb(255, 0, 0)');
    assert.deepEqual(errors, []);
    assert.deepEqual(requests, []);
  } finally {
    await context.close();
  }
});

test('a preview draws the core\'s sheet for its seed, every problem admissible and distinct', async () => {
  const { context, page, requests, errors } = await openPage(browser);
  try {
    const unit = unitNamed('10までのたしざん');
    await page.getByLabel('単元').selectOption({ label: unit.caption });
    await page.getByLabel('問題番号').fill('12');
    await page.getByRole('button', { name: 'プレビュー' }).click();
    const problems = await svgProblems(page);
    assert.equal(problems.length, 20);
    const s = unit.settings;
    for (const p of problems) {
      assert.equal(p.sign, '＋');
      assert.ok(p.first >= s.firstMin && p.first <= s.firstMax && p.second >= s.secondMin && p.second <= s.secondMax, JSON.stringify(p));
      assert.ok(p.first + p.second >= s.answerMin && p.first + p.second <= s.answerMax, JSON.stringify(p));
    }
    assert.equal(new Set(problems.map((p) => `${p.first}+${p.second}`)).size, 20, 'distinct within the sheet');
    assert.deepEqual(problems.map((p) => p.mark).sort(), [...Array(20)].map((_, i) => String.fromCodePoint(0x2460 + i)));

    // The SVG is the core's page for the seed it shows, call for call.
    const seed = await page.locator('#sheets').getAttribute('data-seed');
    const set = core.makeClassSet({ ...s, problemCount: 20, problemNumber: 12 }, 1, seed, 0);
    const want = set.page(0).calls.filter((c) => c.op === 'text').map((c) => [c.text, String(c.x), String(c.baseline)]);
    set.delete();
    const got = await page.locator('#sheets svg text').evaluateAll((ts) => ts.map((t) => [t.textContent, t.getAttribute('x'), t.getAttribute('y')]));
    assert.deepEqual(got, want);
    assert.ok(got.some(([text]) => text === '問題No.12'));

    // The embedded faces draw the sheet, not a system font.
    assert.equal(await page.evaluate(() => document.fonts.check('20px "Hakorune Mincho"') && document.fonts.check('20px "Hakorune Gothic"')), true);
    await page.screenshot({ path: path.join(root, 'build/web/preview.png'), fullPage: true });
    assert.deepEqual(errors, []);
    assert.deepEqual(requests, []);
  } finally {
    await context.close();
  }
});

test('refusals: a field\'s message in the page\'s words, once, beside the field focused, nothing else changed', async () => {
  const { context, page, errors } = await openPage(browser);
  try {
    await page.getByLabel('単元').selectOption({ label: '10までのたしざん' });
    await page.getByRole('button', { name: 'プレビュー' }).click();
    assert.equal(await page.locator('#sheets svg').count(), 1);
    const table = [
      ['第1項の最小', 'abc', '第1項の最小：「abc」は数ではありません'],
      ['答えの最大', '1 0', '答えの最大：「1 0」は数ではありません'],
      ['問題番号', 'x', '問題番号：「x」は数ではありません'],
      ['問題番号', '0', '「問題番号」は1からの数にしてください'],
      ['問題番号', '-5', '「問題番号」は1からの数にしてください'],
    ];
    for (const [name, text, message] of table) {
      const field = page.getByLabel(name, { exact: true });
      const old = await field.inputValue();
      await field.fill(text);
      // One message, beside its field as it is typed, and said nowhere else: not by the count
      // line, not again by プレビュー's refusal.
      assert.equal(await besideField(field), message, name);
      assert.equal((await page.getByRole('status').textContent()).includes(message), false, name);
      await page.getByRole('button', { name: 'プレビュー' }).click();
      assert.equal(await besideField(field), message, name);
      assert.equal(await field.getAttribute('aria-invalid'), 'true', name);
      assert.equal(await page.getByRole('alert').textContent(), '', name);
      assert.equal(await page.locator('#form').evaluate((form, m) => form.innerText.split(m).length - 1, message), 1,
                   `${name}: said once`);
      assert.equal(await field.evaluate((e) => e === document.activeElement), true, `${name} focused`);
      // The sheet shown went with the edit (the fields say no set), and nothing is drawn.
      assert.equal(await page.locator('#sheets svg').count(), 0, `${name}: nothing drawn`);
      assert.equal(await page.evaluate(() => location.hash), '', `${name}: no address`);
      await field.fill(old);
    }
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

test('every control has the desktop\'s name', async () => {
  const { context, page } = await openPage(browser);
  try {
    const named = [
      ['radio', ['たしざん', 'ひきざん', 'すべてなし', 'すべてあり', '混合', '加法', '減法', '加減混合', '10問', '20問']],
      ['checkbox', ['第1項の0固定', '第2項の0固定', '第1項の00固定', '第2項の00固定', 'てんの欄']],
      ['textbox', ['第1項の最小', '第1項の最大', '第2項の最小', '第2項の最大', '答えの最小', '答えの最大', '問題番号']],
      ['button', ['プレビュー', '印刷']],
      ['combobox', ['単元']],
    ];
    for (const [role, names] of named) {
      for (const name of names) assert.equal(await page.getByRole(role, { name, exact: true }).count(), 1, `${role} ${name}`);
    }
    assert.equal(await page.getByRole('status').count(), 1);
    // Number fields bring up a numeric keypad.
    for (const name of named[2][1]) {
      assert.equal(await page.getByRole('textbox', { name, exact: true }).getAttribute('inputmode'), 'numeric', name);
    }
  } finally {
    await context.close();
  }
});

test('シートの形 and てんの欄: four places and the grids in one group, the score box, units and the address', async () => {
  const { context, page, errors } = await openPage(browser);
  try {
    const places = page.getByRole('group', { name: 'シートの形' });
    const captions = core.blankChoices().map((c) => c.caption);
    assert.deepEqual(captions, ['答えをかく', '□が1つめ', '□が2つめ', 'まぜる']);
    const place = (name) => places.getByRole('radio', { name, exact: true });
    for (const name of [...captions, ...core.gridChoices().map((c) => c.caption)]) assert.equal(await place(name).count(), 1, name);
    assert.equal(await places.getByRole('radio').count(), 6);
    assert.equal(await place('答えをかく').isChecked(), true, 'the plain sheet at first');
    assert.ok((await places.textContent()).includes(core.blankNote()), 'three numbers keep the answer, said there');
    const score = page.getByRole('checkbox', { name: 'てんの欄', exact: true });
    assert.equal(await score.isChecked(), false);

    const read = () => core.readLink(decodeURIComponent(new URL(page.url()).hash.slice(1)));
    await page.getByLabel('単元').selectOption({ label: '10をつくるたしざん（3＋□＝10）' });
    assert.equal(await place('□が2つめ').isChecked(), true, 'the unit places its blank');
    assert.ok(new URL(page.url()).hash.includes('blank=second'));
    await place('まぜる').check();
    await score.check();
    assert.ok(decodeURIComponent(new URL(page.url()).hash).endsWith('&blank=mixed&score'));
    assert.deepEqual([read().settings.blankPlace, read().settings.scoreBox], [3, true]);
    await page.getByLabel('単元').selectOption({ label: '10までのたしざん' });
    assert.equal(await place('答えをかく').isChecked(), true, 'a plain unit brings back the answer');
    assert.equal(await score.isChecked(), true, 'units leave the score box');
    assert.ok(!new URL(page.url()).hash.includes('blank='));
    await score.uncheck();
    assert.ok(!new URL(page.url()).hash.includes('score'));
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

test('字の大きさ: ふつう／大きい in the address, kept by a unit; its preview and PDF are hakorune make --large', async () => {
  const { context, page, errors } = await openPage(browser, { acceptDownloads: true });
  const dir = mkdtempSync(path.join(tmpdir(), 'hakorune-large-'));
  try {
    const size = page.getByRole('group', { name: '字の大きさ' });
    const usual = size.getByRole('radio', { name: 'ふつう', exact: true });
    const large = size.getByRole('radio', { name: '大きい', exact: true });
    assert.equal(await usual.isChecked(), true, 'the usual size at first');
    await page.getByLabel('単元').selectOption({ label: '10までのたしざん' });
    await large.check();
    assert.ok(decodeURIComponent(new URL(page.url()).hash).endsWith('&large'));
    await page.getByLabel('単元').selectOption({ label: '10までのひきざん' });
    assert.equal(await large.isChecked(), true, 'units leave the size');
    // A sheet of 20 in large print is two pages: プレビュー draws both.
    await page.getByRole('button', { name: 'プレビュー' }).click();
    await page.locator('#sheets svg').nth(1).waitFor();
    assert.equal(await page.locator('#sheets svg').count(), 2);

    await page.getByRole('radio', { name: 'シートごと', exact: true }).check();
    const [download] = await Promise.all([page.waitForEvent('download'),
                                          page.getByRole('button', { name: 'PDFをダウンロード' }).click()]);
    const file = path.join(dir, 'web.pdf');
    await download.saveAs(file);
    const fragment = decodeURIComponent(new URL(page.url()).hash.slice(1));
    const seed = /&seed=(\d+)/.exec(fragment)?.[1];
    assert.ok(seed, fragment);
    const native = path.join(dir, 'native.pdf');
    const read = core.readLink(fragment);
    assert.equal(read.settings.large, true);
    execFileSync(nativeProgram(), ['make', '--sub', '--first', String(read.settings.firstMin) + '..' + String(read.settings.firstMax),
                                   '--second', `${read.settings.secondMin}..${read.settings.secondMax}`,
                                   '--answer', `${read.settings.answerMin}..${read.settings.answerMax}`,
                                   '--carry', ['none', 'all', 'mixed'][read.settings.carryMode], '--problems', String(read.settings.problemCount),
                                   '--answers', 'after', '--seed', seed, '--large', '-o', native], { stdio: 'ignore' });
    const ours = pdfProblemPages(file);
    assert.deepEqual(ours, pdfProblemPages(native));
    assert.deepEqual(ours.map((lines) => lines.length), [10, 10, 10, 10], 'ten problems a page, the key likewise');

    await usual.check();
    assert.ok(!new URL(page.url()).hash.includes('large'));
    assert.deepEqual(errors, []);
  } finally {
    rmSync(dir, { recursive: true, force: true });
    await context.close();
  }
});

test('a □ address draws the core\'s boxes and score box, and the numbers hakorune make writes', async () => {
  const fragment = 'add&first=1..9&second=1..9&answer=2..10&number=3&sheets=2&answers=after&seed=9&blank=second&score';
  const { context, page, errors } = await openPage(browser, { acceptDownloads: true }, `#${fragment}`);
  try {
    assert.equal(await page.getByRole('group', { name: 'シートの形' }).getByRole('radio', { name: '□が2つめ', exact: true }).isChecked(), true);
    assert.equal(await page.getByRole('checkbox', { name: 'てんの欄', exact: true }).isChecked(), true);
    const link = core.readLink(fragment);
    const set = core.makeClassSet(link.settings, link.sheets, link.seed, link.answers);
    const want = [];
    for (let k = 0; k < set.pageCount(); ++k) {
      want.push(set.page(k).calls.filter((c) => c.op === 'rect').map((c) => [c.x1, c.y1, c.x2 - c.x1 - 1, c.y2 - c.y1 - 1].map(String)));
    }
    set.delete();
    const got = await page.locator('#sheets svg').evaluateAll((svgs) => svgs.map((svg) =>
      [...svg.querySelectorAll('rect[stroke]')].map((r) => ['x', 'y', 'width', 'height'].map((a) => r.getAttribute(a)))));
    assert.deepEqual(got, want);
    assert.deepEqual(got.map((rects) => rects.length), [21, 1, 21, 1], 'a box a problem and the score box; the key fills its boxes');
    const texts = await page.locator('#sheets svg').evaluateAll((svgs) => svgs.map((svg) =>
      [...svg.querySelectorAll('text')].map((t) => [t.textContent, t.getAttribute('fill')])));
    assert.ok(texts[1].some(([t, fill]) => t === '20てん' && fill === 'rgb(255,0,0)'));
    assert.ok(texts[0].some(([t, fill]) => t === 'てん' && fill === 'rgb(0,0,0)'));

    // The same numbers, page by page, as hakorune make writes for the same options.
    const dir = mkdtempSync(path.join(tmpdir(), 'hakorune-blank-'));
    try {
      const file = path.join(dir, 'set.pdf');
      execFileSync(nativeProgram(), ['make', '--add', '--first', '1..9', '--second', '1..9', '--answer', '2..10', '--number', '3',
                                     '--sheets', '2', '--answers', 'after', '--seed', '9', '--blank', 'second', '--score-box', '-o', file]);
      const numbers = (text) => (text.match(/\d+/g) ?? []).sort();
      const pdfPages = execFileSync('pdftotext', ['-raw', file, '-'], { encoding: 'utf8' }).split('\f').slice(0, -1);
      assert.deepEqual(pdfPages.map(numbers), texts.map((page) => numbers(page.map(([t]) => t).join(' '))));

      // The PDF the page writes has the boxes too: one outlined path a rect call, 21 + 1 a sheet and key.
      await page.getByRole('radio', { name: 'シートごと', exact: true }).check();
      const [download] = await Promise.all([page.waitForEvent('download'),
                                            page.getByRole('button', { name: 'PDFをダウンロード' }).click()]);
      const ours = path.join(dir, 'web.pdf');
      await download.saveAs(ours);
      const bytes = readFileSync(ours);
      let rectangles = 0;
      for (let at = bytes.indexOf('stream'); at >= 0; at = bytes.indexOf('stream', at + 6)) {
        if (bytes.subarray(at - 3, at).toString() === 'end') continue;
        const start = at + 6 + (bytes[at + 6] === 13 ? 2 : 1);
        const end = bytes.indexOf('endstream', start);
        let content;
        try { content = inflateSync(bytes.subarray(start, end)).toString('latin1'); } catch { content = bytes.subarray(start, end).toString('latin1'); }
        rectangles += (content.match(/^B$/gm) ?? []).length;  // a path filled and stroked
      }
      assert.equal(rectangles, 2 * (21 + 1));
      assert.deepEqual(pdfProblemPages(ours).map((lines) => lines.length), pdfProblemPages(file).map((lines) => lines.length));
    } finally {
      rmSync(dir, { recursive: true, force: true });
    }
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

test('a phone-sized screen: no sideways scrolling, touch targets of 44 px', async () => {
  const { context, page } = await openPage(browser, { viewport: { width: 360, height: 740 }, isMobile: true, hasTouch: true });
  try {
    await page.getByLabel('単元').selectOption({ label: '2けた＋1けた（くりあがりなし）' });
    await page.getByRole('button', { name: 'プレビュー' }).click();
    assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <= window.innerWidth),
              `scroll width ${await page.evaluate(() => document.documentElement.scrollWidth)}`);
    const small = await page.locator('#form label, #form button, #form select, #form input:not([type=radio]):not([type=checkbox])')
      .evaluateAll((es) => es.filter((e) => e.getClientRects().length > 0)
        .map((e) => [e.textContent.trim() || e.getAttribute('aria-label') || e.id, e.getBoundingClientRect().height])
        .filter(([, h]) => h < 44));
    assert.deepEqual(small, []);
  } finally {
    await context.close();
  }
});

test('printing gives one A4 portrait page per sheet, with the embedded faces only', async () => {
  const { context, page, requests } = await openPage(browser);
  const dir = mkdtempSync(path.join(tmpdir(), 'hakorune-print-'));
  try {
    await page.getByLabel('単元').selectOption({ label: '3つのかずのけいさん（－＋）' });
    await page.getByRole('button', { name: 'プレビュー' }).click();
    await page.emulateMedia({ media: 'print' });
    const file = path.join(dir, 'sheet.pdf');
    writeFileSync(file, await page.pdf({ preferCSSPageSize: true, printBackground: true }));
    const info = execFileSync('pdfinfo', [file], { encoding: 'utf8' });
    assert.match(info, /^Pages:\s+1$/m);
    const [, width, height] = info.match(/^Page size:\s+([\d.]+) x ([\d.]+) pts/m);
    assert.ok(Math.abs(width - 595.28) < 1 && Math.abs(height - 841.89) < 1, `A4 portrait: ${width} x ${height}`);
    const fonts = execFileSync('pdffonts', [file], { encoding: 'utf8' }).split('\n').slice(2).filter(Boolean);
    assert.ok(fonts.length > 0);
    for (const line of fonts) {
      assert.match(line, /Hakorune(Mincho|Gothic)/, line);
      assert.match(line, / yes /, `embedded: ${line}`);
    }
    const text = execFileSync('pdftotext', [file, '-'], { encoding: 'utf8' });
    const problems = await svgProblems(page);
    assert.equal(problems.length, 20);
    for (const p of problems) assert.ok(text.includes(p.text), `${p.text} printed`);
    assert.ok(!/たしざん・ひきざん|プレビュー|作れる問題/.test(text), 'nothing of the form is printed');
    assert.deepEqual(requests, []);
  } finally {
    rmSync(dir, { recursive: true, force: true });
    await context.close();
  }
});

test('a shared address sets the page and draws the sheets hakorune make draws', async () => {
  const { context, page, requests, errors } = await openPage(browser, {}, `#${link}`);
  try {
    const radio = (name) => page.getByRole('radio', { name, exact: true });
    assert.deepEqual(await Promise.all(['ひきざん', 'すべてあり', '10問', 'シートごと'].map((n) => radio(n).isChecked())), [true, true, true, true]);
    assert.equal(await page.getByLabel('第1項の最小', { exact: true }).inputValue(), '11');
    assert.equal(await page.getByLabel('枚数').inputValue(), '3');
    const svgPages = await page.locator('#sheets svg').evaluateAll((svgs) => svgs.map((svg) =>
      [...svg.querySelectorAll('text')].map((t) => t.textContent)));
    assert.equal(svgPages.length, 6);
    assert.deepEqual(sheetProblemPages(svgPages), nativeProblemPages());
    assert.ok(svgPages[0].includes('問題No.5') && svgPages[4].includes('問題No.7'));
    // The address stays as it came while nothing changes.
    assert.equal(decodeURIComponent(new URL(page.url()).hash.slice(1)), link);
    assert.deepEqual(errors, []);
    assert.deepEqual(requests, []);
  } finally {
    await context.close();
  }
});

test('an address that does not read is refused and changes nothing', async () => {
  const fresh = await openPage(browser);
  const state = () => fresh.page.locator('#form input').evaluateAll((es) => es.map((e) => [e.checked, e.value, e.disabled]));
  const before = await state();
  await fresh.context.close();
  for (const [fragment, part] of [['add&carry=some&first=1..9', 'carry=some'], ['sub&sheets=0', 'sheets=0'], ['%E3%81', '%E3%81'],
                                  ['add&blank=middle', 'blank=middle'], ['add&score&score', 'score']]) {
    const { context, page, errors } = await openPage(browser, {}, `#${fragment}`);
    try {
      assert.equal(await page.getByRole('alert').textContent(), `リンクの「${part}」は読めません`);
      const now = await page.locator('#form input').evaluateAll((es) => es.map((e) => [e.checked, e.value, e.disabled]));
      assert.deepEqual(now, before, fragment);
      assert.equal(await page.locator('#sheets svg').count(), 0);
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  }
});

test('the address follows the settings, and the seed only while its sheets are shown', async () => {
  const { context, page } = await openPage(browser);
  try {
    const unit = unitNamed('なんじゅうのひきざん');
    await page.getByLabel('単元').selectOption({ label: unit.caption });
    const read = () => core.readLink(decodeURIComponent(new URL(page.url()).hash.slice(1)));
    let link = read();
    assert.deepEqual(link.settings, { ...unit.settings, problemNumber: 1 }, '問題番号 starts at 1');
    assert.equal(link.seed, '');
    await page.getByRole('button', { name: 'プレビュー' }).click();
    link = read();
    assert.equal(link.seed, await page.locator('#sheets').getAttribute('data-seed'));
    assert.deepEqual([link.sheets, link.answers], [1, 2], 'a preview: the first sheet of the set the fields say');
    await page.getByRole('radio', { name: '10問', exact: true }).check();
    link = read();
    assert.deepEqual([link.settings.problemCount, link.seed], [10, '']);
    // Junk in a field: the fields say no set, and no address says an old one.
    await page.getByLabel('第1項の最大', { exact: true }).fill('abc');
    assert.equal(await page.evaluate(() => location.hash), '');
  } finally {
    await context.close();
  }
});

test('the last settings come back from the browser\'s storage; a corrupt entry is ignored', async () => {
  const context = await browser.newContext({ offline: true });
  try {
    const page = await context.newPage();
    await page.goto(pageUrl());
    await page.waitForSelector('html[data-ready="true"]');
    const last = page.getByRole('button', { name: '前回の設定にもどす' });
    assert.equal(await last.isDisabled(), true);
    await page.getByLabel('単元').selectOption({ label: '2けた－1けた（くりさがりなし）' });
    await page.getByRole('radio', { name: '10問', exact: true }).check();
    await page.getByLabel('問題番号').fill('8');
    await page.getByRole('button', { name: 'プレビュー' }).click();
    await page.reload();
    await page.waitForSelector('html[data-ready="true"]');
    await page.getByLabel('単元').selectOption({ label: '10までのたしざん' });
    await last.click();
    const radio = (name) => page.getByRole('radio', { name, exact: true });
    assert.deepEqual(await Promise.all(['ひきざん', 'すべてなし', '10問'].map((n) => radio(n).isChecked())), [true, true, true]);
    assert.equal(await page.getByLabel('第1項の最大', { exact: true }).inputValue(), '99');
    assert.equal(await page.getByLabel('問題番号').inputValue(), '8');

    await page.evaluate(() => localStorage.setItem('hakorune.lastSettings', '{"Operation": "7"'));
    await page.reload();
    await page.waitForSelector('html[data-ready="true"]');
    assert.equal(await last.isDisabled(), true);
  } finally {
    await context.close();
  }
});

test('a class set: its pages shown and printed one A4 page each; bad counts refused', async () => {
  const { context, page, errors } = await openPage(browser);
  const dir = mkdtempSync(path.join(tmpdir(), 'hakorune-set-'));
  try {
    await page.getByLabel('単元').selectOption({ label: 'くりあがりのあるたしざん' });
    const make = page.getByRole('button', { name: 'まとめて作る' });
    for (const [sheets, first, field, text] of [
      ['0', '1', '枚数', '枚数は1から9999までの数にしてください。'],
      ['abc', '1', '枚数', '枚数：「abc」は数ではありません'],
      ['2', '2147483647', '問題番号', '問題番号：「2147483647」から2枚では、最後のシートの問題No.が2147483648になり、2147483647をこえます'],
      ['2', '0', '問題番号', '「問題番号」は1からの数にしてください'],
    ]) {
      await page.getByLabel('枚数').fill(sheets);
      await page.getByLabel('問題番号').fill(first);
      await make.click();
      assert.equal(await besideField(page.getByLabel(field)), text);
      assert.equal(await page.getByLabel(field).evaluate((e) => e === document.activeElement), true, field);
      assert.equal(await page.locator('#sheets svg').count(), 0);
    }
    await page.getByLabel('枚数').fill('4');
    await page.getByLabel('問題番号').fill('3');
    await page.getByRole('radio', { name: '最後にまとめて', exact: true }).check();
    await make.click();
    assert.equal(await page.locator('#refusal').textContent(), '');
    assert.equal(await page.locator('#sheets svg').count(), 8);
    await page.emulateMedia({ media: 'print' });
    const file = path.join(dir, 'set.pdf');
    writeFileSync(file, await page.pdf({ preferCSSPageSize: true, printBackground: true }));
    assert.match(execFileSync('pdfinfo', [file], { encoding: 'utf8' }), /^Pages:\s+8$/m);
    const pages = execFileSync('pdftotext', ['-raw', file, '-'], { encoding: 'utf8' }).split('\f').slice(0, -1);
    assert.deepEqual(pages.map((p) => p.match(/問題No\.(\d+)/)[1]), ['3', '4', '5', '6', '3', '4', '5', '6']);
    assert.deepEqual(pages.map((p) => p.includes('こたえ')), [false, false, false, false, true, true, true, true]);
    assert.deepEqual(errors, []);
  } finally {
    rmSync(dir, { recursive: true, force: true });
    await context.close();
  }
});

test('a set of more pages than the page draws is refused before drawing; the PDF takes it', async () => {
  const limit = core.maxDrawnPages();
  // More sheets with their keys than the page draws (2 pages a sheet), by one sheet.
  const sheets = String(limit / 2 + 1);
  const refusal = `ページに並べて印刷できるのは、答えのページも入れて${limit}ページまでです（この設定では${limit + 2}ページ）。`
    + '枚数を減らすか、「PDFをダウンロード」でPDFにしてから印刷してください。';
  const { context, page, errors } = await openPage(browser, { acceptDownloads: true });
  try {
    await page.getByLabel('単元').selectOption({ label: '10までのたしざん' });
    await page.getByRole('button', { name: 'プレビュー' }).click();
    const shown = await page.locator('#sheets svg').evaluateAll((svgs) => svgs.map((svg) => svg.outerHTML));
    assert.equal(shown.length, 1);
    await page.getByLabel('枚数').fill(sheets);
    await page.getByRole('radio', { name: 'シートごと', exact: true }).check();
    await page.getByRole('button', { name: 'まとめて作る' }).click();
    assert.equal(await besideField(page.getByLabel('枚数')), refusal);
    assert.equal(await page.getByLabel('枚数').evaluate((e) => e === document.activeElement), true);
    // Nothing drawn: the preview went with the edit of 枚数 (it is no sheet of the set the fields
    // say), and the set refused for drawing is what the address holds, for a PDF.
    assert.equal(await page.locator('#sheets svg').count(), 0);
    const held = core.readLink(decodeURIComponent(new URL(page.url()).hash.slice(1)));
    assert.deepEqual([held.sheets, held.answers], [Number(sheets), 1]);
    assert.notEqual(held.seed, '');
    // The same set as a PDF is made: the page writes PDFs page by page.
    const [download] = await Promise.all([page.waitForEvent('download', { timeout: 120000 }),
                                          page.getByRole('button', { name: 'PDFをダウンロード' }).click()]);
    assert.equal(await page.getByRole('alert').textContent(), '');
    const dir = mkdtempSync(path.join(tmpdir(), 'hakorune-large-'));
    try {
      const file = path.join(dir, 'large.pdf');
      await download.saveAs(file);
      assert.match(execFileSync('pdfinfo', [file], { encoding: 'utf8' }), new RegExp(`^Pages:\\s+${limit + 2}$`, 'm'));
    } finally {
      rmSync(dir, { recursive: true, force: true });
    }
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
  // An address of such a set sets the page and says so, drawing nothing.
  const opened = await openPage(browser, {}, `#add&first=1..9&second=1..9&answer=2..10&sheets=${sheets}&answers=after&seed=7`);
  try {
    assert.equal(await besideField(opened.page.getByLabel('枚数')), refusal);
    assert.equal(await opened.page.getByLabel('枚数').inputValue(), sheets);
    assert.equal(await opened.page.locator('#sheets svg').count(), 0);
    assert.deepEqual(opened.errors, []);
  } finally {
    await opened.context.close();
  }
});

test('PDFをダウンロード: the class set hakorune make makes, keys right, fonts embedded under their new names', async () => {
  const { context, page, requests, errors } = await openPage(browser, { acceptDownloads: true });
  const dir = mkdtempSync(path.join(tmpdir(), 'hakorune-download-'));
  try {
    await page.getByLabel('単元').selectOption({ label: '20までのひきざん（10といくつ）' });
    await page.getByLabel('枚数').fill('30');
    await page.getByLabel('問題番号').fill('5');
    await page.getByRole('radio', { name: 'シートごと', exact: true }).check();
    const [download] = await Promise.all([page.waitForEvent('download'),
                                          page.getByRole('button', { name: 'PDFをダウンロード' }).click()]);
    assert.equal(download.suggestedFilename(), '問題No.5-34.pdf');
    const file = path.join(dir, 'web.pdf');
    await download.saveAs(file);
    const info = execFileSync('pdfinfo', [file], { encoding: 'utf8' });
    assert.match(info, /^Pages:\s+60$/m);
    const [, width, height] = info.match(/^Page size:\s+([\d.]+) x ([\d.]+) pts/m);
    assert.ok(Math.abs(width - 595.28) < 1 && Math.abs(height - 841.89) < 1, `A4 portrait: ${width} x ${height}`);
    const fonts = execFileSync('pdffonts', [file], { encoding: 'utf8' }).split('\n').slice(2).filter(Boolean);
    assert.equal(fonts.length, 2);
    for (const line of fonts) assert.match(line, /^\S*Hakorune(Mincho|Gothic)\S*\s.* yes /, line);

    // The same problems and keys, page for page, as hakorune make with the seed the page drew.
    const seed = await page.locator('#class-set').getAttribute('data-seed');
    const native = path.join(dir, 'native.pdf');
    execFileSync(nativeProgram(), ['make', '--sub', '--carry', 'none', '--first', '11..19', '--second', '1..9', '--answer', '10..18',
                                   '--number', '5', '--sheets', '30', '--answers', 'after', '--seed', seed, '-o', native],
                 { stdio: 'ignore' });
    const ours = pdfProblemPages(file);
    assert.deepEqual(ours, pdfProblemPages(native));
    // Every problem admissible and distinct within its sheet; every key's answer right.
    for (const [k, lines] of ours.entries()) {
      assert.equal(lines.length, 20);
      const seen = new Set();
      for (const line of lines) {
        const m = line.match(/^. (\d+)－(\d+)(?:＝(\d+))?$/);
        assert.ok(m, line);
        const [a, b] = [Number(m[1]), Number(m[2])];
        assert.ok(a >= 11 && a <= 19 && b >= 1 && b <= 9 && a - b >= 10 && a - b <= 18 && a % 10 >= b, line);
        if (k % 2 === 1) assert.equal(Number(m[3]), a - b, line);
        seen.add(`${a}-${b}`);
      }
      assert.equal(seen.size, 20, `page ${k + 1}`);
    }
    assert.deepEqual(errors, []);
    assert.deepEqual(requests.filter((url) => !url.startsWith('blob:')), []);
  } finally {
    rmSync(dir, { recursive: true, force: true });
    await context.close();
  }
});

test('served over http the page works the same and asks for nothing more than its worker, whose absence it bears', async () => {
  const { createServer } = await import('node:http');
  const { readFileSync } = await import('node:fs');
  const { pageFile } = await import('./browser.mjs');
  const html = readFileSync(pageFile());
  const served = [];
  const server = createServer((req, res) => {
    served.push(req.url);
    if (req.url === '/hakorune.html') {
      res.writeHead(200, { 'content-type': 'text/html; charset=utf-8' });
      res.end(html);
    } else {
      res.writeHead(404);
      res.end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const context = await browser.newContext();
  try {
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(String(e)));
    await page.goto(`http://127.0.0.1:${server.address().port}/hakorune.html`);
    await page.waitForSelector('html[data-ready="true"]');
    await page.getByLabel('単元').selectOption({ label: '10までのたしざん' });
    await page.getByRole('button', { name: 'プレビュー' }).click();
    assert.equal((await svgProblems(page)).length, 20);
    // Served alone, without the site's files (web/site.mjs), the worker it registers is not
    // found: the refusal, a moment after the request, is no error.
    for (let k = 0; k < 100 && !served.includes('/sw.js'); ++k) await new Promise((r) => setTimeout(r, 50));
    await new Promise((r) => setTimeout(r, 500));
    assert.deepEqual(errors, []);
    assert.deepEqual(served.filter((url) => url !== '/favicon.ico'), ['/hakorune.html', '/sw.js']);
  } finally {
    await context.close();
    await new Promise((resolve) => server.close(resolve));
  }
});

test('a long PDF shows its progress and can be cancelled: nothing is downloaded', async () => {
  const { context, page, errors } = await openPage(browser, { acceptDownloads: true });
  try {
    await page.getByLabel('単元').selectOption({ label: '10までのたしざん' });
    await page.getByLabel('枚数').fill('2000');
    let downloads = 0;
    page.on('download', () => { downloads += 1; });
    await page.getByRole('button', { name: 'PDFをダウンロード' }).click();
    const progress = page.getByRole('progressbar', { name: 'PDFを作っています' });
    await page.waitForFunction(() => document.getElementById('pdf-progress').value > 0);
    assert.equal(await page.getByRole('button', { name: 'PDFをダウンロード' }).isDisabled(), true, 'one at a time');
    await page.getByRole('button', { name: 'キャンセル' }).click();
    await progress.waitFor({ state: 'hidden' });
    await page.waitForTimeout(500);
    assert.equal(downloads, 0);
    assert.equal(await page.getByRole('button', { name: 'PDFをダウンロード' }).isDisabled(), false);
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

test('a browser that cannot unpack the PDF writer says so for PDFをダウンロード; the rest works', async () => {
  // Safari before 16.4: no DecompressionStream.
  const { context, page, errors } = await openPage(browser, {
    acceptDownloads: true, initScript: 'delete globalThis.DecompressionStream;' });
  try {
    await page.getByLabel('単元').selectOption({ label: '10までのたしざん' });
    let downloads = 0;
    page.on('download', () => { downloads += 1; });
    await page.getByLabel('枚数').focus();  // where the library would start unpacking
    await page.getByRole('button', { name: 'PDFをダウンロード' }).click();
    const said = core.pdfUnsupportedRefusal();
    assert.match(said, /PDFを作れません/);
    assert.equal(await page.getByRole('alert').textContent(), said);
    assert.equal(await page.locator('#working').isHidden(), true, 'no progress shown');
    // The sheets are still made and drawn for printing.
    await page.getByRole('button', { name: 'まとめて作る' }).click();
    assert.equal(await page.getByRole('alert').textContent(), '');
    assert.equal(await page.locator('#sheets svg').count(), 2);
    await page.waitForTimeout(300);
    assert.equal(downloads, 0);
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});
