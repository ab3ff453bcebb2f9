// The built page in headless Chromium, opened from disk with the network off: a unit chosen
// and the count line read, a preview checked against the core and the settings, refusals,
// the print path, every control's name, and a phone-sized screen.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { loadCore, root } from './core.mjs';
import { launchChromium, openPage } from './browser.mjs';

const core = await loadCore();
let browser;
before(async () => { browser = await launchChromium(); });
after(async () => { await browser?.close(); });

const unitNamed = (caption) => core.units().find((u) => u.caption === caption);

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

test('refusals: the window\'s message in the page, the field focused, nothing else changed', async () => {
  const { context, page, errors } = await openPage(browser);
  try {
    await page.getByLabel('単元').selectOption({ label: '10までのたしざん' });
    await page.getByRole('button', { name: 'プレビュー' }).click();
    const before = await page.locator('#sheets').innerHTML();
    const table = [
      ['第1項の最小', 'abc', '「abc」は数ではありません'],
      ['答えの最大', '1 0', '「1 0」は数ではありません'],
      ['問題番号', 'x', null],
    ];
    for (const [name, text, line] of table) {
      const field = page.getByLabel(name, { exact: true });
      const old = await field.inputValue();
      await field.fill(text);
      if (line) assert.equal(await page.getByRole('status').textContent(), line);
      await page.getByRole('button', { name: 'プレビュー' }).click();
      assert.equal(await page.getByRole('alert').textContent(), core.refusalOf(text), name);
      assert.equal(await field.evaluate((e) => e === document.activeElement), true, `${name} focused`);
      assert.equal(await page.locator('#sheets').innerHTML(), before, `${name}: the sheet stays`);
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
      ['checkbox', ['第1項の0固定', '第2項の0固定', '第1項の00固定', '第2項の00固定']],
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

test('a phone-sized screen: no sideways scrolling, touch targets of 44 px', async () => {
  const { context, page } = await openPage(browser, { viewport: { width: 360, height: 740 }, isMobile: true, hasTouch: true });
  try {
    await page.getByLabel('単元').selectOption({ label: '2けた＋1けた（くりあがりなし）' });
    await page.getByRole('button', { name: 'プレビュー' }).click();
    assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <= window.innerWidth),
              `scroll width ${await page.evaluate(() => document.documentElement.scrollWidth)}`);
    const small = await page.locator('#form label, #form button, #form select, #form input:not([type=radio]):not([type=checkbox])')
      .evaluateAll((es) => es.map((e) => [e.textContent.trim() || e.getAttribute('aria-label') || e.id, e.getBoundingClientRect().height])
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
