// The page keeps its word, in headless Chromium: what it shows, prints, downloads and shares is
// one set, the fields read by one rule with one message, and no control hides what is made.
// The decisions are the core's page session (tests/page_session_test.cpp); these check that
// the page wires them.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { loadCore, nativeProgram } from './core.mjs';
import { launchChromium, openPage, pageUrl } from './browser.mjs';
import { link, nativeProblemPages, pdfProblemPages, sheetProblemPages } from './shared_address.mjs';

const core = await loadCore();
let browser;
before(async () => { browser = await launchChromium(); });
after(async () => { await browser?.close(); });

const hashOf = (page) => page.evaluate(() => decodeURIComponent(location.hash.slice(1)));
const sheetTexts = (page) => page.locator('#sheets svg').evaluateAll((svgs) => svgs.map((svg) =>
  [...svg.querySelectorAll('text')].map((t) => t.textContent)));
const alertText = (page) => page.getByRole('alert').textContent();
const focused = (page, name) => page.getByLabel(name, { exact: true }).evaluate((e) => e === document.activeElement);
const button = (page, name) => page.getByRole('button', { name, exact: true });
// What the page says beside a field: the text it is described by.
const besideField = (field) => field.evaluate((e) => document.getElementById(e.getAttribute('aria-describedby')).textContent);

// hakorune make's problem pages for an address's options.
function nativePages(options, dir) {
  const file = path.join(dir, 'native.pdf');
  execFileSync(nativeProgram(), ['make', ...options, '-o', file], { stdio: 'ignore' });
  return pdfProblemPages(file);
}

test('PDFをダウンロード writes the set shown, and names its sheets and its address', async () => {
  const { context, page, errors } = await openPage(browser, { acceptDownloads: true });
  const dir = mkdtempSync(path.join(tmpdir(), 'hakorune-shown-'));
  try {
    await page.getByLabel('単元').selectOption({ label: '10までのたしざん' });
    await page.getByLabel('枚数').fill('2');
    await page.getByRole('radio', { name: 'シートごと', exact: true }).check();
    await page.getByLabel('問題番号').fill('4');
    await button(page, 'まとめて作る').click();
    const shown = await sheetTexts(page);
    assert.equal(shown.length, 4);
    const address = await hashOf(page);
    const { seed } = core.readLink(address);
    assert.match(seed, /^\d+$/);
    const [download] = await Promise.all([page.waitForEvent('download'), button(page, 'PDFをダウンロード').click()]);
    const file = path.join(dir, 'web.pdf');
    await download.saveAs(file);
    assert.deepEqual(pdfProblemPages(file), sheetProblemPages(shown), 'the PDF is the set shown');
    assert.deepEqual(pdfProblemPages(file), nativePages(['--add', '--first', '1..9', '--second', '1..9', '--answer', '2..10',
      '--number', '4', '--sheets', '2', '--answers', 'after', '--seed', seed], dir), 'and hakorune make\'s for its seed');
    assert.equal(await hashOf(page), address, 'the address still says it');
    const info = execFileSync('pdfinfo', [file], { encoding: 'utf8' });
    assert.match(info, /^Title:\s+たしざん 問題No\.4.5$/m);
    assert.match(info, /^Creator:\s+Hakorune /m);
    const field = (name) => info.split('\n').find((line) => line.startsWith(`${name}:`))?.replace(/^[^:]+:\s+/, '');
    assert.equal(field('Keywords'), address);
    assert.ok(field('Subject').startsWith('hakorune make --add ') && field('Subject').endsWith(` --seed ${seed}`), info);

    // After an edit there is no set: PDFをダウンロード makes a new one, which the address then holds.
    await page.getByLabel('枚数').fill('1');
    assert.equal(await page.locator('#sheets svg').count(), 0);
    const [again] = await Promise.all([page.waitForEvent('download'), button(page, 'PDFをダウンロード').click()]);
    await again.saveAs(file);
    const held = core.readLink(await hashOf(page));
    assert.equal(held.sheets, 1);
    assert.match(held.seed, /^\d+$/);
    assert.deepEqual(pdfProblemPages(file), nativePages(['--add', '--first', '1..9', '--second', '1..9', '--answer', '2..10',
      '--number', '4', '--sheets', '1', '--answers', 'after', '--seed', held.seed], dir));
    assert.deepEqual(errors, []);
  } finally {
    rmSync(dir, { recursive: true, force: true });
    await context.close();
  }
});

