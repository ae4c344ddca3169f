#include "console/console.h"
#include "console/platform_backend.h"
#include "program.h"

int main() {
  const auto backend = matice::CreatePlatformBackend();
  matice::BindConsole(*backend);
  matice::RunProgram();
  matice::Halt(0);
}
