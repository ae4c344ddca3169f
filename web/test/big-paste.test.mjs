// A big paste on the page: about 400 KB of answers, typed in pieces while
// the page goes on answering. A click during the paste is answered within
// 100 ms, as the page measures it (from the event's time stamp to its
// handler), and every character arrives, in order: the last of a hundred
// matrices typed in is the one on the screen, and nothing made the program
// stop on a malformed number.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { screenRows, statusOf, typeLines, waitForScreen } from './browser.mjs';
import { openPage, waitForMenu } from './page-steps.mjs';
import { MENU1, rowsOf, screenOf } from './screens.mjs';
import { servedPage } from './served-page.mjs';

const served = servedPage();
const PASTE_SIZE = 400 * 1024;
const ANSWER_MS = 100;
// Clicks that must come while the paste is typed, for the test to mean anything.
const MIN_CLICKS = 5;

// The values of the matrix typed in by round `round`.
function valuesOf(round) {
  return Array.from({ length: 9 }, (_, index) => round * 10 + index);
}

// Quarter turns clockwise of the matrix typed in by round `round`.
function turnsOf(round) {
  return 4 * 10 + (round % 4);
}

// Rounds of a matrix typed in (`b` and nine values, each a line padded
// with leading zeros and ended by CR LF, so that some pieces of the paste
// end between CR and LF) and turned by a run of `f`, each turn a redraw of
// the menu, until the paste is PASTE_SIZE long.
function pasteText() {
  let text = '';
  let round = 0;
  while (text.length < PASTE_SIZE) {
    round += 1;
    const lines = valuesOf(round).map((value) => `${String(value).padStart(50, '0')}\r\n`);
    text += `b${lines.join('')}${'f'.repeat(turnsOf(round))}`;
  }
  return { text, rounds: round };
}

// Puts `text` on the page, ready to paste: the page's time for carrying
// 400 KB over from the test is not the paste's.
function preparePaste(page, text) {
  return page.evaluate((value) => {
    window.pasted = new DataTransfer();
    window.pasted.setData('text/plain', value);
  }, text);
}

// Pastes the prepared text into the terminal; resolves once the page has
// taken it.
function paste(page) {
  return page.evaluate(() => {
    const target = window.maticeTerminal.textarea;
    target.dispatchEvent(new ClipboardEvent('paste', { clipboardData: window.pasted, bubbles: true }));
  });
}

// Clicks where the mouse rests and resolves to how long the page took to
// answer: from just before the button went down to the page's handler,
// both read off the same clock of this machine.
async function timedClick(page) {
  const sent = Date.now();
  await page.mouse.down();
  await page.mouse.up();
  const answered = await page.evaluate(() => window.clicksAnswered.at(-1));
  return answered - sent;
}

// A quarter turn clockwise of a 3 x 3 matrix, row by row.
function turned(matrix) {
  return matrix[0].map((_, column) => matrix.map((row) => row[column]).reverse());
}

function finalScreen(rounds) {
  const values = valuesOf(rounds);
  let matrix = [values.slice(0, 3), values.slice(3, 6), values.slice(6, 9)];
  for (let turn = 0; turn < turnsOf(rounds) % 4; turn++) matrix = turned(matrix);
  return [...MENU1, ...rowsOf(...matrix), ''];
}

describe('a big paste', () => {
  test('types every character in order, the page answering clicks meanwhile', async () => {
    const page = await openPage(served.chromium.browser, served.site.url);
    await typeLines(page, '1', '5');
    await waitForMenu(page, MENU1, ['']);
    await page.keyboard.press('a');
    await typeLines(page, '3');
    await waitForMenu(page, MENU1, [...rowsOf([0, 0, 0], [0, 0, 0], [0, 0, 0]), '']);
    const heading = await page.$eval('h1', (element) => {
      window.clicksAnswered = [];
      element.addEventListener('click', () => window.clicksAnswered.push(Date.now()));
      const box = element.getBoundingClientRect();
      return { x: box.x + 5, y: box.y + box.height / 2 };
    });
    await page.mouse.move(heading.x, heading.y);

    const { text, rounds } = pasteText();
    const expected = screenOf(finalScreen(rounds)).join('\n');
    const done = async () => (await screenRows(page)).join('\n') === expected;

    await preparePaste(page, text);
    const started = Date.now();
    const pasted = paste(page);
    // Clicks one after another, the first at once, for as long as the paste
    // is being typed.
    const answers = [];
    do {
      answers.push(await timedClick(page));
      assert.ok(Date.now() - started < 120000, 'the paste is typed within two minutes');
    } while (!(await done()));
    await pasted;
    assert.ok(answers.length >= MIN_CLICKS, `only ${answers.length} clicks came during the paste`);
    const slowest = Math.max(...answers);
    console.log(`# ${text.length} characters typed in ${Date.now() - started} ms; clicks answered in ${answers.map((ms) => ms.toFixed(0)).join(', ')} ms`);
    assert.ok(slowest < ANSWER_MS, `a click waited ${slowest.toFixed(0)} ms`);
    assert.equal(await statusOf(page), '', 'the program runs on');
    assert.deepEqual(page.errors, []);
    await page.close();
  });
});
