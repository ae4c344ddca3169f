// Shows the cell model in the console window. It remembers what it has put
// into each cell, so a refresh scrolls the window as the model scrolled and
// then writes only the cells that differ, a run per row. Cells the program
// has not written keep what the console showed before the program started.
#pragma once

#include <vector>

#include "backend/core/screen.h"
#include "console_window.h"

namespace matice::windows {

class CellPresenter {
 public:
  explicit CellPresenter(ConsoleWindow window);

  // A model of the window's size with the console's cursor.
  Screen NewModel() const;

  // Brings the window up to `model` and puts the console's cursor at the
  // model's cursor.
  void Present(Screen& model);
  // Blanks the window at once, as the model has just been cleared.
  void Clear();

 private:
  void Scroll(int rows);
  void PresentRow(const Screen& model, int row);
  bool Differs(const Screen& model, int column, int row) const;
  void WriteRun(const Screen& model, int row, int first, int last);
  Cell& shown(int column, int row);
  const Cell& shown(int column, int row) const;

  ConsoleWindow window_;
  std::vector<Cell> shown_;  // what each cell of the window holds; not written: unknown
};

}  // namespace matice::windows
