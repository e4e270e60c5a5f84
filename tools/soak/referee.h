// A second opinion on when a game is over. It reads only the men on the
// squares of the game's positions (not the hash words or the half-move
// clock the controller relies on), so a fault in those shows up as a
// disagreement with the controller's result.
#pragma once

#include <string>

#include "search/board_list.h"

// The result text the rules give the current position of the game on the
// stack (the same texts and order as the controller's), or empty text.
std::string RefereeResult(const TChessBoardList& boards, bool blackToMove);

// Plies since the last capture, pawn move or castling, counted from what
// changed on the board between successive positions; the base position
// contributes its own clock.
int RefereeClock(const TChessBoardList& boards);

// How often the current position occurred before, an even number of plies
// back (same side to move), by the men on the squares.
int RefereeRepeats(const TChessBoardList& boards);

// No pawns and at most one knight or one bishop besides the kings.
bool RefereeDeadMaterial(const TChessBoard& board);
