#include <iostream>

#include "apps/zorvi-book/book_tool.h"

int main(int argc, char** argv) {
  return RunBookTool(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
