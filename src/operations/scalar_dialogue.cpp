#include "console/console.h"
#include "io/display.h"
#include "operations.h"
#include "workspace/workspace.h"

namespace matice {
namespace {

void AskForOperation() {
  WriteLine("Aky typ operacie chces uskutocnit:");
  WriteLine("1) Sucet");
  WriteLine("2) Rozdiel");
  WriteLine("3) Sucin");
  WriteLine("4) Podiel");
}

double Apply(std::int32_t C, double element, double coefficient) {
  switch (C) {
    case 1:
      return coefficient + element;
    case 2:
      return element - coefficient;
    case 3:
      return coefficient * element;
    default:
      return element / coefficient;
  }
}

std::string_view Message(std::int32_t C) {
  switch (C) {
    case 1:
      return "Povodne hodnoty boli zvysene o ";
    case 2:
      return "Povodne hodnoty boli znizene o ";
    case 3:
      return "Povodne hodnoty boli vynasobene cislom ";
    default:
      return "Povodne hodnoty boli vydelene cislom ";
  }
}

void ApplyToBlock(MATICA& M, std::int32_t C, std::int32_t K) {
  for (int I = 1; I <= N; ++I) {
    for (int J = 1; J <= N; ++J) M(I, J) = Apply(C, M(I, J), K);
  }
}

// Asks for the coefficient and changes the copy. Dividing by zero is
// refused: the copy stays as it was.
void ChangeCopy(MATICA& M, std::int32_t C) {
  WriteLine("Napis koeficient");
  const std::int32_t K = KeepLow32(ReadIntegerLine());
  if (C == 4 && K == 0) {
    WriteLine("0 sa neda delit");
    return;
  }
  ApplyToBlock(M, C, K);
  WriteText(Message(C));
  WriteInteger(K);
  WriteLineEnd();
}

}  // namespace

void OPERACIESMATICOU(MATICA M) {
  AskForOperation();
  const std::int32_t C = KeepLow32(ReadIntegerLine());
  if (C >= 1 && C <= 4) ChangeCopy(M, C);
  // The copy's rows, without the empty line that the display adds.
  WriteMatrixRows(M, N);
  WaitForEnter();
  VYPISMATICU(M1);
  VYPISMATICU(M2);
}

}  // namespace matice
