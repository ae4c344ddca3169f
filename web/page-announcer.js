// What a screen reader says of the program's screen. xterm.js's screen
// reader mode lays the rows out for reading one by one; this live region
// says, once the program has finished writing, the rows that changed since
// it last spoke: the first question, a new prompt, a redrawn matrix,
// "Nespravna volba". The line being typed is not spoken while it is typed
// (the screen reader echoes the keys); it is spoken with what follows it.

// Quiet time after the last write before the changes are spoken.
const QUIET_MS = 150;
// Announcements kept in the region; older ones are dropped from the page.
const KEPT = 4;

export class Announcer {
  constructor(terminal, region) {
    this.terminal = terminal;
    this.region = region;
    this.spoken = [];
    this.timer = null;
    terminal.onWriteParsed(() => this.schedule());
  }

  // A new run: nothing on the screen has been spoken.
  reset() {
    this.spoken = [];
  }

  schedule() {
    clearTimeout(this.timer);
    this.timer = setTimeout(() => this.speakChanges(), QUIET_MS);
  }

  rows() {
    const buffer = this.terminal.buffer.active;
    const rows = [];
    for (let y = 0; y < this.terminal.rows; y++) {
      rows.push(buffer.getLine(buffer.baseY + y)?.translateToString(true).trimEnd() ?? '');
    }
    return rows;
  }

  speakChanges() {
    const rows = this.rows();
    const changed = changedRows(this.spoken, rows);
    const cursorRow = this.terminal.buffer.active.cursorY;
    const onlyTyping = changed.length === 1 && changed[0] === cursorRow;
    if (changed.length === 0 || onlyTyping) return;
    this.spoken = rows;
    this.say(changed.map((y) => rows[y]));
  }

  say(lines) {
    const announcement = document.createElement('div');
    for (const line of lines) {
      const paragraph = document.createElement('p');
      paragraph.textContent = line;
      announcement.append(paragraph);
    }
    this.region.append(announcement);
    while (this.region.children.length > KEPT) this.region.firstElementChild.remove();
  }
}

// The rows of `now` with something to say that are new against `before`,
// the screen taken to have scrolled by as many rows as leaves the fewest: a
// prompt written below the bottom row is one new row, not a whole screen
// moved up.
export function changedRows(before, now) {
  let best = null;
  for (let scrolled = 0; scrolled < now.length; scrolled++) {
    const changed = [];
    for (let y = 0; y < now.length; y++) {
      if (now[y].trim() !== '' && now[y] !== (before[y + scrolled] ?? '')) changed.push(y);
    }
    if (best === null || changed.length < best.length) best = changed;
  }
  return best ?? [];
}
