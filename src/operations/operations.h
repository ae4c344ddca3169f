// Operations on the matrices of the workspace: in-place turns of one matrix,
// the scalar dialogue, and the sum and product of two matrices.
#pragma once

#include "workspace/matica.h"

namespace matice {

// The N x N block of M becomes its transpose.
void TRANSPONACIA(MATICA& M);
// The N x N block of M turns a quarter turn clockwise.
void OTOCENIESMERHOD(MATICA& M);
// The N x N block of M turns a quarter turn counter-clockwise.
void OTOCPROTIHOD(MATICA& M);

// Adds, subtracts, multiplies or divides a copy of M by a typed integer and
// shows it; the stored matrices stay as they were.
void OPERACIESMATICOU(MATICA M);

// M3 := M1 + M2 and M3 := M1 x M2 on the N x N block.
void SUCETDVOCHMATIC(MATICA M1, MATICA M2, MATICA& M3);
void SUCINDVOCHMATIC(MATICA M1, MATICA M2, MATICA& M3);

}  // namespace matice
