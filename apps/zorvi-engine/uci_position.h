// The position a GUI sets up with "position": the current board, and the
// positions since the last capture or pawn move, which is all the search's
// repetition test reads. A game of any length therefore fits.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "apps/zorvi-engine/uci_text.h"
#include "core/types.h"

// The search looks at most 40 plies back for a repetition; a game with more
// reversible plies than this is a fifty-move draw anyway.
constexpr int KeptPlies = 100;

struct TUciPosition {
  bool Valid = false;  // false until a position command succeeds
  TChessBoard Kept[KeptPlies + 1];
  int KeptCount = 0;  // Kept[KeptCount - 1] is the current position
  bool BlackToMove = false;
  int32_t FullMoveNumber = 1;
  int32_t GamePlies = 0;  // plies since the start position (a FEN counts from its move number)

  const TChessBoard& Current() const { return Kept[KeptCount - 1]; }
};

// The legal move the coordinate text names in the position, else 0 with the
// reason. A pawn move to the last rank without a letter promotes to a queen.
TMove FindLegalMove(const TChessBoard& board, bool blackToMove, std::string_view text, std::string& why);

// Plays a legal move on the position.
void PlayOnPosition(TUciPosition& position, TMove move);

// "position startpos|fen <FEN> [moves ...]": tokens after "position". On
// failure the position is left not valid and the reason returned; empty on
// success.
std::string SetUpPosition(TUciPosition& position, const std::vector<TToken>& tokens, size_t first);
