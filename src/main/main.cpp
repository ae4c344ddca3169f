#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#include "backend/core/platform_backend.h"
#include "command_line.h"
#include "console/console.h"
#include "menus.h"

namespace {

// Whether `text` reached standard output; errno says why not.
bool Printed(const std::string& text) {
  return std::fputs(text.c_str(), stdout) != EOF && std::fflush(stdout) == 0;
}

// Answers --help, --version and wrong arguments on the standard streams,
// before the console is set up, so that nothing is drawn. An answer that
// was lost (a full disk, a closed pipe) is not a success.
int AnswerWithoutTheConsole(const matice::CommandLineAnswer& answer) {
  if (!Printed(answer.standard_output)) {
    const std::string message =
        matice::WriteFailureMessage(answer.output_name, std::strerror(errno));
    std::fputs(message.c_str(), stderr);
    return matice::kWriteFailureStatus;
  }
  std::fputs(answer.standard_error.c_str(), stderr);
  return answer.exit_status;
}

}  // namespace

int main(int argc, char** argv) {
  matice::PrepareStandardStreams();
  const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const matice::CommandLineAnswer answer = matice::AnswerCommandLine(arguments);
  if (!answer.runs_program) return AnswerWithoutTheConsole(answer);

  const auto backend = matice::CreatePlatformBackend();
  matice::BindConsole(*backend);
  matice::RunProgram();
  matice::Halt(0);
}
