/*
 * Plays a queue of key events to the code under test and records what it writes. The queueing
 * methods append to one queue and return the backend for chaining; NextKeyEvent and
 * ArrivedKeyEvent take from its front, so events are read in the order they were queued.
 */
#include "scripted_backend.h"

#include "backend/core/pc_keyboard.h"

namespace matice {

KeyEvent CharacterKey(std::uint8_t character) {
  return KeyEvent{.character = character, .scan_code = pc::ScanCodeOf(character)};
}

ScriptedBackend::ScriptedBackend(int width, int height, bool reports_releases)
    : screen_(width, height), reports_releases_(reports_releases) {}

ScriptedBackend& ScriptedBackend::Type(std::string_view text) {
  for (char character : text) Press(CharacterKey(static_cast<std::uint8_t>(character)));
  return *this;
}

ScriptedBackend& ScriptedBackend::Arrive(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The first event stays unflagged: after Arrive("abc"), ArrivedKeyEvent gives nothing until
    // NextKeyEvent has taken 'a', then it gives 'b' and 'c'.
    events_.push_back({CharacterKey(static_cast<std::uint8_t>(text[i])), i > 0});
  }
  return *this;
}

ScriptedBackend& ScriptedBackend::TypeLine(std::string_view text) {
  return Type(text).Press(CharacterKey(13));
}

ScriptedBackend& ScriptedBackend::Press(const KeyEvent& event) {
  events_.push_back({event});
  return *this;
}

ScriptedBackend& ScriptedBackend::PressKey(std::uint8_t scan_code, bool enhanced,
                                           std::uint8_t modifiers) {
  return Press(KeyEvent{.scan_code = scan_code, .enhanced = enhanced, .modifiers = modifiers});
}

void ScriptedBackend::Write(std::string_view bytes) {
  screen_.Write(bytes);
  transcript_ += bytes;
}

void ScriptedBackend::Clear() {
  screen_.Clear();
  transcript_ += '\f';
}

std::optional<KeyEvent> ScriptedBackend::NextKeyEvent() {
  if (events_.empty()) return std::nullopt;
  // Copied before the pop, which destroys the queued element.
  const KeyEvent event = events_.front().event;
  events_.pop_front();
  return event;
}

std::optional<KeyEvent> ScriptedBackend::ArrivedKeyEvent() {
  // An unflagged event stays queued here, for NextKeyEvent to take.
  if (events_.empty() || !events_.front().with_previous) return std::nullopt;
  return NextKeyEvent();
}

void ScriptedBackend::Exit(int status) {
  // Leaving by exception keeps the [[noreturn]] promise while the test process lives on.
  throw ScriptedExit{status};
}

}  // namespace matice
