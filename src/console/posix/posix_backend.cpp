// The console backend for POSIX systems. Input and output are each a
// terminal or not, chosen apart:
//
//   keys from a terminal      key mode (termios_settings.h), escape sequences
//                             decoded into keys (vt/key_decoder.h); the
//                             kitty keyboard protocol (kitty_keyboard.h)
//                             where the terminal speaks it
//   keys from a pipe or file  every byte a key; LF, CR and CR LF are Enter;
//                             the end of input ends the program
//   screen on a terminal      the cell model, drawn by the renderer
//   output to a pipe or file  a plain transcript (plain/transcript.h); also
//                             when TERM is "dumb"
//
// Resizes, stops and continues (signals.h) are taken in the main flow:
// while the program waits for a key, and before each flush.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>

#include "clock.h"
#include "console/core/platform_backend.h"
#include "console/vt/glyphs.h"
#include "escape_modes.h"
#include "fd_io.h"
#include "key_source.h"
#include "kitty_keyboard.h"
#include "output_sink.h"
#include "signals.h"
#include "stream_key_source.h"
#include "terminal_keys.h"
#include "terminal_output.h"
#include "terminal_window.h"
#include "termios_settings.h"
#include "transcript_output.h"

namespace matice {
namespace {

using posix::KeySource;
using posix::OutputSink;

constexpr int kKeysFd = STDIN_FILENO;
constexpr int kScreenFd = STDOUT_FILENO;
constexpr int kErrorFd = STDERR_FILENO;

// Every way out leaves the terminal as the program found it.
void GiveTerminalBack() {
  posix::CloseOpenModes();
  posix::RestoreTerminals();
}

// What the signals asked for since the last look, done in the main flow.
void TakeSignalEvents(OutputSink& output) {
  const posix::SignalEvents events = posix::TakeSignalEvents();
  if (events.continued) posix::RetakeTerminals();
  if (events.modes_closed) posix::ReopenModes();
  if (events.resized || events.continued) {
    const posix::WindowSize size = posix::QueryWindowSize(kScreenFd);
    output.Repaint(size.width, size.height);
  }
}

class PosixBackend final : public ConsoleBackend {
 public:
  PosixBackend(std::unique_ptr<KeySource> keys, std::unique_ptr<OutputSink> output, bool kitty_keys,
               bool key_releases)
      : keys_(std::move(keys)),
        output_(std::move(output)),
        kitty_keys_(kitty_keys),
        key_releases_(key_releases) {}

  ~PosixBackend() override {
    output_->FlushAll();
    EndInOrder();
  }

  void Write(std::string_view bytes) override { output_->Write(bytes); }
  void Clear() override { output_->Clear(); }
  void Flush() override {
    TakeSignalEvents(*output_);
    output_->Flush();
  }

  std::optional<KeyEvent> NextKeyEvent() override { return keys_->Next(); }
  std::optional<KeyEvent> ArrivedKeyEvent() override { return keys_->Arrived(); }
  // Only the kitty keyboard protocol reports releases on a terminal.
  bool ReportsKeyReleases() const override { return key_releases_; }

  std::uint32_t TickCount() override { return posix::TickCount(); }

  // The report ends the program's output: the terminal is given back
  // first, and the cursor stays where the report leaves it.
  void WriteError(std::string_view text) override {
    output_->FlushAll();
    EndInOrder();
    posix::WriteAll(kErrorFd, text);
    output_->AfterErrorReport();
  }

  [[noreturn]] void Exit(int status) override {
    output_->FlushAll();
    EndInOrder();
    std::exit(status);
  }

 private:
  // The orderly way out: the keyboard flags are popped with the keys still
  // in key mode, so the key events sent before the pop are not the shell's.
  void EndInOrder() {
    if (kitty_keys_) posix::PopKittyKeys(kScreenFd, kKeysFd);
    GiveTerminalBack();
  }

