/*
 * Finds, for a black pawn fixed on c2 or a2, the positions that White to move does not win, and
 * writes them as bits. The four endings a promotion can lead to are solved first; each TKqkpSolver
 * then sweeps over the king and queen squares, asking those endings when the pawn promotes and
 * KqkDefenderLoses when it falls. The solvers hold only a reference to the endings, so that vector
 * has to be complete and outlive them. The output loop runs last, because it reads the finished
 * flags.
 */
#include "tools/bitbases/kqkp_generator.h"

#include <cstring>
#include <future>
#include <initializer_list>
#include <vector>

#include "tools/bitbases/geometry.h"
#include "tools/bitbases/queen_endings.h"
#include "tools/bitbases/table_bits.h"

namespace {

constexpr int A2 = 8, C2 = 10;
constexpr int Halves[2] = {C2, A2};
constexpr int TableBytes = 32768;
constexpr int FirstHighSquare = 32;  // a5

// Both sides to move with the pawn fixed on its square: it can only promote
// (into one of the four solved endings) or fall (king and queen against bare
// king). Sweeps until nothing changes.
class TKqkpSolver {
 public:
  TKqkpSolver(int pawn, const std::vector<TQueenEnding>& endings)
      : Pawn(pawn), Endings(endings), WhiteWon(64 * 64 * 64, 0), BlackLost(64 * 64 * 64, 0) {}

  static int IndexOf(int strong, int queen, int weak) { return (strong * 64 + queen) * 64 + weak; }

  // The side that has just moved may not have left its own king attacked: Black's by the queen
  // when White is to move, White's by the pawn when Black is.
  bool Legal(bool whiteToMove, int strong, int queen, int weak) const {
    if (strong == queen || strong == weak || queen == weak) return false;
    if (strong == Pawn || queen == Pawn || weak == Pawn || KingsTouch(strong, weak)) return false;
    return whiteToMove ? !BlackInCheck(strong, queen, weak, Occupied(strong, queen, weak))
                       : !(BlackPawnAttacks(Pawn) & SquareBit(strong));
  }

  bool WhiteWins(int strong, int queen, int weak) const { return WhiteWon[IndexOf(strong, queen, weak)] != 0; }

  // Flags only go from 0 to 1, so the sweeps come to an end, and using results from the same sweep
  // does not alter the outcome. A legal position still at 0 then is one White cannot force.
  void Solve() {
    bool changed = true;
    while (changed) {
      changed = false;
      for (int strong = 0; strong < 64; ++strong)
        for (int queen = 0; queen < 64; ++queen)
          for (int weak = 0; weak < 64; ++weak) changed |= Update(strong, queen, weak);
    }
  }

 private:
  TSquareSet Occupied(int strong, int queen, int weak) const {
    return SquareBit(strong) | SquareBit(queen) | SquareBit(weak) | SquareBit(Pawn);
  }

  static bool BlackInCheck(int strong, int queen, int weak, TSquareSet occupied) {
    return KingsTouch(strong, weak) || (QueenLines(queen, occupied) & SquareBit(weak));
  }

  bool Update(int strong, int queen, int weak) {
    bool changed = false;
    const int i = IndexOf(strong, queen, weak);
    if (!WhiteWon[i] && Legal(true, strong, queen, weak) && WhiteFindsWin(strong, queen, weak)) {
      WhiteWon[i] = 1;
      changed = true;
    }
    if (!BlackLost[i] && Legal(false, strong, queen, weak) && BlackLoses(strong, queen, weak)) {
      BlackLost[i] = 1;
      changed = true;
    }
    return changed;
  }

  bool WhiteFindsWin(int strong, int queen, int weak) const {
    const TSquareSet occupied = Occupied(strong, queen, weak);
    const TSquareSet pawnGuards = BlackPawnAttacks(Pawn);
    bool win = false;
    ForEachSquare(KingSteps(strong) & ~SquareBit(queen), [&](int to) {
      if (win || KingsTouch(to, weak) || (pawnGuards & SquareBit(to))) return;
      // The KingsTouch test above has ruled out a pawn guarded by its king, so taking it here is
      // legal.
      win = to == Pawn ? KqkDefenderLoses(to, queen, weak) : BlackLost[IndexOf(to, queen, weak)] != 0;
    });
    // A pawn's check cannot be blocked, so while in check the only queen move worth trying is
    // taking the pawn.
    const bool inCheck = pawnGuards & SquareBit(strong);
    ForEachSquare(QueenLines(queen, occupied) & ~SquareBit(strong) & ~SquareBit(weak), [&](int to) {
      if (win) return;
      if (to == Pawn) win = KqkDefenderLoses(strong, to, weak);
      else if (!inCheck) win = BlackLost[IndexOf(strong, to, weak)] != 0;
    });
    return win;
  }

