// A rating from match results by maximum likelihood under the logistic Elo
// model, draws counting half a point, with the 95% likelihood range.
#pragma once

#include <span>

struct TScore {
  double Opponent;  // the opponent's rating
  double Games;
  double Points;  // wins + draws / 2
};

struct TRatingFit {
  double Rating = 0;
  double Low = 0, High = 0;  // where the log-likelihood is RangeDrop below its top
};

// Half the 95% quantile of chi-squared with one degree of freedom.
constexpr double RangeDrop = 1.92;

// The expected score against an opponent RatingGap below.
double ExpectedScore(double ratingGap);

double LogLikelihood(double rating, std::span<const TScore> scores);

// Precondition: some points were won and some lost over the scores, so the
// top is finite.
TRatingFit FitRating(std::span<const TScore> scores);
