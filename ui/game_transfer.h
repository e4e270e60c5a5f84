// Positions and games in and out: the clipboard, and a position or game
// handed over at start-up.
#pragma once

#include <string>

#include "ui/window_system.h"

// Copies the game as the PGN record Save as PGN writes.
void CopyGame(WindowHandle window);
// Copies the position as FEN.
void CopyPosition(WindowHandle window);
// Sets up the FEN or replays the PGN game on the clipboard; a game with a
// move is given up only after the New game question.
void PasteGame(WindowHandle window);
// A FEN sets up its position; other text is read as PGN, unless asFen
// (the --fen option) says it is a FEN. Refused text leaves the game as it
// was and a notice says why; the engine does not start by itself.
void TakeGameText(WindowHandle window, const std::string& text, bool asFen = false);

// A FEN or PGN text the program starts with (its command line), taken once
// the window exists; handed over by a second start it asks as a paste does.
void SetStartGameText(std::string text, bool isFen = false);
void TakeStartGameText(WindowHandle window);
// A second start hands its start text to the running instance; true when
// there is none or the running one took it.
bool HandStartGameText(WindowHandle running);
// What the running instance is handed becomes its start text, a --fen
// still read as a FEN.
void SetHandedGameText(const std::string& text);
