// matice-keydebug: shows whether the terminal speaks the kitty keyboard
// protocol (and switches it on, as the program does), and, for each key
// pressed or released, the bytes the terminal sent, the key event they
// decode to, and the bytes ReadKey would return for it, Alt composition
// included. For reports of keys that do not work on some terminal. q ends it.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include "console/key_reader.h"
#include "console/posix/kitty_keyboard.h"
#include "console/posix/signals.h"
#include "console/posix/terminal_keys.h"
#include "console/posix/terminal_window.h"
#include "console/posix/termios_settings.h"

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

void Show(KeyReader& reader, const posix::DecodedBytes& decoded) {
  std::printf("%-20s", Readable(decoded.bytes).c_str());
  if (!decoded.event) {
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
  posix::InstallSignalHandlers();  // Ctrl+C gives the terminal back too
  if (!isatty(STDOUT_FILENO) || !posix::TakeTerminal(STDIN_FILENO, posix::TerminalUse::kKeys)) {
    std::fprintf(stderr, "matice-keydebug: standard input and output must be a terminal\n");
    return 1;
  }
  std::string typed_ahead;
  const bool kitty =
      posix::QueryTerminal(STDOUT_FILENO, STDIN_FILENO, typed_ahead).speaks_kitty_keys;
  const bool releases = kitty && posix::PushKittyKeys(STDOUT_FILENO, STDIN_FILENO, typed_ahead);
  std::printf("kitty keyboard protocol: %s\r\n", !kitty     ? "off"
                                                 : releases ? "on (releases reported)"
                                                            : "on (no releases)");
  std::printf("Press keys to see what the terminal sends; q ends.\r\n");
  std::fflush(stdout);
  const auto protocol = kitty ? posix::KeyProtocol::kKitty : posix::KeyProtocol::kClassic;
  posix::TerminalKeys keys(std::make_unique<posix::DescriptorInput>(STDIN_FILENO),
                           std::move(typed_ahead), false,
                           posix::EscapeDelayMs(std::getenv("ESCDELAY")), protocol);
  KeyReader reader(releases);
  while (const std::optional<posix::DecodedBytes> decoded = keys.NextDecoded()) {
    Show(reader, *decoded);
    if (IsQuit(*decoded)) break;
  }
  if (kitty) posix::PopKittyKeys(STDOUT_FILENO, STDIN_FILENO);
  posix::RestoreTerminals();
  return 0;
}

}  // namespace
}  // namespace matice

int main() {
  return matice::Run();
}
