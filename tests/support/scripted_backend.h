// A console backend for tests and fuzzing: key events come from a script,
// output goes into an in-memory window, and ending the process throws
// `ScriptedExit` instead, so a test can observe it.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "backend/core/backend.h"
#include "backend/core/screen.h"

namespace matice {

struct ScriptedExit {
  int status;
};

class ScriptedBackend final : public ConsoleBackend {
 public:
  explicit ScriptedBackend(int width = 80, int height = 25, bool reports_releases = false);

  // Queues the key presses that type `text`, one character each; each
  // arrives only once the program waits for it.
  ScriptedBackend& Type(std::string_view text);
  // Queues the key presses of `text` that arrive at once, as a paste does:
  // the first once the program waits, the others with it.
  ScriptedBackend& Arrive(std::string_view text);
  // Queues `text` followed by Enter.
  ScriptedBackend& TypeLine(std::string_view text);
  // Queues one event as it is.
  ScriptedBackend& Press(const KeyEvent& event);
  // Queues a key without a character: its scan code, enhanced or not, with modifiers.
  ScriptedBackend& PressKey(std::uint8_t scan_code, bool enhanced = false,
                            std::uint8_t modifiers = 0);
  void SetTickCount(std::uint32_t ticks) { ticks_ = ticks; }

  const Screen& screen() const { return screen_; }
  // Every byte written since the start, clears shown as a form feed.
  const std::string& transcript() const { return transcript_; }
  const std::string& errors() const { return errors_; }
  std::size_t pending_events() const { return events_.size(); }
  int flushes() const { return static_cast<int>(flushed_.size()); }
  // The transcript as it stood at each flush.
  const std::vector<std::string>& flushed() const { return flushed_; }

  void Write(std::string_view bytes) override;
  void Clear() override;
  void Flush() override { flushed_.push_back(transcript_); }
  std::optional<KeyEvent> NextKeyEvent() override;
  std::optional<KeyEvent> ArrivedKeyEvent() override;
  bool ReportsKeyReleases() const override { return reports_releases_; }
  std::uint32_t TickCount() override { return ticks_; }
  void WriteError(std::string_view text) override { errors_ += text; }
  [[noreturn]] void Exit(int status) override;

 private:
  Screen screen_;
  bool reports_releases_;
  struct Queued {
    KeyEvent event;
    bool with_previous = false;
  };
  std::deque<Queued> events_;
  std::string transcript_;
  std::string errors_;
  std::uint32_t ticks_ = 0;
  std::vector<std::string> flushed_;
};

// The event of a key press that yields `character`.
KeyEvent CharacterKey(std::uint8_t character);

}  // namespace matice
