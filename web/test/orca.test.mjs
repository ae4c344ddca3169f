// The page as a blind student hears it: Orca, the screen reader of
// Debian's desktops, reading the page in Chromium on a virtual display,
// its speech written to a file by an output module of speech-dispatcher
// (speech-logger.mjs; no sound card). A session of two matrices, a sum, an
// unknown key twice and `z` is heard in order: each new row once, repeated
// rows and the repeated message included, no menu read again after a
// matrix is typed in, and the end with its status. Skipped where Orca is
// not installed (tools/setup_web.sh installs it).
import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import {
  existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync,
} from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before, describe, test } from 'node:test';

import puppeteer from 'puppeteer-core';

import { serveSite, typeLines } from './browser.mjs';
import { MENU2, QUESTIONS, rowsOf } from './screens.mjs';

const TOOLS = ['orca', 'Xvfb', 'dbus-daemon', 'speech-dispatcher', 'chromium'];
// Time after a step's speech for anything more to be said.
const SETTLE_MS = 700;
const SPEECH_TIMEOUT_MS = 20000;
const SPEECH_LOGGER = join(dirname(fileURLToPath(import.meta.url)), 'speech-logger.mjs');

function onPath(name) {
  try {
    execFileSync('sh', ['-c', `command -v ${name}`], { stdio: 'ignore' });
    return true;
  } catch {
    return false;
  }
}

const missing = TOOLS.filter((name) => !onPath(name));
const sleep = (ms) => new Promise((wake) => setTimeout(wake, ms));

// A display number whose lock is free: a taken one would make Xvfb die
// silently and the test talk to another server.
function freeDisplay() {
  for (let number = 90; number < 200; number++) {
    if (!existsSync(`/tmp/.X${number}-lock`) && !existsSync(`/tmp/.X11-unix/X${number}`)) return number;
  }
  throw new Error('no free X display number');
}

async function waitFor(what, check, timeout = 10000) {
  const deadline = Date.now() + timeout;
  while (!check()) {
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
    await sleep(50);
  }
}

// speech-dispatcher with one output module, speech-logger.mjs, which
// appends each text it is given to `spoken`. Its audio output must still
// be a plugin that loads; it leaves a few seconds after its last client.
function writeSpeechSettings(config, spoken) {
  const folder = join(config, 'speech-dispatcher');
  mkdirSync(join(folder, 'modules'), { recursive: true });
  writeFileSync(join(folder, 'speechd.conf'), [
    'AudioOutputMethod "libao"',
    `AddModule "logger" "${SPEECH_LOGGER}" "logger.conf"`,
    'DefaultModule logger',
    'DefaultLanguage "sk"',
    'Timeout 3',
    '',
  ].join('\n'));
  writeFileSync(join(folder, 'modules', 'logger.conf'), `SpokenFile ${spoken}\n`);
}

// Xvfb, a session bus, Orca and Chromium on the page; `spokenSince(offset)`
// is what Orca has said since then, a row of text a line, blanks collapsed.
async function startListening(siteUrl) {
  const folder = mkdtempSync(join(tmpdir(), 'matice-orca-'));
  const spoken = join(folder, 'spoken.txt');
  writeFileSync(spoken, '');
  const config = join(folder, 'config');
  const runtime = join(folder, 'run');
  mkdirSync(runtime, { mode: 0o700 });
  writeSpeechSettings(config, spoken);
  const processes = [];
  const start = (command, args, env) => {
    const child = spawn(command, args, { env, stdio: 'ignore' });
    processes.push(child);
    return child;
  };

  const display = freeDisplay();
  start('Xvfb', [`:${display}`, '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'], process.env);
  await waitFor('Xvfb', () => existsSync(`/tmp/.X11-unix/X${display}`));
  const bus = join(folder, 'bus');
  start('dbus-daemon', ['--session', '--nofork', `--address=unix:path=${bus}`], process.env);
  await waitFor('the session bus', () => existsSync(bus));
  const env = {
    ...process.env,
    DISPLAY: `:${display}`,
    DBUS_SESSION_BUS_ADDRESS: `unix:path=${bus}`,
    XDG_CONFIG_HOME: config,
    XDG_RUNTIME_DIR: runtime,
    // Slovak messages of Orca's own, with no Slovak locale generated.
    LANGUAGE: 'sk',
  };
  try {
    execFileSync('gsettings', ['set', 'org.gnome.desktop.interface', 'toolkit-accessibility', 'true'],
      { env, stdio: 'ignore' });
  } catch {
    // Without gsettings, Orca turns accessibility on itself.
  }
  start('orca', ['--replace', '--user-prefs', join(folder, 'orca')], env);
  // Orca's first words say that it is on.
  await waitFor('Orca to speak', () => readFileSync(spoken, 'utf8') !== '', SPEECH_TIMEOUT_MS);

  const browser = await puppeteer.launch({
    executablePath: execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim(),
    headless: false,
    env,
    args: [
      '--force-renderer-accessibility', '--no-first-run', '--disable-gpu',
      '--disable-features=Translate', '--disable-background-networking', '--disable-component-update',
      `--user-data-dir=${join(folder, 'profile')}`, '--window-size=1000,900', '--window-position=0,0',
      ...(process.getuid?.() === 0 ? ['--no-sandbox'] : []),
    ],
  });
  const [page] = await browser.pages();
  await page.goto(siteUrl);

  const spokenSince = (offset) => readFileSync(spoken).subarray(offset).toString('utf8')
    .split('\n').map((line) => line.trim().replace(/\s+/g, ' ')).filter((line) => line !== '');
  return {
    page,
    spokenSize: () => readFileSync(spoken).length,
    spokenSince,
    async stop() {
      await browser.close();
      for (const child of processes.reverse()) child.kill();
      await sleep(200);
      rmSync(folder, { recursive: true, force: true });
    },
  };
}

