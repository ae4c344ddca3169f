#include "console.h"
#include "posix_backend.h"
#include "program.h"

int main() {
  const auto backend = matice::CreatePosixBackend();
  matice::BindConsole(*backend);
  matice::RunProgram();
  matice::Halt(0);
}
