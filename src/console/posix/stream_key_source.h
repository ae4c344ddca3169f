// Keys from input that is not a terminal: every byte a key (plain/stream_keys.h).
#pragma once

#include <memory>
#include <string>

#include "console/plain/stream_keys.h"
#include "fd_io.h"
#include "key_source.h"

namespace matice::posix {

class StreamKeySource final : public KeySource {
 public:
  explicit StreamKeySource(std::unique_ptr<ByteInput> input) : input_(std::move(input)) {}

  std::optional<KeyEvent> Next() override;
  std::optional<KeyEvent> Arrived() override;

 private:
  std::optional<KeyEvent> NextKey(int timeout_ms);

  std::unique_ptr<ByteInput> input_;
  std::string buffer_;
  std::size_t position_ = 0;
  plain::StreamKeys keys_;
};

}  // namespace matice::posix
