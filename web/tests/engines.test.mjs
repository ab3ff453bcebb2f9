// The shared address in Firefox ESR and in WebKit (Safari's engine), from Debian's packages:
// it sets the page, gives exactly the problems `hakorune make` gives for the same options and
// seed, and the sheets drawn for printing are Chromium's, element for element, in the faces the
// page embeds. Firefox also prints them, one A4 page per sheet.
// A browser that cannot be started fails its test with the reason; nothing is skipped.
import { test, before } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { found } from './core.mjs';
import { launchChromium, openPage, pageUrl } from './browser.mjs';
import { expectedControls, link, nativeProblemPages, pasteAddress, pdfProblemPages, readPage, secondControls, secondLink,
         sheetProblemPages, showsAddress } from './shared_address.mjs';

const FIREFOX = '/usr/lib/firefox-esr/firefox-esr';
const WEBKIT_DRIVER = '/usr/bin/WebKitWebDriver';
const MINI_BROWSER = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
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

// Rejects with `message` when `promise` has not settled within `ms`.
function within(ms, promise, message) {
  let timer;
  return Promise.race([promise, new Promise((_, reject) => { timer = setTimeout(() => reject(new Error(message)), ms); })])
    .finally(() => clearTimeout(timer));
}

test('Chromium, the reference: the address sets the page and draws hakorune make\'s problems', () => {
  checkShown(chromium, 'Chromium');
  assert.deepEqual(chromiumSecond.controls, secondControls, 'Chromium: the controls the pasted address sets');
  assert.equal(chromiumSecond.sheets.length, 1);
});

test('Firefox ESR: the shared address, the sheets drawn for printing, and page.pdf one A4 page per sheet', async () => {
  const { default: puppeteer } = await import('puppeteer-core');
  const browser = await within(60000, puppeteer.launch({
    browser: 'firefox', protocol: 'webDriverBiDi', headless: true, timeout: 60000,
    executablePath: found(FIREFOX, 'Firefox ESR (Debian package firefox-esr)'),
    extraPrefsFirefox: { 'network.proxy.type': 0, 'browser.shell.checkDefaultBrowser': false },
  }), `Firefox ESR did not start over WebDriver BiDi within 60 s (${FIREFOX})`);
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

// An X server of our own (Xvfb picks a free display and tells it on a pipe).
async function startXvfb() {
  const xvfb = spawn(found('/usr/bin/Xvfb', 'Xvfb (Debian package xvfb)'),
                     ['-displayfd', '3', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'],
                     { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
  const display = await within(15000, new Promise((resolve, reject) => {
    let text = '';
    xvfb.stdio[3].on('data', (d) => { text += d; if (text.includes('\n')) resolve(`:${text.trim()}`); });
    xvfb.on('exit', (code) => reject(new Error(`Xvfb ended (${code}) before it opened a display`)));
  }), 'Xvfb opened no display within 15 s');
  return { display, stop: () => xvfb.kill() };
}

// WebKitWebDriver on a free port, given `display`; resolves once it listens.
async function startWebKitDriver(display) {
  found(WEBKIT_DRIVER, 'WebKitWebDriver (Debian package webkit2gtk-driver)');
  // WebKitWebDriver takes the port it is given: pick a free one.
  const { createServer } = await import('node:net');
  const port = await new Promise((resolve) => { const s = createServer().listen(0, '127.0.0.1', () => { const p = s.address().port; s.close(() => resolve(p)); }); });
  const started = spawn(WEBKIT_DRIVER, [`--port=${port}`, '--host=127.0.0.1'],
                        { env: { ...process.env, DISPLAY: display }, stdio: ['ignore', 'ignore', 'pipe'] });
  let stderr = '';
  started.stderr.on('data', (d) => { stderr += d; });
  const url = `http://127.0.0.1:${port}`;
  await within(15000, (async () => {
    for (;;) {
      try { if ((await fetch(`${url}/status`)).ok) return; } catch { /* not listening yet */ }
      if (started.exitCode !== null) throw new Error(`WebKitWebDriver ended (${started.exitCode}): ${stderr}`);
      await new Promise((r) => setTimeout(r, 100));
    }
  })(), 'WebKitWebDriver did not listen within 15 s');
  return { url, stop: () => started.kill('SIGKILL'), stderr: () => stderr };
}

test('WebKit (MiniBrowser): the shared address and the sheets drawn for printing', async () => {
  const { Capabilities, WebDriver, By, until } = await import('selenium-webdriver');
  const { Executor, HttpClient } = await import('selenium-webdriver/http/index.js');
  const x = await startXvfb();
  let driver;
  let session;
  try {
    driver = await startWebKitDriver(x.display);
    const capabilities = new Capabilities()
      .set('webkitgtk:browserOptions', { binary: found(MINI_BROWSER, 'MiniBrowser (Debian package libwebkit2gtk-4.1-0)'), args: ['--automation'] });
    // WebKitWebDriver waits for ever, saying nothing, when the browser cannot open its display.
    session = WebDriver.createSession(new Executor(new HttpClient(driver.url)), capabilities);
    await within(60000, session.getSession(),
                           `WebKitWebDriver opened no session within 60 s: MiniBrowser could not start on display ${x.display}` +
                           ` (it needs an X display it can open). Driver said: ${driver.stderr() || 'nothing'}`);
    await session.manage().setTimeouts({ script: 30000, pageLoad: 30000 });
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
    if (session) await within(10000, session.quit(), 'no answer').catch(() => {});
    driver?.stop();
    x.stop();
  }
});
