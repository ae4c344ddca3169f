#include "key_decoder.h"

#include <algorithm>
#include <cstdint>

#include "backend/core/control_bytes.h"
#include "character_keys.h"
#include "key_sequences.h"

namespace matice::vt {
namespace {

using Kind = DecodeStep::Kind;

// What the general form of control sequences says about bytes that are in
// no key table: escape sequences that a terminal sends for keys we do not
// know, or answers to queries, which are swallowed rather than typed.
enum class Grammar { kComplete, kIncomplete, kInvalid, kTooLong };
struct GrammarAnswer {
  Grammar grammar{};
  std::size_t length = 0;
};

bool IsParameterByte(std::uint8_t b) {
  return b >= 0x30 && b <= 0x3f;
}
bool IsIntermediateByte(std::uint8_t b) {
  return b >= 0x20 && b <= 0x2f;
}
bool IsFinalByte(std::uint8_t b) {
  return b >= 0x40 && b <= 0x7e;
}

// The end of a run of parameter bytes and then intermediate bytes from
// `begin`, looking no further than kLongestSequence.
std::size_t EndOfParameters(std::string_view bytes, std::size_t begin, bool intermediates) {
  const std::size_t limit = std::min(bytes.size(), kLongestSequence);
  std::size_t i = begin;
  while (i < limit && IsParameterByte(bytes[i])) ++i;
  while (intermediates && i < limit && IsIntermediateByte(bytes[i])) ++i;
  return i;
}

GrammarAnswer FinalAt(std::string_view bytes, std::size_t i) {
  if (i == kLongestSequence) return {Grammar::kTooLong, i};
  if (i == bytes.size()) return {Grammar::kIncomplete};
  return IsFinalByte(bytes[i]) ? GrammarAnswer{Grammar::kComplete, i + 1}
                               : GrammarAnswer{Grammar::kInvalid};
}

// CSI: parameter bytes, then intermediate bytes, then one final byte. The
// Linux console's function keys (CSI [ letter) take one byte after the [.
GrammarAnswer CsiGrammar(std::string_view bytes) {
  std::size_t i = 2;
  // ESC [ and ESC [ [ alone begin key sequences, which the key table waits
  // out before the grammar is asked; its checks of the length stay, so that
  // it holds on any bytes.
  if (bytes.size() > i && bytes[i] == '[') {
    if (bytes.size() <= i + 1) return {Grammar::kIncomplete};
    return IsFinalByte(bytes[i + 1]) ? GrammarAnswer{Grammar::kComplete, i + 2}
                                     : GrammarAnswer{Grammar::kInvalid};
  }
  return FinalAt(bytes, EndOfParameters(bytes, i, true));
}

// SS3: one final byte, after the digits of an older xterm's modifier.
GrammarAnswer Ss3Grammar(std::string_view bytes) {
  return FinalAt(bytes, EndOfParameters(bytes, 2, false));
}

GrammarAnswer SequenceGrammar(std::string_view bytes) {
  // A lone ESC, too, is waited out by the key table (see CsiGrammar).
  if (bytes.size() < 2) return {Grammar::kIncomplete};
  if (bytes[1] == '[') return CsiGrammar(bytes);
  if (bytes[1] == 'O') return Ss3Grammar(bytes);
  return {Grammar::kInvalid};
}

// The three answers about bytes that start with ESC: a key (or a sequence
// to swallow), need more bytes, or not a sequence at all.
enum class Escape { kSequence, kNeedMore, kNotSequence };
struct EscapeAnswer {
  Escape answer{};
  DecodeStep step{};
};

EscapeAnswer DecodeEscapeSequence(std::string_view bytes) {
  const SequenceMatch match = MatchKeySequence(bytes);
  if (match.kind == SequenceMatch::Kind::kKey) {
    return {Escape::kSequence, {Kind::kKey, match.event, match.length}};
  }
  if (match.kind == SequenceMatch::Kind::kNeedMore) return {Escape::kNeedMore};
  const GrammarAnswer grammar = SequenceGrammar(bytes);
  if (grammar.grammar == Grammar::kComplete) {
    return {Escape::kSequence, {Kind::kIgnored, {}, grammar.length}};
  }
  if (grammar.grammar == Grammar::kTooLong) {
    return {Escape::kSequence, {Kind::kIgnored, {}, grammar.length, true}};
  }
  if (grammar.grammar == Grammar::kIncomplete) return {Escape::kNeedMore};
  return {Escape::kNotSequence};
}

DecodeStep Key(const KeyEvent& event, std::size_t length) {
  return {Kind::kKey, event, length};
}

std::uint8_t ByteAt(std::string_view bytes, std::size_t i) {
  return static_cast<std::uint8_t>(bytes[i]);
}

// ESC ESC: Alt with the key of a sequence (rxvt's Alt+arrows), or Esc
// pressed twice.
DecodeStep DecodeAfterDoubleEsc(std::string_view bytes, MoreBytes more) {
  const EscapeAnswer inner = DecodeEscapeSequence(bytes.substr(1));
  if (inner.answer == Escape::kSequence) {
    DecodeStep step = inner.step;
    step.event.modifiers |= kLeftAlt;
    ++step.length;
    return step;
  }
  if (inner.answer == Escape::kNeedMore && more == MoreBytes::kMayCome) {
    return {Kind::kNeedMore};
  }
  return Key(EscKey(), 1);
}

// Nothing more came after the start of a sequence: ESC and one byte were Alt
// with that key; a longer start is swallowed.
DecodeStep GiveUpWaiting(std::string_view bytes) {
  if (bytes.size() == 2) return Key(AltCharacterKey(ByteAt(bytes, 1)), 2);
  return {Kind::kIgnored, {}, bytes.size()};
}

DecodeStep DecodeEscape(std::string_view bytes, MoreBytes more) {
  if (bytes.size() == 1) {
    return more == MoreBytes::kMayCome ? DecodeStep{Kind::kNeedMore} : Key(EscKey(), 1);
  }
  if (ByteAt(bytes, 1) == control::kEsc) return DecodeAfterDoubleEsc(bytes, more);
  const EscapeAnswer answer = DecodeEscapeSequence(bytes);
  if (answer.answer == Escape::kSequence) return answer.step;
  if (answer.answer == Escape::kNeedMore) {
    return more == MoreBytes::kMayCome ? DecodeStep{Kind::kNeedMore} : GiveUpWaiting(bytes);
  }
  return Key(AltCharacterKey(ByteAt(bytes, 1)), 2);
}

}  // namespace

SequenceRest RestOfSequence(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size() && (IsParameterByte(bytes[i]) || IsIntermediateByte(bytes[i]))) ++i;
  if (i == bytes.size()) return {i, false};
  return {IsFinalByte(bytes[i]) ? i + 1 : i, true};
}

DecodeStep DecodeKey(std::string_view bytes, MoreBytes more) {
  if (bytes.empty()) return {Kind::kNeedMore};
  if (ByteAt(bytes, 0) != control::kEsc) return Key(CharacterKey(ByteAt(bytes, 0)), 1);
  return DecodeEscape(bytes, more);
}

}  // namespace matice::vt
