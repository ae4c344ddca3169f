// The page in headless Chromium: real key events through page.keyboard, the
// screen read from the terminal's buffer, the exit status from #status.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import {
  cursorOf, screenRows, statusOf, typeLines, waitForScreen, waitForStatus,
} from './browser.mjs';
import { servedPage } from './served-page.mjs';
import { MENU1, MENU2, QUESTIONS, VIEW_QUESTION, rowsOf, screenOf } from './screens.mjs';

const served = servedPage();

async function openPage() {
  const page = await served.chromium.browser.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(served.site.url);
  await waitForScreen(page, (rows) => rows[1] === QUESTIONS[1], 'the first question');
  page.errors = errors;
  return page;
}

const answer = typeLines;

function waitForMenu(page, menu, below) {
  const expected = screenOf([...menu, ...below]);
  return waitForScreen(page, (rows) => rows.join('\n') === expected.join('\n'),
    `the menu with ${JSON.stringify(below)}`);
}

function waitForRow(page, row, text) {
  return waitForScreen(page, (rows) => rows[row - 1] === text, `row ${row} showing ${JSON.stringify(text)}`);
}

async function endWithZ(page) {
  const before = await screenRows(page);
  await page.keyboard.press('z');
  assert.equal(await waitForStatus(page), '0');
  assert.deepEqual(await screenRows(page), before, 'z leaves the screen as it was');
  assert.deepEqual(page.errors, []);
  await page.close();
}

async function oneMatrix(page, view = '5') {
  await answer(page, '1', view);
  await waitForMenu(page, MENU1, ['']);
}

// Whether the words before the status show: only once a run has ended.
function statusLabelShown(page) {
  return page.$eval('#status-label', (label) => !label.hidden);
}

