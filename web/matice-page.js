// The page: an 80 x 25 terminal and one run of the program at a time. Each
// run is a fresh instance of the WebAssembly module (createMatice, from
// matice.js), given `maticeHost`: the terminal to write to, its queue of
// keyboard events and pastes, and where to report its exit status.
import { Terminal } from './xterm.mjs';

const COLUMNS = 80;
const ROWS = 25;
// A paste reaches the program in pieces of at most this many characters.
const PASTE_PIECE = 1024;

const terminal = new Terminal({
  cols: COLUMNS,
  rows: ROWS,
  convertEol: false,
  // The program's window is these 25 rows; what scrolls out of it is gone.
  scrollback: 0,
  cursorBlink: false,
  fontFamily: 'DejaVu Sans Mono, Liberation Mono, monospace',
  fontSize: 16,
});
terminal.open(document.getElementById('terminal'));
window.maticeTerminal = terminal;

const statusElement = document.getElementById('status');
// Shown only once a run has ended, next to its status.
const statusLabel = document.getElementById('status-label');
let currentRun = null;

// The keys that paste on the page; they are the browser's, not the program's.
function isPasteKey(event) {
  const ctrlShiftV = event.ctrlKey && event.shiftKey && event.code === 'KeyV';
  const shiftInsert = event.shiftKey && !event.ctrlKey && event.code === 'Insert';
  return ctrlShiftV || shiftInsert;
}

// Every key press and release goes to the program, with its physical key;
// the terminal itself types nothing.
terminal.attachCustomKeyEventHandler((event) => {
  if (isPasteKey(event)) return false;
  event.preventDefault();
  if (event.type === 'keydown' || event.type === 'keyup') {
    currentRun?.push({
      down: event.type === 'keydown',
      code: event.code,
      text: event.key,
      altKey: event.altKey,
      ctrlKey: event.ctrlKey,
      shiftKey: event.shiftKey,
    });
  }
  return false;
});

terminal.element.addEventListener('paste', (event) => {
  event.preventDefault();
  event.stopPropagation();
  const characters = Array.from(event.clipboardData?.getData('text/plain') ?? '');
  for (let start = 0; start < characters.length; start += PASTE_PIECE) {
    const text = characters.slice(start, start + PASTE_PIECE).join('');
    currentRun?.push({ paste: true, text });
  }
}, true);

// The page's half of one run's console.
class Run {
  constructor() {
    this.queue = [];
    this.wake = null;
    this.ended = false;
    this.columns = COLUMNS;
    this.rows = ROWS;
  }

  write(bytes) {
    if (!this.ended) terminal.write(bytes);
  }

  writeError(bytes) {
    this.write(bytes);
    console.error(new TextDecoder().decode(bytes));
  }

  push(input) {
    if (this.ended) return;
    this.queue.push(input);
    const wake = this.wake;
    this.wake = null;
    wake?.();
  }

  hasInput() {
    return this.queue.length > 0;
  }

  inputArrived() {
    if (this.hasInput()) return Promise.resolve();
    return new Promise((resolve) => { this.wake = resolve; });
  }

  takeInput() {
    return this.queue.shift();
  }

  exited(status) {
    if (this.ended) return;
    this.ended = true;
    statusElement.textContent = String(status);
    statusLabel.hidden = false;
  }

  // A run left behind by a new one stays suspended and is dropped.
  abandon() {
    this.ended = true;
    this.queue = [];
    this.wake = null;
  }
}

function startRun() {
  currentRun?.abandon();
  terminal.reset();
  statusElement.textContent = '';
  statusLabel.hidden = true;
  const run = new Run();
  currentRun = run;
  globalThis.createMatice({
    maticeHost: run,
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
  }).catch((error) => {
    if (!run.ended) console.error(error);
  });
  terminal.focus();
}

document.getElementById('new-run').addEventListener('click', startRun);
startRun();
