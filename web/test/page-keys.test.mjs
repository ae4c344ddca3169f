// The page's decisions apart from any browser: which keys are the
// program's and which the page keeps, how text is cut into pieces, and
// which rows of a new screen a screen reader is told of.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { changedRows } from '../page-announcer.js';
import {
  Composition, keyOfEdit, keyRole, splitPiece,
} from '../page-keys.js';

const key = (code, keyName, held = {}) => ({ type: 'keydown', code, key: keyName, keyCode: 0, ...held });
const ctrl = { ctrlKey: true };
const ctrlShift = { ctrlKey: true, shiftKey: true };

describe('the role of a key', () => {
  const rows = [
    ['a letter during a run', key('KeyA', 'a'), true, 'program'],
    ['Tab during a run', key('Tab', 'Tab'), true, 'program'],
    ['Shift+Tab during a run', key('Tab', 'Tab', { shiftKey: true }), true, 'program'],
    ['Esc during a run', key('Escape', 'Escape'), true, 'program'],
    ['Ctrl+C', key('KeyC', 'c', ctrl), true, 'program'],
    ['Ctrl+V', key('KeyV', 'v', ctrl), true, 'program'],
    ['Ctrl+M', key('KeyM', 'm', ctrl), true, 'program'],
    ['F6', key('F6', 'F6'), true, 'program'],
    ['a dead key', key('Equal', 'Dead'), true, 'program'],
    ['Ctrl+Shift+V', key('KeyV', 'V', ctrlShift), true, 'paste'],
    ['Shift+Insert', key('Insert', 'Insert', { shiftKey: true }), true, 'paste'],
    ['Ctrl+Shift+C', key('KeyC', 'C', ctrlShift), true, 'copy'],
    ['Ctrl+Insert', key('Insert', 'Insert', ctrl), true, 'copy'],
    ['Ctrl+Alt+Shift+C, AltGr on some systems', key('KeyC', 'C', { ...ctrlShift, altKey: true }), true, 'program'],
    ['Ctrl+Shift+M', key('KeyM', 'M', ctrlShift), true, 'leave'],
    ['Ctrl+Shift+M once the run has ended', key('KeyM', 'M', ctrlShift), false, 'leave'],
    ['a phone key of keyCode 229', { ...key('', 'Unidentified'), keyCode: 229 }, true, 'text'],
    ['an input method at work', { ...key('KeyE', 'Process'), keyCode: 229 }, true, 'text'],
    ['a key in a composition', key('KeyE', 'é', { isComposing: true }), true, 'text'],
    ['Tab once the run has ended', key('Tab', 'Tab'), false, 'browser'],
    ['a letter once the run has ended', key('KeyA', 'a'), false, 'browser'],
  ];
  for (const [name, event, running, role] of rows) {
    test(name, () => assert.equal(keyRole(event, running), role));
  }
  test('a keyup has the role of its keydown', () => {
    assert.equal(keyRole({ ...key('KeyM', 'M', ctrlShift), type: 'keyup' }, true), 'leave');
  });
});

describe('edits of a phone keyboard as keys', () => {
  const rows = [
    ['insertLineBreak', 'Enter'],
    ['insertParagraph', 'Enter'],
    ['deleteContentBackward', 'Backspace'],
    ['insertCompositionText', null],
    ['insertText', null],
  ];
  for (const [inputType, expected] of rows) {
    test(inputType, () => assert.equal(keyOfEdit(inputType), expected));
  }
});

describe('text in pieces', () => {
  const rows = [
    ['nothing', '', 4, ['']],
    ['short', 'ab', 4, ['ab']],
    ['exact pieces', 'abcdefgh', 4, ['abcd', 'efgh']],
    ['the rest in a last piece', 'abcdef', 4, ['abcd', 'ef']],
    ['CR LF kept together', 'abc\r\nde', 4, ['abc\r\n', 'de']],
    ['a lone CR may end a piece', 'abc\rde', 4, ['abc\r', 'de']],
    ['a character beyond 16 bits kept whole', 'a😀b😀', 2, ['a😀', 'b😀']],
    ['one such character longer than a piece', '😀😀', 1, ['😀', '😀']],
  ];
  for (const [name, text, size, pieces] of rows) {
    test(name, () => {
      const cut = [];
      let rest = text;
      do {
        const [piece, after] = splitPiece(rest, size);
        cut.push(piece);
        rest = after;
      } while (rest !== '');
      assert.deepEqual(cut, pieces);
    });
  }
});

describe('the rows a screen reader is told of', () => {
  const rows = [
    ['all of a first screen', [], ['a', 'b', ''], [0, 1]],
    ['none of the same screen', ['a', 'b', ''], ['a', 'b', ''], []],
    ['a changed row', ['a', 'b', ''], ['a', 'c', ''], [1]],
    ['a row written below', ['a', '', ''], ['a', 'b', ''], [1]],
    ['the new row at the bottom of a scrolled screen', ['a', 'b', 'c'], ['b', 'c', 'd'], [2]],
    ['a scroll by two', ['a', 'b', 'c', 'd'], ['c', 'd', 'e', ''], [2]],
    ['a cleared and redrawn screen', ['q', 'r', 's'], ['menu', '', ''], [0]],
    ['a blanked row, which says nothing', ['a', 'b', ''], ['a', '', ''], []],
  ];
  for (const [name, before, now, changed] of rows) {
    test(name, () => assert.deepEqual(changedRows(before, now), changed));
  }
});

describe('a composition', () => {
  // Each step: an event of the composition, or a press of a button, and
  // the text it types.
  const rows = [
    ['typed at its end', [['start'], ['update', '1'], ['update', '12'], ['end', '12', '12']]],
    ['a button meanwhile types it first', [['start'], ['update', '7'], ['press', '7'], ['end', '7', '']]],
    ['the end types what came after', [['start'], ['update', '1'], ['press', '1'], ['update', '12'], ['end', '12', '2']]],
    ['two buttons type it once', [['start'], ['update', '1'], ['press', '1'], ['press', ''], ['end', '1', '']]],
    ['a button with nothing composed', [['press', '']]],
    ['a revised composition types what differs', [['start'], ['update', 'ab'], ['press', 'ab'], ['end', 'ac', 'c']]],
  ];
  for (const [name, steps] of rows) {
    test(name, () => {
      const composition = new Composition();
      for (const [step, text, typed] of steps) {
        if (step === 'start') composition.start();
        if (step === 'update') composition.update(text);
        if (step === 'press') assert.equal(composition.takeComposed(), text);
        if (step === 'end') assert.equal(composition.end(text), typed);
      }
    });
  }
});
