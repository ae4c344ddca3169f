// Whole sessions: the input bytes are keys driving the program on the
// scripted backend in a small window, from the start-up questions on. Bytes
// 0xF0 and above stand for keys without a character (cursor and function
// keys); all others are typed as they are.
#include <cstdint>
#include <string_view>

#include "backend/core/pc_keyboard.h"
#include "console/console.h"
#include "main/menus.h"
#include "support/scripted_backend.h"
#include "workspace/workspace.h"

namespace {

constexpr std::uint8_t kSpecialKeys[] = {
    matice::pc::kLeft, matice::pc::kRight,  matice::pc::kHome,     matice::pc::kEnd,
    matice::pc::kUp,   matice::pc::kDown,   matice::pc::kDelete,   matice::pc::kF1,
    matice::pc::kF10,  matice::pc::kF11,    matice::pc::kF12,      matice::pc::kInsert,
    matice::pc::kTab,  matice::pc::kPageUp, matice::pc::kPageDown, matice::pc::kSlash,
};

matice::KeyEvent KeyOf(std::uint8_t byte) {
  if (byte < 0xF0) return matice::CharacterKey(byte);
  const std::uint8_t scan = kSpecialKeys[byte - 0xF0];
  const bool enhanced = scan != matice::pc::kF1 && scan != matice::pc::kF10 &&
                        scan != matice::pc::kF11 && scan != matice::pc::kF12;
  return {.scan_code = scan, .enhanced = enhanced};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  matice::ScriptedBackend backend(40, 10);
  for (std::size_t i = 0; i < size; ++i) backend.Press(KeyOf(data[i]));
  matice::BindConsole(backend);
  matice::ResetWorkspace();
  try {
    matice::RunProgram();
  } catch (const matice::ScriptedExit&) {
  }
  return 0;
}
