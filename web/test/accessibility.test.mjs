// The page with a screen reader and with the keyboard alone: the program's
// screen in the accessibility tree, each announcement of the live region in
// order, labels in Slovak, a way out of the terminal that no key of the
// program needs, Tab on once a run has ended, and a focus that shows.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import {
  screenRows, typeLines, waitForScreen, waitForStatus,
} from './browser.mjs';
import {
  endWithZ, focusedElement, openPage, pressWith, screenAfterAWhile, waitForFirstQuestion,
  waitForMenu, waitForRow,
} from './page-steps.mjs';
import {
  MENU1, MENU2, QUESTIONS, VIEW_QUESTION, rowsOf,
} from './screens.mjs';
import { servedPage } from './served-page.mjs';

const served = servedPage();
const TERMINAL = 'textarea.xterm-helper-textarea';

// Every node of the accessibility tree as [role, name], in document order.
async function accessibilityNodes(page) {
  const nodes = [];
  const walk = (node, inside) => {
    const path = [...inside, node.role];
    nodes.push({ role: node.role, name: node.name ?? '', description: node.description ?? '', path });
    for (const child of node.children ?? []) walk(child, path);
  };
  walk(await page.accessibility.snapshot(), []);
  return nodes;
}

// The texts that the tree holds, and those of the live region.
async function spoken(page) {
  const nodes = await accessibilityNodes(page);
  const texts = nodes.filter((node) => node.role === 'StaticText').map((node) => node.name);
  const logged = nodes.filter((node) => node.role === 'StaticText' && node.path.includes('log'))
    .map((node) => node.name);
  return { nodes, texts, logged };
}

function collapsed(text) {
  return text.trim().replace(/\s+/g, ' ');
}

// Before the page loads: every announcement the page makes, in order, kept
// in window.announced, however many the region itself keeps.
async function recordAnnouncements(page) {
  await page.evaluateOnNewDocument(() => {
    window.announced = [];
    new MutationObserver((records) => {
      for (const record of records) {
        if (record.target.id !== 'announcer') continue;
        for (const node of record.addedNodes) window.announced.push(node.textContent);
      }
    }).observe(document, { childList: true, subtree: true });
  });
}

// Waits until the tree holds each of `lines` as a text of its own: the
// screen's rows, which the screen reader lets one read one by one.
async function waitForTree(page, lines) {
  const deadline = Date.now() + 5000;
  for (;;) {
    const { texts } = await spoken(page);
    const missing = lines.filter((line) => !texts.includes(line));
    if (missing.length === 0) return;
    if (Date.now() > deadline) throw new Error(`not in the tree: ${JSON.stringify(missing)}`);
    await new Promise((wake) => setTimeout(wake, 50));
  }
}

function announced(page) {
  return page.evaluate(() => window.announced);
}

// An announcement as one text: its lines.
function linesOf(...lines) {
  return lines.flat().join('\n');
}

// Waits until the page has made `expected` announcements in all, and
// checks them: the same texts in the same order, nothing else said. Every
// other one ends in a no-break space, which the screen reader does not say.
async function expectAnnouncements(page, expected, what) {
  const deadline = Date.now() + 5000;
  let now = await announced(page);
  while (now.length < expected.length && Date.now() < deadline) {
    await new Promise((wake) => setTimeout(wake, 50));
    now = await announced(page);
  }
  // Longer than the page's quiet time before it speaks: nothing more comes.
  await new Promise((wake) => setTimeout(wake, 300));
  now = await announced(page);
  assert.deepEqual(now.map((text) => text.replace(/\u00a0$/, '')), expected, what);
  now.forEach((text, index) => assert.equal(text.endsWith('\u00a0'), index % 2 === 1,
    `announcement ${index + 1} told apart from the one before`));
}

// Whether the element's outline shows: at least two pixels of a colour one
// can see.
function outlineShown(page, selector) {
  return page.$eval(selector, (element) => {
    const style = getComputedStyle(element);
    const transparent = style.outlineColor === 'transparent' || /rgba\(.*, 0\)$/.test(style.outlineColor);
    return style.outlineStyle !== 'none' && parseFloat(style.outlineWidth) >= 2 && !transparent;
  });
}

