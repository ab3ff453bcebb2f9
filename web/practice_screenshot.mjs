// The README's pictures of the pupil's screen, from the built page in headless Chromium, by taps:
//   practice.png         a phone (390 × 844): 「10までのたしざん」's first problem answered right,
//                        its まる and 「せいかい」 shown
//   practice-result.png  the same practice done, the third problem wrong twice: the result
//   practice-tablet.png  a tablet held sideways (1024 × 768): a 百ます, its first cells answered,
//                        the pad beside the grid
//   node web/practice_screenshot.mjs OUT_DIR
import path from 'node:path';
import { launchChromium, openPage } from './tests/browser.mjs';

const out = path.resolve(process.argv[2] ?? 'docs');
const sheet = '#add&first=1..9&second=1..9&answer=2..10&problems=10&number=1&sheets=1&answers=none&seed=7&practice';
const grid = '#add&first=0..9&second=0..9&answer=0..18&grid=10&number=1&sheets=1&answers=none&seed=3&practice';
const touch = { deviceScaleFactor: 1, isMobile: true, hasTouch: true };

// The number that answers the problem shown ("5＋□＝7" gives 2).
const answerOf = (page) => page.evaluate(() => {
  const before = document.getElementById('before').textContent;
  const after = document.getElementById('after').textContent;
  const m = /^(\d+)([＋－])(\d+)＝$/.exec(before);
  if (m && after === '') return m[2] === '＋' ? Number(m[1]) + Number(m[3]) : Number(m[1]) - Number(m[3]);
  throw new Error(`not a problem with its answer to write: ${before}□${after}`);
});
const tapNumber = async (page, n) => {
  for (const c of String(n)) await page.locator(`#pad [data-key="${c}"]`).tap();
  await page.locator('#answer-key').tap();
};
const progressIs = (page, k, count) =>
  page.waitForFunction(([k, count]) => document.getElementById('practice-progress').textContent === `${k} / ${count}` &&
    document.getElementById('maru').hidden && document.getElementById('box').textContent === '', [k, count]);

const browser = await launchChromium();
try {
  {
    const { context, page } = await openPage(browser, { viewport: { width: 390, height: 844 }, ...touch }, sheet);
    await progressIs(page, 1, 10);
    await tapNumber(page, await answerOf(page));
    await page.waitForSelector('#maru:not([hidden])');
    await page.screenshot({ path: path.join(out, 'practice.png') });
    for (let k = 2; k <= 10; ++k) {
      await progressIs(page, k, 10);
      const right = await answerOf(page);
      if (k === 3) {
        await tapNumber(page, right + 1);
        await page.waitForFunction(() => document.getElementById('box').textContent === '');
        await tapNumber(page, right + 2);
      } else {
        await tapNumber(page, right);
      }
    }
    await page.waitForSelector('#practice-result:not([hidden])');
    await page.evaluate(() => window.scrollTo(0, 0));
    await page.screenshot({ path: path.join(out, 'practice-result.png') });
    await context.close();
  }
  {
    const { context, page } = await openPage(browser, { viewport: { width: 1024, height: 768 }, ...touch }, grid);
    for (let k = 0; k < 13; ++k) {
      const answer = await page.evaluate(() => {
        const td = document.querySelector('#grid td[aria-current="true"]');
        const row = td.parentElement;
        const column = [...row.children].indexOf(td);
        const head = document.querySelector('#grid tr').children[column];
        return Number(row.querySelector('th').textContent) + Number(head.textContent);
      });
      await tapNumber(page, answer);
      await page.waitForFunction((k) => document.querySelectorAll('#grid td[data-state="right"]').length > k, k);
    }
    await page.screenshot({ path: path.join(out, 'practice-tablet.png') });
    await context.close();
  }
} finally {
  await browser.close();
}
for (const name of ['practice.png', 'practice-result.png', 'practice-tablet.png']) console.log(path.join(out, name));
