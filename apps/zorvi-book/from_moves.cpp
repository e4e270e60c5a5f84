#include <cctype>
#include <istream>
#include <sstream>
#include <unordered_map>

#include "apps/zorvi-book/book_maker.h"
#include "core/escaped_text.h"
#include "core/fen.h"
#include "core/make_move.h"
#include "core/movegen.h"
#include "core/notation.h"

namespace {

constexpr const char* ResultTokens[] = {"1-0", "0-1", "1/2-1/2", "*"};

bool IsResult(const std::string& token) {
  for (const char* r : ResultTokens)
    if (token == r) return true;
  return false;
}

struct TTally {
  std::unordered_map<uint64_t, size_t> Index;
  std::vector<TBookPosition> Positions;

  TBookPosition& At(const TBookKey& key, int ply) {
    const auto [it, added] = Index.try_emplace(key.Packed(), Positions.size());
    if (added) Positions.push_back({key, ply, 0.0, {}});
    TBookPosition& p = Positions[it->second];
    p.Ply = std::min(p.Ply, ply);
    return p;
  }

  void Count(const TBookKey& key, int ply, uint32_t code) {
    TBookPosition& p = At(key, ply);
    p.Priority += 1.0;
    for (TBookMove& m : p.Moves)
      if (m.Code == code) {
        ++m.Weight;
        return;
      }
    p.Moves.push_back({code, 1});
  }
};

}  // namespace

// A position's priority is how often it was reached, so that the most played
// lines are kept when the book is full.
bool PositionsFromMoves(std::istream& in, const TBuildOptions& options, std::vector<TBookPosition>& positions,
                        std::string& error) {
  TTally tally;
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    const size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '[') continue;
    TChessBoard board;
    bool white = true;
    SetupFromFen(board, "", white);
    bool black = false;
    std::istringstream tokens(line);
    std::string token;
    for (int ply = 0; ply < options.Plies && tokens >> token && !IsResult(token); ++ply) {
      // pgn-extract writes the promotion piece in upper case (e7e8Q).
      if (token.size() == 5) token[4] = char(std::tolower(uint8_t(token[4])));
      const int32_t parsed = ParseCoordMove(token);
      if (parsed < 0 || !IsLegalMove(board, TMove(parsed), black)) {
        error = "line " + std::to_string(lineNo) + ", move " + std::to_string(ply + 1) + ": illegal move '" +
                EscapedText(token) + "'";
        return false;
      }
      const TMove m = WithQueenPromotion(board, TMove(parsed));
      if (!IsUnderPromotion(m)) tally.Count(BookKeyOf(board, black), ply, BookCodeOf(m, black));
      MakeMove(board, m);
      black = !black;
    }
  }
  if (in.bad()) {
    error = "read error";
    return false;
  }
  positions = std::move(tally.Positions);
  if (positions.empty()) {
    error = "no moves found";
    return false;
  }
  return true;
}
