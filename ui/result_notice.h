// The end of a game in the interface: the result set, said in a notice and
// on the board, and a game the coach helped in offered for review.
#pragma once

#include <string>

#include "ui/window_system.h"

constexpr const char* EndCaption = "End of game";

// The game's own end (mate, stalemate, a draw by rule), after a move.
void AnnounceResult(WindowHandle window, const std::string& result);
// An end the human chose (a draw agreed, a resignation); the game stops.
void Adjudicate(WindowHandle window, const std::string& result);
// The engine resigned and the human stopped the game.
void AcceptResignation(WindowHandle window, const std::string& result);
