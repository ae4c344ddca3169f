// Output to a terminal: the cell model, shown by the renderer in one write
// per flush.
#pragma once

#include <optional>

#include "backend/core/output_sink.h"
#include "backend/core/screen.h"
#include "backend/vt/renderer.h"
#include "terminal_window.h"

namespace matice::posix {

class TerminalOutput final : public OutputSink {
 public:
  // `window`: the rectangle the program takes; `cursor`: where the
  // terminal's cursor stands, if it said so.
  TerminalOutput(int fd, WindowSize window, std::optional<Position> cursor, vt::Glyphs glyphs);

  void Write(std::string_view bytes) override { screen_.Write(bytes); }
  void Clear() override { screen_.Clear(); }
  void Flush() override;
  void FlushAll() override { Flush(); }
  // The cursor stays where the report left it, for the shell that follows.
  void AfterErrorReport() override { finished_ = true; }
  void ForgetScreen(int terminal_width, int terminal_height) override;

 private:
  int fd_;
  Screen screen_;
  vt::Renderer renderer_;
  bool finished_ = false;
};

}  // namespace matice::posix
