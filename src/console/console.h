// The console operations the whole program uses. They are free procedures
// over one console, bound once at start-up to a platform backend.
//
// Output goes to the cursor and is placed as the cell model says (screen.h).
// Input is read a whole line at a time through the echoing line editor, or a
// single key at a time without echo. A malformed typed number ends the
// process with the unhandled-error report and exit status 217.
#pragma once

#include <cstdint>
#include <string_view>

#include "backend/core/backend.h"

namespace matice {

// Binds the console operations to `backend`, which must outlive every call.
// Resets the console's state: empty input line, no pending key, seed 0.
void BindConsole(ConsoleBackend& backend);

void WriteText(std::string_view text);
void WriteText(char character);
void WriteInteger(std::int64_t value);
void WriteReal(double value, int width, int decimals);
void WriteLineEnd();
// A whole line: the text, then the line end.
void WriteLine(std::string_view text);

// Read one token from the input line (asking for lines until one has a
// token), then discard the rest of the line.
std::int64_t ReadIntegerLine();
double ReadRealLine();
// Reads one line and discards it.
void WaitForEnter();

void ClrScr();
// One key without echo; 0 for a key without a character, whose extended code
// the next call returns at once.
std::uint8_t ReadKey();

// Seeds the generator from the millisecond clock; `Random(L)` gives 0..L-1.
void Randomize();
std::int32_t Random(std::int32_t limit);
// Sets the seed directly, as `Randomize` does from the clock.
void SetRandomSeed(std::uint32_t seed);

[[noreturn]] void Halt(std::int32_t status);

}  // namespace matice
