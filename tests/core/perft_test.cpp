// Perft against counts published in the field (they agree with Stockfish).
// On a mismatch the test names the root moves whose subtree differs, using
// Debian's stockfish for the reference divide when it is installed.
#include <cstdio>
#include <map>
#include <sstream>

#include "core/notation.h"
#include "core/perft.h"
#include "test_position.h"

namespace {

struct TPerftCase {
  const char* Fen;
  int Depth;
  uint64_t Nodes;
};

const TPerftCase PerftCases[] = {
    {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 5, 4865609},
    {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 4, 4085603},
    {"8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", 5, 674624},
    {"r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1", 4, 422333},
    {"r2q1rk1/pP1p2pp/Q4n2/bbp1p3/Np6/1B3NBn/pPPP1PPP/R3K2R b KQ - 0 1", 4, 422333},
    {"rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8", 4, 2103487},
    {"r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10", 4, 3894594},
    // En passant that would expose the king along a rank or a diagonal.
    {"8/8/8/K2pP2r/8/8/8/7k w - d6 0 1", 1, 6},
    {"8/8/8/8/k2Pp2Q/8/8/3K4 b - d3 0 1", 1, 6},
    {"8/8/1k6/8/3Pp3/8/5B2/4K3 b - d3 0 1", 1, 8},
    {"8/5b2/8/3pP3/8/1K6/8/7k w - d6 0 1", 1, 8},
    // More than a hundred pseudo-legal words: a lone king move after them,
    // a long castling after them, and the most legal moves known (218).
    {"7k/P1B1PP2/2B1NN2/R5R1/3Q4/4ppp1/5n2/1Q5K w - - 0 1", 3, 713},
    {"r3k3/6q1/8/3r4/7r/4q3/4Rn2/1b2K2R b Kq - 3 2", 3, 43365},
    {"R6R/3Q4/1Q4Q1/4Q3/2Q4Q/Q4Q2/pp1Q4/kBNN1KB1 w - - 0 1", 1, 218},
    {"R6R/3Q4/1Q4Q1/4Q3/2Q4Q/Q4Q2/pp1Q4/kBNN1KB1 w - - 0 1", 3, 19073},
};

std::map<std::string, uint64_t> OurDivide(const TPosition& p, int depth) {
  std::map<std::string, uint64_t> divide;
  TMove moves[MaxMoves];
  const int n = LegalMoves(p, moves);
  for (int i = 0; i < n; ++i) {
    TChessBoard child = p.Board;
    MakeMove(child, moves[i]);
    divide[CoordMoveText(moves[i])] = Perft(child, !p.Black, depth - 1);
  }
  return divide;
}

std::map<std::string, uint64_t> StockfishDivide(const std::string& fen, int depth) {
  std::map<std::string, uint64_t> divide;
  const std::string cmd = "printf 'position fen " + fen + "\\ngo perft " + std::to_string(depth) +
                          "\\nquit\\n' | /usr/games/stockfish 2>/dev/null";
  FILE* pipe = popen(cmd.c_str(), "r");
  if (!pipe) return divide;
  char line[256];
  while (std::fgets(line, sizeof line, pipe)) {
    char move[16];
    unsigned long long count;
    if (std::sscanf(line, "%15[a-h1-8qrbn]: %llu", move, &count) == 2) divide[move] = count;
  }
  pclose(pipe);
  return divide;
}

std::string DivideDifference(const TPerftCase& c) {
  const auto ours = OurDivide(Position(c.Fen), c.Depth);
  const auto theirs = StockfishDivide(c.Fen, c.Depth);
  std::ostringstream out;
  if (theirs.empty()) {
    out << "no reference divide (stockfish not installed); ours:";
    for (const auto& [m, n] : ours) out << ' ' << m << '=' << n;
    return out.str();
  }
  for (const auto& [m, n] : theirs) {
    const auto it = ours.find(m);
    if (it == ours.end()) out << ' ' << m << " missing (reference " << n << ")";
    else if (it->second != n) out << ' ' << m << ": " << it->second << " instead of " << n;
  }
  for (const auto& [m, n] : ours)
    if (!theirs.count(m)) out << ' ' << m << " generated but illegal";
  return out.str();
}

}  // namespace

TEST(Perft, MatchesPublishedCounts) {
  for (const TPerftCase& c : PerftCases) {
    const TPosition p = Position(c.Fen);
    const uint64_t nodes = Perft(p.Board, p.Black, c.Depth);
    EXPECT_EQ(nodes, c.Nodes) << c.Fen << " depth " << c.Depth << ":" << (nodes == c.Nodes ? "" : DivideDifference(c));
  }
}

TEST(Perft, DepthZeroIsOneNode) {
  const TPosition p = Position(StartFen);
  EXPECT_EQ(Perft(p.Board, false, 0), 1u);
}
