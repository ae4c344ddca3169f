#include "key_sequences.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <vector>

#include "backend/core/pc_keyboard.h"

namespace matice::vt {
namespace {

using namespace pc;  // the scan codes of the keys

// Every key sequence, unmodified unless the terminal gives the key a
// modifier of its own (Shift+Tab; Shift+F3..F10, which the Linux console and
// rxvt send as F13..F20).
constexpr std::array<KeySequence, 53> kSequences{{
    // Cursor block: xterm and most others (CSI), and in cursor-key
    // application mode (SS3).
    {"\x1b[A", kUp, true, 0},
    {"\x1b[B", kDown, true, 0},
    {"\x1b[C", kRight, true, 0},
    {"\x1b[D", kLeft, true, 0},
    {"\x1b[H", kHome, true, 0},
    {"\x1b[F", kEnd, true, 0},
    {"\x1bOA", kUp, true, 0},
    {"\x1bOB", kDown, true, 0},
    {"\x1bOC", kRight, true, 0},
    {"\x1bOD", kLeft, true, 0},
    {"\x1bOH", kHome, true, 0},
    {"\x1bOF", kEnd, true, 0},
    // The editing keys: VT220, Linux console, tmux and screen.
    {"\x1b[1~", kHome, true, 0},
    {"\x1b[2~", kInsert, true, 0},
    {"\x1b[3~", kDelete, true, 0},
    {"\x1b[4~", kEnd, true, 0},
    {"\x1b[5~", kPageUp, true, 0},
    {"\x1b[6~", kPageDown, true, 0},
    // rxvt's Home and End.
    {"\x1b[7~", kHome, true, 0},
    {"\x1b[8~", kEnd, true, 0},
    // The keypad's middle key without Num Lock: xterm, and the Linux console.
    {"\x1b[E", kKeypad5, false, 0},
    {"\x1bOE", kKeypad5, false, 0},
    {"\x1b[G", kKeypad5, false, 0},
    // Shift+Tab.
    {"\x1b[Z", kTab, false, kShift},
    // F1..F4: xterm and VT100 (SS3), rxvt and older xterm (CSI n ~), the
    // Linux console (CSI [ A..E, F5 too).
    {"\x1bOP", kF1, false, 0},
    {"\x1bOQ", kF2, false, 0},
    {"\x1bOR", kF3, false, 0},
    {"\x1bOS", kF4, false, 0},
    {"\x1b[11~", kF1, false, 0},
    {"\x1b[12~", kF2, false, 0},
    {"\x1b[13~", kF3, false, 0},
    {"\x1b[14~", kF4, false, 0},
    {"\x1b[[A", kF1, false, 0},
    {"\x1b[[B", kF2, false, 0},
    {"\x1b[[C", kF3, false, 0},
    {"\x1b[[D", kF4, false, 0},
    {"\x1b[[E", kF5, false, 0},
    // F5..F12: everybody.
    {"\x1b[15~", kF5, false, 0},
    {"\x1b[17~", kF6, false, 0},
    {"\x1b[18~", kF7, false, 0},
    {"\x1b[19~", kF8, false, 0},
    {"\x1b[20~", kF9, false, 0},
    {"\x1b[21~", kF10, false, 0},
    {"\x1b[23~", kF11, false, 0},
    {"\x1b[24~", kF12, false, 0},
    // Shift+F3..F10 as F13..F20 (Linux console, rxvt). Their Shift+F1 and
    // Shift+F2 are the same bytes as F11 and F12, so they read as those.
    {"\x1b[25~", kF3, false, kShift},
    {"\x1b[26~", kF4, false, kShift},
    {"\x1b[28~", kF5, false, kShift},
    {"\x1b[29~", kF6, false, kShift},
    {"\x1b[31~", kF7, false, kShift},
    {"\x1b[32~", kF8, false, kShift},
    {"\x1b[33~", kF9, false, kShift},
    {"\x1b[34~", kF10, false, kShift},
}};

constexpr std::uint8_t kCtrlShift = kCtrl | kShift;

constexpr std::array<ModifierForm, 10> kForms{{
    // xterm and its followers (tmux, screen, VTE, kitty, iTerm2, ...).
    {"\x1b[F", "\x1b[1;MF", 0, ""},
    {"\x1bOF", "\x1b[1;MF", 0, ""},
    {"\x1b[N~", "\x1b[N;M~", 0, ""},
    // Older xterm put the modifier into the SS3 form.
    {"\x1bOF", "\x1bOMF", 0, ""},
    {"\x1b[F", "\x1bOMF", 0, ""},
    // rxvt: a different final byte per modifier, and lower-case letters
    // for the arrows.
    {"\x1b[N~", "\x1b[N$", kShift, ""},
    {"\x1b[N~", "\x1b[N^", kCtrl, ""},
    {"\x1b[N~", "\x1b[N@", kCtrlShift, ""},
    {"\x1b[F", "\x1b[f", kShift, "ABCD"},
    {"\x1bOF", "\x1bOf", kCtrl, "ABCD"},
}};

// xterm's modifier parameter runs from 2 (Shift) to 16 (Meta+Ctrl+Alt+Shift).
constexpr int kFirstModifierParameter = 2;
constexpr int kLastModifierParameter = 16;

std::uint8_t ModifiersOfParameter(int parameter) {
  const int bits = parameter - 1;
  std::uint8_t modifiers = 0;
  if (bits & 1) modifiers |= kShift;
  if (bits & (2 | 8)) modifiers |= kLeftAlt;  // Alt, or Meta, which is Alt on a PC
  if (bits & 4) modifiers |= kCtrl;
  return modifiers;
}

// The parts of a table row that a modified shape is built from.
struct Shape {
  std::string_view pattern;  // "\x1b[N~", "\x1b[F" or "\x1bOF"
  std::string_view number;
  char final = 0;
};

// The shape of a row of kSequences, each of which is ESC [ or ESC O and then
// a capital letter, ESC [ digits ~, or the Linux console's ESC [ [ letter,
// which has no modified forms.
std::optional<Shape> ShapeOf(std::string_view bytes) {
  const std::string_view body = bytes.substr(2);
  if (body.size() == 1) return Shape{bytes[1] == 'O' ? "\x1bOF" : "\x1b[F", {}, body[0]};
  if (body.back() == '~') return Shape{"\x1b[N~", body.substr(0, body.size() - 1), 0};
  return std::nullopt;
}

std::string Fill(std::string_view pattern, const Shape& shape, int parameter) {
  std::string bytes;
  for (char c : pattern) {
    switch (c) {
      case 'N':
        bytes += shape.number;
        break;
      case 'F':
        bytes += shape.final;
        break;
      case 'f':
        bytes += static_cast<char>(std::tolower(static_cast<unsigned char>(shape.final)));
        break;
      case 'M':
        bytes += std::to_string(parameter);
        break;
      default:
        bytes += c;
    }
  }
  return bytes;
}

using Entry = SequenceOfKey;

KeyEvent EventOf(const KeySequence& row, std::uint8_t extra_modifiers) {
  return KeyEvent{.scan_code = row.scan_code,
                  .enhanced = row.enhanced,
                  .modifiers = static_cast<std::uint8_t>(row.modifiers | extra_modifiers)};
}

bool AppliesTo(const ModifierForm& form, const Shape& shape) {
  return form.unmodified == shape.pattern &&
         (form.finals.empty() || form.finals.find(shape.final) != std::string_view::npos);
}

void AddModifiedForms(const KeySequence& row, std::vector<Entry>& entries) {
  const std::optional<Shape> shape = ShapeOf(row.bytes);
  if (!shape) return;
  for (const ModifierForm& form : kForms) {
    if (!AppliesTo(form, *shape)) continue;
    if (form.modified.find('M') == std::string_view::npos) {
      entries.push_back({Fill(form.modified, *shape, 0), EventOf(row, form.modifiers)});
      continue;
    }
    for (int m = kFirstModifierParameter; m <= kLastModifierParameter; ++m) {
      entries.push_back({Fill(form.modified, *shape, m), EventOf(row, ModifiersOfParameter(m))});
    }
  }
}

// Every sequence in every form, sorted by bytes. Where two rows give the
// same bytes, they give the same key (EveryKeySequence's test), and the
// first row is kept.
std::vector<Entry> BuildLookup() {
  std::vector<Entry> entries = EveryKeySequence();
  std::stable_sort(entries.begin(), entries.end(),
                   [](const Entry& a, const Entry& b) { return a.bytes < b.bytes; });
  entries.erase(std::unique(entries.begin(), entries.end(),
                            [](const Entry& a, const Entry& b) { return a.bytes == b.bytes; }),
                entries.end());
  return entries;
}

const std::vector<Entry>& Lookup() {
  static const std::vector<Entry> entries = BuildLookup();
  return entries;
}

std::size_t LongestSequence() {
  static const std::size_t longest =
      std::max_element(Lookup().begin(), Lookup().end(), [](const Entry& a, const Entry& b) {
        return a.bytes.size() < b.bytes.size();
      })->bytes.size();
  return longest;
}

std::vector<Entry>::const_iterator FirstNotBefore(std::string_view bytes) {
  const std::vector<Entry>& entries = Lookup();
  return std::lower_bound(
      entries.begin(), entries.end(), bytes,
      [](const Entry& entry, std::string_view key) { return entry.bytes < key; });
}

}  // namespace

std::vector<SequenceOfKey> EveryKeySequence() {
  std::vector<Entry> entries;
  for (const KeySequence& row : kSequences) {
    entries.push_back({std::string(row.bytes), EventOf(row, 0)});
    AddModifiedForms(row, entries);
  }
  return entries;
}

std::span<const KeySequence> KeySequences() {
  return kSequences;
}
std::span<const ModifierForm> ModifierForms() {
  return kForms;
}

// No sequence is the beginning of another (NoSequenceBeginsAnother), so at most
// one of them begins `bytes`. Only as many bytes as the longest sequence has
// are looked at.
SequenceMatch MatchKeySequence(std::string_view bytes) {
  const std::vector<Entry>& entries = Lookup();
  bytes = bytes.substr(0, std::min(bytes.size(), LongestSequence() + 1));
  for (std::size_t length = 2; length <= bytes.size(); ++length) {
    const auto entry = FirstNotBefore(bytes.substr(0, length));
    if (entry != entries.end() && entry->bytes == bytes.substr(0, length)) {
      return {SequenceMatch::Kind::kKey, entry->event, length};
    }
  }
  const auto next = FirstNotBefore(bytes);
  if (next != entries.end() && next->bytes.starts_with(bytes)) {
    return {SequenceMatch::Kind::kNeedMore};
  }
  return {SequenceMatch::Kind::kNotSequence};
}

}  // namespace matice::vt
