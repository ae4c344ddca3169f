/*
 * Sends what the transcript releases to output_, finished lines or everything, and ignores failed
 * writes.
 */
#include "transcript_output.h"

#include "handle_io.h"

namespace matice::windows {

void TranscriptOutput::Flush() {
  WriteAllIfPossible(output_, transcript_.TakeLines());
}

void TranscriptOutput::FlushAll() {
  WriteAllIfPossible(output_, transcript_.TakeAll());
}

}  // namespace matice::windows
