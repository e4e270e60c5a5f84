#include "core/movegen.h"

#include <vector>

#include "core/captures.h"
#include "core/notation.h"
#include "test_position.h"

namespace {

std::vector<std::string> MoveTexts(const TPosition& p) {
  TMove moves[MaxMoves];
  const int n = LegalMoves(p, moves);
  std::vector<std::string> texts;
  for (int i = 0; i < n; ++i) texts.push_back(CoordMoveText(moves[i]));
  return texts;
}

bool Has(const std::vector<std::string>& v, const std::string& s) {
  return std::find(v.begin(), v.end(), s) != v.end();
}

// FNV-1a over the words of each list, its length included.
struct TFingerprint {
  uint64_t Value = 14695981039346656037ull;
  void Add(uint32_t w) {
    for (int i = 0; i < 4; ++i) Value = (Value ^ ((w >> (8 * i)) & 255)) * 1099511628211ull;
  }
  void AddList(const TMove* moves, int n) {
    Add(uint32_t(n));
    for (int i = 0; i < n; ++i) Add(moves[i]);
  }
};

// Walks as the search does, a child's check information being GivesCheck's
// descriptor, and adds every list the search reads: the moves with king
// moves deferred, with king moves tested, and the captures.
template <Colour C>
void AddTree(TChessBoard& b, int check, int depth, TFingerprint& fp) {
  TMove moves[MaxMoves];
  fp.AddList(moves, GenerateMoves<C>(b, moves, check, false));
  fp.AddList(moves, GenerateCaptures<C>(b, moves));
  const int n = GenerateMoves<C>(b, moves, check, true);
  fp.AddList(moves, n);
  if (depth == 0) return;
  for (int i = 0; i < n; ++i) {
    TChessBoard child = b;
    MakeMove(child, moves[i]);
    AddTree<Opponent(C)>(child, GivesCheck(child, moves[i]), depth - 1, fp);
  }
}

int CheckAfter(const char* fen, const char* coord) {
  TPosition p = Position(fen);
  TMove moves[MaxMoves];
  const int n = LegalMoves(p, moves);
  for (int i = 0; i < n; ++i)
    if (CoordMoveText(moves[i]) == coord) {
      MakeMove(p.Board, moves[i]);
      return GivesCheck(p.Board, moves[i]);
    }
  ADD_FAILURE() << coord << " is not legal in " << fen;
  return -1;
}

}  // namespace

TEST(MoveGen, StartPositionOrder) {
  const std::vector<std::string> expected = {"b1a3", "b1c3", "g1f3", "g1h3", "a2a3", "a2a4", "b2b3",
                                             "b2b4", "c2c3", "c2c4", "d2d3", "d2d4", "e2e3", "e2e4",
                                             "f2f3", "f2f4", "g2g3", "g2g4", "h2h3", "h2h4"};
  EXPECT_EQ(MoveTexts(Position(StartFen)), expected);
}

// The search breaks ties by the order of the generators' lists, so the
// bench node count rests on it: speed work on the generators must leave
// every list word for word as it was. A deliberate change of order sets a
// new value here (and a new bench signature).
TEST(MoveGen, ListsKeepTheirOrderOverPerftTrees) {
  TFingerprint fp;
  for (const char* fen : TreeFens) {
    TPosition p = Position(fen);
    const int check = InCheck(p.Board, p.Black);
    if (p.Black) AddTree<Black>(p.Board, check, 3, fp);
    else AddTree<White>(p.Board, check, 3, fp);
  }
  EXPECT_EQ(fp.Value, 0xb491f92e2d83a45eull);
}

TEST(MoveGen, MateAndStalemate) {
  struct {
    const char* Fen;
    int Result;
  } cases[] = {
      {"rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq - 1 3", -1},
      {"7k/5Q2/6K1/8/8/8/8/8 b - - 0 1", -2},
      {"k7/8/1Q6/8/8/8/8/7K b - - 0 1", -2},
      {"6rk/5Npp/8/8/8/8/8/6K1 b - - 0 1", -1},
  };
  for (const auto& c : cases) {
    const TPosition p = Position(c.Fen);
    TMove moves[MaxMoves];
    EXPECT_EQ(LegalMoves(p, moves), c.Result) << c.Fen;
    EXPECT_EQ(LegalMoveCount(p.Board, p.Black), c.Result) << c.Fen;
  }
}

