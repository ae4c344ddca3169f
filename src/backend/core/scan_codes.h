// The scan codes of the PC keyboard's keys (US layout, set 1), every one the
// program knows. The grey keys of the cursor block, keypad Enter and keypad /
// have the scan codes of the keys they copy and are told apart by the
// enhanced flag of their key event; so do right Ctrl and right Alt.
#pragma once

#include <cstdint>

namespace matice::pc {

enum ScanCode : std::uint8_t {
  kEsc = 1,
  // The digit row.
  kDigit1 = 2,
  kDigit2 = 3,
  kDigit3 = 4,
  kDigit4 = 5,
  kDigit5 = 6,
  kDigit6 = 7,
  kDigit7 = 8,
  kDigit8 = 9,
  kDigit9 = 10,
  kDigit0 = 11,
  kMinus = 12,
  kEqual = 13,
  kBackspace = 14,
  // The upper row of letters.
  kTab = 15,
  kKeyQ = 16,
  kKeyW = 17,
  kKeyE = 18,
  kKeyR = 19,
  kKeyT = 20,
  kKeyY = 21,
  kKeyU = 22,
  kKeyI = 23,
  kKeyO = 24,
  kKeyP = 25,
  kBracketLeft = 26,
  kBracketRight = 27,
  kEnter = 28,  // also keypad Enter as an enhanced key
  // The middle row.
  kCtrlKey = 29,  // also right Ctrl as an enhanced key
  kKeyA = 30,
  kKeyS = 31,
  kKeyD = 32,
  kKeyF = 33,
  kKeyG = 34,
  kKeyH = 35,
  kKeyJ = 36,
  kKeyK = 37,
  kKeyL = 38,
  kSemicolon = 39,
  kQuote = 40,
  kBackquote = 41,
  // The lower row.
  kLeftShiftKey = 42,
  kBackslash = 43,
  kKeyZ = 44,
  kKeyX = 45,
  kKeyC = 46,
  kKeyV = 47,
  kKeyB = 48,
  kKeyN = 49,
  kKeyM = 50,
  kComma = 51,
  kPeriod = 52,
  kSlash = 53,  // also keypad / as an enhanced key
  kRightShiftKey = 54,
  kKeypadStar = 55,
  kAltKey = 56,  // also right Alt (AltGr) as an enhanced key
  kSpace = 57,
  kCapsLock = 58,
  // The function keys F1..F10.
  kF1 = 59,
  kF2 = 60,
  kF3 = 61,
  kF4 = 62,
  kF5 = 63,
  kF6 = 64,
  kF7 = 65,
  kF8 = 66,
  kF9 = 67,
  kF10 = 68,
  kNumLock = 69,
  kScrollLock = 70,
  // The keypad, named for what it does without Num Lock; the grey cursor
  // block shares these codes.
  kHome = 71,
  kUp = 72,
  kPageUp = 73,
  kKeypadMinus = 74,
  kLeft = 75,
  kKeypad5 = 76,
  kRight = 77,
  kKeypadPlus = 78,
  kEnd = 79,
  kDown = 80,
  kPageDown = 81,
  kInsert = 82,
  kDelete = 83,
  // The same keys named for their digits with Num Lock.
  kKeypad7 = kHome,
  kKeypad8 = kUp,
  kKeypad9 = kPageUp,
  kKeypad4 = kLeft,
  kKeypad6 = kRight,
  kKeypad1 = kEnd,
  kKeypad2 = kDown,
  kKeypad3 = kPageDown,
  kKeypad0 = kInsert,
  kKeypadPoint = kDelete,
  // The 102nd key of international keyboards, between left Shift and Z.
  kIntlBackslash = 86,
  kF11 = 87,
  kF12 = 88,
  // The Windows keys and the menu key, all enhanced keys.
  kLeftWindowsKey = 91,
  kRightWindowsKey = 92,
  kMenuKey = 93,
};

}  // namespace matice::pc
