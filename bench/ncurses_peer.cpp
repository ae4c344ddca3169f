// The reference for the renderer: ncurses drawing the screens of a screen
// script (render_steps.cpp, heavy_screens.cpp) on its terminal, with its own
// cursor optimisation and, as idlok allows, its line insertion and
// deletion. After the start-up and after each screen's refresh it writes
// the same step mark as render_steps, so that one reader can count both
// sides' bytes per step. With a second argument it also writes there the
// CPU time of each screen's doupdate, in nanoseconds, one line per step.
#include <curses.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view kStepMark = "\x1b_step\x1b\\";

void Mark() {
  std::fflush(stdout);
  if (::write(STDOUT_FILENO, kStepMark.data(), kStepMark.size()) < 0) std::perror("write");
}

struct StepHeader {
  bool repaint = false;
  int column = 1;
  int row = 1;
};

bool ReadHeader(std::istream& script, StepHeader& header) {
  std::string line;
  if (!std::getline(script, line)) return false;
  std::istringstream fields(line);
  std::string word, label;
  fields >> word >> label >> header.repaint >> header.column >> header.row;
  return static_cast<bool>(fields);
}

std::int64_t CpuNs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::cerr << "usage: ncurses_peer SCRIPT [TIMES]\n";
    return 2;
  }
  std::ifstream script(argv[1]);
  std::ofstream times;
  if (argc == 3) times.open(argv[2]);
  initscr();
  raw();
  noecho();
  nonl();
  idlok(stdscr, TRUE);
  // No look for typed keys during an update: ncurses at its fastest.
  typeahead(-1);
  refresh();
  Mark();
  StepHeader header;
  while (ReadHeader(script, header)) {
    std::string line;
    for (int row = 0; row < LINES && std::getline(script, line); ++row) {
      // The bottom-right cell, always blank, is left as it is: writing it
      // would ask stdscr to scroll.
      mvaddnstr(row, 0, line.c_str(), row + 1 < LINES ? COLS : COLS - 1);
    }
    if (header.repaint) clearok(curscr, TRUE);
    move(header.row - 1, header.column - 1);
    wnoutrefresh(stdscr);
    const std::int64_t start = CpuNs();
    doupdate();
    const std::int64_t update_ns = CpuNs() - start;
    if (times.is_open()) times << update_ns << '\n';
    Mark();
  }
  endwin();
  return 0;
}
