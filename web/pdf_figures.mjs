// Figures, not a test: how long PDFをダウンロード takes in headless Chromium, from the click to
// the file, for sets of sheets with keys (「10までのたしざん」, keys after each sheet), and the
// most memory the page's renderer process held while making each (its peak resident size,
// VmHWM, read from /proc; each set runs in a fresh context, so in a fresh renderer), with the
// JavaScript heap after, the renderer's CPU time (less bent by a busy machine than the time
// on the clock), and the time for 1000 sheets against that for 100. Sets the page
// refuses are reported as refused. With --draw, the same for まとめて作る: the set drawn in the
// page for printing, until its last page has been drawn. The fields are filled as a teacher
// fills them, so the PDF library is being unpacked before the click; with --cold they are set
// without touching the class-set fields and the click starts it.
//   node web/pdf_figures.mjs [--draw] [--cold] [SHEETS...]      (default: 30 30 100 1000)
import { readFileSync, readdirSync } from 'node:fs';
import { launchChromium, openPage } from './tests/browser.mjs';

// Process ids under `pid` (children, their children, ...).
function descendants(pid) {
  const parentOf = new Map();
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
      parentOf.set(Number(entry), Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]));
    } catch { /* gone */ }
  }
  const found = [];
  const walk = (p) => { for (const [child, parent] of parentOf) if (parent === p) { found.push(child); walk(child); } };
  walk(pid);
  return found;
}
const status = (pid) => { try { return readFileSync(`/proc/${pid}/status`, 'utf8'); } catch { return ''; } };
const cmdline = (pid) => { try { return readFileSync(`/proc/${pid}/cmdline`, 'utf8'); } catch { return ''; } };
// CPU seconds a process has used (user and system), from /proc/PID/stat.
const cpu = (pid) => {
  try {
    const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
    const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    return (Number(fields[11]) + Number(fields[12])) / 100;
  } catch { return 0; }
};
const kib = (text, field) => Number(text.match(new RegExp(`^${field}:\\s+(\\d+) kB`, 'm'))?.[1] ?? 0);
const renderers = () => descendants(process.pid).filter((pid) => cmdline(pid).includes('--type=renderer'));

const b = await launchChromium();
const draw = process.argv.includes('--draw');
const cold = process.argv.includes('--cold');
const args = process.argv.slice(2).filter((a) => a !== '--draw' && a !== '--cold');
const counts = args.length ? args : ['30', '30', '100', '1000'];
const what = draw ? 'drawn' : cold ? 'as a PDF, library unpacked on the click' : 'as a PDF';
const seconds = {};
for (const sheets of counts) {
  const before = new Set(renderers());
  const { context, page } = await openPage(b, { acceptDownloads: true });
  const mine = renderers().filter((pid) => !before.has(pid));
  await page.getByLabel('単元').selectOption({ label: '10までのたしざん' });
  if (cold) {
    await page.evaluate((n) => {
      const field = document.getElementById('sheet-count');
      field.value = n;
      field.dispatchEvent(new Event('input'));
      const after = document.querySelector('input[name="answers"][value="1"]');
      after.checked = true;
      after.dispatchEvent(new Event('change'));
    }, sheets);
  } else {
    await page.getByLabel('枚数').fill(sheets);
    await page.getByRole('radio', { name: 'シートごと', exact: true }).check();
  }
  const cpu0 = mine.reduce((sum, pid) => sum + cpu(pid), 0);
  const t0 = Date.now();
  const downloaded = draw ? null : page.waitForEvent('download', { timeout: 3600000 }).then((d) => d.path(), () => null);
  await page.getByRole('button', { name: draw ? 'まとめて作る' : 'PDFをダウンロード' }).click({ timeout: 3600000 });
  const refusal = await page.locator('#refusal').textContent();
  if (refusal) {
    console.log(sheets, 'sheets + keys', what, 'refused:', refusal);
  } else {
    if (draw) {  // drawn in slices: until the progress is gone, and the frame after
      await page.waitForFunction(() => document.getElementById('working').hidden, null, { timeout: 3600000 });
      await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve))));
    }
    else await downloaded;
    seconds[sheets] = (Date.now() - t0) / 1000;
    const used = mine.reduce((sum, pid) => sum + cpu(pid), 0) - cpu0;
    const peak = Math.max(...mine.map((pid) => kib(status(pid), 'VmHWM')));
    const heap = await page.evaluate(() => performance.memory ? performance.memory.usedJSHeapSize : 0);
    console.log(sheets, 'sheets + keys', what + ':', seconds[sheets], 's (renderer CPU', used.toFixed(2), 's); renderer peak', (peak / 1024).toFixed(0),
                'MiB; JS heap after', (heap / 1048576).toFixed(1), 'MiB');
  }
  await context.close();
}
await b.close();
if (seconds['100'] && seconds['1000']) console.log('1000 / 100 sheets:', (seconds['1000'] / seconds['100']).toFixed(1), '(goal: at most 11)');