describe('the page for a screen reader', () => {
  test('announces a session in order: rows, prompts, results, repeats, the end', async () => {
    const page = await openPage(served.chromium.browser, served.site.url, recordAnnouncements);
    const expected = [linesOf(QUESTIONS)];
    await expectAnnouncements(page, expected, 'the questions');
    await waitForTree(page, QUESTIONS);

    await typeLines(page, '2');
    expected.push(linesOf(MENU2));
    await expectAnnouncements(page, expected, 'the menu');
    await waitForTree(page, MENU2);

    await page.keyboard.press('a');
    expected.push('Zadaj rozmer matice');
    await expectAnnouncements(page, expected, 'the prompt for the dimension');
    await typeLines(page, '2');
    const zeros = rowsOf([0, 0], [0, 0]);
    expected.push(linesOf(zeros, zeros, zeros));
    await expectAnnouncements(page, expected, 'three matrices of zeros, each row said');

    // Each value typed is said with the prompt after it; the last with the
    // matrix redrawn, which alone is said: neither the menu nor the other
    // matrices again, though the prompts had scrolled the menu up.
    for (const [key, values, matrix] of [['b', [1, 2, 3, 4], [[1, 2], [3, 4]]],
      ['d', [5, 6, 7, 8], [[5, 6], [7, 8]]]]) {
      await page.keyboard.press(key);
      for (const [index, value] of values.entries()) {
        const prompt = `Zadaj prvok na pozicii: ${Math.floor(index / 2) + 1},${(index % 2) + 1}`;
        expected.push(index === 0 ? prompt : linesOf(String(values[index - 1]), prompt));
        await expectAnnouncements(page, expected, prompt);
        await typeLines(page, String(value));
      }
      expected.push(linesOf(rowsOf(...matrix)));
      await expectAnnouncements(page, expected, `only the matrix typed in after ${key}`);
    }

    await page.keyboard.press('f');
    expected.push(linesOf(rowsOf([6, 8], [10, 12])));
    await expectAnnouncements(page, expected, 'the sum, its rows in order');
    const { logged } = await spoken(page);
    assert.equal(collapsed(logged.at(-1)), '6.00 8.00 10.00 12.00', 'one text in the tree');

    await endWithZ(page);
    expected.push('Koniec programu so stavom: 0');
    await expectAnnouncements(page, expected, 'the end, with its status');
    await page.close();
  });

  test('says a message again when it comes again', async () => {
    const page = await openPage(served.chromium.browser, served.site.url, recordAnnouncements);
    const expected = [linesOf(QUESTIONS)];
    await expectAnnouncements(page, expected, 'the questions');
    await typeLines(page, '1', '5');
    await waitForMenu(page, MENU1, ['']);
    expected.push(linesOf(MENU1));
    await expectAnnouncements(page, expected, 'the menu');
    for (let again = 0; again < 2; again++) {
      await page.keyboard.press('Tab');
      expected.push('Nespravna volba');
      await expectAnnouncements(page, expected, 'an unknown key');
      await page.keyboard.press('Enter');
      await expectAnnouncements(page, expected, 'the same menu again, not said');
    }
    await endWithZ(page);
    await page.close();
  });

  test('says the report of a malformed number, then the status', async () => {
    const page = await openPage(served.chromium.browser, served.site.url, recordAnnouncements);
    await expectAnnouncements(page, [linesOf(QUESTIONS)], 'the questions');
    await typeLines(page, '12abc');
    assert.equal(await waitForStatus(page), '217');
    const rows = await waitForScreen(page, (r) => r[5] !== '', 'the whole report');
    const report = rows.slice(2, 6);
    assert.equal(report[0], '12abc');
    await expectAnnouncements(page, [linesOf(QUESTIONS), linesOf(report, 'Koniec programu so stavom: 217')],
      'the typed line, the report and the end in one');
    await page.close();
  });

  test('names the page, the terminal and the controls in Slovak', async () => {
    const page = await openPage(served.chromium.browser, served.site.url);
    assert.equal(await page.$eval('html', (html) => html.lang), 'sk');
    assert.match(await page.title(), /^Matice – precvičovanie operácií/);
    const { nodes } = await spoken(page);
    const terminal = nodes.find((node) => node.role === 'textbox');
    assert.equal(terminal.name, 'Terminál programu matice');
    assert.match(terminal.description, /Ctrl\+Shift\+M/, 'the way out is told where the focus is');
    const digits = /Na slovenskej klávesnici píšeš číslice so Shiftom alebo na numerickej klávesnici\./;
    assert.match(terminal.description, digits, 'so is how digits are typed on a Slovak layout');
    assert.ok(nodes.some((node) => node.role === 'button' && node.name === 'Nové spustenie'));
    const english = nodes.filter((node) => /Terminal input|Too much output/.test(node.name));
    assert.deepEqual(english, []);
    // A few words say what the page is and how to use it.
    const about = await page.$eval('.about', (paragraph) => paragraph.textContent.replace(/\s+/g, ' '));
    for (const words of ['operácií so štvorcovými maticami', 'Klikni alebo ťukni do terminálu',
      'Kláves z v menu program ukončí', 'Nové spustenie ho spustí znova']) {
      assert.ok(about.includes(words), `the page says "${words}"`);
    }
    await page.close();
  });
});

