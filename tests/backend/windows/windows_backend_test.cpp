// The Windows backend on a real console: key events are put into the
// console's input buffer, and what the program wrote is read back from the
// screen buffer's cells. Each test works in a screen buffer of its own, the
// standard output and error for the time of the test, whose window lies
// inside the buffer, away from its edges, so that the tests can see the
// window's placement in absolute coordinates and that no cell outside it
// changes. Needs a console: run it on a terminal.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/core/platform_backend.h"
#include "backend/core/screen.h"
#include "console/console.h"
#include "console_records.h"

namespace matice {
namespace {

using testing::Character;
using testing::Down;
using testing::Join;
using testing::Key;
using testing::KeyRecord;
using testing::KeysOfLine;
using testing::Records;
using testing::SynthesizedKey;
using testing::Up;

// The window: 60 columns by 12 rows, at column 6 and row 9 of the buffer
// (counted from 1), with room around it on every side.
constexpr SMALL_RECT kWindow{5, 8, 64, 19};
constexpr COORD kBufferSize{100, 40};
constexpr int kWidth = kWindow.Right - kWindow.Left + 1;
constexpr int kHeight = kWindow.Bottom - kWindow.Top + 1;
constexpr WORD kTextAttribute = 0x1E;     // the program's colours
constexpr WORD kOutsideAttribute = 0x07;  // the colours of the cells it finds
constexpr char kOutside = '#';            // the content of the cells it finds
// Where the console's cursor stands when the program starts, in the window.
constexpr int kStartColumn = 4;
constexpr int kStartRow = 3;

HANDLE OpenActiveScreenBuffer() {
  return CreateFileA("CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                     nullptr, OPEN_EXISTING, 0, nullptr);
}

HANDLE OpenInputBuffer() {
  return CreateFileA("CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                     nullptr, OPEN_EXISTING, 0, nullptr);
}

class WindowsBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = OpenActiveScreenBuffer();
    input_ = OpenInputBuffer();
    ASSERT_NE(previous_, INVALID_HANDLE_VALUE) << "no console: run this test on a terminal";
    ASSERT_NE(input_, INVALID_HANDLE_VALUE);
    buffer_ =
        CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, CONSOLE_TEXTMODE_BUFFER, nullptr);
    ASSERT_NE(buffer_, INVALID_HANDLE_VALUE);
    ASSERT_NO_FATAL_FAILURE(ShapeBuffer());
    ASSERT_TRUE(SetConsoleActiveScreenBuffer(buffer_));
    ASSERT_TRUE(FlushConsoleInputBuffer(input_));
    previous_output_ = GetStdHandle(STD_OUTPUT_HANDLE);
    previous_error_ = GetStdHandle(STD_ERROR_HANDLE);
    SetStdHandle(STD_OUTPUT_HANDLE, buffer_);
    SetStdHandle(STD_ERROR_HANDLE, buffer_);
    backend_ = CreatePlatformBackend();
    ASSERT_NE(backend_, nullptr);
    BindConsole(*backend_);
  }

  void TearDown() override {
    backend_.reset();
    SetStdHandle(STD_OUTPUT_HANDLE, previous_output_);
    SetStdHandle(STD_ERROR_HANDLE, previous_error_);
    SetConsoleActiveScreenBuffer(previous_);
    CloseHandle(buffer_);
    CloseHandle(input_);
    CloseHandle(previous_);
  }

  // A buffer filled with kOutside, the window placed, the cursor at its start.
  void ShapeBuffer() {
    ASSERT_NO_FATAL_FAILURE(Resize(kBufferSize, kWindow));
    ASSERT_TRUE(SetConsoleTextAttribute(buffer_, kTextAttribute));
    const DWORD cells = kBufferSize.X * kBufferSize.Y;
    DWORD written = 0;
    FillConsoleOutputCharacterA(buffer_, kOutside, cells, COORD{0, 0}, &written);
    FillConsoleOutputAttribute(buffer_, kOutsideAttribute, cells, COORD{0, 0}, &written);
    ASSERT_TRUE(SetConsoleCursorPosition(buffer_, Absolute(kStartColumn, kStartRow)));
  }

