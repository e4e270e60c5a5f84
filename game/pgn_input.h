// The first game of a PGN text: its tags and its move tokens, with the
// comments, variations, annotations and move numbers left out.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct TPgnGame {
  bool Found = false;  // a tag or a move was seen
  bool HasFen = false;
  std::string Fen;
  std::vector<std::string> Moves;
  std::vector<std::pair<std::string, std::string>> Tags;  // in their order, values unescaped
  std::string Result;                                     // the termination marker, empty when the text has none
};

TPgnGame ReadFirstPgnGame(std::string_view text);
