// The page on narrow screens: all 80 columns of the terminal in the width,
// with no sideways scrolling, in a 600-pixel window and on a phone held
// sideways (640 x 360), in a text that can still be read.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { typeLines } from './browser.mjs';
import { openPage, waitForMenu } from './page-steps.mjs';
import { MENU1 } from './screens.mjs';
import { servedPage } from './served-page.mjs';

const served = servedPage();

// Where the terminal's screen lies, how wide the page is laid out, and how
// large the terminal's characters are.
function layout(page) {
  return page.evaluate(() => {
    const screen = document.querySelector('.xterm-screen').getBoundingClientRect();
    return {
      left: screen.left,
      right: screen.right,
      pageWidth: document.documentElement.scrollWidth,
      windowWidth: window.innerWidth,
      fontSize: window.maticeTerminal.options.fontSize,
      cellHeight: screen.height / window.maticeTerminal.rows,
    };
  });
}

function assertFits(shown, width) {
  assert.equal(shown.windowWidth, width, 'the page is laid out as wide as the screen');
  assert.ok(shown.pageWidth <= width, `no sideways scrolling: the page is ${shown.pageWidth} wide`);
  assert.ok(shown.left >= 0 && shown.right <= width, `the 80 columns fit: ${shown.left}..${shown.right}`);
}

// The longest menu line is on the screen whole: nothing is cut off.
async function showsTheMenu(page) {
  await typeLines(page, '1', '5');
  await waitForMenu(page, MENU1, ['']);
}

describe('the page on narrow screens', () => {
  test('fits a window 600 pixels wide', async () => {
    const page = await openPage(served.chromium.browser, served.site.url,
      (tab) => tab.setViewport({ width: 600, height: 700 }));
    assertFits(await layout(page), 600);
    await showsTheMenu(page);
    await page.close();
  });

  test('fits a phone held sideways, in letters of at least 11 pixels', async () => {
    const phone = { width: 640, height: 360, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
    const page = await openPage(served.chromium.browser, served.site.url, (tab) => tab.setViewport(phone));
    const shown = await layout(page);
    assertFits(shown, 640);
    assert.ok(shown.fontSize >= 11, `the font is ${shown.fontSize} pixels`);
    assert.ok(shown.cellHeight >= 12, `a row is ${shown.cellHeight} pixels high`);
    await showsTheMenu(page);
    await page.close();
  });

  test('fits the width again when the window narrows and widens', async () => {
    const page = await openPage(served.chromium.browser, served.site.url,
      (tab) => tab.setViewport({ width: 1024, height: 700 }));
    const wide = await layout(page);
    assert.equal(wide.fontSize, 16, 'a desktop window shows the largest font');
    await page.setViewport({ width: 600, height: 700 });
    await page.waitForFunction(() => document.querySelector('.xterm-screen').getBoundingClientRect().right <= 600);
    assertFits(await layout(page), 600);
    await page.setViewport({ width: 1024, height: 700 });
    await page.waitForFunction(() => window.maticeTerminal.options.fontSize === 16);
    await page.close();
  });
});
