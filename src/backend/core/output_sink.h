// Where a backend's output goes: the terminal's screen or the console
// window, or a transcript on an output that is neither.
#pragma once

#include <string_view>

namespace matice {

class OutputSink {
 public:
  virtual ~OutputSink() = default;
  virtual void Write(std::string_view bytes) = 0;
  virtual void Clear() = 0;
  // Before a wait for input: everything the user must see.
  virtual void Flush() = 0;
  // Before the error report and the end of the process: everything.
  virtual void FlushAll() = 0;
  // The error report was written by other means; nothing may follow it.
  virtual void AfterErrorReport() {}
  // What the terminal shows changed from outside (a resize to the given
  // size, a stop and continue): show everything again.
  virtual void ForgetScreen(int /*terminal_width*/, int /*terminal_height*/) {}
};

}  // namespace matice
