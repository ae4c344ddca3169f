// A fixture for tests that drive the console layer: a scripted backend bound
// as the console.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "console/console.h"
#include "scripted_backend.h"

namespace matice::testing {

class ScriptedConsoleTest : public ::testing::Test {
 protected:
  explicit ScriptedConsoleTest(int width = 80, int height = 25, bool releases = false)
      : backend_(width, height, releases) {
    BindConsole(backend_);
  }

  ScriptedBackend& keys() { return backend_; }
  const Screen& screen() const { return backend_.screen(); }

  // Runs `body`; the exit status when it ended the process, else nothing.
  static std::optional<int> ExitStatusOf(const std::function<void()>& body) {
    try {
      body();
    } catch (const ScriptedExit& exit) {
      return exit.status;
    }
    return std::nullopt;
  }

  // The window's rows without trailing blanks, down to the last non-empty row.
  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    for (int row = 1; row <= screen().height(); ++row) {
      std::string text = screen().RowText(row);
      text.erase(text.find_last_not_of(' ') + 1);
      rows.push_back(text);
    }
    while (!rows.empty() && rows.back().empty()) rows.pop_back();
    return rows;
  }

  // Everything written, with CR LF as "\n" and a clear of the window as "\f".
  std::string Transcript() const {
    std::string result;
    for (char byte : backend_.transcript()) {
      if (byte != '\r') result += byte;
    }
    return result;
  }

  // What was written since the last clear of the window, with CR LF as "\n".
  std::string TextSinceClear() const {
    const std::string all = Transcript();
    const std::size_t clear = all.find_last_of('\f');
    return clear == std::string::npos ? all : all.substr(clear + 1);
  }

 private:
  ScriptedBackend backend_;
};

}  // namespace matice::testing
