/*
 * Walks the words after "go" from left to right and gathers them into one TGoLimits. A word that
 * takes a number is looked up in a table that also gives its range, and Store then puts the value
 * in its field. Bad input adds a note and the walk goes on, so the caller gets limits back
 * whatever was sent.
 */
#include "apps/zorvi-engine/uci_go.h"

#include <cstring>

namespace {

struct TGoNumber {
  const char* Name;
  int64_t Min, Max;
};

// A name added here also needs a branch in Store, which drops unknown names silently. The mate
// limit is half of MaxGoDepth because Store doubles it: mate 20 becomes depth 40.
constexpr TGoNumber GoNumbers[] = {
    {"wtime", 0, MaxClockMs},    {"btime", 0, MaxClockMs},    {"winc", 0, MaxClockMs},  {"binc", 0, MaxClockMs},
    {"movestogo", 0, 100000},    {"movetime", 0, MaxClockMs}, {"depth", 1, MaxGoDepth}, {"nodes", 1, MaxGoNodes},
    {"mate", 1, MaxGoDepth / 2}, {"perft", 0, MaxPerftDepth},
};

// Names are compared exactly, so pass the table's spelling and not the sender's. Later words win:
// "depth 10 mate 3" leaves Depth at 6.
void Store(TGoLimits& go, std::string_view name, int64_t v) {
  if (name == "wtime") go.WhiteTime = v;
  else if (name == "btime") go.BlackTime = v;
  else if (name == "winc") go.WhiteInc = v;
  else if (name == "binc") go.BlackInc = v;
  else if (name == "movestogo") go.MovesToGo = int32_t(v);
  else if (name == "movetime") go.MoveTime = v;
  else if (name == "depth") go.Depth = int32_t(v);
  else if (name == "nodes") go.Nodes = v;
  else if (name == "mate") go.Depth = int32_t(2 * v);  // a mate in n is seen within 2n plies
  else if (name == "perft") go.PerftDepth = int32_t(v);
}

const TGoNumber* NumberNamed(std::string_view name) {
  for (const TGoNumber& g : GoNumbers)
    if (EqualNoCase(name, g.Name)) return &g;
  return nullptr;
}

}  // namespace

TGoLimits ParseGo(const std::vector<TToken>& tokens, size_t first, std::vector<std::string>& notes) {
  TGoLimits go;
  for (size_t i = first; i < tokens.size(); ++i) {
    const std::string_view t = tokens[i].Text;
    if (EqualNoCase(t, "infinite")) {
      go.Infinite = true;
    } else if (EqualNoCase(t, "ponder")) {
      go.Ponder = true;
    } else if (EqualNoCase(t, "searchmoves")) {
      // The moves are skipped here so that they are not reported one by one as unknown tokens. The
      // next go keyword ends the list.
      while (i + 1 < tokens.size() && !NumberNamed(tokens[i + 1].Text) &&
             !EqualNoCase(tokens[i + 1].Text, "infinite") && !EqualNoCase(tokens[i + 1].Text, "ponder"))
        ++i;
      notes.push_back("searchmoves is not supported: every move is searched");
    } else if (const TGoNumber* g = NumberNamed(t)) {
      if (i + 1 >= tokens.size()) {
        notes.push_back(std::string("go ") + g->Name + " needs a number");
        continue;
      }
      // The word after a number name is used up even when it is no number, so it is not read again
      // as a keyword.
      const std::string_view text = tokens[++i].Text;
      int64_t v = 0;
      const TNumber n = ReadNumber(text, g->Min, g->Max, v);
      if (n == TNumber::NotANumber) {
        notes.push_back(std::string("go ") + g->Name + " needs a number, got '" + Printable(text) + "'");
        continue;
      }
      if (n != TNumber::Ok)
        notes.push_back(std::string("go ") + g->Name + " must be from " + std::to_string(g->Min) + " to " +
                        std::to_string(g->Max) + ", got " + Printable(text) + ": using " + std::to_string(v));
      Store(go, g->Name, v);
    } else {
      notes.push_back("go: unknown token '" + Printable(t) + "' ignored");
    }
  }
  return go;
}
