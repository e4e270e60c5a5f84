/*
 * Checks two ways of setting up a board from FEN text, and the helpers around them. SetupFromFen
 * takes an empty text as the start position and accepts a board without kings, while
 * SetupFromOutsideFen refuses both and gives a reason in its TFenCheck. The side to move is not
 * read from the board: it comes back through a flag or in the TFenCheck, and WriteFen has to be
 * handed it again.
 */
#include "core/fen.h"

#include <cstring>

#include "core/board.h"
#include "test_position.h"

TEST(Fen, EmptyTextIsTheStartPosition) {
  TChessBoard b;
  bool white = false;
  ASSERT_TRUE(SetupFromFen(b, "", white));
  EXPECT_TRUE(white);
  // 51 is 0x33, all four rights together: 0x1 and 0x2 for White, 0x10 and 0x20 for Black.
  EXPECT_EQ(b.CastleRights, 51u);
  EXPECT_EQ(b.EpSquare, NoSquare);
  EXPECT_EQ(b.HalfMoveClock, 0);
  EXPECT_EQ(b.WhiteMaterial, 3352);
}

TEST(Fen, EmptyBoardKeepsTheKingFields) {
  // Starting from a full board gives the king fields E1 and E8 beforehand. The text places no
  // king, so both must keep those values while the material drops to 0.
  TChessBoard b = Position(StartFen).Board;
  bool white = false;
  ASSERT_TRUE(SetupFromFen(b, "8/8/8/8/8/8/8/8 w - - 0 1", white));
  EXPECT_EQ(b.WhiteKingSq, E1);
  EXPECT_EQ(b.BlackKingSq, E8);
  EXPECT_EQ(b.WhiteMaterial, 0);
}

