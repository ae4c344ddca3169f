// The program: the start-up questions, then one of the two menu loops.
#pragma once

namespace matice {

// Runs the program on the bound console until the user ends it. Returns
// only after an invalid start-up answer; the caller then ends with status 0.
void RunProgram();

// The two menus' lines.
void MENU1();
void MENU2();

// One redraw of each loop: the cleared window, the menu and the matrices.
void ShowOneMatrixMenu();
void ShowTwoMatrixMenu();

}  // namespace matice
