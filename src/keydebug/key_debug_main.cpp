// matice-keydebug: shows whether the terminal speaks the kitty keyboard
// protocol (and switches it on, as the program does), and, for each key
// pressed or released, the bytes the terminal sent, the key event they
// decode to, and the bytes ReadKey would return for it, Alt composition
// included. For reports of keys that do not work on some terminal. q ends it.
// It starts and ends on the terminal as the program does
// (backend/posix/terminal_session.h), so it sees the keys as the program
// does: the keys typed before it started or while it was stopped, and the
// terminal's late answers shown as such, not as keys.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "backend/core/key_reader.h"
#include "backend/posix/fd_io.h"
#include "backend/posix/kitty_flags.h"
#include "backend/posix/signals.h"
#include "backend/posix/terminal_keys.h"
#include "backend/posix/terminal_session.h"
#include "messages/catalog.h"

namespace matice {
namespace {

// The bytes as text: ESC as \e, other control and high bytes in hex.
std::string Readable(const std::string& bytes) {
  std::string text;
  char hex[8];
  for (char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == 0x1b) {
      text += "\\e";
    } else if (byte > ' ' && byte < 0x7f) {
      text += c;
    } else {
      std::snprintf(hex, sizeof hex, "\\x%02x", byte);
      text += hex;
    }
  }
  return text;
}

std::string ModifierNames(std::uint8_t modifiers) {
  std::string names;
  if (modifiers & kShift) names += "Shift+";
  if (modifiers & kCtrl) names += "Ctrl+";
  if (modifiers & kLeftAlt) names += "Alt+";
  if (modifiers & kRightAlt) names += "RightAlt+";
  if (names.empty()) return "none";
  names.pop_back();  // the last "+"
  return names;
}

// What ReadKey returns for the event: one byte, or 0 and the extended code.
std::string ReadKeyBytes(KeyReader& reader, const KeyEvent& event) {
  std::string text;
  if (const std::optional<std::uint8_t> first = reader.Feed(event)) text += std::to_string(*first);
  if (const std::optional<std::uint8_t> next = reader.TakePending()) {
    text += ' ';
    text += std::to_string(*next);
  }
  return text;
}

// What an answer of the terminal that came after the start-up tells.
std::string LateAnswer(const vt::Answer& answer) {
  switch (answer.kind) {
    case vt::Answer::Kind::kCursor:
      return "late answer: the cursor is at row " + std::to_string(answer.cursor.row) +
             ", column " + std::to_string(answer.cursor.column);
    case vt::Answer::Kind::kKeyboardFlags:
      if (answer.questions == vt::Questions::kStartUp) {
        return "late answer: the kitty keyboard protocol is spoken; switched on now";
      }
      return std::string("late answer: kitty keyboard protocol on ") +
             ((answer.flags & posix::kReportEventTypes) ? "(releases reported)" : "(no releases)");
    case vt::Answer::Kind::kDeviceAttributes:
      break;
  }
  return "late answer: the device attributes, the last of the answers";
}

void Show(KeyReader& reader, const posix::DecodedBytes& decoded) {
  std::printf("%-20s", Readable(decoded.bytes).c_str());
  if (decoded.answer) {
    std::printf("%s\r\n", LateAnswer(*decoded.answer).c_str());
  } else if (!decoded.event) {
    std::printf("unknown sequence, ignored\r\n");
  } else {
    const KeyEvent& e = *decoded.event;
    std::printf("%s  character %3d  scan %3d  %s  modifiers %-14s  ReadKey: %s\r\n",
                e.down ? "down" : "up  ", e.character, e.scan_code,
                e.enhanced ? "enhanced" : "        ", ModifierNames(e.modifiers).c_str(),
                ReadKeyBytes(reader, e).c_str());
  }
  std::fflush(stdout);
}

// q ends, pressed (or, under the protocol, its release is swallowed with it).
bool IsQuit(const posix::DecodedBytes& decoded) {
  return decoded.event && decoded.event->down && decoded.event->character == 'q' &&
         decoded.event->modifiers == 0;
}

int Run() {
  posix::TerminalSession session(STDIN_FILENO, STDOUT_FILENO);
  if (!isatty(STDOUT_FILENO) || !session.TakeKeys()) {
    const std::string message = messages::Translate("standard input and output must be a terminal");
    std::fprintf(stderr, "matice-keydebug: %s\n", message.c_str());
    return 1;
  }
  session.TakeScreen();
  // Nothing is waited for at the start: a terminal that speaks the protocol
  // says so in a late answer, shown below, and the keys switch to it then.
  std::printf("kitty keyboard protocol: off\r\n");
  std::printf("Press keys to see what the terminal sends; q ends.\r\n");
  std::fflush(stdout);
  // After a stop, the terminal is taken again as the program takes it.
  posix::TerminalKeys* stream = nullptr;
  const std::unique_ptr<posix::TerminalKeys> keys =
      session.KeyStream(std::make_unique<posix::DescriptorInput>(
          STDIN_FILENO, posix::SignalWakeFd(), [&session, &stream] {
            const posix::SignalEvents events = posix::TakeSignalEvents();
            if (events.continued) stream->TypedWhileStopped(session.Continue(events.modes_closed));
          }));
  stream = keys.get();
  KeyReader reader(keys->ReportsKeyReleases());
  while (const std::optional<posix::DecodedBytes> decoded = keys->NextDecoded()) {
    reader.set_compose_with_alt(keys->ReportsKeyReleases());
    Show(reader, *decoded);
    if (IsQuit(*decoded)) break;
  }
  session.End();
  return 0;
}

}  // namespace
}  // namespace matice

int main() {
  return matice::Run();
}
