#include "dom_keys.h"

#include <array>
#include <cstdint>
#include <utility>

#include "backend/core/control_bytes.h"
#include "backend/core/pc_keyboard.h"

namespace matice::web {
namespace {

struct PhysicalKey {
  std::string_view code;
  std::uint8_t scan_code;
  bool enhanced = false;
};

// The keys whose scan code is not that of a character they type. The grey
// keys share their scan codes with the keypad and are told apart by the
// enhanced flag, as on the PC keyboard.
constexpr std::array<PhysicalKey, 56> kPhysicalKeys{{
    {"Escape", pc::kEsc},
    {"Backspace", pc::kBackspace},
    {"Tab", pc::kTab},
    {"Enter", pc::kEnter},
    {"ControlLeft", pc::kCtrlKey},
    {"ControlRight", pc::kCtrlKey, true},
    {"ShiftLeft", pc::kLeftShiftKey},
    {"ShiftRight", pc::kRightShiftKey},
    {"AltLeft", pc::kAltKey},
    {"AltRight", pc::kAltKey, true},
    {"Space", pc::kSpace},
    {"CapsLock", pc::kCapsLock},
    {"F1", pc::kF1},
    {"F2", pc::kF2},
    {"F3", pc::kF3},
    {"F4", pc::kF4},
    {"F5", pc::kF5},
    {"F6", pc::kF6},
    {"F7", pc::kF7},
    {"F8", pc::kF8},
    {"F9", pc::kF9},
    {"F10", pc::kF10},
    {"F11", pc::kF11},
    {"F12", pc::kF12},
    {"NumLock", pc::kNumLock},
    {"ScrollLock", pc::kScrollLock},
    {"Numpad7", pc::kKeypad7},
    {"Numpad8", pc::kKeypad8},
    {"Numpad9", pc::kKeypad9},
    {"NumpadSubtract", pc::kKeypadMinus},
    {"Numpad4", pc::kKeypad4},
    {"Numpad5", pc::kKeypad5},
    {"Numpad6", pc::kKeypad6},
    {"NumpadAdd", pc::kKeypadPlus},
    {"Numpad1", pc::kKeypad1},
    {"Numpad2", pc::kKeypad2},
    {"Numpad3", pc::kKeypad3},
    {"Numpad0", pc::kKeypad0},
    {"NumpadDecimal", pc::kKeypadPoint},
    {"NumpadMultiply", pc::kKeypadStar},
    {"NumpadEnter", pc::kEnter, true},
    {"NumpadDivide", pc::kSlash, true},
    {"IntlBackslash", pc::kIntlBackslash},
    {"Home", pc::kHome, true},
    {"ArrowUp", pc::kUp, true},
    {"PageUp", pc::kPageUp, true},
    {"ArrowLeft", pc::kLeft, true},
    {"ArrowRight", pc::kRight, true},
    {"End", pc::kEnd, true},
    {"ArrowDown", pc::kDown, true},
    {"PageDown", pc::kPageDown, true},
    {"Insert", pc::kInsert, true},
    {"Delete", pc::kDelete, true},
    {"MetaLeft", pc::kLeftWindowsKey, true},
    {"MetaRight", pc::kRightWindowsKey, true},
    {"ContextMenu", pc::kMenuKey, true},
}};

// The character keys of the main block, by what they type unshifted on the
// US layout; their scan codes follow from that character.
constexpr std::array<std::pair<std::string_view, char>, 11> kPunctuationKeys{{
    {"Minus", '-'},
    {"Equal", '='},
    {"BracketLeft", '['},
    {"BracketRight", ']'},
    {"Semicolon", ';'},
    {"Quote", '\''},
    {"Backquote", '`'},
    {"Backslash", '\\'},
    {"Comma", ','},
    {"Period", '.'},
    {"Slash", '/'},
}};

struct ScanCode {
  std::uint8_t code = 0;
  bool enhanced = false;
};

// The last character of `code` when it is `prefix` and one character of
// first..last ("KeyQ", "Digit7").
std::optional<char> NumberedKey(std::string_view code, std::string_view prefix, char first,
                                char last) {
  if (code.size() != prefix.size() + 1 || !code.starts_with(prefix)) return std::nullopt;
  if (code.back() < first || code.back() > last) return std::nullopt;
  return code.back();
}

ScanCode TypedBy(char character) {
  return ScanCode{pc::ScanCodeOf(static_cast<std::uint8_t>(character))};
}

std::optional<ScanCode> MainBlockKey(std::string_view code) {
  if (const auto letter = NumberedKey(code, "Key", 'A', 'Z')) {
    return TypedBy(static_cast<char>(*letter - 'A' + 'a'));
  }
  if (const auto digit = NumberedKey(code, "Digit", '0', '9')) return TypedBy(*digit);
  for (const auto& [name, character] : kPunctuationKeys) {
    if (name == code) return TypedBy(character);
  }
  return std::nullopt;
}

std::optional<ScanCode> ScanCodeOfCode(std::string_view code) {
  for (const PhysicalKey& key : kPhysicalKeys) {
    if (key.code == code) return ScanCode{key.scan_code, key.enhanced};
  }
  return MainBlockKey(code);
}

// The length of the UTF-8 sequence that `lead` starts; 0 for a byte that
// starts none.
int SequenceLength(std::uint8_t lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// Decodes the UTF-8 sequence at the start of `text` and drops it from
// there; nothing for a malformed sequence, of which only the first byte is
// dropped.
std::optional<char32_t> TakeCodePoint(std::string_view& text) {
  const auto lead = static_cast<std::uint8_t>(text.front());
  const int length = SequenceLength(lead);
  const bool complete = length > 0 && text.size() >= static_cast<std::size_t>(length);
  char32_t value = length > 1 ? lead & (0x7F >> length) : lead;
  for (int i = 1; complete && i < length; ++i) {
    const auto next = static_cast<std::uint8_t>(text[static_cast<std::size_t>(i)]);
    if ((next & 0xC0) != 0x80) break;
    value = (value << 6) | (next & 0x3F);
    if (i == length - 1) {
      text.remove_prefix(static_cast<std::size_t>(length));
      return value;
    }
  }
  text.remove_prefix(1);
  if (length == 1) return value;
  return std::nullopt;
}

// The code point of a `key` that is a single character; nothing for a named
// key ("Enter", "F1").
std::optional<char32_t> SingleCharacter(std::string_view key) {
  if (key.empty()) return std::nullopt;
  const std::optional<char32_t> character = TakeCodePoint(key);
  if (!key.empty()) return std::nullopt;
  return character;
}

std::uint8_t NamedKeyCharacter(const DomKeyEvent& event) {
  if (event.key == "Enter") return event.ctrl ? control::kLineFeed : control::kCarriageReturn;
  if (event.key == "Backspace") return event.ctrl ? control::kDelete : control::kBackspace;
  if (event.key == "Tab") return event.ctrl || event.shift ? 0 : control::kTab;
  if (event.key == "Escape") return control::kEsc;
  return 0;
}

// Ctrl together with Alt is AltGr on some systems, which types the
// layout's character; Ctrl alone types control characters.
std::uint8_t CharacterOf(const DomKeyEvent& event) {
  const std::optional<char32_t> character = SingleCharacter(event.key);
  if (!character) return NamedKeyCharacter(event);
  if (event.ctrl && !event.alt) return pc::ControlCharacter(*character);
  return *character < 256 ? static_cast<std::uint8_t>(*character) : 0;
}

// Keys that only start a composed character, or hand the key to an input
// method, type nothing of their own; nor does a phone keyboard's key that
// says nothing of itself ("Unidentified"), whose text follows as text.
bool IsCompositionKey(std::string_view key) {
  return key == "Dead" || key == "Process" || key == "Unidentified";
}

// Phone and other on-screen keyboards send their keys without a physical
// key: `code` is empty or "Unidentified".
bool HasPhysicalKey(std::string_view code) {
  return !code.empty() && code != "Unidentified";
}

// A named key without a physical key is known by its name, which is the
// code of the same key on the PC keyboard: "ArrowLeft", "Home", "Enter".
std::optional<ScanCode> ScanCodeOfNamedKey(std::string_view key) {
  if (SingleCharacter(key)) return std::nullopt;
  for (const PhysicalKey& physical : kPhysicalKeys) {
    if (physical.code == key) return ScanCode{physical.scan_code, physical.enhanced};
  }
  return std::nullopt;
}

}  // namespace

std::optional<KeyEvent> DomKeyMapper::Map(const DomKeyEvent& event) {
  TrackAlt(event);
  if (IsCompositionKey(event.key)) return std::nullopt;
  const std::uint8_t character = CharacterOf(event);
  std::optional<ScanCode> scan =
      HasPhysicalKey(event.code) ? ScanCodeOfCode(event.code) : ScanCodeOfNamedKey(event.key);
  // A key of another layout's extra positions, or a character of a phone
  // keyboard: known by what it types.
  if (!scan && character != 0) scan = ScanCode{pc::ScanCodeOf(character)};
  if (!scan) return std::nullopt;
  return KeyEvent{
      .down = event.down,
      .character = character,
      .scan_code = scan->code,
      .enhanced = scan->enhanced,
      .modifiers = ModifiersOf(event),
  };
}

// Without the Alt flag no Alt is held, whatever releases the page missed
// while it had no focus.
void DomKeyMapper::TrackAlt(const DomKeyEvent& event) {
  if (!event.alt) {
    left_alt_down_ = right_alt_down_ = false;
    return;
  }
  if (event.code == "AltLeft") left_alt_down_ = event.down;
  if (event.code == "AltRight") right_alt_down_ = event.down;
}

std::uint8_t DomKeyMapper::ModifiersOf(const DomKeyEvent& event) const {
  std::uint8_t modifiers = 0;
  if (event.shift) modifiers |= kShift;
  if (event.ctrl) modifiers |= kCtrl;
  if (event.alt) modifiers |= right_alt_down_ && !left_alt_down_ ? kRightAlt : kLeftAlt;
  return modifiers;
}

std::vector<KeyEvent> PastedKeyEvents(std::string_view text) {
  constexpr char32_t kCarriageReturn = '\r';
  constexpr char32_t kLineFeed = '\n';
  std::vector<KeyEvent> events;
  bool after_carriage_return = false;
  while (!text.empty()) {
    const std::optional<char32_t> character = TakeCodePoint(text);
    if (!character || *character == 0 || *character > 255) continue;
    const bool line_feed_of_pair = *character == kLineFeed && after_carriage_return;
    after_carriage_return = *character == kCarriageReturn;
    if (line_feed_of_pair) continue;
    if (*character == kCarriageReturn || *character == kLineFeed) {
      events.push_back({.character = control::kCarriageReturn, .scan_code = pc::kEnter});
      continue;
    }
    const auto byte = static_cast<std::uint8_t>(*character);
    events.push_back({.character = byte, .scan_code = pc::ScanCodeOf(byte)});
  }
  return events;
}

}  // namespace matice::web
