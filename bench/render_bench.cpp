// What the terminal is sent: a full redraw of the two-matrix menu at N = 20
// through the cell model and the renderer, its reference (the same numbers
// written by std::to_chars), and the bytes of redraws that change nothing
// or k cells.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <string>

#include "backend/core/screen.h"
#include "backend/vt/renderer.h"
#include "console/console.h"
#include "main/menus.h"
#include "workspace/workspace.h"

namespace {

// The terminal's side of the console without a terminal: the cell model,
// and the renderer's bytes collected at each flush.
class RenderingBackend final : public matice::ConsoleBackend {
 public:
  RenderingBackend()
      : screen_(80, 25),
        renderer_(80, 25, matice::Position{1, 1}, matice::vt::Glyphs::kAsciiPlaceholders) {}

  const matice::Screen& screen() const { return screen_; }
  // The bytes one flush sends.
  std::size_t FlushedBytes() {
    const std::string bytes = renderer_.Render(screen_);
    return bytes.size();
  }

  void Write(std::string_view bytes) override { screen_.Write(bytes); }
  void Clear() override { screen_.Clear(); }
  void Flush() override { FlushedBytes(); }
  std::optional<matice::KeyEvent> NextKeyEvent() override { return std::nullopt; }
  bool ReportsKeyReleases() const override { return false; }
  std::uint32_t TickCount() override { return 1000; }
  void WriteError(std::string_view) override {}
  [[noreturn]] void Exit(int) override { std::abort(); }

 private:
  matice::Screen screen_;
  matice::vt::Renderer renderer_;
};

void PrepareTwentyByTwenty(RenderingBackend& backend) {
  matice::BindConsole(backend);
  matice::ResetWorkspace();
  matice::N = 20;
  matice::SetRandomSeed(1000);
  for (matice::MATICA* M : {&matice::M1, &matice::M2, &matice::M3}) {
    for (int I = 1; I <= 20; ++I) {
      for (int J = 1; J <= 20; ++J) (*M)(I, J) = matice::Random(2000) / 10.0 - 100;
    }
  }
}

// Cells that differ between two states of the window, and the runs they form.
struct Change {
  int cells = 0;
  int runs = 0;
};

Change Compare(const matice::Screen& before, const matice::Screen& after) {
  Change change;
  for (int row = 1; row <= after.height(); ++row) {
    bool in_run = false;
    for (int column = 1; column <= after.width(); ++column) {
      const bool differs = before.at(column, row) != after.at(column, row);
      change.cells += differs;
      change.runs += differs && !in_run;
      in_run = differs;
    }
  }
  return change;
}

void BM_TwoMatrixPass(benchmark::State& state) {
  RenderingBackend backend;
  PrepareTwentyByTwenty(backend);
  std::size_t bytes = 0;
  int pass = 0;
  for (auto _ : state) {
    // Every other pass shows a different last element, so each one sends a change.
    matice::M3(20, 20) = static_cast<double>(++pass % 2);
    matice::ShowTwoMatrixMenu();
    bytes = backend.FlushedBytes();
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_TwoMatrixPass);

// The reference for the pass, measured beside it: the same 1,200 numbers
// written with std::to_chars into one buffer, as the pass writes them into
// the cell model.
void BM_ToCharsPassNumbers(benchmark::State& state) {
  RenderingBackend backend;
  PrepareTwentyByTwenty(backend);
  std::array<char, 1200 * 16> text{};
  for (auto _ : state) {
    char* end = text.data();
    for (const matice::MATICA* M : {&matice::M1, &matice::M2, &matice::M3}) {
      for (int I = 1; I <= 20; ++I) {
        for (int J = 1; J <= 20; ++J) {
          end =
              std::to_chars(end, text.data() + text.size(), (*M)(I, J), std::chars_format::fixed, 2)
                  .ptr;
        }
      }
    }
    benchmark::DoNotOptimize(text.data());
    benchmark::DoNotOptimize(end);
  }
}
BENCHMARK(BM_ToCharsPassNumbers);

void BM_FirstFullPassBytes(benchmark::State& state) {
  std::size_t bytes = 0;
  for (auto _ : state) {
    RenderingBackend backend;
    PrepareTwentyByTwenty(backend);
    matice::ShowTwoMatrixMenu();
    bytes = backend.FlushedBytes();
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_FirstFullPassBytes)->Iterations(20);

void BM_UnchangedRedrawBytes(benchmark::State& state) {
  RenderingBackend backend;
  PrepareTwentyByTwenty(backend);
  matice::ShowTwoMatrixMenu();
  backend.FlushedBytes();
  std::size_t bytes = 0;
  for (auto _ : state) {
    matice::ShowTwoMatrixMenu();
    bytes = backend.FlushedBytes();
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_UnchangedRedrawBytes);

// An invalid key at the two-matrix menu at N = `range(0)`: its message, the
// Enter that ends the wait, and the redraw that takes the message away.
void BM_InvalidKeyBytes(benchmark::State& state) {
  RenderingBackend backend;
  PrepareTwentyByTwenty(backend);
  matice::N = static_cast<std::int32_t>(state.range(0));
  matice::ShowTwoMatrixMenu();
  backend.FlushedBytes();
  std::size_t bytes = 0;
  Change change;
  for (auto _ : state) {
    const matice::Screen menu = backend.screen();
    matice::WriteLine("Nespravna volba");
    const Change message = Compare(menu, backend.screen());
    const matice::Screen with_message = backend.screen();
    bytes = backend.FlushedBytes();
    matice::WriteLineEnd();  // the echo of Enter
    matice::ShowTwoMatrixMenu();
    const Change redraw = Compare(with_message, backend.screen());
    bytes += backend.FlushedBytes();
    change = {message.cells + redraw.cells, message.runs + redraw.runs};
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  state.counters["cells"] = change.cells;
  state.counters["runs"] = change.runs;
}
BENCHMARK(BM_InvalidKeyBytes)->Arg(0)->Arg(2)->Arg(20);

// k cells of a blank window changed in runs of 8, then one flush.
void BM_ChangedCellsBytes(benchmark::State& state) {
  RenderingBackend backend;
  PrepareTwentyByTwenty(backend);
  matice::ClrScr();
  backend.FlushedBytes();
  const int cells = static_cast<int>(state.range(0));
  std::size_t bytes = 0;
  Change change;
  char fill = 'a';
  for (auto _ : state) {
    const matice::Screen before = backend.screen();
    fill = fill == 'a' ? 'b' : 'a';
    matice::ClrScr();
    for (int done = 0; done < cells; done += 8) {
      matice::WriteText(std::string(static_cast<std::size_t>(std::min(8, cells - done)), fill));
      matice::WriteText("    ");
    }
    change = Compare(before, backend.screen());
    bytes = backend.FlushedBytes();
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  state.counters["cells"] = change.cells;
  state.counters["runs"] = change.runs;
}
BENCHMARK(BM_ChangedCellsBytes)->Arg(1)->Arg(16)->Arg(160)->Arg(800);

}  // namespace
