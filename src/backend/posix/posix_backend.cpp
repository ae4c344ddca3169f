// The console backend for POSIX systems. Input and output are each a
// terminal or not, chosen apart:
//
//   keys from a terminal      key mode (termios_settings.h), escape sequences
//                             decoded into keys (vt/key_decoder.h); the
//                             kitty keyboard protocol (kitty_flags.h)
//                             where the terminal speaks it
//   keys from a pipe or file  every byte a key; LF, CR and CR LF are Enter;
//                             the end of input ends the program
//   screen on a terminal      the cell model, drawn by the renderer
//   output to a pipe or file  a plain transcript (plain/transcript.h); also
//                             when TERM is "dumb"; with the keys from a
//                             terminal, the line being typed shows there
//                             (transcript_output.h). A transcript that
//                             cannot be written ends the program with a
//                             message and status 1
//
// Keys that cannot be read (a directory as the input, a descriptor open for
// writing only) end the program the same way: a failed read is no end of
// input, which would be a success.
//
// The terminal's start-up and its end are terminal_session.h's; the output
// starts before the terminal has said where its cursor is
// (terminal_output.h). Resizes,
// stops and continues (signals.h) are taken in the main flow: while the
// program waits for a key, and before each flush.
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>

#include "backend/core/key_source.h"
#include "backend/core/output_sink.h"
#include "backend/core/platform_backend.h"
#include "backend/plain/stream_keys.h"
#include "backend/vt/glyphs.h"
#include "clock.h"
#include "escape_modes.h"
#include "fd_io.h"
#include "messages/catalog.h"
#include "signals.h"
#include "terminal_output.h"
#include "terminal_session.h"
#include "terminal_window.h"
#include "termios_settings.h"
#include "transcript_output.h"

namespace matice {
namespace {

using posix::TerminalSession;

constexpr int kKeysFd = STDIN_FILENO;
constexpr int kScreenFd = STDOUT_FILENO;
constexpr int kErrorFd = STDERR_FILENO;

// The transcript is the program's result: one that was lost, or keys that
// could not be read, do not end as a success.
constexpr int kFailureStatus = 1;

// The program's messages on standard error, outside the dialogue, each with
// the system's reason.
constexpr std::string_view kCannotWriteTranscript =
    messages::MarkForTranslation("cannot write the transcript: %s");
constexpr std::string_view kCannotReadKeys =
    messages::MarkForTranslation("cannot read the keys: %s");

// "matice: <message>", one line, in the user's language.
std::string FailureMessage(std::string_view message, int error) {
  return "matice: " +
         messages::FormatMessage(messages::Translate(message), {messages::ErrorReason(error)}) +
         "\n";
}

class PosixBackend final : public ConsoleBackend {
 public:
  PosixBackend();
  // The terminal is restored once, by the one backend.
  PosixBackend(const PosixBackend&) = delete;
  PosixBackend& operator=(const PosixBackend&) = delete;

  ~PosixBackend() override {
    output_->FlushAll();
    session_.End();
  }

  void Write(std::string_view bytes) override { output_->Write(bytes); }
  void Clear() override { output_->Clear(); }
  void Flush() override {
    TakeSignalEvents();
    output_->Flush();
  }

  std::optional<KeyEvent> NextKeyEvent() override { return keys_->Next(); }
  std::optional<KeyEvent> ArrivedKeyEvent() override { return keys_->Arrived(); }
  // Only the kitty keyboard protocol reports releases on a terminal.
  bool ReportsKeyReleases() const override { return keys_->ReportsKeyReleases(); }

  std::uint32_t TickCount() override { return posix::TickCount(); }

  // The report ends the program's output: the terminal is given back
  // first, and the cursor stays where the report leaves it.
  void WriteError(std::string_view text) override {
    output_->FlushAll();
    session_.End();
    posix::WriteAllIfPossible(kErrorFd, text);
    output_->AfterErrorReport();
  }

