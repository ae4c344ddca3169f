// Temporary stand-in: plain streams, until the terminal backend lands.
#include "posix_backend.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace matice {
namespace {

class StreamBackend final : public ConsoleBackend {
 public:
  void Write(std::string_view bytes) override { std::fwrite(bytes.data(), 1, bytes.size(), stdout); }
  void Clear() override { std::fputs("\f\n", stdout); }
  void Flush() override { std::fflush(stdout); }
  std::optional<KeyEvent> NextKeyEvent() override {
    int byte = std::getchar();
    if (byte == EOF) return std::nullopt;
    if (byte == '\n') byte = 13;
    return KeyEvent{.character = static_cast<std::uint8_t>(byte)};
  }
  bool ReportsKeyReleases() const override { return false; }
  std::uint32_t TickCount() override {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::uint32_t>(now.tv_sec * 1000 + now.tv_nsec / 1000000);
  }
  void WriteError(std::string_view text) override {
    std::fflush(stdout);
    std::fwrite(text.data(), 1, text.size(), stderr);
  }
  [[noreturn]] void Exit(int status) override {
    std::fflush(stdout);
    std::exit(status);
  }
};

}  // namespace

std::unique_ptr<ConsoleBackend> CreatePosixBackend() { return std::make_unique<StreamBackend>(); }

}  // namespace matice
