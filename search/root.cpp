// Iterative deepening at the root: one call of SearchRoot per iteration,
// and the easy-move test before the first.
#include <algorithm>

#include "core/attack.h"
#include "core/board.h"
#include "search/engine.h"
#include "search/hash_table.h"
#include "search/search_side.h"

// Searches the root moves in list order, the first with a full window and the later ones with a
// null window that is opened again when a move beats the best so far. RootMoves and RootNodes run
// in parallel and are sorted together after an iteration, so the next one starts with the move
// just chosen. FindEasyMove judges the same list by quiescence search alone and needs it generated
// beforehand.
constexpr int32_t PlyAllowance = 12;     // MaxPly = d + 12
constexpr int32_t ChosenMark = 1 << 30;  // keeps the best move first in the reorder
constexpr int32_t RootNodeMask = 0x3FFFFFFF;
constexpr int32_t EasyMargin = 200;

int32_t TEngine::SearchRoot(int32_t d, Colour side) {
  const Colour other = Opponent(side);
  Nodes = Nodes + 1;
  IterDepth = d + 1;
  MaxPly = d + PlyAllowance;
  int32_t best = -Infinity;
  int chosen = 0;
  const int n = RootMoveCount;
  // A negative count carries a result instead of a length: -1 is mate, another negative value
  // stalemate.
  if (n < 0) return n == -1 ? -MateScore : StalemateScore;

  for (int i = 0; i < n; ++i) {
    const TMove m = RootMoves[i];
    const int64_t before = Nodes;
    Stack->Push(m);
    int32_t score;
    if (Current().HalfMoveClock >= RepeatClock && Stack->IsRepetition(false)) {
      score = 0;
      PrincipalVar.InitPly(1);
    } else {
      const int32_t gc = GivesCheck(Current(), m);
      if (i == 0) {
        score = -AlphaBeta(d - 1, -Infinity, Infinity, other, false, gc);
      } else {
        score = -AlphaBeta(d - 1, -best - 1, -best, other, false, gc);
        // The null window only shows that the move beats best; this second search finds by how
        // much.
        if (score > best && !Aborted) score = -AlphaBeta(d - 1, -Infinity, -best, other, false, gc);
      }
    }
    Stack->Pop();
    // Stopped from outside: the moves searched to the end decide.
    if (Aborted) return best > -Infinity ? best : IterScore;
    if (score > best) {
      chosen = i;
      best = score;
      IterScore = score;
      PrincipalVar.Update(0, m);
      if ((IterDepth > 1 || Level != 0) && Listener) Report(true);
    }
    // Held below ChosenMark, so a long analysis cannot overflow the mark below.
    const int64_t spent = int64_t(RootNodes[i]) + ((Nodes - before) & RootNodeMask);
    RootNodes[i] = int32_t(std::min<int64_t>(spent, RootNodeMask));
    if (Level != 0 && IterDepth >= 2 && Nodes >= NodeBudget) {
      StopRequest = true;
      break;
    }
  }

  if (n > 0) HashTable.GoodMove(RootMoves[chosen], d, Current());
  if (n >= 2) {
    // Counts stay at or below 2^30 - 1, so the mark outranks every other move and the sum still
    // fits in 31 bits.
    RootNodes[chosen] += ChosenMark;
    for (int k = 1; k < n; ++k) {
      const TMove m = RootMoves[k];
      const int32_t v = RootNodes[k];
      int j = k;
      while (j > 0 && RootNodes[j - 1] < v) {
        RootMoves[j] = RootMoves[j - 1];
        RootNodes[j] = RootNodes[j - 1];
        --j;
      }
      RootMoves[j] = m;
      RootNodes[j] = v;
    }
    RootNodes[0] -= ChosenMark;
  }
  return best;
}

TMove TEngine::FindEasyMove(Colour side) {
  const Colour other = Opponent(side);
  const int n = RootMoveCount;
  if (n < 2) return NoMove;
  int32_t s[MaxMoves];
  for (int i = 0; i < n; ++i) {
    Stack->Push(RootMoves[i]);
    s[i] = -Quiesce(-Infinity, Infinity, other);
    Stack->Pop();
    if (Aborted) return NoMove;
  }
  const int a = IndexOfMax(s, n);
  const int32_t top = s[a];
  s[a] = -Infinity;
  const int32_t second = s[IndexOfMax(s, n)];
  // With a top score of 250, a second of 50 still leaves the move easy, while 51 does not.
  if (second + EasyMargin > top) return NoMove;
  return RootMoves[a];
}
