// The decoders look at no more than the longest sequence they know, however
// many bytes wait: each row hands one a megabyte of which only the first
// page may be read (guarded_bytes.h), as a paste or a broken link could.
#include <gtest/gtest.h>

#include <string>

#include "backend/vt/key_decoder.h"
#include "backend/vt/kitty_keys.h"
#include "decode_rows.h"
#include "guarded_bytes.h"

namespace matice::vt {
namespace {

using namespace decode_rows;

constexpr std::size_t kMegabyte = 1 << 20;
constexpr std::size_t kReadable = 4096;

using Decoder = DecodeStep (*)(std::string_view, MoreBytes);

struct Row {
  std::string name;
  Decoder decode;
  std::string start;  // repeated over the readable bytes, after `lead`
  std::string lead;
  Kind kind;
  std::size_t length;
  bool goes_on;
};

void PrintTo(const Row& row, std::ostream* os) {
  *os << row.name;
}

std::string Readable(const Row& row) {
  std::string bytes = row.lead;
  while (bytes.size() < kReadable) bytes += row.start;
  bytes.resize(kReadable);
  return bytes;
}

class BoundedDecodeTest : public testing::TestWithParam<Row> {};

TEST_P(BoundedDecodeTest, LooksAtTheStart) {
  const Row& row = GetParam();
  const GuardedBytes bytes(Readable(row), kMegabyte);
  for (MoreBytes more : {kMayCome, kNoMore}) {
    const DecodeStep step = row.decode(bytes.view(), more);
    EXPECT_EQ(step.kind, row.kind);
    EXPECT_EQ(step.length, row.length);
    EXPECT_EQ(step.goes_on, row.goes_on);
  }
}

INSTANTIATE_TEST_SUITE_P(
    , BoundedDecodeTest,
    testing::Values(
        Row{"ClassicUnendedCsi", DecodeKey, ";", "\x1b[", Kind::kIgnored, kLongestSequence, true},
        Row{"ClassicUnendedSs3", DecodeKey, "1", "\x1bO", Kind::kIgnored, kLongestSequence, true},
        Row{"ClassicAltUnendedCsi", DecodeKey, "1", "\x1b\x1b[", Kind::kIgnored,
            kLongestSequence + 1, true},
        Row{"ClassicEscs", DecodeKey, "\x1b", "", Kind::kKey, 1, false},
        Row{"ClassicCsiDigits", DecodeKey, "5", "\x1b[", Kind::kIgnored, kLongestSequence, true},
        Row{"KittyUnendedParameters", DecodeKittyKey, ";", "\x1b[", Kind::kIgnored,
            kLongestSequence, true},
        Row{"KittyUnendedCode", DecodeKittyKey, "9", "\x1b[", Kind::kIgnored, kLongestSequence,
            true},
        Row{"KittyEscs", DecodeKittyKey, "\x1b", "", Kind::kKey, 1, false}),
    [](const testing::TestParamInfo<Row>& info) { return info.param.name; });

// The rest of such a sequence is passed over as it comes, up to its final
// byte, which ends it; a byte of no sequence ends it too, and is kept.
struct RestRow {
  std::string name;
  std::string bytes;
  std::size_t length;
  bool ended;
};

void PrintTo(const RestRow& row, std::ostream* os) {
  *os << row.name;
}

class RestOfSequenceTest : public testing::TestWithParam<RestRow> {};

TEST_P(RestOfSequenceTest, EndsAtFinalByte) {
  const SequenceRest rest = RestOfSequence(GetParam().bytes);
  EXPECT_EQ(rest.length, GetParam().length);
  EXPECT_EQ(rest.ended, GetParam().ended);
}

INSTANTIATE_TEST_SUITE_P(
    , RestOfSequenceTest,
    testing::Values(RestRow{"Parameters", ";;;1:2", 6, false}, RestRow{"Final", ";;u", 3, true},
                    RestRow{"KeysAfter", "1;5~ab", 4, true},
                    RestRow{"BrokenByAControlByte", "12\r3", 2, true},
                    RestRow{"Intermediates", "1 $", 3, false}, RestRow{"Nothing", "", 0, false}),
    [](const testing::TestParamInfo<RestRow>& info) { return info.param.name; });

}  // namespace
}  // namespace matice::vt
