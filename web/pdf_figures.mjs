// Figures, not a test: how long PDFをダウンロード takes in headless Chromium for 30, 100 and 1000
// sheets with keys (「10までのたしざん」, keys after each sheet), and the JavaScript heap after.
//   node web/pdf_figures.mjs [SHEETS...]      (default: 30 30 100 1000)
import { launchChromium, openPage } from './tests/browser.mjs';
const b = await launchChromium();
const counts = process.argv.length > 2 ? process.argv.slice(2) : ['30', '30', '100', '1000'];
for (const sheets of counts) {
  const { context, page } = await openPage(b, { acceptDownloads: true });
  await page.getByLabel('単元').selectOption({ label: '10までのたしざん' });
  await page.getByLabel('枚数').fill(sheets);
  await page.getByRole('radio', { name: 'シートごと', exact: true }).check();
  const t0 = Date.now();
  const [d] = await Promise.all([page.waitForEvent('download', { timeout: 300000 }), page.getByRole('button', { name: 'PDFをダウンロード' }).click()]);
  await d.path();
  const mem = await page.evaluate(() => performance.memory ? performance.memory.usedJSHeapSize : 0);
  console.log(sheets, 'sheets + keys:', (Date.now() - t0) / 1000, 's; JS heap after', (mem / 1048576).toFixed(1), 'MiB');
  await context.close();
}
await b.close();
