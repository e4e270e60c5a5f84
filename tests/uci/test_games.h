// Positions and games for the engine sessions: legality of an answer, and
// long random games.
#pragma once

#include <string>

#include "core/types.h"

// Whether move is legal in the position that the "position ..." command sets up.
bool IsLegalAfter(const std::string& positionCommand, const std::string& move);

// A legal move in that position chosen by seed, or "" when there is none.
std::string SomeLegalMove(const std::string& positionCommand, unsigned seed);

struct TRandomGame {
  std::string Moves;  // each after a space
  TChessBoard Board;
  bool WhiteToMove = true;
  int Plies = 0;
};

// Random legal moves from the start position until the game ends or
// maxPlies are played.
TRandomGame PlayRandomGame(unsigned seed, int maxPlies);
// The first seeded random game that reaches minPlies.
TRandomGame LongRandomGame(int minPlies);
