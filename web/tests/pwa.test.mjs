// The page as an app: the folder tools/web serves (build/web/site) served on a free port of
// 127.0.0.1 by the server tools/web runs (python3 -m http.server). In Chromium: the manifest as
// the browser reads it, its icons (the PNGs are the SVG drawn), nothing against installing, the
// worker keeping the page, and the page opening and drawing with the network off; a new build's
// worker taking over and deleting the old build's cache; the page opened from disk asking for
// none of it. In Firefox ESR and WebKit: the page opened again and drawing once its server is gone.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { found, root } from './core.mjs';
import { launchChromium, launchChromiumProfile, pageFile } from './browser.mjs';
import { launchFirefox, startWebKit, within } from './drivers.mjs';
import { expectedControls, link, readPage } from './shared_address.mjs';

const siteDir = () => found(process.env.HAKORUNE_WEB_SITE ?? path.join(root, 'build/web/site'), 'the page\'s site');
const siteScript = path.join(root, 'web/site.mjs');
// What the worker keeps, by address in the folder ('' is the folder itself, start_url).
const keptFiles = ['', 'index.html', 'manifest.webmanifest', 'icon.svg', 'icon-192.png', 'icon-512.png', 'pdf-library.bin'];

// `dir` served by python3's http.server on a free port of 127.0.0.1, as tools/web serves it.
async function serve(dir) {
  const server = spawn('/usr/bin/python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1', '--directory', dir],
                       { stdio: ['ignore', 'pipe', 'ignore'] });
  const exited = new Promise((resolve) => server.once('exit', resolve));
  const port = await within(15000, new Promise((resolve, reject) => {
    let text = '';
    server.stdout.on('data', (d) => { text += d; const m = /port (\d+)/.exec(text); if (m) resolve(m[1]); });
    exited.then((code) => reject(new Error(`python3 -m http.server ended (${code}) before it listened`)));
  }), 'python3 -m http.server did not listen within 15 s').catch((e) => { server.kill(); throw e; });
  return {
    url: `http://127.0.0.1:${port}/`,
    stop: async () => { if (server.exitCode === null && server.signalCode === null) server.kill(); await exited; },
  };
}

// Builds the site of `page` (the page's text) into `dir`; answers the cache its worker names.
function buildSite(page, dir) {
  const file = path.join(path.dirname(dir), `${path.basename(dir)}.html`);
  writeFileSync(file, page);
  execFileSync(process.execPath, [siteScript, file, dir], { stdio: 'ignore' });
  return cacheOf(dir);
}
// The build's name in its worker; the cache it keeps is named for it and the scope (src/sw_caches.js).
const cacheOf = (dir) => /"(hakorune-[0-9a-f]{16})"/.exec(readFileSync(path.join(dir, 'sw.js'), 'utf8'))[1];

// Run in the page before its scripts: the workers it registers, and the policy violations.
const watch = `window.__registered = [];
if (navigator.serviceWorker) {
  const register = navigator.serviceWorker.register.bind(navigator.serviceWorker);
  navigator.serviceWorker.register = (url, ...rest) => { window.__registered.push(String(url)); return register(url, ...rest); };
}
window.__violations = [];
document.addEventListener('securitypolicyviolation', (e) => window.__violations.push(e.effectiveDirective + ' ' + e.blockedURI));`;

// Run in the page: chooses 10までのたしざん and presses プレビュー, as a teacher would.
function previewUnit() {
  const unit = document.getElementById('unit');
  unit.value = [...unit.options].find((o) => o.textContent === '10までのたしざん').value;
  unit.dispatchEvent(new Event('change'));
  document.getElementById('preview').click();
}
// Run in the page: the names of the sheets it shows.
const sheetNames = () => [...document.querySelectorAll('#sheets svg')].map((svg) => svg.getAttribute('aria-label'));
// Run in the page: the caches the origin has, each with the addresses it holds, sorted.
const cachesKept = async () => Promise.all((await caches.keys()).map(async (name) =>
  [name, (await (await caches.open(name)).keys()).map((r) => r.url).sort()]));

// Polls `probe` until it answers what `want` accepts; answers the last answer.
async function until(probe, want, ms, what) {
  const end = Date.now() + ms;
  for (;;) {
    const got = await probe();
    if (want(got)) return got;
    if (Date.now() > end) throw new Error(`${what} within ${ms / 1000} s: last ${JSON.stringify(got)}`);
    await new Promise((r) => setTimeout(r, 200));
  }
}

let chromium;
before(async () => { chromium = await launchChromium(); });
after(async () => { await chromium?.close(); });

// A page of `context` with its errors recorded.
async function chromiumPage(context) {
  await context.addInitScript(watch);
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  return { page, errors };
}
const ready = (page) => page.waitForSelector('html[data-ready="true"]', { timeout: 30000 });

