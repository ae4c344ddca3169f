// The console backend for Windows. Input and output are each the console
// or not, chosen apart, as on any other system:
//
//   keys from the console      its key events, releases included
//   keys from a file or pipe   every byte a key; LF, CR and CR LF are Enter;
//                              the end of input ends the program
//   screen on the console      the cell model, shown in the console window
//   output to a file or pipe   a plain transcript (plain/transcript.h)
//
// A standard stream that is missing altogether is the console's, opened by
// name; without a console the program cannot run then.
#include <windows.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "backend/core/key_source.h"
#include "backend/core/output_sink.h"
#include "backend/core/platform_backend.h"
#include "backend/plain/stream_keys.h"
#include "backend/vt/glyphs.h"
#include "cell_presenter.h"
#include "closing_wait.h"
#include "console_handles.h"
#include "console_input.h"
#include "console_screen.h"
#include "handle_io.h"
#include "messages/catalog.h"
#include "transcript_output.h"

namespace matice {
namespace {

using windows::OwnedHandle;
using windows::StreamKind;

class WindowsBackend final : public ConsoleBackend {
 public:
  WindowsBackend(OwnedHandle console_input, std::unique_ptr<KeySource> keys,
                 OwnedHandle console_output, std::unique_ptr<OutputSink> output)
      : console_input_(std::move(console_input)),
        keys_(std::move(keys)),
        console_output_(std::move(console_output)),
        output_(std::move(output)) {}

  void Write(std::string_view bytes) override { output_->Write(bytes); }
  void Clear() override { output_->Clear(); }
  void Flush() override { output_->Flush(); }

  std::optional<KeyEvent> NextKeyEvent() override { return keys_->Next(); }
  std::optional<KeyEvent> ArrivedKeyEvent() override { return keys_->Arrived(); }
  bool ReportsKeyReleases() const override { return keys_->ReportsKeyReleases(); }

  std::uint32_t TickCount() override { return GetTickCount(); }

  // The report goes through the standard error handle: on the console it
  // shows at the cursor, where the last output ended, and leaves the cursor
  // below it.
  void WriteError(std::string_view text) override {
    output_->FlushAll();
    windows::WriteAllIfPossible(GetStdHandle(STD_ERROR_HANDLE), text);
    output_->AfterErrorReport();
    reported_ = true;
  }

  [[noreturn]] void Exit(int status) override {
    output_->FlushAll();
    if (reported_) KeepTheReportInView();
    ExitProcess(static_cast<UINT>(status));
  }

 private:
  void KeepTheReportInView() {
    const HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
    const bool keys_from_console = console_input_.valid();
    const bool report_on_console = windows::KindOf(error) == StreamKind::kConsole;
    if (windows::WaitsBeforeClosing(keys_from_console, report_on_console,
                                    windows::ConsoleProcesses())) {
      windows::WaitForAnyKey(console_input_.get(), error);
    }
  }

  OwnedHandle console_input_;  // not valid when the keys come from elsewhere
  std::unique_ptr<KeySource> keys_;
  OwnedHandle console_output_;  // not valid when the output goes elsewhere
  std::unique_ptr<OutputSink> output_;
  bool reported_ = false;
};

// A program started without a console (detached, or as a service) has no
// window to work in, unless both its input and its output are redirected.
[[noreturn]] void StopWithoutConsole() {
  const std::string message =
      "matice: " + messages::Translate("this program needs a console window") + "\r\n";
  windows::WriteAllIfPossible(GetStdHandle(STD_ERROR_HANDLE), message);
  ExitProcess(1);
}

vt::Glyphs GlyphsOfLocale() {
  return vt::GlyphsForLocale(std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG"));
}

}  // namespace

std::unique_ptr<ConsoleBackend> CreatePlatformBackend() {
  const HANDLE standard_input = GetStdHandle(STD_INPUT_HANDLE);
  const HANDLE standard_output = GetStdHandle(STD_OUTPUT_HANDLE);

  OwnedHandle console_input(INVALID_HANDLE_VALUE);
  std::unique_ptr<KeySource> keys;
  if (windows::KindOf(standard_input) == StreamKind::kRedirected) {
    keys = std::make_unique<plain::StreamKeySource>(
        [standard_input](std::string& into) { return windows::ReadSome(standard_input, into); });
  } else {
    console_input = windows::ConsoleInput(standard_input);
    if (!console_input.valid()) StopWithoutConsole();
    keys = std::make_unique<windows::ConsoleKeySource>(console_input.get());
  }

  OwnedHandle console_output(INVALID_HANDLE_VALUE);
  std::unique_ptr<OutputSink> output;
  if (windows::KindOf(standard_output) == StreamKind::kRedirected) {
    output = std::make_unique<windows::TranscriptOutput>(standard_output, GlyphsOfLocale());
  } else {
    console_output = windows::ConsoleOutput(standard_output);
    std::optional<windows::ConsoleWindow> window = windows::ConsoleWindow::Of(console_output.get());
    if (!window) StopWithoutConsole();
    output = std::make_unique<windows::ConsoleScreen>(windows::CellPresenter(*window));
  }
  return std::make_unique<WindowsBackend>(std::move(console_input), std::move(keys),
                                          std::move(console_output), std::move(output));
}

}  // namespace matice
