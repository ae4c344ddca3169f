/*
 * Maps a cell's byte to the text sent for it, and chooses between the two glyph sets from the
 * locale. GlyphOf serves printable ASCII itself and leaves the other bytes to Cp437Glyph or a
 * question mark. The views point into constants that last as long as the program, so a table of
 * them can be copied freely.
 */
#include "glyphs.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

#include "backend/core/control_bytes.h"

namespace matice::vt {
namespace {

// Code page 437's glyphs for the control bytes 0..31 (0 is a blank).
constexpr std::array<std::string_view, 32> kControlGlyphs{
    " ", "☺", "☻", "♥", "♦", "♣", "♠", "•", "◘", "○", "◙", "♂", "♀", "♪", "♫", "☼",
    "►", "◄", "↕", "‼", "¶", "§", "▬", "↨", "↑", "↓", "→", "←", "∟", "↔", "▲", "▼",
};

constexpr std::string_view kDeleteGlyph = "⌂";

// Code page 437's glyphs for the bytes 128..255.
constexpr std::array<std::string_view, 128> kHighGlyphs{
    "Ç", "ü", "é", "â", "ä", "à", "å", "ç", "ê", "ë", "è", "ï", "î", "ì", "Ä", "Å",
    "É", "æ", "Æ", "ô", "ö", "ò", "û", "ù", "ÿ", "Ö", "Ü", "¢", "£", "¥", "₧", "ƒ",
    "á", "í", "ó", "ú", "ñ", "Ñ", "ª", "º", "¿", "⌐", "¬", "½", "¼", "¡", "«", "»",
    "░", "▒", "▓", "│", "┤", "╡", "╢", "╖", "╕", "╣", "║", "╗", "╝", "╜", "╛", "┐",
    "└", "┴", "┬", "├", "─", "┼", "╞", "╟", "╚", "╔", "╩", "╦", "╠", "═", "╬", "╧",
    "╨", "╤", "╥", "╙", "╘", "╒", "╓", "╫", "╪", "┘", "┌", "█", "▄", "▌", "▐", "▀",
    "α", "ß", "Γ", "π", "Σ", "σ", "µ", "τ", "Φ", "Θ", "Ω", "δ", "∞", "φ", "ε", "∩",
    "≡", "±", "≥", "≤", "⌠", "⌡", "÷", "≈", "°", "∙", "·", "√", "ⁿ", "²", "■", "\u00a0",
};

// The 95 printable ASCII characters, so that a glyph can be a view into them.
constexpr std::string_view kPrintable =
    " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`"
    "abcdefghijklmnopqrstuvwxyz{|}~";

constexpr std::uint8_t kFirstPrintable = 32;
constexpr std::uint8_t kFirstHigh = 128;

// Expects a byte outside printable ASCII, as GlyphOf ensures; for a printable one the last index
// would be negative.
std::string_view Cp437Glyph(std::uint8_t byte) {
  if (byte < kFirstPrintable) return kControlGlyphs[byte];
  if (byte == control::kDelete) return kDeleteGlyph;
  return kHighGlyphs[byte - kFirstHigh];
}

// Ignores case and accepts both spellings, so en_US.UTF-8 and en_US.utf8 both match.
bool NamesUtf8(std::string_view locale) {
  std::string lower(locale);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower.find("utf-8") != std::string::npos || lower.find("utf8") != std::string::npos;
}

}  // namespace

std::string_view GlyphOf(std::uint8_t byte, Glyphs glyphs) {
  if (byte >= kFirstPrintable && byte < control::kDelete) {
    // The letter A, byte 65, is the character at index 33.
    return kPrintable.substr(byte - kFirstPrintable, 1);
  }
  return glyphs == Glyphs::kCodePage437 ? Cp437Glyph(byte) : "?";
}

GlyphTable GlyphTableOf(Glyphs glyphs) {
  GlyphTable table;
  // The counter is an int because an 8-bit one would wrap to 0 and never reach 256.
  for (int byte = 0; byte < 256; ++byte)
    table[byte] = GlyphOf(static_cast<std::uint8_t>(byte), glyphs);
  return table;
}

// The first variable that is set and not empty decides, as in setlocale.
Glyphs GlyphsForLocale(const char* lc_all, const char* lc_ctype, const char* lang) {
  for (const char* value : {lc_all, lc_ctype, lang}) {
    if (value != nullptr && *value != '\0') {
      // Returns even when the name is not UTF-8: with lc_all "C" and lang "en_US.UTF-8", the
      // result is placeholders.
      return NamesUtf8(value) ? Glyphs::kCodePage437 : Glyphs::kAsciiPlaceholders;
    }
  }
  return Glyphs::kAsciiPlaceholders;
}

}  // namespace matice::vt
