// Turns the bytes a terminal sends into key events. A byte other than ESC
// is a character key. ESC starts a sequence of the key table
// (key_sequences.h), or is Alt with the next key, or is the Esc key itself.
// A lone ESC looks like the start of a sequence until nothing more comes, so
// the caller waits a little and then asks again, saying that nothing came.
#pragma once

#include <cstddef>
#include <string_view>

#include "backend/core/key_event.h"

namespace matice::vt {

// Far longer than the sequence of any key. A control sequence that goes on
// beyond it is no key; no more of it than this is looked at, so the work of
// a decode is bounded however many bytes are waiting.
inline constexpr std::size_t kLongestSequence = 256;

struct DecodeStep {
  enum class Kind {
    kKey,       // `event`, made of the first `length` bytes
    kIgnored,   // the first `length` bytes are a sequence of no known key
    kNeedMore,  // the bytes may be the start of a longer sequence
  };
  Kind kind{};
  KeyEvent event{};
  std::size_t length = 0;
  // kIgnored: the sequence goes on past `length` (kLongestSequence), and
  // its rest (RestOfSequence) is no key either.
  bool goes_on = false;
};

enum class MoreBytes {
  kMayCome,     // the bytes arrived just now; more of a sequence may follow
  kDidNotCome,  // the wait for more is over
};

// Decodes the key at the start of `bytes`. With `kDidNotCome`, the answer
// is never kNeedMore (unless `bytes` is empty).
DecodeStep DecodeKey(std::string_view bytes, MoreBytes more);

// The rest of a sequence that goes on, at the start of `bytes`: its
// parameter and intermediate bytes, then its final byte. `ended` once a
// byte that belongs to no sequence, or the final byte, has come.
struct SequenceRest {
  std::size_t length;
  bool ended;
};
SequenceRest RestOfSequence(std::string_view bytes);

}  // namespace matice::vt
