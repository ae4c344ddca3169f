// The program's one workspace: three matrices, the active dimension shared
// by all of them, and the two values the menus keep. All of it lives from
// start-up to the end of the process.
#pragma once

#include <cstdint>

#include "matica.h"

namespace matice {

extern MATICA M1;           // the first matrix; the linear system in one-matrix mode
extern MATICA M2;           // the second matrix
extern MATICA M3;           // the sum or product of M1 and M2
extern std::int32_t N;      // the active dimension, 0 until the user sets it
extern std::int32_t POCET;  // the start-up answer: the number of matrices, then the view
extern char Z;              // the last menu key
// The largest dimension the prompt accepts: 19 in one-matrix mode, whose
// linear systems need column N+1, and 20 with two matrices.
extern std::int32_t NMAX;

// Sets the N x N blocks of M3, M1 and M2 to zero, in that order; everything
// outside the block, column N+1 of a linear system included, stays.
void VYNULUJMATICU();

// Back to the start-up state: everything zero, N = 0.
void ResetWorkspace();

// Typed integers are 64-bit; the program's variables keep their low 32 bits.
inline std::int32_t KeepLow32(std::int64_t value) {
  return static_cast<std::int32_t>(value);
}

}  // namespace matice
