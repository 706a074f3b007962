// Doxygen's input filter (INPUT_FILTER): prints the header named by the argument with its comments
// turned into Doxygen comments (CommentFilter.h).
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "CommentFilter.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s HEADER\n", argv[0]);
    return 2;
  }
  std::ifstream In(argv[1], std::ios::binary);
  if (!In) {
    std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[1]);
    return 1;
  }
  std::ostringstream Text;
  Text << In.rdbuf();
  std::cout << lomadoc::FilterHeader(Text.str());
  return std::cout.good() ? 0 : 1;
}
