// The player's rating from the results of the journal's games against the
// trainer's levels, on the scale the levels are rated on (60 s + 0.6 s a
// game, stockfish's UCI_Elo): the most likely rating under the logistic Elo
// model with a weak prior, its 95% range, and the games it rests on.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The prior: a rating near 1500, one in two within about 240 of it, so that
// a few games move the rating without saying 2800 after three wins. It
// weighs about as much as one game against an equal opponent.
constexpr double RatingPriorCentre = 1500;
constexpr double RatingPriorSpread = 350;  // its standard deviation

struct TRatedGame {
  int32_t Level = 0;           // the engine's level, 0 at full strength
  int32_t OpponentRating = 0;  // that level's rating
  double Points = 0;           // the player's: 1 a win, 0.5 a draw, 0 a loss
};

struct TPlayerRating {
  int32_t Rating = 0;
  int32_t Low = 0, High = 0;  // the 95% range
  int32_t Games = 0;
};

TPlayerRating RatePlayer(const std::vector<TRatedGame>& games);

// The rating of a level at 60 s + 0.6 s (0 for full strength); 0 when the
// level has none.
int32_t LevelRating(int32_t level);
// The level whose rating is nearest the player's; of two as near, the lower.
int32_t SuggestedLevel(const TPlayerRating& rating);

// A journal game as a rated game: the level from the ZorviLevel tag or the
// engine's name ("Zorvi 1400", "Zorvi full"), the player the side named
// player, or when player is empty the side that is not Zorvi. False for a
// game without a result, a level or the player.
// The player's side of a journal game: the side named player, else the
// PlayerColour tag, else the side that is not Zorvi. False when none is.
bool PlayerSideOf(const std::string& gameText, const std::string& player, bool& white);
bool RatedGameOf(const std::string& gameText, const std::string& player, TRatedGame& game);
std::vector<TRatedGame> RatedGamesOf(const std::vector<std::string>& gameTexts, const std::string& player);

// "1544 (1337-1772)"
std::string RatingText(const TPlayerRating& rating);
// "Your rating: 1544 (1337-1772), based on 11 games"
std::string YourRatingLine(const TPlayerRating& rating);
