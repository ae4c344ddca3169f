// Output to a terminal: the cell model, shown by the renderer in one write
// per flush.
//
// The program starts drawing before it knows where the terminal's cursor
// stands, since its start-up queries are not waited for. Until the answer
// comes, output that lands the same from any cell (vt/unplaced_output.h)
// goes to the terminal as it is, and is kept. Once the answer is in, the
// model is built from the cursor's real place and the renderer is told
// what the terminal shows, so that the next flush mends any difference.
// Output that needs the start (any other byte, a resize) waits for the
// answer for what is left of the short wait after the queries, and then
// takes the start of a terminal that never said: the bottom row's start,
// where a shell leaves the cursor on a full screen. A clear needs no start.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "backend/core/output_sink.h"
#include "backend/core/screen.h"
#include "backend/vt/renderer.h"
#include "terminal_window.h"

namespace matice::posix {

// Where the terminal's cursor stood at start-up, as its answer tells
// (terminal_session.h).
struct StartCursor {
  // The answer, if it has come; without waiting.
  std::function<std::optional<Position>()> arrived;
  // The answer, waiting for it while it may still come.
  std::function<std::optional<Position>()> await;
};

class TerminalOutput final : public OutputSink {
 public:
  // `window`: the rectangle the program takes.
  TerminalOutput(int fd, WindowSize window, StartCursor start, vt::Glyphs glyphs);

  void Write(std::string_view bytes) override;
  void Clear() override;
  void Flush() override;
  void FlushAll() override { Flush(); }
  // The cursor stays where the report left it, for the shell that follows.
  void AfterErrorReport() override { finished_ = true; }
  void ForgetScreen(int terminal_width, int terminal_height) override;

 private:
  void Place(std::optional<Position> cursor);
  void PlaceCleared();

  int fd_;
  WindowSize window_;
  StartCursor start_;
  Screen screen_;
  vt::Renderer renderer_;
  bool finished_ = false;
  // Until the start is known: the program's output so far, of which the
  // first `unplaced_sent_` bytes went to the terminal as they were.
  bool placed_ = false;
  std::string unplaced_;
  std::size_t unplaced_sent_ = 0;
};

}  // namespace matice::posix
