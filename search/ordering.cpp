// Move ordering of the full-width search: hash move, mate killer, winning
// captures, quiet killer, then history.
#include <cstring>

#include "search/engine.h"
#include "search/exchange.h"
#include "search/hash_table.h"

constexpr int32_t MateKillerScore = 49999999;
constexpr int32_t KillerScore = 999999;
constexpr int32_t GoodCaptureBase = 9999999;
constexpr int32_t BadCaptureLimit = -150;  // at or below: scored by the exchange value alone
constexpr int32_t QueenPromotionGain = 700;
constexpr int32_t SeventhRankBonus = 1000;
constexpr int32_t PawnsOnlyMaterial = 16;  // both sides' material at most this: kings and pawns
constexpr int32_t PawnsOnlyExchange = 50;

void TEngine::ScoreMoves(TMoveList& list, int n, Colour side) {
  TChessBoard& p = Current();
  const int ply = Ply();
  const TMove mateKiller = MateKillers[ply], killer = Killers[ply];
  const bool pawnsOnly = p.WhiteMaterial + p.BlackMaterial <= PawnsOnlyMaterial;
  // A nonzero score in entry 0 means its move is already placed and must stay first, so scoring
  // and the final swap start at 1.
  const int start = list.Scores[0] != 0 ? 1 : 0;
  int32_t best = -Infinity;
  int chosen = start;
  for (int i = start; i < n; ++i) {
    const TMove m = list.Moves[i];
    int32_t s = 0;
    if (m & MoveTactical) {
      int32_t x = pawnsOnly ? PawnsOnlyExchange : StaticExchange(p, m, side);
      if ((m & MoveQueenPromotion) == MoveQueenPromotion) x += QueenPromotionGain;
      // An exchange of -149 becomes -38144 + 9999999 = 9961855, still far above the killer's
      // 999999, while -150 stays as it is and ranks with the quiet moves that have little history.
      s = x > BadCaptureLimit ? x * 256 + GoodCaptureBase : x;
    }
    if (m == mateKiller) s = MateKillerScore;
    // This assigns instead of adding: a move in both killer tables ends with the lower score, and
    // a capture stored here loses its exchange score.
    if (m == killer) s = KillerScore;
    if (m & MoveSeventh) s += SeventhRankBonus;
    s += HashTable.HistoryScore(m, p);
    list.Scores[i] = s;
    if (s > best) best = s, chosen = i;
  }
  // Only the largest score is brought forward; the rest stays unsorted until SortMoves runs.
  const TMove m = list.Moves[start];
  list.Moves[start] = list.Moves[chosen];
  list.Moves[chosen] = m;
  const int32_t s = list.Scores[start];
  list.Scores[start] = list.Scores[chosen];
  list.Scores[chosen] = s;
}

// Insertion sort, largest first, with no test for the front of the list: it needs the scores and
// the swap of ScoreMoves, so that the scan stops in time. Equal scores keep their order.
void TEngine::SortMoves(TMoveList& list, int n) {
  for (int k = 1; k < n; ++k) {
    const TMove m = list.Moves[k];
    const int32_t s = list.Scores[k];
    int j = k;
    while (list.Scores[j - 1] < s) {  // entry 0 holds the largest score
      list.Moves[j] = list.Moves[j - 1];
      list.Scores[j] = list.Scores[j - 1];
      --j;
    }
    list.Moves[j] = m;
    list.Scores[j] = s;
  }
}

void TEngine::ClearKillers() {
  std::memset(MateKillers, 0, sizeof(MateKillers));
  std::memset(Killers, 0, sizeof(Killers));
}
