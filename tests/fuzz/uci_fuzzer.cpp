// UCI command lines of arbitrary bytes through a whole session. The end of
// the input ends the session (and any think), which bounds every search;
// perft and bench are left out since they run to completion by design.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>

#include "apps/zorvi-engine/uci_session.h"
#include "core/tick.h"
#include "endgame/bitbases.h"
#include "eval/evaluate.h"

namespace {

std::string BoundedInput(const uint8_t* data, size_t size) {
  std::string in(reinterpret_cast<const char*>(data), size), out;
  std::istringstream lines(in);
  for (std::string line; std::getline(lines, line);)
    if (line.find("perft") == std::string::npos && line.find("bench") == std::string::npos) out += line + '\n';
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::freopen("/dev/null", "w", stdout);  // the tools write there
  UnpackBitbases();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream in(BoundedInput(data, size));
  std::ostringstream out;
  RunUci(in, out);
  return 0;
}
