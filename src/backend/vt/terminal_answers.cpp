#include "terminal_answers.h"

#include <algorithm>
#include <utility>

#include "backend/core/control_bytes.h"
#include "cursor_report.h"
#include "escape_sequences.h"

namespace matice::vt {
namespace {

constexpr int kLargestNumber = 9999;
// Consumed keys are moved out of the buffer once they are this many and
// more than half of it, so that each byte is moved at most about once.
constexpr std::size_t kCompactAt = 4096;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
// What stands between ESC [ ? and the final letter of an answer.
bool IsAnswerParameter(char c) {
  return IsDigit(c) || c == ';' || c == ':';
}
bool IsFinalByte(char c) {
  return c >= 0x40 && c <= 0x7e;
}

// The numbers of a private answer, ESC [ ? numbers final, split by ";";
// nothing when one is too large to be an answer's.
std::optional<std::vector<int>> PrivateNumbers(std::string_view answer) {
  std::vector<int> numbers(1, 0);
  for (char c : answer.substr(3, answer.size() - 4)) {
    if (c == ';') {
      numbers.push_back(0);
    } else if (IsDigit(c)) {
      numbers.back() = numbers.back() * 10 + (c - '0');
      if (numbers.back() > kLargestNumber) return std::nullopt;
    } else {
      return std::nullopt;
    }
  }
  return numbers;
}

std::optional<Answer> PrivateAnswer(std::string_view bytes) {
  const std::optional<std::vector<int>> numbers = PrivateNumbers(bytes);
  if (!numbers) return std::nullopt;
  if (bytes.back() == 'c') return Answer{.kind = Answer::Kind::kDeviceAttributes};
  if (bytes.back() == 'u' && numbers->size() == 1) {
    return Answer{.kind = Answer::Kind::kKeyboardFlags, .flags = numbers->front()};
  }
  return std::nullopt;
}

std::optional<Answer> CursorAnswer(std::string_view bytes) {
  // The scan took ESC [ digits ; digits R alone, so a report is all of it.
  const std::optional<CursorReport> report = FindCursorReport(bytes);
  if (!report) return std::nullopt;
  return Answer{.kind = Answer::Kind::kCursor, .cursor = report->position};
}

}  // namespace

std::string QueriesOf(Questions questions) {
  std::string queries;
  if (questions == Questions::kStartUp) queries += kQueryCursorPosition;
  if (questions != Questions::kAttributesOnly) queries += kQueryKeyboardFlags;
  queries += kQueryDeviceAttributes;
  return queries;
}

void TerminalInput::Expect(Questions questions) {
  batches_.push_back(
      {questions, questions == Questions::kStartUp, questions != Questions::kAttributesOnly});
}

bool TerminalInput::Expects(Questions questions) const {
  return std::any_of(batches_.begin(), batches_.end(),
                     [questions](const Batch& batch) { return batch.questions == questions; });
}

void TerminalInput::Append(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (state_ == State::kKeys && batches_.empty()) {
      buffer_.append(bytes.substr(i));  // no answer expected: all keys
      return;
    }
    ScanByte(bytes[i]);
  }
}

void TerminalInput::ScanByte(char byte) {
  switch (state_) {
    case State::kKeys:
      // Scanned only while a batch waits (Append).
      if (static_cast<std::uint8_t>(byte) == control::kEsc) {
        answer_begin_ = buffer_.size();
        state_ = State::kEsc;
      }
      buffer_ += byte;
      return;
    case State::kEsc:
      if (byte != '[') return NotAnAnswer(byte);
      state_ = State::kCsi;
      break;
    case State::kCsi:
      if (byte == '?') {
        state_ = State::kPrivate;
      } else if (IsDigit(byte)) {
        state_ = State::kRow;
      } else {
        return NotAnAnswer(byte);
      }
      break;
    case State::kRow:
      if (byte == ';') {
        state_ = State::kColumn;
      } else if (!IsDigit(byte)) {
        return NotAnAnswer(byte);
      }
      break;
    case State::kColumn:
      if (byte == 'R') return Finish(byte);
      if (!IsDigit(byte)) return NotAnAnswer(byte);
      break;
    case State::kPrivate:
      if (IsFinalByte(byte)) return Finish(byte);
      if (!IsAnswerParameter(byte)) return NotAnAnswer(byte);
      break;
    default:  // State::kDropping
      return Drop(byte);
  }
  buffer_ += byte;
  if (buffer_.size() - answer_begin_ >= kLongestAnswer) TooLong();
}

