#include "display.h"

#include "console/console.h"
#include "workspace/workspace.h"

namespace matice {
namespace {

void WriteBlock(const MATICA& M, int columns) {
  for (int I = 1; I <= N; ++I) {
    for (int J = 1; J <= columns; ++J) WriteReal(M(I, J), 6, 2);
    WriteLineEnd();
  }
  WriteLineEnd();
}

}  // namespace

void VYPISMATICU(MATICA M) {
  WriteBlock(M, N);
}

void VYPISGAUSSMATICU(MATICA M) {
  WriteBlock(M, N + 1);
}

}  // namespace matice