// Run in a page showing an icon: each of `sources` drawn at its own size beside the SVG drawn at
// the same size, and the share of pixels where they are far apart (over 64 of 255 in a channel).
async function iconsAgainstSvg(sources) {
  const load = (src) => new Promise((resolve, reject) => {
    const img = new Image();
    img.onload = () => resolve(img);
    img.onerror = () => reject(new Error(`${src} did not load`));
    img.src = src;
  });
  const pixels = (img, size) => {
    const g = new OffscreenCanvas(size, size).getContext('2d');
    g.drawImage(img, 0, 0, size, size);
    return g.getImageData(0, 0, size, size).data;
  };
  const svg = await load('icon.svg');
  const out = [];
  for (const src of sources) {
    const img = await load(src);
    const [a, b] = [pixels(img, img.naturalWidth), pixels(svg, img.naturalWidth)];
    let apart = 0;
    for (let k = 0; k < a.length; k += 4) {
      if ([0, 1, 2, 3].some((c) => Math.abs(a[k + c] - b[k + c]) > 64)) apart += 1;
    }
    out.push({ src, size: `${img.naturalWidth}x${img.naturalHeight}`, apart: apart / (a.length / 4) });
  }
  return { svg: `${svg.naturalWidth}x${svg.naturalHeight}`, icons: out };
}

