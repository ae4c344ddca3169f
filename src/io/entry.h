// Matrices filled in: the dimension asked for at its prompt, the elements of
// a matrix or a linear system typed in one by one, or random integers.
#pragma once

#include "workspace/matica.h"

namespace matice {

// Asks for the dimension until the answer lies in 1..NMAX, then stores it in N.
void ZADAJROZMER();

// Reads the N x N block of M, row by row, one prompt per element.
void NACITAJMATICU(MATICA& M);
// Reads the N x (N+1) block of a linear system; column N+1 is the right-hand side.
void NACITAJMATICU2(MATICA& M);

// Fills the N x N block of M with random integers 0..19, row by row.
void GENERUJMATICU(MATICA& M);

}  // namespace matice