TEST(Fen, BadSideLetterLeavesTheBoardUnrecomputed) {
  // The first board has bare kings, so material and rights are 0 before the call. The refused text
  // holds a full set of men and KQkq, so a recomputation would show in both fields.
  TChessBoard b = Position("4k3/8/8/8/8/8/8/4K3 w - - 0 1").Board;
  bool white = false;
  EXPECT_FALSE(SetupFromFen(b, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR x KQkq - 0 1", white));
  EXPECT_FALSE(white);            // the flag keeps its value
  EXPECT_EQ(b.WhiteMaterial, 0);  // not recomputed
  EXPECT_EQ(b.CastleRights, 0u);
}

TEST(Fen, EnPassantFieldWithAndWithoutRights) {
  for (const char* fen : {"rnbqkbnr/ppp1pppp/8/8/3pP3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 3",
                          "rnbqkbnr/ppp1pppp/8/8/3pP3/8/PPPP1PPP/RNBQKBNR b - e3 0 3"}) {
    TChessBoard b;
    // Set to true so that the check for false below proves the reader wrote the flag.
    bool white = true;
    ASSERT_TRUE(SetupFromFen(b, fen, white)) << fen;
    EXPECT_FALSE(white);
    // 0x24 is e3: rank index 2 times 16 plus file index 4. The square is kept whether or not the
    // castling field is empty.
    EXPECT_EQ(b.EpSquare, 0x24) << fen;
  }
}

TEST(Fen, FlipColours) {
  // The start position mirrors onto itself, so flipping it must leave every byte as it was.
  TChessBoard start = Position(StartFen).Board, flipped = start;
  FlipColours(flipped);
  EXPECT_EQ(std::memcmp(&start, &flipped, sizeof start), 0);

  const TChessBoard b = Position("rnbqkbnr/p1pppppp/8/8/1pP5/8/PP1PPPPP/RNBQKBNR b KQq c3 0 1").Board;
  TChessBoard once = b;
  FlipColours(once);
  EXPECT_EQ(once.WhiteMaterial, b.BlackMaterial);
  EXPECT_EQ(once.BlackCounts, b.WhiteCounts);
  // The file stays and the rank is mirrored, so c3 becomes c6.
  EXPECT_EQ(once.EpSquare, C6);
  // KQq turns into kqQ: both black rights, 0x10 and 0x20, and White's long one, 0x2.
  EXPECT_EQ(once.CastleRights, 0x10u | 0x20u | 0x2u);
  TChessBoard twice = once;
  FlipColours(twice);
  // The whole object is compared, so any field that a second flip failed to restore would show
  // here.
  EXPECT_EQ(std::memcmp(&twice, &b, sizeof b), 0);
}

TEST(Fen, ParseSquare) {
  // A square is 16 times the rank index plus the file index: e3 is 2 * 16 + 4 = 36, and h8 is 7 *
  // 16 + 7 = 119.
  EXPECT_EQ(ParseSquare("e3"), 36);
  EXPECT_EQ(ParseSquare("a1"), 0);
  EXPECT_EQ(ParseSquare("h8"), 119);
  // Texts whose letters, taken as offsets, alias a square of the 0x88 board.
  for (const char* alias : {"e", "e34", "h9", "U3", "U5", "88", "a0", "i1", "`1", "A1", "e\x7f"})
    EXPECT_EQ(ParseSquare(alias), -1) << alias;
}

TEST(OutsideFen, RefusesWhatTheGeneratorsMustNotSee) {
  const char* const bad[] = {
      "",
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR",                // no side
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR x KQkq - 0 1",   // side letter
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBN w KQkq - 0 1",    // short rank
      "rnbqkbnr/pppppppp/9/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",   // digit 9
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP w KQkq - 0 1",            // seven ranks
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR/8 w - - 0 1",    // nine ranks
      "rnbqkbnr/ppppxppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",   // letter
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQ1BNR w kq - 0 1",     // no white king
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBKKBNR w kq - 0 1",     // two white kings
      "rnbqkbnP/pppppppp/8/8/8/8/PPPPPPP1/RNBQKBNR w KQq - 0 1",    // pawn on the last rank
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNp w Qkq - 0 1",    // pawn on the first rank
      "rnbqkbnr/pppppppp/8/8/8/N7/PPPPPPPP/RNBQKBNR w KQkq - 0 1",  // 17 white men
      "4k3/8/8/8/8/8/4R3/4K3 w - - 0 1",                            // side not to move in check
      "4k3/8/8/8/8/8/8/4K3 w X - 0 1",                              // castling field
      "4k3/8/8/8/8/8/8/4K3 w - e9 0 1",                             // en-passant field
      "4k3/8/8/8/8/8/8/4K3 w - - x 1",                              // clock
      "4k3/8/8/8/8/8/8/4K3 w - - 0 0",                              // move number
      "4k3/8/8/8/8/8/8/4K3 w - - 0 1 extra",
  };
  for (const char* fen : bad) {
    // A fresh board for each text keeps one refusal from affecting the next.
    TChessBoard b;
    const TFenCheck r = SetupFromOutsideFen(b, fen);
    EXPECT_FALSE(r.Ok) << fen;
    EXPECT_FALSE(r.Reason.empty()) << fen;
  }
}

TEST(OutsideFen, DropsUnusableRightsAndEnPassant) {
  TChessBoard b;
  ASSERT_TRUE(SetupFromOutsideFen(b, "r3k3/8/8/8/3Pp3/8/8/4K2R b KQkq d3 5 40").Ok);
  // The text claims KQkq, but only the rooks on h1 and a8 stand on their corners, so one right is
  // left to each side.
  EXPECT_EQ(b.CastleRights, WhiteShortRight | BlackLongRight);
  // The white pawn on d4 can have just passed d3, and the black pawn on e4 can take it there, so
  // the square stays.
  EXPECT_EQ(b.EpSquare, D3);
  EXPECT_EQ(b.HalfMoveClock, 5);
  // No pawn on d4 could have passed d3.
  ASSERT_TRUE(SetupFromOutsideFen(b, "4k3/8/8/8/4p3/8/3P4/4K3 b - d3 0 1").Ok);
  EXPECT_EQ(b.EpSquare, NoSquare);
  // Missing clock fields are accepted.
  EXPECT_TRUE(SetupFromOutsideFen(b, "4k3/8/8/8/8/8/8/4K3 w").Ok);
}

TEST(OutsideFen, WriteFenRoundTrips) {
  for (const char* fen : TreeFens) {
    TChessBoard b;
    const TFenCheck r = SetupFromOutsideFen(b, fen);
    ASSERT_TRUE(r.Ok) << fen;
    // The comparison is by exact text, so a position added to TreeFens must be spelled just as
    // WriteFen spells it, clocks included.
    EXPECT_EQ(WriteFen(b, r.WhiteToMove, r.FullMoveNumber), fen);
  }
}
