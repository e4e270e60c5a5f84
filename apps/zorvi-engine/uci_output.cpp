// The output shared by the protocol loop and the think thread.
#include "apps/zorvi-engine/uci_output.h"

#include <cstdio>
#include <ostream>

void TUciOutput::Line(std::string_view text) {
  std::lock_guard<std::mutex> guard(Lock);
  Out << text << '\n' << std::flush;
  // Stays true once set, even if the stream recovers later.
  Broken = Broken || !Out;
}

void TUciOutput::Text(std::string_view lines) {
  std::lock_guard<std::mutex> guard(Lock);
  Out << lines << std::flush;
  Broken = Broken || !Out;
}

void TUciOutput::Info(std::string_view text) { Line("info string " + std::string(text)); }

// Flushing both buffers first keeps earlier lines ahead of what run prints. The lock is held
// meanwhile and is not recursive, so run must not call this object's methods.
void TUciOutput::Tool(const std::function<void()>& run) {
  std::lock_guard<std::mutex> guard(Lock);
  Out << std::flush;
  std::fflush(stdout);
  run();
  Broken = Broken || std::fflush(stdout) != 0 || !Out;
}

bool TUciOutput::Failed() {
  std::lock_guard<std::mutex> guard(Lock);
  return Broken;
}
