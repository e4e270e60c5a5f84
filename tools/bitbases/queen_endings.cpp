/*
 * Solves the four-man endings backwards from their decided positions. TSolver first seeds White's
 * wins by capture, the mates, and a count of black moves where none escapes. It then works through
 * a queue: a position lost for Black makes White's moves into it wins, and a won one takes a move
 * off the count of each black predecessor. Mirroring keeps the white king on a1-d4, so positions
 * pass through Canonical before IndexOf. KqkDefenderLoses settles what follows once the black man
 * is taken.
 */
#include "tools/bitbases/queen_endings.h"

#include <cstddef>
#include <initializer_list>
#include <utility>

namespace {

// Four men: white king, white queen, black king, black man.
struct TMen {
  int Sq[4];
  TSquareSet Occupied() const { return SquareBit(Sq[0]) | SquareBit(Sq[1]) | SquareBit(Sq[2]) | SquareBit(Sq[3]); }
};

enum : int { WK, WQ, BK, BX };

// The board's two mirrors and their product leave no square in place, so
// each position has four distinct images and the white king can be kept on
// a1-d4 without any position being its own image.
constexpr int Positions = 16 * 64 * 64 * 64;
// No real count comes near this: a king and a queen have at most 8 + 27 moves.
constexpr uint8_t NotCounted = 255;

// All four men are flipped together, which keeps their relations intact. A white king on g6 (46)
// goes to b6 (41) and then to b3 (17).
TMen Canonical(TMen m) {
  if (FileOf64(m.Sq[WK]) >= 4)
    for (int& s : m.Sq) s = FlipFile(s);
  if (RankOf64(m.Sq[WK]) >= 4)
    for (int& s : m.Sq) s = FlipRank(s);
  return m;
}

// Expects a canonical position. A white king on b3 gives 2 * 4 + 1 = 9 as the leading part, which
// MenOf turns back into 17. The result stays below 2^22, leaving the top bit free for BlackBit.
uint32_t IndexOf(const TMen& c) {
  const int king = RankOf64(c.Sq[WK]) * 4 + FileOf64(c.Sq[WK]);
  return ((uint32_t(king) * 64 + c.Sq[WQ]) * 64 + c.Sq[BK]) * 64 + c.Sq[BX];
}

TMen MenOf(uint32_t index) {
  TMen m;
  m.Sq[BX] = index & 63;
  m.Sq[BK] = (index >> 6) & 63;
  m.Sq[WQ] = (index >> 12) & 63;
  const int king = index >> 18;
  m.Sq[WK] = (king >> 2) * 8 + (king & 3);
  return m;
}

bool Distinct(const TMen& m) {
  for (int i = 0; i < 4; ++i)
    for (int j = i + 1; j < 4; ++j)
      if (m.Sq[i] == m.Sq[j]) return false;
  return true;
}

bool BlackInCheck(const TMen& m) {
  return KingsTouch(m.Sq[WK], m.Sq[BK]) || (QueenLines(m.Sq[WQ], m.Occupied()) & SquareBit(m.Sq[BK]));
}

class TSolver {
 public:
  explicit TSolver(TManKind kind) : Kind(kind), Won(Positions, 0), Count(Positions, NotCounted) {}

  std::vector<uint8_t> Solve() {
    // Seeding must finish first, since BlackUnmoves skips positions whose moves are not yet
    // counted.
    for (uint32_t i = 0; i < uint32_t(Positions); ++i) Seed(i);
    // The queue grows during the loop, hence an index and a size read afresh each time.
    for (size_t next = 0; next < Queue.size(); ++next) {
      const uint32_t entry = Queue[next];
      if (entry & BlackBit) WhiteUnmoves(MenOf(entry & ~BlackBit));
      else BlackUnmoves(MenOf(entry));
    }
    return std::move(Won);
  }

 private:
  static constexpr uint32_t BlackBit = 0x80000000u;

  bool WhiteInCheck(const TMen& m) const {
    return KingsTouch(m.Sq[WK], m.Sq[BK]) || (ManAttacks(Kind, m.Sq[BX], m.Occupied()) & SquareBit(m.Sq[WK]));
  }

  void Seed(uint32_t index) {
    const TMen m = MenOf(index);
    if (!Distinct(m) || KingsTouch(m.Sq[WK], m.Sq[BK])) return;
    if (!WhiteInCheck(m)) SeedBlackToMove(index, m);
    if (!BlackInCheck(m) && WinsByCapture(m)) MarkWon(index);
  }

