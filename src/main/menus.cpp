/*
 * Asks at start-up how many matrices to work with, then redraws a menu and performs one key at a
 * time until z halts the program. Dispatch looks each key up in the table of the running loop and
 * calls the operation found there. The functions share globals: POCET holds the start-up answer
 * and later the chosen view, and each loop sets NMAX once before its first redraw.
 */
#include "menus.h"

#include <span>
#include <string_view>

#include "console/console.h"
#include "io/display.h"
#include "io/entry.h"
#include "operations/operations.h"
#include "solver/gauss.h"
#include "workspace/workspace.h"

namespace matice {
namespace {

void WriteLines(std::span<const std::string_view> lines) {
  for (std::string_view line : lines) WriteLine(line);
}

// The action is a plain function pointer, so the lambdas in the tables can capture nothing and
// name their matrices directly.
struct MenuEntry {
  char key;
  void (*action)();
};

// The one-matrix menu's keys; `z` is handled by the loop itself.
constexpr MenuEntry kOneMatrixEntries[] = {
    {'a', [] { ZADAJROZMER(); }},      {'b', [] { NACITAJMATICU(M1); }},
    {'c', [] { GENERUJMATICU(M1); }},  {'d', [] { OPERACIESMATICOU(M1); }},
    {'e', [] { TRANSPONACIA(M1); }},   {'f', [] { OTOCENIESMERHOD(M1); }},
    {'g', [] { OTOCPROTIHOD(M1); }},   {'h', [] { VYNULUJMATICU(); }},
    {'i', [] { NACITAJMATICU2(M1); }}, {'j', [] { GAUSS(M1); }},
};

// The same letter can mean something else than in the one-matrix table, as d and e do. A changed
// key must also be changed in MENU2 and in the help text.
constexpr MenuEntry kTwoMatrixEntries[] = {
    {'a', [] { ZADAJROZMER(); }},
    {'b', [] { NACITAJMATICU(M1); }},
    {'c', [] { GENERUJMATICU(M1); }},
    {'d', [] { NACITAJMATICU(M2); }},
    {'e', [] { GENERUJMATICU(M2); }},
    {'f', [] { SUCETDVOCHMATIC(M1, M2, M3); }},
    {'g', [] { SUCINDVOCHMATIC(M1, M2, M3); }},
    {'h', [] { VYNULUJMATICU(); }},
};

// The wait keeps the message readable: in a menu loop the next redraw starts with ClrScr.
void RefuseChoice() {
  WriteLine("Nespravna volba");
  WaitForEnter();
}

// Reads one key into Z and performs its entry; `z` ends the program at once.
void Dispatch(std::span<const MenuEntry> entries) {
  Z = static_cast<char>(ReadKey());
  if (Z == 'z') Halt(0);
  for (const MenuEntry& entry : entries) {
    // Returning here keeps a handled key from reaching RefuseChoice below.
    if (entry.key == Z) return entry.action();
  }
  RefuseChoice();
}

[[noreturn]] void OneMatrixLoop() {
  // A linear system has N rows of N+1 values, so with N = kMaticaSize - 1 a row takes kMaticaSize
  // values. The two-matrix menu offers no linear system and uses the full size.
  NMAX = kMaticaSize - 1;
  for (;;) {
    ShowOneMatrixMenu();
    Dispatch(kOneMatrixEntries);
  }
}

[[noreturn]] void TwoMatrixLoop() {
  NMAX = kMaticaSize;
  for (;;) {
    ShowTwoMatrixMenu();
    Dispatch(kTwoMatrixEntries);
  }
}

}  // namespace

// POCET = 0 chose the view of a linear system at start-up.
void ShowOneMatrixMenu() {
  ClrScr();
  MENU1();
  if (POCET == 0) {
    VYPISGAUSSMATICU(M1);
  } else {
    VYPISMATICU(M1);
  }
}

void ShowTwoMatrixMenu() {
  ClrScr();
  MENU2();
  VYPISMATICU(M1);
  VYPISMATICU(M2);
  VYPISMATICU(M3);
}

void MENU1() {
  static constexpr std::string_view kLines[] = {
      "menu",
      "a) Zadanie rozmeru matice",
      "b) Nacitanie matice",
      "c) Generovanie matice",
      "d) Operacie (sucet, rozdiel, sucim, podiel) s maticou",
      "e) Transponacia",
      "f) Otocenie v smere hodinovych ruciciek",
      "g) Otocenie proti smeru hodinovych ruciciek",
      "h) Vynulovanie matice",
      "i) Nacitanie Gauss matice",
      "j) Gauss",
      "z) Koniec programu",
  };
  WriteLines(kLines);
}

void MENU2() {
  static constexpr std::string_view kLines[] = {
      "menu",
      "a) Zadanie rozmeru matice",
      "b) Nacitanie matice",
      "c) Generovanie matice",
      "d) Nacitanie druhej matice",
      "e) Generovanie druhej matice",
      "f) Sucet dvoch matic",
      "g) Sucin dvoch matic",
      "h) Vynulovanie matic",
      "z) Koniec programu",
  };
  WriteLines(kLines);
}

void RunProgram() {
  Randomize();
  WriteLine("S kolkymi maticami chces pracovat?");
  WriteLine("S 1 alebo 2?");
  POCET = KeepLow32(ReadIntegerLine());
  if (POCET == 1) {
    WriteLine("Ak chces pracovat s Gaussovoou maticou, stlac 0.");
    WriteLine("Ak nie, stlac lubovolne ine cislo.");
    // From here POCET no longer counts matrices but selects the view. A 2 typed here does not
    // start the two-matrix loop below, because OneMatrixLoop never returns.
    POCET = KeepLow32(ReadIntegerLine());
    OneMatrixLoop();
  }
  if (POCET == 2) TwoMatrixLoop();
  RefuseChoice();
}

}  // namespace matice