TEST(MoveGen, PinnedRookMovesOnlyAlongThePin) {
  const auto moves = MoveTexts(Position("4r2k/8/8/8/8/8/4R3/4K3 w - - 0 1"));
  for (const char* m : {"e2e3", "e2e4", "e2e8"}) EXPECT_TRUE(Has(moves, m)) << m;
  for (const char* m : {"e2d2", "e2f2", "e2a2"}) EXPECT_FALSE(Has(moves, m)) << m;
}

TEST(MoveGen, Castling) {
  struct {
    const char* Fen;
    const char* Move;
    bool Legal;
  } cases[] = {
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1g1", true},    {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1c1", true},
      {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", "e8g8", true},    {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", "e8c8", true},
      {"r3k2r/8/8/8/8/8/4r3/R3K2R w KQkq - 0 1", "e1g1", false},  // in check
      {"r3k2r/8/8/8/8/8/5r2/R3K2R w KQkq - 0 1", "e1g1", false},  // through f1
      {"r3k2r/8/8/8/8/8/6r1/R3K2R w KQkq - 0 1", "e1g1", false},  // onto g1
      {"r3k2r/8/8/8/8/8/3r4/R3K2R w KQkq - 0 1", "e1c1", false},  // through d1
      {"r3k2r/8/8/8/8/8/1r6/R3K2R w KQkq - 0 1", "e1c1", true},   // only b1 attacked
      {"r3k2r/1R6/8/8/8/8/8/R3K2R b KQkq - 0 1", "e8c8", true},   // only b8 attacked
      {"r3k2r/8/8/8/8/8/8/R3K2R w Kkq - 0 1", "e1c1", false},     // no right
  };
  for (const auto& c : cases) EXPECT_EQ(Has(MoveTexts(Position(c.Fen)), c.Move), c.Legal) << c.Fen << " " << c.Move;
}

TEST(MoveGen, ListsHoldTheMostMovesKnown) {
  // 218 legal moves, the most known in a position; the king's come last.
  static_assert(MaxMoves >= 218);
  const TPosition p = Position("R6R/3Q4/1Q4Q1/4Q3/2Q4Q/Q4Q2/pp1Q4/kBNN1KB1 w - - 0 1");
  TMove moves[MaxMoves];
  ASSERT_EQ(LegalMoves(p, moves), 218);
  for (int i = 0; i < 218; ++i) EXPECT_EQ(MoveOrigin(moves[i]) == F1, i >= 214) << i;
}

TEST(MoveGen, DeferredKingMovesAreMarked) {
  TPosition p = Position("4k3/8/8/8/8/8/3r4/4K3 w - - 0 1");
  TMove moves[MaxMoves];
  const int n = GenerateMoves<White>(p.Board, moves, 0, false);
  int marked = 0;
  for (int i = 0; i < n; ++i) marked += (moves[i] & MoveUntested) != 0;
  EXPECT_EQ(marked, 5);                                         // every king step, legal or not, awaits its test
  EXPECT_EQ(GenerateMoves<White>(p.Board, moves, 0, true), 2);  // Kf1 and Kxd2
}

TEST(MoveGen, IsLegalMoveComparesSquaresOnly) {
  const TChessBoard b = Position("4k3/P7/8/8/8/8/8/4K3 w - - 0 1").Board;
  EXPECT_TRUE(IsLegalMove(b, A7 * 128 + A8, false));
  EXPECT_TRUE(IsLegalMove(b, A7 * 128 + A8 + MovePromotion, false));
  EXPECT_FALSE(IsLegalMove(b, NoMove, false));
  EXPECT_FALSE(IsLegalMove(b, A7 * 128 + A8, true));
}

