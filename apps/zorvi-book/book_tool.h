// The zorvi-book command line: from-polyglot, from-moves and show.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// Runs one command; the exit code is 0 on success, 1 on bad input, 2 on a
// bad command line or a file named on it that cannot be read or written
// (a missing file, a folder, a FIFO or device, the input as output).
int RunBookTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
