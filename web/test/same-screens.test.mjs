// The page against the terminal version: the same keys typed into the page
// and into the native program in an 80 x 25 tmux pane leave the same screen
// and the same cursor, character for character.
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { join } from 'node:path';
import { describe, test } from 'node:test';

import {
  cursorOf, repositoryRoot, screenRows, typeKeys, waitForScreen,
} from './browser.mjs';
import {
  QUESTIONS, SESSIONS as CORPUS, keysOf, stepsUntil,
} from './screens.mjs';
import { servedPage } from './served-page.mjs';
import { Pane, hasTmux } from './tmux.mjs';

const nativeProgram = process.env.MATICE_BINARY ?? join(repositoryRoot, 'build', 'matice');
const skip = !hasTmux() ? 'tmux is missing' : !existsSync(nativeProgram) ? 'no native build' : false;

// The keys as sessions.txt writes them: <Name> presses a key.
const lines = (...texts) => texts.map((text) => `${text}<Enter>`).join('');
const keysUntil = (session, keys) => stepsUntil(CORPUS[session], keys).map((step) => step.keys).join('');

const SESSIONS = [
  ['twenty rows wrap and scroll', `${lines('2')}a${lines('20')}`],
  ['a system solved', keysUntil('typical_run', 'j')],
  ['the scalar dialogue', `${lines('1', '5')}a${lines('2')}b${lines(...'1234')}d${lines('3', '-2')}`],
  ['turns and a transpose', `${lines('1', '5')}a${lines('3')}b${lines(...'123456789')}fegff`],
  ['edited lines', `${lines('1', '5')}a12<ArrowLeft><Backspace><Home>0<End><Backspace><Backspace>`
    + `4<Enter>b123<Home>9<ArrowRight><ArrowRight><ArrowRight>5`
    + `${lines('', '   ', '6', '7.5', '1e2', '-0')}`],
  ['F-keys and refused keys', `${lines('1', '5')}<F1>${lines('')}x${lines('')}<F10>${lines('')}`],
  // Nothing may follow the malformed number: the terminal would echo it
  // once the program has ended.
  ['a line longer than a row, malformed', `${lines('1', '5')}a${lines('7'.repeat(100))}`],
  ['a wrapped line that is a number', `${lines('1', '5')}a${lines(`${'0'.repeat(150)}2`)}`],
  ['values past the fields', `${lines('2')}a${lines('3')}b`
    + `${lines('123456.789', '-99999', '0.005', '1e300', '-1e-300', '2.675', '1.005', '-7e-3')}`
    + `${lines('42')}f`],
];

// The code addresses of the error report are the build's own.
function withoutAddresses(rows) {
  return rows.map((row) => row.replace(/\$[0-9A-F]{16}/g, '$ADDRESS'));
}

// The window once it has shown the same rows for a while: the program has
// taken every key typed ahead.
async function settled(read) {
  let last = null;
  let sameSince = Date.now();
  for (;;) {
    const now = JSON.stringify(await read());
    if (now !== last) {
      last = now;
      sameSince = Date.now();
    } else if (Date.now() - sameSince > 400) {
      return JSON.parse(now);
    }
    await new Promise((wake) => setTimeout(wake, 40));
  }
}

function typeIntoPane(pane, keys) {
  for (const { text, key } of keysOf(keys)) {
    if (key) pane.press(key);
    else pane.type(text);
  }
}

describe('the page and the terminal', { skip }, () => {
  const served = servedPage();

  for (const [name, keys] of SESSIONS) {
    test(`show the same screen: ${name}`, async () => {
      const pane = new Pane(nativeProgram);
      const page = await served.chromium.browser.newPage();
      try {
        await page.goto(served.site.url);
        await waitForScreen(page, (rows) => rows[1] === QUESTIONS[1], 'the first question on the page');
        await settled(() => pane.rows());
        typeIntoPane(pane, keys);
        await typeKeys(page, keys);
        const terminal = await settled(() => ({ rows: withoutAddresses(pane.rows()), cursor: pane.cursor() }));
        const shown = await settled(async () => ({
          rows: withoutAddresses(await screenRows(page)),
          cursor: await cursorOf(page),
        }));
        assert.deepEqual(shown, terminal);
      } finally {
        pane.close();
        await page.close();
      }
    });
  }
});