  // Counts the defender's moves; one that takes the queen, or a stalemate,
  // means the position is never lost.
  void SeedBlackToMove(uint32_t index, const TMen& m) {
    const TSquareSet occupied = m.Occupied();
    int moves = 0;
    for (int mover : {BK, BX}) {
      const TSquareSet reach = mover == BK ? KingSteps(m.Sq[BK]) : ManAttacks(Kind, m.Sq[BX], occupied);
      bool escape = false;
      ForEachSquare(reach & ~SquareBit(m.Sq[BK]) & ~SquareBit(m.Sq[BX]), [&](int to) {
        TMen next = m;
        next.Sq[mover] = to;
        if (to == m.Sq[WQ]) {
          escape |= !KingsTouch(next.Sq[BK], m.Sq[WK]);
          return;
        }
        if (to == m.Sq[WK] || BlackInCheck(next)) return;
        ++moves;
      });
      // Count stays NotCounted, so later unmoves cannot turn this position into a loss.
      if (escape) return;
    }
    if (moves == 0) {
      if (BlackInCheck(m)) MarkLost(index);
      return;
    }
    Count[index] = uint8_t(moves);
  }

  // Captures leave the four-man table, so they are settled here; the unmoves deal with quiet moves
  // only.
  bool WinsByCapture(const TMen& m) const {
    const int man = m.Sq[BX];
    if ((KingSteps(m.Sq[WK]) & SquareBit(man)) && !KingsTouch(man, m.Sq[BK]) &&
        KqkDefenderLoses(man, m.Sq[WQ], m.Sq[BK]))
      return true;
    return (QueenLines(m.Sq[WQ], m.Occupied()) & SquareBit(man)) && KqkDefenderLoses(m.Sq[WK], man, m.Sq[BK]);
  }

  void MarkWon(uint32_t index) {
    // A second queue entry would take the same black moves off their counts twice.
    if (Won[index]) return;
    Won[index] = 1;
    Queue.push_back(index);
  }

  void MarkLost(uint32_t index) {
    Count[index] = 0;
    Queue.push_back(index | BlackBit);
  }

  // m is lost with Black to move: every white move into it wins.
  void WhiteUnmoves(const TMen& m) {
    const TSquareSet occupied = m.Occupied();
    for (int mover : {WK, WQ}) {
      const TSquareSet reach = mover == WK ? KingSteps(m.Sq[WK]) : QueenLines(m.Sq[WQ], occupied);
      ForEachSquare(reach & ~occupied, [&](int from) {
        TMen before = m;
        before.Sq[mover] = from;
        // Black cannot be in check with White to move, so such a position cannot have come before
        // m.
        if (KingsTouch(before.Sq[WK], before.Sq[BK]) || BlackInCheck(before)) return;
        MarkWon(IndexOf(Canonical(before)));
      });
    }
  }

  // m is won with White to move: one more black move into it loses.
  void BlackUnmoves(const TMen& m) {
    const TSquareSet occupied = m.Occupied();
    for (int mover : {BK, BX}) {
      const TSquareSet reach = mover == BK ? KingSteps(m.Sq[BK]) : ManAttacks(Kind, m.Sq[BX], occupied);
      ForEachSquare(reach & ~occupied, [&](int from) {
        TMen before = m;
        before.Sq[mover] = from;
        const uint32_t index = IndexOf(Canonical(before));
        uint8_t& count = Count[index];
        // Lowering 255 would make an uncounted position look counted, and lowering 0 would wrap
        // round.
        if (count == NotCounted || count == 0) return;
        // No position is its own mirror image, so each counted move is taken off once; zero means
        // that the last one loses too.
        if (--count == 0) Queue.push_back(index | BlackBit);
      });
    }
  }

  TManKind Kind;
  std::vector<uint8_t> Won;
  std::vector<uint8_t> Count;  // black to move: moves not yet known to lose
  std::vector<uint32_t> Queue;
};

}  // namespace

bool KqkDefenderLoses(int strongKing, int queen, int weakKing) {
  if (KingsTouch(weakKing, queen) && !KingsTouch(strongKing, queen)) return false;
  // The weak king is left out so that it does not shield the squares behind it from the queen.
  const TSquareSet occupied = SquareBit(strongKing) | SquareBit(queen);
  const TSquareSet guarded = QueenLines(queen, occupied) | KingSteps(strongKing) | SquareBit(queen);
  if (KingSteps(weakKing) & ~guarded) return true;
  // No move is left, so check decides between mate and stalemate: weak king a1, queen b3 and
  // strong king h8 is stalemate, hence not lost.
  return QueenLines(queen, occupied | SquareBit(weakKing)) & SquareBit(weakKing);
}

TQueenEnding::TQueenEnding(TManKind defender) : Kind(defender), Won(TSolver(defender).Solve()) {}

bool TQueenEnding::WhiteWins(int strongKing, int queen, int weakKing, int man) const {
  return Won[IndexOf(Canonical(TMen{{strongKing, queen, weakKing, man}}))] != 0;
}