  [[noreturn]] void Exit(int status) override {
    output_->FlushAll();
    session_.End();
    std::exit(status);
  }

 private:
  [[noreturn]] void StopOnUnreadableKeys(int error) {
    output_->FlushAll();
    session_.End();
    posix::WriteAllIfPossible(kErrorFd, FailureMessage(kCannotReadKeys, error));
    std::exit(kFailureStatus);
  }

  void TakeSignalEvents();
  std::unique_ptr<KeySource> Keys();

  TerminalSession session_;
  std::unique_ptr<OutputSink> output_;
  std::unique_ptr<KeySource> keys_;
};

bool IsDumbTerminal() {
  const char* term = std::getenv("TERM");
  return term != nullptr && std::string_view(term) == "dumb";
}

vt::Glyphs GlyphsOfLocale() {
  return vt::GlyphsForLocale(std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG"));
}

[[noreturn]] void StopOnLostTranscript(int error) {
  posix::GiveTerminalsBack();
  posix::WriteAllIfPossible(kErrorFd, FailureMessage(kCannotWriteTranscript, error));
  std::exit(kFailureStatus);
}

// On a terminal the transcript is the screen, which reports nothing.
std::unique_ptr<OutputSink> Transcript(const TerminalSession& session) {
  void (*on_failure)(int) = isatty(kScreenFd) ? nullptr : StopOnLostTranscript;
  auto transcript =
      std::make_unique<posix::TranscriptOutput>(kScreenFd, GlyphsOfLocale(), on_failure);
  if (session.keys_from_terminal()) transcript->EchoTo(kKeysFd);
  return transcript;
}

std::unique_ptr<OutputSink> ScreenOutput(TerminalSession& session) {
  if (!isatty(kScreenFd) || IsDumbTerminal()) return Transcript(session);
  const posix::WindowSize window = session.TakeScreen();
  posix::StartCursor start{[&session] { return session.ArrivedCursor(); },
                           [&session] { return session.AwaitCursor(); }};
  return std::make_unique<posix::TerminalOutput>(kScreenFd, window, std::move(start),
                                                 GlyphsOfLocale());
}

PosixBackend::PosixBackend() : session_(kKeysFd, kScreenFd) {
  session_.TakeKeys();
  output_ = ScreenOutput(session_);
  keys_ = Keys();
}

// What the signals asked for since the last look, done in the main flow.
void PosixBackend::TakeSignalEvents() {
  const posix::SignalEvents events = posix::TakeSignalEvents();
  if (events.continued) keys_->TypedWhileStopped(session_.Continue(events.modes_closed));
  if (events.resized || events.continued) {
    const posix::WindowSize size = posix::QueryWindowSize(kScreenFd);
    output_->ForgetScreen(size.width, size.height);
  }
}

// A wait for keys wakes up for the signals' events, so that a resize or a
// continue is shown at once, even while no key comes.
std::unique_ptr<KeySource> PosixBackend::Keys() {
  auto input = std::make_unique<posix::DescriptorInput>(
      kKeysFd, posix::SignalWakeFd(),
      [this] {
        TakeSignalEvents();
        output_->Flush();
      },
      [this](int error) { StopOnUnreadableKeys(error); });
  if (!session_.keys_from_terminal()) {
    return std::make_unique<plain::StreamKeySource>(
        [input = std::shared_ptr<posix::ByteInput>(std::move(input))](std::string& into) {
          return input->Read(-1, into) == posix::Input::kArrived;
        });
  }
  // The output's start is known once the cursor's answer comes: what it
  // drew before is mended at once, not at the next key.
  return session_.KeyStream(std::move(input), [this] { output_->Flush(); });
}

}  // namespace

std::unique_ptr<ConsoleBackend> CreatePlatformBackend() {
  return std::make_unique<PosixBackend>();
}

}  // namespace matice
