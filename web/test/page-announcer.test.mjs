// Without a browser: what the page's live region says of each screen, given
// what was heard before. Screens here are a few rows tall; the page's are 25.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import {
  announcementText, compareScreens, endSentence, heardAfter, nextAnnouncement,
} from '../page-announcer.js';

describe('how a screen lines up with what was heard', () => {
  // [name, heard (rows above the last screen first), now, changed rows, offset]
  const rows = [
    ['the same screen', ['a', 'b', ''], ['a', 'b', ''], [], 0],
    ['a scroll up by one', ['a', 'b', 'c'], ['b', 'c', 'd'], [2], 1],
    ['a scroll up by two', ['a', 'b', 'c', 'd'], ['c', 'd', 'e', ''], [2], 2],
    ['a screen moved down, nothing remembered above', ['b', 'c', ''], ['a', 'b', 'c'], [0], -1],
    ['the menu back at the top after prompts scrolled it off',
      ['m1', 'm2', 'm3', '0 0', 'p1', '1', 'p2', '2'], ['m1', 'm2', 'm3', '1 2', '', ''], [3], 0],
    ['a redraw a row lower than what was heard', ['m1', 'm2', '0 0', 'p1'], ['', 'm1', 'm2', '1 2'], [3], -1],
    ['repeated rows, each of them', ['m', 'p', '2', '', '', ''],
      ['m', '0 0', '0 0', '', '0 0', '0 0'], [1, 2, 4, 5], 0],
    ['a row that is no longer there says nothing', ['a', 'b', ''], ['a', '', ''], [], 0],
    ['a cleared and redrawn screen', ['q', 'r', 's'], ['menu', '', ''], [0], 0],
  ];
  for (const [name, heard, now, changed, offset] of rows) {
    test(name, () => assert.deepEqual(compareScreens(heard, now), { changed, offset }));
  }
});

describe('the rows heard once a screen is spoken', () => {
  const rows = [
    ['the rows scrolled off stay above', ['a', 'b', 'c'], ['b', 'c', 'd'], 1, ['a', 'b', 'c', 'd']],
    ['a screen at the top of them takes their place', ['a', 'b', 'c', 'd'], ['a', 'b', 'x'], 0,
      ['a', 'b', 'x']],
    ['a screen moved down keeps nothing above', ['b', 'c'], ['a', 'b'], -1, ['a', 'b']],
    ['at most a screen\'s worth above', Array.from({ length: 40 }, (_, i) => `${i}`), ['38', '39'], 38,
      [...Array.from({ length: 25 }, (_, i) => `${i + 13}`), '38', '39']],
  ];
  for (const [name, heard, now, offset, after] of rows) {
    test(name, () => assert.deepEqual(heardAfter(heard, now, offset), after));
  }
});

// A session of small screens, each with the cursor's row: what is said
// after each, in order. The menu is two rows; matrices one row each.
describe('what a session is told', () => {
  const menu = ['menu', 'a) rozmer'];
  const steps = [
    ['the questions', ['Kolko?', '1 alebo 2?', '', '', '', '', ''], 2, ['Kolko?', '1 alebo 2?']],
    ['the answer typed, not yet said', ['Kolko?', '1 alebo 2?', '2', '', '', '', ''], 2, []],
    ['the menu', [...menu, '', '', '', '', ''], 2, menu],
    ['the prompt', [...menu, 'Zadaj rozmer', '', '', '', ''], 3, ['Zadaj rozmer']],
    ['the dimension typed', [...menu, 'Zadaj rozmer', '2', '', '', ''], 3, []],
    ['the two matrices of zeros, both said', [...menu, '0 0', '', '0 0', '', ''], 5, ['0 0', '0 0']],
    ['a prompt', [...menu, '0 0', '', '0 0', 'Prvok 1', ''], 6, ['Prvok 1']],
    ['a value typed', [...menu, '0 0', '', '0 0', 'Prvok 1', '1'], 6, []],
    ['the value with the next prompt, the screen scrolled by two',
      [...menu.slice(2), '0 0', '', '0 0', 'Prvok 1', '1', 'Prvok 2', ''], 6, ['1', 'Prvok 2']],
    ['the redraw: only the new matrix', [...menu, '1 2', '', '0 0', '', ''], 5, ['1 2']],
    ['an unknown key', [...menu, '1 2', '', '0 0', 'Nespravna volba', ''], 6, ['Nespravna volba']],
    ['the redraw after it says nothing', [...menu, '1 2', '', '0 0', '', ''], 5, []],
    ['the same key again is said again', [...menu, '1 2', '', '0 0', 'Nespravna volba', ''], 6,
      ['Nespravna volba']],
  ];

  test('each new row once, in screen order', () => {
    let heard = [];
    for (const [name, rows, cursorRow, said] of steps) {
      const next = nextAnnouncement(heard, rows, cursorRow);
      assert.deepEqual(next.lines, said, name);
      heard = next.heard;
    }
  });
  test('the end after the last rows', () => {
    const rows = [...menu, 'Chyba', '', '', ''];
    const before = [...menu, 'Zadaj rozmer', 'x', '', ''];
    assert.deepEqual(nextAnnouncement(before, rows, 3, endSentence(217)).lines,
      ['Chyba', 'Koniec programu so stavom: 217']);
  });
  test('the end alone when the screen stays', () => {
    const rows = [...menu, '', '', '', ''];
    assert.deepEqual(nextAnnouncement(rows, rows, 2, endSentence(0)).lines,
      ['Koniec programu so stavom: 0']);
  });
});

describe('the text of an announcement', () => {
  const rows = [
    ['rows on lines of their own', ['menu', 'a) rozmer'], 0, 'menu\na) rozmer'],
    ['the next one told apart by a no-break space', ['Nespravna volba'], 1, 'Nespravna volba\u00a0'],
    ['and the one after it not', ['Nespravna volba'], 2, 'Nespravna volba'],
  ];
  for (const [name, lines, index, text] of rows) {
    test(name, () => assert.equal(announcementText(lines, index), text));
  }
});