test('settings that admit no problem make and download nothing, with the core\'s words; short sets say so', async () => {
  const { context, page, errors } = await openPage(browser, { acceptDownloads: true });
  try {
    let downloads = 0;
    page.on('download', () => { downloads += 1; });
    await page.getByLabel('単元').selectOption({ label: '10までのたしざん' });
    await page.getByLabel('答えの最小', { exact: true }).fill('50');
    await page.getByLabel('答えの最大', { exact: true }).fill('60');
    for (const name of ['プレビュー', 'まとめて作る', '印刷', 'PDFをダウンロード']) {
      await button(page, name).click();
      assert.ok((await alertText(page)).startsWith('設定に合う問題が1つもないので'), name);
      assert.equal(await page.locator('#sheets svg').count(), 0, name);
    }
    await page.waitForTimeout(300);
    assert.equal(downloads, 0);

    // 2..3 admits three problems: the sheet holds them, and the command line's words say so.
    await page.getByLabel('答えの最小', { exact: true }).fill('2');
    await page.getByLabel('答えの最大', { exact: true }).fill('3');
    await button(page, 'プレビュー').click();
    assert.equal(await alertText(page), '');
    assert.equal(await page.locator('#sheets svg').count(), 1);
    assert.equal(await page.locator('#note').textContent(),
                 '設定に合う問題は3問しかなく、1枚の20問に足りないため、どのシートもその3問だけでできています。');
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

test('a new address pasted into an open tab is shown, and one that cannot be shown exactly is refused', async () => {
  const { context, page, errors } = await openPage(browser);
  try {
    await page.getByLabel('単元').selectOption({ label: '10までのたしざん' });
    await page.evaluate((l) => { location.hash = l; }, link);
    await page.waitForFunction(() => document.querySelectorAll('#sheets svg').length === 6);
    assert.equal(await page.getByRole('radio', { name: 'ひきざん', exact: true }).isChecked(), true);
    assert.equal(await page.getByLabel('枚数').inputValue(), '3');
    assert.deepEqual(sheetProblemPages(await sheetTexts(page)), nativeProblemPages());
    assert.equal(await hashOf(page), link);

    // The window's rules would show carry=none as 混合 once first10 is checked: refused, naming both.
    await page.evaluate(() => { location.hash = 'sub&first=10..90&second=1..9&answer=0..90&carry=none&fix=first10'; });
    await page.waitForFunction(() => document.getElementById('refusal').textContent !== '');
    assert.equal(await alertText(page), 'リンクの「carry=none」は「fix=first10」といっしょには使えません');
    assert.equal(await page.locator('#sheets svg').count(), 6, 'nothing changes');
    assert.equal(await hashOf(page), link);
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

test('「単元をえらぶ」 changes nothing, and the chooser stops naming a unit after an edit', async () => {
  const { context, page } = await openPage(browser);
  try {
    const state = () => page.locator('#form input').evaluateAll((es) => es.map((e) => [e.checked, e.value, e.disabled]));
    await page.getByLabel('単元').selectOption({ label: '20までのひきざん（10といくつ）' });
    const before = await state();
    await page.getByLabel('単元').selectOption({ label: '単元をえらぶ' });
    assert.deepEqual(await state(), before);
    await page.getByLabel('単元').selectOption({ label: '20までのひきざん（10といくつ）' });
    await page.getByLabel('第1項の最大', { exact: true }).fill('15');
    assert.equal(await page.getByLabel('単元').inputValue(), '');
  } finally {
    await context.close();
  }
});

test('every field reads by the typed rule with one message beside it, and a refusal focuses its own field', async () => {
  const { context, page } = await openPage(browser);
  try {
    assert.equal(await page.getByLabel('問題番号').inputValue(), '1', '問題番号 starts at 1');
    assert.equal(await page.getByLabel('はじめの問題No.').count(), 0, '問題番号 is the one field of the sheet\'s number');
    await page.getByLabel('単元').selectOption({ label: '10までのたしざん' });
    await page.getByLabel('第1項の最大', { exact: true }).fill(' ９ ');
    await page.getByLabel('枚数').fill('２');
    await page.getByLabel('問題番号').fill('＋７');
    await button(page, 'まとめて作る').click();
    assert.equal(await alertText(page), '');
    assert.equal(await page.locator('#sheets svg').count(), 4);
    assert.ok((await hashOf(page)).includes('&first=1..9&'));
    for (const [name, text, message] of [
      ['第2項の最小', '', '「第2項の最小」が空です'],
      ['答えの最大', '１0x', '答えの最大：「１0x」は数ではありません'],
      ['問題番号', 'y', '問題番号：「y」は数ではありません'],
      ['問題番号', '－５', '「問題番号」は1からの数にしてください'],
      ['枚数', ' ', '「枚数」が空です'],
    ]) {
      const field = page.getByLabel(name, { exact: true });
      const old = await field.inputValue();
      await field.fill(text);
      assert.equal(await besideField(field), message, name);
      assert.equal((await page.getByRole('status').textContent()).includes(message), false, `${name}: not said again by the count line`);
      await page.getByLabel('単元').focus();
      await button(page, 'まとめて作る').click();
      assert.equal(await besideField(field), message, name);
      assert.equal(await alertText(page), '', `${name}: not said again where the buttons are`);
      assert.equal(await focused(page, name), true, `${name} focused`);
      await field.fill(old);
      assert.equal(await besideField(field), '', `${name} mended`);
    }
  } finally {
    await context.close();
  }
});

test('no hidden state: the carry rule and heading made are shown, and the page says why its buttons wait', async () => {
  const { context, page } = await openPage(browser);
  try {
    assert.equal(await page.getByRole('radio', { name: '混合', exact: true }).isChecked(), true);
    assert.equal(await button(page, 'プレビュー').isDisabled(), true);
    assert.equal(await page.locator('#buttons-why').textContent(), '「たしざん」「ひきざん」か「3つの数の計算」をえらんでください');
    await page.getByRole('radio', { name: 'たしざん', exact: true }).check();
    assert.equal(await page.locator('#buttons-why').textContent(), '問題数をえらんでください');
    await page.getByRole('radio', { name: '20問', exact: true }).check();
    assert.equal(await page.locator('#buttons-why').textContent(), '');
    // たしざん chosen before 減法: the sheet is headed ひきざん, as its problems are.
    await page.getByRole('radio', { name: '減法', exact: true }).check();
    assert.equal(await page.getByRole('radio', { name: 'すべてなし', exact: true }).isDisabled(), true);
    assert.equal(await page.getByRole('checkbox', { name: '第1項の0固定', exact: true }).isDisabled(), true);
    await button(page, 'プレビュー').click();
    const [texts] = await sheetTexts(page);
    assert.ok(texts.includes('ひきざん') && !texts.includes('たしざん'), texts.slice(0, 4).join(' '));
    assert.ok((await hashOf(page)).startsWith('sub&'));
  } finally {
    await context.close();
  }
});

test('リンクをコピー says it copied the address, which holds 枚数 and 答え as shown; junk gives its field\'s message', async () => {
  const { context, page } = await openPage(browser);
  try {
    await context.grantPermissions(['clipboard-read', 'clipboard-write']);
    await page.getByLabel('単元').selectOption({ label: '10までのたしざん' });
    await page.getByLabel('枚数').fill('30');
    await page.getByRole('radio', { name: 'シートごと', exact: true }).check();
    await button(page, 'リンクをコピー').click();
    await page.waitForFunction(() => document.getElementById('note').textContent !== '');
    assert.equal(await page.locator('#note').textContent(), 'リンクをコピーしました');
    const copied = await page.evaluate(() => navigator.clipboard.readText());
    const read = core.readLink(decodeURIComponent(new URL(copied).hash.slice(1)));
    assert.deepEqual([read.sheets, read.answers], [30, 1]);
    await page.getByLabel('枚数').fill('3O');
    await button(page, 'リンクをコピー').click();
    assert.equal(await besideField(page.getByLabel('枚数')), '枚数：「3O」は数ではありません');
    assert.equal(await focused(page, '枚数'), true);
  } finally {
    await context.close();
  }
});

test('the last settings keep 枚数 and 答え', async () => {
  const context = await browser.newContext({ offline: true });
  try {
    const page = await context.newPage();
    await page.goto(pageUrl());
    await page.waitForSelector('html[data-ready="true"]');
    await page.getByLabel('単元').selectOption({ label: '10までのたしざん' });
    await page.getByLabel('枚数').fill('12');
    await page.getByRole('radio', { name: 'なし', exact: true }).check();
    await button(page, 'まとめて作る').click();
    await page.goto(pageUrl());
    await page.reload();
    await page.waitForSelector('html[data-ready="true"]');
    await button(page, '前回の設定にもどす').click();
    assert.equal(await page.getByLabel('枚数').inputValue(), '12');
    assert.equal(await page.getByRole('radio', { name: 'なし', exact: true }).isChecked(), true);
  } finally {
    await context.close();
  }
});

test('addresses: stray "&" read, a last sheet too large blamed on its cause, long parts cut and wrapped', async () => {
  for (const [fragment, sheets] of [['&add&&first=1..9&second=1..9&answer=2..10&problems=20&sheets=2&seed=7&', 2]]) {
    const { context, page } = await openPage(browser, {}, `#${fragment}`);
    try {
      assert.equal(await alertText(page), '');
      assert.equal(await page.locator('#sheets svg').count(), sheets);
    } finally {
      await context.close();
    }
  }
  const tooLarge = await openPage(browser, {}, '#add&number=2147483647&sheets=2');
  try {
    assert.equal(await alertText(tooLarge.page), '「2147483647」から2枚では、最後のシートの問題No.が2147483648になり、2147483647をこえます');
  } finally {
    await tooLarge.context.close();
  }
  const long = `carry=${'x'.repeat(300)}`;
  const phone = await openPage(browser, { viewport: { width: 360, height: 740 } }, `#add&${long}`);
  try {
    assert.equal(await alertText(phone.page), `リンクの「${long.slice(0, 40)}…」は読めません`);
    assert.ok(await phone.page.evaluate(() => document.documentElement.scrollWidth <= window.innerWidth), 'the message wraps');
  } finally {
    await phone.context.close();
  }
});

test('枚数 changed after a set of two with seed 7 is shown: the address no longer holds that set', async () => {
  const fragment = 'add&first=1..9&second=1..9&answer=2..10&carry=mixed&problems=20&number=1&sheets=2&answers=none&seed=7';
  const { context, page } = await openPage(browser, {}, `#${fragment}`);
  try {
    assert.equal(await hashOf(page), fragment);
    await page.getByLabel('枚数').fill('3');
    const read = core.readLink(await hashOf(page));
    assert.deepEqual([read.sheets, read.seed], [3, '']);
    assert.equal(await page.locator('#sheets svg').count(), 0, 'the set of two is no longer shown');
  } finally {
    await context.close();
  }
});

// The numbers of a page in reading order, rows top to bottom and each left to right: a grid's
// column heads, then each row's head (and on a key its cells). `items` are {text, x, y}, all of
// a row at one y (an SVG text's baseline, a pdftotext word's top).
const numbersInRows = (items) => items.filter((t) => /^-?\d+$/.test(t.text))
  .sort((a, b) => Math.round((a.y - b.y) * 10) || a.x - b.x).map((t) => t.text);
const svgNumbers = (page) => page.locator('#sheets svg').evaluateAll((svgs) => svgs.map((svg) =>
  [...svg.querySelectorAll('text')].map((t) => ({ text: t.textContent, x: Number(t.getAttribute('x')), y: Number(t.getAttribute('y')) }))))
  .then((pages) => pages.map(numbersInRows));
function pdfNumbers(file) {
  const xml = execFileSync('pdftotext', ['-bbox', file, '-'], { encoding: 'utf8' });
  return xml.split('<page ').slice(1).map((page) => numbersInRows(
    [...page.matchAll(/<word xMin="([\d.]+)" yMin="([\d.]+)"[^>]*>([^<]*)<\/word>/g)].map((m) => ({ text: m[3], x: Number(m[1]), y: Number(m[2]) }))));
}

test('百ます chosen on the page: previewed as hakorune make draws it, its unread controls disabled with the reason, grid=10 carried', async () => {
  const { context, page, errors } = await openPage(browser, {
    acceptDownloads: true,
    initScript: () => { window.print = () => { window.printed = (window.printed ?? 0) + 1; }; },
  });
  const dir = mkdtempSync(path.join(tmpdir(), 'hakorune-grid-'));
  try {
    await context.grantPermissions(['clipboard-read', 'clipboard-write']);
    await page.getByRole('radio', { name: 'たしざん', exact: true }).check();
    for (const [name, text] of [['第1項の最小', '0'], ['第1項の最大', '9'], ['第2項の最小', '0'], ['第2項の最大', '9'],
                                ['答えの最小', '0'], ['答えの最大', '18']]) {
      await page.getByLabel(name, { exact: true }).fill(text);
    }
    const form = page.getByRole('group', { name: 'シートの形' });
    await form.getByRole('radio', { name: '百ます（10×10）', exact: true }).check();
    assert.equal(await page.getByRole('status').textContent(), '百ます：見出しの組み合わせ100通り（繰り上がりと0固定は使いません）');
    // The controls a grid does not read are disabled, each described by the reason said.
    const reason = '百ます計算では、繰り上がり・下がり、0固定・00固定、問題数は使いません';
    assert.equal(await page.locator('#grid-note').textContent(), reason);
    assert.equal(await page.locator('#grid-note').isVisible(), true);
    for (const [role, name] of [['radio', 'すべてなし'], ['radio', '混合'], ['checkbox', '第1項の0固定'], ['checkbox', '第2項の00固定'],
                                ['radio', '10問'], ['radio', '20問']]) {
      const control = page.getByRole(role, { name, exact: true });
      assert.equal(await control.isDisabled(), true, name);
      assert.equal(await control.evaluate((e) => document.getElementById(e.closest('[aria-describedby]')?.getAttribute('aria-describedby') ?? '')?.textContent),
                   reason, `${name} described`);
    }
    for (const name of ['たしざん', '減法', '答えをかく', '25ます（5×5）']) {
      assert.equal(await page.getByRole('radio', { name, exact: true }).isDisabled(), false, name);
    }
    // A grid takes the score box, beside its time box.
    assert.equal(await page.getByRole('checkbox', { name: 'てんの欄', exact: true }).isDisabled(), false);
    // No count is chosen, and none is needed.
    assert.equal(await page.locator('#buttons-why').textContent(), '');
    await button(page, 'プレビュー').click();
    assert.equal(await alertText(page), '');
    const [texts] = await sheetTexts(page);
    assert.ok(texts.includes('たしざん　百ます計算') && texts.includes('タイム　　分　　びょう'), texts.slice(0, 6).join(' '));
    assert.equal(await page.locator('#sheets svg rect[stroke]').count(), 11 * 11 + 1, 'the cells, heads and the time box');
    const address = await hashOf(page);
    const { seed } = core.readLink(address);
    assert.equal(address, `add&first=0..9&second=0..9&answer=0..18&grid=10&number=1&sheets=1&answers=end&seed=${seed}`);
    const native = path.join(dir, 'native.pdf');
    execFileSync(nativeProgram(), ['make', '--add', '--grid', '10', '--first', '0..9', '--second', '0..9', '--answer', '0..18',
                                   '--sheets', '1', '--answers', 'end', '--seed', seed, '-o', native], { stdio: 'ignore' });
    const made = pdfNumbers(native);
    assert.equal(made[0].length, 20);
    assert.deepEqual(await svgNumbers(page), [made[0]], 'the heads hakorune make draws, in its order');

    // リンクをコピー, 印刷 and PDFをダウンロード carry the grid and this set.
    await button(page, 'リンクをコピー').click();
    await page.waitForFunction(() => document.getElementById('note').textContent !== '');
    const copied = await page.evaluate(() => navigator.clipboard.readText());
    assert.equal(decodeURIComponent(new URL(copied).hash.slice(1)), address);
    await button(page, '印刷').click();
    await page.waitForFunction(() => window.printed === 1);
    assert.equal(await hashOf(page), address);
    assert.deepEqual(await svgNumbers(page), made, 'the sheet and its key, every cell');
    const [download] = await Promise.all([page.waitForEvent('download'), button(page, 'PDFをダウンロード').click()]);
    const file = path.join(dir, 'web.pdf');
    await download.saveAs(file);
    assert.deepEqual(pdfNumbers(file), made);
    const info = execFileSync('pdfinfo', [file], { encoding: 'utf8' });
    const field = (name) => info.split('\n').find((line) => line.startsWith(`${name}:`))?.replace(/^[^:]+:\s+/, '');
    assert.equal(field('Keywords'), address);
    assert.equal(field('Subject'), `hakorune make --add --grid 10 --first 0..9 --second 0..9 --answer 0..18 --number 1 --sheets 1 --answers end --seed ${seed}`);

    // Ranges that cannot fill it: the count line and the refusal say so, about the answers.
    await page.getByLabel('答えの最大', { exact: true }).fill('17');
    const outside = '「答え」の範囲の外に出るますがあります。百ますをうめられません';
    assert.equal(await page.getByRole('status').textContent(), outside);
    assert.equal(await page.locator('#count-line').evaluate((e) => e.classList.contains('warn')), true);
    await button(page, 'プレビュー').click();
    // Said once: by the count line, not again beside the field focused nor where the buttons are.
    assert.equal(await alertText(page), '');
    assert.equal(await besideField(page.getByLabel('答えの最小', { exact: true })), '');
    assert.equal(await page.getByRole('status').textContent(), outside);
    assert.equal(await focused(page, '答えの最小'), true);
    assert.equal(await page.locator('#sheets svg').count(), 0);

    // 25ます, then back to a sheet of problems: the controls read again, the reason goes.
    await page.getByLabel('答えの最大', { exact: true }).fill('18');
    await form.getByRole('radio', { name: '25ます（5×5）', exact: true }).check();
    assert.ok((await hashOf(page)).includes('&grid=5&'), await hashOf(page));
    assert.ok((await page.locator('#grid-note').textContent()).startsWith('25ます計算では'));
    await form.getByRole('radio', { name: '答えをかく', exact: true }).check();
    assert.equal(await page.getByRole('radio', { name: 'すべてなし', exact: true }).isDisabled(), false);
    assert.equal(await page.getByRole('checkbox', { name: 'てんの欄', exact: true }).isDisabled(), false);
    assert.equal(await page.locator('#grid-note').isVisible(), false);
    assert.ok(!(await hashOf(page)).includes('grid'));
    assert.equal(await page.locator('#buttons-why').textContent(), '問題数をえらんでください');
    assert.deepEqual(errors, []);
  } finally {
    rmSync(dir, { recursive: true, force: true });
    await context.close();
  }
});

test('opened on a grid\'s address, the page shows its settings and the grid sheets hakorune make makes for it', async () => {
  const fragment = 'add&first=0..9&second=0..9&answer=0..18&grid=10&sheets=2&answers=after&seed=7';
  const { context, page, errors } = await openPage(browser, {}, `#${fragment}`);
  const dir = mkdtempSync(path.join(tmpdir(), 'hakorune-grid-'));
  try {
    assert.equal(await alertText(page), '');
    assert.equal(await page.getByRole('radio', { name: '百ます（10×10）', exact: true }).isChecked(), true);
    assert.equal(await page.getByRole('radio', { name: 'たしざん', exact: true }).isChecked(), true);
    assert.deepEqual(await Promise.all(['第1項の最大', '第2項の最大', '答えの最大', '枚数'].map((name) => page.getByLabel(name, { exact: true }).inputValue())),
                     ['9', '9', '18', '2']);
    assert.equal(await hashOf(page), 'add&first=0..9&second=0..9&answer=0..18&grid=10&number=1&sheets=2&answers=after&seed=7');
    const native = path.join(dir, 'native.pdf');
    execFileSync(nativeProgram(), ['make', '--add', '--first', '0..9', '--second', '0..9', '--answer', '0..18', '--grid', '10',
                                   '--sheets', '2', '--answers', 'after', '--seed', '7', '-o', native], { stdio: 'ignore' });
    const made = pdfNumbers(native);
    assert.deepEqual(made.map((numbers) => numbers.length), [20, 120, 20, 120]);
    assert.deepEqual(await svgNumbers(page), made);
    assert.deepEqual(errors, []);
  } finally {
    rmSync(dir, { recursive: true, force: true });
    await context.close();
  }
});

test('まぜたシート: two parts from two units, counted part by part, previewed, made, refused and shared', async () => {
  const { context, page, errors } = await openPage(browser);
  const dir = mkdtempSync(path.join(tmpdir(), 'hakorune-mixed-'));
  try {
    await context.grantPermissions(['clipboard-read', 'clipboard-write']);
    const partWords = () => page.locator('#parts .part-words').allTextContents();
    const mixedOrder = (p) => p.getByRole('radiogroup', { name: 'ならべかた' }).getByRole('radio', { name: 'まぜる', exact: true });
    const countLines = () => page.locator('#parts .part-count-line').allTextContents();
    await page.getByLabel('単元').selectOption({ label: '10までのたしざん' });
    await button(page, 'パートをたす').click();
    await page.getByLabel('単元').selectOption({ label: 'くりさがりのあるひきざん' });
    await button(page, 'パートをたす').click();
    assert.deepEqual(await partWords(), ['たしざん 1～9＋1～9 こたえ2～10 10もん',
                                         'ひきざん 11～18－2～9 こたえ2～9 くりさがりあり 10もん']);
    assert.deepEqual(await countLines(), ['［1つめのパート］作れる問題：45通り', '［2つめのパート］作れる問題：36通り']);
    await mixedOrder(page).check();
    await page.getByLabel('枚数').fill('2');
    await button(page, 'プレビュー').click();
    assert.equal(await page.locator('#sheets svg').count(), 1);
    assert.equal(await alertText(page), '');
    const texts = (await sheetTexts(page))[0];
    assert.ok(texts.includes('たしざん・ひきざん'), texts.join(' '));

    // まとめて作る: the set hakorune make --part … --order mixed makes for the address's seed.
    await button(page, 'まとめて作る').click();
    const shown = await sheetTexts(page);
    assert.equal(shown.length, 4);
    const address = await hashOf(page);
    const seed = /&seed=(\d+)/.exec(address)?.[1];
    assert.match(address, /^order=mixed&number=1&sheets=2&answers=end&seed=\d+&part=add;.*&part=sub;/);
    assert.deepEqual(sheetProblemPages(shown), nativePages([
      '--part', 'add first=1..9 second=1..9 answer=2..10 carry=mixed problems=10',
      '--part', 'sub first=11..18 second=2..9 answer=2..9 carry=all problems=10',
      '--order', 'mixed', '--sheets', '2', '--answers', 'end', '--seed', seed], dir));

    // The copied link opens the same parts and the same sheets.
    await button(page, 'リンクをコピー').click();
    await page.waitForFunction(() => document.getElementById('note').textContent !== '');
    const copied = await page.evaluate(() => navigator.clipboard.readText());
    const opened = await openPage(browser, {}, new URL(copied).hash);
    try {
      assert.deepEqual(await opened.page.locator('#parts .part-words').allTextContents(), await partWords());
      assert.equal(await mixedOrder(opened.page).isChecked(), true);
      assert.deepEqual(await sheetTexts(opened.page), shown);
      assert.deepEqual(opened.errors, []);
    } finally {
      await opened.context.close();
    }

    // A count that does not add up: refused in the core's words, nothing drawn; けす empties
    // the list back to the page of one setting.
    await page.getByLabel('2つめのパートの問題数').fill('5');
    assert.equal(await page.locator('#sheets svg').count(), 0);
    await button(page, 'プレビュー').click();
    assert.match(await alertText(page), /10 \+ 5/);
    assert.equal(await page.locator('#sheets svg').count(), 0);
    // A count below 1 is refused as a count, beside the part's field, which a click focuses.
    const secondCount = page.getByLabel('2つめのパートの問題数');
    await secondCount.fill('-3');
    const refusedCount = /つめの.+］問題数「-3」は1から20までの数にしてください$/;
    assert.match((await countLines())[1], refusedCount);
    assert.deepEqual(await page.locator('#part-summary li').allTextContents(), [], 'no summary of a sheet of -3');
    await page.getByLabel('単元').focus();
    await button(page, 'プレビュー').click();
    assert.equal(await secondCount.evaluate((e) => e === document.activeElement), true, 'the part\'s count focused');
    assert.match(await secondCount.evaluate((e) => document.getElementById(e.getAttribute('aria-describedby')).textContent), refusedCount);
    assert.equal(await alertText(page), '', 'said once, beside the field');
    assert.equal(await page.locator('#form').evaluate((form) => form.innerText.includes('うめられません')), false);
    await button(page, '2つめのパートをけす').click();
    await button(page, '1つめのパートをけす').click();
    assert.deepEqual(await partWords(), []);
    // 前回の設定 brings back the parts last made with, their order too.
    await button(page, '前回の設定にもどす').click();
    assert.equal(await page.locator('#parts .part-count').evaluateAll((f) => f.map((e) => e.value).join('+')), '10+10');
    assert.equal((await partWords()).length, 2);
    assert.equal(await mixedOrder(page).isChecked(), true);
    await button(page, '2つめのパートをけす').click();
    await button(page, '1つめのパートをけす').click();
    // The form holds the first part's settings, as they were kept: the page of one setting.
    await button(page, 'プレビュー').click();
    assert.match(await hashOf(page), /^add&first=1\.\.9&second=1\.\.9&answer=2\.\.10&/);
    assert.deepEqual(errors, []);
  } finally {
    rmSync(dir, { recursive: true, force: true });
    await context.close();
  }
});

test('a mixed sheet of 20 in large print: ⑪ to ⑳ on a second page, every page as hakorune make --part … --large writes it, and the address keeps it', async () => {
  const { context, page, errors } = await openPage(browser);
  const dir = mkdtempSync(path.join(tmpdir(), 'hakorune-mixed-large-'));
  try {
    await page.getByRole('group', { name: '字の大きさ' }).getByRole('radio', { name: '大きい', exact: true }).check();
    await page.getByLabel('単元').selectOption({ label: '10までのたしざん' });
    await button(page, 'パートをたす').click();
    await page.getByLabel('単元').selectOption({ label: 'くりさがりのあるひきざん' });
    await button(page, 'パートをたす').click();
    await page.getByLabel('枚数').fill('2');
    await page.getByRole('radio', { name: 'シートごと', exact: true }).check();
    await button(page, 'プレビュー').click();
    await page.locator('#sheets svg').nth(1).waitFor();
    assert.equal(await page.locator('#sheets svg').count(), 2, 'the first sheet: ① to ⑩, then ⑪ to ⑳');

    await button(page, 'まとめて作る').click();
    await page.locator('#sheets svg').nth(7).waitFor();
    const shown = await sheetTexts(page);
    assert.equal(shown.length, 8, 'two sheets of two pages, each with a key of two');
    const address = await hashOf(page);
    assert.match(address, /&seed=\d+&large&part=add;/);
    const seed = /&seed=(\d+)/.exec(address)?.[1];
    const pages = sheetProblemPages(shown);
    assert.deepEqual(pages.map((lines) => lines.length), [10, 10, 10, 10, 10, 10, 10, 10]);
    assert.deepEqual(pages, nativePages([
      '--part', 'add first=1..9 second=1..9 answer=2..10 carry=mixed problems=10',
      '--part', 'sub first=11..18 second=2..9 answer=2..9 carry=all problems=10',
      '--large', '--sheets', '2', '--answers', 'after', '--seed', seed], dir));

    // The address opens the same pages in large print.
    const opened = await openPage(browser, {}, `#${address}`);
    try {
      await opened.page.locator('#sheets svg').nth(7).waitFor();
      assert.deepEqual(await sheetTexts(opened.page), shown);
      assert.equal(await opened.page.getByRole('group', { name: '字の大きさ' }).getByRole('radio', { name: '大きい', exact: true }).isChecked(), true);
      assert.deepEqual(opened.errors, []);
    } finally {
      await opened.context.close();
    }
    assert.deepEqual(errors, []);
  } finally {
    rmSync(dir, { recursive: true, force: true });
    await context.close();
  }
});

test('キャンセル of まとめて作る ends its set: the address drops its seed and 印刷 makes, draws and prints a new one; long work says what it does and when it is done', async () => {
  const print = 'window.hakorunePrinted = 0; window.print = () => { window.hakorunePrinted += 1; };';
  const { context, page, errors } = await openPage(browser, { initScript: print, acceptDownloads: true });
  try {
    await page.getByLabel('単元').selectOption({ label: '10までのたしざん' });
    await page.getByLabel('枚数').fill('300');
    await button(page, 'まとめて作る').click();
    // The progress in words and figures, as the desktop says it.
    const words = page.locator('#working-words');
    await page.waitForFunction(() => document.getElementById('pdf-progress').value > 0);
    assert.match(await words.textContent(), /^ページを(作って|ならべて)います \d+／600$/);
    assert.match(await hashOf(page), /&seed=\d+$/);
    await button(page, 'キャンセル').click();
    await page.locator('#working').waitFor({ state: 'hidden' });
    assert.equal(await page.locator('#note').textContent(), 'キャンセルしました。シートは作っていません');
    assert.equal(await page.locator('#sheets svg').count(), 0);
    const after = await hashOf(page);
    assert.doesNotMatch(after, /seed/, 'the address keeps no set nobody saw');
    assert.match(after, /&sheets=300&/, 'the form stays');

    // 印刷: a new set, drawn whole, then printed.
    await button(page, '印刷').click();
    await page.waitForFunction(() => window.hakorunePrinted === 1, null, { timeout: 180000 });
    assert.equal(await page.locator('#sheets svg').count(), 600);
    assert.match(await hashOf(page), /&seed=\d+$/);

    // まとめて作る and PDFをダウンロード say when they are done, and what they made.
    await page.getByLabel('枚数').fill('2');
    await button(page, 'まとめて作る').click();
    await page.locator('#note').filter({ hasText: '2枚（4ページ）を作りました' }).waitFor();
    const [download] = await Promise.all([page.waitForEvent('download'), button(page, 'PDFをダウンロード').click()]);
    assert.equal(download.suggestedFilename(), '問題No.1-2.pdf');
    await page.locator('#note').filter({ hasText: '2枚（4ページ）をPDFファイル「問題No.1-2.pdf」にしました' }).waitFor();
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

test('a reload keeps the form as typed, parts and all, though no address says it; an address that reads wins, one that does not leaves it', async () => {
  const { context, page, errors } = await openPage(browser);
  try {
    await page.getByLabel('単元').selectOption({ label: '10までのたしざん' });
    for (let k = 0; k < 3; k += 1) await button(page, 'パートをたす').click();
    // Three parts of 10 make no sheet: said at once, before any button.
    const summary = page.locator('#part-summary');
    assert.match(await summary.textContent(), /30問/);
    assert.equal(await summary.evaluate((e) => e.classList.contains('warn')), true);
    await page.getByLabel('2つめのパートの問題数').fill('５');
    await page.getByLabel('第1項の最大', { exact: true }).fill('1０x');
    assert.equal(await hashOf(page), '', 'no address says this form');

    const same = async (p) => {
      assert.equal(await p.locator('#parts li').count(), 3);
      assert.equal(await p.getByLabel('2つめのパートの問題数').inputValue(), '５');
      assert.equal(await p.getByLabel('第1項の最大', { exact: true }).inputValue(), '1０x');
      assert.match(await p.locator('#part-summary').textContent(), /25問/);
    };
    await page.reload();
    await page.waitForSelector('html[data-ready="true"]');
    await same(page);

    // An address that does not read: refused, the form kept stays.
    const refused = await context.newPage();
    await refused.goto(`${pageUrl()}#add&carry=some`);
    await refused.waitForSelector('html[data-ready="true"]');
    assert.match(await alertText(refused), /carry=some/);
    await same(refused);
    await refused.close();

    // A shared link opened on this device: the link's set, not the form kept.
    const shared = 'add&first=1..9&second=1..9&answer=2..10&carry=mixed&problems=10&number=1&sheets=2&answers=end&seed=7';
    const opened = await context.newPage();
    await opened.goto(`${pageUrl()}#${shared}`);
    await opened.waitForSelector('html[data-ready="true"]');
    assert.equal(await hashOf(opened), shared);
    assert.equal(await opened.locator('#parts li').count(), 0);
    assert.equal(await opened.getByLabel('第1項の最大', { exact: true }).inputValue(), '9');
    assert.equal(await opened.locator('#sheets svg').count(), 4);
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

test('the count line says that 0固定 takes a number outside its range, in the core\'s words', async () => {
  const { context, page } = await openPage(browser);
  try {
    await page.getByRole('radio', { name: 'たしざん', exact: true }).check();
    await page.getByRole('radio', { name: '10問', exact: true }).check();
    for (const [name, value] of [['第1項の最小', '1'], ['第1項の最大', '9'], ['第2項の最小', '1'], ['第2項の最大', '9'],
                                 ['答えの最小', '0'], ['答えの最大', '18']]) {
      await page.getByLabel(name, { exact: true }).fill(value);
    }
    const line = page.locator('#count-line');
    assert.doesNotMatch(await line.textContent(), /固定/);
    await page.getByRole('checkbox', { name: '第1項の0固定' }).check();
    assert.match(await line.textContent(), /（0固定で「第１項」が範囲の外の数になります）$/);
  } finally {
    await context.close();
  }
});
