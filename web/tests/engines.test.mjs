// The shared address in Firefox ESR and in WebKit (Safari's engine), from Debian's packages:
// it sets the page, gives exactly the problems `hakorune make` gives for the same options and
// seed, and the sheets drawn for printing are Chromium's, element for element, in the faces the
// page embeds. Firefox also prints them, one A4 page per sheet.
// A browser that cannot be started fails its test with the reason; nothing is skipped.
import { test, before } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { launchChromium, openPage, pageUrl } from './browser.mjs';
import { launchFirefox, startWebKitSession } from './engine_drivers.mjs';
import { expectedControls, link, nativeProblemPages, pasteAddress, pdfProblemPages, readPage, secondControls, secondLink,
         sheetProblemPages, showsAddress } from './shared_address.mjs';

const address = () => `${pageUrl()}#${link}`;

let native;
let chromium;
let chromiumSecond;
before(async () => {
  native = nativeProblemPages();
  const browser = await launchChromium();
  try {
    const { page } = await openPage(browser, {}, `#${link}`);
    chromium = await page.evaluate(readPage);
    await page.evaluate(pasteAddress, secondLink);
    await page.waitForFunction(showsAddress, secondLink);
    chromiumSecond = await page.evaluate(readPage);
  } finally {
    await browser.close();
  }
});

// What every engine must show for the address.
function checkShown(shown, engine) {
  assert.deepEqual(shown.controls, expectedControls, `${engine}: the controls the address sets`);
  assert.equal(shown.sheets.length, 6, `${engine}: three sheets and their keys`);
  assert.deepEqual(sheetProblemPages(shown.texts), native, `${engine}: the problems hakorune make gives`);
  assert.deepEqual(shown.sheets, chromium.sheets, `${engine}: the sheets drawn for printing are Chromium's`);
  assert.deepEqual(shown.families, ['Hakorune Gothic', 'Hakorune Mincho'], `${engine}: the sheets' faces`);
  for (const family of shown.families) assert.ok(shown.loaded.includes(family), `${engine}: ${family} loaded (loaded: ${shown.loaded})`);
  assert.equal(shown.hash, link, `${engine}: the address stays as it came`);
}

// Run inside the page once it is ready: the PDF writer unpacked and run as the class-set
// fields ask for it, under the page's Content-Security-Policy (hashes, no eval); answers what
// the writer is and the policy violations seen meanwhile.
const pdfWriterUnderPolicy = `return (async () => {
  const violations = [];
  document.addEventListener('securitypolicyviolation', (e) => violations.push(e.effectiveDirective + ' ' + e.blockedURI));
  document.getElementById('sheet-count').focus();
  for (let k = 0; k < 300 && !globalThis.hakorunePdf; ++k) await new Promise((r) => setTimeout(r, 50));
  await new Promise((r) => setTimeout(r, 100));
  return { writer: typeof globalThis.hakorunePdf?.writePdf, violations };
})();`;

// What every engine must show once the second address is pasted into the same tab.
function checkPasted(shown, engine) {
  assert.deepEqual(shown.controls, secondControls, `${engine}: the controls the pasted address sets`);
  assert.deepEqual(shown.sheets, chromiumSecond.sheets, `${engine}: the pasted address's sheet, as Chromium draws it`);
  assert.equal(shown.hash, secondLink, `${engine}: the address pasted`);
}

test('Chromium, the reference: the address sets the page and draws hakorune make\'s problems', () => {
  checkShown(chromium, 'Chromium');
  assert.deepEqual(chromiumSecond.controls, secondControls, 'Chromium: the controls the pasted address sets');
  assert.equal(chromiumSecond.sheets.length, 1);
});

test('Firefox ESR: the shared address, the sheets drawn for printing, and page.pdf one A4 page per sheet', async () => {
  const browser = await launchFirefox();
  const dir = mkdtempSync(path.join(tmpdir(), 'hakorune-firefox-'));
  try {
    const page = await browser.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(String(e)));
    await page.goto(address());
    await page.waitForSelector('html[data-ready="true"]', { timeout: 30000 });
    checkShown(await page.evaluate(readPage), 'Firefox');
    assert.deepEqual(await page.evaluate(new Function(pdfWriterUnderPolicy)), { writer: 'function', violations: [] },
                     'Firefox: the PDF writer runs under the page\'s policy');

    // Printing lays the page out for print media (emulating it needs the Chrome protocol).
    const file = path.join(dir, 'print.pdf');
    writeFileSync(file, await page.pdf({ preferCSSPageSize: true, printBackground: true }));
    const info = execFileSync('pdfinfo', ['-l', '99', file], { encoding: 'utf8' });
    assert.match(info, /^Pages:\s+6$/m, 'one page per sheet');
    const sizes = [...info.matchAll(/^Page\s+\d+ size:\s+([\d.]+) x ([\d.]+) pts/gm)];
    assert.equal(sizes.length, 6);
    for (const [, width, height] of sizes) assert.ok(Math.abs(width - 595.28) < 1 && Math.abs(height - 841.89) < 1, `A4 portrait: ${width} x ${height}`);
    assert.deepEqual(pdfProblemPages(file), native, 'the printed problems are hakorune make\'s');
    const text = execFileSync('pdftotext', ['-raw', file, '-'], { encoding: 'utf8' });
    assert.ok(!/たしざん・ひきざん|プレビュー|作れる問題/.test(text), 'nothing of the form is printed');

    // With no sheet drawn, one page that says so.
    const bare = await browser.newPage();
    await bare.goto(pageUrl());
    await bare.waitForSelector('html[data-ready="true"]', { timeout: 30000 });
    const nothing = path.join(dir, 'nothing.pdf');
    writeFileSync(nothing, await bare.pdf({ preferCSSPageSize: true }));
    assert.match(execFileSync('pdfinfo', [nothing], { encoding: 'utf8' }), /^Pages:\s+1$/m, 'Firefox: one page with no sheet');
    assert.match(execFileSync('pdftotext', [nothing, '-'], { encoding: 'utf8' }).replace(/\s/g, ''), /^印刷するシートがありません。/);
    // A second address pasted into the same tab is shown.
    await page.evaluate(pasteAddress, secondLink);
    await page.waitForFunction(showsAddress, { timeout: 30000 }, secondLink);
    checkPasted(await page.evaluate(readPage), 'Firefox');
    assert.deepEqual(errors, []);
  } finally {
    rmSync(dir, { recursive: true, force: true });
    await browser.close();
  }
});

test('WebKit (MiniBrowser): the shared address and the sheets drawn for printing', async () => {
  const webkit = await startWebKitSession();
  try {
    const { session, until, By } = webkit;
    await session.get(address());
    await session.wait(until.elementLocated(By.css('html[data-ready="true"]')), 30000, 'the page never became ready in WebKit');
    checkShown(await session.executeScript(`return (${readPage})();`), 'WebKit');
    assert.deepEqual(await session.executeScript(pdfWriterUnderPolicy), { writer: 'function', violations: [] },
                     'WebKit: the PDF writer runs under the page\'s policy');
    // A second address pasted into the same tab is shown.
    await session.executeScript(`(${pasteAddress})(arguments[0]);`, secondLink);
    await session.wait(() => session.executeScript(`return (${showsAddress})(arguments[0]);`, secondLink), 30000,
                       'WebKit did not show the pasted address');
    checkPasted(await session.executeScript(`return (${readPage})();`), 'WebKit');
  } finally {
    await webkit.stop();
  }
});