test('Chromium over http: the manifest and its icons, nothing against installing, the worker keeping the page, and the page drawing with the network off', async () => {
  const server = await serve(siteDir());
  const profile = mkdtempSync(path.join(tmpdir(), 'hakorune-profile-'));
  const context = await launchChromiumProfile(profile);
  try {
    const { page, errors } = await chromiumPage(context);
    await page.goto(server.url);
    await ready(page);
    const cdp = await context.newCDPSession(page);

    // The manifest as the browser reads it: no error, the app's name, the folder as its start and scope.
    const manifest = await cdp.send('Page.getAppManifest');
    assert.equal(manifest.url, `${server.url}manifest.webmanifest`);
    assert.deepEqual(manifest.errors, []);
    const data = JSON.parse(manifest.data);
    assert.equal(data.name, 'はこるね');
    assert.ok(data.short_name, 'a short name for the home screen');
    assert.equal(data.display, 'standalone');
    assert.equal(data.lang, 'ja');
    assert.match(data.theme_color, /^#[0-9a-f]{6}$/);
    assert.match(data.background_color, /^#[0-9a-f]{6}$/);
    for (const key of ['start_url', 'scope', 'id']) assert.equal(new URL(data[key], manifest.url).href, server.url, key);
    assert.deepEqual(data.icons.map((i) => `${i.src} ${i.sizes} ${i.type}`).sort(),
                     ['icon-192.png 192x192 image/png', 'icon-512.png 512x512 image/png', 'icon.svg any image/svg+xml']);
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, [], 'nothing stands against installing the page');
    assert.deepEqual(await page.evaluate(() => window.__violations), [], 'the policy admits the manifest, its icons and the worker');
    assert.deepEqual(await page.evaluate(() => window.__registered), ['sw.js']);

    // The icons load, each the size it says, and each PNG is the SVG drawn: Chromium's drawing of
    // the SVG and ImageMagick's differ at the shapes' edges (about 1 % of the pixels), a blank,
    // shifted or other picture in far more.
    const iconPage = await context.newPage();
    const response = await iconPage.goto(`${server.url}icon.svg`);
    assert.equal(response.headers()['content-type'], 'image/svg+xml');
    const drawn = await iconPage.evaluate(iconsAgainstSvg, ['icon-192.png', 'icon-512.png']);
    assert.equal(drawn.svg, '512x512');
    assert.deepEqual(drawn.icons.map((i) => i.size), ['192x192', '512x512']);
    for (const icon of drawn.icons) {
      assert.ok(icon.apart < 0.05, `${icon.src} is the SVG drawn: ${(100 * icon.apart).toFixed(1)} % of its pixels far apart`);
    }
    await iconPage.close();

    // The worker: registered once the page is ready, it controls the page from the next visit
    // and keeps one cache, the one this build's worker names, holding the page, the manifest and the icons.
    await within(30000, page.evaluate(() => navigator.serviceWorker.ready.then(() => true)), 'no worker became active within 30 s');
    await page.reload();
    await ready(page);
    assert.equal(await page.evaluate(() => navigator.serviceWorker.controller?.scriptURL), `${server.url}sw.js`);
    assert.deepEqual(await page.evaluate(cachesKept), [[`${cacheOf(siteDir())} ${server.url}`, keptFiles.map((f) => server.url + f).sort()]]);

    // The network off and the server gone: the page opens from what the worker kept, and draws.
    await context.setOffline(true);
    await server.stop();
    await page.reload();
    await ready(page);
    await page.evaluate(previewUnit);
    await page.waitForFunction(() => document.querySelectorAll('#sheets svg').length === 1);
    assert.deepEqual(await page.evaluate(sheetNames), ['問題No.1']);
    // A shared address opened offline at the page's other name gives its set.
    await page.goto(`${server.url}index.html#${link}`);
    await ready(page);
    const shown = await page.evaluate(readPage);
    assert.deepEqual(shown.controls, expectedControls);
    assert.equal(shown.sheets.length, 6);
    // The PDF writer, not in the page the tablet loads first, comes from the file the worker kept.
    assert.equal(await page.locator('#pdf-library').count(), 0);
    const [download] = await Promise.all([page.waitForEvent('download'),
                                          page.getByRole('button', { name: 'PDFをダウンロード' }).click()]);
    const pdf = readFileSync(await download.path());
    assert.equal(pdf.subarray(0, 5).toString('latin1'), '%PDF-');
    assert.ok(pdf.length > 10000, `a PDF of six sheets: ${pdf.length} bytes`);
    assert.deepEqual(await page.evaluate(() => window.__violations), [], 'the policy admits the PDF writer\'s file');

    assert.deepEqual(errors, []);
  } finally {
    await context.close();
    await server.stop();
    rmSync(profile, { recursive: true, force: true });
  }
});

test('a new build: its worker takes over at the next visit, the page comes from its cache, and the old build\'s cache is deleted', async () => {
  const dir = mkdtempSync(path.join(tmpdir(), 'hakorune-site-'));
  // The cache is named for the content: the same sources give the same page (faces and all) and
  // the same name, so rebuilding sends the tablets nothing new; another page gives another name.
  const builtPage = (name) => {
    const file = path.join(dir, name, 'hakorune.html');
    execFileSync(process.execPath, [path.join(root, 'web/build.mjs'), file], { stdio: 'ignore' });
    return readFileSync(file, 'utf8');
  };
  const page1 = builtPage('one');
  assert.ok(page1 === builtPage('two'), 'the page built twice from the same sources is the same text');
  const first = buildSite(page1, path.join(dir, 'site'));
  assert.equal(buildSite(page1, path.join(dir, 'again')), first);
  const page2 = page1.replace('</body>', '<!-- the second build --></body>');
  const second = buildSite(page2, path.join(dir, 'second'));
  assert.notEqual(second, first);

  const server = await serve(path.join(dir, 'site'));
  const context = await chromium.newContext();
  try {
    const { page, errors } = await chromiumPage(context);
    await page.goto(server.url);
    await ready(page);
    await within(30000, page.evaluate(() => navigator.serviceWorker.ready.then(() => true)), 'no worker became active within 30 s');
    assert.deepEqual((await page.evaluate(cachesKept)).map(([name]) => name), [`${first} ${server.url}`]);

    // The second build put in the folder served.
    buildSite(page2, path.join(dir, 'site'));
    await page.reload();
    await ready(page);
    await until(() => page.evaluate(cachesKept), (kept) => kept.length === 1 && kept[0][0] === `${second} ${server.url}`, 30000,
                'the new worker kept only its own cache');
    // With the network off, the page is the second build's.
    await context.setOffline(true);
    await page.reload();
    await ready(page);
    assert.equal(await page.evaluate(() => [...document.body.childNodes].some((n) => n.nodeType === Node.COMMENT_NODE &&
                                                                                  n.data === ' the second build ')), true);
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
    await server.stop();
    rmSync(dir, { recursive: true, force: true });
  }
});

test('two copies of the site in two folders of one server keep their own caches: a new build of one deletes only its own old cache', async () => {
  const dir = mkdtempSync(path.join(tmpdir(), 'hakorune-site-'));
  // A site is built from the single page, which still holds the PDF writer the site takes out.
  const page1 = readFileSync(pageFile(), 'utf8');
  mkdirSync(path.join(dir, 'served'));
  const first = buildSite(page1, path.join(dir, 'served', 'a'));
  assert.equal(buildSite(page1, path.join(dir, 'served', 'b')), first, 'the same build in both');
  const server = await serve(path.join(dir, 'served'));
  const context = await chromium.newContext();
  const [a, b] = [`${server.url}a/`, `${server.url}b/`];
  try {
    const { page, errors } = await chromiumPage(context);
    for (const copy of [a, b]) {
      await page.goto(copy);
      await ready(page);
      await within(30000, page.evaluate(() => navigator.serviceWorker.ready.then(() => true)), `no worker became active at ${copy} within 30 s`);
    }
    const names = async () => (await page.evaluate(cachesKept)).map(([name]) => name).sort();
    assert.deepEqual(await names(), [`${first} ${a}`, `${first} ${b}`]);
    const kept = Object.fromEntries(await page.evaluate(cachesKept));
    assert.deepEqual(kept[`${first} ${a}`], keptFiles.map((f) => a + f).sort(), 'each copy keeps its own files');

    // A new build in b: its worker takes over there and deletes b's old cache, not a's.
    const second = buildSite(page1.replace('</body>', '<!-- the second build --></body>'), path.join(dir, 'served', 'b'));
    await page.reload();
    await ready(page);
    await until(names, (got) => got.length === 2 && got.includes(`${second} ${b}`), 30000, 'the new worker in b kept its cache');
    assert.deepEqual(await names(), [`${first} ${a}`, `${second} ${b}`].sort());
    // a opens with the network off, from what its worker kept.
    await context.setOffline(true);
    await page.goto(a);
    await ready(page);
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
    await server.stop();
    rmSync(dir, { recursive: true, force: true });
  }
});

test('opened from disk beside its manifest, icons and worker: no worker registered, nothing fetched, no error', async () => {
  // With the network on: whatever the page asked for would be seen.
  const context = await chromium.newContext();
  try {
    const { page, errors } = await chromiumPage(context);
    const url = pathToFileURL(path.join(siteDir(), 'index.html')).href;
    const requests = [];
    page.on('request', (r) => { if (r.url() !== url) requests.push(r.url()); });
    await page.goto(url);
    await ready(page);
    await page.evaluate(previewUnit);
    await page.waitForFunction(() => document.querySelectorAll('#sheets svg').length === 1);
    assert.deepEqual(await page.evaluate(() => window.__registered), []);
    assert.equal(await page.locator('link[rel="manifest"]').count(), 0, 'no manifest linked from disk');
    assert.deepEqual(requests, []);
    assert.deepEqual(await page.evaluate(() => window.__violations), []);
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

// Firefox ESR and WebKit: a tab each, driven alike. `run` runs a function (sent as source) in
// the page with the arguments given, answering what it answers (a promise's value).
async function firefoxTab() {
  const browser = await launchFirefox();
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  const whenReady = () => page.waitForSelector('html[data-ready="true"]', { timeout: 30000 });
  return {
    name: 'Firefox',
    errors,
    open: async (url) => { await page.goto(url); await whenReady(); },
    reload: async () => { await page.reload(); await whenReady(); },
    run: (fn, ...args) => page.evaluate(fn, ...args),
    close: () => browser.close(),
  };
}

async function webkitTab() {
  const { By, until: located } = await import('selenium-webdriver');
  const { session, stop } = await startWebKit();
  const whenReady = () => session.wait(located.elementLocated(By.css('html[data-ready="true"]')), 30000,
                                       'the page never became ready in WebKit');
  return {
    name: 'WebKit',
    errors: null,  // WebDriver tells no page errors
    open: async (url) => { await session.get(url); await whenReady(); },
    reload: async () => { await session.navigate().refresh(); await whenReady(); },
    run: (fn, ...args) => session.executeScript(`return (${fn})(...arguments);`, ...args),
    close: stop,
  };
}

// Over http on 127.0.0.1: the worker keeps the page at the first visit, controls it at the
// next, and with the server gone the page opens again and プレビュー draws a sheet.
async function opensWithServerGone(tab) {
  const server = await serve(siteDir());
  try {
    await tab.open(server.url);
    assert.equal(await tab.run(() => isSecureContext && 'serviceWorker' in navigator), true,
                 `${tab.name} offers workers to a page on http://127.0.0.1`);
    await within(30000, tab.run(() => navigator.serviceWorker.ready.then(() => true)),
                 `${tab.name}: no worker became active within 30 s`);
    await tab.reload();
    assert.equal(await tab.run(() => navigator.serviceWorker.controller?.scriptURL ?? null), `${server.url}sw.js`,
                 `${tab.name}: the worker controls the page at the second visit`);
    await server.stop();
    await tab.reload();
    await tab.run(previewUnit);
    assert.deepEqual(await until(() => tab.run(sheetNames), (names) => names.length > 0, 30000, `${tab.name}: a sheet drawn`),
                     ['問題No.1']);
    if (tab.errors) assert.deepEqual(tab.errors, []);
  } finally {
    await tab.close();
    await server.stop();
  }
}

test('Firefox ESR over http: with the server gone the page opens again and draws', async () => {
  await opensWithServerGone(await firefoxTab());
});

test('WebKit (MiniBrowser) over http: with the server gone the page opens again and draws', async () => {
  await opensWithServerGone(await webkitTab());
});
