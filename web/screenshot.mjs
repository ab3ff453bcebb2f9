// The README's pictures of the page, from the built page in headless Chromium: the 単元
// 「10までのたしざん」, 問題番号 3, プレビュー; on a desktop's screen (1280 × 900: the settings
// and the sheet side by side) and a phone's (390 × 844, touch; the form from its top, where
// the page is left before プレビュー brings the sheet into view).
//   node web/screenshot.mjs OUT_DIR
import path from 'node:path';
import { launchChromium, openPage } from './tests/browser.mjs';

const out = path.resolve(process.argv[2] ?? 'docs');
const screens = [
  ['web.png', { viewport: { width: 1280, height: 900 } }],
  ['web-phone.png', { viewport: { width: 390, height: 844 }, deviceScaleFactor: 1, isMobile: true, hasTouch: true }],
];
const browser = await launchChromium();
try {
  for (const [name, screen] of screens) {
    const { context, page } = await openPage(browser, screen);
    await page.getByLabel('単元').selectOption({ label: '10までのたしざん' });
    await page.getByLabel('問題番号').fill('3');
    await page.getByRole('button', { name: 'プレビュー' }).click();
    await page.evaluate(() => window.scrollTo(0, 0));  // the form from its top, the buttons below it
    await page.screenshot({ path: path.join(out, name) });
    console.log(path.join(out, name));
    await context.close();
  }
} finally {
  await browser.close();
}
