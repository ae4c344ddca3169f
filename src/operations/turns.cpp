#include "operations.h"
#include "workspace/workspace.h"

namespace matice {

void TRANSPONACIA(MATICA& M) {
  for (int I = 2; I <= N; ++I) {
    for (int J = 1; J <= I - 1; ++J) {
      const double X = M(I, J);
      M(I, J) = M(J, I);
      M(J, I) = X;
    }
  }
}

namespace {

// Copies the N x N block of `from` into `to`.
void CopyBlock(const MATICA& from, MATICA& to) {
  for (int I = 1; I <= N; ++I) {
    for (int J = 1; J <= N; ++J) to(I, J) = from(I, J);
  }
}

}  // namespace

// Row I becomes column N+1-I: the first row ends up as the last column.
void OTOCENIESMERHOD(MATICA& M) {
  MATICA X;
  for (int I = 1; I <= N; ++I) {
    for (int J = 1; J <= N; ++J) X(J, N + 1 - I) = M(I, J);
  }
  CopyBlock(X, M);
}

// Column J becomes row N+1-J: the first row ends up as the first column, read upwards.
void OTOCPROTIHOD(MATICA& M) {
  MATICA X;
  for (int I = 1; I <= N; ++I) {
    for (int J = 1; J <= N; ++J) X(N + 1 - J, I) = M(I, J);
  }
  CopyBlock(X, M);
}

}  // namespace matice
