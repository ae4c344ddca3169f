// The locale of this process for its messages: the locale variables, and
// on Windows, when none is set, the user's language of the interface.
#pragma once

#include "locale_choice.h"

namespace matice::messages {

// Read on the first call; the same answer after it.
const MessageLocale& ProcessMessageLocale();

}  // namespace matice::messages
