// A fixture for tests of the program's procedures: a scripted console and a
// workspace in its start-up state.
#pragma once

#include "scripted_console.h"
#include "workspace/workspace.h"

namespace matice::testing {

class WorkspaceTest : public ScriptedConsoleTest {
 protected:
  WorkspaceTest() { ResetWorkspace(); }

  // Fills the first rows of M from `rows`, a row of values each.
  static void Fill(MATICA& M, std::initializer_list<std::initializer_list<double>> rows) {
    int I = 1;
    for (const auto& row : rows) {
      int J = 1;
      for (double value : row) M(I, J++) = value;
      ++I;
    }
  }
};

}  // namespace matice::testing