describe('the page', () => {
  test('runs the typical session: a system of three equations solved', async () => {
    const page = await openPage();
    assert.equal(await statusOf(page), '', 'no status while the program runs');
    await oneMatrix(page, '0');
    await page.keyboard.press('a');
    await waitForMenu(page, MENU1, ['', 'Zadaj rozmer matice']);
    await answer(page, '3');
    await waitForMenu(page, MENU1, [...rowsOf([0, 0, 0, 0], [0, 0, 0, 0], [0, 0, 0, 0]), '']);

    const system = [[2, 1, -1, 8], [-3, -1, 2, -11], [-2, 1, 2, -3]];
    await page.keyboard.press('i');
    for (const [i, row] of system.entries()) {
      for (const [j, value] of row.entries()) {
        const prompt = `Zadaj prvok na pozicii: ${i + 1},${j + 1}`;
        await waitForScreen(page, (rows) => rows.includes(prompt) && rows.at(-1) === '', prompt);
        await answer(page, String(value));
      }
    }
    await waitForMenu(page, MENU1, [...rowsOf(...system), '']);

    await page.keyboard.press('j');
    const reduced = ['  2.00  1.00 -1.00  8.00', '  0.00  0.33  0.33  0.67', '  0.00  0.00  0.17 -0.17'];
    const below = [...rowsOf(...system), '', ...reduced, '', 'x1= 2.00', 'x2= 3.00', 'x3=-1.00'];
    await waitForMenu(page, MENU1, below);
    assert.deepEqual(await cursorOf(page), [1, MENU1.length + below.length + 1]);

    await answer(page, '');
    const reducedView = ['  2.00  1.00 -1.00  4.00', '  0.00  0.33  0.33  1.00', '  0.00  0.00  0.17 -0.17'];
    await waitForMenu(page, MENU1, [...reducedView, '']);
    await endWithZ(page);
  });

  test('forms the sum and the product of two matrices', async () => {
    const page = await openPage();
    await answer(page, '2');
    await waitForMenu(page, MENU2, ['', '', '']);
    await page.keyboard.press('a');
    await answer(page, '2');
    for (const [key, values] of [['b', '1234'], ['d', '5678']]) {
      await page.keyboard.press(key);
      await answer(page, ...values);
    }
    const operands = [...rowsOf([1, 2], [3, 4]), '', ...rowsOf([5, 6], [7, 8]), ''];
    await waitForMenu(page, MENU2, [...operands, ...rowsOf([0, 0], [0, 0]), '']);
    await page.keyboard.press('f');
    await waitForMenu(page, MENU2, [...operands, ...rowsOf([6, 8], [10, 12]), '']);
    await page.keyboard.press('g');
    await waitForMenu(page, MENU2, [...operands, ...rowsOf([19, 22], [43, 50]), '']);
    await endWithZ(page);
  });

  test('edits the typed line with the editing keys', async () => {
    const page = await openPage();
    await oneMatrix(page);
    await page.keyboard.press('a');
    const line = MENU1.length + 3;
    await waitForRow(page, line - 1, 'Zadaj rozmer matice');
    const steps = [
      [['7'], '7'],
      [['Escape'], ''],
      [['1', '3', 'ArrowLeft', 'Backspace'], '13'],
      [['ArrowLeft', '0'], '03'],
      [['End', 'Backspace'], '0'],
      [['Home', 'ArrowRight', '2'], '02'],
    ];
    for (const [keys, shown] of steps) {
      for (const key of keys) await page.keyboard.press(key);
      await waitForRow(page, line, shown);
    }
    await page.keyboard.press('Enter');
    await waitForMenu(page, MENU1, [...rowsOf([0, 0], [0, 0]), '']);
    await endWithZ(page);
  });

  test('takes an F-key at the menu as 0 and then its extended code', async () => {
    const page = await openPage();
    await oneMatrix(page);
    // 0 is refused at the menu, and the wait for Enter then types the
    // extended code as a character.
    const cases = [
      [['F1'], ';'], // 59
      [['F5'], '?'], // 63
      [['F10'], 'D'], // 68
      [['F12'], 'å'], // 134, shown as its glyph of code page 437
      [['Shift', 'F1'], 'T'], // 84
      [['Control', 'F4'], 'a'], // 97
    ];
    for (const [keys, echo] of cases) {
      for (const key of keys.slice(0, -1)) await page.keyboard.down(key);
      await page.keyboard.press(keys.at(-1));
      for (const key of keys.slice(0, -1).reverse()) await page.keyboard.up(key);
      await waitForMenu(page, MENU1, ['', 'Nespravna volba', echo]);
      await answer(page, '');
      await waitForMenu(page, MENU1, ['']);
    }
    await endWithZ(page);
  });

  test('composes the digit 5 from Alt and keypad 0 5 3', async () => {
    const page = await openPage();
    await oneMatrix(page);
    await page.keyboard.press('a');
    await waitForRow(page, MENU1.length + 2, 'Zadaj rozmer matice');
    await page.keyboard.down('AltLeft');
    for (const digit of ['Numpad0', 'Numpad5', 'Numpad3']) await page.keyboard.press(digit);
    await page.keyboard.up('AltLeft');
    await waitForRow(page, MENU1.length + 3, '5');
    await page.keyboard.press('Enter');
    const zeros = Array(5).fill([0, 0, 0, 0, 0]);
    await waitForMenu(page, MENU1, [...rowsOf(...zeros), '']);
    await endWithZ(page);
  });

  test('types pasted text, each line ended by Enter', async () => {
    const page = await openPage();
    await oneMatrix(page);
    await page.keyboard.press('a');
    await page.evaluate(() => {
      const data = new DataTransfer();
      data.setData('text/plain', '2\r\n');
      const target = document.querySelector('#terminal textarea');
      target.dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true }));
    });
    await waitForMenu(page, MENU1, [...rowsOf([0, 0], [0, 0]), '']);
    await endWithZ(page);
  });

  test('answers 20 pasted digits with one write to the terminal', async () => {
    const page = await openPage();
    await oneMatrix(page);
    await page.keyboard.press('a');
    await waitForRow(page, MENU1.length + 2, 'Zadaj rozmer matice');
    await page.evaluate(() => {
      const terminal = window.maticeTerminal;
      const write = terminal.write.bind(terminal);
      window.terminalWrites = 0;
      terminal.write = (...args) => {
        window.terminalWrites += 1;
        return write(...args);
      };
      const data = new DataTransfer();
      data.setData('text/plain', '12345678901234567890');
      const target = document.querySelector('#terminal textarea');
      target.dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true }));
    });
    await waitForRow(page, MENU1.length + 3, '12345678901234567890');
    await new Promise((resolve) => setTimeout(resolve, 200));
    assert.equal(await page.evaluate(() => window.terminalWrites), 1);
    await page.keyboard.press('Escape');
    await answer(page, '2');
    await waitForMenu(page, MENU1, [...rowsOf([0, 0], [0, 0]), '']);
    await endWithZ(page);
  });

  test('ends a malformed number with the report below the line and status 217', async () => {
    const page = await openPage();
    await answer(page, 'jeden');
    assert.equal(await waitForStatus(page), '217');
    const rows = await waitForScreen(page, (r) => r[4] !== '', 'the whole report');
    assert.deepEqual(rows.slice(0, 3), [...QUESTIONS, 'jeden']);
    assert.match(rows[3], /^An unhandled exception occurred at \$[0-9A-F]{16}:$/);
    assert.equal(rows[4], 'EInOutError: Invalid input');
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('ends with z and status 0', async () => {
    const page = await openPage();
    await answer(page, '1');
    await waitForScreen(page, (rows) => rows.includes(VIEW_QUESTION[1]), 'the view question');
    await answer(page, '5');
    await waitForMenu(page, MENU1, ['']);
    await endWithZ(page);
  });

  test('starts a second run from the button', async () => {
    const page = await openPage();
    await answer(page, '2');
    await waitForMenu(page, MENU2, ['', '', '']);
    assert.equal(await statusLabelShown(page), false, 'no status label while it runs');
    await page.keyboard.press('z');
    assert.equal(await waitForStatus(page), '0');
    assert.equal(await statusLabelShown(page), true);

    await page.click('#new-run');
    await waitForScreen(page, (rows) => rows.join('\n') === screenOf(QUESTIONS).join('\n'),
      'the first question on a cleared terminal');
    assert.equal(await statusOf(page), '');
    assert.equal(await statusLabelShown(page), false);
    await oneMatrix(page);
    await endWithZ(page);
  });
});
