// Keys from input that is not a terminal: every byte a key (plain/stream_keys.h).
// The input is read in blocks; `before_read`, called before each read, is
// where the output that the keys of the block held back goes out, so that
// nothing waits for input with output unsent (a program that drives a
// session through pipes reads each prompt before it answers).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "console/plain/stream_keys.h"
#include "fd_io.h"
#include "key_source.h"

namespace matice::posix {

class StreamKeySource final : public KeySource {
 public:
  explicit StreamKeySource(std::unique_ptr<ByteInput> input, std::function<void()> before_read = {})
      : input_(std::move(input)), before_read_(std::move(before_read)) {}

  std::optional<KeyEvent> Next() override;
  bool HasBytesRead() const override { return position_ < buffer_.size(); }

 private:
  std::unique_ptr<ByteInput> input_;
  std::function<void()> before_read_;
  std::string buffer_;
  std::size_t position_ = 0;
  plain::StreamKeys keys_;
};

}  // namespace matice::posix
