#include <windows.h>

#include <string_view>
#include <utility>

#include "cell_presenter.h"
#include "console/core/platform_backend.h"
#include "console/core/screen.h"
#include "console_handles.h"
#include "console_input.h"

namespace matice {
namespace {

using windows::CellPresenter;
using windows::ConsoleHandles;

// Output is placed into the cell model as it is written and reaches the
// console at each flush, which comes before every wait for a key: keys
// already in the input buffer are handled first.
class WindowsBackend final : public ConsoleBackend {
 public:
  WindowsBackend(ConsoleHandles handles, CellPresenter presenter)
      : handles_(std::move(handles)),
        presenter_(std::move(presenter)),
        model_(presenter_.NewModel()) {}

  void Write(std::string_view bytes) override { model_.Write(bytes); }
  void Clear() override {
    model_.Clear();
    presenter_.Clear();
  }
  void Flush() override { presenter_.Present(model_); }

  std::optional<KeyEvent> NextKeyEvent() override {
    return windows::NextConsoleKeyEvent(handles_.input.get());
  }
  std::optional<KeyEvent> ArrivedKeyEvent() override {
    return windows::ArrivedConsoleKeyEvent(handles_.input.get());
  }
  bool ReportsKeyReleases() const override { return true; }

  std::uint32_t TickCount() override { return GetTickCount(); }

  // The report goes through the standard error handle: on the console it
  // shows at the cursor, where the last output ended.
  void WriteError(std::string_view text) override {
    Flush();
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), text.data(), static_cast<DWORD>(text.size()),
              &written, nullptr);
  }

  [[noreturn]] void Exit(int status) override {
    Flush();
    ExitProcess(static_cast<UINT>(status));
  }

 private:
  ConsoleHandles handles_;
  CellPresenter presenter_;
  Screen model_;
};

// A program started without a console (detached, or as a service) has no
// window to work in.
[[noreturn]] void StopWithoutConsole() {
  constexpr std::string_view kMessage = "matice: this program needs a console window\r\n";
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_ERROR_HANDLE), kMessage.data(), kMessage.size(), &written, nullptr);
  ExitProcess(1);
}

}  // namespace

std::unique_ptr<ConsoleBackend> CreatePlatformBackend() {
  std::optional<ConsoleHandles> handles = windows::OpenConsoleHandles();
  if (!handles) StopWithoutConsole();
  std::optional<windows::ConsoleWindow> window = windows::ConsoleWindow::Of(handles->output.get());
  if (!window) StopWithoutConsole();
  return std::make_unique<WindowsBackend>(std::move(*handles), CellPresenter(*window));
}

}  // namespace matice
