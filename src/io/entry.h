// Matrices and linear systems typed in element by element.
#pragma once

#include "workspace/matica.h"

namespace matice {

// Reads the N x N block of M, row by row, one prompt per element.
void NACITAJMATICU(MATICA& M);
// Reads the N x (N+1) block of a linear system; column N+1 is the right-hand side.
void NACITAJMATICU2(MATICA& M);

}  // namespace matice
