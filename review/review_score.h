// Scores as the review keeps them, and the winning-chance model that judges
// moves: the model, the accuracy formulas and the class rules are the public
// ones of the Lichess analysis (lila's WinPercent, AccuracyPercent and
// Advice), so that the figures mean what players already know.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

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
// The score as centipawns from view's side, as the evaluation graph draws
// it: centipawns clamped to +-ClampCentipawns, mates beyond them.
int32_t ModelCentipawns(const TReviewScore& score, Colour view);
// The score as lila's judgement reads it (Cp.ceiled; a mate counts as the
// ceiling, as lila's WinPercent.fromMate): -ClampCentipawns..ClampCentipawns.
int32_t CeiledCentipawns(const TReviewScore& score, Colour view);

// 2 / (1 + exp(-0.00368208 * cp)) - 1: -1 lost .. +1 won.
double WinningChances(int32_t centipawns);
double WinningChancesOf(const TReviewScore& score, Colour view);
inline double WinPercent(double chances) { return 50 + 50 * chances; }
// lila's AccuracyPercent.fromWinPercents: 100 when the mover's win percentage
// did not drop, else 103.1668100711649 * exp(-0.04354415386753951 * d)
// - 3.166924740191411 + 1 for a drop of d points, clamped to 0..100.
double MoveAccuracy(double winPercentBefore, double winPercentAfter);

// One volatility weight per move, from White's win percentages of the game's
// positions, the first position's included (lila's
// AccuracyPercent.gameAccuracy): the standard deviation of a window of
// clamp(moves / 10, 2, 8) positions, clamped to 0.5..12. The windows slide
// over the positions; the first one stands in for the moves before the
// first full window.
std::vector<double> VolatilityWeights(const std::vector<double>& whiteWinPercents);
// A side's game accuracy from its moves' accuracies and weights: the mean of
// the weighted mean and the harmonic mean (each accuracy at least 1 in it).
// 100 without a move.
double GameAccuracy(const std::vector<double>& accuracies, const std::vector<double>& weights);

// lila's CpAdvice: the winning chances lost, of ceiled centipawn scores.
constexpr double BlunderLoss = 0.30;
constexpr double MistakeLoss = 0.20;
constexpr double InaccuracyLoss = 0.10;
// lila's MateAdvice: walking into a forced mate from a score below
// -MateInaccuracyCentipawns (the mover's view) is an inaccuracy, below
// -MateMistakeCentipawns a mistake, else a blunder; letting a forced mate go
// to a score above them likewise.
constexpr int32_t MateInaccuracyCentipawns = 999;
constexpr int32_t MateMistakeCentipawns = 700;

// The score as PGN comments give it: pawns from White's view with two
// decimals ("0.35", "-1.20"), or "#3" / "#-3" for mates.
std::string EvalText(const TReviewScore& score);
