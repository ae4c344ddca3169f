// The least a program asking the first start-up question can do.
#include <iostream>
#include <string>

int main() {
  std::cout << "S kolkymi maticami chces pracovat?\nS 1 alebo 2?\n" << std::flush;
  std::string answer;
  std::getline(std::cin, answer);
}
