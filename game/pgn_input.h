// The first game of a PGN text: its FEN tag and its move tokens, with the
// comments, variations, annotations, move numbers and result left out.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct TPgnGame {
  bool Found = false;  // a tag or a move was seen
  bool HasFen = false;
  std::string Fen;
  std::vector<std::string> Moves;
};

TPgnGame ReadFirstPgnGame(std::string_view text);
