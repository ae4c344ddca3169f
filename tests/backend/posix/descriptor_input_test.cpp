/*
 * Checks input from descriptors against real pipes and files: what a read reports for bytes, a
 * timeout, a failure and the end of input, and how a wake on a second descriptor is handled during
 * the wait. TakeWaitingInput is checked to take bytes that are already there and to return when
 * there are none. The last tests need no descriptor: they check how a window size is capped and
 * how a cursor is brought inside the window.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <string>

#include "backend/posix/clock.h"
#include "backend/posix/fd_io.h"
#include "backend/posix/terminal_window.h"

namespace matice::posix {
namespace {

// Owns both ends and closes them at the end of the test. Copying is deleted because a copy would
// close the same descriptor numbers a second time.
struct Pipe {
  Pipe() {
    // A constructor cannot use the ASSERT macros, which return from the function, so this records
    // the failure and the test goes on with both ends at -1.
    if (pipe(ends) != 0) ADD_FAILURE() << "no pipe";
  }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;
  ~Pipe() {
    close(ends[0]);
    close(ends[1]);
  }
  void Put(std::string_view bytes) const { ASSERT_TRUE(WriteAll(ends[1], bytes)); }
  int read_end() const { return ends[0]; }
  int ends[2] = {-1, -1};
};

// A wake (a signal that came) is dealt with, and the wait goes on for the
// keys.
TEST(DescriptorInputTest, AWakeIsHandledAndTheWaitGoesOn) {
  Pipe keys;
  Pipe wake;
  int wakes = 0;
  DescriptorInput input(keys.read_end(), wake.read_end(), [&] {
    char drained[8];
    // Takes the wake byte out of the pipe, which would otherwise stay readable.
    [[maybe_unused]] const ssize_t got = read(wake.read_end(), drained, sizeof drained);
    ++wakes;
    // The key is written only here, so the Read below cannot return "k" without having run this
    // callback and gone on waiting within the same call.
    keys.Put("k");
  });
  wake.Put("w");
  std::string into;
  EXPECT_EQ(input.Read(-1, into), Input::kArrived);
  EXPECT_EQ(into, "k");
  EXPECT_EQ(wakes, 1);
}

TEST(DescriptorInputTest, AWakeDoesNotStretchATimedWait) {
  Pipe keys;
  Pipe wake;
  DescriptorInput input(keys.read_end(), wake.read_end(), [&] {
    char drained[8];
    [[maybe_unused]] const ssize_t got = read(wake.read_end(), drained, sizeof drained);
  });
  wake.Put("w");
  std::string into;
  // With a timeout of 0 and only a wake pending, the result is a timeout: the wake neither counts
  // as input nor starts the wait anew.
  EXPECT_EQ(input.Read(0, into), Input::kTimedOut);
}

struct UnreadableRow {
  const char* name;
  const char* path;
  int flags;
  int error;
};

// A read that fails is told apart from the end of input, with its reason.
class UnreadableInputTest : public ::testing::TestWithParam<UnreadableRow> {};

TEST_P(UnreadableInputTest, AFailedReadIsNoEndOfInput) {
  const int fd = open(GetParam().path, GetParam().flags | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  int told = 0;
  // There is no wake descriptor here, hence -1 and an empty callback. `told` starts at 0, which is
  // no row's error, so a callback that did not run shows up below.
  DescriptorInput input(fd, -1, {}, [&](int error) { told = error; });
  std::string into;
  EXPECT_EQ(input.Read(-1, into), Input::kFailed);
  EXPECT_EQ(told, GetParam().error);
  EXPECT_EQ(into, "");
  close(fd);
}

// In both rows open succeeds and only the read fails: a directory opens read-only but gives
// EISDIR, and a descriptor opened write-only gives EBADF.
INSTANTIATE_TEST_SUITE_P(, UnreadableInputTest,
                         ::testing::Values(UnreadableRow{"Directory", "/", O_RDONLY, EISDIR},
                                           UnreadableRow{"WriteOnly", "/dev/null", O_WRONLY,
                                                         EBADF}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DescriptorInputTest, TheEndOfInputIsNoFailure) {
  const int fd = open("/dev/null", O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  bool told = false;
  DescriptorInput input(fd, -1, {}, [&](int) { told = true; });
  std::string into;
  EXPECT_EQ(input.Read(-1, into), Input::kEnded);
  EXPECT_FALSE(told);
  close(fd);
}

TEST(TakeWaitingInputTest, TakesWhatIsThereWithoutWaiting) {
  Pipe keys;
  keys.Put("2\n");
  EXPECT_EQ(TakeWaitingInput(keys.read_end()), "2\n");
  // The pipe is empty now but its write end is still open, so a plain blocking read would hang
  // here.
  EXPECT_EQ(TakeWaitingInput(keys.read_end()), "");
}

// Taken however the millisecond clock ticks meanwhile: over many ticks,
// some fall between the moment a wait sets its deadline and the moment it
// looks, and a look skipped then would leave the bytes waiting.
TEST(TakeWaitingInputTest, TakesWhatIsThereWhileTheClockTicks) {
  Pipe keys;
  const std::int64_t start = MonotonicMs();
  int takes = 0;
  while (MonotonicMs() - start < 200) {
    keys.Put("k");
    // Stops at the first miss, since a byte left behind would turn the next take into "kk" and
    // blur which round failed.
    ASSERT_EQ(TakeWaitingInput(keys.read_end()), "k") << "after " << takes << " takes";
    ++takes;
  }
}

struct WindowRow {
  const char* name;
  WindowSize terminal;
  WindowSize window;
};

class CappedWindowTest : public ::testing::TestWithParam<WindowRow> {};

TEST_P(CappedWindowTest, KeepsTheWindowSmall) {
  const WindowSize window = CappedWindow(GetParam().terminal);
  EXPECT_EQ(window.width, GetParam().window.width);
  EXPECT_EQ(window.height, GetParam().window.height);
}

// Width and height are capped separately: 10000 by 50 becomes 1000 by 50, the height untouched.
INSTANTIATE_TEST_SUITE_P(, CappedWindowTest,
                         ::testing::Values(WindowRow{"Usual", {80, 25}, {80, 25}},
                                           WindowRow{"AtTheCap", {1000, 1000}, {1000, 1000}},
                                           WindowRow{"Wide", {10000, 50}, {1000, 50}},
                                           WindowRow{"Tall", {80, 10000}, {80, 1000}},
                                           WindowRow{"Largest", {65535, 65535}, {1000, 1000}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Coordinates are limited one by one, and a position inside is left as it is. The last position
// equals the size, 1000 in a window of 1000, so positions count from 1.
TEST(CursorInWindowTest, ACursorBeyondTheCapIsAtTheNearestEdge) {
  EXPECT_EQ(CursorInWindow({5, 7}, {80, 25}), (Position{5, 7}));
  EXPECT_EQ(CursorInWindow({1, 40000}, {1000, 1000}), (Position{1, 1000}));
  EXPECT_EQ(CursorInWindow({2000, 3}, {1000, 1000}), (Position{1000, 3}));
}

}  // namespace
}  // namespace matice::posix
