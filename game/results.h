// The result texts of a finished game, in game-record form: the result
// token, then a comment in braces.
#pragma once

#include <string_view>

constexpr const char* ResultStalemate = "1/2-1/2 {Stalemate}";
constexpr const char* ResultWhiteMates = "1-0 {White mates}";
constexpr const char* ResultBlackMates = "0-1 {Black mates}";
constexpr const char* ResultRepetition = "1/2-1/2 {Triple repetition}";
constexpr const char* ResultMaterial = "1/2-1/2 {Insufficient material}";
constexpr const char* ResultFiftyMoves = "1/2-1/2 {50 Moves rule}";
constexpr const char* ResultBlackResigns = "1-0 {Black resigns}";
constexpr const char* ResultWhiteResigns = "0-1 {White resigns}";
constexpr const char* ResultUnfinished = "*";

// The four tokens that end a PGN game's moves.
constexpr std::string_view PgnResultTokens[] = {"1-0", "0-1", "1/2-1/2", "*"};
constexpr bool IsPgnResultToken(std::string_view token) {
  for (const std::string_view result : PgnResultTokens)
    if (token == result) return true;
  return false;
}
