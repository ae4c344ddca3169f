// The elimination scales the row being reduced, not the pivot row, and
// divides by the element to be eliminated; a zero there stops that column.
// These choices decide which systems the program solves, so they stay.
#include "gauss.h"

#include <array>

#include "console/console.h"
#include "io/display.h"
#include "workspace/workspace.h"

namespace matice {
namespace {

// Row J becomes DEL times row J plus row I, which clears M[J,I].
void EliminateBelow(MATICA& M, int I, int J) {
  const double DEL = (-M(I, I)) / M(J, I);
  M(J, I) = 0;
  for (int K = I + 1; K <= N + 1; ++K) M(J, K) = M(J, K) * DEL + M(I, K);
}

// Phase 1. False when some column met a zero below its pivot; that column
// stays unreduced from there on, the later ones are still reduced.
bool ForwardElimination(MATICA& M) {
  bool DALEJ = true;
  for (int I = 1; I <= N - 1; ++I) {
    for (int J = I + 1; J <= N; ++J) {
      if (M(J, I) == 0) {
        WriteLine("0 sa neda delit");
        DALEJ = false;
        break;
      }
      EliminateBelow(M, I, J);
    }
  }
  return DALEJ;
}

using Solution = std::array<double, kMaticaSize + 1>;

// A zero diagonal element above the last one is left when a pivot was zero
// while the element below it was not. Back substitution would divide by it,
// and such a system has no unique solution the program could show.
bool HasZeroPivot(const MATICA& M) {
  for (int I = 1; I <= N - 1; ++I) {
    if (M(I, I) == 0) return true;
  }
  return false;
}

// Back substitution, overwriting column N+1 with the reduced right-hand sides.
Solution BackSubstitution(MATICA& M) {
  Solution X{};
  for (int I = N; I >= 1; --I) {
    for (int J = N; J >= I + 1; --J) M(I, N + 1) = M(I, N + 1) - M(I, J) * X[J];
    X[I] = M(I, N + 1) / M(I, I);
  }
  return X;
}

void WriteSolution(const Solution& X) {
  for (int I = 1; I <= N; ++I) {
    WriteText('x');
    WriteInteger(I);
    WriteText('=');
    WriteReal(X[I], 5, 2);
    WriteLineEnd();
  }
}

// Phase 2: the reduced system, then the verdict on the last equation or the solution.
void Solve(MATICA& M) {
  VYPISGAUSSMATICU(M1);
  if (N < 1) return;
  if (M(N, N) == 0) {
    WriteLine(M(N, N + 1) == 0 ? "Nekonecne vela rieseni" : "Nema riesenie");
    return;
  }
  if (HasZeroPivot(M)) {
    WriteLine("0 sa neda delit");
  } else {
    WriteSolution(BackSubstitution(M));
  }
}

}  // namespace

void GAUSS(MATICA& M) {
  if (ForwardElimination(M)) Solve(M);
  WaitForEnter();
}

}  // namespace matice
