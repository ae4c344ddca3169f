// The native program in a tmux pane of the page's size, with a tmux
// server of its own: the terminal version that the page must match.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

import { splitKey } from './screens.mjs';

// tmux's names of the keys that sessions.txt (and puppeteer) names
// otherwise, and of the modifiers.
const TMUX_KEYS = {
  ArrowLeft: 'Left', ArrowRight: 'Right', ArrowUp: 'Up', ArrowDown: 'Down',
  Backspace: 'BSpace', Delete: 'DC', Insert: 'IC', PageUp: 'PPage', PageDown: 'NPage',
};
const TMUX_MODIFIERS = { Shift: 'S-', Control: 'C-', Alt: 'M-' };

export function hasTmux() {
  try {
    execFileSync('tmux', ['-V'], { stdio: 'ignore' });
    return true;
  } catch {
    return false;
  }
}

export class Pane {
  constructor(program, { width = 80, height = 25 } = {}) {
    this.folder = mkdtempSync(join(tmpdir(), 'matice-web-tmux-'));
    this.socket = join(this.folder, 'tmux');
    // A placeholder first, so that the options are set before the program
    // asks for the window's size.
    this.tmux('new-session', '-d', '-s', 'web', '-x', String(width), '-y', String(height), 'sleep 1000000');
    this.tmux('set-option', '-g', 'status', 'off');
    this.tmux('respawn-pane', '-k', '-t', 'web', '-e', 'LANG=C.UTF-8', '-e', 'TERM=xterm-256color',
      `${program}; sleep 1000000`);
  }

  tmux(...args) {
    return execFileSync('tmux', ['-S', this.socket, '-f', '/dev/null', ...args], { encoding: 'utf8' });
  }

  type(text) {
    this.tmux('send-keys', '-t', 'web', '-l', '--', text);
  }

  // A key named as in sessions.txt, with its modifiers (Shift+F1 is S-F1).
  press(name) {
    const [modifiers, key] = splitKey(name);
    const prefix = modifiers.map((modifier) => TMUX_MODIFIERS[modifier]).join('');
    this.tmux('send-keys', '-t', 'web', '--', prefix + (TMUX_KEYS[key] ?? key));
  }

  rows() {
    return this.tmux('capture-pane', '-p', '-t', 'web').replace(/\n$/, '').split('\n')
      .map((row) => row.replace(/ +$/, ''));
  }

  cursor() {
    const [x, y] = this.tmux('display-message', '-p', '-t', 'web', '#{cursor_x} #{cursor_y}').trim().split(' ');
    return [Number(x) + 1, Number(y) + 1];
  }

  close() {
    try {
      this.tmux('kill-server');
    } catch {
      // already gone
    }
    rmSync(this.folder, { recursive: true, force: true });
  }
}
