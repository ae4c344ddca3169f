// The console backend in a web page. The page's terminal is a VT terminal,
// shown from the cell model by the same renderer as a POSIX terminal; keys
// are the page's keyboard events, mapped onto the PC keyboard, releases
// included. A wait for a key suspends the program (Asyncify) and lets the
// page run until it has input.
#include <cstdint>
#include <cstdio>
#include <deque>
#include <vector>

#include "backend/core/platform_backend.h"
#include "backend/core/screen.h"
#include "backend/vt/renderer.h"
#include "dom_keys.h"
#include "page_host.h"

namespace matice {
namespace {

// The page starts every run on a freshly reset terminal.
constexpr Position kStartingCursor{1, 1};

class WebBackend final : public ConsoleBackend {
 public:
  WebBackend(int width, int height)
      : screen_(width, height, kStartingCursor),
        renderer_(width, height, kStartingCursor, vt::Glyphs::kCodePage437) {}

  void Write(std::string_view bytes) override { screen_.Write(bytes); }
  void Clear() override { screen_.Clear(); }
  void Flush() override {
    if (!report_shown_) web::ShowOnTerminal(renderer_.Render(screen_));
  }

  std::optional<KeyEvent> NextKeyEvent() override {
    for (;;) {
      if (std::optional<KeyEvent> event = ArrivedKeyEvent()) return event;
      web::WaitForPageInput();
    }
  }
  // What the page has queued is taken without suspending the program.
  std::optional<KeyEvent> ArrivedKeyEvent() override {
    for (;;) {
      if (!pasted_.empty()) {
        const KeyEvent event = pasted_.front();
        pasted_.pop_front();
        return event;
      }
      if (!web::PageHasInput()) return std::nullopt;
      const web::PageInput input = web::TakePageInput();
      if (input.paste) {
        const std::vector<KeyEvent> typed = web::PastedKeyEvents(input.text);
        pasted_.insert(pasted_.end(), typed.begin(), typed.end());
      } else if (std::optional<KeyEvent> event = mapper_.Map(input.AsDomKeyEvent())) {
        return event;
      }
    }
  }
  bool ReportsKeyReleases() const override { return true; }

  std::uint32_t TickCount() override {
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(web::PageMilliseconds()));
  }

  // The report continues on the terminal where the program's output ended.
  void WriteError(std::string_view text) override {
    Flush();
    web::ShowError(text);
    // Nothing is drawn after the report: the cursor stays below it, where
    // the report left it.
    report_shown_ = true;
  }

  [[noreturn]] void Exit(int status) override {
    Flush();
    web::ReportExit(status);
    // Ending the runtime from inside a resumed wait would unwind through
    // the suspended frames; the program simply never runs again.
    for (;;) web::SuspendForGood();
  }

 private:
  Screen screen_;
  vt::Renderer renderer_;
  bool report_shown_ = false;
  web::DomKeyMapper mapper_;
  std::deque<KeyEvent> pasted_;
};

}  // namespace

// The page gives the program no standard streams of its own to lose.
void PrepareStandardStreams() {}

bool WriteStandardText(StandardStream stream, std::string_view text) {
  std::FILE* file = stream == StandardStream::kOutput ? stdout : stderr;
  return std::fwrite(text.data(), 1, text.size(), file) == text.size() && std::fflush(file) == 0;
}

std::unique_ptr<ConsoleBackend> CreatePlatformBackend() {
  return std::make_unique<WebBackend>(web::TerminalColumns(), web::TerminalRows());
}

}  // namespace matice
