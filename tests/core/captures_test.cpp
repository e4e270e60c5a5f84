/*
 * Tests the generators that produce captures and queen promotions without the quiet moves. Small
 * positions pin down the order of the moves, the condition for walking the backward rays and the
 * unfiltered king captures. The last test then walks move trees and compares the output with the
 * full list of legal moves. The output may hold illegal moves, so the comparison requires the
 * legal ones to be present and does not forbid others.
 */
#include "core/captures.h"

#include <set>

#include "core/notation.h"
#include "test_position.h"

namespace {

// The generators are separate for each colour, and the side to move picks one.
int Captures(const TPosition& p, TMove* out) {
  return p.Black ? GenerateBlackCaptures(p.Board, out) : GenerateWhiteCaptures(p.Board, out);
}

// Texts keep the order of generation, so a comparison with a whole vector also checks order.
std::vector<std::string> CaptureTexts(const char* fen) {
  const TPosition p = Position(fen);
  TMove moves[MaxMoves];
  const int n = Captures(p, moves);
  std::vector<std::string> texts;
  for (int i = 0; i < n; ++i) texts.push_back(LongMoveText(moves[i]));
  return texts;
}

}  // namespace

TEST(Captures, QuietPositionGivesNothing) { EXPECT_TRUE(CaptureTexts(StartFen).empty()); }

TEST(Captures, PromotionPushBeforeCapture) {
  const TPosition p = Position("3r3k/4P3/8/8/8/8/8/4K3 w - - 0 1");
  TMove moves[MaxMoves];
  // The exact words are compared, flags included, so a changed flag or order shows up here.
  ASSERT_EQ(Captures(p, moves), 2);
  EXPECT_EQ(moves[0], TMove(E7 * 128 + E8) + MovePawn + MoveQueenPromotion);
  EXPECT_EQ(moves[1], TMove(E7 * 128 + D8) + MovePawn + MoveQueenPromotion + MoveCapture);
}

TEST(Captures, BackRaysOnlyWhenTheBackRanksHoldEnemyMen) {
  // A queen on c2 walks its downward rays only while a black man is on ranks 1-2.
  EXPECT_EQ(CaptureTexts("4k3/8/8/8/8/8/2Q5/1n2K3 w - - 0 1"), std::vector<std::string>{"c2xb1"});
  EXPECT_EQ(CaptureTexts("4k3/8/8/8/8/8/2Q5/4K3 w - - 0 1").size(), 0u);
  EXPECT_EQ(CaptureTexts("4k3/8/2q5/8/8/8/8/1K6 b - - 0 1").size(), 0u);
  // For Black the ranks are mirrored: a white man on rank 7 or 8 opens the upward rays, and the
  // queen goes from c6 over b7 to a8.
  EXPECT_EQ(CaptureTexts("N3k3/8/2q5/8/8/8/8/1K6 b - - 0 1"), std::vector<std::string>{"c6xa8"});
}

TEST(Captures, KingCapturesAreProducedUnfiltered) {
  // Into a defended square, and the enemy king itself: the caller filters.
  const auto texts = CaptureTexts("4k3/8/8/4p3/3pK3/8/8/8 w - - 0 1");
  EXPECT_NE(std::find(texts.begin(), texts.end(), "e4xd4"), texts.end());
  TChessBoard b;
  bool white = true;
  ASSERT_TRUE(SetupFromFen(b, "8/8/8/3k4/4K3/8/8/8 w - - 0 1", white));
  TMove moves[MaxMoves];
  // The kings stand side by side and SetupFromFen accepts that. The one move produced takes the
  // black king.
  ASSERT_EQ(GenerateWhiteCaptures(b, moves), 1);
  EXPECT_EQ(LongMoveText(moves[0]), "e4xd5");
}

// Over whole trees: every word is a capture (or a queen promotion by a push),
// and every legal capture and queen promotion is among them.
TEST(Captures, CoverEveryLegalCaptureOverPerftTrees) {
  for (const char* fen : TreeFens)
    WalkTree(Position(fen), 2, [&](const TPosition& p, TMove) {
      TMove legal[MaxMoves], caps[MaxMoves];
      const int n = LegalMoves(p, legal), c = Captures(p, caps);
      std::set<TMove> produced;
      for (int i = 0; i < c; ++i) {
        const TMove m = caps[i];
        // An en-passant capture lands on an empty square, so the target alone does not show it.
        const bool capture = p.Board.At(MoveTarget(m)) != Empty || (m & MoveEnPassant);
        // Checked both ways: a capture must carry the flag, and a move that takes nothing must
        // not.
        EXPECT_TRUE(capture == bool(m & MoveCapture)) << LongMoveText(m);
        EXPECT_TRUE(capture || (m & MoveQueenPromotion) == MoveQueenPromotion) << LongMoveText(m);
        // Reduced to squares and promotion piece, so that differences in the other flag bits do
        // not make the same move look different in the two lists.
        produced.insert(m & (MoveSquares | MovePromoPiece));
      }
      for (int i = 0; i < n; ++i) {
        const TMove m = legal[i];
        // The promotion bits are compared as a whole, because a lesser promotion can share some of
        // them and would pass a test for nonzero.
        const bool wanted = (m & MoveCapture) || (m & MoveQueenPromotion) == MoveQueenPromotion;
        // A capture that promotes to a knight counts as wanted above, but lesser promotions are
        // not required of these generators, so it is skipped here.
        if (!wanted || ((m & MovePromotion) && (m & MoveQueenPromotion) != MoveQueenPromotion)) continue;
        EXPECT_TRUE(produced.count(m & (MoveSquares | MovePromoPiece)))
            << WriteFen(p.Board, !p.Black) << " " << LongMoveText(m);
      }
    });
}
