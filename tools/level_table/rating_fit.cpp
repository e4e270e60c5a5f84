#include "tools/level_table/rating_fit.h"

#include <cmath>

#include "core/invariant.h"

namespace {

constexpr double EloScale = 400;
// Far enough that every top and range of real results lies inside.
constexpr double SearchReach = 4000;
constexpr int Halvings = 100;

// The slope of the log-likelihood falls with the rating: its zero is the top.
double Slope(double rating, std::span<const TScore> scores) {
  double s = 0;
  for (const TScore& x : scores) s += x.Points - x.Games * ExpectedScore(rating - x.Opponent);
  return s;
}

// The point between inside (above the line) and outside (below it).
double Crossing(double inside, double outside, double line, std::span<const TScore> scores) {
  for (int i = 0; i < Halvings; ++i) {
    const double mid = (inside + outside) / 2;
    (LogLikelihood(mid, scores) > line ? inside : outside) = mid;
  }
  return (inside + outside) / 2;
}

}  // namespace

double ExpectedScore(double ratingGap) { return 1 / (1 + std::pow(10.0, -ratingGap / EloScale)); }

double LogLikelihood(double rating, std::span<const TScore> scores) {
  double l = 0;
  for (const TScore& x : scores) {
    const double e = ExpectedScore(rating - x.Opponent);
    l += x.Points * std::log(e) + (x.Games - x.Points) * std::log(1 - e);
  }
  return l;
}

TRatingFit FitRating(std::span<const TScore> scores) {
  double points = 0, games = 0, centre = 0;
  for (const TScore& x : scores) {
    points += x.Points;
    games += x.Games;
    centre += x.Opponent * x.Games;
  }
  ZORVI_ASSERT(points > 0 && points < games);
  centre /= games;
  double low = centre - SearchReach, high = centre + SearchReach;
  for (int i = 0; i < Halvings; ++i) {
    const double mid = (low + high) / 2;
    (Slope(mid, scores) > 0 ? low : high) = mid;
  }
  TRatingFit fit;
  fit.Rating = (low + high) / 2;
  const double line = LogLikelihood(fit.Rating, scores) - RangeDrop;
  fit.Low = Crossing(fit.Rating, fit.Rating - SearchReach, line, scores);
  fit.High = Crossing(fit.Rating, fit.Rating + SearchReach, line, scores);
  return fit;
}
