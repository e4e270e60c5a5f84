/*
 * Checks the Polyglot book format on two sides: the key computed from a board, and the translation
 * of a 16-bit Polyglot move into the program's own TMove. Both tests build boards through
 * SetupFromFen and compare results with fixed tables. The translation needs the board as well as
 * the move word, because a king move along the back rank means castling or a plain step depending
 * on what stands on the target square.
 */
#include <gtest/gtest.h>

#include "apps/zorvi-book/polyglot_book.h"
#include "apps/zorvi-book/polyglot_key.h"
#include "core/fen.h"

namespace {

// The published test keys of the Polyglot format.
struct TKeyCase {
  const char* Fen;
  uint64_t Key;
};

constexpr TKeyCase KeyCases[] = {
    {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 0x463b96181691fc9c},
    {"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1", 0x823c9b50fd114196},
    {"rnbqkbnr/ppp1pppp/8/3p4/4P3/8/PPPP1PPP/RNBQKBNR w KQkq d6 0 2", 0x0756b94461c50fb0},
    {"rnbqkbnr/ppp1pppp/8/3pP3/8/8/PPPP1PPP/RNBQKBNR b KQkq - 0 2", 0x662fafb965db29d4},
    {"rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3", 0x22a48b5a8e47ff78},
    {"rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPPKPPP/RNBQ1BNR b kq - 0 3", 0x652a607ca3f242c1},
    {"rnbq1bnr/ppp1pkpp/8/3pPp2/8/8/PPPPKPPP/RNBQ1BNR w - - 0 4", 0x00fdd303c946bdd9},
    {"rnbqkbnr/p1pppppp/8/8/PpP4P/8/1P1PPPP1/RNBQKBNR b KQkq c3 0 3", 0x3c8123ea7b067637},
    {"rnbqkbnr/p1pppppp/8/8/P6P/R1p5/1P1PPPP1/1NBQKBNR b Kkq - 0 4", 0x5c3f9b829b279560},
};

TEST(PolyglotKey, PublishedTestPositions) {
  for (const TKeyCase& c : KeyCases) {
    TChessBoard b;
    bool white = true;
    ASSERT_TRUE(SetupFromFen(b, c.Fen, white)) << c.Fen;
    // SetupFromFen reports whether White is to move, while PolyglotKey takes the flag for Black,
    // hence the negation.
    EXPECT_EQ(PolyglotKey(b, !white), c.Key) << c.Fen;
  }
}

// Polyglot writes castling as the king taking its own rook.
TEST(PolyglotMoveWord, CastlingAndPromotion) {
  TChessBoard castling;
  bool white = true;
  SetupFromFen(castling, "r3k2r/pppppppp/8/8/8/8/PPPPPPPP/R3K2R w KQkq - 0 1", white);
  TChessBoard promotion;
  SetupFromFen(promotion, "4k3/1P6/8/8/8/8/8/4K3 w - - 0 1", white);
  // Packs a move from the low bit up: to-file, to-rank, from-file and from-rank in three bits
  // each, then the promotion piece. For e1 to h1, pg(4, 0, 7, 0) is 4 * 64 + 7 = 263, and the
  // expected castling word is E1 * 128 + G1 = 4 * 128 + 6 = 518.
  auto pg = [](int fromFile, int fromRank, int toFile, int toRank, int promo = 0) {
    return uint16_t(promo << 12 | fromRank << 9 | fromFile << 6 | toRank << 3 | toFile);
  };
  struct {
    const TChessBoard* Board;
    uint16_t Move;
    TMove Expected;
  } const cases[] = {
      {&castling, pg(4, 0, 7, 0), E1 * 128 + G1},
      {&castling, pg(4, 0, 0, 0), E1 * 128 + C1},
      {&castling, pg(4, 7, 7, 7), E8 * 128 + G8},
      {&castling, pg(4, 7, 0, 7), E8 * 128 + C8},
      {&castling, pg(4, 0, 5, 0), E1 * 128 + F1},  // a plain king move stays
      {&castling, pg(0, 0, 1, 0), A1 * 128 + B1},
      {&promotion, pg(1, 6, 1, 7, 4), B7 * 128 + B8 + 0x38000},
      {&promotion, pg(1, 6, 1, 7, 1), B7 * 128 + B8 + 0x8000},
      {&promotion, pg(1, 6, 1, 7, 6), NoMove},  // no such piece
      {&promotion, 0, NoMove},
  };
  for (const auto& c : cases) EXPECT_EQ(PolyglotMoveWord(*c.Board, c.Move), c.Expected) << c.Move;
}

}  // namespace
