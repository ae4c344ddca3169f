// Keys from a standard input that is not the console: every byte a key
// (plain/stream_keys.h), so LF, CR and CR LF each are one Enter.
#pragma once

#include <windows.h>

#include "backend/plain/stream_keys.h"
#include "key_source.h"

namespace matice::windows {

class StreamKeySource final : public KeySource {
 public:
  explicit StreamKeySource(HANDLE input) : input_(input) {}

  std::optional<KeyEvent> Next() override;
  std::optional<KeyEvent> Arrived() override;
  bool ReportsKeyReleases() const override { return false; }

 private:
  HANDLE input_;
  plain::StreamKeyBlocks keys_;
};

}  // namespace matice::windows
