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

// Any other dimension would run the loops past the 20 x 20 storage, so the
// prompt refuses it and asks again; N keeps its value meanwhile.
void ZADAJROZMER() {
  for (;;) {
    WriteLine("Zadaj rozmer matice");
    const std::int32_t answer = KeepLow32(ReadIntegerLine());
    if (answer >= 1 && answer <= NMAX) {
      N = answer;
      return;
    }
    WriteText("Rozmer musi byt od 1 do ");
    WriteInteger(NMAX);
    WriteLineEnd();
  }
}

void NACITAJMATICU(MATICA& M) {
  ReadBlock(M, N);
}

void NACITAJMATICU2(MATICA& M) {
  ReadBlock(M, N + 1);
}

void GENERUJMATICU(MATICA& M) {
  for (int I = 1; I <= N; ++I) {
    for (int J = 1; J <= N; ++J) M(I, J) = Random(20);
  }
}

}  // namespace matice
