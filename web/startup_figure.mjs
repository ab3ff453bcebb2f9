// Figures, not a test: how long the page takes from opening it (file://) until its count line
// and its first preview are drawn, in headless Chromium, beside the floor: a bare page that
// inlines the same faces and shows one static sheet SVG (built here, as build/web/bare.html,
// from the built page's faces and the sheet the page draws for the same address).
// Runs alternate between the two, each in a fresh browser context; prints the median, fastest
// and slowest of each and the ratio of the medians (the goal is at most 1.5).
//   node web/startup_figure.mjs [RUNS]      (default 11 of each; needs build/web/hakorune.html)
import { readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { launchChromium, pageFile } from './tests/browser.mjs';

const runs = Number(process.argv[2] ?? 11);
const page = pageFile();
const dir = path.dirname(page);
// One sheet of twenty, drawn from the address on opening.
const fragment = '#add&first=1..9&second=1..9&answer=2..10&carry=mixed&problems=20&number=1&seed=7';

// Set in both pages before their own scripts run: the time (ms from the start of navigation)
// when the count line has its text, a sheet is in the page and the faces have loaded, taken at
// the next frame after, when it has been drawn.
const watch = `(() => {
  const drawn = () => document.getElementById('count-line')?.textContent && document.querySelector('#sheets svg text');
  const seen = new MutationObserver(() => {
    if (!drawn()) return;
    seen.disconnect();
    document.fonts.ready.then(() => requestAnimationFrame(() => setTimeout(() => { window.__drawnAt = performance.now(); })));
  });
  seen.observe(document, { childList: true, subtree: true, characterData: true });
})();`;

const browser = await launchChromium();
try {
  // The floor: the sheet the page draws, as static SVG, under the same count line, with the
  // same faces inlined as @font-face data.
  const context = await browser.newContext({ offline: true });
  const real = await context.newPage();
  await real.goto(pathToFileURL(page).href + fragment);
  await real.waitForSelector('html[data-ready="true"]');
  const sheet = await real.locator('#sheets svg').evaluate((svg) => svg.outerHTML);
  const countLine = await real.locator('#count-line').textContent();
  await context.close();
  const face = (family, file) => `@font-face { font-family: "${family}"; src: url(data:font/ttf;base64,${
    readFileSync(path.join(dir, 'fonts', file)).toString('base64')}) format("truetype"); }`;
  const bare = path.join(dir, 'bare.html');
  writeFileSync(bare, `<!doctype html>
<html lang="ja"><head><meta charset="utf-8"><meta name="viewport" content="width=device-width, initial-scale=1">
<title>bare</title><style>
${face('Hakorune Mincho', 'hakorune-mincho.ttf')}
${face('Hakorune Gothic', 'hakorune-gothic.ttf')}
.page { display: block; width: 100%; max-width: 640px; height: auto; border: 1px solid #888; margin: 0 auto; }
</style></head><body>
<p id="count-line" role="status">${countLine}</p>
<section id="sheets">${sheet}</section>
</body></html>
`);

  async function once(url) {
    const c = await browser.newContext({ offline: true });
    try {
      const p = await c.newPage();
      await p.addInitScript(watch);
      await p.goto(url);
      await p.waitForFunction(() => window.__drawnAt !== undefined, null, { timeout: 60000 });
      return await p.evaluate(() => window.__drawnAt);
    } finally {
      await c.close();
    }
  }
  const times = { page: [], bare: [] };
  await once(pathToFileURL(page).href + fragment);  // warm the disk cache for both
  await once(pathToFileURL(bare).href);
  for (let k = 0; k < runs; ++k) {
    times.page.push(await once(pathToFileURL(page).href + fragment));
    times.bare.push(await once(pathToFileURL(bare).href));
  }
  const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
  const line = (name, xs) => `${name}: median ${median(xs).toFixed(0)} ms (fastest ${Math.min(...xs).toFixed(0)}, slowest ${Math.max(...xs).toFixed(0)})`;
  console.log(line('the page', times.page));
  console.log(line('the bare page', times.bare));
  console.log(`ratio of the medians: ${(median(times.page) / median(times.bare)).toFixed(2)} (goal: at most 1.5)`);
} finally {
  await browser.close();
}
