// The page as a whole in headless Chromium: its Content-Security-Policy, which admits its own
// scripts only, by their hashes, and no eval; its layout on a desktop and a phone; and long
// work done in slices that never hold the page.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { launchChromium, openPage } from './browser.mjs';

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
    assert.deepEqual(errors.filter((e) => !/Content Security Policy/.test(e)), []);
  } finally {
    await context.close();
  }
});
