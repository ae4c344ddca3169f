// A console window larger than the program ever takes: only its top-left
// corner of 1000 x 1000 cells is the program's window, as on a terminal.
// The screen buffer is the test's own, the standard output for the time of
// the test; it is filled with '#' first, so that cells the program does
// not touch show.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>

#include "backend/core/platform_backend.h"
#include "backend/core/screen.h"
#include "console/console.h"

namespace matice {
namespace {

constexpr SHORT kSide = kMaxWindowSide;
constexpr COORD kHugeBuffer{kSide + 100, kSide + 60};
constexpr SMALL_RECT kHugeWindow{0, 0, kHugeBuffer.X - 1, kHugeBuffer.Y - 1};
constexpr char kOutside = '#';

class WindowCapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    buffer_ =
        CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, CONSOLE_TEXTMODE_BUFFER, nullptr);
    ASSERT_NE(buffer_, INVALID_HANDLE_VALUE) << "no console: run this test on a terminal";
    ASSERT_TRUE(SetConsoleScreenBufferSize(buffer_, kHugeBuffer));
    if (!SetConsoleWindowInfo(buffer_, TRUE, &kHugeWindow)) {
      GTEST_SKIP() << "this console allows no window of " << kHugeBuffer.X << " x "
                   << kHugeBuffer.Y;
    }
    DWORD written = 0;
    FillConsoleOutputCharacterA(buffer_, kOutside, kHugeBuffer.X * kHugeBuffer.Y, COORD{0, 0},
                                &written);
    previous_output_ = GetStdHandle(STD_OUTPUT_HANDLE);
    SetStdHandle(STD_OUTPUT_HANDLE, buffer_);
  }

  void TearDown() override {
    backend_.reset();
    if (previous_output_ != INVALID_HANDLE_VALUE) SetStdHandle(STD_OUTPUT_HANDLE, previous_output_);
    CloseHandle(buffer_);
  }

  void StartProgram(COORD cursor) {
    ASSERT_TRUE(SetConsoleCursorPosition(buffer_, cursor));
    backend_ = CreatePlatformBackend();
    BindConsole(*backend_);
  }

  char CellAt(SHORT x, SHORT y) const {
    char cell = 0;
    DWORD read = 0;
    ReadConsoleOutputCharacterA(buffer_, &cell, 1, COORD{x, y}, &read);
    return cell;
  }

  COORD Cursor() const {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    GetConsoleScreenBufferInfo(buffer_, &info);
    return info.dwCursorPosition;
  }

  ConsoleBackend& backend() { return *backend_; }

 private:
  HANDLE buffer_ = INVALID_HANDLE_VALUE;
  HANDLE previous_output_ = INVALID_HANDLE_VALUE;
  std::unique_ptr<ConsoleBackend> backend_;
};

TEST_F(WindowCapTest, TextWrapsAtTheThousandthColumn) {
  StartProgram(COORD{0, 0});
  WriteText(std::string(kSide, 'a') + "b");
  backend().Flush();
  EXPECT_EQ(CellAt(kSide - 1, 0), 'a');
  EXPECT_EQ(CellAt(kSide, 0), kOutside);
  EXPECT_EQ(CellAt(0, 1), 'b');
}

TEST_F(WindowCapTest, ClearBlanksTheThousandRowsOnly) {
  StartProgram(COORD{0, 0});
  ClrScr();
  backend().Flush();
  EXPECT_EQ(CellAt(kSide - 1, kSide - 1), ' ');
  EXPECT_EQ(CellAt(kSide, 0), kOutside);
  EXPECT_EQ(CellAt(0, kSide), kOutside);
}

// The console's cursor beyond the window is taken to be at its nearest edge.
TEST_F(WindowCapTest, ACursorBeyondTheWindowStartsAtItsEdge) {
  StartProgram(COORD{kSide + 50, kSide + 20});
  backend().Flush();
  EXPECT_EQ(Cursor().X, kSide - 1);
  EXPECT_EQ(Cursor().Y, kSide - 1);
}

}  // namespace
}  // namespace matice
