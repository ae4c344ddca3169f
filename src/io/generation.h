// Matrices of random integers.
#pragma once

#include "workspace/matica.h"

namespace matice {

// Fills the N x N block of M with random integers 0..19, row by row.
void GENERUJMATICU(MATICA& M);

}  // namespace matice
