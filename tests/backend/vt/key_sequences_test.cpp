/*
 * Runs whole tables of key sequences through MatchKeySequence, so a row added to a table is tested
 * without a new case here. Some tests check that the lookup gives back the key of the row, the
 * others check the tables themselves: no sequence begins another, equal bytes mean equal keys, and
 * rows and modifier forms keep to a fixed pattern.
 */
#include "backend/vt/key_sequences.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace matice::vt {
namespace {

using MatchKind = SequenceMatch::Kind;

TEST(KeySequencesTest, EveryRowReadsAsItsOwnKey) {
  for (const KeySequence& row : KeySequences()) {
    SCOPED_TRACE(testing::PrintToString(std::string(row.bytes)));
    const SequenceMatch match = MatchKeySequence(row.bytes);
    ASSERT_EQ(match.kind, MatchKind::kKey);
    EXPECT_EQ(match.length, row.bytes.size());
    EXPECT_EQ(match.event.scan_code, row.scan_code);
    EXPECT_EQ(match.event.enhanced, row.enhanced);
    EXPECT_EQ(match.event.modifiers, row.modifiers);
    // Rows hold no character, and the matched event must say so with 0.
    EXPECT_EQ(match.event.character, 0);
  }
}

// Otherwise a shorter sequence would be taken before the longer one could
// arrive.
TEST(KeySequencesTest, NoSequenceBeginsAnother) {
  for (const SequenceOfKey& sequence : EveryKeySequence()) {
    const std::string_view bytes = sequence.bytes;
    // Tries the proper prefixes, from the lone ESC up to one byte short of the whole: for ESC [ A
    // these are ESC and ESC [.
    for (std::size_t length = 1; length < bytes.size(); ++length) {
      SCOPED_TRACE(testing::PrintToString(std::string(bytes.substr(0, length))));
      EXPECT_EQ(MatchKeySequence(bytes.substr(0, length)).kind, MatchKind::kNeedMore);
    }
  }
}

// The lookup keeps the first of several rows that give the same bytes; that
// is only right while they all mean the same key.
TEST(KeySequencesTest, RowsThatGiveTheSameBytesGiveTheSameKey) {
  std::map<std::string, KeyEvent> first_key;
  for (const SequenceOfKey& sequence : EveryKeySequence()) {
    SCOPED_TRACE(testing::PrintToString(sequence.bytes));
    // When the bytes are already known, emplace leaves the map as it was and `entry` points at the
    // first event, which the later one must equal.
    const auto [entry, inserted] = first_key.emplace(sequence.bytes, sequence.event);
    if (!inserted) {
      EXPECT_EQ(entry->second, sequence.event);
    }
  }
}

TEST(KeySequencesTest, EveryFormReadsAsItsKey) {
  for (const SequenceOfKey& sequence : EveryKeySequence()) {
    SCOPED_TRACE(testing::PrintToString(sequence.bytes));
    const SequenceMatch match = MatchKeySequence(sequence.bytes);
    ASSERT_EQ(match.kind, MatchKind::kKey);
    EXPECT_EQ(match.length, sequence.bytes.size());
    EXPECT_EQ(match.event, sequence.event);
  }
}

bool IsCapital(char c) {
  return c >= 'A' && c <= 'Z';
}

// After ESC [ or ESC O: a capital letter, digits and ~ (ESC [ only), or
// [ and a capital letter (the Linux console's F1..F5).
bool IsKnownBody(char introducer, std::string_view body) {
  if (body.size() == 1) return IsCapital(body[0]);
  if (introducer != '[') return false;
  if (body.size() == 2 && body[0] == '[') return IsCapital(body[1]);
  // The first byte that is no digit must be the last one: in 15~ it is at index 2, and the size is
  // 3.
  return body.back() == '~' && body.find_first_not_of("0123456789") == body.size() - 1;
}

TEST(KeySequencesTest, EveryRowIsAnEscapeSequence) {
  for (const KeySequence& row : KeySequences()) {
    SCOPED_TRACE(testing::PrintToString(std::string(row.bytes)));
    // Must stop the test on a short row: the lines below index bytes 0 and 1, and IsKnownBody
    // calls back(), which needs a body that is not empty.
    ASSERT_GE(row.bytes.size(), 3u);
    EXPECT_EQ(row.bytes[0], '\x1b');
    EXPECT_TRUE(row.bytes[1] == '[' || row.bytes[1] == 'O');
    EXPECT_TRUE(IsKnownBody(row.bytes[1], row.bytes.substr(2)));
  }
}

TEST(KeySequencesTest, EveryModifierFormHasAModifier) {
  for (const ModifierForm& form : ModifierForms()) {
    SCOPED_TRACE(testing::PrintToString(std::string(form.modified)));
    const bool has_parameter = form.modified.find('M') != std::string_view::npos;
    // Exactly one of the two must hold: a form with an M takes its modifiers from the parameter
    // and has none of its own, a form without it must name them.
    EXPECT_NE(has_parameter, form.modifiers != 0);
  }
}

TEST(KeySequencesTest, OtherBytesAreNoSequence) {
  EXPECT_EQ(MatchKeySequence("\x1b"
                             "a")
                .kind,
            MatchKind::kNotSequence);
  // A well-formed sequence with an unknown number is no match here; DecodeKey is the one that
  // swallows it.
  EXPECT_EQ(MatchKeySequence("\x1b[99~").kind, MatchKind::kNotSequence);
}

}  // namespace
}  // namespace matice::vt
