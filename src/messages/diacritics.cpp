#include "diacritics.h"

#include <array>

namespace matice::messages {
namespace {

struct Letter {
  std::string_view utf8;
  char base;
};

// The letters of Slovak (and Czech, whose catalog would share them) that
// carry a diacritic.
constexpr std::array kLetters = std::to_array<Letter>({
    {"á", 'a'}, {"ä", 'a'}, {"č", 'c'}, {"ď", 'd'}, {"é", 'e'}, {"ě", 'e'}, {"í", 'i'}, {"ĺ", 'l'},
    {"ľ", 'l'}, {"ň", 'n'}, {"ó", 'o'}, {"ô", 'o'}, {"ŕ", 'r'}, {"ř", 'r'}, {"š", 's'}, {"ť", 't'},
    {"ú", 'u'}, {"ů", 'u'}, {"ý", 'y'}, {"ž", 'z'}, {"Á", 'A'}, {"Ä", 'A'}, {"Č", 'C'}, {"Ď", 'D'},
    {"É", 'E'}, {"Ě", 'E'}, {"Í", 'I'}, {"Ĺ", 'L'}, {"Ľ", 'L'}, {"Ň", 'N'}, {"Ó", 'O'}, {"Ô", 'O'},
    {"Ŕ", 'R'}, {"Ř", 'R'}, {"Š", 'S'}, {"Ť", 'T'}, {"Ú", 'U'}, {"Ů", 'U'}, {"Ý", 'Y'}, {"Ž", 'Z'},
});

// The length of the UTF-8 sequence that `lead` starts; 1 for a byte that
// starts none, which then stands alone for a "?".
std::size_t SequenceLength(unsigned char lead) {
  if (lead >= 0xF8) return 1;
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

}  // namespace

std::string WithoutDiacritics(std::string_view utf8) {
  std::string text;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    if (lead < 0x80) {
      text += utf8[i++];
      continue;
    }
    const std::string_view sequence = utf8.substr(i, SequenceLength(lead));
    char replacement = '?';
    for (const Letter& letter : kLetters) {
      if (letter.utf8 == sequence) replacement = letter.base;
    }
    text += replacement;
    i += sequence.size();
  }
  return text;
}

}  // namespace matice::messages
