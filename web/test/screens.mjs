// The program's fixed texts and the sessions that every end-to-end driver
// types, from the copies that every test suite shares
// (tests/support/screen_texts.txt and tests/support/sessions.txt, whose
// head tells the format), and the layout of its matrix rows.
import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const support = join(dirname(fileURLToPath(import.meta.url)), '..', '..', 'tests', 'support');

// Each [name] of a file and the lines below it, without the comments (#).
function readSections(file) {
  const sections = {};
  let current = null;
  const text = readFileSync(join(support, file), 'utf8').replace(/\n$/, '');
  for (const line of text.split('\n')) {
    if (line.startsWith('#')) continue;
    const heading = /^\[(.+)\]$/.exec(line);
    if (heading) {
      current = sections[heading[1]] ??= [];
    } else if (current) {
      current.push(line);
    }
  }
  return sections;
}

const texts = readSections('screen_texts.txt');
export const QUESTIONS = texts.questions;
export const VIEW_QUESTION = texts.view_question;
export const MENU1 = texts.menu1;
export const MENU2 = texts.menu2;
export const ROWS = 25;

// Display rows: every value in a field of 6 with 2 decimals.
export function rowsOf(...valuesPerRow) {
  return valuesPerRow.map((row) => row.map((value) => value.toFixed(2).padStart(6)).join(''));
}

// A whole window showing `lines` from its top row.
export function screenOf(lines) {
  return [...lines, ...Array(ROWS).fill('')].slice(0, ROWS);
}

// The keys of a step: { text } to type, { key } to press by its name.
export function keysOf(text) {
  return [...text.matchAll(/([^<]+)|<([^>]+)>/g)]
    .map(([, typed, key]) => (typed ? { text: typed } : { key }));
}

// A key's name as its modifiers and the key: "Shift+F1" gives [["Shift"], "F1"].
export function splitKey(name) {
  const parts = name.length > 1 ? name.split('+') : [name];
  return [parts.slice(0, -1), parts.at(-1)];
}

function readCorpus() {
  const sections = readSections('sessions.txt');

  const rowsOfSection = (name) => {
    if (sections[name]) {
      return sections[name].filter((line) => line).flatMap((line) => rowLines(line, name));
    }
    if (texts[name]) return texts[name].map((text) => ({ text }));
    throw new Error(`sessions.txt: no section ${name}`);
  };
  const rowLines = (line, where) => {
    if (line.startsWith('|')) return [{ text: line.slice(1).replace(/ +$/, '') }];
    if (line.startsWith('~')) return [{ pattern: new RegExp(`^(?:${line.slice(1)})$`) }];
    if (line.startsWith('@')) return rowsOfSection(line.slice(1));
    throw new Error(`sessions.txt, ${where}: not a row: ${JSON.stringify(line)}`);
  };

  const sessions = {};
  for (const [heading, lines] of Object.entries(sections)) {
    if (!heading.startsWith('session ')) continue;
    const name = heading.slice('session '.length);
    const steps = [];
    for (const line of lines.filter((l) => l)) {
      const [word, ...rest] = line.split(' ');
      const step = steps.at(-1);
      if (line.startsWith('>')) {
        steps.push({ keys: line.slice(2), rows: [], last: null, cursor: null, exit: null });
      } else if (!step) {
        throw new Error(`sessions.txt, ${name}: ${JSON.stringify(line)} before the first step`);
      } else if (word === 'last') {
        step.last = rest.join(' ');
      } else if (word === 'cursor') {
        step.cursor = rest.map(Number);
      } else if (word === 'exit') {
        step.exit = Number(rest[0]);
      } else {
        step.rows.push(...rowLines(line, name));
      }
    }
    sessions[name] = { name, steps };
  }
  return sessions;
}

export const SESSIONS = readCorpus();

// The steps of a session up to the first that types `keys`, that one included.
export function stepsUntil(session, keys) {
  return session.steps.slice(0, session.steps.findIndex((step) => step.keys === keys) + 1);
}

// Whether the window's rows and cursor are what a step expects.
export function stepMatches(step, rows, cursor) {
  let expectedCursor = step.cursor;
  if (step.last !== null) {
    const shown = rows.findLastIndex((row) => row !== '');
    if (shown < 0 || rows[shown] !== step.last) return false;
    expectedCursor = [1, shown + 2];
  } else {
    if (step.rows.length > rows.length) return false;
    const matches = (row, index) => {
      const expected = step.rows[index] ?? { text: '' };
      return expected.pattern ? expected.pattern.test(row) : row === expected.text;
    };
    if (!rows.every(matches)) return false;
  }
  return !expectedCursor || (cursor[0] === expectedCursor[0] && cursor[1] === expectedCursor[1]);
}

export function describeStep(step) {
  const keys = JSON.stringify(step.keys);
  if (step.last !== null) return `the last row ${JSON.stringify(step.last)} after ${keys}`;
  const rows = step.rows.map((row) => (row.pattern ? `~${row.pattern.source}` : `|${row.text}`));
  const cursor = step.cursor ? `, the cursor at ${step.cursor}` : '';
  return `the window after ${keys}${cursor}:\n${rows.join('\n')}`;
}
