// Keys from input that is not a terminal (a pipe or a file): every byte is
// one key, with no escape sequences and no waiting. LF, CR and CR LF each
// are one Enter, so an ordinary text file of answers, one a line, drives the
// program whatever its line ends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "backend/core/key_event.h"
#include "backend/core/key_source.h"

namespace matice::plain {

class StreamKeys {
 public:
  // The key of the next byte; nothing for the LF of a CR LF.
  std::optional<KeyEvent> Take(std::uint8_t byte);

 private:
  bool after_carriage_return_ = false;
};

// The keys of such input as it is read, a block at a time: those of the
// block read last are taken without another read, so that the console
// writes what they did once, before the next block is read.
class StreamKeyBlocks {
 public:
  // Where the next read puts its bytes, once the last block's keys are all
  // taken.
  std::string& NextBlock();
  // The next key of the bytes read; nothing once they are all taken.
  std::optional<KeyEvent> Take();

 private:
  std::string block_;
  std::size_t position_ = 0;
  StreamKeys keys_;
};

// The key source of such input. The keys of a block are all taken before
// the console writes what they did, and it writes it before the next block
// is read, so nothing waits for input with output unsent: a program that
// drives a session through pipes reads each prompt before it answers.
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
