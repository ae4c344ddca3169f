// A small VT terminal for the renderer's tests: it interprets exactly the
// bytes the renderer may send (escape_sequences.h) the way xterm does,
// deferred wrap included, and records anything else as a fault. Each cell
// holds the glyph shown there, so a test can compare it with the model.
// Its output processing is off, as the program keeps it: LF moves down one
// row in the same column, CR goes to the first column.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "backend/core/screen.h"

namespace matice::vt::testing {

class FakeTerminal {
 public:
  FakeTerminal(int width, int height, Position cursor, std::string_view initial_glyph);

  void Receive(std::string_view bytes);
  // The terminal takes a new size; what it shows afterwards is not known,
  // so every cell shows `glyph`, and the cursor stays inside.
  void Resize(int width, int height, std::string_view glyph);

  const std::string& glyph(int column, int row) const;
  int width() const { return width_; }
  int height() const { return height_; }
  Position cursor() const { return cursor_; }
  bool pending_wrap() const { return pending_wrap_; }
  bool auto_wrap() const { return auto_wrap_; }
  bool synchronized() const { return synchronized_; }
  int scrolls() const { return scrolls_; }  // by line feeds on the bottom row
  // Bytes or sequences the renderer must never send.
  const std::vector<std::string>& faults() const { return faults_; }

 private:
  std::size_t Control(std::string_view bytes, std::size_t at);
  std::size_t Sequence(std::string_view bytes, std::size_t at);
  void Perform(std::string_view parameters, char final);
  void Mode(std::string_view parameters, bool set);
  std::size_t Glyph(std::string_view bytes, std::size_t at);
  void Print(std::string glyph);
  void LineFeedOnce();
  void ScrollUp();
  void ReverseIndex();
  void MoveRowsUp(int row, int count);
  void MoveRowsDown(int row, int count);
  void EraseFrom(int column, int row, int end_row);
  std::string& cell(int column, int row);

  int width_;
  int height_;
  Position cursor_;
  std::vector<std::string> cells_;
  bool pending_wrap_ = false;
  bool auto_wrap_ = true;
  bool synchronized_ = false;
  int scrolls_ = 0;
  std::vector<std::string> faults_;
};

}  // namespace matice::vt::testing
