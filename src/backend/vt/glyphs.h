// What the terminal shows for the byte in a cell. Printable ASCII shows as
// itself. Any other byte would be taken by the terminal as a control or as
// part of a multi-byte character, so it is never sent: a PC console shows
// such bytes as the glyphs of code page 437, and so does a terminal with a
// UTF-8 locale; any other terminal shows "?".
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace matice::vt {

enum class Glyphs { kAsciiPlaceholders, kCodePage437 };

std::string_view GlyphOf(std::uint8_t byte, Glyphs glyphs);

// The glyph of every byte, looked up once rather than for each cell drawn.
using GlyphTable = std::array<std::string_view, 256>;
GlyphTable GlyphTableOf(Glyphs glyphs);

// The glyphs a terminal can show, from the locale variables in their order
// of precedence (each may be null): UTF-8 locales get code page 437.
Glyphs GlyphsForLocale(const char* lc_all, const char* lc_ctype, const char* lang);

}  // namespace matice::vt
