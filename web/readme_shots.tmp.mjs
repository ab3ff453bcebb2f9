// Temporary: pictures of the practice screen and its result for the README.
import { launchChromium, openPage } from './tests/browser.mjs';
const link = process.argv[2];
const browser = await launchChromium();
const touch = { viewport: { width: 390, height: 844 }, isMobile: true, hasTouch: true, deviceScaleFactor: 1 };
const { context, page } = await openPage(browser, touch, `#${link}`);
await page.waitForSelector('html[data-ready="true"]');
await page.waitForTimeout(500);
await page.screenshot({ path: '/tmp/shots/practice-start.png' });
const names = await page.evaluate(() => [...document.querySelectorAll('#practice button')].map((b) => b.getAttribute('aria-label') || b.textContent.trim()));
console.log(JSON.stringify(names));
console.log(await page.locator('#practice').innerText());
await browser.close();
