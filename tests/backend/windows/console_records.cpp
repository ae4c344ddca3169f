/*
 * Builds console input records in layers: KeyRecord fills a single event, Key pairs a press with
 * its release, and the line and join helpers string such lists together in typing order.
 * Everything is returned by value, with no state kept between calls.
 */
#include "console_records.h"

#include "backend/core/pc_keyboard.h"

namespace matice::testing {

// The record starts zeroed, so the virtual key stays 0 unless SynthesizedKey sets it.
INPUT_RECORD KeyRecord(bool down, WORD scan_code, char character, DWORD state) {
  INPUT_RECORD record{};
  record.EventType = KEY_EVENT;
  KEY_EVENT_RECORD& key = record.Event.KeyEvent;
  key.bKeyDown = down ? TRUE : FALSE;
  key.wRepeatCount = 1;
  key.wVirtualScanCode = scan_code;
  key.uChar.AsciiChar = character;
  key.dwControlKeyState = state;
  return record;
}

Records Down(WORD scan_code, DWORD state) {
  return {KeyRecord(true, scan_code, 0, state)};
}

Records Up(WORD scan_code, DWORD state) {
  return {KeyRecord(false, scan_code, 0, state)};
}

Records Key(WORD scan_code, char character, DWORD state) {
  return {KeyRecord(true, scan_code, character, state),
          KeyRecord(false, scan_code, character, state)};
}

Records SynthesizedKey(WORD virtual_key, WORD scan_code, char character, DWORD state) {
  Records records = Key(scan_code, character, state);
  // Press and release both get the virtual key.
  for (INPUT_RECORD& record : records) record.Event.KeyEvent.wVirtualKeyCode = virtual_key;
  return records;
}

Records Character(char character) {
  // The cast keeps characters above 127 from turning negative where char is signed.
  return Key(pc::ScanCodeOf(static_cast<std::uint8_t>(character)), character);
}

Records KeysOfLine(std::string_view text) {
  Records records;
  for (char character : text) {
    const Records press = Character(character);
    records.insert(records.end(), press.begin(), press.end());
  }
  // The Enter key yields a carriage return, not a line feed.
  const Records enter = Character('\r');
  records.insert(records.end(), enter.begin(), enter.end());
  return records;
}

Records Join(std::initializer_list<Records> parts) {
  Records records;
  for (const Records& part : parts) records.insert(records.end(), part.begin(), part.end());
  return records;
}

}  // namespace matice::testing
