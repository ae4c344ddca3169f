// The console backend for POSIX systems. Input and output are each a
// terminal or not, chosen apart:
//
//   keys from a terminal      key mode (terminal_mode.h), escape sequences
//                             decoded into keys (vt/key_decoder.h); the
//                             kitty keyboard protocol (kitty_keyboard.h)
//                             where the terminal speaks it
//   keys from a pipe or file  every byte a key; LF, CR and CR LF are Enter;
//                             the end of input ends the program
//   screen on a terminal      the cell model, drawn by the renderer
//   output to a pipe or file  a plain transcript (plain/transcript.h); also
//                             when TERM is "dumb"
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>

#include "clock.h"
#include "console/platform_backend.h"
#include "console/vt/glyphs.h"
#include "fd_io.h"
#include "key_source.h"
#include "kitty_keyboard.h"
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
  PosixBackend(std::unique_ptr<KeySource> keys, std::unique_ptr<OutputSink> output, bool kitty_keys)
      : keys_(std::move(keys)), output_(std::move(output)), kitty_keys_(kitty_keys) {}

  ~PosixBackend() override {
    output_->FlushAll();
    RestoreTerminal();
  }

  void Write(std::string_view bytes) override { output_->Write(bytes); }
  void Clear() override { output_->Clear(); }
  void Flush() override { output_->Flush(); }

  std::optional<KeyEvent> NextKeyEvent() override { return keys_->Next(); }
  // Only the kitty keyboard protocol reports releases on a terminal.
  bool ReportsKeyReleases() const override { return kitty_keys_; }

  std::uint32_t TickCount() override { return posix::TickCount(); }

  void WriteError(std::string_view text) override {
    output_->FlushAll();
    posix::WriteAll(kErrorFd, text);
    output_->AfterErrorReport();
  }

  [[noreturn]] void Exit(int status) override {
    output_->FlushAll();
    RestoreTerminal();
    std::exit(status);
  }

 private:
  void RestoreTerminal() {
    if (std::exchange(kitty_keys_on_, false)) posix::PopKittyKeys(kScreenFd, kKeysFd);
    posix::RestoreTerminalMode();
  }

  std::unique_ptr<KeySource> keys_;
  std::unique_ptr<OutputSink> output_;
  bool kitty_keys_;
  bool kitty_keys_on_ = kitty_keys_;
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
posix::TerminalReply QueryStartingTerminal(bool keys_from_terminal, std::string& typed_ahead) {
  if (keys_from_terminal) return posix::QueryTerminal(kScreenFd, kKeysFd, typed_ahead);
  if (!posix::EnterKeyMode(kScreenFd)) return {};
  std::string dropped;
  const posix::TerminalReply reply = posix::QueryTerminal(kScreenFd, kScreenFd, dropped);
  posix::RestoreTerminalMode();
  return reply;
}

// What the start-up learnt from the terminal that the key input needs.
struct StartUp {
  std::string typed_ahead;
  bool answer_may_follow = false;
  bool kitty_keys = false;  // the keys come in the kitty keyboard protocol
};

std::unique_ptr<OutputSink> TerminalScreen(bool keys_from_terminal, StartUp& start_up) {
  const posix::WindowSize size = posix::QueryWindowSize(kScreenFd);
  const posix::TerminalReply reply =
      QueryStartingTerminal(keys_from_terminal, start_up.typed_ahead);
  start_up.answer_may_follow = !reply.cursor;
  start_up.kitty_keys = keys_from_terminal && reply.speaks_kitty_keys;
  return std::make_unique<posix::TerminalOutput>(kScreenFd, size.width, size.height, reply.cursor,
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
  if (start_up.kitty_keys) posix::PushKittyKeys(kScreenFd);
  std::unique_ptr<KeySource> keys;
  if (keys_from_terminal) {
    const auto protocol =
        start_up.kitty_keys ? posix::KeyProtocol::kKitty : posix::KeyProtocol::kClassic;
    keys = std::make_unique<posix::TerminalKeys>(std::make_unique<posix::DescriptorInput>(kKeysFd),
                                                 std::move(start_up.typed_ahead),
                                                 start_up.answer_may_follow, protocol);
  } else {
    keys = std::make_unique<posix::StreamKeySource>(kKeysFd);
  }
  return std::make_unique<PosixBackend>(std::move(keys), std::move(output), start_up.kitty_keys);
}

}  // namespace matice
