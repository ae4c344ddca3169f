// Headless Chromium on the built page: a static server for the site folder,
// the browser as Debian packages it (driven by puppeteer-core, which never
// downloads one of its own), reading the screen from the terminal's buffer,
// and typing the sessions of tests/support/sessions.txt.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { dirname, extname, join, normalize, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

import puppeteer from 'puppeteer-core';

import {
  describeStep, keysOf, splitKey, stepMatches,
} from './screens.mjs';

const here = dirname(fileURLToPath(import.meta.url));
export const repositoryRoot = resolve(here, '..', '..');
export const siteFolder = resolve(process.env.MATICE_SITE ?? join(repositoryRoot, 'build-web', 'site'));

const CONTENT_TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.mjs': 'text/javascript',
  '.css': 'text/css',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
};

// Serves the site on a free port of 127.0.0.1; resolves to its base URL.
// `headers` go with every answer; the paths of `missing` answer 404; every
// path asked for is counted in `requests` (path -> count).
export function serveSite(folder = siteFolder, { headers = {}, missing = [] } = {}) {
  const requests = new Map();
  const server = createServer((request, response) => {
    const path = new URL(request.url, 'http://localhost').pathname;
    requests.set(path, (requests.get(path) ?? 0) + 1);
    const file = normalize(join(folder, path === '/' ? 'index.html' : path));
    let body;
    try {
      if (missing.includes(path)) throw new Error('left out');
      if (!file.startsWith(folder) || !statSync(file).isFile()) throw new Error('not a file');
      body = readFileSync(file);
    } catch {
      response.writeHead(404, headers).end();
      return;
    }
    response.writeHead(200, {
      'Content-Type': CONTENT_TYPES[extname(file)] ?? 'application/octet-stream',
      ...headers,
    });
    response.end(body);
  });
  return new Promise((resolvePromise) => {
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      resolvePromise({
        url: `http://127.0.0.1:${port}/`,
        requests,
        // Open connections too: a browser keeps them alive.
        close: () => {
          server.close();
          server.closeAllConnections();
        },
      });
    });
  });
}

function chromiumOnPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {
      // not this name
    }
  }
  throw new Error('chromium is not on PATH (tools/setup_web.sh installs it)');
}

// A fresh profile each time, nothing fetched from the network by the
// browser itself; the sandbox is off only for root, where Chromium refuses it.
export async function launchBrowser() {
  const profile = mkdtempSync(join(tmpdir(), 'matice-chromium-'));
  const args = [
    '--headless',
    '--disable-gpu',
    '--disable-quic',
    '--no-first-run',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    `--user-data-dir=${profile}`,
  ];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: chromiumOnPath(), headless: true, args });
  return {
    browser,
    async close() {
      await browser.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

function firefoxOnPath() {
  if (process.env.FIREFOX) return process.env.FIREFOX;
  for (const name of ['firefox-esr', 'firefox']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {
      // not this name
    }
  }
  return null;
}

// Whether Firefox is there to test with (tools/setup_web.sh installs
// Debian's firefox-esr).
export function hasFirefox() {
  return firefoxOnPath() !== null;
}

// Headless Firefox as Debian packages it, driven over WebDriver BiDi, in a
// fresh profile; the same shape as launchBrowser's.
export async function launchFirefox() {
  const profile = mkdtempSync(join(tmpdir(), 'matice-firefox-'));
  const browser = await puppeteer.launch({
    browser: 'firefox',
    protocol: 'webDriverBiDi',
    executablePath: firefoxOnPath(),
    headless: true,
    userDataDir: profile,
  });
  return {
    browser,
    async close() {
      await browser.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// The terminal's visible rows, trailing blanks dropped: the written blanks
// too, which the buffer keeps apart from cells never written.
export async function screenRows(page) {
  const rows = await page.evaluate(() => {
    const terminal = window.maticeTerminal;
    const buffer = terminal.buffer.active;
    const rows = [];
    for (let y = 0; y < terminal.rows; y++) {
      rows.push(buffer.getLine(buffer.baseY + y)?.translateToString(true) ?? '');
    }
    return rows;
  });
  return rows.map((row) => row.replace(/ +$/, ''));
}

export function cursorOf(page) {
  return page.evaluate(() => {
    const buffer = window.maticeTerminal.buffer.active;
    return [buffer.cursorX + 1, buffer.cursorY + 1];
  });
}

export function statusOf(page) {
  return page.$eval('#status', (element) => element.textContent);
}

// Polls until `accept(rows, cursor)` holds; fails with the last screen
// otherwise.
export async function waitForScreen(page, accept, what, timeout = 5000) {
  const deadline = Date.now() + timeout;
  for (;;) {
    const rows = await screenRows(page);
    const cursor = await cursorOf(page);
    if (accept(rows, cursor)) return rows;
    if (Date.now() > deadline) {
      const screen = rows.join('\n');
      throw new Error(`timed out waiting for ${what}; the screen, the cursor at ${cursor}:\n${screen}`);
    }
    await new Promise((wake) => setTimeout(wake, 20));
  }
}

export async function waitForStatus(page, timeout = 5000) {
  await page.waitForFunction(() => document.getElementById('status').textContent !== '', { timeout });
  return statusOf(page);
}

// Types each line, ended by Enter.
export async function typeLines(page, ...lines) {
  for (const line of lines) {
    await page.keyboard.type(line);
    await page.keyboard.press('Enter');
  }
}

// Presses a key named as in sessions.txt, its modifiers held around it.
export async function pressKey(page, name) {
  const [modifiers, key] = splitKey(name);
  for (const modifier of modifiers) await page.keyboard.down(modifier);
  await page.keyboard.press(key);
  for (const modifier of modifiers.reverse()) await page.keyboard.up(modifier);
}

// Types the keys of a step, written as in sessions.txt.
export async function typeKeys(page, keys) {
  for (const { text, key } of keysOf(keys)) {
    if (key) await pressKey(page, key);
    else await page.keyboard.type(text);
  }
}

// Types each step's keys into the page and waits until it shows what the
// step expects; an exit is the page's status.
export async function runSteps(page, steps) {
  for (const step of steps) {
    await typeKeys(page, step.keys);
    if (step.exit !== null) {
      assert.equal(await waitForStatus(page), String(step.exit), `the status after ${step.keys}`);
    }
    await waitForScreen(page, (rows, cursor) => stepMatches(step, rows, cursor), describeStep(step));
  }
}
