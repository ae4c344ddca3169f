// Where the bytes of a flush go. The renderer tries several ways of drawing
// a flush and sends only the shortest: while a way is tried its bytes are
// only counted, so that trying makes no bytes; otherwise they are appended.
#pragma once

#include <cassert>
#include <cstddef>
#include <string>
#include <string_view>

#include "backend/core/screen.h"
#include "escape_sequences.h"
#include "glyphs.h"

namespace matice::vt {

class ByteSink {
 public:
  // Empties the flush and appends from now on.
  void Clear() {
    bytes_.clear();
    counting_ = false;
  }
  // From now on the bytes are counted on top of those appended so far.
  void StartCounting() {
    counting_ = true;
    counted_ = bytes_.size();
  }
  void StopCounting() { counting_ = false; }

  // How many bytes were appended, or counted while counting.
  std::size_t size() const { return counting_ ? counted_ : bytes_.size(); }
  const std::string& bytes() const { return bytes_; }

  void Add(std::string_view bytes) {
    if (counting_) {
      counted_ += bytes.size();
    } else {
      bytes_ += bytes;
    }
  }
  void AddRepeated(std::string_view bytes, int times) {
    for (int i = 0; i < times; ++i) Add(bytes);
  }
  void Add(Counted sequence, int n) {
    if (counting_) {
      counted_ += static_cast<std::size_t>(LengthOf(sequence, n));
    } else {
      Append(bytes_, sequence, n);
    }
  }
  // Bytes whose number is known without making them: `append` appends
  // them to its string only when they are sent.
  template <typename Append>
  void AddKnown(std::size_t length, Append append) {
    if (counting_) {
      counted_ += length;
    } else {
      [[maybe_unused]] const std::size_t before = bytes_.size();
      append(bytes_);
      assert(bytes_.size() - before == length);
    }
  }
  // The glyphs of `count` cells; the mode is looked at once for them all,
  // as this is where most of a flush's bytes come from.
  void AddGlyphs(const Cell* cells, std::size_t count, const GlyphTable& glyph_of) {
    if (counting_) {
      for (std::size_t i = 0; i < count; ++i) counted_ += glyph_of[cells[i].byte].size();
    } else {
      for (std::size_t i = 0; i < count; ++i) bytes_ += glyph_of[cells[i].byte];
    }
  }

 private:
  std::string bytes_;
  bool counting_ = false;
  std::size_t counted_ = 0;
};

}  // namespace matice::vt
