// The README's picture of the page: a system of three equations solved,
// taken in headless Chromium as the tests drive it.
// Usage: node test/screenshot.mjs OUTPUT.png
import {
  launchBrowser, runSteps, serveSite, waitForScreen,
} from './browser.mjs';
import { QUESTIONS, SESSIONS, stepsUntil } from './screens.mjs';

const output = process.argv[2];
if (!output) {
  console.error('usage: node test/screenshot.mjs OUTPUT.png');
  process.exit(2);
}

const site = await serveSite();
const chromium = await launchBrowser();
try {
  const page = await chromium.browser.newPage();
  await page.setViewport({ width: 900, height: 620 });
  await page.goto(site.url);
  await waitForScreen(page, (rows) => rows[1] === QUESTIONS[1], 'the first question');
  // The typical run up to the solution on the screen.
  await runSteps(page, stepsUntil(SESSIONS.typical_run, 'j'));
  await (await page.$('main')).screenshot({ path: output });
  console.log(`wrote ${output}`);
} finally {
  await chromium.close();
  site.close();
}
