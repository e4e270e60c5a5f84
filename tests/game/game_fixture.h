// A controller without a book unless a test gives it one, fixed date.
#pragma once

#include <memory>
#include <string>

#include "game/zorvi.h"

inline TDate FixedDate() { return {2026, 3, 7}; }

inline std::unique_ptr<TZorvi> NewController(const std::filesystem::path& book = "/nonexistent/Zorvi.bok") {
  std::unique_ptr<TZorvi> z = TZorvi::Create(book);
  z->Today = FixedDate;
  z->NewGame();
  return z;
}

constexpr TMove Move(int from, int to) { return TMove(from) * 128 + TMove(to); }

// Known games from the start position, in coordinate moves.
constexpr const char* ScholarsMate = "e2e4 e7e5 f1c4 b8c6 d1h5 g8f6 h5f7";
constexpr const char* FoolsMate = "f2f3 e7e5 g2g4 d8h4";
// The shortest known stalemate (ten moves), ending with Qe6.
constexpr const char* TenMoveStalemate =
    "e2e3 a7a5 d1h5 a8a6 h5a5 h7h5 h2h4 a6h6 a5c7 f7f6 c7d7 e8f7 d7b7 d8d3 b7b8 d3h7 b8c8 f7g6 c8e6";
// Twelve full moves of the closed Ruy Lopez, with castling.
constexpr const char* RuyLopez =
    "e2e4 e7e5 g1f3 b8c6 f1b5 a7a6 b5a4 g8f6 e1g1 f8e7 f1e1 b7b5 a4b3 d7d6 c2c3 e8g8 h2h3 c6b8 d2d4 b8d7 b1d2 c8b7 "
    "b3c2 f8e8";
// A pawn runs through to a8 and promotes.
constexpr const char* PromotionGame = "e2e4 d7d5 e4d5 c7c6 d5c6 g8f6 c6b7 b8d7 b7a8q";
