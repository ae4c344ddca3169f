// The page on an emulated phone: what its on-screen keyboard sends (a
// keydown that says "Unidentified" with keyCode 229, then the text as an
// input event or a composition), typed once; its Enter, Backspace and
// arrows; and the row of buttons for the keys it lacks. Chrome's DevTools
// protocol sends the events as a phone's keyboard does.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { KnownDevices } from 'puppeteer-core';

import { screenRows, waitForScreen } from './browser.mjs';
import {
  endWithZ, focusedElement, openPage, screenAfterAWhile, waitForMenu, waitForRow,
} from './page-steps.mjs';
import { MENU1, MENU2, QUESTIONS, VIEW_QUESTION, rowsOf } from './screens.mjs';
import { servedPage } from './served-page.mjs';

const served = servedPage();
const PHONE = KnownDevices['Pixel 5 landscape'];

async function openOnPhone() {
  const page = await openPage(served.chromium.browser, served.site.url, (tab) => tab.emulate(PHONE));
  page.cdp = await page.createCDPSession();
  return page;
}

// A key of the phone's keyboard: no physical key, only its name.
async function phoneKey(page, key, keyCode) {
  await page.cdp.send('Input.dispatchKeyEvent', { type: 'rawKeyDown', key, code: '', windowsVirtualKeyCode: keyCode });
  await page.cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', key, code: '', windowsVirtualKeyCode: keyCode });
}

const Unidentified = { key: 'Unidentified', code: '', windowsVirtualKeyCode: 229 };

// The three ways a phone's keyboard types a character.
const TYPING = {
  'as an input event': (page, text) => page.cdp.send('Input.insertText', { text }),
  'after a keydown of keyCode 229': async (page, text) => {
    await page.cdp.send('Input.dispatchKeyEvent', { type: 'rawKeyDown', ...Unidentified });
    await page.cdp.send('Input.insertText', { text });
    await page.cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', ...Unidentified });
  },
  'at the end of a composition': async (page, text) => {
    await page.cdp.send('Input.dispatchKeyEvent', { type: 'rawKeyDown', ...Unidentified });
    await page.cdp.send('Input.imeSetComposition', { text, selectionStart: text.length, selectionEnd: text.length });
    await page.cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', ...Unidentified });
    await page.cdp.send('Input.insertText', { text });
  },
};

const ANSWER_ROW = QUESTIONS.length + 1;

describe('a phone keyboard', () => {
  for (const [way, type] of Object.entries(TYPING)) {
    test(`types a character once ${way}; its Enter ends the line`, async () => {
      const page = await openOnPhone();
      await type(page, '2');
      await waitForRow(page, ANSWER_ROW, '2');
      assert.equal((await screenAfterAWhile(page))[ANSWER_ROW - 1], '2', 'typed once');
      await phoneKey(page, 'Enter', 13);
      await waitForMenu(page, MENU2, ['', '', '']);
      await endWithZ(page);
      await page.close();
    });
  }

  test('types a word of a composition, each character once', async () => {
    const page = await openOnPhone();
    await TYPING['at the end of a composition'](page, '12');
    await waitForRow(page, ANSWER_ROW, '12');
    assert.equal((await screenAfterAWhile(page))[ANSWER_ROW - 1], '12');
    await page.close();
  });

  test('edits the line with its Backspace, arrows and a deleting input event', async () => {
    const page = await openOnPhone();
    await TYPING['as an input event'](page, '1');
    await phoneKey(page, 'Enter', 13);
    await TYPING['as an input event'](page, '5');
    await phoneKey(page, 'Enter', 13);
    await waitForMenu(page, MENU1, ['']);
    await TYPING['as an input event'](page, 'a');
    const line = MENU1.length + 3;
    await waitForRow(page, line - 1, 'Zadaj rozmer matice');
    const steps = [
      [() => TYPING['as an input event'](page, '123'), '123'],
      [() => phoneKey(page, 'Backspace', 8), '12'],
      [() => phoneKey(page, 'ArrowLeft', 37), '12'],
      [() => TYPING['as an input event'](page, '0'), '10'],
      [() => phoneKey(page, 'ArrowRight', 39), '10'],
      [async () => {
        // A keyboard that deletes by editing the text it believes is there.
        await page.cdp.send('Input.dispatchKeyEvent', { type: 'rawKeyDown', ...Unidentified });
        await page.evaluate(() => {
          window.maticeTerminal.textarea.dispatchEvent(
            new InputEvent('input', { inputType: 'deleteContentBackward', bubbles: true }));
        });
      }, '1'],
      [() => phoneKey(page, 'Backspace', 8), ''],
      [() => TYPING['as an input event'](page, '2'), '2'],
    ];
    for (const [act, shown] of steps) {
      await act();
      await waitForRow(page, line, shown);
    }
    await phoneKey(page, 'Enter', 13);
    await waitForMenu(page, MENU1, [...rowsOf([0, 0], [0, 0]), '']);
    await page.close();
  });

  test('a desktop keyboard types each key once', async () => {
    const page = await openPage(served.chromium.browser, served.site.url);
    await page.keyboard.type('21');
    await waitForRow(page, ANSWER_ROW, '21');
    assert.equal((await screenAfterAWhile(page))[ANSWER_ROW - 1], '21');
    // An input method at work: its keydowns are "Process", its text the
    // end of the composition.
    const cdp = await page.createCDPSession();
    const process = { key: 'Process', code: 'KeyE', windowsVirtualKeyCode: 229 };
    await cdp.send('Input.dispatchKeyEvent', { type: 'rawKeyDown', ...process });
    await cdp.send('Input.imeSetComposition', { text: 'e', selectionStart: 1, selectionEnd: 1 });
    await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', ...process });
    await cdp.send('Input.insertText', { text: 'é' });
    // é is the byte 233, shown as its glyph of code page 437.
    await waitForRow(page, ANSWER_ROW, '21Θ');
    assert.equal((await screenAfterAWhile(page))[ANSWER_ROW - 1], '21Θ');
    await page.close();
  });
});

