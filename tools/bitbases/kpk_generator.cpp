#include "tools/bitbases/kpk_generator.h"

#include <cstring>
#include <vector>

#include "tools/bitbases/geometry.h"
#include "tools/bitbases/table_bits.h"

namespace {

constexpr int HalfBytes = 12288;
constexpr int HalfBits = 8 * HalfBytes;
constexpr int PromotionRank = 7;

// Win flags by side to move, pawn, strong king, weak king.
class TKpkState {
 public:
  TKpkState() : Win(2 * 64 * 64 * 64, 0) {}
  uint8_t& At(int side, int pawn, int strong, int weak) { return Win[((side * 64 + pawn) * 64 + strong) * 64 + weak]; }

 private:
  std::vector<uint8_t> Win;
};

bool Legal(int side, int pawn, int strong, int weak) {
  if (strong == weak || strong == pawn || weak == pawn || KingsTouch(strong, weak)) return false;
  // With the pawn's side to move the other king may not stand in check.
  return side != 0 || !(WhitePawnAttacks(pawn) & SquareBit(weak));
}

// A new queen or rook on square to wins unless it can be taken at once or
// the defending side has no move and is not in check.
bool PromotionWins(int strong, int to, int weak, TManKind kind) {
  if (KingsTouch(weak, to) && !KingsTouch(strong, to)) return false;
  const TSquareSet occupied = SquareBit(strong) | SquareBit(to);
  const TSquareSet attacked = ManAttacks(kind, to, occupied) | KingSteps(strong);
  if (KingSteps(weak) & ~attacked & ~SquareBit(to)) return true;
  return ManAttacks(kind, to, occupied | SquareBit(weak)) & SquareBit(weak);
}

bool PawnSideWins(TKpkState& state, int pawn, int strong, int weak) {
  for (int to = 0; to < 64; ++to) {
    if (!(KingSteps(strong) & SquareBit(to)) || to == pawn || KingsTouch(to, weak)) continue;
    if (state.At(1, pawn, to, weak)) return true;
  }
  const int front = pawn + 8;
  if (front == strong || front == weak) return false;
  if (RankOf64(front) == PromotionRank)
    return PromotionWins(strong, front, weak, KindQueen) || PromotionWins(strong, front, weak, KindRook);
  if (state.At(1, front, strong, weak)) return true;
  const int jump = pawn + 16;
  return RankOf64(pawn) == 1 && jump != strong && jump != weak && state.At(1, jump, strong, weak);
}

bool DefenderLoses(TKpkState& state, int pawn, int strong, int weak) {
  bool anyMove = false;
  const TSquareSet guarded = KingSteps(strong) | WhitePawnAttacks(pawn);
  for (int to = 0; to < 64; ++to) {
    if (!(KingSteps(weak) & SquareBit(to)) || (guarded & SquareBit(to))) continue;
    if (to == pawn) return false;  // the pawn falls
    anyMove = true;
    if (!state.At(0, pawn, strong, to)) return false;
  }
  // Without a move: mated by the pawn, or stalemate.
  return anyMove || (WhitePawnAttacks(pawn) & SquareBit(weak));
}

// One pass over every position; true when some position changed.
bool Sweep(TKpkState& state) {
  bool changed = false;
  for (int pawn = 8; pawn < 56; ++pawn) {
    if (FileOf64(pawn) >= 4) continue;
    for (int strong = 0; strong < 64; ++strong)
      for (int weak = 0; weak < 64; ++weak)
        for (int side = 0; side < 2; ++side) {
          uint8_t& win = state.At(side, pawn, strong, weak);
          if (win || !Legal(side, pawn, strong, weak)) continue;
          win = side == 0 ? PawnSideWins(state, pawn, strong, weak) : DefenderLoses(state, pawn, strong, weak);
          changed |= win != 0;
        }
  }
  return changed;
}

}  // namespace

void GenerateKpkTable(uint8_t* table, TKpkCounts& counts) {
  TKpkState state;
  while (Sweep(state)) {
  }

  std::memset(table, 0, 2 * HalfBytes);
  counts = TKpkCounts{};
  // In bit order, so that a free bit can repeat the one before it.
  for (int bit = 0; bit < 2 * HalfBits; ++bit) {
    const int side = bit / HalfBits, inHalf = bit % HalfBits, block = inHalf >> 12;
    const int strong = inHalf & 63, weak = (inHalf >> 6) & 63;
    const int pawn = 8 * (block / 4 + 1) + 3 - block % 4;
    if (!Legal(side, pawn, strong, weak)) {
      PutTableBit(table, bit, FreeBit(table, bit));
    } else {
      const bool win = state.At(side, pawn, strong, weak);
      ++counts.Legal[side];
      counts.Wins[side] += win;
      PutTableBit(table, bit, win);
    }
    counts.SetBits[side] += TableBit(table, bit);
  }
}
