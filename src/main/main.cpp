#include <cstdio>
#include <string_view>
#include <vector>

#include "command_line.h"
#include "console/console.h"
#include "console/core/platform_backend.h"
#include "menus.h"

namespace {

// Answers --help, --version and wrong arguments on the standard streams,
// before the console is set up, so that nothing is drawn.
int AnswerWithoutTheConsole(const matice::CommandLineAnswer& answer) {
  std::fputs(answer.standard_output.c_str(), stdout);
  std::fputs(answer.standard_error.c_str(), stderr);
  return answer.exit_status;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const matice::CommandLineAnswer answer = matice::AnswerCommandLine(arguments);
  if (!answer.runs_program) return AnswerWithoutTheConsole(answer);

  const auto backend = matice::CreatePlatformBackend();
  matice::BindConsole(*backend);
  matice::RunProgram();
  matice::Halt(0);
}
