// Matrices on the screen: every element in a field of 6 with 2 decimals,
// nothing between fields, one row per line and an empty line after the last.
#pragma once

#include "workspace/matica.h"

namespace matice {

// The N x N block.
void VYPISMATICU(MATICA M);
// The N x (N+1) block of a linear system.
void VYPISGAUSSMATICU(MATICA M);

// Rows 1..N of M in the same layout, `columns` elements each, without the
// empty line after them.
void WriteMatrixRows(const MATICA& M, int columns);

}  // namespace matice
