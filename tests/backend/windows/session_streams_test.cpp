// The Windows backend without a console: keys from a pipe as standard
// input, the transcript to a pipe as standard output, the report to a pipe
// as standard error, as in `type answers.txt | matice.exe | more`.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>

#include "backend/core/platform_backend.h"
#include "console/console.h"

namespace matice {
namespace {

struct Pipe {
  HANDLE read = INVALID_HANDLE_VALUE;
  HANDLE write = INVALID_HANDLE_VALUE;

  Pipe() { CreatePipe(&read, &write, nullptr, 0); }
  ~Pipe() {
    CloseWriteEnd();
    CloseHandle(read);
  }
  void CloseWriteEnd() {
    if (write != INVALID_HANDLE_VALUE) CloseHandle(write);
    write = INVALID_HANDLE_VALUE;
  }
  // What has arrived so far, without waiting.
  std::string Take() const {
    std::string bytes;
    DWORD waiting = 0;
    while (PeekNamedPipe(read, nullptr, 0, nullptr, &waiting, nullptr) && waiting > 0) {
      std::string chunk(waiting, '\0');
      DWORD got = 0;
      if (!ReadFile(read, chunk.data(), waiting, &got, nullptr)) break;
      bytes.append(chunk, 0, got);
    }
    return bytes;
  }
};

class SessionStreamsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = {GetStdHandle(STD_INPUT_HANDLE), GetStdHandle(STD_OUTPUT_HANDLE),
                 GetStdHandle(STD_ERROR_HANDLE)};
    SetStdHandle(STD_INPUT_HANDLE, keys_.read);
    SetStdHandle(STD_OUTPUT_HANDLE, output_.write);
    SetStdHandle(STD_ERROR_HANDLE, errors_.write);
    backend_ = CreatePlatformBackend();
    BindConsole(*backend_);
  }

  void TearDown() override {
    SetStdHandle(STD_INPUT_HANDLE, previous_[0]);
    SetStdHandle(STD_OUTPUT_HANDLE, previous_[1]);
    SetStdHandle(STD_ERROR_HANDLE, previous_[2]);
  }

  void Type(std::string_view bytes) {
    DWORD written = 0;
    ASSERT_TRUE(WriteFile(keys_.write, bytes.data(), bytes.size(), &written, nullptr));
  }

  std::string Characters() {
    std::string characters;
    while (std::optional<KeyEvent> key = backend().NextKeyEvent()) characters += key->character;
    return characters;
  }

  ConsoleBackend& backend() { return *backend_; }
  Pipe keys_;
  Pipe output_;
  Pipe errors_;

 private:
  std::array<HANDLE, 3> previous_{};
  std::unique_ptr<ConsoleBackend> backend_;
};

TEST_F(SessionStreamsTest, EachByteIsAKeyEachLineEndEnter) {
  Type("1\r\n2\n3\r\t\x1b");
  keys_.CloseWriteEnd();
  EXPECT_EQ(Characters(), "1\r2\r3\r\t\x1b");
  EXPECT_FALSE(backend().ReportsKeyReleases());
}

TEST_F(SessionStreamsTest, AnswersAreReadLineByLine) {
  Type("12 34\r\n\r\n7\n");
  EXPECT_EQ(ReadIntegerLine(), 12);
  EXPECT_EQ(ReadIntegerLine(), 7);
}

// Nothing follows the end of the input, however long the program waits.
TEST_F(SessionStreamsTest, TheEndOfTheInputEndsTheKeys) {
  Type("a");
  keys_.CloseWriteEnd();
  EXPECT_EQ(backend().NextKeyEvent()->character, 'a');
  EXPECT_EQ(backend().NextKeyEvent(), std::nullopt);
  EXPECT_EQ(backend().NextKeyEvent(), std::nullopt);
}

// Finished lines go out before each wait for a key; the unfinished one
// waits for its end, a clear, or the end of the transcript.
TEST_F(SessionStreamsTest, TranscriptGoesOutLineByLine) {
  WriteLine("menu");
  WriteText("a) ");
  backend().Flush();
  EXPECT_EQ(output_.Take(), "menu\n");
  ClrScr();
  WriteText("x");
  backend().Flush();
  EXPECT_EQ(output_.Take(), "a) \n\f\n");
}

TEST_F(SessionStreamsTest, ReportFollowsTheWholeTranscript) {
  WriteLine("S 1 alebo 2?");
  WriteText("12abc");
  backend().WriteError("report\r\n");
  EXPECT_EQ(output_.Take(), "S 1 alebo 2?\n12abc");
  EXPECT_EQ(errors_.Take(), "report\r\n");
}

}  // namespace
}  // namespace matice
