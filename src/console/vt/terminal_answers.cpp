#include "terminal_answers.h"

#include <vector>

namespace matice::vt {
namespace {

constexpr std::string_view kIntroducer = "\x1b[";
constexpr int kLargestNumber = 9999;

// A control sequence of the answers' shape: an optional "?", numbers split
// by ";", and a final letter.
struct Answer {
  bool private_marker = false;
  std::vector<int> numbers;
  char final = 0;
  std::size_t length = 0;
};

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The answer at the start of `bytes`, which begin with the introducer;
// nothing when these bytes are not one (a key, or an answer not yet whole).
std::optional<Answer> AnswerAt(std::string_view bytes) {
  Answer answer;
  std::size_t at = kIntroducer.size();
  if (at < bytes.size() && bytes[at] == '?') {
    answer.private_marker = true;
    ++at;
  }
  answer.numbers.push_back(0);
  for (; at < bytes.size() && (IsDigit(bytes[at]) || bytes[at] == ';'); ++at) {
    if (bytes[at] == ';') {
      answer.numbers.push_back(0);
      continue;
    }
    int& number = answer.numbers.back();
    number = number * 10 + (bytes[at] - '0');
    if (number > kLargestNumber) return std::nullopt;
  }
  if (at == bytes.size()) return std::nullopt;
  answer.final = bytes[at];
  answer.length = at + 1;
  return answer;
}

bool IsCursorReport(const Answer& answer) {
  return !answer.private_marker && answer.final == 'R' && answer.numbers.size() == 2 &&
         answer.numbers[0] > 0 && answer.numbers[1] > 0;
}
bool IsFlagsReply(const Answer& answer) {
  return answer.private_marker && answer.final == 'u' && answer.numbers.size() == 1;
}
bool IsDeviceAttributes(const Answer& answer) {
  return answer.private_marker && answer.final == 'c';
}

// Takes the answer into `answers`; false when it is none of theirs.
bool Take(const Answer& answer, TerminalAnswers& answers) {
  if (!answers.cursor && IsCursorReport(answer)) {
    answers.cursor = Position{answer.numbers[1], answer.numbers[0]};
  } else if (!answers.keyboard_flags && IsFlagsReply(answer)) {
    answers.keyboard_flags = answer.numbers[0];
  } else if (IsDeviceAttributes(answer)) {
    answers.complete = true;
  } else {
    return false;
  }
  return true;
}

}  // namespace

TerminalAnswers ReadTerminalAnswers(std::string_view input) {
  TerminalAnswers answers;
  std::size_t at = 0;
  while (at < input.size() && !answers.complete) {
    const std::size_t next = input.find(kIntroducer, at);
    if (next == std::string_view::npos) break;
    answers.typed_ahead += input.substr(at, next - at);
    const std::optional<Answer> answer = AnswerAt(input.substr(next));
    if (answer && Take(*answer, answers)) {
      at = next + answer->length;
    } else {
      answers.typed_ahead += input.substr(next, kIntroducer.size());
      at = next + kIntroducer.size();
    }
  }
  answers.typed_ahead += input.substr(at);
  return answers;
}

}  // namespace matice::vt
