/*
 * Turns key events into bytes, lines and numbers, and passes output on to the one bound backend.
 * ReadKey and the line reads draw on the same byte source, NextKeyByte; a line read feeds those
 * bytes to the line editor, writes the echo back and hands the finished line to the input buffer,
 * from which tokens are cut and parsed. Every operation goes through the single state that
 * BindConsole creates, so BindConsole has to be called first. The process ends through the
 * backend's Exit: on Halt, at the end of input or on a malformed number.
 */
#include "console.h"

#include <array>
#include <cassert>
#include <charconv>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

#include "backend/core/key_reader.h"
#include "console/numbers/integer_token.h"
#include "console/numbers/real_text.h"
#include "console/numbers/real_token.h"
#include "error_report.h"
#include "input_line.h"
#include "line_editor.h"
#include "random.h"

namespace matice {
namespace {

struct ConsoleState {
  explicit ConsoleState(ConsoleBackend& bound) : backend(bound), keys(bound.ReportsKeyReleases()) {}

  ConsoleBackend& backend;
  KeyReader keys;
  LineEditor editor;
  InputLine input;
  RandomSource random;
};

std::optional<ConsoleState> console;

ConsoleState& Bound() {
  assert(console && "BindConsole must come before any console operation");
  return *console;
}

std::uint8_t NextKeyByte() {
  ConsoleState& state = Bound();
  // The second byte of an extended key goes out before any new event is read, so the 0 and its
  // code stay together.
  if (std::optional<std::uint8_t> pending = state.keys.TakePending()) return *pending;
  for (;;) {
    // The screen is written only when the program is about to wait.
    std::optional<KeyEvent> event = state.backend.ArrivedKeyEvent();
    if (!event) {
      state.backend.Flush();
      event = state.backend.NextKeyEvent();
    }
    // Input that has ended can never bring the line or key the program waits
    // for, so the program ends as the user's own ending key does.
    if (!event) Halt(0);
    state.keys.set_compose_with_alt(state.backend.ReportsKeyReleases());
    if (std::optional<std::uint8_t> byte = state.keys.Feed(*event)) return *byte;
  }
}

void ReadLineIntoBuffer() {
  ConsoleState& state = Bound();
  std::string echo;
  for (;;) {
    const bool finished = state.editor.Feed(NextKeyByte(), echo);
    // Feed appends to the echo, so it is emptied here; otherwise the next key would write it
    // again.
    if (!echo.empty()) state.backend.Write(std::exchange(echo, {}));
    if (finished) break;
  }
  state.input.Refill(state.editor.TakeLine());
}

std::string_view NextToken() {
  InputLine& input = Bound().input;
  for (;;) {
    if (input.UsedUp()) ReadLineIntoBuffer();
    // Enter alone gives CR LF, which is all blanks: SkipBlanks uses the line up and the loop asks
    // for another.
    if (input.SkipBlanks()) return input.TakeToken();
  }
}

[[noreturn]] void StopOnMalformedNumber(void* caller) {
  const auto address = reinterpret_cast<std::uintptr_t>(caller);
  const std::array<std::uint64_t, 1> call_chain{address};
  ConsoleBackend& backend = Bound().backend;
  backend.WriteError(UnhandledErrorReport(address, call_chain));
  backend.Exit(kMalformedNumberStatus);
  std::abort();  // a backend's Exit never returns
}

}  // namespace

void BindConsole(ConsoleBackend& backend) {
  console.emplace(backend);
}

void WriteText(std::string_view text) {
  Bound().backend.Write(text);
}

void WriteText(char character) {
  WriteText(std::string_view(&character, 1));
}

void WriteInteger(std::int64_t value) {
  // The longest value, -9223372036854775808, takes 20 characters, so the conversion always fits.
  std::array<char, 24> digits{};
  const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value);
  WriteText(std::string_view(digits.data(), result.ptr - digits.data()));
}

void WriteReal(double value, int width, int decimals) {
  RealTextBuffer buffer;
  WriteText(FormatReal(value, width, decimals, buffer));
}

void WriteLineEnd() {
  WriteText("\r\n");
}

void WriteLine(std::string_view text) {
  WriteText(text);
  WriteLineEnd();
}

// Not inlined, so that the report can name the place the read was called from.
[[gnu::noinline]] std::int64_t ReadIntegerLine() {
  const std::optional<std::int64_t> value = ParseIntegerToken(NextToken());
  // The address has to be taken here: inside StopOnMalformedNumber it would point into this
  // function instead of its caller.
  if (!value) StopOnMalformedNumber(__builtin_return_address(0));
  Bound().input.DiscardRestOfLine();
  return *value;
}

[[gnu::noinline]] double ReadRealLine() {
  const std::optional<double> value = ParseRealToken(NextToken());
  if (!value) StopOnMalformedNumber(__builtin_return_address(0));
  Bound().input.DiscardRestOfLine();
  return *value;
}

void WaitForEnter() {
  InputLine& input = Bound().input;
  // A line typed as 5, Ctrl+Enter, 6 still holds the 6 after an integer read; that rest is then
  // dropped without waiting for a key.
  if (input.UsedUp()) ReadLineIntoBuffer();
  input.DiscardRestOfLine();
}

void ClrScr() {
  Bound().backend.Clear();
}

std::uint8_t ReadKey() {
  return NextKeyByte();
}

void Randomize() {
  SetRandomSeed(Bound().backend.TickCount());
}

std::int32_t Random(std::int32_t limit) {
  return Bound().random.Next(limit);
}

void SetRandomSeed(std::uint32_t seed) {
  Bound().random.Seed(seed);
}

void Halt(std::int32_t status) {
  Bound().backend.Exit(status);
  std::abort();  // a backend's Exit never returns
}

}  // namespace matice
