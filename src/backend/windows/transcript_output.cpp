#include "transcript_output.h"

#include "handle_io.h"

namespace matice::windows {

void TranscriptOutput::Flush() {
  WriteAll(output_, transcript_.TakeLines());
}

void TranscriptOutput::FlushAll() {
  WriteAll(output_, transcript_.TakeAll());
}

}  // namespace matice::windows
