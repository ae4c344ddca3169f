/*
 * Draws one random number per element, so loop order decides each element's value.
 */
#include "generation.h"

#include "console/console.h"
#include "workspace/workspace.h"

namespace matice {

void GENERUJMATICU(MATICA& M) {
  for (int I = 1; I <= N; ++I) {
    for (int J = 1; J <= N; ++J) M(I, J) = Random(20);
  }
}

}  // namespace matice
