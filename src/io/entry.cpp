#include "entry.h"

#include "console/console.h"
#include "workspace/workspace.h"

namespace matice {
namespace {

void ReadBlock(MATICA& M, int columns) {
  for (int I = 1; I <= N; ++I) {
    for (int J = 1; J <= columns; ++J) {
      WriteText("Zadaj prvok na pozicii: ");
      WriteInteger(I);
      WriteText(',');
      WriteInteger(J);
      WriteLineEnd();
      M(I, J) = ReadRealLine();
    }
  }
}

}  // namespace

void NACITAJMATICU(MATICA& M) {
  ReadBlock(M, N);
}

void NACITAJMATICU2(MATICA& M) {
  ReadBlock(M, N + 1);
}

}  // namespace matice
