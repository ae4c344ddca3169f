// The active dimension of all three matrices, asked for at its prompt.
#pragma once

namespace matice {

// Asks for the dimension until the answer lies in 1..NMAX, then stores it in N.
void ZADAJROZMER();

}  // namespace matice
