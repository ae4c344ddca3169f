/*
 * Turns window positions into absolute buffer cells and clips drawing, scrolling and the cursor to
 * the buffer size last seen. Only TakeBufferResize refreshes that size, so it has to be called
 * before drawing if the clipping is to follow a resize.
 */
#include "console_window.h"

#include <algorithm>
#include <vector>

namespace matice::windows {
namespace {

// The window's top-left corner, at most kMaxWindowSide cells each way.
SMALL_RECT CappedWindow(SMALL_RECT window) {
  constexpr int kLastCell = kMaxWindowSide - 1;
  // The edges of a SMALL_RECT are inclusive, so a side of n cells ends at Left + n - 1.
  window.Right = static_cast<SHORT>(std::min<int>(window.Right, window.Left + kLastCell));
  window.Bottom = static_cast<SHORT>(std::min<int>(window.Bottom, window.Top + kLastCell));
  return window;
}

}  // namespace

std::optional<ConsoleWindow> ConsoleWindow::Of(HANDLE output) {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!GetConsoleScreenBufferInfo(output, &info)) return std::nullopt;
  return ConsoleWindow(output, info);
}

ConsoleWindow::ConsoleWindow(HANDLE output, const CONSOLE_SCREEN_BUFFER_INFO& info)
    : output_(output),
      window_(CappedWindow(info.srWindow)),
      buffer_size_(info.dwSize),
      attribute_(info.wAttributes) {
  const COORD cursor = info.dwCursorPosition;
  // With Top at 100, a cursor in buffer row 120 is in window row 21; one scrolled out of view
  // lands on the nearest edge.
  starting_cursor_ = {std::clamp(cursor.X - window_.Left + 1, 1, width()),
                      std::clamp(cursor.Y - window_.Top + 1, 1, height())};
}

bool ConsoleWindow::TakeBufferResize() {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!GetConsoleScreenBufferInfo(output_, &info)) return false;
  const bool resized = info.dwSize.X != buffer_size_.X || info.dwSize.Y != buffer_size_.Y;
  // Stored at once, so one change is reported once and the clipping uses the new size from here
  // on.
  buffer_size_ = info.dwSize;
  return resized;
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

int ConsoleWindow::CellsInBuffer(Position start) const {
  const COORD first = Absolute(start);
  if (first.Y >= buffer_size_.Y) return 0;
  const int last_column = std::min<int>(window_.Right, buffer_size_.X - 1);
  // With Left 0, Right 119 and a buffer 100 columns wide, column 91 starts at X 90 and has 10
  // cells up to X 99. A start beyond the edge would go negative, and WriteCells converts the
  // result to an unsigned size.
  return std::max(0, last_column - first.X + 1);
}

SMALL_RECT ConsoleWindow::VisiblePart() const {
  SMALL_RECT visible = window_;
  // May leave Right below Left, or Bottom below Top, when the buffer has shrunk past the window's
  // corner; ScrollUp tests for that.
  visible.Right = std::min<SHORT>(window_.Right, static_cast<SHORT>(buffer_size_.X - 1));
  visible.Bottom = std::min<SHORT>(window_.Bottom, static_cast<SHORT>(buffer_size_.Y - 1));
  return visible;
}

void ConsoleWindow::WriteCells(Position start, std::string_view bytes) {
  // Bytes past the end of the row are dropped, not carried to the next one.
  const DWORD length = static_cast<DWORD>(
      std::min<std::size_t>(bytes.size(), static_cast<std::size_t>(CellsInBuffer(start))));
  if (length == 0) return;
  const std::vector<WORD> attributes(length, attribute_);
  DWORD written = 0;
  WriteConsoleOutputCharacterA(output_, bytes.data(), length, Absolute(start), &written);
  // Writing characters leaves the cells' old attributes in place, so these need a call of their
  // own.
  WriteConsoleOutputAttribute(output_, attributes.data(), length, Absolute(start), &written);
}

void ConsoleWindow::BlankRow(int row) {
  const DWORD length = static_cast<DWORD>(CellsInBuffer({1, row}));
  if (length == 0) return;
  DWORD written = 0;
  FillConsoleOutputCharacterA(output_, ' ', length, Absolute({1, row}), &written);
  FillConsoleOutputAttribute(output_, attribute_, length, Absolute({1, row}), &written);
}

void ConsoleWindow::ScrollUp(int rows) {
  const SMALL_RECT visible = VisiblePart();
  if (visible.Right < visible.Left || visible.Bottom < visible.Top) return;
  // Bottom - Top is one less than the visible rows: of 25 rows, a scroll by 24 still keeps one,
  // while 25 would leave an empty rectangle to move.
  if (rows > visible.Bottom - visible.Top) {
    for (int row = 1; row <= height(); ++row) BlankRow(row);
    return;
  }
  SMALL_RECT moved = visible;
  moved.Top = static_cast<SHORT>(visible.Top + rows);
  const CHAR_INFO blank = Blank();
  // Scrolling 25 rows by 3 moves rows 4 to 25 onto 1 to 22 and fills 23 to 25 with `blank`;
  // `visible` as the clip keeps cells outside it unchanged.
  ScrollConsoleScreenBufferA(output_, &moved, &visible, Absolute({1, 1}), &blank);
}

// Into the buffer, if the buffer no longer holds the cursor's cell: the
// console refuses a cursor outside it and would leave its cursor anywhere.
void ConsoleWindow::MoveCursor(Position cursor) {
  COORD absolute = Absolute(cursor);
  absolute.X = std::min<SHORT>(absolute.X, static_cast<SHORT>(buffer_size_.X - 1));
  absolute.Y = std::min<SHORT>(absolute.Y, static_cast<SHORT>(buffer_size_.Y - 1));
  SetConsoleCursorPosition(output_, absolute);
}

}  // namespace matice::windows
