// Whole searches: mates, stalemate, repetitions and a think at the top of
// a long game.
#include <cstring>
#include <vector>

#include "core/fen.h"
#include "core/make_move.h"
#include "core/movegen.h"
#include "core/notation.h"
#include "tests/search/search_fixture.h"

namespace {

struct TMateCase {
  const char* Fen;
  int Moves;  // mate in this many of the engine's moves
};

const TMateCase MateCases[] = {
    {"6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1", 1},
    {"r1bqkb1r/pppp1ppp/2n2n2/4p2Q/2B1P3/8/PPPP1PPP/RNB1K1NR w KQkq - 4 4", 1},
    {"rnbqkbnr/pppp1ppp/8/4p3/6P1/5P2/PPPPP2P/RNBQKBNR b KQkq g3 0 2", 1},
    {"k7/6Q1/2K5/8/8/8/8/8 w - - 0 1", 1},
    {"r2qkb1r/pp2nppp/3p4/2pNN1B1/2BnP3/3P4/PPP2PPP/R2bK2R w KQkq - 1 1", 2},
    {"7k/8/5K2/8/8/8/8/6R1 w - - 0 1", 2},
    {"6k1/pp4p1/2p5/2bp4/8/P5Pb/1P3rrP/2BRRN1K b - - 0 1", 2},
    {"r1b1kb1r/pppp1ppp/5q2/4n3/3KP3/2N3PN/PPP4P/R1BQ1B1R b kq - 0 1", 3},
    {"2r3k1/p4p2/3Rp2p/1p2P1pK/8/1P4P1/P3Q2P/1q6 b - - 0 1", 3},
};

// Plays the line of the principal variation and tells whether it ends in mate.
bool LineMates(const TChessBoard& root, const TMoveLine& line, uint8_t side, int plies) {
  if (line.Size() < plies) return false;
  TChessBoard b = root;
  for (int k = 0; k < plies; ++k) {
    const TMove m = line[k];
    if (!IsLegalMove(b, m, side != 0)) return false;
    MakeMove(b, m);
    side = uint8_t(1 - side);
  }
  return LegalMoveCount(b, side != 0) == -1;
}

void ExpectMate(const TChessBoard& position, bool whiteToMove, int mateIn, const std::string& name) {
  TSetUp s = SetUpPosition("");
  s.List->Current() = position;
  s.Side = SideOf(!whiteToMove);
  const int plies = 2 * mateIn - 1;
  const TThinkResult r = s.Think(DepthLimits(plies));
  EXPECT_EQ(r.Score, 10000 - plies) << name;
  EXPECT_TRUE(LineMates(position, r.Line, s.Side, plies)) << name;
  EXPECT_EQ(s.List->Count(), 0);
}

TEST(Play, MatesAreFoundAtTheirDepthForEitherColour) {
  for (const TMateCase& c : MateCases) {
    TChessBoard b;
    bool white = true;
    ASSERT_TRUE(SetupFromFen(b, c.Fen, white)) << c.Fen;
    ExpectMate(b, white, c.Moves, c.Fen);
    FlipColours(b);
    ExpectMate(b, !white, c.Moves, std::string("flipped ") + c.Fen);
  }
}

TEST(Play, MateInOneScoresOnePlyFromTheRoot) {
  TSetUp s = SetUpPosition("6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1");
  const TThinkResult r = s.Think(DepthLimits(4));
  EXPECT_EQ(r.Score, 10000 - 1);
  EXPECT_EQ(CoordMoveText(r.Move), "a1a8");
  EXPECT_EQ(r.Line.Size(), 1);
}

TEST(Play, StalemateAndBareKingsScoreAsDraws) {
  TSetUp s = SetUpPosition("7k/5Q2/6K1/8/8/8/8/8 b - - 0 1");
  const TThinkResult r = s.Think(DepthLimits(3));
  EXPECT_EQ(r.Score, -1);
  EXPECT_EQ(r.Move, NoMove);
  // Taking the last man leaves bare kings: 0.
  TSetUp k = SetUpPosition("8/8/8/8/k2q4/3K4/8/8 w - - 0 1");
  const TThinkResult bare = k.Think(DepthLimits(3));
  EXPECT_EQ(bare.Score, 0);
  EXPECT_EQ(CoordMoveText(bare.Move), "d3d4");
}

TEST(Play, ALostPositionScoresZeroWhenARepetitionCanBeClaimed) {
  // Two black queens against a bare king; the game's last four moves let
  // the white king return to h2, repeating the position of four plies ago.
  TSetUp s = SetUpPosition("k7/8/q7/q7/8/8/8/7K w - - 0 1");
  TChessBoardList& l = *s.List;
  for (const char* m : {"h1h2", "a8b8", "h2g1", "b8a8"}) l.Push(TMove(ParseCoordMove(m)));
  ASSERT_EQ(l.Count(), 4);
  const TThinkResult r = s.Think(DepthLimits(3));
  EXPECT_EQ(r.Score, 0);
  EXPECT_EQ(CoordMoveText(r.Move), "g1h2");
  EXPECT_EQ(r.Line.Size(), 1);
  EXPECT_EQ(l.Count(), 4);
  // Without the history the same position is lost.
  TSetUp fresh = SetUpPosition("k7/8/q7/q7/8/8/8/6K1 w - - 4 3");
  EXPECT_LT(fresh.Think(DepthLimits(3)).Score, -1000);
}

TEST(Play, AThinkAtTheTopOfA500PlyGameLeavesTheGameIntact) {
  TSetUp s = SetUpPosition("");
  TChessBoardList& l = *s.List;
  const char* shuffle[] = {"g1f3", "g8f6", "f3g1", "f6g8"};
  for (int k = 0; k < 124; ++k)
    for (const char* m : shuffle) l.Push(TMove(ParseCoordMove(m)));
  for (const char* m : {"e2e4", "e7e5", "g1f3", "b8c6"}) l.Push(TMove(ParseCoordMove(m)));
  ASSERT_EQ(l.Count(), GameLimit);
  std::vector<TChessBoard> game(GameLimit + 1);
  for (int k = 0; k <= GameLimit; ++k) game[k] = l.At(k);

  const TThinkResult r = s.Think(DepthLimits(6));
  EXPECT_EQ(l.Count(), GameLimit);
  EXPECT_EQ(&l.Current(), &l.At(GameLimit));
  for (int k = 0; k < GameLimit; ++k)
    ASSERT_EQ(std::memcmp(&l.At(k), &game[k], sizeof(TChessBoard)), 0) << "slot " << k;
  // The root itself is recomputed by the think (its piece lists lose their
  // holes); the position stays the same.
  const TChessBoard& root = l.At(GameLimit);
  EXPECT_EQ(std::memcmp(root.Board, game[GameLimit].Board, sizeof root.Board), 0);
  EXPECT_EQ(root.HashA, game[GameLimit].HashA);
  EXPECT_EQ(root.HashB, game[GameLimit].HashB);
  EXPECT_EQ(root.HalfMoveClock, game[GameLimit].HalfMoveClock);
  const TMove best = r.Move;
  EXPECT_NE(LegalMove(l.Current(), CoordMoveText(best), 0), 0u);
  // The game itself still may not grow.
  l.Push(best);
  EXPECT_EQ(l.Count(), GameLimit);
}

}  // namespace
