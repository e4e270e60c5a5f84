#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "core/fen.h"
#include "core/notation.h"
#include "search/exchange.h"

namespace {

struct TExchangeCase {
  const char* Name;
  const char* Fen;
  const char* Move;
  int32_t Value;
};

// side is taken from the FEN; the move's flags do not matter to the exchange.
int32_t Exchange(const char* fen, const char* move) {
  TChessBoard b;
  bool white = true;
  EXPECT_TRUE(SetupFromFen(b, fen, white)) << fen;
  const TChessBoard before = b;
  const int32_t x = StaticExchange(b, TMove(ParseCoordMove(move)) | MoveCapture, white ? 0 : 1);
  EXPECT_EQ(std::memcmp(&b, &before, sizeof b), 0) << "board not restored: " << fen;
  return x;
}

TEST(StaticExchange, KnownExchanges) {
  const TExchangeCase cases[] = {
      {"en passant", "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "e5d6", 47},
      {"pawn takes a defended knight", "4k3/8/4p3/3n4/4P3/8/8/4K3 w - - 0 1", "e4d5", 336},
      {"knight takes a pawn defended by a pawn", "4k3/8/3p4/4p3/8/5N2/8/4K3 w - - 0 1", "f3e5", -186},
      {"queen takes a rook defended by a pawn", "4k3/8/3p4/4r3/8/8/4Q3/4K3 w - - 0 1", "e2e5", -446},
      {"rook takes a knight, bishop defends, rook behind", "4k3/8/3b4/4n3/8/8/4R3/K3R3 w - - 0 1", "e2e5", 160},
      {"queen takes a bishop defended by a knight", "4k3/8/8/2n5/4b3/8/8/4Q1K1 w - - 0 1", "e1e4", -672},
      {"undefended piece", "4k3/8/8/4n3/8/8/4R3/K7 w - - 0 1", "e2e5", 336},
      {"rook takes a rook defended by a rook", "4k3/4r3/8/4r3/8/8/4R3/K7 w - - 0 1", "e2e5", 0},
      {"pawn about to promote", "4k3/8/8/8/8/8/3p4/2K5 w - - 0 1", "c1d2", 195},
      {"king capture into a defended square costs the king", "8/8/8/8/8/8/2k5/3QK3 b - - 0 1", "c2d1", 1008 - 8192},
  };
  for (const TExchangeCase& c : cases) EXPECT_EQ(Exchange(c.Fen, c.Move), c.Value) << c.Name;
}

TEST(StaticExchange, BlackCapturesAreTheMirror) {
  EXPECT_EQ(Exchange("4k3/8/5n2/8/4P3/3P4/8/4K3 b - - 0 1", "f6e4"), -186);
  EXPECT_EQ(Exchange("4k3/4q3/8/8/4R3/3P4/8/4K3 b - - 0 1", "e7e4"), -446);
  EXPECT_EQ(Exchange("k3r3/4r3/8/8/4N3/3B4/8/4K3 b - - 0 1", "e7e4"), 160);
}

TEST(StaticExchange, MoreAttackersThanTheListsHoldStillEnd) {
  // White: two pawns, eight knights, king, queen and bishop all hit d5;
  // the lists take what fits, and the exchange ends within its sequence.
  const char* fen = "Q2q2Bk/2N1N3/1N3N2/3r3r/1NPKPN2/2N1N3/8/8 w - - 0 1";
  const int32_t x = Exchange(fen, "b4d5");
  EXPECT_EQ(x, 512);
}

TEST(StaticExchange, SwapOffStopsWhenRecapturingLoses) {
  const int32_t none[] = {0};
  EXPECT_EQ(SwapOff(100, -50, none), -50);
  const int32_t kingOnly[] = {KingExchange, 95, 0};
  // A king recapture that can be answered is never chosen.
  EXPECT_EQ(SwapOff(-100, -300, kingOnly), -300);
  // The behind-a-queen mark only orders: it is removed from the value.
  const int32_t marked[] = {512 + BehindQueen, 95, 0};
  EXPECT_EQ(SwapOff(0, -1000, marked), -512);
}

TEST(StaticExchange, SortAscendingKeepsEqualEntriesInOrder) {
  int32_t v[] = {512, 95, 4096 + 336, 336, 95};
  SortAscending(v, 5);
  const int32_t want[] = {95, 95, 336, 512, 4096 + 336};
  for (int k = 0; k < 5; ++k) EXPECT_EQ(v[k], want[k]);
}

TEST(StaticExchange, AttackerScansMarkSlidersBehindAQueen) {
  TChessBoard b;
  bool white;
  // d4: white queen d3 with a rook behind on d1, black bishop f6 behind a
  // black queen e5, knights on b3 (white) and f5, c6 (black).
  ASSERT_TRUE(SetupFromFen(b, "4k3/8/2n2b2/4qn2/3P4/1N1Q4/8/3RK3 w - - 0 1", white));
  EXPECT_EQ(KnightAttackers(b, D4), 1 + 16 * 2);
  TAttackerList w, k;
  w.Count = k.Count = 0;
  StraightAttackers(b, D4, w, k);
  ASSERT_EQ(w.Count, 2);
  EXPECT_EQ(w.Values[0], 1008);
  EXPECT_EQ(w.Values[1], 512 + BehindQueen);
  DiagonalAttackers(b, D4, w, k);
  ASSERT_EQ(k.Count, 2);
  EXPECT_EQ(k.Values[0], 1008);
  EXPECT_EQ(k.Values[1], 336 + BehindQueen);
}

}  // namespace
