// PGN as the programs write it: the one writer of the games file's records
// and of the review's annotated games, so that both escape, number and end
// a game alike and pgn-extract reads both.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/types.h"
#include "game/game_tags.h"

// PGN's tag names: a letter, then letters, digits and "_". A tag with any
// other name is left out of what is written.
bool IsPgnTagName(std::string_view name);
// A tag value as PGN writes it: quotes and backslashes escaped, control
// bytes left out.
std::string PgnTagValue(std::string_view value);
// The result token a result text starts with ("1-0 {White mates}" gives
// "1-0"), or empty when it starts with none of 1-0, 0-1, 1/2-1/2 and *.
std::string_view PgnResultToken(std::string_view result);
// SAN as PGN readers take it: "=" is only the promotion mark, so the
// stalemate mark after a move is left out.
std::string PgnSan(const TChessBoard& board, TMove move, bool blackToMove);

// The games file's records have CR LF lines, a space after every word and a
// line end after every sixth full move; exported games have LF lines of
// words wrapped before 80 characters.
struct TPgnLayout {
  const char* LineEnd;
  int MovesPerLine;  // full moves on a line; 0: words wrapped at Width (0: one line)
  size_t Width;
};
inline constexpr TPgnLayout GamesFileLayout{"\r\n", 6, 0};
inline constexpr TPgnLayout ExportLayout{"\n", 0, 79};

// What an annotated game adds to a move.
struct TPgnPlyNote {
  std::string Nag;               // "$2", or empty
  std::string Command;           // "[%eval 0.48]", kept whole on one line
  std::string Comment;           // words after the move
  std::vector<TMove> Variation;  // a line played instead of the move
};

struct TPgnGameText {
  TPgnTags Tags;  // in their order; the Result tag takes the result written
  TChessBoard Start;
  bool BlackStarts = false;
  int FirstMoveNumber = 1;
  std::vector<TMove> Moves;
  // A result token and what follows it ("1-0 {White mates}"); a text that
  // starts with no result token is written as "*" after a comment saying so.
  std::string Result;
  std::string OpeningComment;      // before the first move
  std::vector<TPgnPlyNote> Notes;  // by ply, as many as there are
  std::string ClosingComment;      // before the result
};

// The tag lines and the empty line after them.
std::string PgnTagSection(const TPgnTags& tags, std::string_view resultToken, const TPgnLayout& layout);
// The moves with their notes, then the result and a line end; without a
// result, the moves alone.
std::string PgnMoveText(const TPgnGameText& game, const TPgnLayout& layout);
// The whole game: tags, moves, result.
std::string WritePgn(const TPgnGameText& game, const TPgnLayout& layout);
// The result token the game is written with.
std::string WrittenResultToken(std::string_view result);
