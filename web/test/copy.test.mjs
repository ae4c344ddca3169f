// Copying from the page: a selection made with the mouse goes into the
// clipboard with Ctrl+Shift+C, with Ctrl+Insert, and from the menu of the
// right mouse button; Ctrl+C stays the program's key.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { typeLines } from './browser.mjs';
import { openPage, pressWith, waitForMenu, waitForRow } from './page-steps.mjs';
import { MENU2, QUESTIONS } from './screens.mjs';
import { servedPage } from './served-page.mjs';

const served = servedPage();

async function openWithClipboard() {
  const context = served.chromium.browser.defaultBrowserContext();
  await context.overridePermissions(served.site.url, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
  const page = await openPage(served.chromium.browser, served.site.url);
  await setClipboard(page, 'nothing copied yet');
  return page;
}

function setClipboard(page, text) {
  return page.evaluate((value) => navigator.clipboard.writeText(value), text);
}

function clipboard(page) {
  return page.evaluate(() => navigator.clipboard.readText());
}

// The middle of the cell at `column` and `row` (counted from 1), in the
// page's pixels.
async function cellCentre(page, column, row) {
  const box = await page.$eval('.xterm-screen', (screen) => {
    const { x, y, width, height } = screen.getBoundingClientRect();
    return { x, y, width, height };
  });
  const cellWidth = box.width / 80;
  const cellHeight = box.height / 25;
  return { x: box.x + (column - 0.5) * cellWidth, y: box.y + (row - 0.5) * cellHeight };
}

// Drags the mouse over `row` from its first column to `lastColumn`.
async function selectWithMouse(page, row, lastColumn) {
  const from = await cellCentre(page, 1, row);
  const to = await cellCentre(page, lastColumn, row);
  await page.mouse.move(from.x - 3, from.y);
  await page.mouse.down();
  await page.mouse.move(to.x + 3, to.y, { steps: 5 });
  await page.mouse.up();
}

function selection(page) {
  return page.evaluate(() => window.maticeTerminal.getSelection());
}

describe('copying from the page', () => {
  for (const [name, modifiers, key] of [['Ctrl+Shift+C', ['Control', 'Shift'], 'KeyC'], ['Ctrl+Insert', ['Control'], 'Insert']]) {
    test(`puts the mouse's selection into the clipboard with ${name}`, async () => {
      const page = await openWithClipboard();
      await selectWithMouse(page, 1, QUESTIONS[0].length);
      assert.equal(await selection(page), QUESTIONS[0]);
      await pressWith(page, modifiers, key);
      assert.equal(await clipboard(page), QUESTIONS[0]);
      // The program took no key: the answer goes on as before.
      await typeLines(page, '2');
      await waitForMenu(page, MENU2, ['', '', '']);
      await page.close();
    });
  }

  test('offers the selection to the menu of the right mouse button', async () => {
    const page = await openWithClipboard();
    await selectWithMouse(page, 2, QUESTIONS[1].length);
    const { x, y } = await cellCentre(page, 3, 2);
    await page.mouse.click(x, y, { button: 'right' });
    // The browser's Copy copies what is selected in the terminal's textarea.
    const offered = await page.evaluate(() => {
      const { textarea } = window.maticeTerminal;
      return textarea.value.slice(textarea.selectionStart, textarea.selectionEnd);
    });
    assert.equal(offered, QUESTIONS[1]);
    await page.evaluate(() => document.execCommand('copy'));
    assert.equal(await clipboard(page), QUESTIONS[1]);
    await page.close();
  });

  test('leaves Ctrl+C to the program, which types its byte', async () => {
    const page = await openWithClipboard();
    await selectWithMouse(page, 1, QUESTIONS[0].length);
    await pressWith(page, ['Control'], 'KeyC');
    // Ctrl+C types the byte 3, shown as its glyph of code page 437.
    await waitForRow(page, QUESTIONS.length + 1, '♥');
    assert.equal(await clipboard(page), 'nothing copied yet');
    await page.close();
  });
});
