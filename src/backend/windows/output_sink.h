// Where the console's output goes: the console window, or a transcript on
// a standard output that is not the console.
#pragma once

#include <string_view>

namespace matice::windows {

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
};

}  // namespace matice::windows
