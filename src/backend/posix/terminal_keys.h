// Keys from a terminal in key mode, decoded from the bytes it sends.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "backend/core/key_source.h"
#include "backend/vt/key_decoder.h"
#include "backend/vt/kitty_keys.h"
#include "backend/vt/terminal_answers.h"
#include "fd_io.h"

namespace matice::posix {

// One decoded key and the bytes it came from; no event for a sequence of no
// known key, which is swallowed, or for an answer of the terminal's that
// came late.
struct DecodedBytes {
  std::string bytes;
  std::optional<KeyEvent> event;
  std::optional<vt::Answer> answer;
};

// How long the rest of an escape sequence may take after its ESC by
// default. A terminal sends a sequence in one write, so its bytes follow
// within a millisecond even over a network; a person pressing Esc and then
// another key is much slower than this.
inline constexpr int kDefaultEscapeDelayMs = 30;
inline constexpr int kMaxEscapeDelayMs = 10000;

// The wait after a lone ESC from the ESCDELAY variable (milliseconds, as
// curses programs read it; null when unset): a decimal number, at most
// kMaxEscapeDelayMs (a larger one is taken as that). Anything else leaves
// the default.
int EscapeDelayMs(const char* escdelay);

// Bytes typed while the terminal was in line mode, before the program took
// it or while the program was stopped; line mode had turned each Enter into
// LF: here Enter again (CR).
std::string TypedInLineMode(std::string bytes);

// How the terminal sends keys: in the classic forms, or in the kitty
// keyboard protocol's (vt/kitty_keys.h), which the program switched on.
// Under the protocol Esc is a sequence of its own and needs no wait; a wait
// only joins a sequence that one read cut in two.
enum class KeyProtocol { kClassic, kKitty };

// How long the rest of a terminal's answer may take after its start (ESC
// [ and more): a slow link may cut an answer anywhere, and nothing a person
// types begins like one, so this can be long. A key sequence cut in the
// same place is that much later.
inline constexpr int kAnswerRestMs = 1000;

struct KeyStreamOptions {
  int escape_delay_ms = kDefaultEscapeDelayMs;  // classic keys only
  KeyProtocol protocol = KeyProtocol::kClassic;
  bool releases = false;  // the terminal reports key releases
  // Switches the protocol on at the terminal: pushes the program's flags
  // and asks which are in force (kitty_flags.h), when a late answer says
  // that the terminal speaks it.
  std::function<void()> push_kitty_flags{};
  // Told once the start-up's answer about the cursor has come: the output
  // waits for it to know where it began (terminal_output.h).
  std::function<void()> cursor_told{};
};

class TerminalKeys final : public KeySource {
 public:
  // `bytes` reads the terminal; `input` holds what came before (keys typed
  // ahead, and which answers are still to come) and lives longer.
  TerminalKeys(std::unique_ptr<ByteInput> bytes, vt::TerminalInput& input,
               KeyStreamOptions options = {});

  std::optional<KeyEvent> Next() override;
  std::optional<KeyEvent> Arrived() override;
  bool ReportsKeyReleases() const override { return releases_; }
  void TypedWhileStopped(std::size_t byte_count) override { typed_in_line_mode_ += byte_count; }

  // Every step of the decoding, swallowed sequences and late answers too
  // (for the key debugging aid). Nothing once the terminal has gone, or,
  // without `wait`, while no whole key has arrived.
  std::optional<DecodedBytes> NextDecoded(bool wait = true);

  KeyProtocol protocol() const { return protocol_; }

 private:
  std::optional<KeyEvent> NextKey(bool wait);
  Input Read(int timeout_ms);
  bool OnlyASequenceStartWaits();
  std::optional<vt::DecodeStep> DecodeWaiting();
  vt::DecodeStep Decode(vt::MoreBytes more) const;
  DecodedBytes Pass(std::size_t length);
  void Heed(const vt::Answer& answer);

  std::unique_ptr<ByteInput> bytes_;
  vt::TerminalInput& input_;
  int escape_delay_ms_;
  KeyProtocol protocol_;
  bool releases_;
  std::function<void()> push_kitty_flags_;
  std::function<void()> cursor_told_;
  vt::AltKeys alt_keys_;
  bool passing_long_sequence_ = false;
  std::size_t typed_in_line_mode_ = 0;
};

}  // namespace matice::posix
