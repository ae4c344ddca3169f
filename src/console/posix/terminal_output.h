// Output to a terminal: the cell model, shown by the renderer in one write
// per flush.
#pragma once

#include <optional>

#include "console/screen.h"
#include "console/vt/renderer.h"
#include "output_sink.h"

namespace matice::posix {

class TerminalOutput final : public OutputSink {
 public:
  // `cursor`: where the terminal's cursor stands, if it said so.
  TerminalOutput(int fd, int width, int height, std::optional<Position> cursor, vt::Glyphs glyphs);

  void Write(std::string_view bytes) override { screen_.Write(bytes); }
  void Clear() override { screen_.Clear(); }
  void Flush() override;
  void FlushAll() override { Flush(); }
  void AfterErrorReport() override { renderer_.ForgetCursor(); }

 private:
  int fd_;
  Screen screen_;
  vt::Renderer renderer_;
};

}  // namespace matice::posix
