/*
 * Picks the measured level nearest to a requested Elo and words that choice as a note.
 */
#include "apps/zorvi-engine/uci_elo.h"

#include <cstdlib>

#include "core/invariant.h"

TMeasuredLevel LevelForElo(int32_t elo, std::span<const TMeasuredLevel> levels) {
  ZORVI_ASSERT(!levels.empty());
  const TMeasuredLevel* best = &levels[0];
  for (const TMeasuredLevel& m : levels) {
    const int32_t gap = std::abs(m.Rating - elo), bestGap = std::abs(best->Rating - elo);
    // With ratings 1450 and 1550 and an elo of 1500 both gaps are 50, and the lower level wins
    // whatever the order of the list.
    if (gap < bestGap || (gap == bestGap && m.Level < best->Level)) best = &m;
  }
  return *best;
}

std::string LevelNote(const TMeasuredLevel& level) {
  return "plays level " + std::to_string(level.Level) + ", rated " + std::to_string(level.Rating) + " at " +
         RatingPace + (level.Interpolated ? " (interpolated between measured levels)" : " (measured)");
}
