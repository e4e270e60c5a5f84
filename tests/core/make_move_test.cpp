/*
 * Checks that MakeMove, which updates a board step by step, ends with the same fields as
 * Recompute, which derives them afresh from the squares. Tree walks compare the two over many
 * moves and also check the hash words predicted for plain moves. Single positions then cover the
 * special cases: en passant, promotion with capture, castling, the half-move clock and the
 * independence of the hash from move order. Several moves are played without flag bits, since
 * MakeMove must recognise castling and en passant from the board.
 */
#include "core/make_move.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/board.h"
#include "core/notation.h"
#include "test_position.h"

namespace {

// Gives the listed squares as a sorted set without holes. MakeMove leaves holes and another order
// in a list, while Recompute builds it anew, so raw lists may differ for the same men.
std::vector<int> Men(const uint8_t* list) {
  std::vector<int> squares;
  for (int i = 0; i < 16 && list[i] != OffBoard; ++i)
    if (list[i] != ListHole) squares.push_back(list[i]);
  std::sort(squares.begin(), squares.end());
  return squares;
}

// The byte comparison covers what is declared before WhitePieces in TChessBoard. A field added
// behind the lists would not be checked here.
void ExpectSameDerivedFields(const TChessBoard& made, const TChessBoard& fresh, const std::string& where) {
  // Everything before the board, the board, and the lists as sets.
  EXPECT_EQ(std::memcmp(&made, &fresh, offsetof(TChessBoard, WhitePieces)), 0) << where;
  EXPECT_EQ(Men(made.WhitePieces), Men(fresh.WhitePieces)) << where;
  EXPECT_EQ(Men(made.BlackPieces), Men(fresh.BlackPieces)) << where;
}

// The text gives just the two squares, so the move is made without capture, castling or en-passant
// bits. Nothing checks its legality.
TMove Play(TChessBoard& b, const char* coord) {
  const TMove m = TMove(ParseCoordMove(coord));
  MakeMove(b, m);
  return m;
}

}  // namespace

TEST(MakeMove, AgreesWithRecomputeOverPerftTrees) {
  for (const char* fen : TreeFens) {
    int checked = 0;
    WalkTree(Position(fen), 3, [&](const TPosition& p, TMove m) {
      TChessBoard made = p.Board;
      MakeMove(made, m);
      // Starting from the made board keeps the fields that cannot be derived from the squares,
      // such as the clock, equal on both sides.
      TChessBoard fresh = made;
      Recompute(fresh);
      // Captures and special moves are compared each time, the others one time in seven to save
      // work.
      if (checked++ % 7 == 0 || (m & (MoveSpecial | MoveCapture)))
        ExpectSameDerivedFields(made, fresh, std::string(fen) + " " + CoordMoveText(m));
    });
  }
}

// The search tells a repetition before a quiet move from these words.
TEST(MakeMove, HashAfterAPlainMoveIsTheHashOfTheMadeMove) {
  int plain = 0;
  for (const char* fen : TreeFens)
    WalkTree(Position(fen), 3, [&](const TPosition& p, TMove m) {
      if (m & (MoveCapture | MovePromotion | MoveCastle | MoveEnPassant)) return;
      ++plain;
      TChessBoard made = p.Board;
      MakeMove(made, m);
      uint32_t a = 0, b = 0;
      // Takes the board before the move and leaves it alone; the results go to a and b.
      HashAfterPlainMove(p.Board, m, a, b);
      ASSERT_EQ(a, made.HashA) << fen << " " << CoordMoveText(m);
      ASSERT_EQ(b, made.HashB) << fen << " " << CoordMoveText(m);
    });
  // Guards against passing with nothing compared, should the filter above skip every move.
  EXPECT_GT(plain, 0);
}

TEST(MakeMove, DoubleStepSetsEnPassantOnlyBesideAnEnemyPawn) {
  TChessBoard b = Position(StartFen).Board;
  Play(b, "e2e4");
  // No black pawn stands on d4 or f4, so the double step records nothing.
  EXPECT_EQ(b.EpSquare, NoSquare);
  EXPECT_EQ(b.HalfMoveClock, 0);
  Play(b, "d7d5");
  Play(b, "e4e5");
  Play(b, "f7f5");
  // The white pawn on e5 stands beside f5, so the square passed over is recorded: f6 is 5 * 16 + 5
  // = 0x55.
  EXPECT_EQ(b.EpSquare, 0x55);
  const int material = b.BlackMaterial;
  const uint32_t counts = b.BlackCounts;
  Play(b, "e5f6");  // en passant without the flag bit
  EXPECT_EQ(b.At(F5), Empty);
  // A pawn weighs 1 in the material sum, and the counts lose one man from their low byte.
  EXPECT_EQ(b.BlackMaterial, material - 1);
  EXPECT_EQ(b.BlackCounts, counts - 1);
  // The captured pawn's entry becomes a hole; the list is not closed up.
  EXPECT_NE(std::find(b.BlackPieces, b.BlackPieces + 16, ListHole), b.BlackPieces + 16);
}

