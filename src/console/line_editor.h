// The echoing line editor behind every line read. It takes the bytes that
// `ReadKey` returns, one at a time, and answers with the bytes to echo; the
// cursor moves only by those echoes. Keys:
//
//   any other byte      stored at the position (overwriting), echoed, position
//                       one right; ignored once the position is 254
//   Backspace, Ctrl+S   only at the end of a non-empty line: removes the last
//                       byte (echo backspace, blank, backspace)
//   Esc, Ctrl+Y         goes to the end of the line, then removes all of it
//   Left, Right         one position, echoing backspace or the byte passed
//   Home, End           to either end, the same way
//   keypad /            typed as "/"
//   Enter               echoes CR LF and ends the line
//   Ctrl+Z, other keys without a character: ignored
#pragma once

#include <cstdint>
#include <string>

namespace matice {

class LineEditor {
 public:
  static constexpr std::size_t kMaxLength = 254;

  // Feeds one byte from ReadKey, appending its echo to `echo`. Returns true
  // when Enter ended the line; `TakeLine` then gives it.
  bool Feed(std::uint8_t key, std::string& echo);

  // The finished line followed by CR LF; the editor starts a new line.
  std::string TakeLine();

 private:
  void Type(std::uint8_t byte, std::string& echo);
  void EraseLast(std::string& echo);
  void EraseAll(std::string& echo);
  void FeedExtended(std::uint8_t code, std::string& echo);
  void MoveLeft(std::string& echo);
  void MoveRight(std::string& echo);
  void MoveHome(std::string& echo);
  void MoveEnd(std::string& echo);

  std::string line_;
  std::size_t position_ = 0;
  bool extended_follows_ = false;
};

}  // namespace matice
