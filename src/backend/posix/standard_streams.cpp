// A standard descriptor closed at start-up would be the first one the
// program opens (the signals' wake pipe, a terminal opened by its name): a
// closed standard input would then wait on that pipe for ever, and the
// transcript or the error report would go into it. On /dev/null, a closed
// standard input is an input that has ended, and output is dropped.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "backend/core/platform_backend.h"

namespace matice {

void PrepareStandardStreams() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    const int null = open("/dev/null", O_RDWR);
    if (null < 0 || null == fd) continue;  // the lowest free descriptor: `fd` itself
    dup2(null, fd);
    close(null);
  }
}

bool WriteStandardText(StandardStream stream, std::string_view text) {
  std::FILE* file = stream == StandardStream::kOutput ? stdout : stderr;
  return std::fwrite(text.data(), 1, text.size(), file) == text.size() && std::fflush(file) == 0;
}

}  // namespace matice
