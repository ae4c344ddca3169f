// Output that is not a terminal, or a terminal that takes no escape
// sequences (TERM=dumb): the plain-text transcript (plain/transcript.h).
//
// When the keys come from a terminal, the line being written (the answer
// being typed) shows on that terminal as it changes (plain/line_echo.h): on
// the transcript's own descriptor when the transcript goes to that
// terminal, else on the keys' terminal opened anew by its name, so that
// nothing but the transcript goes into a pipe or a file. When the line ends,
// the echo takes it back, and the transcript writes its final text in that
// place, itself or through tee; before the echo shows anything after lines
// sent into a pipe, it waits a moment for the reader (tee) to take them.
//
// The first write of the transcript that fails (a full disk, a pipe with no
// reader while SIGPIPE is ignored) calls `on_failure` with errno; it ends
// the program. Without one, as for a terminal, failures pass silently.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "backend/core/output_sink.h"
#include "backend/plain/line_echo.h"
#include "backend/plain/transcript.h"

namespace matice::posix {

class TranscriptOutput final : public OutputSink {
 public:
  TranscriptOutput(int fd, vt::Glyphs glyphs, std::function<void(int error)> on_failure = {});
  ~TranscriptOutput() override;
  TranscriptOutput(const TranscriptOutput&) = delete;
  TranscriptOutput& operator=(const TranscriptOutput&) = delete;

  // The keys come from the terminal `keys_fd`: the line being written shows
  // there. Nothing shows when that terminal cannot be written.
  void EchoTo(int keys_fd);

  void Write(std::string_view bytes) override { transcript_.Write(bytes); }
  void Clear() override { transcript_.Clear(); }
  void Flush() override;
  void FlushAll() override;
  void ForgetScreen(int terminal_width, int terminal_height) override;

 private:
  void Send(bool last);
  void WriteTranscript(std::string_view bytes);
  void WriteEcho(std::string_view bytes) const;
  void WaitForTheReader() const;

  int fd_;
  bool into_pipe_;
  vt::Glyphs glyphs_;
  plain::Transcript transcript_;
  std::function<void(int)> on_failure_;
  std::string held_;  // finished lines not yet written
  int echo_fd_ = -1;
  bool echo_fd_opened_ = false;
  std::optional<plain::LineEcho> echo_;
};

}  // namespace matice::posix
