// The page with a screen reader and with the keyboard alone: the program's
// screen in the accessibility tree, each new prompt announced, labels in
// Slovak, a way out of the terminal that no key of the program needs, Tab
// on once a run has ended, and a focus that shows.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { screenRows, typeLines, waitForStatus } from './browser.mjs';
import {
  endWithZ, focusedElement, openPage, pressWith, screenAfterAWhile, waitForFirstQuestion,
  waitForMenu, waitForRow,
} from './page-steps.mjs';
import { MENU1, QUESTIONS, VIEW_QUESTION, rowsOf } from './screens.mjs';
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

// The texts that the tree holds, and the lines of the newest announcement.
async function spoken(page) {
  const nodes = await accessibilityNodes(page);
  const texts = nodes.filter((node) => node.role === 'StaticText').map((node) => node.name);
  const announcements = await page.$$eval('#announcer > div', (all) =>
    all.map((announcement) => Array.from(announcement.children, (line) => line.textContent)));
  const logged = nodes.filter((node) => node.role === 'StaticText' && node.path.includes('log'))
    .map((node) => node.name);
  return { nodes, texts, newest: announcements.at(-1) ?? [], logged };
}

function collapsed(text) {
  return text.trim().replace(/\s+/g, ' ');
}

// Waits until the newest announcement holds `lines`; the screen reader
// reads them from the tree.
async function waitForAnnouncement(page, lines) {
  const deadline = Date.now() + 5000;
  for (;;) {
    const now = await spoken(page);
    // The tree's names have their blanks collapsed.
    const loggedLines = now.logged.map(collapsed);
    const announced = lines.every((line) => now.newest.includes(line) && loggedLines.includes(collapsed(line)));
    if (announced) return now;
    if (Date.now() > deadline) {
      throw new Error(`not announced: ${JSON.stringify(lines)}; the newest: ${JSON.stringify(now.newest)}`);
    }
    await new Promise((wake) => setTimeout(wake, 50));
  }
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
  test('holds the screen and announces each new prompt', async () => {
    const page = await openPage(served.chromium.browser, served.site.url);
    let now = await waitForAnnouncement(page, QUESTIONS);
    for (const line of QUESTIONS) assert.ok(now.texts.includes(line), `${line} is in the tree`);

    await typeLines(page, '1');
    now = await waitForAnnouncement(page, ['1', ...VIEW_QUESTION]);
    await typeLines(page, '5');
    now = await waitForAnnouncement(page, MENU1);
    for (const line of MENU1) assert.ok(now.texts.includes(line), `${line} is in the tree`);

    await page.keyboard.press('a');
    await waitForAnnouncement(page, ['Zadaj rozmer matice']);
    await typeLines(page, '2');
    await waitForAnnouncement(page, rowsOf([0, 0], [0, 0]));
    await page.keyboard.press('b');
    const values = ['1', '2', '3', '4'];
    for (const [index, value] of values.entries()) {
      const prompt = `Zadaj prvok na pozicii: ${Math.floor(index / 2) + 1},${(index % 2) + 1}`;
      await waitForAnnouncement(page, index === 0 ? [prompt] : [values[index - 1], prompt]);
      await typeLines(page, value);
    }
    await waitForMenu(page, MENU1, [...rowsOf([1, 2], [3, 4]), '']);
    await waitForAnnouncement(page, rowsOf([1, 2], [3, 4]));
    await endWithZ(page);
    const { nodes } = await spoken(page);
    const ending = nodes.filter((node) => node.role === 'StaticText' && node.path.includes('status'));
    assert.equal(collapsed(ending.map((node) => node.name).join(' ')), 'Koniec programu so stavom: 0',
      'the end of the run is told in the status region');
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
