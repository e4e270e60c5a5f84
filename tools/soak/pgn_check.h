// Reading a games file back with Debian's pgn-extract, an independent PGN
// reader that replays every move.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

std::filesystem::path FindPgnExtract();

struct TPgnRead {
  bool Ran = false;                             // the reader ran and exited with 0
  std::string Diagnostics;                      // what it reported; empty when all was read
  std::vector<std::vector<std::string>> Games;  // each game's moves in coordinate form
  int Mates = -1;                               // games it sees ending in checkmate
  int Stalemates = -1;
  int Repetitions = -1;  // games with a threefold repetition somewhere
  int FiftyMoves = -1;   // games with 50 moves without capture or pawn move
};

// scratch: a folder for the reader's output files.
TPgnRead ReadGamesFile(const std::filesystem::path& games, const std::filesystem::path& scratch);
