// console_probe MODE [ARGUMENT]: drives the console layer over the POSIX
// backend in one simple way per mode, for the end-to-end tests of the
// terminal side before (and apart from) the program's menus.
//
//   keys            prints each ReadKey result as a number on its own row;
//                   ends at q (unless q is the extended code after a 0)
//   integers        reads integers, printing "= value" for each; ends at 0
//   enter           waits for Enter, then prints "done"
//   row WIDTH       prints a row of exactly WIDTH bytes, a line end and
//                   "next", then waits for a key
//   key-row WIDTH   waits for a key, clears the window, then as row: by
//                   then the terminal's answers have been taken
//   lines COUNT     prints COUNT numbered lines, then waits for a key
//   bytes           prints bytes that are no printable ASCII between letters
//   clear           prints text, clears the window, prints "cleared"
//
// Every mode starts by printing "ready" on its own line, and ends with
// Halt(0) after a last key, so a test can look at the screen before the end.
#include <charconv>
#include <string>
#include <string_view>

#include "backend/core/platform_backend.h"
#include "console/console.h"

namespace matice {
namespace {

void Line(std::string_view text) {
  WriteText(text);
  WriteLineEnd();
}

void Keys() {
  bool extended_follows = false;
  for (;;) {
    const std::uint8_t key = ReadKey();
    WriteInteger(key);
    WriteLineEnd();
    if (key == 'q' && !extended_follows) return;
    extended_follows = key == 0 && !extended_follows;
  }
}

void Integers() {
  for (;;) {
    const std::int64_t value = ReadIntegerLine();
    WriteText("= ");
    WriteInteger(value);
    WriteLineEnd();
    if (value == 0) return;
  }
}

void Enter() {
  WaitForEnter();
  Line("done");
}

std::string Digits(int count) {
  std::string row;
  for (int i = 0; i < count; ++i) row += static_cast<char>('0' + i % 10);
  return row;
}

void Row(int width) {
  Line(Digits(width));
  Line("next");
  ReadKey();
}

void KeyThenRow(int width) {
  ReadKey();
  ClrScr();
  Row(width);
}

void Lines(int count) {
  for (int i = 1; i <= count; ++i) {
    WriteText("line ");
    WriteInteger(i);
    WriteLineEnd();
  }
  ReadKey();
}

void Bytes() {
  Line(
      std::string_view("a\x01"
                       "b\x1b"
                       "c\x7f"
                       "d\xe1"
                       "e\x07"
                       "f",
                       11));
  ReadKey();
}

void Clear() {
  Line("to be cleared");
  ClrScr();
  Line("cleared");
  ReadKey();
}

int Run(std::string_view mode, int argument) {
  auto backend = CreatePlatformBackend();
  BindConsole(*backend);
  Line("ready");
  if (mode == "keys")
    Keys();
  else if (mode == "integers")
    Integers();
  else if (mode == "enter")
    Enter();
  else if (mode == "row")
    Row(argument);
  else if (mode == "key-row")
    KeyThenRow(argument);
  else if (mode == "lines")
    Lines(argument);
  else if (mode == "bytes")
    Bytes();
  else if (mode == "clear")
    Clear();
  else
    return 2;
  Halt(0);
}

// A mode's number; 0 when it has none or it is no number.
int ArgumentOf(const char* text) {
  const std::string_view digits = text;
  int value = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return value;
}

}  // namespace
}  // namespace matice

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  return matice::Run(argv[1], argc > 2 ? matice::ArgumentOf(argv[2]) : 0);
}
