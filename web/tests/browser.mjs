// Debian's Chromium driven by playwright-core, headless, with nothing of its own reaching out.
import { chromium } from 'playwright-core';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { found, root } from './core.mjs';

export const pageFile = () => found(process.env.HAKORUNE_WEB_PAGE ?? path.join(root, 'build/web/hakorune.html'), 'the built page');
export const pageUrl = () => pathToFileURL(pageFile()).href;

const launchOptions = () => ({
  executablePath: found('/usr/lib/chromium/chromium', "Debian's chromium"),
  headless: true,
  args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update',
         '--no-first-run', '--disable-sync'],
});

export async function launchChromium() {
  return chromium.launch(launchOptions());
}

// A browser with a profile kept in `dir`, as a teacher's is: its one context is not a private
// window (where Chromium offers no installing).
export async function launchChromiumProfile(dir) {
  return chromium.launchPersistentContext(dir, launchOptions());
}

// A page opened on the built file (at `fragment`), offline, recording every request but the
// file itself. `initScript` runs in the page before its own scripts.
export async function openPage(browser, { initScript, ...options } = {}, fragment = '') {
  const context = await browser.newContext({ offline: true, ...options });
  if (initScript) await context.addInitScript(initScript);
  const page = await context.newPage();
  const requests = [];
  const url = pageUrl() + fragment;
  page.on('request', (r) => { if (r.url() !== url && r.url() !== pageUrl()) requests.push(r.url()); });
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  await page.goto(url);
  await page.waitForSelector('html[data-ready="true"]');
  return { context, page, requests, errors };
}
