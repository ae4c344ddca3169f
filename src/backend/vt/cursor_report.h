// The terminal's answer to the cursor position query (escape_sequences.h):
// ESC [ row ; column R, among whatever else arrived on the input meanwhile
// (keys typed ahead), which the caller keeps as input.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "backend/core/screen.h"

namespace matice::vt {

struct CursorReport {
  Position position;  // both counted from 1
  std::size_t begin;  // the answer's bytes in the input
  std::size_t end;
};

std::optional<CursorReport> FindCursorReport(std::string_view input);

}  // namespace matice::vt