  // Gives the buffer a new size and window, as the user's resizing of the
  // console window may.
  void Resize(COORD size, SMALL_RECT window) {
    const SMALL_RECT corner{0, 0, 9, 4};  // fits any buffer of these tests
    ASSERT_TRUE(SetConsoleWindowInfo(buffer_, TRUE, &corner));
    ASSERT_TRUE(SetConsoleScreenBufferSize(buffer_, size));
    ASSERT_TRUE(SetConsoleWindowInfo(buffer_, TRUE, &window));
  }

  // The cell of the window at `column` and `row` (from 1) in the buffer's
  // coordinates (from 0).
  static COORD Absolute(int column, int row) {
    return COORD{static_cast<SHORT>(kWindow.Left + column - 1),
                 static_cast<SHORT>(kWindow.Top + row - 1)};
  }

  std::string CellsAt(COORD start, int count) const {
    std::string cells(count, '\0');
    DWORD read = 0;
    ReadConsoleOutputCharacterA(buffer_, cells.data(), count, start, &read);
    cells.resize(read);
    return cells;
  }

  std::vector<WORD> AttributesAt(COORD start, int count) const {
    std::vector<WORD> attributes(count);
    DWORD read = 0;
    ReadConsoleOutputAttribute(buffer_, attributes.data(), count, start, &read);
    attributes.resize(read);
    return attributes;
  }

  std::string WindowRow(int row) const { return CellsAt(Absolute(1, row), kWidth); }

  // Every buffer cell outside the window still holds what it held at start.
  bool OutsideUntouched() const {
    for (SHORT y = 0; y < kBufferSize.Y; ++y) {
      const std::string row = CellsAt(COORD{0, y}, kBufferSize.X);
      const std::vector<WORD> attributes = AttributesAt(COORD{0, y}, kBufferSize.X);
      for (SHORT x = 0; x < kBufferSize.X; ++x) {
        const bool inside =
            x >= kWindow.Left && x <= kWindow.Right && y >= kWindow.Top && y <= kWindow.Bottom;
        if (inside) continue;
        if (row[x] != kOutside || attributes[x] != kOutsideAttribute) return false;
      }
    }
    return true;
  }

  // The console's cursor in window coordinates.
  Position Cursor() const {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    GetConsoleScreenBufferInfo(buffer_, &info);
    return Position{info.dwCursorPosition.X - kWindow.Left + 1,
                    info.dwCursorPosition.Y - kWindow.Top + 1};
  }

  void Inject(const Records& records) {
    DWORD written = 0;
    ASSERT_TRUE(WriteConsoleInputA(input_, records.data(), records.size(), &written));
    ASSERT_EQ(written, records.size());
  }

  ConsoleBackend& backend() { return *backend_; }

