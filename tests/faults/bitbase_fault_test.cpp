// Damaged bitbase streams: the failure is reported, the damaged tables read
// as "no win" (king and pawn) and "no draw" (queen against pawn), and the
// engine still searches those endings.
#include <cstring>
#include <vector>

#include "core/board.h"
#include "core/fen.h"
#include "endgame/recognisers.h"
#include "tests/faults/engine_fixture.h"

namespace {

// 64-index of a square name such as "e2".
int Sq(const char* name) { return (name[1] - '1') * 8 + (name[0] - 'a'); }

constexpr const char* KpkWon = "4k3/8/4K3/4P3/8/8/8/8 w - - 0 1";     // Ke6, Pe5 against Ke8
constexpr const char* KqkpDrawn = "7K/8/8/8/3Q4/8/p7/1k6 w - - 0 1";  // Kh8, Qd4 against Kb1, Pa2

class BitbaseFault : public EngineTest {
 protected:
  void TearDown() override { EXPECT_TRUE(UnpackBitbases()); }

  // The stored streams with the KPK and KQKP streams damaged at one byte.
  bool UnpackDamaged(size_t at) {
    const TBitbaseStreams good = StoredBitbaseStreams();
    Kpk.assign(good.Kpk, good.Kpk + good.KpkLength);
    Kqkp.assign(good.Kqkp, good.Kqkp + good.KqkpLength);
    Kpk[at] ^= 0xFF;
    Kqkp[at] ^= 0xFF;
    TBitbaseStreams s = good;
    s.Kpk = Kpk.data();
    s.Kqkp = Kqkp.data();
    return UnpackBitbases(s);
  }

  int32_t Probe(const char* fen) {
    bool white = true;
    TChessBoard b;
    SetupFromFen(b, fen, white);
    uint8_t noVerdict = 1;
    const int32_t score = EndgameProbe(b, white ? 0 : 1, noVerdict);
    EXPECT_EQ(noVerdict, 0) << fen;
    return score;
  }

  std::vector<uint8_t> Kpk, Kqkp;
};

// Damage in the header: nothing can be unpacked, so the tables are empty
// even though they were full before.
TEST_F(BitbaseFault, ANeverUnpackedTableIsEmpty) {
  const int32_t won = Probe(KpkWon), drawn = Probe(KqkpDrawn);
  ASSERT_TRUE(KpkProbe(Sq("e6"), Sq("e5"), Sq("e8"), 0));
  ASSERT_TRUE(KqkpProbe(Sq("h8"), Sq("d4"), Sq("b1"), Sq("a2")));
  EXPECT_FALSE(UnpackDamaged(0));
  for (const uint8_t byte : KpkTable) ASSERT_EQ(byte, 0);
  for (const uint8_t byte : KqkpTable) ASSERT_EQ(byte, 0);
  EXPECT_FALSE(KpkProbe(Sq("e6"), Sq("e5"), Sq("e8"), 0));
  EXPECT_FALSE(KqkpProbe(Sq("h8"), Sq("d4"), Sq("b1"), Sq("a2")));
  // The won pawn ending now scores as a draw would; the drawn queen ending
  // keeps its full score.
  EXPECT_LT(Probe(KpkWon), won / 2);
  EXPECT_GT(Probe(KqkpDrawn), drawn);
}

// Damage anywhere (header, deflate data, checksum) is reported, and the
// undamaged third stream still unpacks.
TEST_F(BitbaseFault, EveryDamageIsReported) {
  const std::vector<uint8_t> highGood(KqkpHighTable, KqkpHighTable + KqkpBytes);
  const size_t shorter = StoredBitbaseStreams().KqkpLength;
  for (const size_t at : {size_t(0), size_t(1), size_t(2), shorter / 3, shorter / 2, shorter - 1}) {
    EXPECT_FALSE(UnpackDamaged(at)) << at;
    EXPECT_EQ(std::memcmp(KqkpHighTable, highGood.data(), KqkpBytes), 0) << at;
  }
}

// The engine plays these endings on with empty tables.
TEST_F(BitbaseFault, SearchesStillWork) {
  ASSERT_FALSE(UnpackDamaged(0));
  for (const char* fen : {KpkWon, KqkpDrawn, "8/8/8/4k3/8/8/3PK3/8 b - - 0 1", "8/8/8/8/8/2k5/1p6/3KQ3 b - - 0 1"}) {
    auto z = NewController();
    ASSERT_TRUE(z->SetUpGame(fen, ""));
    for (const int level : {0, 1800, 2300}) {
      z->SetLevel(level);
      for (int i = 0; i < 2 && z->GameResult().empty(); ++i) ASSERT_EQ(PlayEngineMove(*z, 8), "") << fen;
    }
  }
}

}  // namespace