  bool BlackLoses(int strong, int queen, int weak) const {
    const TSquareSet occupied = Occupied(strong, queen, weak);
    // The black king is lifted off the board so that it does not shield the squares behind it:
    // with the queen on a4 and the king on d4, e4 stays guarded.
    const TSquareSet guarded = KingSteps(strong) | QueenLines(queen, occupied & ~SquareBit(weak));
    bool anyMove = false, escape = false;
    ForEachSquare(KingSteps(weak) & ~SquareBit(Pawn), [&](int to) {
      if (escape) return;
      if (to == queen) {
        escape = !KingsTouch(to, strong);
        return;
      }
      if (guarded & SquareBit(to)) return;
      anyMove = true;
      escape = !WhiteWon[IndexOf(strong, queen, to)];
    });
    if (escape) return false;
    const int square = Pawn - 8;
    if (BlackPawnAttacks(Pawn) & SquareBit(queen)) return false;  // takes the queen as it promotes
    if (square != strong && square != queen && square != weak) {
      // The pawn's step can block a check or uncover one, so check is tested on the board as it
      // stands afterwards.
      const TSquareSet after = (occupied & ~SquareBit(Pawn)) | SquareBit(square);
      if (!BlackInCheck(strong, queen, weak, after)) {
        anyMove = true;
        // Black picks the piece, so White must win against all four; one ending that is not won
        // saves Black.
        for (const TQueenEnding& ending : Endings)
          if (!ending.WhiteWins(strong, queen, weak, square)) return false;
      }
    }
    // Reached when no move found saves Black. With no move at all, check means mate and no check
    // means stalemate, which is not a loss.
    return anyMove || BlackInCheck(strong, queen, weak, occupied);
  }

  int Pawn;
  const std::vector<TQueenEnding>& Endings;
  std::vector<uint8_t> WhiteWon;   // white (the queen's side) to move
  std::vector<uint8_t> BlackLost;  // black to move
};

}  // namespace

void GenerateKqkpTables(uint8_t* low, uint8_t* high, TKqkpCounts& counts) {
  // The four endings after a promotion are independent: solve them at once.
  std::vector<std::future<TQueenEnding>> jobs;
  for (TManKind kind : {KindQueen, KindRook, KindBishop, KindKnight})
    jobs.push_back(std::async(std::launch::async, [kind] { return TQueenEnding(kind); }));
  std::vector<TQueenEnding> endings;
  for (auto& job : jobs) endings.push_back(job.get());

  std::memset(low, 0, TableBytes);
  std::memset(high, 0, TableBytes);
  counts = TKqkpCounts{};
  std::vector<TKqkpSolver> solvers;
  solvers.reserve(2);
  for (int pawn : Halves) solvers.emplace_back(pawn, endings);
  for (TKqkpSolver& solver : solvers) solver.Solve();

  // In bit order, so that a free bit can repeat the one before it.
  for (int bit = 0; bit < 8 * TableBytes; ++bit) {
    // Bit 17 picks the pawn, bits 11-16 the queen, 6-10 the black king within its four ranks and
    // 0-5 the white king.
    const int half = bit >> 17, queen = (bit >> 11) & 63, strong = bit & 63;
    for (bool highKing : {false, true}) {
      const int weak = ((bit >> 6) & 31) + (highKing ? FirstHighSquare : 0);
      const TKqkpSolver& solver = solvers[half];
      const bool legal = solver.Legal(true, strong, queen, weak);
      const bool draw = legal && !solver.WhiteWins(strong, queen, weak);
      counts.Legal[half] += legal;
      counts.Draws[half] += draw;
      (highKing ? counts.HighKingDraws : counts.LowKingDraws)[half] += draw;
      if (highKing) {
        PutTableBit(high, bit, draw);
      } else {
        PutTableBit(low, bit, legal ? draw : FreeBit(low, bit));
        counts.LowTableBits[half] += TableBit(low, bit);
      }
    }
  }
}
