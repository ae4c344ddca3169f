/*
 * Prints the first N rows of a matrix; the square and linear-system forms differ only in the
 * column count they pass.
 */
#include "display.h"

#include "console/console.h"
#include "workspace/workspace.h"

namespace matice {

void WriteMatrixRows(const MATICA& M, int columns) {
  for (int I = 1; I <= N; ++I) {
    for (int J = 1; J <= columns; ++J) WriteReal(M(I, J), 6, 2);
    WriteLineEnd();
  }
}

void VYPISMATICU(MATICA M) {
  WriteMatrixRows(M, N);
  WriteLineEnd();
}

void VYPISGAUSSMATICU(MATICA M) {
  WriteMatrixRows(M, N + 1);
  WriteLineEnd();
}

}  // namespace matice
