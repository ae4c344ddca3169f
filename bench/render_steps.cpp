// The screens of a scripted session, and the bytes the renderer sends for
// each. The program runs twice on one 80 x 25 window, with two matrices and
// then with one and the solver, driven by a fixed list of keys. At every
// flush the renderer's bytes go to standard output followed by a step
// mark, and the screen goes into the screen script (the file named by the
// first argument), from which ncurses_peer draws the same screens.
//
// Script format, per step: "step LABEL REPAINT COLUMN ROW", then one line
// of exactly 80 bytes per row. REPAINT 1 marks a step after which the
// terminal's content was lost (a resize): both sides repaint it whole.
#include <unistd.h>

#include <cstdio>
#include <deque>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "backend/core/backend.h"
#include "backend/core/pc_keyboard.h"
#include "backend/core/screen.h"
#include "backend/vt/glyphs.h"
#include "backend/vt/renderer.h"
#include "console/console.h"
#include "main/menus.h"
#include "workspace/workspace.h"

namespace {

constexpr int kWidth = 80;
constexpr int kHeight = 25;
constexpr std::string_view kStepMark = "\x1b_step\x1b\\";

struct ProgramEnded {};

// One key press of the script, or (no event) the terminal's content lost.
struct ScriptedKey {
  std::string label;
  std::optional<matice::KeyEvent> event;
};

class Session {
 public:
  Session& Type(const std::string& label, std::string_view text) {
    for (char c : text) Press(label, static_cast<std::uint8_t>(c));
    return *this;
  }
  Session& Press(const std::string& label, std::uint8_t character) {
    keys_.push_back({label, matice::KeyEvent{.character = character,
                                             .scan_code = matice::pc::ScanCodeOf(character)}});
    return *this;
  }
  Session& ContentLost(const std::string& label) {
    keys_.push_back({label, std::nullopt});
    return *this;
  }
  // Each value on a line of its own, as the entry prompts ask for them; the
  // last Enter brings the redraw, labelled `redraw`.
  Session& Values(const std::string& label, std::initializer_list<std::string_view> values,
                  const std::string& redraw) {
    for (std::string_view value : values) Type(label, value).Press(label, 13);
    keys_.back().label = redraw;
    return *this;
  }

  std::deque<ScriptedKey>& keys() { return keys_; }

 private:
  std::deque<ScriptedKey> keys_;
};

class RecordingBackend final : public matice::ConsoleBackend {
 public:
  RecordingBackend(std::deque<ScriptedKey>& keys, std::ostream& script)
      : screen_(kWidth, kHeight, {1, 1}),
        renderer_(kWidth, kHeight, matice::Position{1, 1}, matice::vt::Glyphs::kAsciiPlaceholders),
        keys_(keys),
        script_(script) {}

  void Write(std::string_view bytes) override { screen_.Write(bytes); }
  void Clear() override { screen_.Clear(); }
  void Flush() override {
    Send(renderer_.Render(screen_));
    Record();
  }
  std::optional<matice::KeyEvent> NextKeyEvent() override {
    while (!keys_.empty() && !keys_.front().event) {
      label_ = keys_.front().label;
      keys_.pop_front();
      renderer_.Forget(kWidth, kHeight);
      repaint_ = true;
      Flush();
    }
    if (keys_.empty()) throw ProgramEnded{};
    label_ = keys_.front().label;
    const matice::KeyEvent event = *keys_.front().event;
    keys_.pop_front();
    return event;
  }
  // Where the first step's bytes begin.
  void MarkStart() { Send({}); }
  bool ReportsKeyReleases() const override { return false; }
  std::uint32_t TickCount() override { return 1000; }
  void WriteError(std::string_view) override {}
  [[noreturn]] void Exit(int) override { throw ProgramEnded{}; }

 private:
  static void Send(std::string bytes) {
    bytes += kStepMark;
    for (std::size_t done = 0; done < bytes.size();) {
      const ssize_t written = ::write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
      if (written <= 0) throw ProgramEnded{};
      done += static_cast<std::size_t>(written);
    }
  }

  void Record() {
    const matice::Position cursor = screen_.cursor();
    script_ << "step " << label_ << ' ' << repaint_ << ' ' << cursor.column << ' ' << cursor.row
            << '\n';
    for (int row = 1; row <= kHeight; ++row) {
      for (int column = 1; column <= kWidth; ++column) {
        const matice::Cell& cell = screen_.at(column, row);
        script_ << (cell.drawn
                        ? matice::vt::GlyphOf(cell.byte, matice::vt::Glyphs::kAsciiPlaceholders)
                        : " ");
      }
      script_ << '\n';
    }
    repaint_ = false;
  }

  matice::Screen screen_;
  matice::vt::Renderer renderer_;
  std::deque<ScriptedKey>& keys_;
  std::ostream& script_;
  std::string label_ = "menu";
  bool repaint_ = false;
};

// Two matrices: the menu, the dimension prompt and 3 x 3 zeros, an
// identical redraw, a message and its erasure, the line editor, the jump
// to 20 x 20 and its repaint after a resize, and a 2 x 2 matrix typed in
// while the window scrolls.
void TwoMatrixSession(Session& s) {
  s.Type("digits", "2").Press("menu", 13);
  s.Press("menu", 'a').Type("digits", "3").Press("menu", 13);
  s.Press("identical-redraw", 'h');
  s.Press("message", 'x').Press("message", 13);
  s.Press("menu", 'a').Type("digits", "12").Press("backspace", 8).Press("backspace", 8);
  s.Type("digits", "45").Press("esc", 27).Type("digits", "20").Press("jump-to-20x20", 13);
  s.ContentLost("resize-repaint");
  s.Press("menu", 'a').Type("digits", "2").Press("menu", 13);
  s.Press("matrix-typed-in", 'b');
  s.Values("matrix-typed-in", {"1", "2", "3", "4"}, "redraw-after-entry");
  s.Press("menu", 'z');
}

// One matrix in the augmented view: three systems typed in, each solved,
// with the three verdicts and a solution, and the redraw after each.
void SolverSession(Session& s) {
  s.Type("digits", "1").Press("menu", 13).Type("digits", "0").Press("menu", 13);
  s.Press("menu", 'a').Type("digits", "2").Press("menu", 13);
  for (auto values : {std::initializer_list<std::string_view>{"1", "1", "2", "2", "2", "4"},
                      std::initializer_list<std::string_view>{"1", "1", "2", "2", "2", "5"},
                      std::initializer_list<std::string_view>{"2", "1", "3", "1", "-1", "0"},
                      std::initializer_list<std::string_view>{"2", "1", "3", "0", "1", "1"}}) {
    s.Press("matrix-typed-in", 'i').Values("matrix-typed-in", values, "redraw-after-entry");
    s.Press("solver-verdict", 'j').Press("menu", 13);
  }
  s.Press("menu", 'z');
}

void Run(RecordingBackend& backend) {
  matice::BindConsole(backend);
  matice::ResetWorkspace();
  try {
    matice::RunProgram();
  } catch (const ProgramEnded&) {
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: render_steps SCRIPT\n";
    return 2;
  }
  std::ofstream script(argv[1]);
  Session session;
  TwoMatrixSession(session);
  SolverSession(session);
  RecordingBackend backend(session.keys(), script);
  backend.MarkStart();
  Run(backend);  // ends at the first session's z
  Run(backend);
  return script ? 0 : 1;
}
