// What a screen reader says of the program's screen. xterm.js's screen
// reader mode lays the rows out for reading one by one; this live region
// says, once the program has finished writing, the rows that are new since
// it last spoke: the first question, a new prompt, a redrawn matrix,
// "Nespravna volba", and at the end the exit status. The line being typed
// is not spoken while it is typed (the screen reader echoes the keys); it
// is spoken with what follows it.
//
// Each announcement is one element holding one text, its rows in screen
// order joined by line breaks. A browser tells a screen reader of each new
// element of an update separately, in no fixed order, and Orca speaks them
// as they come and drops one equal to the one before; one text per
// announcement leaves nothing to order and keeps repeated rows together.

// Quiet time after the last write before the changes are spoken.
const QUIET_MS = 150;
// Announcements kept in the region; older ones are dropped from the page.
const KEPT = 4;
// Rows that went off the top of the screen and are still remembered as
// heard: a redraw that brings them back, as the menu after a matrix typed
// in below it, is not news.
const REMEMBERED_ABOVE = 25;
// Orca drops a live-region text equal to the previous one, so every other
// announcement ends in a no-break space, which it does not speak: a prompt
// asked again, or "Nespravna volba" twice, is said twice.
const TELL_APART = '\u00a0';

export class Announcer {
  constructor(terminal, region) {
    this.terminal = terminal;
    this.region = region;
    this.heard = [];
    this.timer = null;
    this.count = 0;
    this.run = 0;
    terminal.onWriteParsed(() => this.schedule());
  }

  // A new run: nothing on the screen has been heard.
  reset() {
    clearTimeout(this.timer);
    this.heard = [];
    this.run += 1;
  }

  schedule() {
    clearTimeout(this.timer);
    this.timer = setTimeout(() => this.speakChanges(), QUIET_MS);
  }

  // The run has ended: what it wrote last, once the terminal has taken it
  // in, and then the status, in one announcement; not once a new run has
  // begun meanwhile.
  end(status) {
    const run = this.run;
    this.terminal.write('', () => {
      if (run !== this.run) return;
      clearTimeout(this.timer);
      this.speakChanges(endSentence(status));
    });
  }

  rows() {
    const buffer = this.terminal.buffer.active;
    const rows = [];
    for (let y = 0; y < this.terminal.rows; y++) {
      rows.push(buffer.getLine(buffer.baseY + y)?.translateToString(true).trimEnd() ?? '');
    }
    return rows;
  }

  speakChanges(ending = null) {
    const cursorRow = this.terminal.buffer.active.cursorY;
    const { heard, lines } = nextAnnouncement(this.heard, this.rows(), cursorRow, ending);
    this.heard = heard;
    if (lines.length > 0) this.say(lines);
  }

  say(lines) {
    const announcement = document.createElement('p');
    announcement.textContent = announcementText(lines, this.count++);
    this.region.append(announcement);
    while (this.region.children.length > KEPT) this.region.firstElementChild.remove();
  }
}

// What to say of the screen `rows`, the cursor on `cursorRow`, after the
// rows `heard`, and what has been heard then: the changed rows, and
// `ending` after them when the run has ended. A row being typed alone is
// not said yet, nor taken as heard.
export function nextAnnouncement(heard, rows, cursorRow, ending = null) {
  const { changed, offset } = compareScreens(heard, rows);
  const onlyTyping = changed.length === 1 && changed[0] === cursorRow;
  if (onlyTyping && ending === null) return { heard, lines: [] };
  const lines = changed.map((y) => rows[y]);
  if (ending !== null) lines.push(ending);
  return { heard: heardAfter(heard, rows, offset), lines };
}

export function endSentence(status) {
  return `Koniec programu so stavom: ${status}`;
}

// The text of the `index`th announcement: its lines, one a line, and every
// other one told apart from the one before by a blank that is not spoken.
export function announcementText(lines, index) {
  return lines.join('\n') + (index % 2 === 1 ? TELL_APART : '');
}

// How `now` lines up with the rows last heard (`heard`: the screen then,
// below the rows that had gone off its top): `offset` is the index of the
// heard row that now's top row stands for, negative when the screen moved
// down past the top of what was heard, and `changed` the rows of `now` with
// something to say that differ from the heard row they stand for. Of every
// offset, the one that leaves the fewest changed rows wins, the nearest to
// no move at all among equals: a prompt written below the bottom row is one
// new row, not a whole screen moved up, and the menu redrawn at the top
// after prompts had scrolled it up is not new.
export function compareScreens(heard, now) {
  const still = Math.max(0, heard.length - now.length);
  const offsets = [];
  for (let offset = -(now.length - 1); offset < Math.max(heard.length, 1); offset++) {
    offsets.push(offset);
  }
  offsets.sort((a, b) => Math.abs(a - still) - Math.abs(b - still) || b - a);
  let best = null;
  for (const offset of offsets) {
    const changed = [];
    for (let y = 0; y < now.length; y++) {
      if (now[y].trim() !== '' && now[y] !== (heard[y + offset] ?? '')) changed.push(y);
    }
    if (best === null || changed.length < best.changed.length) best = { changed, offset };
  }
  return best ?? { changed: [], offset: 0 };
}

// The rows of `now` with something to say that are new against `before`,
// the screen last heard.
export function changedRows(before, now) {
  return compareScreens(before, now).changed;
}

// What has been heard once `now` is spoken: its rows, below those of the
// rows heard before that its top row, at `offset`, has moved off the screen.
export function heardAfter(heard, now, offset) {
  const above = heard.slice(Math.max(0, offset - REMEMBERED_ABOVE), Math.max(0, offset));
  return [...above, ...now];
}
