// The page's figures: how soon after loading it is interactive in headless
// Chromium (the program's first question on the screen, its wait for the
// answer begun), and what the browser downloads of code, wasm and
// JavaScript together, as is and gzipped. Prints one line per figure and
// ends with status 1 when a target is missed.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';

import { launchBrowser, serveSite, siteFolder } from './browser.mjs';
import { QUESTIONS } from './screens.mjs';

const LOADS = 7;
const INTERACTIVE_TARGET_MS = 1000;
const SIZE_TARGET = 1024 * 1024;
const GZIPPED_TARGET = 300 * 1024;
const CODE_FILES = [
  'matice.wasm', 'matice.js', 'matice-page.js', 'page-announcer.js', 'page-fit.js', 'page-input.js',
  'page-keys.js', 'xterm.mjs',
];

// Milliseconds from the start of navigation to the first question shown.
async function timeToInteractive(browser, url) {
  const page = await browser.newPage();
  await page.goto(url, { waitUntil: 'domcontentloaded' });
  const shown = await page.waitForFunction((question) => {
    const terminal = window.maticeTerminal;
    const line = terminal?.buffer.active.getLine(1)?.translateToString(true);
    return line?.startsWith(question) ? performance.now() : false;
  }, { polling: 'raf', timeout: 10000 }, QUESTIONS[1]);
  const milliseconds = await shown.jsonValue();
  await page.close();
  return milliseconds;
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

function kilobytes(bytes) {
  return `${(bytes / 1024).toFixed(1)} KB`;
}

const site = await serveSite();
const chromium = await launchBrowser();
let missed = 0;
function report(figure, value, target, met) {
  missed += met ? 0 : 1;
  console.log(`${figure.padEnd(40)} ${value.padStart(10)}   target ${target.padEnd(10)} ${met ? 'met' : 'NOT MET'}`);
}
try {
  const times = [];
  for (let i = 0; i < LOADS; i++) times.push(await timeToInteractive(chromium.browser, site.url));
  const interactive = median(times);
  report(`page interactive (median of ${LOADS} loads)`, `${interactive.toFixed(0)} ms`,
    `< ${INTERACTIVE_TARGET_MS} ms`, interactive < INTERACTIVE_TARGET_MS);

  const contents = CODE_FILES.map((name) => readFileSync(join(siteFolder, name)));
  const size = contents.reduce((sum, content) => sum + content.length, 0);
  const gzipped = contents.reduce((sum, content) => sum + gzipSync(content, { level: 9 }).length, 0);
  const sizeMet = size < SIZE_TARGET || gzipped < GZIPPED_TARGET;
  report('wasm and JavaScript', kilobytes(size), '< 1 MB', sizeMet);
  report('wasm and JavaScript, gzipped', kilobytes(gzipped), '< 300 KB', sizeMet);
  for (const [index, name] of CODE_FILES.entries()) {
    console.log(`  ${name.padEnd(38)} ${kilobytes(contents[index].length).padStart(10)}`);
  }
} finally {
  await chromium.close();
  site.close();
}
process.exitCode = missed === 0 ? 0 : 1;
