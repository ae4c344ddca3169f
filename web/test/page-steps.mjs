// Steps of the page's sessions that the tests of its phones, screen
// readers, copying and offline starts share: opening the page at its first
// question, waiting for a menu or a row, answering, and reading what the
// page says besides the terminal.
import assert from 'node:assert/strict';

import { screenRows, waitForScreen, waitForStatus } from './browser.mjs';
import { QUESTIONS, screenOf } from './screens.mjs';

// A new tab on the page, at its first question; page.errors collects the
// page's uncaught errors. `prepare(page)` runs before the page loads.
export async function openPage(browser, url, prepare = async () => {}) {
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  page.errors = errors;
  await prepare(page);
  await page.goto(url);
  await waitForFirstQuestion(page);
  return page;
}

export function waitForFirstQuestion(page) {
  return waitForScreen(page, (rows) => rows[1] === QUESTIONS[1], 'the first question');
}

export function waitForMenu(page, menu, below) {
  const expected = screenOf([...menu, ...below]).join('\n');
  return waitForScreen(page, (rows) => rows.join('\n') === expected,
    `the menu with ${JSON.stringify(below)}`);
}

export function waitForRow(page, row, text) {
  return waitForScreen(page, (rows) => rows[row - 1] === text,
    `row ${row} showing ${JSON.stringify(text)}`);
}

// `z` at a menu: status 0, the screen left as it was.
export async function endWithZ(page) {
  const before = await screenRows(page);
  await page.keyboard.press('z');
  assert.equal(await waitForStatus(page), '0');
  assert.deepEqual(await screenRows(page), before, 'z leaves the screen as it was');
  assert.deepEqual(page.errors, []);
}

// Presses `key` with `modifiers` held ('Control', 'Shift', 'Alt').
export async function pressWith(page, modifiers, key) {
  for (const modifier of modifiers) await page.keyboard.down(modifier);
  await page.keyboard.press(key);
  for (const modifier of [...modifiers].reverse()) await page.keyboard.up(modifier);
}

// The id of the element that has the focus, or its tag and class.
export function focusedElement(page) {
  return page.evaluate(() => {
    const element = document.activeElement;
    return element?.id || `${element?.tagName.toLowerCase()}.${element?.className}`;
  });
}

// The screen for a while longer than the page takes to answer a key: what
// a key that should have done nothing left.
export async function screenAfterAWhile(page, milliseconds = 300) {
  await new Promise((wake) => setTimeout(wake, milliseconds));
  return screenRows(page);
}
