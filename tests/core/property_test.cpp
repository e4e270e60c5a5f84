// Properties over thousands of random legal games (fixed seed): make-move
// keeps every summary, the legality lookup, the generator and the capture
// generator agree, and the colour flip is an involution.
#include <cstring>
#include <random>
#include <set>

#include "core/board.h"
#include "core/captures.h"
#include "core/notation.h"
#include "test_position.h"

namespace {

constexpr int Games = 2000;
constexpr int MaxPlies = 160;

std::multiset<int> Men(const uint8_t* list) {
  std::multiset<int> squares;
  for (int i = 0; i < 16 && list[i] != OffBoard; ++i)
    if (list[i] != ListHole) squares.insert(list[i]);
  return squares;
}

bool LeavesKingSafe(const TPosition& p, TMove m) {
  TChessBoard b = p.Board;
  MakeMove(b, m);
  return InCheck(b, p.Black) == 0;
}

void CheckPosition(const TPosition& p, const TMove* legal, int n, std::mt19937& rng, const std::string& where) {
  // The generator's moves are legal and IsLegalMove says so; a random word
  // is legal exactly when the generator has it.
  for (int i = 0; i < n; ++i) {
    ASSERT_TRUE(LeavesKingSafe(p, legal[i])) << where << " " << CoordMoveText(legal[i]);
    ASSERT_TRUE(IsLegalMove(p.Board, legal[i], p.Black)) << where;
  }
  for (int k = 0; k < 8; ++k) {
    const TMove w = TMove(Sq64To88[rng() % 64] * 128 + Sq64To88[rng() % 64]);
    bool generated = false;
    for (int i = 0; i < n; ++i) generated |= SameMove(legal[i], w);
    ASSERT_EQ(IsLegalMove(p.Board, w, p.Black), generated) << where << " " << CoordMoveText(w);
  }

  // The capture generator's legal moves are exactly the generator's captures
  // and queen promotions.
  TMove caps[MaxMoves];
  const int c = p.Black ? GenerateBlackCaptures(p.Board, caps) : GenerateWhiteCaptures(p.Board, caps);
  std::set<TMove> fromCaptures, fromGenerator;
  for (int i = 0; i < c; ++i)
    if (LeavesKingSafe(p, caps[i])) fromCaptures.insert(caps[i] & (MoveSquares | MovePromoPiece));
  for (int i = 0; i < n; ++i) {
    const TMove m = legal[i];
    const bool promotion = m & MovePromotion, queen = (m & MoveQueenPromotion) == MoveQueenPromotion;
    if ((m & MoveCapture && !promotion) || queen) fromGenerator.insert(m & (MoveSquares | MovePromoPiece));
  }
  ASSERT_EQ(fromCaptures, fromGenerator) << where;

  TChessBoard flipped = p.Board;
  FlipColours(flipped);
  FlipColours(flipped);
  TChessBoard fresh = p.Board;
  Recompute(fresh);
  ASSERT_EQ(std::memcmp(&flipped, &fresh, sizeof fresh), 0) << where;
}

void CheckMove(const TPosition& p, TMove m, const std::string& where) {
  TChessBoard made = p.Board;
  MakeMove(made, m);
  TChessBoard fresh = made;
  Recompute(fresh);
  ASSERT_EQ(std::memcmp(&made, &fresh, offsetof(TChessBoard, WhitePieces)), 0) << where << " " << CoordMoveText(m);
  ASSERT_EQ(Men(made.WhitePieces), Men(fresh.WhitePieces)) << where;
  ASSERT_EQ(Men(made.BlackPieces), Men(fresh.BlackPieces)) << where;
}

}  // namespace

TEST(Properties, RandomGames) {
  std::mt19937 rng(20261218);
  for (int game = 0; game < Games; ++game) {
    TPosition p = Position(StartFen);
    for (int ply = 0; ply < MaxPlies; ++ply) {
      TMove legal[MaxMoves];
      const int n = LegalMoves(p, legal);
      const std::string where = "game " + std::to_string(game) + " " + WriteFen(p.Board, !p.Black);
      if (n < 0) break;
      CheckPosition(p, legal, n, rng, where);
      const TMove m = legal[rng() % n];
      CheckMove(p, m, where);
      if (HasFatalFailure()) return;
      MakeMove(p.Board, m);
      p.Black = !p.Black;
    }
  }
}
