/*
 * Checks the data a board keeps beside its squares: piece lists, material, packed counts,
 * heavy-piece summaries and king squares, together with the small square helpers. Boards come from
 * FEN text and are compared with values worked out by hand. The last tests damage a correct board
 * in one place at a time and expect PieceListsAgree, and in checked builds MakeMove itself, to
 * notice.
 */
#include "core/board.h"

#include "test_position.h"

namespace {

// Copies a list up to its end mark. A ListHole is not skipped, so it would show up as an extra
// entry; the limit of 16 stops the loop when the mark is absent.
std::vector<int> ListOf(const uint8_t* list) {
  std::vector<int> squares;
  for (int i = 0; i < 16 && list[i] != OffBoard; ++i) squares.push_back(list[i]);
  return squares;
}

}  // namespace

TEST(Board, StartPositionSummaries) {
  const TChessBoard b = Position(StartFen).Board;
  // The order matters here. White's list runs from a1 upwards and Black's from h8 downwards, and
  // neither holds the king, which has its own field.
  EXPECT_EQ(ListOf(b.WhitePieces), (std::vector<int>{A1, B1, C1, D1, F1, G1, H1, A2, B2, C2, D2, E2, F2, G2, H2}));
  EXPECT_EQ(ListOf(b.BlackPieces), (std::vector<int>{H8, G8, F8, D8, C8, B8, A8, H7, G7, F7, E7, D7, C7, B7, A7}));
  EXPECT_EQ(b.WhitePieces[15], OffBoard);
  EXPECT_EQ(b.BlackPieces[15], OffBoard);
  EXPECT_EQ(b.WhiteMaterial, 3352);
  EXPECT_EQ(b.BlackMaterial, 3352);
  // The low byte counts the men with the king, 0x10 = 16. The next four hex digits count the
  // pieces by kind from the knight up, 2, 2, 2 and 1, and the top byte is their sum, 7.
  EXPECT_EQ(b.WhiteCounts, 0x07122210u);
  EXPECT_EQ(b.BlackCounts, 0x07122210u);
  // One hex digit for each file, the a-file lowest: the rooks on a1 and h1 and the queen on d1
  // give 0x10001001. The rank words work alike, so three such men on rank 1 give 3 and on rank 8
  // give 0x30000000.
  EXPECT_EQ(b.WhiteHeavyFiles, 0x10001001u);
  EXPECT_EQ(b.BlackHeavyFiles, 0x10001001u);
  EXPECT_EQ(b.WhiteHeavyRanks, 3u);
  EXPECT_EQ(b.BlackHeavyRanks, 0x30000000u);
  EXPECT_EQ(b.WhiteKingSq, E1);
  EXPECT_EQ(b.BlackKingSq, E8);
}

TEST(Board, BorderAndSquareBytes) {
  const TChessBoard b = Position(StartFen).Board;
  for (int i = 0; i < BoardBytes; ++i) {
    const int sq = i - BoardBase;
    // The playing squares lie inside a larger array at BoardBase, and half of the 128 indexes
    // above it are no squares. Those and the margins must read OffBoard.
    if (sq >= 0 && sq < 128 && IsSquare(sq)) continue;
    EXPECT_EQ(b.Board[i], OffBoard) << i;
  }
}

TEST(Board, KingsOnlyAndFullList) {
  TChessBoard b = Position("4k3/8/8/8/8/8/8/4K3 w - - 0 1").Board;
  EXPECT_EQ(b.WhiteMaterial, 0);
  EXPECT_EQ(b.WhiteCounts, 1u);
  EXPECT_EQ(b.BlackCounts, 1u);
  // Fifteen men beside the king still leave the end mark.
  b = Position("4k3/8/8/8/8/1NNNNNNN/PPPPPPPP/4K3 w - - 0 1").Board;
  EXPECT_EQ(ListOf(b.WhitePieces).size(), 15u);
  EXPECT_EQ(b.WhitePieces[15], OffBoard);
}

TEST(Board, SquareUtilities) {
  const TChessBoard b = Position(StartFen).Board;
  EXPECT_EQ(PieceAt(b, 4, 0, 0), WhiteKing);
  EXPECT_EQ(PieceAt(b, 64, 0, 0), 0);
  // With -1 for the square, file 3 and rank 7 are used instead, which is d8.
  EXPECT_EQ(PieceAt(b, -1, 3, 7), BlackQueen);
  EXPECT_EQ(MirrorIndex(0), 56);
  // Index 12 is file 4 on rank 1, counted from zero; the mirrored rank 6 gives 6 * 8 + 4 = 52.
  EXPECT_EQ(MirrorIndex(12), 52);                          // e2 <-> e7
  EXPECT_EQ(MirrorBookMove(12 * 64 + 28), 52u * 64 + 36);  // e2e4 <-> e7e5
  EXPECT_EQ(SquareDistance(0, 63), 7);
  // The larger of the file and rank differences counts, so a diagonal neighbour is one step away.
  EXPECT_EQ(SquareDistance(9, 18), 1);
  const int values[] = {3, 9, 2, 9};
  // On equal values the first index wins.
  EXPECT_EQ(IndexOfMax(values, 4), 1);
  const int equal[] = {5, 5, 5};
  EXPECT_EQ(IndexOfMax(equal, 3), 0);
  for (int i = 0; i < 64; ++i) EXPECT_EQ(Sq88To64[Sq64To88[i]], i);
}

// The piece-list invariant the checked builds test after every move: each
// way a fault could break it is caught.
TEST(Board, PieceListsAgreeCatchesEachFault) {
  const TChessBoard start = Position(StartFen).Board;
  EXPECT_TRUE(PieceListsAgree(start));
  struct Case {
    const char* Fault;
    void (*Break)(TChessBoard&);
  };
  // The edits rely on the start order of the lists: entry 0 is a1 for White and h8 for Black, and
  // entry 14 is h2. In the case with a square after the end mark h2 is still stored, but a scan
  // stops before it.
  const Case cases[] = {
      {"an entry names an empty square", [](TChessBoard& b) { b.WhitePieces[0] = A3; }},
      {"an entry names an enemy man", [](TChessBoard& b) { b.BlackPieces[0] = A1; }},
      {"an entry names the king", [](TChessBoard& b) { b.WhitePieces[0] = E1; }},
      {"a man left out", [](TChessBoard& b) { b.WhitePieces[0] = ListHole; }},
      {"no end mark", [](TChessBoard& b) { b.BlackPieces[15] = ListHole; }},
      {"a square after the end mark", [](TChessBoard& b) { b.WhitePieces[14] = OffBoard, b.WhitePieces[15] = H2; }},
      {"the king square wrong", [](TChessBoard& b) { b.BlackKingSq = D8; }},
      {"the men count wrong", [](TChessBoard& b) { b.WhiteCounts += 1; }},
  };
  for (const Case& c : cases) {
    TChessBoard b = start;
    c.Break(b);
    EXPECT_FALSE(PieceListsAgree(b)) << c.Fault;
  }
}

#ifdef ZORVI_CHECKS
// The checked builds stop at the first move made on broken lists.
TEST(BoardDeathTest, AMoveOnBrokenListsStopsACheckedBuild) {
  TChessBoard b = Position(StartFen).Board;
  b.WhitePieces[0] = ListHole;
  // The statement runs in a child process, and its error output must match the text. The a1 rook
  // still stands on the board but is no longer listed.
  EXPECT_DEATH(MakeMove(b, TMove(E2 * 128 + E4)), "invariant broken: PieceListsAgree");
}
#endif
