// Heavy screens: the two-matrix menu at N = 20 drawn again after a sum,
// after a product and after new random matrices, over and over, in a window
// of the size asked for. Every field of two matrices changes at each step,
// and at 20 x 20 the rows are longer than most windows are wide, so a
// window shows a different part of them each time.
//
// Each flush (the renderer's bytes, and their write to standard output, a
// pty) is timed in CPU time, and so is each whole step (the operation, the
// redraw into the cell model and the flush). The screens go into a screen
// script, as render_steps writes it, from which ncurses_peer draws the same
// screens and times its doupdate.
//
// Usage: heavy_screens WIDTH HEIGHT CYCLES SCRIPT TIMES
// TIMES gets one line per timed step: "LABEL FLUSH_NS STEP_NS BYTES".
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "backend/core/backend.h"
#include "backend/core/screen.h"
#include "backend/vt/glyphs.h"
#include "backend/vt/renderer.h"
#include "console/console.h"
#include "io/generation.h"
#include "main/menus.h"
#include "operations/operations.h"
#include "workspace/workspace.h"

namespace {

std::int64_t CpuNs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

void WriteAll(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (written <= 0) std::exit(1);
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

class TimedBackend final : public matice::ConsoleBackend {
 public:
  TimedBackend(int width, int height)
      : screen_(width, height, {1, 1}),
        renderer_(width, height, matice::Position{1, 1}, matice::vt::Glyphs::kAsciiPlaceholders) {}

  void Write(std::string_view bytes) override { screen_.Write(bytes); }
  void Clear() override { screen_.Clear(); }
  void Flush() override {
    const std::int64_t start = CpuNs();
    const std::string bytes = renderer_.Render(screen_);
    WriteAll(bytes);
    flush_ns_ = CpuNs() - start;
    bytes_ = bytes.size();
  }
  std::optional<matice::KeyEvent> NextKeyEvent() override { return std::nullopt; }
  bool ReportsKeyReleases() const override { return false; }
  std::uint32_t TickCount() override { return 1000; }
  void WriteError(std::string_view) override {}
  [[noreturn]] void Exit(int) override { std::abort(); }

  const matice::Screen& screen() const { return screen_; }
  std::int64_t flush_ns() const { return flush_ns_; }
  std::size_t bytes() const { return bytes_; }

 private:
  matice::Screen screen_;
  matice::vt::Renderer renderer_;
  std::int64_t flush_ns_ = 0;
  std::size_t bytes_ = 0;
};

void Record(const matice::Screen& screen, const std::string& label, std::ostream& script) {
  const matice::Position cursor = screen.cursor();
  script << "step " << label << " 0 " << cursor.column << ' ' << cursor.row << '\n';
  std::string text;
  for (int row = 1; row <= screen.height(); ++row) {
    for (int column = 1; column <= screen.width(); ++column) {
      const matice::Cell& cell = screen.at(column, row);
      text += cell.drawn ? static_cast<char>(cell.byte) : ' ';
    }
    text += '\n';
  }
  script << text;
}

void Step(int step) {
  using namespace matice;
  switch (step % 3) {
    case 0:
      SUCETDVOCHMATIC(M1, M2, M3);
      break;
    case 1:
      SUCINDVOCHMATIC(M1, M2, M3);
      break;
    default:
      GENERUJMATICU(M1);
      GENERUJMATICU(M2);
      break;
  }
}

constexpr const char* kLabels[] = {"sum", "product", "generate"};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::cerr << "usage: heavy_screens WIDTH HEIGHT CYCLES SCRIPT TIMES\n";
    return 2;
  }
  const int width = std::atoi(argv[1]);
  const int height = std::atoi(argv[2]);
  const int cycles = std::atoi(argv[3]);
  std::ofstream script(argv[4]);
  std::ofstream times(argv[5]);
  TimedBackend backend(width, height);
  matice::BindConsole(backend);
  matice::ResetWorkspace();
  matice::N = 20;
  matice::SetRandomSeed(1000);
  matice::GENERUJMATICU(matice::M1);
  matice::GENERUJMATICU(matice::M2);
  matice::ShowTwoMatrixMenu();
  backend.Flush();
  Record(backend.screen(), "start", script);
  for (int step = 0; step < 3 * cycles; ++step) {
    const std::int64_t start = CpuNs();
    Step(step);
    matice::ShowTwoMatrixMenu();
    backend.Flush();
    const std::int64_t step_ns = CpuNs() - start;
    times << kLabels[step % 3] << ' ' << backend.flush_ns() << ' ' << step_ns << ' '
          << backend.bytes() << '\n';
    Record(backend.screen(), kLabels[step % 3], script);
  }
  return script && times ? 0 : 1;
}
