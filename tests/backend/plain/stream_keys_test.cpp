/*
 * Checks how bytes from a stream become key events. Characters feeds one StreamKeys byte by byte,
 * since the meaning of a line feed depends on the byte before it.
 */
#include "backend/plain/stream_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace matice::plain {
namespace {

std::vector<std::uint8_t> Characters(std::string_view bytes) {
  StreamKeys keys;
  std::vector<std::uint8_t> characters;
  for (char byte : bytes) {
    // A byte that completes an earlier key yields nothing: "1\r\n2" is four bytes but three keys.
    if (auto key = keys.Take(static_cast<std::uint8_t>(byte))) characters.push_back(key->character);
  }
  return characters;
}

struct Row {
  std::string name;
  std::string input;
  std::vector<std::uint8_t> characters;
};

// Test names in the listing, rather than the bytes of the row.
void PrintTo(const Row& c, std::ostream* os) {
  *os << c.name;
}

class StreamKeysTest : public testing::TestWithParam<Row> {};

TEST_P(StreamKeysTest, EveryByteIsAKey) {
  EXPECT_EQ(Characters(GetParam().input), GetParam().characters);
}

// Only a line feed directly after a carriage return is absorbed, so "\r\r\n" gives two Enters and
// so does "\n\r". Esc comes out at once as 27, without waiting for a sequence.
INSTANTIATE_TEST_SUITE_P(
    , StreamKeysTest,
    testing::Values(Row{"Text", "12", {'1', '2'}}, Row{"LineFeedIsEnter", "1\n", {'1', 13}},
                    Row{"CarriageReturnIsEnter", "1\r", {'1', 13}},
                    Row{"CrLfIsOneEnter", "1\r\n2", {'1', 13, '2'}},
                    Row{"EmptyLinesAreEnters", "\n\n", {13, 13}},
                    Row{"CrCrLfIsTwoEnters", "\r\r\n", {13, 13}},
                    Row{"LfCrIsTwoEnters", "\n\r", {13, 13}},
                    Row{"EscIsEscNotASequence", "\x1b[A", {27, '[', 'A'}},
                    Row{"DelIsBackspace", "1\x7f", {'1', 8}},
                    Row{"ControlBytesAsThemselves", "\x13\x19\x1a", {19, 25, 26}}),
    [](const testing::TestParamInfo<Row>& info) { return info.param.name; });

// A line feed must carry Enter's scan code 28, just as its character becomes 13.
TEST(StreamKeysScanCodeTest, KeysCarryTheirScanCodes) {
  StreamKeys keys;
  EXPECT_EQ(keys.Take('a')->scan_code, 30);
  EXPECT_EQ(keys.Take('\n')->scan_code, 28);
  EXPECT_EQ(keys.Take(27)->scan_code, 1);
}

}  // namespace
}  // namespace matice::plain
