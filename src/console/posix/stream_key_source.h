// Keys from input that is not a terminal: every byte a key (plain/stream_keys.h).
#pragma once

#include <string>

#include "console/plain/stream_keys.h"
#include "key_source.h"

namespace matice::posix {

class StreamKeySource final : public KeySource {
 public:
  explicit StreamKeySource(int fd) : fd_(fd) {}

  std::optional<KeyEvent> Next() override;

 private:
  int fd_;
  std::string buffer_;
  std::size_t position_ = 0;
  plain::StreamKeys keys_;
};

}  // namespace matice::posix
