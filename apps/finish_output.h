// The end of a command-line program: standard output is written through a
// buffer, so a failed write (a full disk, a closed pipe) may show only when
// it is flushed here. The failure is told on standard error.
#pragma once

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>
#include <new>

// True when everything written to standard output so far has reached it.
inline bool StandardOutputWritten() {
  std::cout.flush();
  return std::cout.good() && std::fflush(stdout) == 0 && !std::ferror(stdout);
}

// exitCode, or failureCode after a message when standard output failed.
inline int FinishOutput(const char* program, int exitCode, int failureCode = 1) {
  errno = 0;
  if (StandardOutputWritten()) return exitCode;
  const int reason = errno;
  std::fprintf(stderr, "%s: cannot write to standard output%s%s\n", program, reason ? ": " : "",
               reason ? std::strerror(reason) : "");
  return exitCode != 0 ? exitCode : failureCode;
}

// A failure that ends the program: its message, and the exit code.
inline int ReportFailure(const char* program, const char* what, int exitCode = 1) {
  std::fprintf(stderr, "%s: %s\n", program, what);
  return exitCode;
}

// For a program's outermost catch (...): the exception under way, told as
// a failure that ends the program, so that none leaves main.
inline int ReportCurrentException(const char* program, int exitCode = 1) {
  try {
    throw;
  } catch (const std::bad_alloc&) {
    return ReportFailure(program, "out of memory", exitCode);
  } catch (const std::exception& e) {
    return ReportFailure(program, e.what(), exitCode);
  } catch (...) {
    return ReportFailure(program, "unexpected failure", exitCode);
  }
}
