// History credit, cutoff and failure counts of the move ordering.
#include <cstring>

#include "search/hash_table.h"

constexpr int32_t HistoryCeiling = 16000;  // beyond it every entry is halved
constexpr int UsedHistory = 4096;

static bool IsQuiet(TMove m) { return (m & MoveTactical) == 0; }

void THashTable::GoodMove(TMove move, int32_t depth, const TChessBoard& position) {
  const int idx = HistoryIndex(move, position);
  if (IsQuiet(move)) GoodCount[idx] = GoodCount[idx] + 1;
  // Deep cutoffs weigh more: depth 5 adds 36. From 15980 that would pass the ceiling, so the
  // entries are halved first and this one ends at 7990 + 36 = 8026.
  const int32_t inc = (depth + 1) * (depth + 1);
  if (HistoryTable[idx] + inc > HistoryCeiling) {
    for (int k = 0; k < UsedHistory; ++k) HistoryTable[k] /= 2;
  }
  HistoryTable[idx] = HistoryTable[idx] + inc;
}

void THashTable::BadMove(TMove move, const TChessBoard& position) {
  if (!IsQuiet(move)) return;
  const int idx = HistoryIndex(move, position);
  BadCount[idx] = BadCount[idx] + 1;
}

bool THashTable::ShouldReduce(TMove move, const TChessBoard& after) const {
  const int to = MoveTarget(move);
  // The moved man already stands on its target, so for a quiet move that keeps the man's type this
  // is the index HistoryIndex gave before the move.
  const int idx = (after.At(to) & 15) + 16 * to;
  return GoodCount[idx] < BadCount[idx];
}

void THashTable::ClearHistory() {
  std::memset(HistoryTable, 0, sizeof(HistoryTable));
  std::memset(GoodCount, 0, sizeof(GoodCount));
  std::memset(BadCount, 0, sizeof(BadCount));
}
