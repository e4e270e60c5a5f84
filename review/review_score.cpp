/*
 * Holds the arithmetic that turns scores into winning chances, accuracies and text. A score is
 * kept in White's view and turned to a side's view when it is read. Centipawns become chances
 * through a logistic curve, drops in win percentage become move accuracies, and GameAccuracy joins
 * those with the weights from VolatilityWeights.
 */
#include "review/review_score.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/invariant.h"

namespace {

// lila's WinPercent.winningChances and AccuracyPercent.fromWinPercents.
constexpr double ChanceSlope = 0.00368208;
constexpr double AccuracyScale = 103.1668100711649;
constexpr double AccuracySlope = 0.04354415386753951;
constexpr double AccuracyShift = 3.166924740191411;
constexpr double AccuracyBonus = 1;  // lila's "uncertainty bonus (due to imperfect analysis)"
// lila's gameAccuracy.
constexpr int MovesPerWindowPosition = 10;
constexpr int MinWindow = 2;
constexpr int MaxWindow = 8;
constexpr double MinWeight = 0.5;
constexpr double MaxWeight = 12;
constexpr double MinHarmonicAccuracy = 1;  // lila's Maths.harmonicMean: 1 / max(1, v)

// The population standard deviation.
double Deviation(const double* values, size_t n) {
  double mean = 0;
  for (size_t i = 0; i < n; ++i) mean += values[i];
  mean /= double(n);
  double sum = 0;
  for (size_t i = 0; i < n; ++i) sum += (values[i] - mean) * (values[i] - mean);
  return std::sqrt(sum / double(n));
}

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
  // Plies become moves, rounded up for the winner: MateScore - 3 is mate in (3 + 1) / 2 = 2. A
  // side mated in 4 plies gives 4 / 2 = 2.
  if (score > MateBound) return MateScoreFor(sideToMove, (MateScore - score + 1) / 2);
  if (score < -MateBound) return MateScoreFor(Opponent(sideToMove), (MateScore + score) / 2);
  return CentipawnScore(sideToMove == White ? score : -score);
}

int32_t ModelCentipawns(const TReviewScore& score, Colour view) {
  if (score.IsMate) {
    // Mate in 3 counts 1800 and mate in 10 or more 1100, so a mate stays beyond the 1000 where
    // plain scores are clamped.
    const int32_t cp = (MateBaseHundreds - std::min(MateCountCap, score.MateMoves)) * 100;
    return score.Winner == view ? cp : -cp;
  }
  const int32_t cp = std::clamp(score.Centipawns, -ClampCentipawns, ClampCentipawns);
  return view == White ? cp : -cp;
}

int32_t CeiledCentipawns(const TReviewScore& score, Colour view) {
  if (score.IsMate) return score.Winner == view ? ClampCentipawns : -ClampCentipawns;
  const int32_t cp = std::clamp(score.Centipawns, -ClampCentipawns, ClampCentipawns);
  return view == White ? cp : -cp;
}

double WinningChances(int32_t centipawns) { return 2 / (1 + std::exp(-ChanceSlope * centipawns)) - 1; }

double WinningChancesOf(const TReviewScore& score, Colour view) { return WinningChances(ModelCentipawns(score, view)); }

double MoveAccuracy(double winPercentBefore, double winPercentAfter) {
  if (winPercentAfter >= winPercentBefore) return 100;
  const double drop = winPercentBefore - winPercentAfter;
  // A drop of 10 points gives about 64.6. The clamp is needed at both ends: a tiny drop comes to
  // nearly 101, and a drop of 100 falls below 0.
  const double a = AccuracyScale * std::exp(-AccuracySlope * drop) - AccuracyShift + AccuracyBonus;
  return std::clamp(a, 0.0, 100.0);
}

std::vector<double> VolatilityWeights(const std::vector<double>& whiteWinPercents) {
  std::vector<double> weights;
  // A single position has no move, and so no weight.
  if (whiteWinPercents.size() < 2) return weights;
  const size_t positions = whiteWinPercents.size();
  const size_t moves = positions - 1;
  // With 81 positions there are 80 moves and the window is 8: 6 copies of the first window's
  // weight and 74 sliding windows make 80 weights.
  const size_t window =
      std::min(positions, size_t(std::clamp(int(moves) / MovesPerWindowPosition, MinWindow, MaxWindow)));
  const auto weightOf = [&](size_t first) {
    return std::clamp(Deviation(whiteWinPercents.data() + first, window), MinWeight, MaxWeight);
  };
  // lila pads with window - 2 copies of the first window, then slides.
  for (size_t i = 0; i + 2 < window && weights.size() < moves; ++i) weights.push_back(weightOf(0));
  for (size_t first = 0; first + window <= positions && weights.size() < moves; ++first)
    weights.push_back(weightOf(first));
  return weights;
}

double GameAccuracy(const std::vector<double>& accuracies, const std::vector<double>& weights) {
  // Each accuracy is paired with the weight at the same index. Weights must not add up to 0; those
  // of VolatilityWeights are at least 0.5.
  ZORVI_ASSERT(accuracies.size() == weights.size());
  if (accuracies.empty()) return 100;
  double weighted = 0, weightSum = 0, inverseSum = 0;
  for (size_t i = 0; i < accuracies.size(); ++i) {
    weighted += accuracies[i] * weights[i];
    weightSum += weights[i];
    // The floor of 1 avoids a division by 0 for a move of accuracy 0.
    inverseSum += 1 / std::max(MinHarmonicAccuracy, accuracies[i]);
  }
  const double harmonic = double(accuracies.size()) / inverseSum;
  // Accuracies 100 and 50 with equal weights have the mean 75 and the harmonic mean 66.7, which
  // gives about 70.8: the harmonic half makes poor moves count more.
  return (weighted / weightSum + harmonic) / 2;
}

std::string EvalText(const TReviewScore& score) {
  if (score.IsMate) return std::string(score.Winner == White ? "#" : "#-") + std::to_string(score.MateMoves);
  const int32_t cp = score.Centipawns;
  // The sign is written apart from the digits, since -5 / 100 is 0 and would lose it; -5 becomes
  // "-0.05".
  const int32_t a = std::abs(cp);
  const int32_t hundredths = a % 100;
  return std::string(cp < 0 ? "-" : "") + std::to_string(a / 100) + "." + char('0' + hundredths / 10) +
         char('0' + hundredths % 10);
}