 private:
  HANDLE previous_ = INVALID_HANDLE_VALUE;
  HANDLE previous_output_ = INVALID_HANDLE_VALUE;
  HANDLE previous_error_ = INVALID_HANDLE_VALUE;
  HANDLE input_ = INVALID_HANDLE_VALUE;
  HANDLE buffer_ = INVALID_HANDLE_VALUE;
  std::unique_ptr<ConsoleBackend> backend_;
};

TEST_F(WindowsBackendTest, WritesAtTheConsolesCursorWithTheTextAttribute) {
  WriteText("abc");
  backend().Flush();
  EXPECT_EQ(CellsAt(Absolute(kStartColumn - 1, kStartRow), 5), "#abc#");
  EXPECT_EQ(AttributesAt(Absolute(kStartColumn, kStartRow), 3),
            std::vector<WORD>(3, kTextAttribute));
  EXPECT_EQ(Cursor(), (Position{kStartColumn + 3, kStartRow}));
  EXPECT_TRUE(OutsideUntouched());
}

TEST_F(WindowsBackendTest, WrapsAtTheWindowsRightColumn) {
  const int room = kWidth - kStartColumn + 1;
  WriteText(std::string(room, 'a') + "bc");
  backend().Flush();
  EXPECT_EQ(WindowRow(kStartRow), std::string(kStartColumn - 1, '#') + std::string(room, 'a'));
  EXPECT_EQ(CellsAt(Absolute(1, kStartRow + 1), 3), "bc#");
  EXPECT_EQ(Cursor(), (Position{3, kStartRow + 1}));
  EXPECT_TRUE(OutsideUntouched());
}

TEST_F(WindowsBackendTest, ARowOfTheWindowsWidthAndALineEndLeaveAnEmptyRow) {
  ClrScr();
  WriteText(std::string(kWidth, 'a'));
  WriteLineEnd();
  backend().Flush();
  EXPECT_EQ(Cursor(), (Position{1, 3}));
}

TEST_F(WindowsBackendTest, ClearBlanksExactlyTheWindow) {
  WriteText("abc");
  ClrScr();
  backend().Flush();
  for (int row = 1; row <= kHeight; ++row) {
    EXPECT_EQ(WindowRow(row), std::string(kWidth, ' ')) << "row " << row;
    EXPECT_EQ(AttributesAt(Absolute(1, row), kWidth), std::vector<WORD>(kWidth, kTextAttribute));
  }
  EXPECT_EQ(Cursor(), (Position{1, 1}));
  EXPECT_TRUE(OutsideUntouched());
}

// The window's content moves up in the console itself, with the cells the
// program never drew.
TEST_F(WindowsBackendTest, ScrollingMovesTheWindowsContentOnly) {
  for (int row = kStartRow; row <= kHeight; ++row) WriteLine("line " + std::to_string(row));
  backend().Flush();
  WriteLine("last");
  backend().Flush();
  EXPECT_EQ(WindowRow(1), "###line 3" + std::string(kWidth - 9, '#'));
  EXPECT_EQ(WindowRow(kHeight - 2), "line 12" + std::string(kWidth - 7, '#'));
  EXPECT_EQ(WindowRow(kHeight - 1), "last" + std::string(kWidth - 4, ' '));
  EXPECT_EQ(WindowRow(kHeight), std::string(kWidth, ' '));
  EXPECT_EQ(AttributesAt(Absolute(1, kHeight), kWidth), std::vector<WORD>(kWidth, kTextAttribute));
  EXPECT_EQ(Cursor(), (Position{1, kHeight}));
  EXPECT_TRUE(OutsideUntouched());
}

TEST_F(WindowsBackendTest, ScrollingByMoreThanTheWindowLeavesTheLastLines) {
  ClrScr();
  backend().Flush();
  for (int line = 1; line <= 3 * kHeight; ++line) WriteLine("line " + std::to_string(line));
  backend().Flush();
  EXPECT_EQ(WindowRow(1).substr(0, 8), "line 26 ");
  EXPECT_EQ(WindowRow(kHeight - 1).substr(0, 8), "line 36 ");
  EXPECT_EQ(WindowRow(kHeight), std::string(kWidth, ' '));
  EXPECT_TRUE(OutsideUntouched());
}

TEST_F(WindowsBackendTest, TypedLineIsEchoedAndRead) {
  Inject(KeysOfLine("42"));
  EXPECT_EQ(ReadIntegerLine(), 42);
  backend().Flush();
  EXPECT_EQ(CellsAt(Absolute(kStartColumn, kStartRow), 3), "42#");
  EXPECT_EQ(Cursor(), (Position{1, kStartRow + 1}));
}

// Keys already in the input buffer are all handled before the screen is
// written: a line typed ahead reaches the console in the one flush after it.
TEST_F(WindowsBackendTest, ALineTypedAheadIsReadBeforeTheScreenIsWritten) {
  Inject(KeysOfLine("12345678901234567890"));
  WaitForEnter();
  EXPECT_EQ(CellsAt(Absolute(kStartColumn, kStartRow), 2), "##");
  backend().Flush();
  EXPECT_EQ(CellsAt(Absolute(kStartColumn, kStartRow), 21), "12345678901234567890#");
  EXPECT_EQ(Cursor(), (Position{1, kStartRow + 1}));
}

struct EscCase {
  const char* name;
  Records press;

