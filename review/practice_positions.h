// The positions before the player's own mistakes and blunders, and before
// the forced mates the player let go, read from reviewed games as the
// review writes them (annotated PGN: $6, $2 and $4 after a move, a comment
// with its class, its evaluation and the better move).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/types.h"
#include "review/review.h"

// The player's name in the trainer's games unless another is given.
constexpr const char* DefaultPlayerName = "Human";
// The engine's side of the journal's games is named "Zorvi LEVEL".
constexpr const char* EngineNamePrefix = "Zorvi ";

struct TPracticePosition {
  std::string Fen;       // the position before the move, whole
  std::string Played;    // the move played, in SAN
  std::string MoveText;  // "14. Qe7" / "14... Qe7"
  std::string BestSan;   // the review's better move; never shown before a try
  std::string Key;       // the FEN's first four fields, a space and Played: stable across games
  TMoveClass Class = TMoveClass::Mistake;
  TMateNote Mate = TMateNote::None;
  double Badness = 0;  // the winning chances the move lost, the player's view, 0..2
  int32_t Game = 0;    // the game's index among those read
  int32_t Ply = 0;     // plies played before the move
  bool PlayerIsBlack = false;
};

struct TPracticeGame {
  bool HasPlayer = false;  // one side is the player's
  bool PlayerIsBlack = false;
  bool Reviewed = false;     // the game carries the review's summary
  bool HasAccuracy = false;  // the review judged a move of the player's
  double Accuracy = 0;       // the player's, as the summary gives it
  std::vector<TPracticePosition> Positions;
  std::string Problem;   // why the moves were read only in part; empty when whole
  std::string Identity;  // the players, date, round, start and moves: the same game, reviewed or not
};

// The player's side of one game and, for a reviewed game, its practice
// positions in the game's order. player names the player; a game without
// that name is the player's against a side named "Zorvi ...".
TPracticeGame ReadPracticeGame(std::string_view pgn, const std::string& player = DefaultPlayerName,
                               int32_t gameIndex = 0);

// The practice positions of every game, each key once (its first time),
// in the games' order.
std::vector<TPracticePosition> PracticePositions(const std::vector<std::string>& games,
                                                 const std::string& player = DefaultPlayerName);

// A position as the journal command lists it: the FEN before the move, the
// move played and its class, tab-separated ("...\tNxf7\tblunder"; a mate
// let go adds ", missed mate").
std::string PracticeListLine(const TPracticePosition& position);

// "White: accuracy 87.3%" of the review's summary: the side's accuracy;
// false when the text holds none for it.
bool SummaryAccuracy(std::string_view comment, bool black, double& accuracy);
// A "[%eval ...]" value ("0.35", "-1.20", "#3", "#-3") as a score; false
// when it is none.
bool ParseEval(std::string_view text, TReviewScore& score);

// The player's games that carry no review and have no reviewed copy among
// games (the same players, date, round and moves), by index.
std::vector<size_t> UnreviewedGames(const std::vector<std::string>& games,
                                    const std::string& player = DefaultPlayerName);
// The player's accuracy in the last count reviewed games, oldest first.
constexpr size_t AccuracyTrendGames = 20;

// All three of the games in one pass: each game is read once.
struct TPracticeJournal {
  std::vector<TPracticePosition> Positions;  // as PracticePositions
  std::vector<double> Trend;                 // as AccuracyTrend
  std::vector<size_t> Unreviewed;            // as UnreviewedGames
};
TPracticeJournal ReadPracticeJournal(const std::vector<std::string>& games,
                                     const std::string& player = DefaultPlayerName,
                                     size_t trendGames = AccuracyTrendGames);
std::vector<double> AccuracyTrend(const std::vector<std::string>& games, const std::string& player = DefaultPlayerName,
                                  size_t count = AccuracyTrendGames);
