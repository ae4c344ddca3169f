// The page: an 80 x 25 terminal and one run of the program at a time. Each
// run is a fresh instance of the WebAssembly module (createMatice, from
// matice.js), given `maticeHost`: the terminal to write to, its queue of
// keyboard events and text, and where to report its exit status. The
// program's wasm is fetched once per page load, and every run starts from
// those bytes.
import { Terminal } from './xterm.mjs';

import { Announcer } from './page-announcer.js';
import { keepFitted } from './page-fit.js';
import { attachInput, attachTouchKeys } from './page-input.js';
import { splitPiece } from './page-keys.js';

const COLUMNS = 80;
const ROWS = 25;
// After this much work of the program, as when it types a long paste, the
// page answers clicks and keys before the program goes on.
const SLICE_MS = 6;

// Labels in proper Slovak: the page is read by a Slovak voice, and only the
// program's own texts go without diacritics, for the consoles it also
// runs on.
Terminal.strings.promptLabel = 'Terminál programu matice';
Terminal.strings.tooMuchOutput = 'Výstupu je priveľa, riadky si prečítaj jeden po druhom';

const terminal = new Terminal({
  cols: COLUMNS,
  rows: ROWS,
  convertEol: false,
  // The program's window is these 25 rows; what scrolls out of it is gone.
  scrollback: 0,
  cursorBlink: false,
  fontFamily: 'DejaVu Sans Mono, Liberation Mono, Menlo, Consolas, monospace',
  fontSize: 16,
  // The screen's rows as a list for screen readers, in the page's
  // accessibility tree.
  screenReaderMode: true,
});
const frame = document.getElementById('terminal');
terminal.open(frame);
window.maticeTerminal = terminal;

// xterm.js's own live region would read out every character written, in
// the order the renderer writes them; the announcer says whole rows.
terminal.element.querySelector('.live-region')?.setAttribute('aria-hidden', 'true');
terminal.element.querySelector('.xterm-accessibility-tree')
  ?.setAttribute('aria-label', 'Obrazovka programu');
// Said on entering the terminal: the way out, and how digits are typed on
// a Slovak layout, where the unshifted top row types letters.
terminal.textarea.setAttribute('aria-describedby', 'keys-leave keys-digits');
const announcer = new Announcer(terminal, document.getElementById('announcer'));

const statusElement = document.getElementById('status');
// Shown only once a run has ended, next to its status.
const statusLabel = document.getElementById('status-label');
const newRunButton = document.getElementById('new-run');
const loadError = document.getElementById('load-error');
let currentRun = null;

const input = attachInput(terminal, {
  run: () => (currentRun?.ended === false ? currentRun : null),
  leave: () => newRunButton.focus(),
});
attachTouchKeys(document.getElementById('touch-keys'), terminal, input);
keepFitted(terminal, frame, document.querySelector('main'));

// Lets the page answer clicks and keys before the program goes on.
const yieldChannel = new MessageChannel();
const afterYield = [];
yieldChannel.port1.onmessage = () => afterYield.shift()?.();
function yieldToPage() {
  return new Promise((resolve) => {
    afterYield.push(resolve);
    yieldChannel.port2.postMessage(null);
  });
}

// The page's half of one run's console.
class Run {
  constructor() {
    this.queue = [];
    this.wake = null;
    this.ended = false;
    this.columns = COLUMNS;
    this.rows = ROWS;
    this.sliceStart = performance.now();
  }

  write(bytes) {
    if (!this.ended) terminal.write(bytes);
  }

  writeError(bytes) {
    this.write(bytes);
    console.error(new TextDecoder().decode(bytes));
  }

  push(entry) {
    if (this.ended) return;
    this.queue.push(entry);
    const wake = this.wake;
    this.wake = null;
    wake?.();
  }

  // Whether the program may take input now without waiting. Once it has
  // worked for a slice, it waits (inputArrived) and the page answers its own
  // events first, so that a long paste does not freeze it; the screen is
  // brought up to date meanwhile.
  hasInput() {
    return this.queue.length > 0 && performance.now() - this.sliceStart <= SLICE_MS;
  }

  async inputArrived() {
    if (this.queue.length === 0) {
      await new Promise((resolve) => { this.wake = resolve; });
      this.sliceStart = performance.now();
    } else if (performance.now() - this.sliceStart > SLICE_MS) {
      await yieldToPage();
      this.sliceStart = performance.now();
    }
  }

  // The oldest entry; of a long text, its next piece.
  takeInput() {
    const oldest = this.queue[0];
    if (oldest.paste) {
      const [piece, rest] = splitPiece(oldest.text);
      if (rest !== '') {
        oldest.text = rest;
        return { paste: true, text: piece };
      }
    }
    return this.queue.shift();
  }

  exited(status) {
    if (this.ended) return;
    this.ended = true;
    statusElement.textContent = String(status);
    statusLabel.hidden = false;
    announcer.end(status);
  }

  // A run left behind by a new one stays suspended and is dropped.
  abandon() {
    this.ended = true;
    this.queue = [];
    this.wake = null;
  }
}

function showLoadError(error) {
  console.error(error);
  loadError.hidden = false;
  loadError.textContent = 'Program sa nepodarilo načítať. Skontroluj pripojenie na internet '
    + 'a obnov stránku; stránka, ktorá sa raz celá načítala, potom funguje aj bez neho.';
}

// The program's bytes, fetched once for every run of this page load.
const programBytes = fetch('matice.wasm').then((response) => {
  if (!response.ok) throw new Error(`matice.wasm: HTTP ${response.status}`);
  return response.arrayBuffer();
});
programBytes.catch(showLoadError);

async function startRun() {
  currentRun?.abandon();
  terminal.reset();
  announcer.reset();
  statusElement.textContent = '';
  statusLabel.hidden = true;
  const run = new Run();
  currentRun = run;
  terminal.focus();
  let wasmBinary;
  try {
    if (typeof globalThis.createMatice !== 'function') throw new Error('matice.js is not loaded');
    wasmBinary = await programBytes;
  } catch (error) {
    run.abandon();
    showLoadError(error);
    return;
  }
  if (run !== currentRun) return;
  globalThis.createMatice({
    maticeHost: run,
    wasmBinary,
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
  }).catch((error) => {
    if (!run.ended) console.error(error);
  });
}

newRunButton.addEventListener('click', startRun);
startRun();

// A page once visited starts again without the network, and installs as
// an app.
if ('serviceWorker' in navigator) {
  navigator.serviceWorker.register('service-worker.js', { updateViaCache: 'none' })
    .catch((error) => console.warn('no service worker:', error));
}
