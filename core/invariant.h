// Checked invariants. ZORVI_ASSERT (condition) stops the program with the
// condition's text and place when it is false, in builds made with
// ZORVI_CHECKS (the sanitizer, fuzzing and debug builds). Elsewhere it
// compiles to nothing and the condition is not evaluated, so the Release
// engine keeps its speed.
#pragma once

#ifdef ZORVI_CHECKS
#include <cstdio>
#include <cstdlib>

[[noreturn]] inline void ZorviAssertFailed(const char* condition, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: invariant broken: %s\n", file, line, condition);
  std::abort();
}

#define ZORVI_ASSERT(condition) ((condition) ? void(0) : ZorviAssertFailed(#condition, __FILE__, __LINE__))
#else
#define ZORVI_ASSERT(condition) void(sizeof(bool(condition)))
#endif
