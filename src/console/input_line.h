// The input line buffer: the last line from the line editor, ending in CR LF,
// and the read position in it. Reads take tokens from it, and once it is used
// up the next read asks the line editor for a new line.
#pragma once

#include <string>
#include <string_view>

namespace matice {

class InputLine {
 public:
  bool UsedUp() const { return position_ >= bytes_.size(); }
  void Refill(std::string line);

  // Skips bytes of value 32 or less; true when a token follows in this line.
  bool SkipBlanks();
  // The run of bytes above 32 at the read position.
  std::string_view TakeToken();
  // Drops the rest of the line: the bytes up to and including the first LF,
  // the closing CR LF's or one typed before it with Ctrl+Enter.
  void DiscardRestOfLine();

 private:
  std::string bytes_;
  std::size_t position_ = 0;
};

}  // namespace matice
