/*
 * Hands the arguments after the program name to the book tool and turns its result, or an
 * exception, into the exit code.
 */
#include <iostream>

#include "apps/finish_output.h"
#include "apps/zorvi-book/book_tool.h"

int main(int argc, char** argv) try {
  return FinishOutput("zorvi-book", RunBookTool(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr),
                      2);
} catch (...) {
  return ReportCurrentException("zorvi-book", 2);
}
