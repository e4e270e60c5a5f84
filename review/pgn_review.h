// The review of one game given as PGN text: the game replayed from its
// [FEN] tag or the start position, reviewed up to its first move that
// cannot be played, and written as annotated PGN.
#pragma once

#include <atomic>
#include <string>
#include <string_view>

#include "review/review.h"

struct TPgnReview {
  bool Found = false;                    // the text holds a game
  bool Complete = false;                 // every move was played and reviewed
  std::string Problem;                   // why not, when the game was found
  std::string Pgn;                       // the annotated game, when found
  std::string White = "?", Black = "?";  // the players, from the tags
  TGameReview Review;
};

TPgnReview ReviewPgnText(TPositionAnalyser& analyser, std::string_view text, const TReviewOptions& options,
                         const TReviewProgress& progress = {}, const std::atomic<bool>* stop = nullptr);

// Whether the text holds a game: a tag or a move.
bool HoldsPgnGame(std::string_view text);
