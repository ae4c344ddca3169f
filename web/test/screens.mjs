// The program's fixed texts as the screens show them, from the one copy
// that every test suite shares (tests/support/screen_texts.txt), and the
// layout of its matrix rows.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';

import { repositoryRoot } from './browser.mjs';

function readSections() {
  const sections = {};
  let current = null;
  const text = readFileSync(join(repositoryRoot, 'tests', 'support', 'screen_texts.txt'), 'utf8');
  for (const line of text.split('\n')) {
    if (line.startsWith('#')) continue;
    const name = /^\[(\w+)\]$/.exec(line);
    if (name) {
      current = sections[name[1]] = [];
    } else if (current && line !== '') {
      current.push(line);
    }
  }
  return sections;
}

const sections = readSections();
export const QUESTIONS = sections.questions;
export const VIEW_QUESTION = sections.view_question;
export const MENU1 = sections.menu1;
export const MENU2 = sections.menu2;
export const ROWS = 25;

// Display rows: every value in a field of 6 with 2 decimals.
export function rowsOf(...valuesPerRow) {
  return valuesPerRow.map((row) => row.map((value) => value.toFixed(2).padStart(6)).join(''));
}

// A whole window showing `lines` from its top row.
export function screenOf(lines) {
  return [...lines, ...Array(ROWS).fill('')].slice(0, ROWS);
}
