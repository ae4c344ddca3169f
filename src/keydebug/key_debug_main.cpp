// matice-keydebug: shows, for each key pressed, the bytes the terminal sent,
// the key event they decode to, and the bytes ReadKey would return for it.
// For reports of keys that do not work on some terminal. q ends it.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "console/key_reader.h"
#include "console/posix/signals.h"
#include "console/posix/terminal_keys.h"
#include "console/posix/terminal_mode.h"

namespace matice {
namespace {

std::string Hex(const std::string& bytes) {
  std::string text;
  char byte[4];
  for (char c : bytes) {
    std::snprintf(byte, sizeof byte, "%02x ", static_cast<unsigned char>(c));
    text += byte;
  }
  return text;
}

std::string ModifierNames(std::uint8_t modifiers) {
  std::string names;
  if (modifiers & kShift) names += "Shift+";
  if (modifiers & kCtrl) names += "Ctrl+";
  if (modifiers & kLeftAlt) names += "Alt+";
  if (names.empty()) return "none";
  names.pop_back();  // the last "+"
  return names;
}

// What ReadKey returns for the event: one byte, or 0 and the extended code.
std::string ReadKeyBytes(const KeyEvent& event) {
  KeyReader reader(false);
  std::string text;
  if (const std::optional<std::uint8_t> first = reader.Feed(event)) text += std::to_string(*first);
  if (const std::optional<std::uint8_t> next = reader.TakePending()) {
    text += ' ';
    text += std::to_string(*next);
  }
  return text;
}

void Show(const posix::DecodedBytes& decoded) {
  std::printf("%-24s", Hex(decoded.bytes).c_str());
  if (!decoded.event) {
    std::printf("unknown sequence, ignored\r\n");
  } else {
    const KeyEvent& e = *decoded.event;
    std::printf("character %3d  scan %3d  %s  modifiers %-14s  ReadKey: %s\r\n", e.character,
                e.scan_code, e.enhanced ? "enhanced" : "        ",
                ModifierNames(e.modifiers).c_str(), ReadKeyBytes(e).c_str());
  }
  std::fflush(stdout);
}

int Run() {
  posix::InstallSignalHandlers();  // Ctrl+C gives the terminal back too
  if (!posix::TakeTerminal(STDIN_FILENO, posix::TerminalUse::kKeys)) {
    std::fprintf(stderr, "matice-keydebug: standard input is not a terminal\n");
    return 1;
  }
  std::printf("Press keys to see what the terminal sends; q ends.\r\n");
  std::fflush(stdout);
  posix::TerminalKeys keys(std::make_unique<posix::DescriptorInput>(STDIN_FILENO), "", false,
                           posix::EscapeDelayMs(std::getenv("ESCDELAY")));
  while (const std::optional<posix::DecodedBytes> decoded = keys.NextDecoded()) {
    Show(*decoded);
    if (decoded->bytes == "q") break;
  }
  posix::RestoreTerminals();
  return 0;
}

}  // namespace
}  // namespace matice

int main() {
  return matice::Run();
}
