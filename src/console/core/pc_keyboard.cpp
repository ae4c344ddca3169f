/*
 * Translates between characters, scan codes and the codes of special keys by table search and
 * fixed offsets. ScanCodeOf goes from a character to its key; a control byte without a key of its
 * own is first turned into the character typed together with Ctrl. ExtendedCode goes from a key
 * event to one byte through one function per modifier, which adds offsets for function keys and
 * looks up or keeps the rest. Nothing here holds changing state, so the calls may come in any
 * order.
 */
#include "pc_keyboard.h"

#include <array>

#include "control_bytes.h"

namespace matice::pc {
namespace {

// The printable characters of each scan code, unshifted and shifted.
struct KeyCaps {
  std::uint8_t scan_code;
  char plain;
  char shifted;
};

// Each character stands in one entry only, so the order of the entries does not change what
// ScanCodeOf finds. The space bar has no entry because ScanCodeOf answers for it directly.
constexpr std::array<KeyCaps, 47> kKeyCaps{{
    {kDigit1, '1', '!'},     {kDigit2, '2', '@'},      {kDigit3, '3', '#'},
    {kDigit4, '4', '$'},     {kDigit5, '5', '%'},      {kDigit6, '6', '^'},
    {kDigit7, '7', '&'},     {kDigit8, '8', '*'},      {kDigit9, '9', '('},
    {kDigit0, '0', ')'},     {kMinus, '-', '_'},       {kEqual, '=', '+'},
    {kKeyQ, 'q', 'Q'},       {kKeyW, 'w', 'W'},        {kKeyE, 'e', 'E'},
    {kKeyR, 'r', 'R'},       {kKeyT, 't', 'T'},        {kKeyY, 'y', 'Y'},
    {kKeyU, 'u', 'U'},       {kKeyI, 'i', 'I'},        {kKeyO, 'o', 'O'},
    {kKeyP, 'p', 'P'},       {kBracketLeft, '[', '{'}, {kBracketRight, ']', '}'},
    {kKeyA, 'a', 'A'},       {kKeyS, 's', 'S'},        {kKeyD, 'd', 'D'},
    {kKeyF, 'f', 'F'},       {kKeyG, 'g', 'G'},        {kKeyH, 'h', 'H'},
    {kKeyJ, 'j', 'J'},       {kKeyK, 'k', 'K'},        {kKeyL, 'l', 'L'},
    {kSemicolon, ';', ':'},  {kQuote, '\'', '"'},      {kBackquote, '`', '~'},
    {kBackslash, '\\', '|'}, {kKeyZ, 'z', 'Z'},        {kKeyX, 'x', 'X'},
    {kKeyC, 'c', 'C'},       {kKeyV, 'v', 'V'},        {kKeyB, 'b', 'B'},
    {kKeyN, 'n', 'N'},       {kKeyM, 'm', 'M'},        {kComma, ',', '<'},
    {kPeriod, '.', '>'},     {kSlash, '/', '?'},
}};

// The keypad's digit keys, in the order of their digits.
constexpr std::array<ScanCode, 10> kKeypadDigits{
    kKeypad0, kKeypad1, kKeypad2, kKeypad3, kKeypad4,
    kKeypad5, kKeypad6, kKeypad7, kKeypad8, kKeypad9,
};

// Bytes with a key of their own come first, so 13 is Enter and not Ctrl+M. The rest go back to
// ScanCodeOf as a printable character: 3 + '@' is 'C', the C key. That character lies in 64..95,
// so the recursion ends after one step.
std::uint8_t ScanCodeOfControl(std::uint8_t character) {
  switch (character) {
    case control::kBackspace:
    case control::kDelete:
      return kBackspace;
    case control::kTab:
      return kTab;
    case control::kLineFeed:
    case control::kCarriageReturn:
      return kEnter;
    case control::kEsc:
      return kEsc;
    case 0:
      return ScanCodeOf('@');
    default:
      // Ctrl+A .. Ctrl+Z and Ctrl+\ ] ^ _ give 1..31.
      return ScanCodeOf(static_cast<std::uint8_t>(character + '@'));
  }
}

// A small mapping of scan codes to extended codes for one modifier.
struct Remap {
  std::uint8_t scan_code;
  std::uint8_t code;
};

constexpr std::array<Remap, 15> kCtrlRemaps{{
    {kHome, 119},
    {kUp, 141},
    {kPageUp, 132},
    {kLeft, 115},
    {kRight, 116},
    {kEnd, 117},
    {kDown, 145},
    {kPageDown, 118},
    {kInsert, 146},
    {kDelete, 147},
    {kKeypad5, 143},
    {kTab, 148},
    {kKeypadStar, 150},
    {kKeypadMinus, 142},
    {kKeypadPlus, 144},
}};

// Keypad 5 has no entry and keeps its scan code 76 with Alt. Enter and the slash are absent
// because their code depends on the enhanced flag, which AltCode tests before the lookup.
constexpr std::array<Remap, 11> kAltGreyRemaps{{
    {kHome, 151},
    {kUp, 152},
    {kPageUp, 153},
    {kLeft, 155},
    {kRight, 157},
    {kEnd, 159},
    {kDown, 160},
    {kPageDown, 161},
    {kInsert, 162},
    {kDelete, 163},
    {kTab, 165},
}};

// A scan code without an entry is returned unchanged, so a caller cannot tell a miss from a hit.
template <std::size_t Size>
std::uint8_t Lookup(const std::array<Remap, Size>& remaps, std::uint8_t scan_code) {
  for (const Remap& remap : remaps) {
    if (remap.scan_code == scan_code) return remap.code;
  }
  return scan_code;
}

// F11 and F12 lie outside this run of codes (87 and 88 against 59..68), so the callers treat them
// apart.
bool IsFunctionKey(std::uint8_t scan_code) {
  return scan_code >= kF1 && scan_code <= kF10;
}

std::uint8_t AltCode(const KeyEvent& event) {
  const std::uint8_t scan = event.scan_code;
  // F1..F10 give 104..113, and the next line gives 139 and 140 for F11 and F12.
  if (IsFunctionKey(scan)) return scan + 45;
  if (scan == kF11 || scan == kF12) return scan - kF11 + 139;
  if (scan >= 2 && scan <= 13) return scan + 118;  // the digit row, - and =
  // Without the enhanced flag, Enter and the slash fall through to the lookup, which leaves them
  // 28 and 53.
  if (event.enhanced && scan == kEnter) return 166;
  if (event.enhanced && scan == kSlash) return 164;
  return Lookup(kAltGreyRemaps, scan);
}

std::uint8_t CtrlCode(const KeyEvent& event) {
  const std::uint8_t scan = event.scan_code;
  if (IsFunctionKey(scan)) return scan + 35;
  if (scan == kF11 || scan == kF12) return scan - kF11 + 137;
  if (event.enhanced && scan == kSlash) return 149;
  return Lookup(kCtrlRemaps, scan);
}

std::uint8_t ShiftCode(std::uint8_t scan) {
  // F1..F10 give 84..93; F11 and F12 give 135 and 136, between the plain pair 133, 134 and the
  // Ctrl pair 137, 138.
  if (IsFunctionKey(scan)) return scan + 25;
  if (scan == kF11 || scan == kF12) return scan - kF11 + 135;
  return scan;
}

std::uint8_t PlainCode(std::uint8_t scan) {
  if (scan == kF11 || scan == kF12) return scan - kF11 + 133;
  return scan;
}

}  // namespace

std::uint8_t ScanCodeOf(std::uint8_t character) {
  if (character < 32 || character == 127) return ScanCodeOfControl(character);
  if (character == ' ') return kSpace;
  for (const KeyCaps& caps : kKeyCaps) {
    if (character == static_cast<std::uint8_t>(caps.plain) ||
        character == static_cast<std::uint8_t>(caps.shifted)) {
      return caps.scan_code;
    }
  }
  return 0;
}

bool IsModifierKey(std::uint8_t scan_code) {
  switch (scan_code) {
    case kCtrlKey:
    case kLeftShiftKey:
    case kRightShiftKey:
    case kAltKey:
    case kCapsLock:
    case kNumLock:
    case kScrollLock:
      return true;
    default:
      return false;
  }
}

int KeypadDigit(std::uint8_t scan_code) {
  for (int digit = 0; digit < static_cast<int>(kKeypadDigits.size()); ++digit) {
    if (kKeypadDigits[static_cast<std::size_t>(digit)] == scan_code) return digit;
  }
  return -1;
}

std::uint8_t ExtendedCode(const KeyEvent& event) {
  // The first match wins: Ctrl+Alt+F1 gives 59 + 45 = 104, not the 94 of Ctrl+F1.
  if (event.modifiers & (kLeftAlt | kRightAlt)) return AltCode(event);
  if (event.modifiers & kCtrl) return CtrlCode(event);
  if (event.modifiers & kShift) return ShiftCode(event.scan_code);
  return PlainCode(event.scan_code);
}

std::uint8_t ControlCharacter(char32_t character) {
  // Both letter cases give the same byte: 'c' and 'C' give 3, which ScanCodeOfControl maps back to
  // the C key.
  if (character >= 'a' && character <= 'z') return static_cast<std::uint8_t>(character - 'a' + 1);
  if (character >= 'A' && character <= 'Z') return static_cast<std::uint8_t>(character - 'A' + 1);
  switch (character) {
    case '[':
    case '{':
      return 27;
    case '\\':
    case '|':
      return 28;
    case ']':
    case '}':
      return 29;
    case '^':
    case '6':
      return 30;
    case '_':
    case '-':
      return 31;
    case ' ':
      return ' ';
    default:
      return 0;
  }
}

}  // namespace matice::pc