  friend void PrintTo(const EscCase& c, std::ostream* os) { *os << c.name; }
};

class WindowsEscTest : public WindowsBackendTest, public ::testing::WithParamInterface<EscCase> {};

TEST_P(WindowsEscTest, RemovesTheTypedLineFromTheWindow) {
  Inject(Join({Character('1'), Character('2'), Character('3'), GetParam().press, KeysOfLine(""),
               KeysOfLine("7")}));
  EXPECT_EQ(ReadIntegerLine(), 7);
  backend().Flush();
  EXPECT_EQ(CellsAt(Absolute(kStartColumn, kStartRow), 4), "   #");
  EXPECT_EQ(CellsAt(Absolute(1, kStartRow + 1), 2), "7#");
}

constexpr WORD kEsc = 1;

// Wine's console on a Unix terminal leaves out the character; others the
// scan code too.
INSTANTIATE_TEST_SUITE_P(
    , WindowsEscTest,
    ::testing::Values(EscCase{"Keyboard", Key(kEsc, 27)},
                      EscCase{"NoCharacter", SynthesizedKey(VK_ESCAPE, kEsc, 0)},
                      EscCase{"VirtualKeyOnly", SynthesizedKey(VK_ESCAPE, 0, 0)}),
    [](const auto& info) { return std::string(info.param.name); });

// The report goes to the standard error handle, which the console writes at
// its cursor: where the program's output stopped.
TEST_F(WindowsBackendTest, ErrorReportContinuesWhereOutputStopped) {
  WriteText("abc");
  backend().WriteError("report");
  EXPECT_EQ(CellsAt(Absolute(kStartColumn, kStartRow), 10), "abcreport#");
}

// The program's last flush, as it ends, leaves the cursor below the report,
// where the shell goes on: the console's own line ends go to the buffer's
// first column, left of the window.
TEST_F(WindowsBackendTest, CursorStaysBelowTheErrorReport) {
  WriteText("abc");
  backend().WriteError("report\r\n\r\n");
  backend().Flush();
  EXPECT_EQ(Cursor(), (Position{1 - kWindow.Left, kStartRow + 2}));
}

struct KeyCase {
  const char* name;
  std::vector<Records> presses;
  std::vector<int> bytes;

  friend void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }
};

class WindowsKeyTest : public WindowsBackendTest, public ::testing::WithParamInterface<KeyCase> {};

// The presses are followed by a last key, so that a press that gives fewer
// bytes than expected shows as a wrong byte rather than as a wait for a key.
TEST_P(WindowsKeyTest, ReadKeyGivesTheBytesOfThePC) {
  constexpr char kLast = '!';
  Records records;
  for (const Records& press : GetParam().presses)
    records.insert(records.end(), press.begin(), press.end());
  const Records last = Key(2, kLast, SHIFT_PRESSED);
  records.insert(records.end(), last.begin(), last.end());
  Inject(records);
  std::vector<int> bytes;
  while (bytes.size() <= GetParam().bytes.size()) {
    bytes.push_back(ReadKey());
    if (bytes.back() == kLast) break;
  }
  std::vector<int> expected = GetParam().bytes;
  expected.push_back(kLast);
  EXPECT_EQ(bytes, expected);
}

constexpr WORD kF1 = 59;
constexpr WORD kF4 = 62;
constexpr WORD kTab = 15;
constexpr WORD kHome = 71;
constexpr WORD kKeypad5 = 76;
constexpr WORD kKeypad6 = 77;
constexpr WORD kAlt = 56;
constexpr WORD kLetterX = 45;
constexpr WORD kLeftShift = 42;

INSTANTIATE_TEST_SUITE_P(
    , WindowsKeyTest,
    ::testing::Values(
        KeyCase{"Letter", {Character('a')}, {'a'}}, KeyCase{"Enter", {Character('\r')}, {13}},
        KeyCase{"F1GivesZeroThenItsCode", {Key(kF1, 0)}, {0, 59}},
        KeyCase{"CtrlF4", {Key(kF4, 0, LEFT_CTRL_PRESSED)}, {0, 97}},
        KeyCase{"ShiftTabDespiteItsTabCharacter", {Key(kTab, '\t', SHIFT_PRESSED)}, {0, 15}},
        KeyCase{"LeftAltWithALetter", {Key(kLetterX, 'x', LEFT_ALT_PRESSED)}, {0, 45}},
        KeyCase{"RightAltTypesItsCharacter",
                {Key(16, '@', RIGHT_ALT_PRESSED | LEFT_CTRL_PRESSED)},
                {'@'}},
        KeyCase{"GreyHome", {Key(kHome, 0, ENHANCED_KEY)}, {0, 71}},
        KeyCase{"LeftNoScanCode", {SynthesizedKey(VK_LEFT, 0, 0, ENHANCED_KEY)}, {0, 75}},
        KeyCase{"AltLetterNoScanCode", {SynthesizedKey('X', 0, 'x', LEFT_ALT_PRESSED)}, {0, 45}},
        KeyCase{"AltWithKeypadSixAndFiveComposesA",
                {Down(kAlt, LEFT_ALT_PRESSED), Key(kKeypad6, 0, LEFT_ALT_PRESSED),
                 Key(kKeypad5, 0, LEFT_ALT_PRESSED), Up(kAlt)},
                {65}},
        KeyCase{"ModifierKeysAloneCountNothing",
                {Down(kLeftShift, SHIFT_PRESSED), Up(kLeftShift), Character('b')},
                {'b'}}),
    [](const auto& info) { return std::string(info.param.name); });

