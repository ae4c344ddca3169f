#include "cell_presenter.h"

#include <algorithm>
#include <string>

namespace matice::windows {

CellPresenter::CellPresenter(ConsoleWindow window)
    : window_(window),
      shown_(static_cast<std::size_t>(window.width()) * static_cast<std::size_t>(window.height())) {
}

Screen CellPresenter::NewModel() const {
  return Screen(window_.width(), window_.height(), window_.starting_cursor());
}

// A resized buffer may have dropped or moved cells the program wrote, so
// what the window holds is no longer known: every written cell is shown anew.
void CellPresenter::Present(Screen& model) {
  if (window_.TakeBufferResize()) std::fill(shown_.begin(), shown_.end(), Cell{});
  Scroll(std::min(model.TakeScrolls(), window_.height()));
  for (int row = 1; row <= window_.height(); ++row) PresentRow(model, row);
  window_.MoveCursor(model.cursor());
}

void CellPresenter::Clear() {
  for (int row = 1; row <= window_.height(); ++row) window_.BlankRow(row);
  std::fill(shown_.begin(), shown_.end(), Cell{' ', true});
  window_.MoveCursor({1, 1});
}

void CellPresenter::Scroll(int rows) {
  if (rows <= 0) return;
  window_.ScrollUp(rows);
  const auto row_cells = static_cast<std::ptrdiff_t>(window_.width()) * rows;
  std::move(shown_.begin() + row_cells, shown_.end(), shown_.begin());
  std::fill(shown_.end() - row_cells, shown_.end(), Cell{' ', true});
}

// One run for each stretch of written cells, from its first differing cell
// to its last; the stretches end at cells the program has not written, whose
// content the model does not know.
void CellPresenter::PresentRow(const Screen& model, int row) {
  int first = 0;
  int last = 0;
  for (int column = 1; column <= window_.width() + 1; ++column) {
    const bool in_stretch = column <= window_.width() && model.at(column, row).written;
    if (!in_stretch) {
      if (first != 0) WriteRun(model, row, first, last);
      first = 0;
      continue;
    }
    if (!Differs(model, column, row)) continue;
    if (first == 0) first = column;
    last = column;
  }
}

bool CellPresenter::Differs(const Screen& model, int column, int row) const {
  return shown(column, row) != model.at(column, row);
}

void CellPresenter::WriteRun(const Screen& model, int row, int first, int last) {
  std::string bytes;
  for (int column = first; column <= last; ++column) {
    bytes += static_cast<char>(model.at(column, row).byte);
    shown(column, row) = model.at(column, row);
  }
  window_.WriteCells({first, row}, bytes);
}

Cell& CellPresenter::shown(int column, int row) {
  return shown_[static_cast<std::size_t>(row - 1) * window_.width() + (column - 1)];
}

const Cell& CellPresenter::shown(int column, int row) const {
  return shown_[static_cast<std::size_t>(row - 1) * window_.width() + (column - 1)];
}

}  // namespace matice::windows
