// Why a judged move is worse than the engine's choice, in a player's words:
// the analyser's lines replayed on our board, read for the first mate or
// material swing, else the score it loses.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/types.h"
#include "review/review_score.h"

enum class TReasonKind : uint8_t { Mate, Material, Missed, Score };

struct TMoveReason {
  TReasonKind Kind = TReasonKind::Score;
  std::string Loss;  // "loses a knight", "allows mate in 2", "misses winning a rook", "loses about 2 pawns"
  std::string Move;  // the move that shows it in SAN, Black's after "..." ("...Bxf6"); empty when none
  // "loses a knight (...Bxf6)".
  std::string Text() const { return Move.empty() ? Loss : Loss + " (" + Move + ")"; }
  // As a question before the move is played: "loses a knight after ...Bxf6".
  std::string WarningText() const {
    return Kind == TReasonKind::Material && !Move.empty() ? Loss + " after " + Move : Text();
  }
};

// The reason of move from before (blackToMove to play), with the scores
// (White's view) and lines before the move (the best line, its best move
// first) and after it (the reply first). Lines are read as far as they are
// legal.
TMoveReason ReasonOfMove(const TChessBoard& before, bool blackToMove, TMove move, const TReviewScore& scoreBefore,
                         const std::vector<TMove>& bestLine, const TReviewScore& scoreAfter,
                         const std::vector<TMove>& replyLine);
