/*
 * Defines the shared matrices and settings; zeroing the blocks depends on the current N, while a
 * reset clears whole matrices and restores NMAX to 19.
 */
#include "workspace.h"

namespace matice {

MATICA M1;
MATICA M2;
MATICA M3;
std::int32_t N = 0;
std::int32_t POCET = 0;
char Z = '\0';
std::int32_t NMAX = kMaticaSize - 1;

void VYNULUJMATICU() {
  for (int I = 1; I <= N; ++I) {
    for (int J = 1; J <= N; ++J) {
      M3(I, J) = 0.0;
      M1(I, J) = 0.0;
      M2(I, J) = 0.0;
    }
  }
}

void ResetWorkspace() {
  M1 = {};
  M2 = {};
  M3 = {};
  N = 0;
  POCET = 0;
  Z = '\0';
  NMAX = kMaticaSize - 1;
}

}  // namespace matice
