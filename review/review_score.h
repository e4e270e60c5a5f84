// Scores as the review keeps them, and the winning-chance model that judges
// moves: the model, the accuracy formula and the class thresholds are the
// public ones of the Lichess analysis, so that the figures mean what players
// already know.
#pragma once

#include <cstdint>
#include <string>

#include "core/types.h"

// A score from White's view: centipawns, or a forced mate.
struct TReviewScore {
  bool IsMate = false;
  int32_t Centipawns = 0;  // White's view, when not a mate
  int32_t MateMoves = 0;   // moves to the mate; 0 when it is on the board
  Colour Winner = White;   // the side that mates
  bool operator==(const TReviewScore&) const = default;
};

TReviewScore CentipawnScore(int32_t whiteCentipawns);
TReviewScore MateScoreFor(Colour winner, int32_t moves);
// An engine score (side to move's view, mates as MateScore minus plies).
TReviewScore ScoreOfEngine(int32_t score, Colour sideToMove);

constexpr int32_t ClampCentipawns = 1000;
constexpr int32_t MateBaseHundreds = 21;  // mate in n counts (21 - min(10, n)) * 100
constexpr int32_t MateCountCap = 10;
// The score as centipawns from view's side: centipawns clamped to
// +-ClampCentipawns, mates beyond them.
int32_t ModelCentipawns(const TReviewScore& score, Colour view);

// 2 / (1 + exp(-0.00368208 * cp)) - 1: -1 lost .. +1 won.
double WinningChances(int32_t centipawns);
double WinningChancesOf(const TReviewScore& score, Colour view);
inline double WinPercent(double chances) { return 50 + 50 * chances; }
// 103.1668 * exp(-0.04354 * (before - after)) - 3.1669, clamped to 0..100,
// of the mover's win percentages.
double MoveAccuracy(double winPercentBefore, double winPercentAfter);

constexpr double BlunderLoss = 0.30;
constexpr double MistakeLoss = 0.20;
constexpr double InaccuracyLoss = 0.10;

// The score as PGN comments give it: pawns from White's view with two
// decimals ("0.35", "-1.20"), or "#3" / "#-3" for mates.
std::string EvalText(const TReviewScore& score);
