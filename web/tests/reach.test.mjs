// The bar of buttons at the foot of the screen hides nothing the teacher is at: every control
// Tab or a refusal focuses stands above it, at a desktop's width and a phone's, and on a phone
// the bar is one row. The fonts' note waits folded at the page's foot.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { launchChromium, openPage, pageUrl } from './browser.mjs';
import { launchFirefox } from './drivers.mjs';

let browser;
before(async () => { browser = await launchChromium(); });
after(async () => { await browser?.close(); });

const screens = [
  { name: 'desktop', viewport: { width: 1280, height: 800 } },
  { name: 'phone', viewport: { width: 390, height: 844 }, isMobile: true, hasTouch: true },
];

// The focused element: its accessible name as the tests use it, whether it is a control of the
// form outside the bar, its bottom and the bar's top (after the frames a scroll takes).
async function focusedAndBar(page) {
  await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
  return page.evaluate(() => {
    const e = document.activeElement;
    const actions = document.getElementById('actions');
    const bar = [actions, document.getElementById('bar')].find((b) => getComputedStyle(b).position === 'sticky'
      && getComputedStyle(b).display !== 'contents');
    const group = e.closest('fieldset, [role=radiogroup]');
    const name = e.getAttribute('aria-label') ?? e.labels?.[0]?.textContent ?? e.textContent;
    return {
      name: `${group ? `${group.querySelector('legend')?.textContent ?? group.getAttribute('aria-label')} ` : ''}${name}`.trim(),
      inForm: document.getElementById('form').contains(e) && !actions.contains(e),
      bottom: e.getBoundingClientRect().bottom,
      barTop: bar.getBoundingClientRect().top,
    };
  });
}

// A long form: a unit, two parts in the list.
async function longForm(page) {
  await page.getByLabel('単元').selectOption({ label: '10までのたしざん' });
  await page.getByRole('button', { name: 'パートをたす' }).click();
  await page.getByRole('button', { name: 'パートをたす' }).click();
}

test('Tab through the form: each control focused stands above the bar of buttons', async () => {
  for (const screen of screens) {
    const { context, page, errors } = await openPage(browser, screen);
    try {
      await longForm(page);
      await page.evaluate(() => window.scrollTo(0, 0));
      await page.getByLabel('単元').focus();
      const walked = [];
      for (let k = 0; k < 80; k++) {
        await page.keyboard.press('Tab');
        const f = await focusedAndBar(page);
        if (!f.inForm) {
          if (walked.length > 0) break;  // the bar's buttons: the form is walked
          continue;
        }
        walked.push(f.name);
        assert.ok(f.bottom <= f.barTop, `${screen.name}: ${f.name} under the bar (its bottom ${f.bottom}, the bar's top ${f.barTop})`);
      }
      // The controls the bar hid, walked.
      for (const name of ['問題数 20問', 'シートの形 答えをかく', '範囲 答えの最大', '1つめのパートの問題数', 'パートをたす',
                          'ならべかた じゅんに', '枚数', '答え 最後にまとめて', '問題番号', 'まとめて作る']) {
        assert.ok(walked.some((w) => w.startsWith(name) || w.endsWith(name)), `${screen.name}: ${name} in ${walked.join(', ')}`);
      }
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  }
});

test('a refusal focuses its field above the bar, from the top of the form', async () => {
  for (const screen of screens) {
    const { context, page } = await openPage(browser, screen);
    try {
      await page.getByLabel('単元').selectOption({ label: '10までのたしざん' });
      for (const [field, text] of [['枚数', '0'], ['答えの最大', 'x'], ['問題番号', '0']]) {
        const old = await page.getByLabel(field, { exact: true }).inputValue();
        await page.getByLabel(field, { exact: true }).fill(text);
        await page.evaluate(() => window.scrollTo(0, 0));
        await page.getByRole('button', { name: 'プレビュー', exact: true }).click();
        const f = await focusedAndBar(page);
        assert.equal(f.name.endsWith(field), true, `${screen.name}: ${field} focused, not ${f.name}`);
        assert.ok(f.bottom <= f.barTop, `${screen.name}: ${field} above the bar (${f.bottom}, ${f.barTop})`);
        await page.getByLabel(field, { exact: true }).fill(old);
      }
    } finally {
      await context.close();
    }
  }
});

test('on a phone the bar is one row of buttons, scrolling sideways, and the page itself does not', async () => {
  const { context, page } = await openPage(browser, screens[1]);
  try {
    await longForm(page);
    const bar = await page.evaluate(() => {
      const buttons = [...document.querySelectorAll('#bar .buttons button')].filter((b) => b.offsetParent !== null);
      const box = document.getElementById('bar').getBoundingClientRect();
      return { height: box.height, bottom: box.bottom, tops: new Set(buttons.map((b) => Math.round(b.getBoundingClientRect().top))).size,
               buttons: buttons.length, tallest: Math.max(...buttons.map((b) => b.getBoundingClientRect().height)) };
    });
    assert.equal(bar.buttons, 6);
    assert.equal(bar.tops, 1, 'the buttons in one row');
    assert.ok(bar.height < bar.tallest + 24, `the bar ${bar.height} px high for buttons of ${bar.tallest} px`);
    assert.equal(Math.round(bar.bottom), 844, 'at the foot of the screen');
    assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <= innerWidth), 'no sideways scrolling of the page');
    // Each button is reached: focused, its row brings it into view.
    for (const name of ['れんしゅうのリンクをコピー', 'プレビュー']) {
      await page.getByRole('button', { name, exact: true }).focus();
      assert.ok(await page.getByRole('button', { name, exact: true }).evaluate((b) => {
        const r = b.getBoundingClientRect();
        return r.left >= 0 && r.right <= innerWidth && r.bottom <= innerHeight;
      }), name);
    }
  } finally {
    await context.close();
  }
});

