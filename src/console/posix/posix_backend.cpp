// The console backend for POSIX systems. Input and output are each a
// terminal or not, chosen apart:
//
//   keys from a terminal      key mode (terminal_mode.h), escape sequences
//                             decoded into keys (vt/key_decoder.h)
//   keys from a pipe or file  every byte a key; LF, CR and CR LF are Enter;
//                             the end of input ends the program
//   screen on a terminal      the cell model, drawn by the renderer
//   output to a pipe or file  a plain transcript (plain/transcript.h); also
//                             when TERM is "dumb"
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "clock.h"
#include "console/platform_backend.h"
#include "console/vt/glyphs.h"
#include "fd_io.h"
#include "key_source.h"
#include "output_sink.h"
#include "stream_key_source.h"
#include "terminal_keys.h"
#include "terminal_mode.h"
#include "terminal_output.h"
#include "terminal_window.h"
#include "transcript_output.h"

namespace matice {
namespace {

using posix::KeySource;
using posix::OutputSink;

constexpr int kKeysFd = STDIN_FILENO;
constexpr int kScreenFd = STDOUT_FILENO;
constexpr int kErrorFd = STDERR_FILENO;

class PosixBackend final : public ConsoleBackend {
 public:
  PosixBackend(std::unique_ptr<KeySource> keys, std::unique_ptr<OutputSink> output)
      : keys_(std::move(keys)), output_(std::move(output)) {}

  ~PosixBackend() override {
    output_->FlushAll();
    posix::RestoreTerminalMode();
  }

  void Write(std::string_view bytes) override { output_->Write(bytes); }
  void Clear() override { output_->Clear(); }
  void Flush() override { output_->Flush(); }

  std::optional<KeyEvent> NextKeyEvent() override { return keys_->Next(); }
  bool ReportsKeyReleases() const override { return false; }

  std::uint32_t TickCount() override { return posix::TickCount(); }

  void WriteError(std::string_view text) override {
    output_->FlushAll();
    posix::WriteAll(kErrorFd, text);
    output_->AfterErrorReport();
  }

  [[noreturn]] void Exit(int status) override {
    output_->FlushAll();
    posix::RestoreTerminalMode();
    std::exit(status);
  }

 private:
  std::unique_ptr<KeySource> keys_;
  std::unique_ptr<OutputSink> output_;
};

bool IsDumbTerminal() {
  const char* term = std::getenv("TERM");
  return term != nullptr && std::string_view(term) == "dumb";
}

vt::Glyphs GlyphsOfLocale() {
  return vt::GlyphsForLocale(std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG"));
}

// The terminal answers the cursor query on its input. When the keys come
// from elsewhere, the screen's own descriptor is read for the answer, in key
// mode for that moment so that the answer is not echoed; keys typed on it
// meanwhile are not the program's input and are dropped.
std::optional<Position> QueryStartingCursor(bool keys_from_terminal, std::string& typed_ahead) {
  if (keys_from_terminal) return posix::QueryCursor(kScreenFd, kKeysFd, typed_ahead);
  if (!posix::EnterKeyMode(kScreenFd)) return std::nullopt;
  std::string dropped;
  const std::optional<Position> cursor = posix::QueryCursor(kScreenFd, kScreenFd, dropped);
  posix::RestoreTerminalMode();
  return cursor;
}

// What the start-up learnt from the terminal that the key input needs.
struct StartUp {
  std::string typed_ahead;
  bool answer_may_follow = false;
};

std::unique_ptr<OutputSink> TerminalScreen(bool keys_from_terminal, StartUp& start_up) {
  const posix::WindowSize size = posix::QueryWindowSize(kScreenFd);
  const std::optional<Position> cursor =
      QueryStartingCursor(keys_from_terminal, start_up.typed_ahead);
  start_up.answer_may_follow = !cursor;
  return std::make_unique<posix::TerminalOutput>(kScreenFd, size.width, size.height, cursor,
                                                 GlyphsOfLocale());
}

}  // namespace

std::unique_ptr<ConsoleBackend> CreatePlatformBackend() {
  const bool keys_from_terminal = posix::EnterKeyMode(kKeysFd);
  const bool screen_on_terminal = isatty(kScreenFd) && !IsDumbTerminal();
  StartUp start_up;
  std::unique_ptr<OutputSink> output;
  if (screen_on_terminal) {
    output = TerminalScreen(keys_from_terminal, start_up);
  } else {
    output = std::make_unique<posix::TranscriptOutput>(kScreenFd);
  }
  std::unique_ptr<KeySource> keys;
  if (keys_from_terminal) {
    keys = std::make_unique<posix::TerminalKeys>(std::make_unique<posix::DescriptorInput>(kKeysFd),
                                                 std::move(start_up.typed_ahead),
                                                 start_up.answer_may_follow);
  } else {
    keys = std::make_unique<posix::StreamKeySource>(kKeysFd);
  }
  return std::make_unique<PosixBackend>(std::move(keys), std::move(output));
}

}  // namespace matice
