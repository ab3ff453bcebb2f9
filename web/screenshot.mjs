// The README's pictures of the page, from the built page in headless Chromium: the 単元
// 「10までのたしざん」, 問題番号 3, プレビュー; on a desktop-sized and a phone-sized screen.
//   node web/screenshot.mjs OUT_DIR
import path from 'node:path';
import { launchChromium, openPage } from './tests/browser.mjs';

const out = path.resolve(process.argv[2] ?? 'docs');
const browser = await launchChromium();
try {
  for (const [name, viewport] of [['web.png', { width: 1000, height: 1400 }], ['web-phone.png', { width: 360, height: 740 }]]) {
    const { context, page } = await openPage(browser, { viewport });
    await page.getByLabel('単元').selectOption({ label: '10までのたしざん' });
    await page.getByLabel('問題番号').fill('3');
    await page.getByRole('button', { name: 'プレビュー' }).click();
    await page.screenshot({ path: path.join(out, name), fullPage: name === 'web.png' });
    console.log(path.join(out, name));
    await context.close();
  }
} finally {
  await browser.close();
}
