// A position or game handed to the trainer (pasted, --fen, a game file):
// a FEN sets up its position, other text is read as PGN.
#pragma once

#include <string>
#include <string_view>

#include "game/zorvi.h"

struct TGameText {
  bool Fen = false;      // the text was read as a FEN
  bool Changed = false;  // the game was replaced
  std::string Problem;   // a FEN's refusal reason, or what LoadPgn says
};

// A text with '/' in its first field and no move number is meant as a FEN.
bool LooksLikeFen(std::string_view text);

// Reads the text into the game; asFen reads it as a FEN whatever it looks
// like. A refused text, also one larger than MaxPgnTextBytes, leaves the
// game as it was.
TGameText ReadGameText(TZorvi& game, std::string_view text, bool asFen);

// What a text larger than MaxPgnTextBytes is told with.
std::string TooLargeTextProblem();
