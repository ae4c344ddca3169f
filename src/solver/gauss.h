// Solving the linear system held in the N x (N+1) block of a matrix by
// Gaussian elimination and back substitution.
#pragma once

#include "workspace/matica.h"

namespace matice {

// Reduces the system in M to upper triangular form in place, prints the
// reduced system and the solution or a verdict, and waits for Enter.
void GAUSS(MATICA& M);

}  // namespace matice
