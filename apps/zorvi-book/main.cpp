#include <iostream>
#include <new>

#include "apps/finish_output.h"
#include "apps/zorvi-book/book_tool.h"

int main(int argc, char** argv) try {
  return FinishOutput("zorvi-book", RunBookTool(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr),
                      2);
} catch (const std::bad_alloc&) {
  return ReportFailure("zorvi-book", "out of memory", 2);
} catch (const std::exception& e) {
  return ReportFailure("zorvi-book", e.what(), 2);
} catch (...) {
  return ReportFailure("zorvi-book", "unexpected failure", 2);
}
