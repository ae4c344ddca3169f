// Keys from a pipe or a file: those of a block already read are taken
// without reading again, so the console writes what they did once, before
// the next block is read.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "backend/plain/stream_keys.h"

namespace matice::plain {
namespace {

// Blocks of input in order, then the end; counts the reads.
StreamKeySource::ReadBlock BlocksThenEnd(std::vector<std::string> blocks, int& reads) {
  auto left = std::make_shared<std::deque<std::string>>(blocks.begin(), blocks.end());
  return [left, &reads](std::string& into) {
    ++reads;
    if (left->empty()) return false;
    into += left->front();
    left->pop_front();
    return true;
  };
}

std::string CharactersOf(StreamKeySource& keys, bool arrived_only) {
  std::string characters;
  while (const std::optional<KeyEvent> key = arrived_only ? keys.Arrived() : keys.Next()) {
    if (key->down) characters += static_cast<char>(key->character);
  }
  return characters;
}

TEST(StreamKeySourceTest, TheRestOfABlockArrivesWithoutARead) {
  int reads = 0;
  StreamKeySource keys(BlocksThenEnd(std::vector<std::string>{"12\n", "3"}, reads));
  ASSERT_EQ(keys.Next()->character, '1');
  EXPECT_EQ(CharactersOf(keys, true), "2\r");
  EXPECT_EQ(reads, 1);
  EXPECT_EQ(CharactersOf(keys, false), "3");
  EXPECT_EQ(reads, 3);
}

TEST(StreamKeySourceTest, NothingHasArrivedBeforeTheFirstRead) {
  int reads = 0;
  StreamKeySource keys(BlocksThenEnd(std::vector<std::string>{"1"}, reads));
  EXPECT_FALSE(keys.Arrived());
  EXPECT_EQ(reads, 0);
}

TEST(StreamKeySourceTest, CrLfAcrossTwoBlocksIsOneEnter) {
  int reads = 0;
  StreamKeySource keys(BlocksThenEnd(std::vector<std::string>{"7\r", "\n8"}, reads));
  EXPECT_EQ(CharactersOf(keys, false), "7\r8");
}

}  // namespace
}  // namespace matice::plain