void TerminalInput::Finish(char final) {
  buffer_ += final;
  const std::string_view bytes = std::string_view(buffer_).substr(answer_begin_);
  std::optional<Answer> answer = final == 'R' ? CursorAnswer(bytes) : PrivateAnswer(bytes);
  if (answer && Accept(*answer)) {
    answer->bytes = bytes;
    buffer_.resize(answer_begin_);
    Take(std::move(*answer));
  }
  state_ = State::kKeys;
}

// No key is of the private form, so an answer of that form too long to
// hold is dropped as it comes; any other is no answer but keys.
void TerminalInput::TooLong() {
  if (state_ != State::kPrivate) {
    state_ = State::kKeys;
    return;
  }
  dropped_start_ = buffer_.substr(answer_begin_);
  buffer_.resize(answer_begin_);
  state_ = State::kDropping;
}

void TerminalInput::Drop(char byte) {
  if (IsAnswerParameter(byte)) return;
  state_ = State::kKeys;
  if (!IsFinalByte(byte)) return ScanByte(byte);
  if (byte != 'c') return;  // only the device attributes end a batch
  Answer answer{.kind = Answer::Kind::kDeviceAttributes};
  answer.bytes = std::move(dropped_start_);
  Accept(answer);
  Take(std::move(answer));
}

// The bytes so far stay keys; `byte` may begin an answer of its own.
void TerminalInput::NotAnAnswer(char byte) {
  state_ = State::kKeys;
  ScanByte(byte);
}

// An answer counts when the oldest batch still waiting asks for it: the
// terminal answers in order, and the device attributes end the batch. An
// answer is only scanned while a batch waits, and only its end ends one.
bool TerminalInput::Accept(Answer& answer) {
  has_answered_ = true;
  Batch& batch = batches_.front();
  answer.questions = batch.questions;
  switch (answer.kind) {
    case Answer::Kind::kCursor:
      return std::exchange(batch.cursor, false);
    case Answer::Kind::kKeyboardFlags:
      return std::exchange(batch.flags, false);
    default:  // Answer::Kind::kDeviceAttributes
      batches_.pop_front();
      return true;
  }
}

void TerminalInput::Take(Answer answer) {
  if (answer.kind == Answer::Kind::kCursor) start_up_cursor_ = answer.cursor;
  taken_.push_back({answer_begin_, std::move(answer)});
}

std::string_view TerminalInput::keys() const {
  const std::size_t end = taken_.empty() ? buffer_.size() : taken_.front().at;
  return std::string_view(buffer_).substr(front_, end - front_);
}

void TerminalInput::Consume(std::size_t length) {
  front_ += std::min(length, keys().size());
  // Taken as keys: the answer held there was none.
  const bool holding = state_ != State::kKeys && state_ != State::kDropping;
  if (holding && front_ > answer_begin_) state_ = State::kKeys;
  Compact();
}

std::optional<Answer> TerminalInput::PassAnswer() {
  if (!keys().empty() || !answer_follows()) return std::nullopt;
  std::optional<Answer> answer = std::move(taken_.front().answer);
  taken_.pop_front();
  return answer;
}

std::vector<Answer> TerminalInput::TakeAnswers(Questions questions) {
  std::vector<Answer> answers;
  for (Taken& taken : taken_) {
    if (taken.answer && taken.answer->questions == questions) {
      answers.push_back(std::move(*taken.answer));
      taken.answer.reset();
    }
  }
  return answers;
}

bool TerminalInput::holds_answer_start() const {
  const bool held = state_ == State::kCsi || state_ == State::kRow || state_ == State::kColumn ||
                    state_ == State::kPrivate;
  return held && answer_begin_ == front_ && !answer_follows();
}

void TerminalInput::GiveUpAnswerStart() {
  if (holds_answer_start()) state_ = State::kKeys;
}

void TerminalInput::Compact() {
  if (front_ < kCompactAt || front_ * 2 < buffer_.size()) return;
  buffer_.erase(0, front_);
  if (state_ != State::kKeys) answer_begin_ -= front_;
  for (Taken& taken : taken_) taken.at -= front_;
  front_ = 0;
}

TerminalAnswers ReadTerminalAnswers(std::string_view input) {
  TerminalInput bytes;
  bytes.Expect(Questions::kStartUp);
  bytes.Append(input);
  TerminalAnswers answers;
  for (const Answer& answer : bytes.TakeAnswers(Questions::kStartUp)) {
    if (answer.kind == Answer::Kind::kCursor) answers.cursor = answer.cursor;
    if (answer.kind == Answer::Kind::kKeyboardFlags) answers.keyboard_flags = answer.flags;
  }
  answers.complete = !bytes.Expects(Questions::kStartUp);
  for (;;) {
    answers.typed_ahead += bytes.keys();
    bytes.Consume(bytes.keys().size());
    if (!bytes.answer_follows()) break;
    bytes.PassAnswer();
  }
  return answers;
}

}  // namespace matice::vt