describe('the keys a phone keyboard lacks', () => {
  test('are buttons below the terminal on a touch screen, and only there', async () => {
    const desktop = await openPage(served.chromium.browser, served.site.url);
    assert.equal(await desktop.$eval('#touch-keys', (row) => getComputedStyle(row).display), 'none');
    await desktop.close();

    const page = await openOnPhone();
    const labels = await page.$$eval('#touch-keys button', (buttons) => buttons.map((button) => button.textContent));
    assert.deepEqual(labels, ['Esc', 'Enter', '←', '→', 'Home', 'End', '⌫']);
    // A tap into the terminal gives it the keys, and so opens the phone's
    // keyboard.
    await page.focus('#new-run');
    await page.tap('#terminal');
    assert.equal(await focusedElement(page), 'textarea.xterm-helper-textarea');
    await page.close();
  });

  test('edit the line and end it, the phone keyboard left open', async () => {
    const page = await openOnPhone();
    const tap = async (key) => {
      await page.tap(`#touch-keys button[data-key="${key}"]`);
      assert.equal(await focusedElement(page), 'textarea.xterm-helper-textarea', `the terminal keeps the focus after ${key}`);
    };
    const type = (text) => TYPING['as an input event'](page, text);
    await type('7');
    await waitForRow(page, ANSWER_ROW, '7');
    const steps = [
      [() => tap('Escape'), ''],
      [() => type('34'), '34'],
      [() => tap('ArrowLeft'), '34'],
      [() => tap('Backspace'), '34'],
      [() => tap('Home'), '34'],
      [() => type('1'), '14'],
      [() => tap('End'), '14'],
      [() => tap('Backspace'), '1'],
      [() => tap('ArrowLeft'), '1'],
      [() => tap('ArrowRight'), '1'],
    ];
    for (const [act, shown] of steps) {
      await act();
      await waitForRow(page, ANSWER_ROW, shown);
    }
    await tap('Enter');
    await waitForScreen(page, (rows) => rows.includes(VIEW_QUESTION[1]), 'the question of the view');
    assert.deepEqual((await screenRows(page)).slice(0, 3), [...QUESTIONS, '1']);
    await page.close();
  });

  test('type what is being composed before their own key, and it only once', async () => {
    const page = await openOnPhone();
    await page.cdp.send('Input.dispatchKeyEvent', { type: 'rawKeyDown', ...Unidentified });
    await page.cdp.send('Input.imeSetComposition', { text: '1', selectionStart: 1, selectionEnd: 1 });
    await page.cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', ...Unidentified });
    await page.tap('#touch-keys button[data-key="Enter"]');
    await waitForScreen(page, (rows) => rows.includes(VIEW_QUESTION[1]), 'the question of the view');
    // The keyboard ends its composition later; the 1 is typed already.
    await page.cdp.send('Input.insertText', { text: '1' });
    const rows = await screenAfterAWhile(page);
    assert.deepEqual(rows.slice(0, 6), [...QUESTIONS, '1', ...VIEW_QUESTION, '']);
    await page.close();
  });
});
