// One engine-against-engine game through the controller, played the way the
// trainer plays the engine's turn, with every move and every game end
// checked against the referee.
#pragma once

#include <string>
#include <vector>

#include "game/zorvi.h"

// Level 0 has no node budget: its thinks are cut at Depth iterations.
struct TSoakPlayer {
  int Level = 1000;
  int Depth = 4;
};

std::string PlayerName(const TSoakPlayer& p);

struct TSoakGameResult {
  std::string Result;  // a result text, or "*" when the ply cap stopped it
  int Plies = 0;
  std::vector<std::string> Moves;      // coordinate texts, for comparing with a reader
  std::vector<std::string> Anomalies;  // empty when everything agreed
};

constexpr int DefaultMaxPlies = 400;

TSoakGameResult PlaySoakGame(TZorvi& z, const TSoakPlayer& white, const TSoakPlayer& black, int maxPlies,
                             int resignPawns);
