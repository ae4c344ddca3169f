// The terminal's font size: as large as reads well on a desktop, and small
// enough that all 80 columns fit the page's width, down to a phone held
// sideways, so that the page never scrolls sideways.

const LARGEST = 16;
const SMALLEST = 5;

function contentWidth(element) {
  const style = getComputedStyle(element);
  return element.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
}

// The width the terminal's screen takes at its current font size.
function screenWidth(terminal) {
  return terminal.element.querySelector('.xterm-screen').getBoundingClientRect().width;
}

// `frame` is the terminal's own box (its padding is kept), `room` the
// element whose width it may take.
export function fitTerminal(terminal, frame, room) {
  const style = getComputedStyle(frame);
  const frameExtra = parseFloat(style.paddingLeft) + parseFloat(style.paddingRight)
    + parseFloat(style.borderLeftWidth) + parseFloat(style.borderRightWidth);
  const available = contentWidth(room) - frameExtra;
  const current = terminal.options.fontSize;
  // The width grows in proportion to the font size, give or take rounding.
  let size = Math.floor((current * available) / screenWidth(terminal));
  size = Math.max(SMALLEST, Math.min(LARGEST, size));
  if (size !== current) terminal.options.fontSize = size;
  while (size > SMALLEST && screenWidth(terminal) > available) {
    size -= 1;
    terminal.options.fontSize = size;
  }
}

// Fits the terminal now and whenever the room's width changes.
export function keepFitted(terminal, frame, room) {
  let width = null;
  const fit = () => {
    if (room.clientWidth === width) return;
    width = room.clientWidth;
    fitTerminal(terminal, frame, room);
  };
  fit();
  new ResizeObserver(fit).observe(room);
}
