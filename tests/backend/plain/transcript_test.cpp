/*
 * Feeds terminal output, cut into separate writes, to a Transcript and compares the plain text
 * that comes out. A table row goes through TranscriptOf, which builds a fresh Transcript, so rows
 * share no state and a row can place a cut inside a CR LF or an erase. The tests after the table
 * use a Transcript directly, because they take text more than once from the same object.
 */
#include "backend/plain/transcript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace matice::plain {
namespace {

// Compared by content, so a row cannot write this text literally: such a piece becomes a call of
// Clear().
constexpr std::string_view kClear = "<clear>";

// Writes each piece (kClear for a clear screen) and takes everything.
std::string TranscriptOf(const std::vector<std::string_view>& pieces,
                         vt::Glyphs glyphs = vt::Glyphs::kAsciiPlaceholders) {
  Transcript transcript(glyphs);
  for (std::string_view piece : pieces) {
    if (piece == kClear) {
      transcript.Clear();
    } else {
      transcript.Write(piece);
    }
  }
  // TakeAll also gives text that has no line end yet: "a\r\nbye" comes out as "a\nbye".
  return transcript.TakeAll();
}

struct Row {
  std::string name;
  std::vector<std::string_view> pieces;
  std::string text;
  vt::Glyphs glyphs = vt::Glyphs::kAsciiPlaceholders;
};

// Test names in the listing, rather than the bytes of the row.
void PrintTo(const Row& c, std::ostream* os) {
  *os << c.name;
}

class TranscriptTest : public testing::TestWithParam<Row> {};

TEST_P(TranscriptTest, GivesPlainText) {
  EXPECT_EQ(TranscriptOf(GetParam().pieces, GetParam().glyphs), GetParam().text);
}

// In LeftThenOverwrite two backspaces go back from the end of "abc" to the b, X replaces it and
// the c stays: "aXc". An erase, "\b \b", shortens the line instead: "12" becomes "1". The literal
// in BellIsDropped is in two parts because "\x07b" would be read as the single hex escape 0x7b.
INSTANTIATE_TEST_SUITE_P(
    , TranscriptTest,
    testing::Values(
        Row{"CrLfIsNewline", {"Zadaj N:\r\n"}, "Zadaj N:\n"},
        Row{"CrLfSplitAcrossWrites", {"a\r", "\nb"}, "a\nb"},
        Row{"LineFeedAloneIsNewline", {"a\nb"}, "a\nb"},
        Row{"ClearIsAFormFeedLine", {"a\r\n", kClear, "b"}, "a\n\f\nb"},
        Row{"ClearEndsAnUnfinishedLine", {"menu", kClear}, "menu\n\f\n"},
        Row{"EchoOfATypedLine", {"1", "2", "\r\n"}, "12\n"},
        Row{"EraseRemovesTheLastByte", {"12", "\b \b", "\r\n"}, "1\n"},
        Row{"EraseOfEverything", {"abc", "\b \b\b \b\b \b", "7\r\n"}, "7\n"},
        Row{"EraseAfterAPrompt", {"x=", "5", "\b \b", "6\r\n"}, "x=6\n"},
        Row{"LeftThenOverwrite", {"abc", "\b\b", "X", "\r\n"}, "aXc\n"},
        Row{"BlankTypedInsideIsKept", {"ab", "\b", " ", "\r\n"}, "a \n"},
        Row{"LeftAfterBlankInside", {"abc", "\b\b", " ", "\b", "\r\n"}, "a c\n"},
        Row{"TypedTrailingBlankIsKept", {"a ", "\r\n"}, "a \n"},
        Row{"BackspaceAtTheStartStays", {"\b\bx\r\n"}, "x\n"},
        Row{"CarriageReturnOverwrites", {"abc\rX\r\n"}, "Xbc\n"},
        Row{"BellIsDropped",
            {"a\x07"
             "b\r\n"},
            "ab\n"},
        Row{"OtherBytesAsPlaceholders", {"\x01\xe1\t\x7f\r\n"}, "????\n"},
        Row{"OtherBytesAsGlyphs", {"\x01\xe1\t\x7f\r\n"}, "☺ß○⌂\n", vt::Glyphs::kCodePage437},
        Row{"EightBitIntroducer", {"\x9b", "2J\r\n"}, "?2J\n"},
        Row{"FormFeedTypedIsAGlyph", {"\f\r\n"}, "♀\n", vt::Glyphs::kCodePage437},
        Row{"UnfinishedLineAsGlyphs", {"\x1b"}, "←", vt::Glyphs::kCodePage437},
        Row{"UnfinishedLineAtTheEnd", {"a\r\nbye"}, "a\nbye"},
        Row{"FullWidthRowThenLineEnd", {"0123456789\r\n", "x"}, "0123456789\nx"}),
    [](const testing::TestParamInfo<Row>& info) { return info.param.name; });

TEST(TranscriptLinesTest, UnfinishedLineWaitsForItsEnd) {
  Transcript transcript;
  transcript.Write("done\r\nhalf");
  EXPECT_EQ(transcript.TakeLines(), "done\n");
  // "half" is held back until its line end comes, and then given together with the rest as one
  // line.
  EXPECT_EQ(transcript.TakeLines(), "");
  transcript.Write(" way\r\n");
  EXPECT_EQ(transcript.TakeLines(), "half way\n");
}

TEST(TranscriptLinesTest, TakeAllForgetsTheUnfinishedLine) {
  Transcript transcript;
  transcript.Write("half");
  EXPECT_EQ(transcript.TakeAll(), "half");
  EXPECT_EQ(transcript.TakeAll(), "");
}

}  // namespace
}  // namespace matice::plain
