// The player's rating against values worked out by hand from the model: the
// log-posterior sum(p ln E + (1-p) ln(1-E)) - (R-1500)^2 / (2 * 350^2) with
// E = 1 / (1 + 10^((Ropp-R)/400)), its top and where it is 1.92 below it,
// found by bisection in python3 once (the numbers below).
#include <gtest/gtest.h>

#include "game/journal.h"
#include "game/player_rating.h"

namespace {

// The level is filled with 1 because the model behind the expected figures uses only the
// opponent's rating and the points.
std::vector<TRatedGame> Repeat(int times, int32_t opponent, double points) {
  return std::vector<TRatedGame>(size_t(times), TRatedGame{1, opponent, points});
}

std::vector<TRatedGame> Joined(std::initializer_list<std::vector<TRatedGame>> parts) {
  std::vector<TRatedGame> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// Low and High lie where the log-posterior is 1.92, or 1.96 squared over 2, below its top. With
// the prior alone, (R-1500)^2 / (2 * 350^2) = 1.92 puts R about 686 from 1500, hence 814 and 2186.
// Games can make the range uneven: 1544 has 207 below it and 228 above.
struct TRatingCase {
  const char* Name;
  std::vector<TRatedGame> Games;
  int32_t Rating, Low, High;
};

TEST(PlayerRating, MatchesTheModelWorkedOutByHand) {
  const TRatingCase cases[] = {
      // No games: the prior alone, 1500 +- 1.96 * 350.
      {"no games", {}, 1500, 814, 2186},
      // All won or all lost: only the prior keeps the rating finite.
      {"three wins at 2123", Repeat(3, 2123, 1), 2233, 1885, 2633},
      {"three losses at 1149", Repeat(3, 1149, 0), 962, 522, 1315},
      {"5 wins, 3 draws, 2 losses at 1444 and a loss at 2134",
       Joined({Repeat(5, 1444, 1), Repeat(3, 1444, 0.5), Repeat(2, 1444, 0), Repeat(1, 2134, 0)}), 1544, 1337, 1772},
      {"20.5 of 40 at 1678", Joined({Repeat(18, 1678, 1), Repeat(5, 1678, 0.5), Repeat(17, 1678, 0)}), 1682, 1575,
       1789},
  };
  for (const TRatingCase& c : cases) {
    const TPlayerRating r = RatePlayer(c.Games);
    EXPECT_EQ(r.Rating, c.Rating) << c.Name;
    EXPECT_EQ(r.Low, c.Low) << c.Name;
    EXPECT_EQ(r.High, c.High) << c.Name;
    EXPECT_EQ(r.Games, int32_t(c.Games.size())) << c.Name;
  }
}

TEST(PlayerRating, TextsAndTheSuggestedLevel) {
  const TPlayerRating r{1544, 1337, 1772, 11};
  EXPECT_EQ(RatingText(r), "1544 (1337-1772)");
  EXPECT_EQ(YourRatingLine(r), "Your rating: 1544 (1337-1772), based on 11 games");
  EXPECT_EQ(YourRatingLine({1500, 814, 2186, 1}), "Your rating: 1500 (814-2186), based on 1 game");
  // The suggestion is a level whose rating is nearest: none is nearer.
  for (const int32_t rating : {0, 1000, 1544, 1890, 2500}) {
    const int32_t level = SuggestedLevel({rating, 0, 0, 0});
    // A level rating of 0 would be at distance 0 from the first rating tried and pass all the
    // comparisons below, so it is ruled out first.
    ASSERT_NE(LevelRating(level), 0) << rating;
    for (int32_t other = 1000; other <= 2300; other += 50)
      EXPECT_LE(std::abs(LevelRating(level) - rating), std::abs(LevelRating(other) - rating)) << rating;
  }
  // Ratings beyond either end of the scale give the lowest or highest numbered level; full
  // strength, level 0, is not suggested even for 9999.
  EXPECT_EQ(SuggestedLevel({0, 0, 0, 0}), 1000);
  EXPECT_EQ(SuggestedLevel({9999, 0, 0, 0}), 2300);
}

// Extra tags go after the Result tag and must bring their own line ends, since the line break that
// follows them makes the blank line before the moves.
std::string Game(const std::string& white, const std::string& black, const std::string& result,
                 const std::string& extra = "") {
  return "[White \"" + white + "\"]\n[Black \"" + black + "\"]\n[Result \"" + result + "\"]\n" + extra + "\n1. e4 " +
         result + "\n";
}

// Points are counted from the player's side, so 1-0 with the engine as White gives 0. An empty
// player name accepts any opponent of the engine. The ZorviLevel tag goes before the level in the
// engine's name: "Zorvi 1400" tagged 2000 is rated as 2000. With the tag, PlayerColour can tell
// which side is the player when neither name is the engine's.
TEST(PlayerRating, JournalGamesGiveTheLevelThePlayerAndThePoints) {
  struct TCase {
    std::string Text, Player;
    bool Rated;
    int32_t Level;
    double Points;
  } cases[] = {
      {Game("Human", "Zorvi 1400", "1-0"), "", true, 1400, 1},
      {Game("Zorvi 1400", "Human", "1-0"), "", true, 1400, 0},
      {Game("Zorvi 1800", "Ann", "1/2-1/2"), "", true, 1800, 0.5},
      {Game("Ann", "Zorvi full", "0-1"), "Ann", true, 0, 0},
      {Game("Ann", "Bob", "0-1", "[ZorviLevel \"1600\"]\n[PlayerColour \"Black\"]\n"), "", true, 1600, 1},
      {Game("Ann", "Zorvi 1400", "1-0", "[ZorviLevel \"2000\"]\n"), "", true, 2000, 1},
      {Game("Human", "Zorvi 1400", "1-0"), "Ann", false, 0, 0},  // another player's game
      {Game("Human", "Zorvi 1400", "*"), "", false, 0, 0},       // unfinished
      {Game("Human", "Zorvi 1425", "1-0"), "", false, 0, 0},     // no such level
      {Game("Human", "Zorvi x", "1-0"), "", false, 0, 0},
      {Game("Ann", "Bob", "1-0"), "", false, 0, 0},  // no level
      {Game("Zorvi 1400", "Zorvi 1600", "1-0"), "", false, 0, 0},
  };
  for (const TCase& c : cases) {
    TRatedGame g;
    ASSERT_EQ(RatedGameOf(c.Text, c.Player, g), c.Rated) << c.Text;
    // A refused game stops here: g was declared without values, so its fields are compared only
    // after RatedGameOf has accepted the game.
    if (!c.Rated) continue;
    EXPECT_EQ(g.Level, c.Level) << c.Text;
    EXPECT_EQ(g.OpponentRating, LevelRating(c.Level)) << c.Text;
    EXPECT_EQ(g.Points, c.Points) << c.Text;
  }
  // The unfinished game in the middle is dropped, leaving two.
  EXPECT_EQ(RatedGamesOf({cases[0].Text, cases[7].Text, cases[2].Text}, "").size(), 2u);
  EXPECT_EQ(JournalEngineName(1400), "Zorvi 1400");
  EXPECT_EQ(JournalEngineName(0), "Zorvi full");
}

}  // namespace
