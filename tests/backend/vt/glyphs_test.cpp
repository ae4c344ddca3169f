/*
 * Checks the text shown for every byte value in both glyph sets, and which set the locale
 * variables select. Printable ASCII must be the same in both sets; the remaining bytes become
 * question marks in one and distinct single characters in the other.
 */
#include "backend/vt/glyphs.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace matice::vt {
namespace {

// The number of code points in `text`, or -1 when it is not valid UTF-8.
int CodePoints(std::string_view text) {
  int count = 0;
  for (std::size_t i = 0; i < text.size(); ++count) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : 2;
    // A continuation byte cannot lead a character, and 0xc0 and 0xc1 could only start overlong
    // forms. This also catches the bytes that the line above gave a length of 2 by default.
    if (lead >= 0x80 && lead < 0xc2) return -1;
    if (i + length > text.size()) return -1;
    for (std::size_t k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xc0) != 0x80) return -1;
    }
    i += length;
  }
  return count;
}

TEST(GlyphsTest, PrintableAsciiShowsAsItself) {
  for (int byte = 32; byte < 127; ++byte) {
    for (Glyphs glyphs : {Glyphs::kAsciiPlaceholders, Glyphs::kCodePage437}) {
      EXPECT_EQ(GlyphOf(static_cast<std::uint8_t>(byte), glyphs), std::string(1, char(byte)));
    }
  }
}

TEST(GlyphsTest, OtherBytesShowAsQuestionMarksWithoutUnicode) {
  for (int byte = 0; byte < 256; ++byte) {
    if (byte >= 32 && byte < 127) continue;
    EXPECT_EQ(GlyphOf(static_cast<std::uint8_t>(byte), Glyphs::kAsciiPlaceholders), "?") << byte;
  }
}

// Each stands in one cell: one code point that is no control character.
TEST(GlyphsTest, EveryCodePage437GlyphIsOneCharacter) {
  std::set<std::string> distinct;
  for (int byte = 0; byte < 256; ++byte) {
    if (byte >= 32 && byte < 127) continue;
    const std::string_view glyph = GlyphOf(static_cast<std::uint8_t>(byte), Glyphs::kCodePage437);
    EXPECT_EQ(CodePoints(glyph), 1) << byte;
    // A one-byte glyph is ASCII, and here only the space is accepted, so no byte can pass for a
    // printable character.
    if (glyph.size() == 1) {
      EXPECT_EQ(glyph, " ") << byte;
    }
    distinct.insert(std::string(glyph));
  }
  // Bytes 0 to 31 and 127 to 255 are 32 + 129 = 161, so no two of them share a glyph.
  EXPECT_EQ(distinct.size(), 161u);
}

struct GlyphRow {
  std::uint8_t byte;
  std::string_view glyph;
};

// Pins single entries: a table with its glyphs in the wrong order would still pass the count of
// distinct ones.
TEST(GlyphsTest, CodePage437Landmarks) {
  const GlyphRow rows[] = {{0x01, "☺"}, {0x0a, "◙"}, {0x1b, "←"}, {0x1f, "▼"}, {0x7f, "⌂"},
                           {0x80, "Ç"}, {0x9f, "ƒ"}, {0xa0, "á"}, {0xb3, "│"}, {0xc4, "─"},
                           {0xda, "┌"}, {0xdb, "█"}, {0xe1, "ß"}, {0xf8, "°"}, {0xfe, "■"}};
  for (const GlyphRow& row : rows) {
    EXPECT_EQ(GlyphOf(row.byte, Glyphs::kCodePage437), row.glyph) << int(row.byte);
  }
}

// A null pointer stands for a variable that is not set.
struct LocaleRow {
  const char* lc_all;
  const char* lc_ctype;
  const char* lang;
  Glyphs expected;
};

// The first variable that is set and not empty decides, in the order of the fields: "C" in lc_all
// wins over a UTF-8 lang, while an empty lc_all lets lc_ctype decide.
TEST(GlyphsTest, LocaleDecides) {
  const LocaleRow rows[] = {
      {nullptr, nullptr, nullptr, Glyphs::kAsciiPlaceholders},
      {nullptr, nullptr, "en_US.UTF-8", Glyphs::kCodePage437},
      {nullptr, nullptr, "sk_SK.utf8", Glyphs::kCodePage437},
      {nullptr, nullptr, "C", Glyphs::kAsciiPlaceholders},
      {"C", nullptr, "en_US.UTF-8", Glyphs::kAsciiPlaceholders},
      {"", "C.UTF-8", "C", Glyphs::kCodePage437},
      {nullptr, "POSIX", "en_US.UTF-8", Glyphs::kAsciiPlaceholders},
      {nullptr, nullptr, "sk_SK.ISO-8859-2", Glyphs::kAsciiPlaceholders},
  };
  for (const LocaleRow& row : rows) {
    // The dash replaces null pointers, which must not be streamed as strings.
    EXPECT_EQ(GlyphsForLocale(row.lc_all, row.lc_ctype, row.lang), row.expected)
        << (row.lc_all ? row.lc_all : "-") << " " << (row.lc_ctype ? row.lc_ctype : "-") << " "
        << (row.lang ? row.lang : "-");
  }
}

}  // namespace
}  // namespace matice::vt
