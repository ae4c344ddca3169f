// Output to a standard output that is not the console: the plain-text
// transcript (plain/transcript.h), the same bytes as on any other system.
#pragma once

#include <windows.h>

#include "backend/core/output_sink.h"
#include "backend/plain/transcript.h"
#include "handle_io.h"

namespace matice::windows {

class TranscriptOutput final : public OutputSink {
 public:
  TranscriptOutput(HANDLE output, vt::Glyphs glyphs) : output_(output), transcript_(glyphs) {}

  void Write(std::string_view bytes) override { transcript_.Write(bytes); }
  void Clear() override { transcript_.Clear(); }
  void Flush() override { WriteAllIfPossible(output_, transcript_.TakeLines()); }
  void FlushAll() override { WriteAllIfPossible(output_, transcript_.TakeAll()); }

 private:
  HANDLE output_;
  plain::Transcript transcript_;
};

}  // namespace matice::windows
