// Output that is not a terminal: the plain-text transcript (plain/transcript.h).
#pragma once

#include "console/plain/transcript.h"
#include "output_sink.h"

namespace matice::posix {

class TranscriptOutput final : public OutputSink {
 public:
  TranscriptOutput(int fd, vt::Glyphs glyphs) : fd_(fd), transcript_(glyphs) {}

  void Write(std::string_view bytes) override { transcript_.Write(bytes); }
  void Clear() override { transcript_.Clear(); }
  void Flush() override;
  void FlushAll() override;

 private:
  int fd_;
  plain::Transcript transcript_;
};

}  // namespace matice::posix
