#include "kitty_keys.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "backend/core/control_bytes.h"
#include "backend/core/pc_keyboard.h"

namespace matice::vt {
namespace {

using Kind = DecodeStep::Kind;
using namespace pc;

// How the modifiers change the character of a key.
enum class Typing {
  kText,       // a key of the main block: Shift and Ctrl choose its character
  kKeypad,     // a keypad key with a character, which Ctrl takes away
  kEnter,      // 13, with Ctrl 10
  kTab,        // 9, with Shift or Ctrl none
  kBackspace,  // 8, with Ctrl 127
  kFixed,      // the same character (or none) whatever is held
};

// A key as the PC keyboard knows it.
struct PcKey {
  std::uint8_t scan_code;
  bool enhanced;
  std::uint8_t character;
  Typing typing;
};

constexpr PcKey Grey(std::uint8_t scan_code) {
  return {scan_code, true, 0, Typing::kFixed};
}
constexpr PcKey Plain(std::uint8_t scan_code) {
  return {scan_code, false, 0, Typing::kFixed};
}
constexpr PcKey Pad(std::uint8_t scan_code, char character) {
  return {scan_code, false, static_cast<std::uint8_t>(character), Typing::kKeypad};
}

struct NumberedKey {
  std::uint32_t number;
  PcKey key;
};

// The keys of the number form, CSI number ~.
constexpr std::array<NumberedKey, 19> kTildeKeys{{
    {2, Grey(kInsert)}, {3, Grey(kDelete)}, {5, Grey(kPageUp)},       {6, Grey(kPageDown)},
    {7, Grey(kHome)},   {8, Grey(kEnd)},    {11, Plain(kF1)},         {12, Plain(kF2)},
    {13, Plain(kF3)},   {14, Plain(kF4)},   {15, Plain(kF5)},         {17, Plain(kF6)},
    {18, Plain(kF7)},   {19, Plain(kF8)},   {20, Plain(kF9)},         {21, Plain(kF10)},
    {23, Plain(kF11)},  {24, Plain(kF12)},  {57427, Plain(kKeypad5)},
}};

// The keys of the letter form, CSI 1 ; modifiers letter.
constexpr std::array<NumberedKey, 11> kLetterKeys{{
    {'A', Grey(kUp)},
    {'B', Grey(kDown)},
    {'C', Grey(kRight)},
    {'D', Grey(kLeft)},
    {'E', Plain(kKeypad5)},
    {'F', Grey(kEnd)},
    {'H', Grey(kHome)},
    {'P', Plain(kF1)},
    {'Q', Plain(kF2)},
    {'R', Plain(kF3)},
    {'S', Plain(kF4)},
}};

// The keys of the code form, CSI code u, that are not characters: the C0
// keys, and the protocol's numbers in the Private Use Area. Keys a PC does
// not have (F13 and up, the media keys, Super, Hyper, Meta) are missing.
constexpr std::array<NumberedKey, 44> kCodeKeys{{
    {control::kEsc, {kEsc, false, control::kEsc, Typing::kFixed}},
    {control::kCarriageReturn, {kEnter, false, control::kCarriageReturn, Typing::kEnter}},
    {control::kTab, {kTab, false, control::kTab, Typing::kTab}},
    {control::kDelete, {kBackspace, false, control::kBackspace, Typing::kBackspace}},
    {57358, Plain(kCapsLock)},
    {57359, Plain(kScrollLock)},
    {57360, Plain(kNumLock)},
    // The keypad with Num Lock: digits and operators.
    {57399, Pad(kKeypad0, '0')},
    {57400, Pad(kKeypad1, '1')},
    {57401, Pad(kKeypad2, '2')},
    {57402, Pad(kKeypad3, '3')},
    {57403, Pad(kKeypad4, '4')},
    {57404, Pad(kKeypad5, '5')},
    {57405, Pad(kKeypad6, '6')},
    {57406, Pad(kKeypad7, '7')},
    {57407, Pad(kKeypad8, '8')},
    {57408, Pad(kKeypad9, '9')},
    {57409, Pad(kKeypadPoint, '.')},
    {57410, {kSlash, true, '/', Typing::kKeypad}},
    {57411, Pad(kKeypadStar, '*')},
    {57412, Pad(kKeypadMinus, '-')},
    {57413, Pad(kKeypadPlus, '+')},
    {57414, {kEnter, true, control::kCarriageReturn, Typing::kEnter}},
    // A PC has no keypad = and , and they type as the main block's keys.
    {57415, Pad(kEqual, '=')},
    {57416, Pad(kComma, ',')},
    // The keypad without Num Lock: the white cursor block.
    {57417, Plain(kLeft)},
    {57418, Plain(kRight)},
    {57419, Plain(kUp)},
    {57420, Plain(kDown)},
    {57421, Plain(kPageUp)},
    {57422, Plain(kPageDown)},
    {57423, Plain(kHome)},
    {57424, Plain(kEnd)},
    {57425, Plain(kInsert)},
    {57426, Plain(kDelete)},
    {57427, Plain(kKeypad5)},
    // The modifier keys; right Ctrl and right Alt are enhanced keys.
    {57441, Plain(kLeftShiftKey)},
    {57442, Plain(kCtrlKey)},
    {57443, Plain(kAltKey)},
    {57447, Plain(kRightShiftKey)},
    {57448, Grey(kCtrlKey)},
    {57449, Grey(kAltKey)},
    {57453, Grey(kAltKey)},  // ISO level 3 shift: AltGr, the right Alt of a PC
    {57454, Grey(kAltKey)},  // ISO level 5 shift, for want of another key
}};

std::optional<PcKey> Find(std::span<const NumberedKey> keys, std::uint32_t number) {
  for (const NumberedKey& entry : keys) {
    if (entry.number == number) return entry.key;
  }
  return std::nullopt;
}

// One sequence of the protocol's shape, its fields taken apart.
struct KittySequence {
  char final = 0;
  std::uint32_t number = 1;  // the key's code, or its number in the ~ form
  std::optional<std::uint32_t> shifted;
  std::uint32_t modifiers = 1;        // 1 + the modifier bits
  std::uint32_t event = 1;            // 1 press, 2 repeat, 3 release
  std::optional<std::uint32_t> text;  // the first code point of the text
};

constexpr std::uint32_t kRelease = 3;
constexpr std::uint32_t kShiftBit = 1;
constexpr std::uint32_t kAltBit = 2;
constexpr std::uint32_t kCtrlBit = 4;
constexpr std::uint32_t kCapsLockBit = 64;

// Fields are split by ";", their parts by ":"; a part may be empty.
using Field = std::vector<std::optional<std::uint32_t>>;

// The last Unicode code point; no field of a key is larger.
constexpr std::uint32_t kLargestNumber = 0x10FFFF;

std::optional<std::vector<Field>> SplitFields(std::string_view parameters) {
  std::vector<Field> fields(1, Field(1));
  for (char c : parameters) {
    if (c == ';') {
      fields.emplace_back(1);
    } else if (c == ':') {
      fields.back().emplace_back();
    } else {
      std::optional<std::uint32_t>& part = fields.back().back();
      part = part.value_or(0) * 10 + static_cast<std::uint32_t>(c - '0');
      if (*part > kLargestNumber) return std::nullopt;
    }
  }
  return fields;
}

std::optional<std::uint32_t> Part(const std::vector<Field>& fields, std::size_t field,
                                  std::size_t part) {
  if (field >= fields.size() || part >= fields[field].size()) return std::nullopt;
  return fields[field][part];
}

std::optional<KittySequence> Parse(std::string_view parameters, char final) {
  const std::optional<std::vector<Field>> fields = SplitFields(parameters);
  if (!fields) return std::nullopt;
  KittySequence sequence;
  sequence.final = final;
  sequence.number = Part(*fields, 0, 0).value_or(1);
  sequence.shifted = Part(*fields, 0, 1);
  sequence.modifiers = Part(*fields, 1, 0).value_or(1);
  sequence.event = Part(*fields, 1, 1).value_or(1);
  sequence.text = Part(*fields, 2, 0);
  return sequence;
}

bool IsPrintableAscii(std::uint32_t code) {
  return code >= ' ' && code < control::kDelete;
}
bool IsLetter(std::uint32_t code) {
  return (code >= 'a' && code <= 'z') || (code >= 'A' && code <= 'Z');
}

std::optional<PcKey> KeyOfCode(std::uint32_t code) {
  if (IsPrintableAscii(code)) {
    const auto character = static_cast<std::uint8_t>(code);
    return PcKey{ScanCodeOf(character), false, character, Typing::kText};
  }
  return Find(kCodeKeys, code);
}

std::optional<PcKey> KeyOf(const KittySequence& sequence) {
  switch (sequence.final) {
    case 'u':
      return KeyOfCode(sequence.number);
    case '~':
      return Find(kTildeKeys, sequence.number);
    default:
      return Find(kLetterKeys, static_cast<std::uint32_t>(sequence.final));
  }
}

std::uint8_t ToggleCase(std::uint8_t character) {
  return IsLetter(character) ? character ^ 0x20 : character;
}

// The character of a main-block key: the text the terminal reports when it
// does, else what the held modifiers make of the key.
std::uint8_t TextCharacter(std::uint8_t key, const KittySequence& sequence, std::uint32_t bits) {
  if (bits & kCtrlBit) return pc::ControlCharacter(key);
  if (sequence.text && IsPrintableAscii(*sequence.text)) {
    return static_cast<std::uint8_t>(*sequence.text);
  }
  std::uint8_t character = key;
  if (bits & kShiftBit) {
    const bool reported = sequence.shifted && IsPrintableAscii(*sequence.shifted);
    character = reported ? static_cast<std::uint8_t>(*sequence.shifted) : pc::ShiftedCharacter(key);
  }
  return (bits & kCapsLockBit) ? ToggleCase(character) : character;
}

std::uint8_t CharacterOf(const PcKey& key, const KittySequence& sequence, std::uint32_t bits) {
  const bool ctrl = bits & kCtrlBit;
  switch (key.typing) {
    case Typing::kText:
      return TextCharacter(key.character, sequence, bits);
    case Typing::kKeypad:
      return ctrl ? 0 : key.character;
    case Typing::kEnter:
      return ctrl ? control::kLineFeed : control::kCarriageReturn;
    case Typing::kTab:
      return (ctrl || (bits & kShiftBit)) ? 0 : control::kTab;
    case Typing::kBackspace:
      return ctrl ? control::kDelete : control::kBackspace;
    default:  // Typing::kFixed
      return key.character;
  }
}

// Super, Hyper, Meta and the lock states have no part in a PC key event.
std::uint8_t ModifiersOf(std::uint32_t bits) {
  std::uint8_t modifiers = 0;
  if (bits & kShiftBit) modifiers |= kShift;
  if (bits & kAltBit) modifiers |= kLeftAlt;
  if (bits & kCtrlBit) modifiers |= kCtrl;
  return modifiers;
}

KeyEvent EventOf(const PcKey& key, const KittySequence& sequence) {
  const std::uint32_t bits = sequence.modifiers > 0 ? sequence.modifiers - 1 : 0;
  return KeyEvent{.down = sequence.event != kRelease,
                  .character = CharacterOf(key, sequence, bits),
                  .scan_code = key.scan_code,
                  .enhanced = key.enhanced,
                  .modifiers = ModifiersOf(bits)};
}

// Where a sequence of the protocol's shape ends in `bytes`.
enum class Shape { kKitty, kIncomplete, kOther };
struct ShapeAnswer {
  Shape shape;
  std::string_view parameters{};
  char final = 0;
  std::size_t length = 0;
};

bool IsKittyParameter(char c) {
  return (c >= '0' && c <= '9') || c == ';' || c == ':';
}

ShapeAnswer ShapeOf(std::string_view bytes) {
  constexpr std::string_view kIntroducer = "\x1b[";
  constexpr std::string_view kFinals = "u~ABCDEFHPQRS";
  if (!bytes.starts_with(kIntroducer)) return {Shape::kOther};
  // A longer run of parameters is no key: the classic decoder passes over it.
  const std::size_t limit = std::min(bytes.size(), kLongestSequence);
  std::size_t end = kIntroducer.size();
  while (end < limit && IsKittyParameter(bytes[end])) ++end;
  if (end == kLongestSequence) return {Shape::kOther};
  if (end == bytes.size()) return {Shape::kIncomplete};
  if (kFinals.find(bytes[end]) == std::string_view::npos) return {Shape::kOther};
  const std::string_view parameters = bytes.substr(kIntroducer.size(), end - kIntroducer.size());
  return {Shape::kKitty, parameters, bytes[end], end + 1};
}

}  // namespace

DecodeStep DecodeKittyKey(std::string_view bytes, MoreBytes more) {
  const ShapeAnswer shape = ShapeOf(bytes);
  if (shape.shape == Shape::kOther) return DecodeKey(bytes, more);
  if (shape.shape == Shape::kIncomplete) {
    return more == MoreBytes::kMayCome ? DecodeStep{Kind::kNeedMore} : DecodeKey(bytes, more);
  }
  const std::optional<KittySequence> sequence = Parse(shape.parameters, shape.final);
  const std::optional<PcKey> key = sequence ? KeyOf(*sequence) : std::nullopt;
  if (!key) return {Kind::kIgnored, {}, shape.length};
  return {Kind::kKey, EventOf(*key, *sequence), shape.length};
}

KeyEvent AltKeys::Sided(KeyEvent event) {
  if (event.scan_code == kAltKey) {
    (event.enhanced ? right_held_ : left_held_) = event.down;
  }
  if ((event.modifiers & kLeftAlt) && right_held_ && !left_held_) {
    event.modifiers = static_cast<std::uint8_t>((event.modifiers & ~kLeftAlt) | kRightAlt);
  }
  return event;
}

}  // namespace matice::vt