function collapsed(text) {
  return text.trim().replace(/\s+/g, ' ');
}

describe('the page under Orca', { skip: missing.length > 0 && `not installed: ${missing.join(', ')}` }, () => {
  let site;
  let listening;
  before(async () => {
    site = await serveSite();
    listening = await startListening(site.url);
  });
  after(async () => {
    await listening?.stop();
    site?.close();
  });

  // Does `act`, then waits for Orca to say `lines` and nothing else.
  async function hear(act, lines, what) {
    const offset = listening.spokenSize();
    await act();
    const expected = lines.map(collapsed);
    const heard = () => listening.spokenSince(offset);
    await waitFor(`Orca to say ${JSON.stringify(expected)} (${what}); it said ${JSON.stringify(heard())}`,
      () => heard().length >= expected.length, SPEECH_TIMEOUT_MS);
    await sleep(SETTLE_MS);
    assert.deepEqual(heard(), expected, what);
  }

  test('hears a session in order, each new row once, and the status', async () => {
    const { page } = listening;
    const press = (key) => () => page.keyboard.press(key);
    const type = (line) => () => typeLines(page, line);
    // Orca tells of the loaded page first, then the live region.
    await waitFor('the questions', () => {
      const heard = listening.spokenSince(0);
      return QUESTIONS.every((line) => heard.includes(line));
    }, SPEECH_TIMEOUT_MS);
    await sleep(SETTLE_MS);

    await hear(type('2'), MENU2, 'the menu');
    await hear(press('a'), ['Zadaj rozmer matice'], 'the prompt');
    const zeros = rowsOf([0, 0], [0, 0]);
    await hear(type('2'), [...zeros, ...zeros, ...zeros], 'every row of zeros');
    for (const [key, values, matrix] of [['b', [1, 2, 3, 4], [[1, 2], [3, 4]]],
      ['d', [5, 6, 7, 8], [[5, 6], [7, 8]]]]) {
      let act = press(key);
      for (const [index, value] of values.entries()) {
        const prompt = `Zadaj prvok na pozicii: ${Math.floor(index / 2) + 1},${(index % 2) + 1}`;
        await hear(act, index === 0 ? [prompt] : [String(values[index - 1]), prompt], prompt);
        act = type(String(value));
      }
      await hear(act, rowsOf(...matrix), `only the matrix typed in after ${key}`);
    }
    await hear(press('f'), rowsOf([6, 8], [10, 12]), 'the sum, in order');
    await hear(press('Tab'), ['Nespravna volba'], 'an unknown key');
    await hear(press('Enter'), [], 'the same menu, not read again');
    await hear(press('Tab'), ['Nespravna volba'], 'the unknown key again');
    await hear(press('Enter'), [], 'the same menu, not read again');
    await hear(press('z'), ['Koniec programu so stavom: 0'], 'the end');
  });
});
