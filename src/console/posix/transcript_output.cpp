#include "transcript_output.h"

#include "fd_io.h"

namespace matice::posix {

void TranscriptOutput::Flush() {
  WriteAll(fd_, transcript_.TakeLines());
}

void TranscriptOutput::FlushAll() {
  WriteAll(fd_, transcript_.TakeAll());
}

}  // namespace matice::posix