TEST(GivesCheck, Descriptors) {
  EXPECT_EQ(CheckAfter(StartFen, "g1f3"), 0);
  EXPECT_EQ(CheckAfter("4k3/8/8/8/8/8/8/4K1N1 w - - 0 1", "g1f3"), 0);
  EXPECT_EQ(CheckAfter("4k3/8/8/8/8/8/8/3NK3 w - - 0 1", "d1f2"), 0);
  EXPECT_EQ(CheckAfter("4k3/8/8/8/8/4N3/8/4K3 w - - 0 1", "e3d5"), 0);
  EXPECT_EQ(CheckAfter("4k3/8/8/8/4N3/8/8/4K3 w - - 0 1", "e4f6"), F6 * 1024 + 272);
  EXPECT_EQ(CheckAfter("5k2/8/8/8/8/8/8/4K2R w K - 0 1", "e1g1"), 31);
  EXPECT_EQ(CheckAfter("8/8/8/2k5/3Pp3/8/8/4K3 b - d3 0 1", "e4d3"), 0);
  EXPECT_EQ(CheckAfter("7k/8/8/8/3Pp3/8/2K5/8 b - d3 0 1", "e4d3"), 31);
}

// A slider first on a line of the king already gives check, so these moves
// only follow positions where the side not to move was in check; the answer
// must still be right, since the next generator trusts it.
TEST(GivesCheck, DiscoveredChecksAreReported) {
  struct {
    const char* After;
    TMove Move;
  } cases[] = {
      {"7k/8/8/8/8/8/8/Q3B1K1 b - - 0 1", TMove(C3 * 128 + E1)},                  // bishop leaves a diagonal
      {"4k3/8/8/R7/8/8/8/4Q1K1 b - - 0 1", TMove(E5 * 128 + A5)},                 // rook leaves the file
      {"4k3/8/8/8/8/8/Q7/4R1K1 b - - 0 1", TMove(E6 * 128 + A2)},                 // queen moves off the file
      {"4k3/8/8/8/8/3P4/8/4R1K1 b - - 0 1", TMove(E2 * 128 + D3) + MoveCapture},  // pawn
      {"7k/8/8/8/8/1K6/8/B7 b - - 0 1", TMove(B2 * 128 + B3)},                    // king
      {"4k3/8/8/8/8/8/2B5/4R1K1 b - - 0 1", TMove(E2 * 128 + C2)},                // bishop leaves the file
  };
  for (const auto& c : cases) {
    const TChessBoard b = Position(c.After).Board;
    EXPECT_NE(GivesCheck(b, c.Move), 0) << c.After;
  }
  EXPECT_NE(CheckAfter("k7/8/8/8/8/8/8/4Q1K1 w - - 0 1", "e1e4"), 0);  // queen from a distance
}

// The search hands GivesCheck's answer to the next generator as its check
// information: it must be non-zero exactly when the side to move is in check.
TEST(GivesCheck, AgreesWithInCheckOverPerftTrees) {
  for (const char* fen : TreeFens)
    WalkTree(Position(fen), 3, [&](const TPosition& p, TMove m) {
      TChessBoard child = p.Board;
      MakeMove(child, m);
      ASSERT_EQ(GivesCheck(child, m) != 0, InCheck(child, !p.Black) != 0) << fen << " " << CoordMoveText(m);
    });
}

// Checks the trees meet only deeper than the walks go: a pawn's double step
// that checks, answered by taking the pawn en passant (white and black).
const char* const PawnDoubleStepCheckFens[] = {
    "8/2p5/8/1P6/1K6/8/8/7k b - - 0 1",
    "7K/8/8/1k6/1p6/8/2P5/8 w - - 0 1",
};

