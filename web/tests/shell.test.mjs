// The page as a whole in headless Chromium: its Content-Security-Policy, which admits its own
// scripts only, by their hashes, and no eval; its layout on a desktop and a phone; and long
// work done in slices that never hold the page.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { launchChromium, openPage, pageUrl } from './browser.mjs';

let browser;
before(async () => { browser = await launchChromium(); });
after(async () => { await browser?.close(); });

// Every Content-Security-Policy violation the page reports, from before its own scripts run.
const recordViolations = `window.__violations = [];
document.addEventListener('securitypolicyviolation', (e) => {
  window.__violations.push(\`\${e.effectiveDirective} \${e.blockedURI} \${e.sample}\`);
});`;

test('the policy admits the page\'s own scripts by hash and no eval: the page, the core and the PDF writer run under it', async () => {
  const { context, page, errors } = await openPage(browser, { acceptDownloads: true, initScript: recordViolations });
  try {
    const policy = await page.locator('meta[http-equiv="Content-Security-Policy"]').getAttribute('content');
    const scripts = policy.split(';').map((d) => d.trim()).find((d) => d.startsWith('script-src ')).split(' ').slice(1);
    assert.ok(!scripts.includes("'unsafe-inline'") && !scripts.includes("'unsafe-eval'"), policy);
    assert.ok(scripts.includes("'wasm-unsafe-eval'"), policy);
    assert.deepEqual(scripts.filter((s) => !s.startsWith("'sha256-")), ["'wasm-unsafe-eval'"], 'nothing but hashes and the WebAssembly');
    // No <base> may move where the page's addresses lead, and no form may send anything away.
    const directives = policy.split(';').map((d) => d.trim());
    assert.ok(directives.includes("base-uri 'none'"), policy);
    assert.ok(directives.includes("form-action 'none'"), policy);

    // The core draws, and the PDF writer (unpacked and run when first asked for) writes.
    await page.getByLabel('単元').selectOption({ label: '10までのたしざん' });
    await page.getByRole('button', { name: 'プレビュー' }).click();
    assert.equal(await page.locator('#sheets svg').count(), 1);
    await page.getByLabel('枚数').fill('2');
    const [download] = await Promise.all([page.waitForEvent('download'),
                                          page.getByRole('button', { name: 'PDFをダウンロード' }).click()]);
    assert.ok((await download.path()) !== null);
    assert.equal(await page.evaluate(() => typeof globalThis.hakorunePdf?.writePdf), 'function');
    assert.deepEqual(await page.evaluate(() => window.__violations), []);

    // The policy is in force: a script of any other text is refused, and reported.
    await page.evaluate(() => {
      const s = document.createElement('script');
      s.textContent = 'window.__ran = true;';
      document.head.append(s);
    });
    await page.waitForFunction(() => window.__violations.length > 0);
    assert.equal(await page.evaluate(() => window.__ran), undefined);
    assert.match((await page.evaluate(() => window.__violations))[0], /^script-src-elem inline/);
    // A <base> put in the page does not take: its addresses stay its own.
    const baseURI = await page.evaluate(() => {
      const base = document.createElement('base');
      base.href = 'https://elsewhere.example/';
      document.head.prepend(base);
      return document.baseURI;
    });
    assert.ok(!baseURI.startsWith('https://elsewhere.example'), baseURI);
    assert.deepEqual(errors.filter((e) => !/Content Security Policy/.test(e)), []);
  } finally {
    await context.close();
  }
});

// Whether the element is inside the viewport, whole.
const inView = (e) => {
  const r = e.getBoundingClientRect();
  return r.width > 0 && r.top >= 0 && r.left >= 0 && r.bottom <= innerHeight && r.right <= innerWidth;
};
const actions = ['プレビュー', '印刷', 'PDFをダウンロード', 'リンクをコピー'];

