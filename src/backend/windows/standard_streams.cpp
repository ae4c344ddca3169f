#include "backend/core/platform_backend.h"

namespace matice {

// The console is opened by its own names (CONIN$, CONOUT$), and a standard
// handle that a process lacks is null rather than another file's: nothing
// to prepare.
void PrepareStandardStreams() {}

}  // namespace matice
