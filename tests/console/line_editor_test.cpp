/*
 * Feeds key bytes one at a time to a LineEditor and compares both the bytes it echoes and the line
 * it hands over. Feed appends its echo to the caller's string and returns true on Enter (13); the
 * tests call TakeLine only after that, and its result ends in CR LF.
 */
#include "console/line_editor.h"

#include <gtest/gtest.h>

#include <string>

namespace matice {
namespace {

// Extended codes arrive as 0 followed by the code.
const std::string kLeft = std::string(1, '\0') + "K";         // 75
// The zero byte is built by count because a literal such as "\0M" would convert to an empty
// std::string, which stops at the first NUL.
const std::string kRight = std::string(1, '\0') + "M";        // 77
const std::string kHome = std::string(1, '\0') + "G";         // 71
const std::string kEnd = std::string(1, '\0') + "O";          // 79
const std::string kF1 = std::string(1, '\0') + ";";           // 59
const std::string kKeypadSlash = std::string(1, '\0') + "5";  // 53

struct EditCase {
  const char* name;
  std::string keys;  // ended by Enter in the test
  std::string line;
  std::string echo;  // without the CR LF of Enter

  friend void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }
};

class LineEditorTest : public ::testing::TestWithParam<EditCase> {};

TEST_P(LineEditorTest, EditsAndEchoes) {
  const EditCase& c = GetParam();
  LineEditor editor;
  std::string echo;
  // An early true means the line ended before Enter, so the assertion stops the case there. The
  // cast keeps key codes in 0 to 255 even where char is signed.
  for (char key : c.keys) ASSERT_FALSE(editor.Feed(static_cast<std::uint8_t>(key), echo));
  EXPECT_EQ(echo, c.echo);
  echo.clear();
  EXPECT_TRUE(editor.Feed(13, echo));
  EXPECT_EQ(echo, "\r\n");
  EXPECT_EQ(editor.TakeLine(), c.line + "\r\n");
}

// Echoes show how the cursor moves. In EscRemovesTheLine, Left echoes one \b and leaves the cursor
// on the 2; Esc first echoes that 2 to get back to the end, then sends "\b \b" for each of the two
// characters. EscThenMore splits its literal because \x1b would otherwise take the 3 as another
// hex digit.
INSTANTIATE_TEST_SUITE_P(
    , LineEditorTest,
    ::testing::Values(EditCase{"Typing", "12", "12", "12"},
                      EditCase{"ControlBytesAreTyped", "\t\n", "\t\n", "\t\n"},
                      EditCase{"BackspaceAtTheEnd", "12\b", "1", "12\b \b"},
                      EditCase{"CtrlSIsBackspace", "12\x13", "1", "12\b \b"},
                      EditCase{"BackspaceOnAnEmptyLine", "\b", "", ""},
                      EditCase{"NoBackspaceAfterLeft", "12" + kLeft + "\b", "12", "12\b"},
                      EditCase{"LeftThenTypeOverwrites", "12" + kLeft + "9", "19", "12\b9"},
                      EditCase{"LeftStopsAtTheStart", "1" + kLeft + kLeft, "1", "1\b"},
                      EditCase{"RightReEchoes", "12" + kHome + kRight, "12", "12\b\b1"},
                      EditCase{"RightStopsAtTheEnd", "1" + kRight, "1", "1"},
                      EditCase{"HomeThenEnd", "123" + kHome + kEnd, "123", "123\b\b\b123"},
                      EditCase{"EscRemovesTheLine", "12" + kLeft + "\x1b", "", "12\b2\b \b\b \b"},
                      EditCase{"CtrlYRemovesTheLine", "12\x19", "", "12\b \b\b \b"},
                      EditCase{"EscThenMore",
                               "12\x1b"
                               "3",
                               "3", "12\b \b\b \b3"},
                      EditCase{"CtrlZIsIgnored", "1\x1a", "1", "1"},
                      EditCase{"OtherExtendedKeysIgnored", "1" + kF1, "1", "1"},
                      EditCase{"KeypadSlashTypesASlash", "1" + kKeypadSlash, "1/", "1/"},
                      EditCase{"PendingCodeAloneIsAByte", ";", ";", ";"}),
    [](const auto& info) { return info.param.name; });

TEST(LineEditorLimitTest, ALineHolds254Bytes) {
  LineEditor editor;
  std::string echo;
  for (int i = 0; i < 254; ++i) editor.Feed('7', echo);
  echo.clear();
  editor.Feed('8', echo);
  EXPECT_EQ(echo, "") << "the 255th key is not echoed";
  editor.Feed(13, echo);
  EXPECT_EQ(editor.TakeLine(), std::string(254, '7') + "\r\n");
}

// Left puts the cursor on the 254th byte, so the 1 replaces it and the length stays at 254.
TEST(LineEditorLimitTest, OverwritingStillWorksAtTheLimit) {
  LineEditor editor;
  std::string echo;
  for (int i = 0; i < 254; ++i) editor.Feed('7', echo);
  editor.Feed(0, echo);
  editor.Feed(75, echo);  // Left
  editor.Feed('1', echo);
  editor.Feed(13, echo);
  EXPECT_EQ(editor.TakeLine(), std::string(253, '7') + "1\r\n");
}

}  // namespace
}  // namespace matice
