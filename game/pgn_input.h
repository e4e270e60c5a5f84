// The first game of a PGN text: its tags and its move tokens, with the
// comments, variations, annotations, move numbers and result left out.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/game_tags.h"

// The largest PGN text the trainer reads, pasted or from a game file; a
// larger one is refused before it is read.
constexpr size_t MaxPgnTextBytes = size_t(64) << 20;
constexpr const char* MaxPgnTextSize = "64 MB";

// A token longer than this is no move; it is kept cut to one byte more, so
// that a message can quote its start.
constexpr size_t MaxMoveTokenBytes = 64;
// Tag values are kept up to this length, the limit PGN sets them.
constexpr size_t MaxTagValueBytes = 255;

struct TPgnGame {
  bool HasFen = false;
  std::string Fen;
  std::vector<std::string> Moves;
  TGameTags Tags;          // Result falls back to the result that ends the moves
  int OpenTagLine = 0;     // the line of a tag that is not closed there, 0 when none
  bool MoreMoves = false;  // moves beyond the maxMoves kept were cut off

  // Every tag in its order, as read, and the result that ends the moves
  // (empty when none does): what a writer of the game keeps.
  TPgnTags AllTags;
  std::string Termination;

  bool HoldsGame() const { return HasFen || !Moves.empty(); }
};

// Reads up to maxMoves moves of the first game. A leading UTF-8 byte-order
// mark is passed over. The game ends at its result, at the tags of the next
// game, or at a move number lower than one already seen.
TPgnGame ReadFirstPgnGame(std::string_view text, size_t maxMoves);
