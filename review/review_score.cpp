/*
 * Brings engine scores into White's view, judges them on a winning-chance curve and prints them.
 * ScoreOfEngine builds the stored score, ModelCentipawns reduces it to one bounded number for the
 * side asked about, and WinningChances maps that number to a chance. MoveAccuracy works apart from
 * these, on two win percentages. Nothing here keeps state.
 */
#include "review/review_score.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/invariant.h"

namespace {

constexpr double ChanceSlope = 0.00368208;
constexpr double AccuracyScale = 103.1668;
constexpr double AccuracySlope = 0.04354;
constexpr double AccuracyShift = 3.1669;

}  // namespace

TReviewScore CentipawnScore(int32_t whiteCentipawns) {
  TReviewScore s;
  s.Centipawns = whiteCentipawns;
  return s;
}

TReviewScore MateScoreFor(Colour winner, int32_t moves) {
  ZORVI_ASSERT(moves >= 0);
  TReviewScore s;
  s.IsMate = true;
  s.MateMoves = moves;
  s.Winner = winner;
  return s;
}

TReviewScore ScoreOfEngine(int32_t score, Colour sideToMove) {
  // A mating side's plies round up to its own moves: MateScore - 3 gives (3 + 1) / 2 = 2. A mated
  // side's 4 plies give 4 / 2 = 2.
  if (score > MateBound) return MateScoreFor(sideToMove, (MateScore - score + 1) / 2);
  if (score < -MateBound) return MateScoreFor(Opponent(sideToMove), (MateScore + score) / 2);
  return CentipawnScore(sideToMove == White ? score : -score);
}

int32_t ModelCentipawns(const TReviewScore& score, Colour view) {
  if (score.IsMate) {
    // Mate in 3 counts 1800; from 10 moves on it stays at 1100, still above ClampCentipawns.
    const int32_t cp = (MateBaseHundreds - std::min(MateCountCap, score.MateMoves)) * 100;
    return score.Winner == view ? cp : -cp;
  }
  const int32_t cp = std::clamp(score.Centipawns, -ClampCentipawns, ClampCentipawns);
  return view == White ? cp : -cp;
}

double WinningChances(int32_t centipawns) { return 2 / (1 + std::exp(-ChanceSlope * centipawns)) - 1; }

double WinningChancesOf(const TReviewScore& score, Colour view) { return WinningChances(ModelCentipawns(score, view)); }

double MoveAccuracy(double winPercentBefore, double winPercentAfter) {
  // Without the clamp a move that gains win percentage would pass 100, and a loss of 100 would
  // fall below 0.
  const double a = AccuracyScale * std::exp(-AccuracySlope * (winPercentBefore - winPercentAfter)) - AccuracyShift;
  return std::clamp(a, 0.0, 100.0);
}

std::string EvalText(const TReviewScore& score) {
  if (score.IsMate) return std::string(score.Winner == White ? "#" : "#-") + std::to_string(score.MateMoves);
  const int32_t cp = score.Centipawns;
  const int32_t a = std::abs(cp);
  const int32_t hundredths = a % 100;
  // The sign comes from cp because the whole part can be 0: -20 gives "-0.20".
  return std::string(cp < 0 ? "-" : "") + std::to_string(a / 100) + "." + char('0' + hundredths / 10) +
         char('0' + hundredths % 10);
}
