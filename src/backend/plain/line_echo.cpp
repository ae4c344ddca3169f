#include "line_echo.h"

#include <algorithm>

namespace matice::plain {
namespace {

constexpr char kBackspace = '\b';
constexpr char kCarriageReturn = '\r';

// The last column is left empty: a terminal that wraps there would move a
// Backspace's target to the row above.
std::size_t ViewWidth(int terminal_width) {
  return static_cast<std::size_t>(std::max(terminal_width - 1, 1));
}

std::size_t CommonPrefix(std::string_view one, std::string_view other) {
  const auto [end, unused] = std::mismatch(one.begin(), one.end(), other.begin(), other.end());
  return static_cast<std::size_t>(end - one.begin());
}

}  // namespace

LineEcho::LineEcho(vt::Glyphs glyphs, int terminal_width)
    : glyphs_(glyphs), view_width_(ViewWidth(terminal_width)) {}

std::string LineEcho::Show(std::string_view line, std::size_t column) {
  column = std::min(column, line.size());
  offset_ = OffsetFor(line, column);
  const std::string_view view = line.substr(offset_, view_width_);
  const std::size_t cursor = column - offset_;
  std::string bytes = Redraw(view, cursor);
  shown_ = view;
  cursor_ = cursor;
  return bytes;
}

void LineEcho::Resize(int terminal_width) {
  view_width_ = ViewWidth(terminal_width);
  if (shown_.size() > view_width_) shown_.resize(view_width_);
  cursor_ = std::min(cursor_, view_width_ - 1);
}

void LineEcho::ForgetScreen() {
  offset_ = 0;
  shown_.clear();
  cursor_ = 0;
}

// The view keeps the cursor inside and, as long as the line allows, stays
// full, so that erasing at the end brings back what scrolled off the left.
std::size_t LineEcho::OffsetFor(std::string_view line, std::size_t column) const {
  const std::size_t cells_with_cursor = line.size() + 1;
  std::size_t offset =
      std::min(offset_, cells_with_cursor > view_width_ ? cells_with_cursor - view_width_ : 0);
  if (column < offset) offset = column;
  if (column >= offset + view_width_) offset = column + 1 - view_width_;
  return offset;
}

// Rewrites the cells from the first to the last that changed (a cell past
// the end of a line shows blank) and puts the cursor in its place.
std::string LineEcho::Redraw(std::string_view view, std::size_t cursor) const {
  const auto cell = [](std::string_view cells, std::size_t at) {
    return at < cells.size() ? cells[at] : ' ';
  };
  const std::size_t first = CommonPrefix(shown_, view);
  std::size_t end = std::max(shown_.size(), view.size());
  while (end > first && cell(shown_, end - 1) == cell(view, end - 1)) --end;
  if (first == end) return MoveCursor(cursor_, cursor, view);
  std::string bytes = MoveCursor(cursor_, first, view);
  for (std::size_t at = first; at < end; ++at) {
    AppendShown(bytes, std::string_view(at < view.size() ? view.substr(at, 1) : " "));
  }
  return bytes + MoveCursor(end, cursor, view);
}

// Left by Backspaces or from the row's start, whichever is shorter; right
// by writing again the cells passed, which `cells` holds up to `to`.
std::string LineEcho::MoveCursor(std::size_t from, std::size_t to, std::string_view cells) const {
  std::string bytes;
  if (to > from) {
    AppendShown(bytes, cells.substr(from, to - from));
  } else if (to < from && (to == 0 || from - to > to + 1)) {
    bytes += kCarriageReturn;
    AppendShown(bytes, cells.substr(0, to));
  } else {
    bytes.append(from - to, kBackspace);
  }
  return bytes;
}

void LineEcho::AppendShown(std::string& into, std::string_view cells) const {
  for (char byte : cells) into += vt::GlyphOf(static_cast<std::uint8_t>(byte), glyphs_);
}

}  // namespace matice::plain