// A check descriptor that locates the checker lets the generator pass over
// men; the list must be the one an unlocated check gives.
TEST(MoveGen, LocatedChecksGiveTheListOfAnUnlocatedOne) {
  int located = 0;
  const auto compare = [&](const TPosition& p, TMove m) {
    TChessBoard child = p.Board;
    MakeMove(child, m);
    const int check = GivesCheck(child, m);
    if (!(check & ContactCheck)) return;
    ++located;
    TMove byDescriptor[MaxMoves], byAnyCheck[MaxMoves];
    const Colour side = SideOf(!p.Black);
    const std::string where = WriteFen(p.Board, !p.Black) + " " + CoordMoveText(m);
    const int n = GenerateSideMoves(side, child, byDescriptor, check, false);
    ASSERT_EQ(n, GenerateSideMoves(side, child, byAnyCheck, AnyCheck, false)) << where;
    for (int i = 0; i < n; ++i) ASSERT_EQ(byDescriptor[i], byAnyCheck[i]) << where;
  };
  for (const char* fen : TreeFens) WalkTree(Position(fen), 3, compare);
  for (const char* fen : PawnDoubleStepCheckFens) WalkTree(Position(fen), 1, compare);
  EXPECT_GT(located, 0);
}

// Out of check, lifting one man can only open the line from the king
// through its square: the one-line test must agree with the full one.
TEST(AttackedThrough, AgreesWithTheFullSliderTestOverPerftTrees) {
  for (const char* fen : TreeFens)
    WalkTree(Position(fen), 3, [&](const TPosition& p, TMove m) {
      TChessBoard b = p.Board;
      MakeMove(b, m);
      const bool black = !p.Black;
      if (InCheck(b, black)) return;
      const int k = black ? b.BlackKingSq : b.WhiteKingSq;
      const uint8_t own = black ? BlackMan : WhiteMan;
      for (int via = 0; via < 128; ++via) {
        if (!IsSquare(via) || via == k || !(b.At(via) & own)) continue;
        const uint8_t man = b.At(via);
        b.At(via) = Empty;
        const bool through = black ? AttackedThrough<White>(b, k, via) : AttackedThrough<Black>(b, k, via);
        const bool full = black ? AttackedByWhite(b, k, true) : AttackedByBlack(b, k, true);
        b.At(via) = man;
        ASSERT_EQ(through, full) << fen << " " << CoordMoveText(m) << " lifting square " << via;
      }
    });
}

// Positions where castling, en passant or a promotion give check, directly
// or by what they uncover.
const char* const SpecialCheckFens[] = {
    "8/8/8/8/8/8/8/1k2K2R w K - 0 1",      // the rook checks along the rank after castling
    "8/8/8/8/8/8/8/R3K1k1 w Q - 0 1",      // so after the long castling
    "5k2/8/8/8/8/8/8/4K2R w K - 0 1",      // along the file
    "8/8/8/k2pP2R/8/8/8/7K w - d6 0 1",    // en passant lifts both men off the rank
    "6B1/8/8/3pP3/8/1k6/8/7K w - d6 0 1",  // and the taken pawn off a diagonal
    "8/4P3/8/8/8/8/8/4k1K1 w - - 0 1",     // the promoted man checks back through its origin
    "3r2k1/4P3/8/8/8/8/8/6K1 w - - 0 1",   // a capture promotion
    "8/8/8/7k/8/8/4p3/1K3Q2 b - - 0 1",    // a black pawn promotes with and without a capture
};

// The search asks before a move whether it would check, so as to pass over
// a move it would make only to learn that: the answer must be GivesCheck's
// after the move in every case.
TEST(MoveGivesCheck, AgreesWithGivesCheckAfterTheMoveOverPerftTrees) {
  int checks = 0, moves = 0;
  const auto compare = [&](const TPosition& p, TMove m) {
    TChessBoard child = p.Board;
    MakeMove(child, m);
    const bool after = GivesCheck(child, m) != 0;
    checks += after ? 1 : 0;
    ++moves;
    ASSERT_EQ(MoveGivesCheck(p.Board, m), after) << WriteFen(p.Board, !p.Black) << " " << CoordMoveText(m);
  };
  for (const char* fen : TreeFens) WalkTree(Position(fen), 3, compare);
  for (const char* fen : SpecialCheckFens) WalkTree(Position(fen), 3, compare);
  EXPECT_GT(checks, 0);
  EXPECT_GT(moves, 0);
}
