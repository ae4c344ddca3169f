#include "operations.h"
#include "workspace/workspace.h"

namespace matice {

void SUCETDVOCHMATIC(MATICA M1, MATICA M2, MATICA& M3) {
  for (int I = 1; I <= N; ++I) {
    for (int J = 1; J <= N; ++J) M3(I, J) = M1(I, J) + M2(I, J);
  }
}

// Each product is rounded before it is added, in increasing K from 0.
void SUCINDVOCHMATIC(MATICA M1, MATICA M2, MATICA& M3) {
  for (int I = 1; I <= N; ++I) {
    for (int J = 1; J <= N; ++J) M3(I, J) = 0;
  }
  for (int I = 1; I <= N; ++I) {
    for (int J = 1; J <= N; ++J) {
      for (int K = 1; K <= N; ++K) M3(I, J) = M1(I, K) * M2(K, J) + M3(I, J);
    }
  }
}

}  // namespace matice
