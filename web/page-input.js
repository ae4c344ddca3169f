// The terminal's input on the page: keys with their physical key, text from
// phone keyboards and input methods, pastes, copying, the way out of the
// terminal, and the buttons for the keys a phone keyboard lacks. xterm.js
// itself never sees a key or a piece of text: the listeners here catch
// them on the way to its textarea.
import {
  Composition, keyEntry, keyOfEdit, keyPress, keyRole, textEntry,
} from './page-keys.js';

const INPUT_EVENTS = [
  'keydown', 'keyup', 'keypress', 'beforeinput', 'input',
  'compositionstart', 'compositionupdate', 'compositionend', 'paste',
];

// `run()` is the run that takes input, or null once it has ended; `leave()`
// moves the focus out of the terminal.
export function attachInput(terminal, { run, leave }) {
  const textarea = terminal.textarea;
  textarea.setAttribute('autocomplete', 'off');
  const composition = new Composition();
  // The text of the composition just ended: Firefox may follow it with an
  // input event of the same text, which must not type it again.
  let justComposed = null;

  const send = (...entries) => {
    for (const entry of entries) run()?.push(entry);
  };
  // The textarea only carries text to the page; what is left in it would
  // become an input method's context.
  const emptyTextarea = () => {
    if (!composition.active) textarea.value = '';
  };

  function onKey(event) {
    switch (keyRole(event, run() !== null)) {
      case 'program':
        event.preventDefault();
        send(keyEntry(event));
        break;
      case 'copy':
        event.preventDefault();
        if (event.type === 'keydown') copySelection(terminal);
        break;
      case 'leave':
        event.preventDefault();
        if (event.type === 'keydown') leave();
        break;
      default:
        // 'paste', 'text' and 'browser': the browser's own action goes on.
        break;
    }
  }

  function onInput(event) {
    if (event.type === 'beforeinput') return;
    if (event.isComposing || event.inputType === 'insertCompositionText') return;
    const text = event.inputType === 'insertText' ? event.data : null;
    if (text && text !== justComposed) send(textEntry(text));
    const key = keyOfEdit(event.inputType);
    if (key) send(...keyPress(key));
    emptyTextarea();
  }

  function onComposition(event) {
    if (event.type === 'compositionstart') composition.start();
    if (event.type === 'compositionupdate') composition.update(event.data);
    if (event.type !== 'compositionend') return;
    const rest = composition.end(event.data);
    if (rest) send(textEntry(rest));
    justComposed = event.data;
    setTimeout(() => {
      justComposed = null;
      emptyTextarea();
    });
  }

  function onPaste(event) {
    event.preventDefault();
    const text = event.clipboardData?.getData('text/plain') ?? '';
    if (text) send(textEntry(text));
  }

  for (const type of INPUT_EVENTS) {
    terminal.element.addEventListener(type, (event) => {
      // A paste may go to the terminal as a whole; all else goes to its
      // textarea, which has the focus.
      if (event.target !== textarea && type !== 'paste') return;
      event.stopPropagation();
      // A keypress follows only a keydown left to the browser.
      if (type === 'keypress') return;
      if (type.startsWith('key')) onKey(event);
      else if (type.startsWith('composition')) onComposition(event);
      else if (type === 'paste') onPaste(event);
      else onInput(event);
    }, true);
  }

  return {
    // The press of a key from the page's own buttons.
    press(name) {
      const composed = composition.takeComposed();
      if (composed) send(textEntry(composed));
      send(...keyPress(name));
    },
  };
}

// Puts the terminal's selection into the clipboard through a copy event,
// which xterm.js fills, as the browser's own Copy does.
function copySelection(terminal) {
  if (!terminal.hasSelection()) return;
  document.execCommand('copy');
}

// The row of buttons for the keys that phone keyboards lack. A tap leaves
// the focus in the terminal, so that the phone's keyboard stays open.
export function attachTouchKeys(row, terminal, input) {
  row.addEventListener('pointerdown', (event) => {
    if (event.target.closest('button')) event.preventDefault();
  });
  row.addEventListener('click', (event) => {
    const button = event.target.closest('button[data-key]');
    if (!button) return;
    input.press(button.dataset.key);
    terminal.focus();
  });
}
