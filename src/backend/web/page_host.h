// The page's half of the console (web/matice-page.js), which the module is
// given as `maticeHost` when the page starts a run: the terminal to write
// to, the queue of keyboard events and text, the clock, and the place
// that shows how the run ended.
#pragma once

#include <string>
#include <string_view>

#include "dom_keys.h"

namespace matice::web {

// One entry of the page's input queue: a keydown or keyup, or a piece of
// text to type as its characters (a paste, or what a phone's keyboard or an
// input method typed).
struct PageInput {
  bool paste = false;
  bool down = false;
  bool alt = false;
  bool ctrl = false;
  bool shift = false;
  std::string code;
  std::string text;  // the event's `key`, or the text; UTF-8

  DomKeyEvent AsDomKeyEvent() const {
    return {.down = down, .code = code, .key = text, .alt = alt, .ctrl = ctrl, .shift = shift};
  }
};

int TerminalColumns();
int TerminalRows();
// Bytes for the terminal, as a VT terminal takes them.
void ShowOnTerminal(std::string_view bytes);
// The standard error stream of the run: shown on the terminal at its cursor,
// and in the browser's console.
void ShowError(std::string_view text);

// Waits, with the program suspended and the page running on, until the page
// has input for it.
void WaitForPageInput();
// Whether the page has input queued, and the oldest of it, which must be there.
bool PageHasInput();
PageInput TakePageInput();

// Milliseconds since the page was loaded.
double PageMilliseconds();

// Tells the page that the run has ended with `status`.
void ReportExit(int status);
// Suspends the program and never resumes it: the page drops a run that has
// ended, and with it the module's instance.
void SuspendForGood();

}  // namespace matice::web