test('a desktop screen: the settings and the sheet side by side, the sheet and the buttons in view wherever the form is scrolled', async () => {
  const { context, page, errors } = await openPage(browser, { viewport: { width: 1280, height: 900 } });
  try {
    await page.getByLabel('単元').selectOption({ label: '10までのたしざん' });
    await page.getByRole('button', { name: 'プレビュー' }).click();
    const form = await page.locator('#form').boundingBox();
    const sheet = await page.locator('#sheets svg').boundingBox();
    assert.ok(sheet.x >= form.x + form.width, `the sheet (x ${sheet.x}) right of the form (${form.x} + ${form.width})`);
    for (const scroll of ['top', 'bottom']) {
      await page.evaluate((to) => window.scrollTo(0, to === 'top' ? 0 : document.documentElement.scrollHeight), scroll);
      assert.equal(await page.locator('#sheets svg').evaluate(inView), true, `the whole sheet in view, form at its ${scroll}`);
      for (const name of actions) {
        assert.equal(await page.getByRole('button', { name, exact: true }).evaluate(inView), true, `${name} in view, form at its ${scroll}`);
      }
    }
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

test('a phone: each range on one line, the buttons in reach, the sheet brought into view', async () => {
  for (const width of [360, 390, 320]) {
    const { context, page, errors } = await openPage(browser, { viewport: { width, height: 740 }, isMobile: true, hasTouch: true });
    try {
      await page.getByLabel('単元').selectOption({ label: '2けた＋1けた（くりあがりなし）' });
      const lines = await page.locator('#ranges .range').evaluateAll((ranges) => ranges.map((range) =>
        new Set([...range.children].map((c) => Math.round(c.getBoundingClientRect().top + c.getBoundingClientRect().height / 2))).size));
      assert.deepEqual(lines, [1, 1, 1], `${width} px: the name, the two fields and ～ on one line`);
      assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <= innerWidth), `${width} px: no sideways scrolling`);
      await page.getByLabel('答えの最大', { exact: true }).focus();
      // The buttons in one row at the foot of the screen, which scrolls sideways to each.
      for (const name of actions) {
        const row = page.getByRole('button', { name, exact: true });
        assert.equal(await row.evaluate((b) => { const r = b.getBoundingClientRect(); return r.top >= 0 && r.bottom <= innerHeight; }),
                     true, `${width} px: ${name} on the screen's height`);
        await row.evaluate((b) => b.scrollIntoView({ block: 'nearest', inline: 'nearest' }));
        assert.equal(await row.evaluate(inView), true, `${width} px: ${name} in view, its row scrolled to it`);
      }
      await page.getByRole('button', { name: 'プレビュー' }).click();
      assert.equal(await page.locator('#sheets svg').evaluate(inView), true, `${width} px: the sheet drawn is shown`);
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  }
});

test('Enter in a field: プレビュー, or まとめて作る in the class-set fields; each sheet drawn is named for a screen reader', async () => {
  const { context, page, errors } = await openPage(browser);
  try {
    await page.getByLabel('単元').selectOption({ label: '10までのたしざん' });
    await page.getByLabel('問題番号').fill('5');
    await page.getByLabel('問題番号').press('Enter');
    const names = () => page.locator('#sheets svg').evaluateAll((svgs) => svgs.map((svg) => svg.getAttribute('aria-label')));
    assert.deepEqual(await names(), ['問題No.5']);
    assert.equal(await page.getByRole('img', { name: '問題No.5', exact: true }).count(), 1);

    await page.getByLabel('枚数').fill('2');
    await page.getByRole('radio', { name: 'シートごと', exact: true }).check();
    await page.getByLabel('枚数').press('Enter');
    assert.deepEqual(await names(), ['問題No.5', '問題No.5のこたえ', '問題No.6', '問題No.6のこたえ']);
    // The name is the number the sheet prints.
    const printed = await page.locator('#sheets svg').evaluateAll((svgs) => svgs.map((svg) =>
      [...svg.querySelectorAll('text')].map((t) => t.textContent).find((t) => t.startsWith('問題No.'))));
    assert.deepEqual(printed, ['問題No.5', '問題No.5', '問題No.6', '問題No.6']);

    // Enter reads the fields as the buttons do: a field that does not read is focused.
    await page.getByLabel('第1項の最大', { exact: true }).fill('abc');
    for (const field of ['問題番号', '枚数']) {
      await page.getByLabel(field).press('Enter');
      assert.equal(await page.getByLabel('第1項の最大', { exact: true }).evaluate((e) => e === document.activeElement), true,
                   `Enter in ${field} refused by 第1項の最大`);
    }
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

test('printing with no sheet drawn prints a page that says so, not a blank one', async () => {
  const { context, page } = await openPage(browser);
  try {
    await page.emulateMedia({ media: 'print' });
    const { execFileSync } = await import('node:child_process');
    const { mkdtempSync, rmSync, writeFileSync } = await import('node:fs');
    const { tmpdir } = await import('node:os');
    const path = await import('node:path');
    const dir = mkdtempSync(path.join(tmpdir(), 'hakorune-print-'));
    try {
      const file = path.join(dir, 'nothing.pdf');
      writeFileSync(file, await page.pdf({ preferCSSPageSize: true }));
      assert.match(execFileSync('pdfinfo', [file], { encoding: 'utf8' }), /^Pages:\s+1$/m);
      const text = execFileSync('pdftotext', [file, '-'], { encoding: 'utf8' }).replace(/\s/g, '');
      assert.match(text, /^印刷するシートがありません。/);
    } finally {
      rmSync(dir, { recursive: true, force: true });
    }
    // With a sheet drawn, the sheet alone.
    await page.emulateMedia({ media: 'screen' });
    await page.getByLabel('単元').selectOption({ label: '10までのたしざん' });
    await page.getByRole('button', { name: 'プレビュー' }).click();
    await page.emulateMedia({ media: 'print' });
    assert.equal(await page.locator('#nothing-to-print').isVisible(), false);
    assert.equal(await page.locator('#sheets svg').isVisible(), true);
  } finally {
    await context.close();
  }
});

// Every task of over 50 ms the page runs, from before its own scripts, as the long-task
// observer reports them: [start, duration] in ms on the clock.
const recordLongTasks = `window.__longTasks = [];
new PerformanceObserver((list) => {
  for (const e of list.getEntries()) window.__longTasks.push([Math.round(e.startTime), Math.round(e.duration)]);
}).observe({ type: 'longtask', buffered: true });`;
const thousand = 'add&first=1..9&second=1..9&answer=2..10&number=1&sheets=1000&answers=after&seed=7';

// The tasks the page's main thread ran while `action` ran: the long tasks the page's observer
// saw ({wall}: the longest, ms on the clock), and from Chromium's trace each task's time on the
// processor ({cpu}: the longest, ms). On a shared machine the clock stretches a task by the
// load (a slice of 18 ms on the processor took 268 ms on the clock at a load of 14 on 2 cores),
// so the limit holds the processor time; the clock's figure is told beside it.
async function longestTasks(page, action) {
  const since = await page.evaluate(() => performance.now()).catch(() => 0);
  await browser.startTracing(page, { categories: ['toplevel', 'disabled-by-default-devtools.timeline'] });
  await action();
  const trace = JSON.parse((await browser.stopTracing()).toString());
  const events = trace.traceEvents ?? trace;
  const mains = new Set(events.filter((e) => e.name === 'thread_name' && e.args?.name === 'CrRendererMain').map((e) => `${e.pid}:${e.tid}`));
  const tasks = events.filter((e) => e.ph === 'X' && /(^|::)RunTask$/.test(e.name) && mains.has(`${e.pid}:${e.tid}`));
  assert.ok(tasks.length > 0, 'the trace holds the page\'s tasks');
  const cpu = Math.max(...tasks.map((t) => (t.tdur ?? t.dur) / 1000));
  const wall = await page.evaluate((t) => Math.max(0, ...window.__longTasks.filter(([start]) => start >= t).map(([, d]) => d)), since);
  return { cpu: Math.round(cpu), wall };
}

test('long work in slices: 1000 sheets with their keys drawn and written to PDF, no task over 200 ms; キャンセル leaves no part of the set shown', async (t) => {
  const { context, page, errors } = await openPage(browser, { acceptDownloads: true, initScript: recordLongTasks });
  try {
    await page.getByLabel('単元').selectOption({ label: '10までのたしざん' });
    await page.getByRole('button', { name: 'プレビュー' }).click();
    assert.equal(await page.locator('#sheets svg').count(), 1);
    await page.getByLabel('枚数').fill('1000');
    await page.getByLabel('問題番号').fill('1');
    await page.getByRole('radio', { name: 'シートごと', exact: true }).check();

    // Cancelled half way: the preview went with the edit of 枚数, and no part of the new set is
    // shown.
    await page.getByRole('button', { name: 'まとめて作る' }).click();
    const progress = page.getByRole('progressbar', { name: 'シートを作っています' });
    await page.waitForFunction(() => document.getElementById('pdf-progress').value > 0.1);
    assert.equal(await progress.isVisible(), true);
    await page.getByRole('button', { name: 'キャンセル' }).click();
    await progress.waitFor({ state: 'hidden' });
    assert.equal(await page.locator('#sheets svg').count(), 0);
    assert.equal(await page.locator('#sheets').getAttribute('data-seed'), null);

    // The buttons are clicked from within the page: the trace then holds the page's own work,
    // not the test driver's hit-testing (with 2000 sheets in the page, 200 ms of its own).
    const click = (id) => page.evaluate((button) => document.getElementById(button).click(), id);
    const drawing = await longestTasks(page, async () => {
      await click('make');
      await page.waitForFunction(() => document.getElementById('working').hidden, null, { timeout: 120000 });
      await page.waitForTimeout(300);  // the frames after, drawn
    });
    t.diagnostic(`drawing 2000 pages: the longest task ${drawing.cpu} ms on the processor, ${drawing.wall} ms on the clock`);
    assert.ok(drawing.cpu <= 200, `the longest task while drawing: ${drawing.cpu} ms`);
    assert.equal(await page.locator('#sheets svg').count(), 2000);
    assert.equal(await page.locator('#sheets svg').last().getAttribute('aria-label'), '問題No.1000のこたえ');

    const writing = await longestTasks(page, async () => {
      const [download] = await Promise.all([page.waitForEvent('download', { timeout: 180000 }), click('download')]);
      assert.ok(await download.path());
    });
    t.diagnostic(`writing their PDF: the longest task ${writing.cpu} ms on the processor, ${writing.wall} ms on the clock`);
    assert.ok(writing.cpu <= 200, `the longest task while writing the PDF: ${writing.cpu} ms`);
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }

  // Such a set's address: the page answers while it draws.
  const context2 = await browser.newContext({ offline: true });
  try {
    await context2.addInitScript(recordLongTasks);
    const page2 = await context2.newPage();
    const opening = await longestTasks(page2, async () => {
      await page2.goto(`${pageUrl()}#${thousand}`);
      await page2.waitForSelector('html[data-ready="true"]', { timeout: 120000 });
    });
    t.diagnostic(`opening the address of 1000 sheets with keys: the longest task ${opening.cpu} ms on the processor, ${opening.wall} ms on the clock`);
    assert.equal(await page2.locator('#sheets svg').count(), 2000);
    assert.ok(opening.cpu <= 200, `the longest task from opening the address until drawn: ${opening.cpu} ms`);
  } finally {
    await context2.close();
  }
});
