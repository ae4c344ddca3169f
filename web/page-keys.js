// What the page does with a key and with text, apart from the DOM: which
// keys are the program's and which the page keeps for itself, and the
// entries of a run's input queue they become. No DOM here, so that node's
// tests can drive it with plain objects.

// Text reaches the program in pieces of about this many characters: the
// program types a piece without coming back to the page, and the page can
// answer clicks and keys between two pieces.
export const TEXT_PIECE = 32;

// The keys that paste, copy and leave the terminal. Ctrl with Shift and a
// letter types what Ctrl and the letter alone type, so the program loses
// nothing by the page keeping them; Ctrl+C and Ctrl+V stay the program's.
function isPasteKey(event) {
  const ctrlShiftV = event.ctrlKey && event.shiftKey && event.code === 'KeyV';
  const shiftInsert = event.shiftKey && !event.ctrlKey && event.code === 'Insert';
  return ctrlShiftV || shiftInsert;
}

function isCopyKey(event) {
  const ctrlShiftC = event.ctrlKey && event.shiftKey && !event.altKey && event.code === 'KeyC';
  const ctrlInsert = event.ctrlKey && !event.shiftKey && !event.altKey && event.code === 'Insert';
  return ctrlShiftC || ctrlInsert;
}

// The way out of the terminal while a run takes every other key, Tab too.
export const LEAVE_KEYS = 'Ctrl+Shift+M';
function isLeaveKey(event) {
  return event.ctrlKey && event.shiftKey && !event.altKey && event.code === 'KeyM';
}

// A key that only says that text follows: a phone's keyboard (keyCode 229,
// "Unidentified") or an input method at work. The text comes as an input
// event or at the end of the composition, and is typed from there.
function announcesText(event) {
  return event.isComposing || event.keyCode === 229 || event.key === 'Unidentified'
    || event.key === 'Process';
}

// What becomes of a keydown or keyup:
// - 'program': the program's key, sent to it; the browser does nothing else
// - 'text': nothing yet, the text it types follows
// - 'paste', 'copy', 'leave': the page's own, not the program's
// - 'browser': no run takes keys, the browser does what it does (Tab moves
//   the focus on)
export function keyRole(event, running) {
  if (isPasteKey(event)) return 'paste';
  if (isCopyKey(event)) return 'copy';
  if (isLeaveKey(event)) return 'leave';
  if (!running) return 'browser';
  if (announcesText(event)) return 'text';
  return 'program';
}

// The queue entry of a keydown or keyup.
export function keyEntry(event) {
  return {
    down: event.type === 'keydown',
    code: event.code ?? '',
    text: event.key ?? '',
    altKey: event.altKey ?? false,
    ctrlKey: event.ctrlKey ?? false,
    shiftKey: event.shiftKey ?? false,
  };
}

// A press and a release of the named key, as the page's own buttons and a
// phone keyboard's edits give it: "Enter", "Backspace", "ArrowLeft".
export function keyPress(name) {
  const key = { code: name, key: name };
  return [keyEntry({ type: 'keydown', ...key }), keyEntry({ type: 'keyup', ...key })];
}

// What an input event that is not plain text stands for, as a key; null
// for one that types nothing (an edit of a composition in progress).
const EDITS_AS_KEYS = {
  insertLineBreak: 'Enter',
  insertParagraph: 'Enter',
  deleteContentBackward: 'Backspace',
};
export function keyOfEdit(inputType) {
  return EDITS_AS_KEYS[inputType] ?? null;
}

// The queue entry of text to type, each character as its key (a line end
// as Enter). A run hands it to the program piece by piece (splitPiece).
export function textEntry(text) {
  return { paste: true, text };
}

// The first piece of `text`, of about `size` UTF-16 units, and the rest. A
// piece never ends inside a character, nor between CR and LF, which the
// program takes together as one Enter.
export function splitPiece(text, size = TEXT_PIECE) {
  if (text.length <= size) return [text, ''];
  let end = size;
  const last = text.charCodeAt(end - 1);
  if (last >= 0xd800 && last <= 0xdbff) end += 1;
  if (text[end - 1] === '\r' && text[end] === '\n') end += 1;
  return [text.slice(0, end), text.slice(end)];
}

// An input method's composition, typed when it ends. A key pressed on the
// page's own buttons meanwhile first types what is composed so far, so that
// the keys keep their order; the end then types only what came after.
export class Composition {
  constructor() {
    this.active = false;
    this.text = '';
    this.typed = '';
  }

  start() {
    this.active = true;
    this.text = '';
    this.typed = '';
  }

  update(text) {
    this.text = text ?? '';
  }

  // The text composed so far that is not typed yet; from now on it is.
  takeComposed() {
    if (!this.active) return '';
    const rest = this.text.slice(commonPrefixLength(this.typed, this.text));
    this.typed = this.text;
    return rest;
  }

  // What is left to type of the composition's final `text`.
  end(text) {
    const rest = (text ?? '').slice(commonPrefixLength(this.typed, text ?? ''));
    this.active = false;
    this.text = '';
    this.typed = '';
    return rest;
  }
}

function commonPrefixLength(a, b) {
  let length = 0;
  while (length < a.length && length < b.length && a[length] === b[length]) length += 1;
  return length;
}
