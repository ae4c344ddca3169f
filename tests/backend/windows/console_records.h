// Console input records of key presses, as a Windows console puts them into
// its input buffer, for tests that inject them with WriteConsoleInputA.
#pragma once

#include <windows.h>

#include <initializer_list>
#include <string_view>
#include <vector>

namespace matice::testing {

using Records = std::vector<INPUT_RECORD>;

// One key event: the key's scan code, the character it yields (0 for none)
// and the control key state (modifiers, ENHANCED_KEY).
INPUT_RECORD KeyRecord(bool down, WORD scan_code, char character, DWORD state);

Records Down(WORD scan_code, DWORD state = 0);
Records Up(WORD scan_code, DWORD state = 0);
// A key pressed and released.
Records Key(WORD scan_code, char character, DWORD state = 0);
// A key pressed and released as a console that synthesizes its input may
// report it: with its virtual key, and perhaps without its scan code (0) or
// its character (0).
Records SynthesizedKey(WORD virtual_key, WORD scan_code, char character, DWORD state = 0);
// The unshifted key that types `character`.
Records Character(char character);
// The keys that type `text`, then Enter.
Records KeysOfLine(std::string_view text);
Records Join(std::initializer_list<Records> parts);

}  // namespace matice::testing
