// Figures, not a test: きろく with many practices stored, in headless Chromium. A thousand
// practices of twenty problems (three forms of sheet, over most of a year) are made by the
// core's marking and stored with the page's own saveRecord; then, each in the same page:
//   open    from the click on 「きろく」 until the list holds every record and the chart is
//           drawn, at the frame after (the goal: within 200 ms);
//   csv     from the click on 「CSVでほぞん」 until the file is handed to the browser (the goal:
//           within 1 s), its rows checked.
// Prints the median, fastest and slowest of each over RUNS, and the load average.
//   node web/records_figure.mjs [RUNS] [PRACTICES]   (default 9 and 1000; needs build/web/hakorune.html)
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { build } from 'esbuild';
import { loadCore } from './tests/core.mjs';
import { launchChromium, openPage } from './tests/browser.mjs';

const runs = Number(process.argv[2] ?? 9);
const practices = Number(process.argv[3] ?? 1000);
const web = path.dirname(new URL(import.meta.url).pathname);

const core = await loadCore();
const addresses = [
  'add&first=1..9&second=1..9&answer=2..18&carry=mixed&problems=20&number=1',
  'sub&first=10..18&second=1..9&answer=1..17&carry=all&problems=20&number=1',
  'add&first=10..90&second=10..90&answer=20..100&fix=first10&fix=second10&carry=none&problems=20&number=1&blank=second',
];
// Practice k: a sheet of one of the forms, the pupil right on about four in five at once.
const texts = [];
const start = Date.parse('2026-04-06T00:00:00Z');
for (let k = 0; k < practices; ++k) {
  const address = `${addresses[k % 3]}&seed=${k + 1}`;
  const link = core.readLink(address);
  const set = core.makeClassSet(link.settings, 1, link.seed, 0);
  const problems = set.problems(0);
  set.delete();
  const hidden = (p) => [p.answer, p.first, p.second][link.settings.blankPlace];
  const answers = [];
  const ms = [];
  problems.forEach((p, i) => {
    const right = (k * 7 + i * 3) % 5 !== 0;
    if (right) answers.push(hidden(p)); else answers.push(hidden(p) + 1, hidden(p) + 2);
    ms.push(...(right ? [2000 + (i * 37 + k) % 3000] : [2500, 1500]));
  });
  const date = new Date(start + k * 6.5 * 3600 * 1000).toISOString();
  const text = core.practiceRecordText(address, answers, ms, date, k % 2 ? 'はると' : 'ゆい');
  if (!text) throw new Error(`no record for ${address}`);
  texts.push(text);
}

const recordsScript = (await build({
  entryPoints: [path.join(web, 'src/records.js')], bundle: true, write: false, format: 'iife',
  globalName: 'hakoruneRecords', target: ['es2020'],
})).outputFiles[0].text;

// In the page: the milliseconds from a click on `button` until `done()` holds, at the frame after.
const timeClick = async ([button, doneText]) => {
  const done = new Function(doneText);
  const t0 = performance.now();
  document.getElementById(button).click();
  await new Promise((resolve) => {
    const check = () => { if (done()) resolve(); else setTimeout(check, 1); };
    check();
  });
  await new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve)));
  return performance.now() - t0;
};

const browser = await launchChromium();
try {
  const { context, page, errors } = await openPage(browser, { acceptDownloads: true });
  await page.evaluate(recordsScript);
  await page.evaluate(async (list) => {
    for (const text of list) await globalThis.hakoruneRecords.saveRecord(text);
  }, texts);
  // The file handed to the browser is kept, and the anchor that hands it noted, not followed.
  await page.evaluate(() => {
    const made = URL.createObjectURL;
    URL.createObjectURL = (blob) => { window.__blob = blob; return made(blob); };
    HTMLAnchorElement.prototype.click = function click() { window.__csv = this.href; };
  });
  const listed = `return document.querySelectorAll('#records-list tbody tr').length === ${practices}
    && document.querySelector('#records-chart svg circle') !== null;`;
  const open = [];
  const csv = [];
  for (let k = 0; k < runs; ++k) {
    open.push(await page.evaluate(timeClick, ['records-open', listed]));
    await page.evaluate(() => { window.__csv = null; });
    csv.push(await page.evaluate(timeClick, ['records-csv', 'return window.__csv !== null;']));
    if (k === 0) {
      const rows = await page.evaluate(async () => (await window.__blob.text()).split('\r\n').length - 2);
      if (rows !== practices * 20) throw new Error(`the CSV has ${rows} rows, not ${practices * 20}`);
    }
    await page.evaluate(() => document.getElementById('records-back').click());
  }
  if (errors.length > 0) throw new Error(errors.join('\n'));
  await context.close();
  const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
  const line = (name, xs, goal) => `${name}: median ${median(xs).toFixed(0)} ms (fastest ${Math.min(...xs).toFixed(0)}, `
    + `slowest ${Math.max(...xs).toFixed(0)}; goal: within ${goal} ms)`;
  console.log(`${practices} practices of 20 problems stored, ${runs} runs`);
  console.log(line('きろく opened, listed and charted', open, 200));
  console.log(line(`their CSV written (${practices * 20} rows)`, csv, 1000));
  console.log(`load average: ${readFileSync('/proc/loadavg', 'utf8').split(' ').slice(0, 3).join(' ')}`);
} finally {
  await browser.close();
}
