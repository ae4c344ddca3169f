/*
 * Carries the console's calls over to the page's JavaScript object and turns its answers into C++
 * values. The JavaScript bodies sit in the EM_JS and EM_ASYNC_JS functions, which the functions of
 * the namespace wrap. Text crosses as an address in the module's memory with a byte count. The two
 * asynchronous calls suspend the C++ stack on a promise; the others run straight through.
 */
#include "page_host.h"

#include <emscripten.h>

#include <array>

// The page gives its half as `Module.maticeHost`; see web/matice-page.js.
// clang-format off
EM_JS(int, matice_terminal_columns, (), { return Module.maticeHost.columns; });
EM_JS(int, matice_terminal_rows, (), { return Module.maticeHost.rows; });
// slice copies the bytes out of the module's memory, so the page can keep them after the caller's
// buffer is gone.
EM_JS(void, matice_show, (const char* bytes, int size), {
  Module.maticeHost.write(HEAPU8.slice(bytes, bytes + size));
});
EM_JS(void, matice_show_error, (const char* bytes, int size), {
  Module.maticeHost.writeError(HEAPU8.slice(bytes, bytes + size));
});
EM_ASYNC_JS(void, matice_wait_for_input, (), { await Module.maticeHost.inputArrived(); });
EM_JS(int, matice_has_input, (), { return Module.maticeHost.hasInput() ? 1 : 0; });
// The strings go into the caller's buffers, cut to fit with their terminating zero, and a missing
// one becomes empty. The flags come back as one sum: a keydown with Shift held gives 2 + 16 = 18.
EM_JS(int, matice_take_input, (char* code, int code_size, char* text, int text_size), {
  const input = Module.maticeHost.takeInput();
  stringToUTF8(input.code || "", code, code_size);
  stringToUTF8(input.text || "", text, text_size);
  return (input.paste ? 1 : 0) | (input.down ? 2 : 0) | (input.altKey ? 4 : 0) |
         (input.ctrlKey ? 8 : 0) | (input.shiftKey ? 16 : 0);
});
EM_JS(double, matice_page_milliseconds, (), { return performance.now(); });
EM_JS(void, matice_report_exit, (int status), { Module.maticeHost.exited(status); });
// The promise never resolves, so the await never hands control back to C++.
EM_ASYNC_JS(void, matice_suspend, (), { await new Promise(() => {}); });
// clang-format on

namespace matice::web {
namespace {

// The page cuts text into pieces that fit, at four bytes a character.
constexpr std::size_t kTextCapacity = 4 * 1024 + 1;
// Includes the terminating zero, which leaves 63 bytes for the code itself.
constexpr std::size_t kCodeCapacity = 64;

// The bits have to match the numbers written out in matice_take_input, whose JavaScript cannot see
// this enum.
enum InputFlag : int { kPaste = 1, kDown = 2, kAlt = 4, kCtrl = 8, kShift = 16 };

}  // namespace

int TerminalColumns() {
  return matice_terminal_columns();
}

int TerminalRows() {
  return matice_terminal_rows();
}

void ShowOnTerminal(std::string_view bytes) {
  if (!bytes.empty()) matice_show(bytes.data(), static_cast<int>(bytes.size()));
}

void ShowError(std::string_view text) {
  matice_show_error(text.data(), static_cast<int>(text.size()));
}

void WaitForPageInput() {
  matice_wait_for_input();
}

bool PageHasInput() {
  return matice_has_input() != 0;
}

PageInput TakePageInput() {
  std::array<char, kCodeCapacity> code{};
  std::array<char, kTextCapacity> text{};
  const int flags = matice_take_input(code.data(), static_cast<int>(code.size()), text.data(),
                                      static_cast<int>(text.size()));
  // The strings are copied from the local buffers up to the first zero byte, so the result
  // outlives them.
  return PageInput{
      .paste = (flags & kPaste) != 0,
      .down = (flags & kDown) != 0,
      .alt = (flags & kAlt) != 0,
      .ctrl = (flags & kCtrl) != 0,
      .shift = (flags & kShift) != 0,
      .code = code.data(),
      .text = text.data(),
  };
}

double PageMilliseconds() {
  return matice_page_milliseconds();
}

void ReportExit(int status) {
  matice_report_exit(status);
}

void SuspendForGood() {
  matice_suspend();
}

}  // namespace matice::web
