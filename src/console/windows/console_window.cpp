/*
 * Draws in the visible window of a console screen buffer, with positions counted from 1 at the
 * window's top left. The window's place and the attribute are read once, at construction; Absolute
 * then turns each position into buffer coordinates, which count from 0.
 */
#include "console_window.h"

#include <algorithm>
#include <vector>

namespace matice::windows {

std::optional<ConsoleWindow> ConsoleWindow::Of(HANDLE output) {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!GetConsoleScreenBufferInfo(output, &info)) return std::nullopt;
  return ConsoleWindow(output, info);
}

ConsoleWindow::ConsoleWindow(HANDLE output, const CONSOLE_SCREEN_BUFFER_INFO& info)
    : output_(output), window_(info.srWindow), attribute_(info.wAttributes) {
  const COORD cursor = info.dwCursorPosition;
  // The cursor may lie outside the visible window, so it is clamped to the nearest edge: with Top
  // 100, Y 104 gives row 5 and Y 90 gives row 1.
  starting_cursor_ = {std::clamp(cursor.X - window_.Left + 1, 1, width()),
                      std::clamp(cursor.Y - window_.Top + 1, 1, height())};
}

COORD ConsoleWindow::Absolute(Position position) const {
  return COORD{static_cast<SHORT>(window_.Left + position.column - 1),
               static_cast<SHORT>(window_.Top + position.row - 1)};
}

CHAR_INFO ConsoleWindow::Blank() const {
  CHAR_INFO blank{};
  blank.Char.AsciiChar = ' ';
  blank.Attributes = attribute_;
  return blank;
}

void ConsoleWindow::WriteCells(Position start, std::string_view bytes) {
  // Cuts the text at the window's right edge: at width 80, column 78 leaves room for 3 bytes.
  // `start.column` must not exceed width() + 1.
  const DWORD length = static_cast<DWORD>(
      std::min<std::size_t>(bytes.size(), static_cast<std::size_t>(width() - start.column + 1)));
  const std::vector<WORD> attributes(length, attribute_);
  DWORD written = 0;
  WriteConsoleOutputCharacterA(output_, bytes.data(), length, Absolute(start), &written);
  WriteConsoleOutputAttribute(output_, attributes.data(), length, Absolute(start), &written);
}

void ConsoleWindow::BlankRow(int row) {
  const DWORD length = static_cast<DWORD>(width());
  DWORD written = 0;
  FillConsoleOutputCharacterA(output_, ' ', length, Absolute({1, row}), &written);
  FillConsoleOutputAttribute(output_, attribute_, length, Absolute({1, row}), &written);
}

void ConsoleWindow::ScrollUp(int rows) {
  if (rows >= height()) {
    for (int row = 1; row <= height(); ++row) BlankRow(row);
    return;
  }
  SMALL_RECT moved = window_;
  moved.Top = static_cast<SHORT>(window_.Top + rows);
  const CHAR_INFO blank = Blank();
  // With height 25 and 3 rows, rows 4..25 land on 1..22 and 23..25 become blank; the clip
  // rectangle protects cells outside the window.
  ScrollConsoleScreenBufferA(output_, &moved, &window_, Absolute({1, 1}), &blank);
}

void ConsoleWindow::MoveCursor(Position cursor) {
  SetConsoleCursorPosition(output_, Absolute(cursor));
}

}  // namespace matice::windows
