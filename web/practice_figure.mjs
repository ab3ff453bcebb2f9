// A figure, not a test: れんしゅう's tap to mark. From a tap on こたえる (its pointerdown) to the
// mark painted (the status region's new text in the page, then the next frame: a
// requestAnimationFrame and a task after it), on the built page's practice screen, against a
// bare page that only echoes the tap (its status text and a red ring, shown on the click). Both
// in one headless Chromium with a touch screen, taps alternating between the two; each tap
// measured by performance marks in its page. Prints the medians, their ratio (the goal: at most
// 1.2) and the load average.
//   node web/practice_figure.mjs [TAPS]     (default 100 of each; needs build/web/hakorune.html)
import { readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { launchChromium, pageFile } from './tests/browser.mjs';
import { solve } from './tests/practice_flow.mjs';

const taps = Number(process.argv[2] ?? 100);
const page = pageFile();
const link = 'add&first=1..9&second=1..9&answer=2..18&carry=mixed&problems=20&number=1&sheets=1&seed=7&practice';

// In both pages before their own scripts: the tap's time, and the time the mark is painted.
const watch = `(() => {
  let start = null;
  document.addEventListener('pointerdown', (e) => {
    if (e.target.closest && e.target.closest('#answer-key')) { start = e.timeStamp; performance.mark('tap', { startTime: e.timeStamp }); }
  }, true);
  new MutationObserver((records) => {
    if (start === null || !records.some((r) => r.target.id === 'practice-status' && r.addedNodes.length)) return;
    const from = start;
    start = null;
    requestAnimationFrame(() => setTimeout(() => {
      performance.mark('painted');
      performance.measure('tap to mark', { start: from, end: performance.now() });
    }));
  }).observe(document, { childList: true, subtree: true });
})();`;

const bare = path.join(path.dirname(page), 'bare-tap.html');
writeFileSync(bare, `<!doctype html>
<html lang="ja"><head><meta charset="utf-8"><meta name="viewport" content="width=device-width, initial-scale=1">
<title>bare tap</title><style>
body { font: 1.5rem system-ui, sans-serif; }
#problem { position: relative; text-align: center; font-size: 4rem; }
#maru { position: absolute; left: 50%; top: 50%; width: 1.7em; height: 1.7em; transform: translate(-50%, -50%);
  border: 0.14em solid rgba(230, 0, 0, 0.85); border-radius: 50%; }
[hidden] { display: none !important; }
button { min-height: 64px; min-width: 200px; font-size: 1.8rem; touch-action: manipulation; }
</style></head><body>
<div id="problem">5＋2＝<span id="box">7</span><span id="maru" hidden></span></div>
<p id="practice-status" role="status" aria-live="polite"></p>
<button id="answer-key" type="button">こたえる</button>
<script>
const status = document.getElementById('practice-status');
const maru = document.getElementById('maru');
document.getElementById('answer-key').addEventListener('click', () => {
  maru.hidden = !maru.hidden;
  status.replaceChildren(document.createTextNode('せいかい'));
});
</script>
</body></html>
`);

const touch = { offline: true, viewport: { width: 390, height: 844 }, isMobile: true, hasTouch: true };
const measured = (p) => p.evaluate(() => performance.getEntriesByName('tap to mark').length);

const browser = await launchChromium();
try {
  const open = async (url) => {
    const context = await browser.newContext(touch);
    const p = await context.newPage();
    await p.addInitScript(watch);
    await p.goto(url);
    return p;
  };
  const real = await open(`${pathToFileURL(page).href}#${link}`);
  await real.waitForSelector('html[data-ready="true"]');
  const echo = await open(pathToFileURL(bare).href);
  const key = (name) => real.getByRole('button', { name, exact: true });

  // One tap on the practice screen: the problem shown is answered right, its digits tapped,
  // then こたえる tapped and the mark waited for.
  async function tapReal() {
    const ready = () => document.getElementById('maru').hidden && document.getElementById('box').textContent === '';
    await real.waitForFunction(() => document.getElementById('practice').dataset.state === 'result' ||
                               (document.getElementById('maru').hidden && document.getElementById('box').textContent === ''));
    if (await real.evaluate(() => document.getElementById('practice').dataset.state === 'result')) {
      await key('さいしょから もういちど').tap();
    }
    await real.waitForFunction(ready);
    const p = solve(`${await real.locator('#before').textContent()}□${await real.locator('#after').textContent()}`);
    for (const c of String(p.give)) await key(c).tap();
    const before = await measured(real);
    await key('こたえる').tap();
    await real.waitForFunction((n) => performance.getEntriesByName('tap to mark').length > n, before);
  }
  async function tapBare() {
    const before = await measured(echo);
    await echo.getByRole('button', { name: 'こたえる' }).tap();
    await echo.waitForFunction((n) => performance.getEntriesByName('tap to mark').length > n, before);
  }
  // A few of each first, not counted: the pages' first frames and compiles.
  for (let k = 0; k < 3; ++k) { await tapReal(); await tapBare(); }
  const times = async (p) => p.evaluate(() => performance.getEntriesByName('tap to mark').map((e) => e.duration));
  const skip = { real: (await times(real)).length, bare: (await times(echo)).length };
  for (let k = 0; k < taps; ++k) { await tapReal(); await tapBare(); }
  const got = { real: (await times(real)).slice(skip.real), bare: (await times(echo)).slice(skip.bare) };
  const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return (s[(s.length - 1) >> 1] + s[s.length >> 1]) / 2; };
  const line = (name, xs) => `${name}: median ${median(xs).toFixed(1)} ms (fastest ${Math.min(...xs).toFixed(1)}, slowest ${Math.max(...xs).toFixed(1)}, ${xs.length} taps)`;
  console.log(line('the practice screen', got.real));
  console.log(line('the bare page', got.bare));
  console.log(`ratio of the medians: ${(median(got.real) / median(got.bare)).toFixed(2)} (goal: at most 1.2)`);
  console.log(`load average: ${readFileSync('/proc/loadavg', 'utf8').split(' ').slice(0, 3).join(' ')}`);
} finally {
  await browser.close();
}