  std::unique_ptr<KeySource> keys_;
  std::unique_ptr<OutputSink> output_;
  bool kitty_keys_;
  bool key_releases_;
};

bool IsDumbTerminal() {
  const char* term = std::getenv("TERM");
  return term != nullptr && std::string_view(term) == "dumb";
}

vt::Glyphs GlyphsOfLocale() {
  return vt::GlyphsForLocale(std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG"));
}

bool SameTerminal(int fd, int other_fd) {
  struct stat one {};
  struct stat other {};
  return fstat(fd, &one) == 0 && fstat(other_fd, &other) == 0 && one.st_rdev == other.st_rdev;
}

// With the keys from elsewhere, the terminal's answer is read from the
// terminal itself, opened anew by its name (the screen may be open for
// writing only), in key mode for that moment so that the answer is neither
// echoed nor left for the shell; keys typed on it meanwhile are not the
// program's input and are dropped. Where it cannot be read back, nothing is
// asked.
std::optional<Position> QueryCursorOfScreen() {
  const char* name = ttyname(kScreenFd);
  if (name == nullptr) return std::nullopt;
  const int terminal = open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (terminal < 0) return std::nullopt;
  std::optional<Position> cursor;
  if (SameTerminal(terminal, kScreenFd) &&
      posix::TakeTerminal(terminal, posix::TerminalUse::kKeys)) {
    std::string dropped;
    cursor = posix::QueryTerminal(kScreenFd, terminal, dropped).cursor;
    posix::StopTakingKeys(terminal);
  }
  close(terminal);
  return cursor;
}

// What the start-up learnt from the terminal that the key input needs.
struct StartUp {
  std::string typed_ahead;
  bool answer_may_follow = false;
  bool kitty_keys = false;  // the keys come in the kitty keyboard protocol
};

std::unique_ptr<OutputSink> TerminalScreen(bool keys_from_terminal, StartUp& start_up) {
  posix::TakeTerminal(kScreenFd, posix::TerminalUse::kScreen);
  const posix::WindowSize window = posix::CappedWindow(posix::QueryWindowSize(kScreenFd));
  posix::TerminalReply reply;
  if (keys_from_terminal) {
    reply = posix::QueryTerminal(kScreenFd, kKeysFd, start_up.typed_ahead);
  } else {
    reply.cursor = QueryCursorOfScreen();
  }
  start_up.answer_may_follow = keys_from_terminal && !reply.cursor;
  start_up.kitty_keys = keys_from_terminal && reply.speaks_kitty_keys;
  return std::make_unique<posix::TerminalOutput>(kScreenFd, window, reply.cursor, GlyphsOfLocale());
}

// A wait for keys wakes up for the signals' events, so that a resize or a
// continue is shown at once, even while no key comes.
std::unique_ptr<KeySource> Keys(bool keys_from_terminal, StartUp start_up, OutputSink& output) {
  auto input = std::make_unique<posix::DescriptorInput>(kKeysFd, posix::SignalWakeFd(), [&output] {
    TakeSignalEvents(output);
    output.Flush();
  });
  if (!keys_from_terminal) return std::make_unique<posix::StreamKeySource>(std::move(input));
  const auto protocol =
      start_up.kitty_keys ? posix::KeyProtocol::kKitty : posix::KeyProtocol::kClassic;
  return std::make_unique<posix::TerminalKeys>(
      std::move(input), std::move(start_up.typed_ahead), start_up.answer_may_follow,
      posix::EscapeDelayMs(std::getenv("ESCDELAY")), protocol);
}

}  // namespace

std::unique_ptr<ConsoleBackend> CreatePlatformBackend() {
  posix::InstallSignalHandlers();
  std::atexit(GiveTerminalBack);
  const bool keys_from_terminal = posix::TakeTerminal(kKeysFd, posix::TerminalUse::kKeys);
  StartUp start_up;
  // Typed before the terminal left line mode: nothing else has read it yet.
  if (keys_from_terminal)
    start_up.typed_ahead = posix::TypedInLineMode(posix::TakeWaitingInput(kKeysFd));
  std::unique_ptr<OutputSink> output;
  if (isatty(kScreenFd) && !IsDumbTerminal()) {
    output = TerminalScreen(keys_from_terminal, start_up);
  } else {
    output = std::make_unique<posix::TranscriptOutput>(kScreenFd, GlyphsOfLocale());
  }
  const bool kitty_keys = start_up.kitty_keys;
  const bool key_releases =
      kitty_keys && posix::PushKittyKeys(kScreenFd, kKeysFd, start_up.typed_ahead);
  std::unique_ptr<KeySource> keys = Keys(keys_from_terminal, std::move(start_up), *output);
  return std::make_unique<PosixBackend>(std::move(keys), std::move(output), kitty_keys,
                                        key_releases);
}

}  // namespace matice
