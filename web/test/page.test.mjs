// The page in headless Chromium: real key events through page.keyboard, the
// screen read from the terminal's buffer, the exit status from #status. The
// sessions of tests/support/sessions.txt, and the page's own.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import {
  runSteps, statusOf, typeLines, waitForScreen, waitForStatus,
} from './browser.mjs';
import {
  endWithZ as endAtTheMenu, openPage as openTab, waitForMenu, waitForRow,
} from './page-steps.mjs';
import { servedPage } from './served-page.mjs';
import {
  MENU1, MENU2, QUESTIONS, SESSIONS, VIEW_QUESTION, rowsOf, screenOf,
} from './screens.mjs';

const served = servedPage();

function openPage() {
  return openTab(served.chromium.browser, served.site.url);
}

const answer = typeLines;

async function endWithZ(page) {
  await endAtTheMenu(page);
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
  for (const session of Object.values(SESSIONS)) {
    test(`runs the session ${session.name} of sessions.txt`, async () => {
      const page = await openPage();
      assert.equal(await statusOf(page), '', 'no status while the program runs');
      await runSteps(page, session.steps);
      assert.deepEqual(page.errors, []);
      await page.close();
    });
  }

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
