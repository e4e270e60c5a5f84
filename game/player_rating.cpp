/*
 * Turns finished game records into rating evidence and finds the rating that fits it best. A game
 * text is settled first for the player's side, then for the level played, and becomes a TRatedGame
 * with that level's rating. RatePlayer bisects on the slope of the log-posterior for its top, then
 * on the log-posterior itself for both ends of the range. Records that cannot be placed are
 * skipped, so Games counts the usable ones.
 */
#include "game/player_rating.h"

#include <cmath>
#include <cstdlib>

#include "game/journal.h"
// The levels' ratings at 60 s + 0.6 s, made at build time by tools/level_table
// from the measured matches of data/level_strength.tsv: the README's table.
#include "measured_levels.h"

namespace {

constexpr double EloScale = 400;
// Half the 95% quantile of chi-squared with one degree of freedom: the range
// is where the log-posterior is within this of its top.
constexpr double RangeDrop = 1.92;
// Far enough that every top and range lies inside.
constexpr double SearchReach = 4000;
// Halving the 8000-point search interval 100 times goes past the precision of a double, so the
// loops need no stopping test.
constexpr int Halvings = 100;

// An equal opponent gives 0.5; one rated 400 higher gives 1 / (1 + 10), about 0.09.
double Expected(double rating, double opponent) { return 1 / (1 + std::pow(10.0, (opponent - rating) / EloScale)); }

// A draw counts as half a win and half a loss. Constant terms are left out, since only differences
// between two ratings matter.
double LogPosterior(double rating, const std::vector<TRatedGame>& games) {
  double l = 0;
  for (const TRatedGame& g : games) {
    const double e = Expected(rating, g.OpponentRating);
    l += g.Points * std::log(e) + (1 - g.Points) * std::log(1 - e);
  }
  const double d = (rating - RatingPriorCentre) / RatingPriorSpread;
  return l - d * d / 2;
}

// The slope of the log-posterior, which falls with the rating: its zero is the top.
double Slope(double rating, const std::vector<TRatedGame>& games) {
  double s = 0;
  for (const TRatedGame& g : games) s += g.Points - Expected(rating, g.OpponentRating);
  // The prior's term gives the slope a zero even when every game was won, where the games alone
  // would push the rating up without bound.
  return s * std::log(10.0) / EloScale - (rating - RatingPriorCentre) / (RatingPriorSpread * RatingPriorSpread);
}

// The point between inside (above the line) and outside (below it).
double Crossing(double inside, double outside, double line, const std::vector<TRatedGame>& games) {
  for (int i = 0; i < Halvings; ++i) {
    const double mid = (inside + outside) / 2;
    (LogPosterior(mid, games) > line ? inside : outside) = mid;
  }
  return (inside + outside) / 2;
}

// level is written only on success. The number must fill the whole rest of the name: "1400" is
// taken, "1400x" is refused because end stops at the x.
bool LevelOfName(const std::string& name, int32_t& level) {
  const std::string prefix = JournalEnginePrefix;
  if (name.compare(0, prefix.size(), prefix) != 0) return false;
  const std::string rest = name.substr(prefix.size());
  if (rest == "full") {
    level = 0;
    return true;
  }
  char* end = nullptr;
  const long value = std::strtol(rest.c_str(), &end, 10);
  if (rest.empty() || *end != '\0' || value <= 0 || value > INT32_MAX) return false;
  level = int32_t(value);
  return true;
}

double PointsOf(const std::string& result, bool white) {
  if (result == "1/2-1/2") return 0.5;
  // A win for Black compares false with false and so scores 1. Callers must let only the three
  // finished results through, as other texts would count as Black's win.
  return (result == "1-0") == white ? 1 : 0;
}

}  // namespace

// Without games the prior alone decides: 1500, with a range of 814 to 2186. One win against a 1500
// opponent moves the top to about 1683.
TPlayerRating RatePlayer(const std::vector<TRatedGame>& games) {
  double low = RatingPriorCentre - SearchReach, high = RatingPriorCentre + SearchReach;
  for (int i = 0; i < Halvings; ++i) {
    const double mid = (low + high) / 2;
    (Slope(mid, games) > 0 ? low : high) = mid;
  }
  const double top = (low + high) / 2;
  const double line = LogPosterior(top, games) - RangeDrop;
  TPlayerRating r;
  r.Rating = int32_t(std::lround(top));
  r.Low = int32_t(std::lround(Crossing(top, top - SearchReach, line, games)));
  r.High = int32_t(std::lround(Crossing(top, top + SearchReach, line, games)));
  r.Games = int32_t(games.size());
  return r;
}

int32_t LevelRating(int32_t level) {
  if (level == 0) return FullStrengthRating;
  for (const TMeasuredLevel& m : MeasuredLevels)
    if (m.Level == level) return m.Rating;
  return 0;
}

int32_t SuggestedLevel(const TPlayerRating& rating) {
  const TMeasuredLevel* best = &MeasuredLevels[0];
  // The strict comparison keeps the earlier entry on a tie, which is the lower level as long as
  // the table rises by level.
  for (const TMeasuredLevel& m : MeasuredLevels)
    if (std::abs(m.Rating - rating.Rating) < std::abs(best->Rating - rating.Rating)) best = &m;
  return best->Level;
}

bool PlayerSideOf(const std::string& gameText, const std::string& player, bool& white) {
  const std::string whiteName = TagValue(gameText, "White"), blackName = TagValue(gameText, "Black");
  int32_t level = 0;
  const bool whiteIsZorvi = LevelOfName(whiteName, level), blackIsZorvi = LevelOfName(blackName, level);
  const std::string colour = TagValue(gameText, JournalColourTag);
  if (!player.empty()) {
    // When both sides bear the name, the player is taken as White.
    if (whiteName != player && blackName != player) return false;
    white = whiteName == player;
  } else if (colour == "White" || colour == "Black") {
    white = colour == "White";
  } else if (whiteIsZorvi != blackIsZorvi) {
    white = blackIsZorvi;
  } else {
    return false;
  }
  return true;
}

bool RatedGameOf(const std::string& gameText, const std::string& player, TRatedGame& game) {
  const std::string result = TagValue(gameText, "Result");
  if (result != "1-0" && result != "0-1" && result != "1/2-1/2") return false;
  bool playerWhite = true;
  if (!PlayerSideOf(gameText, player, playerWhite)) return false;
  int32_t level = -1;
  const std::string levelTag = TagValue(gameText, JournalLevelTag);
  // The level tag wins over the opponent's name; prefixing it lets LevelOfName read both forms.
  const std::string engine =
      levelTag.empty() ? TagValue(gameText, playerWhite ? "Black" : "White") : JournalEnginePrefix + levelTag;
  if (!LevelOfName(engine, level)) return false;
  const int32_t rating = LevelRating(level);
  if (rating == 0) return false;
  game = {level, rating, PointsOf(result, playerWhite)};
  return true;
}

std::vector<TRatedGame> RatedGamesOf(const std::vector<std::string>& gameTexts, const std::string& player) {
  std::vector<TRatedGame> games;
  for (const std::string& text : gameTexts) {
    TRatedGame g;
    if (RatedGameOf(text, player, g)) games.push_back(g);
  }
  return games;
}

std::string RatingText(const TPlayerRating& rating) {
  return std::to_string(rating.Rating) + " (" + std::to_string(rating.Low) + "-" + std::to_string(rating.High) + ")";
}

std::string YourRatingLine(const TPlayerRating& rating) {
  return "Your rating: " + RatingText(rating) + ", based on " + std::to_string(rating.Games) +
         (rating.Games == 1 ? " game" : " games");
}