TEST(MakeMove, PromotionCapturingARook) {
  TChessBoard b = Position("r3k2r/6P1/8/8/8/8/8/4K3 w k - 0 1").Board;
  const TChessBoard before = b;
  MakeMove(b, TMove(G7 * 128 + H8) + MoveCapture + MovePromotion);  // to a knight
  EXPECT_EQ(b.At(H8), WhiteKnight);
  EXPECT_EQ(b.CastleRights & BlackShortRight, 0u);
  // The captured rook leaves the h-file and rank 8, each the top hex digit of its word.
  EXPECT_EQ(b.BlackHeavyFiles, before.BlackHeavyFiles - 0x10000000);
  EXPECT_EQ(b.BlackHeavyRanks, before.BlackHeavyRanks - 0x10000000);
  // The knight brings 320 and the pawn takes its 1 away, which makes 319.
  EXPECT_EQ(b.WhiteMaterial, before.WhiteMaterial + 319);
  // One more knight (0x100) and one more piece (0x01000000). The low byte stays, as the pawn goes
  // when the knight comes.
  EXPECT_EQ(b.WhiteCounts, before.WhiteCounts + 0x01000100);
}

TEST(MakeMove, KingStepTwoFilesAlwaysCastles) {
  TChessBoard b = Position("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1").Board;
  MakeMove(b, E1 * 128 + G1);  // a book move: no castling bit
  EXPECT_EQ(b.At(F1), WhiteRook);
  EXPECT_EQ(b.At(H1), Empty);
  // Castling does not advance the clock, though a plain king step would, as the next test shows.
  EXPECT_EQ(b.HalfMoveClock, 0);
  EXPECT_EQ(b.CastleRights, BlackShortRight | BlackLongRight);
  MakeMove(b, CastleBlackLong);
  EXPECT_EQ(b.At(D8), BlackRook);
  EXPECT_EQ(b.CastleRights, 0u);
}

TEST(MakeMove, HalfMoveClock) {
  TChessBoard b = Position("4k3/8/8/3p4/8/2N5/8/R3K3 w Q - 0 1").Board;
  Play(b, "c3b5");
  EXPECT_EQ(b.HalfMoveClock, 1);
  Play(b, "e8d7");
  EXPECT_EQ(b.HalfMoveClock, 2);
  // Losing the castling right with this rook move does not reset the clock; the pawn move and the
  // capture below do.
  Play(b, "a1a2");
  EXPECT_EQ(b.HalfMoveClock, 3);
  Play(b, "d5d4");
  EXPECT_EQ(b.HalfMoveClock, 0);
  Play(b, "b5d4");
  EXPECT_EQ(b.HalfMoveClock, 0);
}

TEST(MakeMove, HashWordsIgnoreMoveOrder) {
  TChessBoard a = Position(StartFen).Board, b = a;
  // Both orders keep the sides alternating and end with the same men on the same squares.
  for (const char* m : {"g1f3", "g8f6", "e2e4", "e7e5", "f1c4"}) Play(a, m);
  for (const char* m : {"e2e4", "e7e5", "f1c4", "g8f6", "g1f3"}) Play(b, m);
  EXPECT_EQ(a.HashA, b.HashA);
  EXPECT_EQ(a.HashB, b.HashB);
  EXPECT_EQ(a.PawnHashA, b.PawnHashA);
  // Rights differ after a king walk, the hash words do not.
  TChessBoard c = Position(StartFen).Board, d = c;
  for (const char* m : {"e2e4", "e7e5", "e1e2", "e8e7", "e2e1", "e7e8"}) Play(c, m);
  for (const char* m : {"e2e4", "e7e5"}) Play(d, m);
  // Equal hash words therefore do not promise equal castling moves; code that depends on the
  // rights has to compare CastleRights as well.
  EXPECT_NE(c.CastleRights, d.CastleRights);
  EXPECT_EQ(c.HashA, d.HashA);
  EXPECT_EQ(c.HashB, d.HashB);
}
