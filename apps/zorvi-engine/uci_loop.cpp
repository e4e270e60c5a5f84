// The input loop of the UCI engine.
#include <istream>
#include <string>

#include "apps/zorvi-engine/uci_session.h"

namespace {

constexpr int ExitOutputFailed = 1;

}  // namespace

// Lines end at '\n' (a '\r' before it is a separator like any control
// byte). A line beyond MaxLineBytes is read to its end and refused whole.
// Once the output fails the loop ends with ExitOutputFailed: nobody hears
// the answers any more.
int RunUci(std::istream& in, std::ostream& out) {
  TUciSession session(out);
  std::streambuf& input = *in.rdbuf();
  std::string line;
  for (;;) {
    line.clear();
    bool tooLong = false;
    int c;
    while ((c = input.sbumpc()) != std::char_traits<char>::eof() && c != '\n') {
      if (line.size() < MaxLineBytes) line += char(c);
      else tooLong = true;
    }
    const bool ended = c == std::char_traits<char>::eof();
    if (ended && line.empty()) break;
    if (tooLong) {
      session.Tell("line longer than " + std::to_string(MaxLineBytes) + " bytes ignored");
    } else if (!session.HandleLine(line)) {
      return session.OutputFailed() ? ExitOutputFailed : 0;
    }
    if (ended || session.OutputFailed()) break;
  }
  session.StopSearch();
  return session.OutputFailed() ? ExitOutputFailed : 0;
}
