#include <cerrno>
#include <string_view>
#include <vector>

#include "backend/core/platform_backend.h"
#include "command_line.h"
#include "console/console.h"
#include "menus.h"
#include "messages/catalog.h"
#include "messages/process_locale.h"

namespace {

using matice::StandardStream;
using matice::WriteStandardText;

// Answers --help, --version and wrong arguments on the standard streams,
// before the console is set up, so that nothing is drawn. An answer that
// was lost (a full disk, a closed pipe) is not a success.
int AnswerWithoutTheConsole(const matice::CommandLineAnswer& answer) {
  if (!WriteStandardText(StandardStream::kOutput, answer.standard_output)) {
    const std::string reason = matice::messages::ErrorReason(errno);
    WriteStandardText(StandardStream::kError,
                      matice::WriteFailureMessage(answer.output_name, reason,
                                                  matice::messages::ProcessMessageLocale()));
    return matice::kWriteFailureStatus;
  }
  WriteStandardText(StandardStream::kError, answer.standard_error);
  return answer.exit_status;
}

}  // namespace

int main(int argc, char** argv) {
  matice::PrepareStandardStreams();
  const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  // The locale is read only when a message is to be written, not for every
  // session of the dialogue.
  if (!arguments.empty()) {
    return AnswerWithoutTheConsole(matice::AnswerCommandLine(
        arguments, matice::kBuildPlatform, matice::messages::ProcessMessageLocale()));
  }

  const auto backend = matice::CreatePlatformBackend();
  matice::BindConsole(*backend);
  matice::RunProgram();
  matice::Halt(0);
}
