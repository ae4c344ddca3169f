// Every byte sequence the program sends to a terminal to control it, in one
// place. Nothing else in the program writes a control sequence.
//
//   ESC [ r ; c H      CUP: cursor to row r, column c (both from 1);
//                      ESC [ r H for column 1, ESC [ H for the top-left cell
//   ESC [ n C          CUF: cursor n columns right (ESC [ C for one)
//   ESC [ n D          CUB: cursor n columns left (ESC [ D for one)
//   CR (13)            cursor to column 1 of its row
//   BS (8)             cursor one column left
//   CR LF (13 10)      cursor to column 1 of the next row; only used above
//                      the bottom row, where it cannot scroll
//   LF (10)            on the bottom row: scrolls the screen up one row
//   ESC [ K            EL: blanks from the cursor to the end of its row
//   ESC [ J            ED: blanks from the cursor to the end of the screen
//   ESC [ ? 2026 h     begin synchronized output: the terminal shows the
//                      flush at once, not half drawn
//   ESC [ ? 2026 l     end synchronized output
//   ESC [ 6 n          DSR: asks where the cursor is; the terminal answers
//                      ESC [ r ; c R on its input (see cursor_report.h)
//   ESC [ ? u          asks for the kitty keyboard protocol's flags; only a
//                      terminal that speaks the protocol answers
//   ESC [ c            DA1: asks for the primary device attributes; every
//                      terminal answers, so it marks the end of the answers
//                      (terminal_answers.h)
//   ESC [ > 31 u       pushes the keyboard flags the program reads keys
//                      with (kitty_keys.h): 1 disambiguate, 2 event types
//                      (releases), 4 alternate keys, 8 all keys as escape
//                      codes, 16 the associated text
//   ESC [ < u          pops them again, giving back the keyboard as it was
//
// Everything else sent is the text of cells: printable ASCII, or the UTF-8
// of a code page 437 glyph (glyphs.h). No rendition (SGR) is ever sent, so every cell takes the
// one in force when the program started. The cursor is never hidden and no alternate screen is
// used, so the screen keeps its content and the cursor its place however the process ends. The
// only mode the program changes, the keyboard flags, is popped on every way out.
#pragma once

#include <string>
#include <string_view>

namespace matice::vt {

inline constexpr std::string_view kEraseToEndOfLine = "\x1b[K";
inline constexpr std::string_view kEraseToEndOfScreen = "\x1b[J";
inline constexpr std::string_view kBeginSynchronizedOutput = "\x1b[?2026h";
inline constexpr std::string_view kEndSynchronizedOutput = "\x1b[?2026l";
inline constexpr std::string_view kQueryCursorPosition = "\x1b[6n";
inline constexpr std::string_view kQueryKeyboardFlags = "\x1b[?u";
inline constexpr std::string_view kQueryDeviceAttributes = "\x1b[c";
inline constexpr std::string_view kPushKeyboardFlags = "\x1b[>31u";
inline constexpr std::string_view kPopKeyboardFlags = "\x1b[<u";
inline constexpr std::string_view kCarriageReturn = "\r";
inline constexpr std::string_view kBackspace = "\b";
inline constexpr std::string_view kNextRow = "\r\n";
inline constexpr std::string_view kScrollAtBottom = "\n";

std::string CursorTo(int column, int row);
std::string CursorRight(int columns);
std::string CursorLeft(int columns);

}  // namespace matice::vt
