// The console backend for POSIX systems. Input and output are each a
// terminal or not, chosen apart:
//
//   keys from a terminal      key mode (terminal_mode.h), escape sequences
//                             decoded into keys (key_decoder.h)
//   keys from a pipe or file  every byte a key; LF, CR and CR LF are Enter;
//                             the end of input ends the program
//   screen on a terminal      the cell model, drawn by the renderer
//   output to a pipe or file  a plain transcript (transcript.h); also when
//                             TERM is "dumb"
#pragma once

#include <memory>

#include "backend.h"

namespace matice {

// Takes the terminal (or the plain streams) over for the life of the process.
std::unique_ptr<ConsoleBackend> CreatePosixBackend();

}  // namespace matice