describe('the page by keyboard alone', () => {
  test('gives Tab to the program during a run, and Ctrl+Shift+M leads out', async () => {
    const page = await openPage(served.chromium.browser, served.site.url);
    await typeLines(page, '1', '5');
    await waitForMenu(page, MENU1, ['']);
    await page.keyboard.press('Tab');
    await waitForMenu(page, MENU1, ['', 'Nespravna volba', '']);
    assert.equal(await focusedElement(page), TERMINAL, 'Tab is the program\'s key');
    await page.keyboard.press('Enter');
    await waitForMenu(page, MENU1, ['']);

    // Ctrl+M would end the line: Ctrl+Shift+M must reach no key of the
    // program, and the line goes on after the way back.
    await page.keyboard.press('a');
    const line = MENU1.length + 3;
    await waitForRow(page, line - 1, 'Zadaj rozmer matice');
    await page.keyboard.type('2');
    await waitForRow(page, line, '2');
    const before = await screenRows(page);
    await pressWith(page, ['Control', 'Shift'], 'KeyM');
    assert.equal(await focusedElement(page), 'new-run');
    assert.deepEqual(await screenAfterAWhile(page), before, 'the program took no key');
    await pressWith(page, ['Shift'], 'Tab');
    assert.equal(await focusedElement(page), TERMINAL, 'Shift+Tab leads back');
    await page.keyboard.press('Enter');
    await waitForMenu(page, MENU1, [...rowsOf([0, 0], [0, 0]), '']);
    await endWithZ(page);
    await page.close();
  });

  test('moves on with Tab once the run has ended, to a new run', async () => {
    const page = await openPage(served.chromium.browser, served.site.url);
    await typeLines(page, '3');
    await waitForRow(page, QUESTIONS.length + 2, 'Nespravna volba');
    await page.keyboard.press('Enter');
    assert.equal(await waitForStatus(page), '0');
    assert.equal(await focusedElement(page), TERMINAL);
    await page.keyboard.press('Tab');
    assert.equal(await focusedElement(page), 'new-run');
    await page.keyboard.press('Enter');
    await waitForFirstQuestion(page);
    assert.equal(await focusedElement(page), TERMINAL, 'the new run has the keys');
    assert.deepEqual((await screenRows(page)).slice(0, 3), [...QUESTIONS, '']);
    await page.close();
  });

  test('shows where the focus is', async () => {
    const page = await openPage(served.chromium.browser, served.site.url);
    assert.equal(await outlineShown(page, '#terminal'), true, 'the terminal has the focus');
    await pressWith(page, ['Control', 'Shift'], 'KeyM');
    assert.equal(await outlineShown(page, '#terminal'), false);
    assert.equal(await outlineShown(page, '#new-run'), true, 'the button has the focus');
    await page.close();
  });
});
