// Figures, not a test: how long the page takes from opening it (file://) until its count line
// and its first preview are drawn, in headless Chromium, beside two floors, both built here
// from what the page shows for the same address:
//   bare.html    a bare page that inlines the same faces and shows one static sheet SVG
//                under the count line (the goal: at most 1.5 times it);
//   markup.html  the page's own markup as it stands once drawn (the form with its choices,
//                the sheet SVG, the notes) without any script, the faces as @font-face data
//                (the goal: at most 1.3 times it).
// Runs alternate between the three, each in a fresh browser context; prints the median,
// fastest and slowest of each, the ratios of the medians, and the load average.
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
  const drawnPage = await real.evaluate(() => document.documentElement.outerHTML);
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

  const markup = path.join(dir, 'markup.html');
  const withoutScripts = drawnPage.replace(/<script\b[^>]*>[\s\S]*?<\/script>/gi, '');
  if (/<script/i.test(withoutScripts) || !withoutScripts.includes('<svg')) throw new Error('the drawn page did not come apart as expected');
  writeFileSync(markup, `<!doctype html>\n${withoutScripts.replace('</head>', () => `<style>
${face('Hakorune Mincho', 'hakorune-mincho.ttf')}
${face('Hakorune Gothic', 'hakorune-gothic.ttf')}
</style></head>`)}`);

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
  const times = { page: [], bare: [], markup: [] };
  const urls = { page: pathToFileURL(page).href + fragment, bare: pathToFileURL(bare).href, markup: pathToFileURL(markup).href };
  for (const url of Object.values(urls)) await once(url);  // warm the disk cache for each
  for (let k = 0; k < runs; ++k) {
    for (const [name, url] of Object.entries(urls)) times[name].push(await once(url));
  }
  const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
  const line = (name, xs) => `${name}: median ${median(xs).toFixed(0)} ms (fastest ${Math.min(...xs).toFixed(0)}, slowest ${Math.max(...xs).toFixed(0)})`;
  console.log(line('the page', times.page));
  console.log(line('the bare page', times.bare));
  console.log(line('the page\'s markup without script', times.markup));
  console.log(`ratio of the medians to the bare page: ${(median(times.page) / median(times.bare)).toFixed(2)} (goal: at most 1.5)`);
  console.log(`ratio of the medians to the page's markup: ${(median(times.page) / median(times.markup)).toFixed(2)} (goal: at most 1.3)`);
  console.log(`load average: ${readFileSync('/proc/loadavg', 'utf8').split(' ').slice(0, 3).join(' ')}`);
} finally {
  await browser.close();
}
