/*
 * Looks keys up in small constant tables: characters against scan codes, keypad digits by
 * position, and scan codes against extended codes. `ScanCodeOf` goes from a character to its key,
 * first turning a control character back into the character held with Ctrl, while `ExtendedCode`
 * goes from a key event to the code for the modifiers held. The searches are linear, keep no state
 * and need no order of calls. A search that finds no row has its own fallback: 0, -1, false, the
 * character itself or the scan code.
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

// The size must match the number of rows. With a row too few, the array would end in a row of
// zeros, and `IsShiftedCharacter(0)` would turn true. The space bar has no row because
// `ScanCodeOf` handles it apart.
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

// Expects 0..31 or 127. It calls `ScanCodeOf` back with a printable character, so the two never
// recurse more than one step.
std::uint8_t ScanCodeOfControl(std::uint8_t character) {
  switch (character) {
    // The keys with a control character of their own must be picked out before the default case,
    // which would take 8 for Ctrl+H and 13 for Ctrl+M.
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

// Which of the keys with a scan code a row is for.
enum class Keys : bool {
  kEither,    // enhanced or not: the keypad and the grey cursor block share a row
  kGreyOnly,  // only the enhanced key (keypad Enter, keypad /)
};

// The extended codes of a key, without a modifier and with each one. Keys
// that have no row give their scan code whatever is held.
struct ExtendedCodes {
  ScanCode key;
  Keys keys;
  std::uint8_t plain;
  std::uint8_t shift;
  std::uint8_t ctrl;
  // Applies to either Alt key.
  std::uint8_t alt;
};

constexpr Keys kEither = Keys::kEither;
constexpr Keys kGreyOnly = Keys::kGreyOnly;

// clang-format off
constexpr std::array<ExtendedCodes, 41> kExtendedCodes{{
    // key         keys       plain shift  ctrl   alt
    {kF1,          kEither,     59,   84,   94,  104},
    {kF2,          kEither,     60,   85,   95,  105},
    {kF3,          kEither,     61,   86,   96,  106},
    {kF4,          kEither,     62,   87,   97,  107},
    {kF5,          kEither,     63,   88,   98,  108},
    {kF6,          kEither,     64,   89,   99,  109},
    {kF7,          kEither,     65,   90,  100,  110},
    {kF8,          kEither,     66,   91,  101,  111},
    {kF9,          kEither,     67,   92,  102,  112},
    {kF10,         kEither,     68,   93,  103,  113},
    {kF11,         kEither,    133,  135,  137,  139},
    {kF12,         kEither,    134,  136,  138,  140},
    {kTab,         kEither,     15,   15,  148,  165},
    // The cursor block, grey or on the keypad.
    {kHome,        kEither,     71,   71,  119,  151},
    {kUp,          kEither,     72,   72,  141,  152},
    {kPageUp,      kEither,     73,   73,  132,  153},
    {kLeft,        kEither,     75,   75,  115,  155},
    {kRight,       kEither,     77,   77,  116,  157},
    {kEnd,         kEither,     79,   79,  117,  159},
    {kDown,        kEither,     80,   80,  145,  160},
    {kPageDown,    kEither,     81,   81,  118,  161},
    {kInsert,      kEither,     82,   82,  146,  162},
    {kDelete,      kEither,     83,   83,  147,  163},
    // The rest of the keypad.
    {kKeypad5,     kEither,     76,   76,  143,   76},
    {kKeypadStar,  kEither,     55,   55,  150,   55},
    {kKeypadMinus, kEither,     74,   74,  142,   74},
    {kKeypadPlus,  kEither,     78,   78,  144,   78},
    {kEnter,       kGreyOnly,   28,   28,   28,  166},
    {kSlash,       kGreyOnly,   53,   53,  149,  164},
    // The digit row.
    {kDigit1,      kEither,      2,    2,    2,  120},
    {kDigit2,      kEither,      3,    3,    3,  121},
    {kDigit3,      kEither,      4,    4,    4,  122},
    {kDigit4,      kEither,      5,    5,    5,  123},
    {kDigit5,      kEither,      6,    6,    6,  124},
    {kDigit6,      kEither,      7,    7,    7,  125},
    {kDigit7,      kEither,      8,    8,    8,  126},
    {kDigit8,      kEither,      9,    9,    9,  127},
    {kDigit9,      kEither,     10,   10,   10,  128},
    {kDigit0,      kEither,     11,   11,   11,  129},
    {kMinus,       kEither,     12,   12,   12,  130},
    {kEqual,       kEither,     13,   13,   13,  131},
}};
// clang-format on

const ExtendedCodes* ExtendedCodesOf(const KeyEvent& event) {
  // The first matching row wins, so a key needs a single row. The pointer leads into the constant
  // table and stays valid for the whole run.
  for (const ExtendedCodes& row : kExtendedCodes) {
    // A grey-only row is passed over for the main key with the same scan code: Alt with keypad
    // Enter finds 166, but Alt with the main Enter finds no row and ends up as 28.
    if (row.key == event.scan_code && (row.keys == kEither || event.enhanced)) return &row;
  }
  return nullptr;
}

}  // namespace

std::uint8_t ScanCodeOf(std::uint8_t character) {
  if (character < 32 || character == 127) return ScanCodeOfControl(character);
  if (character == ' ') return kSpace;
  for (const KeyCaps& caps : kKeyCaps) {
    // Both columns count, so 'a' and 'A' give the same key, 30. The casts keep the comparison
    // between unsigned bytes.
    if (character == static_cast<std::uint8_t>(caps.plain) ||
        character == static_cast<std::uint8_t>(caps.shifted)) {
      return caps.scan_code;
    }
  }
  // Bytes from 128 up end here, as the table holds ASCII characters alone.
  return 0;
}

std::uint8_t ShiftedCharacter(std::uint8_t character) {
  for (const KeyCaps& caps : kKeyCaps) {
    // Only the unshifted column is searched, so '1' becomes '!' while '!' and 'A' come back as
    // they are.
    if (character == static_cast<std::uint8_t>(caps.plain)) {
      return static_cast<std::uint8_t>(caps.shifted);
    }
  }
  return character;
}

bool IsShiftedCharacter(std::uint8_t character) {
  for (const KeyCaps& caps : kKeyCaps) {
    // No character stands in both columns, so a match here settles that Shift is needed.
    if (character == static_cast<std::uint8_t>(caps.shifted)) return true;
  }
  return false;
}

// `KeyReader::Feed` drops these keys first; otherwise pressing Shift alone would deliver a 0 and
// leave its scan code pending.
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
  // The position in the table is the digit, since the scan codes do not run in digit order: 79 is
  // found at position 1, 82 at position 0.
  for (int digit = 0; digit < static_cast<int>(kKeypadDigits.size()); ++digit) {
    if (kKeypadDigits[static_cast<std::size_t>(digit)] == scan_code) return digit;
  }
  // Not 0, which is a digit itself; callers test for a result of at least 0.
  return -1;
}

std::uint8_t ExtendedCode(const KeyEvent& event) {
  const ExtendedCodes* codes = ExtendedCodesOf(event);
  // Letters take this way: left Alt with A has no row and gives the scan code 30.
  if (codes == nullptr) return event.scan_code;
  // The order of these tests decides when several modifiers are held: F1 with Ctrl and Shift gives
  // 94, and adding Alt makes it 104.
  if (event.modifiers & (kLeftAlt | kRightAlt)) return codes->alt;
  if (event.modifiers & kCtrl) return codes->ctrl;
  if (event.modifiers & kShift) return codes->shift;
  return codes->plain;
}

std::uint8_t ControlCharacter(char32_t character) {
  // Letters count from 1 whatever their case, so 'c' and 'C' both give 3.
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
    // The key's unshifted character is accepted as well, so Ctrl+6 works without Shift; '-' does
    // the same for 31.
    case '6':
      return 30;
    case '_':
    case '-':
      return 31;
    case ' ':
      return ' ';
    default:
      // The result 0 means no control character, so a caller cannot tell it from a typed zero
      // byte.
      return 0;
  }
}

}  // namespace matice::pc
