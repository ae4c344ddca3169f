/*
 * Presents the cell model at each flush until AfterErrorReport stops it.
 */
#include "console_screen.h"

namespace matice::windows {

void ConsoleScreen::Flush() {
  if (reported_) return;
  presenter_.Present(model_);
}

}  // namespace matice::windows
