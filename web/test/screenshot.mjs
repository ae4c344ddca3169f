// The README's pictures of the page: a system of three equations solved,
// taken in headless Chromium as the tests drive it; with --phone, on a
// phone held sideways (640 x 360), the whole page with the keys a phone
// keyboard lacks.
// Usage: node test/screenshot.mjs [--phone] OUTPUT.png
import {
  launchBrowser, runSteps, serveSite, waitForScreen,
} from './browser.mjs';
import { QUESTIONS, SESSIONS, stepsUntil } from './screens.mjs';

const phone = process.argv.includes('--phone');
const output = process.argv.slice(2).find((argument) => !argument.startsWith('--'));
if (!output) {
  console.error('usage: node test/screenshot.mjs [--phone] OUTPUT.png');
  process.exit(2);
}

const site = await serveSite();
const chromium = await launchBrowser();
try {
  const page = await chromium.browser.newPage();
  if (phone) {
    await page.setViewport({ width: 640, height: 360, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
  } else {
    await page.setViewport({ width: 900, height: 620 });
  }
  await page.goto(site.url);
  await waitForScreen(page, (rows) => rows[1] === QUESTIONS[1], 'the first question');
  // The typical run up to the solution on the screen.
  await runSteps(page, stepsUntil(SESSIONS.typical_run, 'j'));
  if (phone) {
    await page.screenshot({ path: output, fullPage: true });
  } else {
    await (await page.$('main')).screenshot({ path: output });
  }
  console.log(`wrote ${output}`);
} finally {
  await chromium.close();
  site.close();
}
