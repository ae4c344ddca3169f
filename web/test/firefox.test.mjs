// The page's main sessions in Firefox ESR, driven over WebDriver BiDi: the
// product of two matrices, Alt composition on the keypad, and a malformed
// number with its report and status 217; and the way out of the terminal.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import {
  hasFirefox, launchFirefox, serveSite, statusOf, waitForScreen, waitForStatus,
} from './browser.mjs';
import { endWithZ, focusedElement, openPage, waitForMenu, waitForRow } from './page-steps.mjs';
import { MENU1, MENU2, QUESTIONS, rowsOf } from './screens.mjs';

// WebDriver's Return: its Enter is the keypad's, which is no Enter to the
// program.
const ENTER = '\uE006';

async function answer(page, ...lines) {
  for (const line of lines) {
    await page.keyboard.type(line);
    await page.keyboard.press(ENTER);
  }
}

describe('the page in Firefox', { skip: hasFirefox() ? false : 'firefox-esr is missing' }, () => {
  const served = { site: null, firefox: null };
  before(async () => {
    served.site = await serveSite();
    served.firefox = await launchFirefox();
  });
  after(async () => {
    await served.firefox?.close();
    served.site?.close();
  });
  const open = () => openPage(served.firefox.browser, served.site.url);

  test('forms the sum and the product of two matrices', async () => {
    const page = await open();
    await answer(page, '2');
    await waitForMenu(page, MENU2, ['', '', '']);
    await page.keyboard.press('a');
    await answer(page, '2');
    for (const [key, values] of [['b', '1234'], ['d', '5678']]) {
      await page.keyboard.press(key);
      await answer(page, ...values);
    }
    const operands = [...rowsOf([1, 2], [3, 4]), '', ...rowsOf([5, 6], [7, 8]), ''];
    await page.keyboard.press('f');
    await waitForMenu(page, MENU2, [...operands, ...rowsOf([6, 8], [10, 12]), '']);
    await page.keyboard.press('g');
    await waitForMenu(page, MENU2, [...operands, ...rowsOf([19, 22], [43, 50]), '']);
    await endWithZ(page);
    await page.close();
  });

  test('composes the digit 5 from Alt and keypad 0 5 3', async () => {
    const page = await open();
    await answer(page, '1', '5');
    await waitForMenu(page, MENU1, ['']);
    await page.keyboard.press('a');
    await waitForRow(page, MENU1.length + 2, 'Zadaj rozmer matice');
    await page.keyboard.down('AltLeft');
    for (const digit of ['Numpad0', 'Numpad5', 'Numpad3']) await page.keyboard.press(digit);
    await page.keyboard.up('AltLeft');
    await waitForRow(page, MENU1.length + 3, '5');
    await page.keyboard.press(ENTER);
    await waitForMenu(page, MENU1, [...rowsOf(...Array(5).fill([0, 0, 0, 0, 0])), '']);
    await endWithZ(page);
    await page.close();
  });

  test('leads out of the terminal with Ctrl+Shift+M, and on with Tab once the run has ended', async () => {
    const page = await open();
    await page.keyboard.down('Control');
    await page.keyboard.down('Shift');
    await page.keyboard.press('KeyM');
    await page.keyboard.up('Shift');
    await page.keyboard.up('Control');
    assert.equal(await focusedElement(page), 'new-run');
    await page.keyboard.down('Shift');
    await page.keyboard.press('Tab');
    await page.keyboard.up('Shift');
    await answer(page, '3');
    await waitForRow(page, QUESTIONS.length + 2, 'Nespravna volba');
    await page.keyboard.press(ENTER);
    assert.equal(await waitForStatus(page), '0');
    await page.keyboard.press('Tab');
    assert.equal(await focusedElement(page), 'new-run');
    await page.close();
  });

  test('ends a malformed number with the report below the line and status 217', async () => {
    const page = await open();
    assert.equal(await statusOf(page), '');
    await answer(page, 'jeden');
    assert.equal(await waitForStatus(page), '217');
    const rows = await waitForScreen(page, (r) => r[4] !== '', 'the whole report');
    assert.deepEqual(rows.slice(0, 3), [...QUESTIONS, 'jeden']);
    assert.match(rows[3], /^An unhandled exception occurred at \$[0-9A-F]{16}:$/);
    assert.equal(rows[4], 'EInOutError: Invalid input');
    assert.deepEqual(page.errors, []);
    await page.close();
  });
});
