#include "console_input.h"

#include "key_event_record.h"

namespace matice::windows {
namespace {

constexpr DWORD kPollMilliseconds = 1;

enum class Poll { kEmpty, kRead, kFailed };

Poll ReadOneEvent(HANDLE input, INPUT_RECORD& record) {
  DWORD waiting = 0;
  if (!GetNumberOfConsoleInputEvents(input, &waiting)) return Poll::kFailed;
  if (waiting == 0) return Poll::kEmpty;
  DWORD read = 0;
  if (!ReadConsoleInputA(input, &record, 1, &read)) return Poll::kFailed;
  return read == 1 ? Poll::kRead : Poll::kEmpty;
}

// Sleeps a millisecond, or less when input arrives. Waiting on the input
// buffer rather than in Sleep matters under Wine: its console reads the
// terminal only while a program waits for input, and until then leaves the
// terminal in line mode, echoing the keys itself.
void AwaitInput(HANDLE input) {
  if (WaitForSingleObject(input, kPollMilliseconds) == WAIT_FAILED) Sleep(kPollMilliseconds);
}

}  // namespace

std::optional<KeyEvent> NextConsoleKeyEvent(HANDLE input) {
  for (;;) {
    INPUT_RECORD record{};
    switch (ReadOneEvent(input, record)) {
      case Poll::kFailed:
        return std::nullopt;
      case Poll::kEmpty:
        AwaitInput(input);
        break;
      case Poll::kRead:
        if (record.EventType == KEY_EVENT) return ToKeyEvent(record.Event.KeyEvent);
        break;
    }
  }
}

std::optional<KeyEvent> ArrivedConsoleKeyEvent(HANDLE input) {
  for (;;) {
    INPUT_RECORD record{};
    if (ReadOneEvent(input, record) != Poll::kRead) return std::nullopt;
    if (record.EventType == KEY_EVENT) return ToKeyEvent(record.Event.KeyEvent);
  }
}

}  // namespace matice::windows
