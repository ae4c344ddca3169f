// A pseudo-terminal of a test's own: its master side, and its terminal side
// opened with `terminal_flags`. A gtest assertion fails when it cannot be
// opened, and both descriptors stay -1.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

namespace matice::posix {

inline void OpenTestPty(int terminal_flags, int& master, int& terminal) {
  master = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(grantpt(master), 0);
  ASSERT_EQ(unlockpt(master), 0);
  terminal = open(ptsname(master), terminal_flags | O_NOCTTY);
  ASSERT_GE(terminal, 0);
}

}  // namespace matice::posix
