// Figures, not a test: きろく with many practices stored, in headless Chromium. A thousand
// practices of twenty problems (three forms of sheet, over most of a year) are made by the
// core's marking and stored with the page's own saveRecord, as texts alone (as a page that
// kept no summaries left them); then, each in the same page:
//   open    from the click on 「きろく」 until the chart and the first rows are drawn, and until
//           the list holds every record, each at the frame after (the goal: within 200 ms):
//           once, the first opening, which makes every summary; then after the page has been
//           idle a while, again in the same page, and clicked as soon as the page is ready
//           (before it has read anything);
//           and, for the floor, clicked as soon as the page is ready with nothing stored;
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

// In the page: the milliseconds from a click on `button` until each of `marks` holds, each
// taken at the frame after. The marks: the screen is up with the chart and the first rows
// ('opened'); every one of `rows` rows is in the list ('listed'); the CSV is handed over ('csv').
// (Named, not given as text: the page's policy lets nothing evaluate text.)
const timeClick = async ([button, marks, rows]) => {
  const checks = {
    opened: () => !document.getElementById('records').hidden
      && document.querySelector('#records-chart svg circle') !== null
      && document.querySelector('#records-list tbody tr') !== null,
    listed: () => document.getElementById('records').dataset.drawn === 'true'
      && document.querySelectorAll('#records-list tbody tr').length === rows,
    csv: () => window.__csv !== null,
  };
  const t0 = performance.now();
  const times = [];
  document.getElementById(button).click();
  for (const mark of marks) {
    await new Promise((resolve) => {
      const check = () => { if (checks[mark]()) resolve(); else setTimeout(check, 1); };
      check();
    });
    await new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve)));
    times.push(performance.now() - t0);
  }
  return times;
};
const opened = 'opened';
const listed = 'listed';

const browser = await launchChromium();
try {
  const { context, page, errors } = await openPage(browser, { acceptDownloads: true });
  await page.evaluate(recordsScript);
  await page.evaluate(async (list) => {
    for (const text of list) await globalThis.hakoruneRecords.saveRecord(text);
  }, texts);
  // The file handed to the browser is kept, and the anchor that hands it noted, not followed.
  const noteFiles = () => {
    const made = URL.createObjectURL;
    URL.createObjectURL = (blob) => { window.__blob = blob; return made(blob); };
    HTMLAnchorElement.prototype.click = function click() { window.__csv = this.href; };
  };
  const figures = { empty: [], cold: [], coldAll: [], idle: [], idleAll: [], again: [], againAll: [], csv: [] };
  const fresh = async () => {
    await page.reload();
    await page.waitForSelector('html[data-ready="true"]');
  };
  // The first opening: the database upgraded, every record's summary made and kept.
  await fresh();
  const [first, firstAll] = await page.evaluate(timeClick, ['records-open', [opened, listed], practices]);
  await page.evaluate(() => document.getElementById('records-back').click());
  for (let k = 0; k < runs; ++k) {
    // Cold: clicked as soon as the page is ready, before it has read anything.
    await fresh();
    const [cold, coldAll] = await page.evaluate(timeClick, ['records-open', [opened, listed], practices]);
    figures.cold.push(cold);
    figures.coldAll.push(coldAll);
    await page.evaluate(() => document.getElementById('records-back').click());
    // Again, in the same page.
    const [again, againAll] = await page.evaluate(timeClick, ['records-open', [opened, listed], practices]);
    figures.again.push(again);
    figures.againAll.push(againAll);
    await page.evaluate(noteFiles);
    await page.evaluate(() => { window.__csv = null; });
    figures.csv.push((await page.evaluate(timeClick, ['records-csv', ['csv'], practices]))[0]);
    if (k === 0) {
      const rows = await page.evaluate(async () => (await window.__blob.text()).split('\r\n').length - 2);
      if (rows !== practices * 20) throw new Error(`the CSV has ${rows} rows, not ${practices * 20}`);
    }
    // After the page has been idle a while (the records read and made ready meanwhile).
    await fresh();
    await page.waitForTimeout(4000);
    const [idle, idleAll] = await page.evaluate(timeClick, ['records-open', [opened, listed], practices]);
    figures.idle.push(idle);
    figures.idleAll.push(idleAll);
  }
  // The floor: the same, clicked as soon as the page is ready, with nothing stored: what the
  // page's own start costs the first opening, records or none.
  await page.evaluate(recordsScript);
  await page.evaluate(() => globalThis.hakoruneRecords.clearRecords());
  for (let k = 0; k < runs; ++k) {
    await fresh();
    figures.empty.push((await page.evaluate(timeClick, ['records-open', [listed], 0]))[0]);
    await page.evaluate(() => document.getElementById('records-back').click());
  }
  if (errors.length > 0) throw new Error(errors.join('\n'));
  await context.close();
  const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
  const line = (name, xs) => `${name}: median ${median(xs).toFixed(0)} ms (fastest ${Math.min(...xs).toFixed(0)}, `
    + `slowest ${Math.max(...xs).toFixed(0)})`;
  console.log(`${practices} practices of 20 problems stored, ${runs} runs; goals: きろく open within 200 ms, the CSV within 1000 ms`);
  console.log(`きろく opened the first time, every summary made: ${first.toFixed(0)} ms (every row listed: ${firstAll.toFixed(0)} ms)`);
  console.log(line('きろく opened (chart and first rows), the page idle a while before', figures.idle));
  console.log(line('  every row listed', figures.idleAll));
  console.log(line('きろく opened again in the same page', figures.again));
  console.log(line('  every row listed', figures.againAll));
  console.log(line('きろく opened as soon as the page is ready (nothing read yet)', figures.cold));
  console.log(line('  every row listed', figures.coldAll));
  console.log(line('  the same with nothing stored (the page\'s own start)', figures.empty));
  console.log(line(`their CSV written (${practices * 20} rows)`, figures.csv));
  console.log(`load average: ${readFileSync('/proc/loadavg', 'utf8').split(' ').slice(0, 3).join(' ')}`);
} finally {
  await browser.close();
}
