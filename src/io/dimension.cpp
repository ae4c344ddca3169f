#include "dimension.h"

#include "console/console.h"
#include "workspace/workspace.h"

namespace matice {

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

}  // namespace matice
