// The terminal's answers to the queries the program sends (escape_sequences.h),
// in batches, each ended by the device attributes query, which every
// terminal answers, last: once that answer is in, every other answer of the
// batch is in too. At start-up, in this order:
//
//   ESC [ row ; column R     where the cursor stands
//   ESC [ ? flags u          the kitty keyboard protocol's flags; only a
//                            terminal that speaks the protocol answers
//   ESC [ ? attributes c     primary device attributes
//
// The answers arrive on the keys' input, among the keys typed meanwhile, and
// whenever the terminal sends them: a terminal starting cold or a slow link
// sends them after the program has stopped waiting, and a link may cut one
// in pieces. TerminalInput takes them out of the input as they arrive and
// keeps the rest as keys, in order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/core/screen.h"

namespace matice::vt {

// What one batch of queries asks, before its device attributes query.
enum class Questions : std::uint8_t {
  kStartUp,         // where the cursor is, and the keyboard flags
  kFlagsInForce,    // the keyboard flags, once the program's are pushed
  kAttributesOnly,  // nothing else: the answer only marks a place in the input
};

// The queries of the batch, in the order they are sent.
std::string QueriesOf(Questions questions);

struct Answer {
  enum class Kind { kCursor, kKeyboardFlags, kDeviceAttributes };
  Kind kind;
  Questions questions = Questions::kStartUp;  // the batch it answers
  Position cursor{};                          // kCursor: both counted from 1
  int flags = 0;                              // kKeyboardFlags
  std::string bytes{};                        // as they came; only the start of a longer answer
};

// Far longer than any real answer. An answer is never held longer than
// this; an answer of the private form (ESC [ ?) that goes on beyond it is
// dropped byte by byte as it arrives.
inline constexpr std::size_t kLongestAnswer = 256;

// The bytes from the keys' terminal: keys, with the answers expected taken
// out. Each byte is looked at once, when it arrives, and the start of an
// answer is held for its rest however long that takes; so the work per byte
// and the bytes held are bounded, whatever arrives.
class TerminalInput {
 public:
  // The queries of `questions` have been sent: their answers are expected,
  // after those of the batches sent before.
  void Expect(Questions questions);
  // Whether the answers of such a batch are still to come.
  bool Expects(Questions questions) const;
  // Whether any batch's answers are still to come: the terminal owes them,
  // and would send them to whoever reads it next.
  bool owes_answers() const { return !batches_.empty(); }
  // Whether the terminal has answered anything yet: one that never did in
  // the time an answer takes is silent, and not waited for.
  bool has_answered() const { return has_answered_; }
  // Where the cursor stood, as the start-up batch told once its answer came;
  // still known after the answer is passed or taken.
  std::optional<Position> start_up_cursor() const { return start_up_cursor_; }

  void Append(std::string_view bytes);

  // The keys from the front, up to the next answer taken out.
  std::string_view keys() const;
  void Consume(std::size_t length);
  // An answer came right after keys(): no key goes on past it.
  bool answer_follows() const { return !taken_.empty(); }
  // Once keys() is empty and answer_follows(): passes the answer, which is
  // returned unless TakeAnswers took it already.
  std::optional<Answer> PassAnswer();
  // The answers of `questions` that came so far, taken out of the order.
  std::vector<Answer> TakeAnswers(Questions questions);

  // keys() is the start of an answer, held for its rest; a lone ESC is not
  // (it is the Esc key until more comes).
  bool holds_answer_start() const;
  // The rest of the answer held did not come: its bytes are keys.
  void GiveUpAnswerStart();

  // Bytes held, keys and the start of an answer.
  std::size_t size() const { return buffer_.size() - front_; }

 private:
  // Where the scan of the bytes stands: among keys, or inside what may be
  // an answer (ESC, ESC [, the cursor's row or column, the private form),
  // or dropping an answer too long to hold.
  enum class State { kKeys, kEsc, kCsi, kRow, kColumn, kPrivate, kDropping };
  struct Batch {
    Questions questions;
    bool cursor;
    bool flags;
  };
  struct Taken {
    std::size_t at = 0;  // where it was, in buffer_
    std::optional<Answer> answer;
  };

  void ScanByte(char byte);
  void Finish(char final);
  void TooLong();
  void Drop(char byte);
  void NotAnAnswer(char byte);
  bool Accept(Answer& answer);
  void Take(Answer answer);
  void Compact();

  std::string buffer_;
  std::size_t front_ = 0;
  State state_ = State::kKeys;
  std::size_t answer_begin_ = 0;  // in buffer_, while state_ is not kKeys
  std::string dropped_start_;     // the start of the answer being dropped
  std::deque<Batch> batches_;
  std::deque<Taken> taken_;
  bool has_answered_ = false;
  std::optional<Position> start_up_cursor_;
};

// What the start-up batch's answers told.
struct TerminalAnswers {
  std::optional<Position> cursor;  // both counted from 1
  std::optional<int> keyboard_flags;
  bool complete = false;    // the device attributes came
  std::string typed_ahead;  // the input without the answers
};

// Reads the start-up batch's answers out of `input`, as if it had all
// arrived at once.
TerminalAnswers ReadTerminalAnswers(std::string_view input);

}  // namespace matice::vt