// Releases, the mouse, focus, menu and buffer size events never count as keys. The mouse
// event's fields are chosen so that, taken for a key event, it would be the
// press of m; the buffer size event's, a press of a key without a code.
TEST_F(WindowsBackendTest, OtherEventsAreSkipped) {
  INPUT_RECORD mouse{};
  mouse.EventType = MOUSE_EVENT;
  mouse.Event.MouseEvent.dwMousePosition = COORD{1, 1};
  mouse.Event.MouseEvent.dwControlKeyState = ('m' << 16) | 50;
  INPUT_RECORD focus{};
  focus.EventType = FOCUS_EVENT;
  focus.Event.FocusEvent.bSetFocus = TRUE;
  INPUT_RECORD menu{};
  menu.EventType = MENU_EVENT;
  INPUT_RECORD resize{};
  resize.EventType = WINDOW_BUFFER_SIZE_EVENT;
  resize.Event.WindowBufferSizeEvent.dwSize = COORD{80, 25};
  Inject({KeyRecord(false, 16, 'q', 0), mouse, focus, menu, resize, KeyRecord(true, 17, 'w', 0)});
  EXPECT_EQ(ReadKey(), 'w');
}

}  // namespace
}  // namespace matice

namespace matice {
namespace {

// The user may resize the console window while the program runs; the
// program keeps the rectangle it took at start-up. Here the buffer shrinks
// to kNarrowBuffer, which cuts the window's right part off.
class WindowsResizeTest : public WindowsBackendTest {
 protected:
  static constexpr COORD kNarrowBuffer{40, kBufferSize.Y};
  static constexpr SMALL_RECT kNarrowWindow{0, 0, 39, 11};
  static constexpr int kCutColumn = kNarrowBuffer.X - kWindow.Left + 1;  // the first cut off

  // A row of the program's text from the starting cursor to the window's
  // right column.
  static std::string RestOfRow() { return std::string(kWidth - kStartColumn + 1, 'a'); }
};

// The console would wrap a run past the buffer's edge into the next row.
TEST_F(WindowsResizeTest, OutputStopsAtTheEdgeOfAShrunkBuffer) {
  ASSERT_NO_FATAL_FAILURE(Resize(kNarrowBuffer, kNarrowWindow));
  WriteText(RestOfRow());
  backend().Flush();
  EXPECT_EQ(CellsAt(COORD{0, Absolute(1, kStartRow + 1).Y}, kWindow.Left),
            std::string(kWindow.Left, kOutside));
  EXPECT_EQ(CellsAt(Absolute(kStartColumn, kStartRow), kCutColumn - kStartColumn),
            std::string(kCutColumn - kStartColumn, 'a'));
}

// The cells the shrinking cut off come back at the next refresh.
TEST_F(WindowsResizeTest, GrownBufferShowsTheWholeWindowAgain) {
  WriteText(RestOfRow());
  backend().Flush();
  ASSERT_NO_FATAL_FAILURE(Resize(kNarrowBuffer, kNarrowWindow));
  WriteText("b");
  backend().Flush();
  ASSERT_NO_FATAL_FAILURE(Resize(kBufferSize, kWindow));
  WriteText("c");
  backend().Flush();
  EXPECT_EQ(WindowRow(kStartRow).substr(kStartColumn - 1), RestOfRow());
  EXPECT_EQ(CellsAt(Absolute(1, kStartRow + 1), 2), "bc");
  EXPECT_EQ(Cursor(), (Position{3, kStartRow + 1}));
}

}  // namespace
}  // namespace matice
