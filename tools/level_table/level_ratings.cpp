/*
 * Rates the levels pace by pace from the match rows. For each pace it lays out the full ladder of
 * levels, measures those with matches, then fills gaps between measured ones by interpolation, so
 * measuring has to come first. Full strength is measured apart and added last. The first error met
 * is kept in the result while the work goes on.
 */
#include "tools/level_table/level_ratings.h"

#include <algorithm>

#include "tools/level_table/levels.h"
#include "tools/level_table/rating_fit.h"

namespace {

std::string LevelName(int32_t level) { return level ? std::to_string(level) : std::string(FullStrength); }

// The level's own matches at the pace, or an error when they fix no rating.
std::string Measure(const std::vector<TMatch>& matches, const std::string& pace, TLevelRating& r) {
  std::vector<TScore> scores;
  double points = 0;
  for (const TMatch& m : matches) {
    // With r.Level 0 this picks the full-strength rows, which carry level 0 as well.
    if (m.Level != r.Level || m.Pace != pace) continue;
    scores.push_back({double(m.Opponent), double(m.Games), m.Points()});
    points += m.Points();
    r.Games += m.Games;
    r.Reconstructed = r.Reconstructed || m.Reconstructed();
    r.Opponents.push_back(m.Opponent);
    // Dates are YYYY-MM-DD, so comparing them as text orders them by time.
    if (r.FirstDate.empty() || m.Date < r.FirstDate) r.FirstDate = m.Date;
    if (m.Date > r.LastDate) r.LastDate = m.Date;
  }
  // No matches is not an error: the level stays unmeasured and may still be interpolated.
  if (scores.empty()) return {};
  // With no point won or none lost the likelihood keeps growing towards one side and has no top,
  // and FitRating asserts against it. Points are whole or half numbers, so the comparison is
  // exact.
  if (points == 0 || points == r.Games)
    return "level " + LevelName(r.Level) + " at " + pace + (points == 0 ? " lost" : " won") +
           " every game: the results give it no finite rating";
  // std::unique drops only neighbouring duplicates, so the sort has to come first.
  std::sort(r.Opponents.begin(), r.Opponents.end());
  r.Opponents.erase(std::unique(r.Opponents.begin(), r.Opponents.end()), r.Opponents.end());
  const TRatingFit fit = FitRating(scores);
  r.Measured = true;
  r.Rating = fit.Rating;
  r.Low = fit.Low;
  r.High = fit.High;
  return {};
}

void Note(const std::string& error, std::string& first) {
  if (first.empty()) first = error;
}

// A straight line between the measured neighbours; nothing beyond the ends.
void Interpolate(std::vector<TLevelRating>& levels) {
  for (size_t i = 0; i < levels.size(); ++i) {
    // Tests Measured, not Known(), so a level filled in earlier in this loop is not used as an end
    // of another line.
    if (levels[i].Measured) continue;
    const TLevelRating* below = nullptr;
    const TLevelRating* above = nullptr;
    // The test comes before the decrement, so j runs from i - 1 down to 0 and the loop is skipped
    // for i = 0 without wrapping.
    for (size_t j = i; j-- > 0;)
      if (levels[j].Measured) {
        below = &levels[j];
        break;
      }
    for (size_t j = i + 1; j < levels.size(); ++j)
      if (levels[j].Measured) {
        above = &levels[j];
        break;
      }
    if (!below || !above) continue;
    TLevelRating& r = levels[i];
    // Level 1050 between 1000 rated 1400 and 1200 rated 1600: t = 50 / 200 = 0.25, giving 1450.
    const double t = double(r.Level - below->Level) / (above->Level - below->Level);
    r.Interpolated = true;
    r.Rating = below->Rating + t * (above->Rating - below->Rating);
    r.Below = below->Level;
    r.Above = above->Level;
  }
}

}  // namespace

TRatings RateLevels(const std::vector<TMatch>& matches) {
  TRatings ratings;
  std::vector<std::string> paces{CalibrationPace};
  for (const TMatch& m : matches)
    if (std::find(paces.begin(), paces.end(), m.Pace) == paces.end()) paces.push_back(m.Pace);
  for (const std::string& pace : paces) {
    TPaceRatings p{pace, {}};
    for (int32_t level = LowestLevel; level <= HighestLevel; level += LevelSpacing) {
      p.Levels.push_back({});
      p.Levels.back().Level = level;
    }
    for (TLevelRating& r : p.Levels) Note(Measure(matches, pace, r), ratings.Error);
    Interpolate(p.Levels);
    // Added only after Interpolate, whose line runs over level numbers, where 0 would be a false
    // position.
    TLevelRating full;  // beside the levels, not one of them
    Note(Measure(matches, pace, full), ratings.Error);
    if (full.Measured) p.Levels.push_back(full);
    ratings.Paces.push_back(p);
  }
  if (ratings.Error.empty() && std::none_of(ratings.Paces[0].Levels.begin(), ratings.Paces[0].Levels.end(),
                                            [](const TLevelRating& r) { return r.Level && r.Measured; }))
    ratings.Error = std::string("no level was measured at ") + CalibrationPace + ", the pace UCI_Elo is rated at";
  return ratings;
}
