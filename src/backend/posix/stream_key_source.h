// Keys from input that is not a terminal: every byte a key (plain/stream_keys.h).
// The input is read in blocks. The keys of a block are all taken before the
// console writes what they did, and it writes it before the next block is
// read, so nothing waits for input with output unsent: a program that
// drives a session through pipes reads each prompt before it answers.
#pragma once

#include <memory>

#include "backend/plain/stream_keys.h"
#include "fd_io.h"
#include "key_source.h"

namespace matice::posix {

class StreamKeySource final : public KeySource {
 public:
  explicit StreamKeySource(std::unique_ptr<ByteInput> input) : input_(std::move(input)) {}

  std::optional<KeyEvent> Next() override;
  std::optional<KeyEvent> Arrived() override;

 private:
  std::unique_ptr<ByteInput> input_;
  plain::StreamKeyBlocks keys_;
};

}  // namespace matice::posix