test('the fonts\' note: folded at the page\'s foot, in Japanese, the English after it', async () => {
  for (const screen of screens) {
    const { context, page } = await openPage(browser, screen);
    try {
      const summary = page.locator('#notes summary');
      assert.equal(await summary.textContent(), 'フォントについて');
      assert.equal(await page.locator('#notes details').evaluate((d) => d.open), false, 'folded');
      assert.equal(await page.locator('#notes p').first().isVisible(), false);
      const [form, sheets, notes] = await Promise.all(['#form', '#sheets', '#notes'].map((id) => page.locator(id).evaluate((e) => {
        const r = e.getBoundingClientRect();
        return { top: r.top + scrollY, bottom: r.bottom + scrollY };
      })));
      assert.ok(notes.top >= form.bottom && notes.top >= sheets.top, `${screen.name}: below the form and the sheets`);
      await summary.click();
      const texts = await page.locator('#notes p').allTextContents();
      assert.match(texts[0], /^シートの文字は/);
      assert.match(texts[1], /^The sheet's faces are/);
    } finally {
      await context.close();
    }
  }
});

// Run inside the page (sent as source): a long form made (a unit, two parts), then each control
// of the form outside the bar focused in turn from the top, as a refusal focuses it; for each,
// its name and whether it stands above the bar once the frames after the focus have run.
async function focusEachControl() {
  const frames = () => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)));
  const unit = document.getElementById('unit');
  unit.value = [...unit.options].find((o) => o.textContent === '10までのたしざん').value;
  unit.dispatchEvent(new Event('change'));
  document.getElementById('add-part').click();
  document.getElementById('add-part').click();
  const actions = document.getElementById('actions');
  const bar = [actions, document.getElementById('bar')].find((b) => getComputedStyle(b).position === 'sticky'
    && getComputedStyle(b).display !== 'contents');
  const controls = [...document.querySelectorAll('#form input, #form select, #form button')]
    .filter((e) => !actions.contains(e) && !e.disabled && e.getClientRects().length > 0);
  const under = [];
  for (const e of controls) {
    window.scrollTo(0, 0);
    await frames();
    e.focus();
    await frames();
    const bottom = e.getBoundingClientRect().bottom;
    const top = bar.getBoundingClientRect().top;
    if (bottom > top) under.push(`${e.getAttribute('aria-label') ?? e.labels?.[0]?.textContent ?? e.textContent} (${bottom} > ${top})`);
  }
  return { focused: controls.length, under };
}

test('Firefox ESR: each control focused from the top of the form stands above the bar', async () => {
  const firefox = await launchFirefox();
  try {
    for (const screen of screens) {
      const page = await firefox.newPage();
      await page.setViewport(screen.viewport);
      await page.goto(pageUrl());
      await page.waitForSelector('html[data-ready="true"]', { timeout: 30000 });
      const { focused, under } = await page.evaluate(focusEachControl);
      assert.ok(focused > 30, `${screen.name}: ${focused} controls`);
      assert.deepEqual(under, [], `${screen.name}: under the bar`);
      await page.close();
    }
  } finally {
    await firefox.close();
  }
});
