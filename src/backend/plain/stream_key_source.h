// Keys from input that is not a terminal: every byte a key (stream_keys.h).
// The input is read in blocks. The keys of a block are all taken before the
// console writes what they did, and it writes it before the next block is
// read, so nothing waits for input with output unsent: a program that
// drives a session through pipes reads each prompt before it answers.
#pragma once

#include <functional>
#include <string>

#include "backend/core/key_source.h"
#include "stream_keys.h"

namespace matice::plain {

class StreamKeySource final : public KeySource {
 public:
  // Waits for the next bytes of the input and appends them to `into`; false
  // once the input has ended.
  using ReadBlock = std::function<bool(std::string& into)>;

  explicit StreamKeySource(ReadBlock read_block) : read_block_(std::move(read_block)) {}

  std::optional<KeyEvent> Next() override;
  std::optional<KeyEvent> Arrived() override;

 private:
  ReadBlock read_block_;
  StreamKeyBlocks keys_;
};

}  // namespace matice::plain
