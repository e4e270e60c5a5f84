/*
 * Checks the endgame bit tables and their unpacking. For king and pawn against king a set bit is a
 * win for the pawn's side; for queen against pawn it is a draw. An index function turns squares, 0
 * for a1 to 63 for h8, into a bit number, mirroring pawns on the right half of the board to the
 * left, and the probe reads that bit. The tables are globals unpacked from stored streams, so the
 * fixture fills them before each test and again after it.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <vector>

#include "endgame/bitbases.h"
#include "tests/endgame/squares.h"

namespace {

class BitbaseTest : public ::testing::Test {
 protected:
  // The assertion is fatal, so a test body does not run on tables that failed to unpack.
  void SetUp() override { ASSERT_TRUE(UnpackBitbases()); }
  // Tests that damage the tables leave them as the program has them.
  void TearDown() override { UnpackBitbases(); }
};

int CountBits(const uint8_t* bytes, size_t size) {
  int n = 0;
  for (size_t i = 0; i < size; ++i) n += std::popcount(bytes[i]);
  return n;
}

// True for equal squares too, so it also rules out two kings on one square. Comparing files and
// ranks apart keeps h4 (31) and a5 (32) from counting as neighbours.
bool Touch(int a, int b) {
  const int df = (a & 7) - (b & 7), dr = (a >> 3) - (b >> 3);
  return df >= -1 && df <= 1 && dr >= -1 && dr <= 1;
}

// The file tests stop wrapping round the edge: from a2 (8), 8 + 7 = 15 is h2, which the pawn does
// not attack.
bool PawnAttacksUp(int pawn, int s) { return s == pawn + 8 + 1 ? (pawn & 7) < 7 : s == pawn + 8 - 1 && (pawn & 7) > 0; }

TEST_F(BitbaseTest, KpkWinsAmongLegalPositionsWithThePawnOnFilesAToD) {
  int legal[2] = {0, 0}, wins[2] = {0, 0};
  for (int pawn = 8; pawn < 56; ++pawn) {
    if ((pawn & 7) >= 4) continue;
    for (int strong = 0; strong < 64; ++strong)
      for (int weak = 0; weak < 64; ++weak) {
        if (strong == pawn || weak == pawn || Touch(strong, weak)) continue;
        for (int side = 0; side < 2; ++side) {
          // Side 0 is the pawn's side. With it to move, the other king cannot already stand in
          // check from the pawn; these positions make up the difference between the two legal
          // counts, 84012 - 81664 = 2348.
          if (side == 0 && PawnAttacksUp(pawn, weak)) continue;
          ++legal[side];
          wins[side] += KpkProbe(strong, pawn, weak, side);
        }
      }
  }
  EXPECT_EQ(legal[0], 81664);
  EXPECT_EQ(wins[0], 62480);
  EXPECT_EQ(legal[1], 84012);
  EXPECT_EQ(wins[1], 48802);
}

struct KpkCase {
  const char* strong;
  const char* pawn;
  const char* weak;
  bool winPawnSideToMove;
  bool winOtherSideToMove;
};

TEST_F(BitbaseTest, KpkNamedPositions) {
  const KpkCase cases[] = {
      {"e6", "e5", "e8", true, true},   {"a1", "a2", "a8", false, false},
      {"e5", "e4", "e7", false, true},  {"d6", "d5", "d8", true, true},  // the same, left of the mirror line
      {"h1", "h2", "h8", false, false},
  };
  for (const KpkCase& c : cases) {
    SCOPED_TRACE(std::string(c.strong) + c.pawn + c.weak);
    EXPECT_EQ(KpkProbe(Sq(c.strong), Sq(c.pawn), Sq(c.weak), 0), c.winPawnSideToMove);
    EXPECT_EQ(KpkProbe(Sq(c.strong), Sq(c.pawn), Sq(c.weak), 1), c.winOtherSideToMove);
  }
}

// With the king on b4 holding a5 and b5, a queen on b8 takes a7, b6 and b7 from the king on a6,
// while a rook leaves it a7.
TEST_F(BitbaseTest, KpkPromotionThatWouldStalemateWinsAsARook) {
  // b8=Q is stalemate; b8=R wins.
  EXPECT_TRUE(KpkProbe(Sq("b4"), Sq("b7"), Sq("a6"), 0));
}

TEST_F(BitbaseTest, KpkIndexLayout) {
  EXPECT_EQ(KpkIndex(Sq("a1"), Sq("d2"), Sq("a1")), 0);
  EXPECT_EQ(KpkIndex(Sq("b1"), Sq("c2"), Sq("a2")), 1 + 64 * 8 + 4096 * 1);
  // The index is strong + 64 * weak + 4096 * pawn number. The pawn number counts from file d
  // towards a, four to a rank from the second: a7 is 4 * 5 + 3 = 23, the highest.
  EXPECT_EQ(KpkIndex(Sq("h8"), Sq("a7"), Sq("h8")), 63 + 64 * 63 + 4096 * 23);
  // Files e-h read the mirrored position.
  EXPECT_EQ(KpkIndex(Sq("h1"), Sq("e2"), Sq("g3")), KpkIndex(Sq("a1"), Sq("d2"), Sq("b3")));
}

TEST_F(BitbaseTest, KpkPawnOnFilesEToHReadsTheMirroredPosition) {
  for (int pawn = 8; pawn < 56; ++pawn) {
    if ((pawn & 7) < 4) continue;
    const int mirror = pawn ^ 7;
    for (int strong = 0; strong < 64; ++strong)
      for (int weak = 0; weak < 64; ++weak)
        for (int side = 0; side < 2; ++side)
          ASSERT_EQ(KpkProbe(strong, pawn, weak, side), KpkProbe(strong ^ 7, mirror, weak ^ 7, side));
  }
}

TEST_F(BitbaseTest, KpkPawnOnItsFirstOrLastRankHasNoBits) {
  // With every bit set, a false answer can only come from the probe refusing the pawn's square.
  // The layout has no number for these ranks: a1 would give -1 and d8 would give 24.
  std::memset(KpkTable, 0xFF, sizeof KpkTable);
  for (int file = 0; file < 8; ++file) {
    EXPECT_FALSE(KpkProbe(Sq("a8"), file, Sq("h8"), 0));
    EXPECT_FALSE(KpkProbe(Sq("a1"), 56 + file, Sq("h1"), 1));
  }
}

TEST_F(BitbaseTest, KqkpNamedPositions) {
  EXPECT_TRUE(KqkpProbe(Sq("h8"), Sq("d4"), Sq("b1"), Sq("a2")));
  // Only the strong king has moved, from h8 to c3: it is now near enough to win.
  EXPECT_FALSE(KqkpProbe(Sq("c3"), Sq("d4"), Sq("b1"), Sq("a2")));
  EXPECT_TRUE(KqkpProbe(Sq("h8"), Sq("e4"), Sq("b1"), Sq("c2")));
  EXPECT_TRUE(KqkpProbe(Sq("h8"), Sq("e4"), Sq("d1"), Sq("c2")));
  // The same through the file mirror: h2 and f2.
  EXPECT_TRUE(KqkpProbe(Sq("a8"), Sq("e4"), Sq("g1"), Sq("h2")));
  EXPECT_TRUE(KqkpProbe(Sq("a8"), Sq("d4"), Sq("g1"), Sq("f2")));
}

TEST_F(BitbaseTest, KqkpIndexLayout) {
  // The index is strong + 64 * weak + 2048 * queen, plus 131072 for the a pawn. The weak king's
  // field has room for 32 squares only, ranks 1 to 4.
  EXPECT_EQ(KqkpIndex(Sq("h8"), Sq("d4"), Sq("b1"), Sq("a2")), 63 + 64 * 1 + 2048 * 27 + 131072);
  EXPECT_EQ(KqkpIndex(Sq("h8"), Sq("e4"), Sq("d1"), Sq("c2")), 63 + 64 * 3 + 2048 * 28);
  EXPECT_EQ(KqkpIndex(Sq("a1"), Sq("a1"), Sq("a1"), Sq("d2")), -1);
  EXPECT_EQ(KqkpIndex(Sq("a8"), Sq("e4"), Sq("g1"), Sq("h2")), KqkpIndex(Sq("h8"), Sq("d4"), Sq("b1"), Sq("a2")));
}

TEST_F(BitbaseTest, KqkpOnlyRookAndBishopPawnsOnTheSeventhAreCovered) {
  std::memset(KqkpTable, 0xFF, sizeof KqkpTable);
  std::memset(KqkpHighTable, 0xFF, sizeof KqkpHighTable);
  for (int pawn = 0; pawn < 64; ++pawn) {
    const bool covered = pawn == Sq("a2") || pawn == Sq("c2") || pawn == Sq("f2") || pawn == Sq("h2");
    EXPECT_EQ(KqkpIndex(Sq("h8"), Sq("e4"), Sq("b1"), pawn) >= 0, covered) << pawn;
    EXPECT_EQ(KqkpProbe(Sq("h8"), Sq("e4"), Sq("b1"), pawn), covered) << pawn;
  }
}

// Positions with the defending king on ranks 5-8 have bits of their own: the
// bits of their neighbours four ranks lower (queen one square on) are not
// read for them, and the queen on h8 reads no byte past the table.
struct HighKingDraw {
  const char* strong;
  const char* queen;
  const char* weak;
  const char* pawn;
};

// In each of these the pawn attacks the strong king, and taking the pawn leaves the king in the
// corner stalemated.
constexpr HighKingDraw HighKingDraws[] = {
    {"b1", "b6", "a8", "c2"}, {"b1", "f7", "h8", "c2"}, {"d1", "b6", "a8", "c2"}, {"d1", "f7", "h8", "c2"},
    {"b1", "b6", "a8", "a2"}, {"b1", "g6", "h8", "a2"}, {"b1", "c7", "a8", "a2"},
};

TEST_F(BitbaseTest, KqkpDefendingKingOnRanksFiveToEightReadsItsOwnBit) {
  int draws = 0, sharedBitsSet = 0;
  for (int pawn : {Sq("a2"), Sq("c2")})
    for (int strong = 0; strong < 64; ++strong)
      for (int queen = 0; queen < 64; ++queen)
        for (int weak = 32; weak < 64; ++weak) {
          const bool draw = KqkpProbe(strong, queen, weak, pawn);
          bool listed = false;
          for (const HighKingDraw& d : HighKingDraws)
            listed |= Sq(d.strong) == strong && Sq(d.queen) == queen && Sq(d.weak) == weak && Sq(d.pawn) == pawn;
          ASSERT_EQ(draw, listed) << strong << " " << queen << " " << weak << " " << pawn;
          draws += draw;
          // The bit a packed index with overlapping fields would read.
          const int shared = strong + 64 * weak + 2048 * queen + 131072 * (pawn == Sq("a2"));
          // A weak king on a5 (32) adds 64 * 32 = 2048, the same as moving the queen one square on
          // with the king on a1. With the queen on h8 and the pawn on a2 the sum reaches 129024 +
          // 2048 + 131072 = 262144, one past the last bit, hence the bound before the read.
          if (!draw && shared < 262144 && ((KqkpTable[shared >> 3] >> (shared & 7)) & 1)) ++sharedBitsSet;
        }
  EXPECT_EQ(draws, 7);
  EXPECT_GT(sharedBitsSet, 0);  // so the mend matters
  EXPECT_FALSE(KqkpProbe(Sq("a1"), Sq("h8"), Sq("g8"), Sq("a2")));
}

// The bits of impossible positions repeat the bit before them, so the
// table holds more set bits than draws (14904 and 6095 legal draws).
TEST_F(BitbaseTest, KqkpSetBits) {
  // Each pawn has half the table, 16384 bytes or 131072 bits, and 27560 + 9743 = 37303.
  EXPECT_EQ(CountBits(KqkpTable, sizeof KqkpTable), 37303);
  EXPECT_EQ(CountBits(KqkpTable, 16384), 27560);         // c2
  EXPECT_EQ(CountBits(KqkpTable + 16384, 16384), 9743);  // a2
  // Four and three are exactly the draws in HighKingDraws for c2 and a2, so this table holds no
  // repeated bits.
  EXPECT_EQ(CountBits(KqkpHighTable, 16384), 4);
  EXPECT_EQ(CountBits(KqkpHighTable + 16384, 16384), 3);
}

TEST_F(BitbaseTest, StoredStreamsFillTheirTablesExactly) {
  const TBitbaseStreams s = StoredBitbaseStreams();
  // The room must exceed the largest table, because the last call below offers size + 1 bytes.
  std::vector<uint8_t> room(65536);
  const struct {
    const uint8_t* stream;
    size_t length;
    size_t size;
  } streams[] = {
      {s.Kpk, s.KpkLength, KpkBytes}, {s.Kqkp, s.KqkpLength, KqkpBytes}, {s.KqkpHigh, s.KqkpHighLength, KqkpBytes}};
  for (const auto& t : streams) {
    // Fatal, since the next two lines read the first two bytes.
    ASSERT_GE(t.length, 2u);
    EXPECT_EQ(t.stream[0], 0x78);
    EXPECT_EQ(t.stream[1], 0xDA);
    EXPECT_TRUE(UnpackBitbase(room.data(), t.size, t.stream, t.length));
    // One byte short of room is a failure, not a silently cut table.
    EXPECT_FALSE(UnpackBitbase(room.data(), t.size - 1, t.stream, t.length));
    // More room than the table: the stream ends early, which is a failure too.
    EXPECT_FALSE(UnpackBitbase(room.data(), t.size + 1, t.stream, t.length));
  }
  EXPECT_EQ(s.KqkpLength, 1587u);
}

TEST_F(BitbaseTest, CutStreamKeepsWhatWasWrittenAndZeroElsewhere) {
  const TBitbaseStreams s = StoredBitbaseStreams();
  std::vector<uint8_t> table(KpkBytes, 0);
  EXPECT_FALSE(UnpackBitbase(table.data(), table.size(), s.Kpk, s.KpkLength / 2));
  // Finds where the cut table parts from the full one; from there on nothing but zeros may follow.
  // The count may run past the last written byte where the full table has zeros too.
  size_t agree = 0;
  while (agree < table.size() && table[agree] == KpkTable[agree]) ++agree;
  for (size_t i = agree; i < table.size(); ++i) ASSERT_EQ(table[i], 0) << i;
  EXPECT_GT(agree, 0u);
}

TEST_F(BitbaseTest, DamagedStreamsAreRefusedWithoutHarm) {
  const TBitbaseStreams s = StoredBitbaseStreams();
  std::vector<uint8_t> table(KpkBytes);
  std::vector<uint8_t> damaged(s.Kpk, s.Kpk + s.KpkLength);
  // Flipping bits with a non-zero mask changes the byte whatever it held.
  damaged[damaged.size() / 2] ^= 0x5A;
  EXPECT_FALSE(UnpackBitbase(table.data(), table.size(), damaged.data(), damaged.size()));
  // Starts again from the good stream, so that the last byte is the only damage.
  damaged.assign(s.Kpk, s.Kpk + s.KpkLength);
  damaged.back() ^= 1;  // checksum
  EXPECT_FALSE(UnpackBitbase(table.data(), table.size(), damaged.data(), damaged.size()));
  const uint8_t header[] = {0x78, 0xDA};
  EXPECT_FALSE(UnpackBitbase(table.data(), table.size(), header, sizeof header));
  EXPECT_FALSE(UnpackBitbase(table.data(), table.size(), header, 0));
  EXPECT_FALSE(UnpackBitbase(table.data(), table.size(), nullptr, 10));
  const std::vector<uint8_t> noise(300, 0xA7);
  EXPECT_FALSE(UnpackBitbase(table.data(), table.size(), noise.data(), noise.size()));
}

TEST_F(BitbaseTest, OneDamagedStreamIsReportedAndTheOthersStillUnpack) {
  // Copies are taken before the globals are cleared. Clearing them first means a later match
  // proves that the two good streams were really unpacked after the bad one.
  std::vector<uint8_t> kqkpGood(KqkpTable, KqkpTable + KqkpBytes);
  std::vector<uint8_t> highGood(KqkpHighTable, KqkpHighTable + KqkpBytes);
  TBitbaseStreams s = StoredBitbaseStreams();
  std::vector<uint8_t> damaged(s.Kpk, s.Kpk + s.KpkLength);
  damaged[damaged.size() / 3] ^= 0xFF;
  // The struct only points at the bytes, so the vector must outlive the call; the length stays
  // right because the damage keeps the size.
  s.Kpk = damaged.data();
  std::memset(KpkTable, 0, sizeof KpkTable);
  std::memset(KqkpTable, 0, sizeof KqkpTable);
  std::memset(KqkpHighTable, 0, sizeof KqkpHighTable);

  EXPECT_FALSE(UnpackBitbases(s));
  EXPECT_EQ(std::memcmp(KqkpTable, kqkpGood.data(), KqkpBytes), 0);
  EXPECT_EQ(std::memcmp(KqkpHighTable, highGood.data(), KqkpBytes), 0);
  EXPECT_TRUE(UnpackBitbases());
}

TEST_F(BitbaseTest, EmptyTablesReadAsNoWinAndNoDraw) {
  std::memset(KpkTable, 0, sizeof KpkTable);
  std::memset(KqkpTable, 0, sizeof KqkpTable);
  std::memset(KqkpHighTable, 0, sizeof KqkpHighTable);
  // Both positions answer true with full tables, in the named-position tests above, so false here
  // comes from the cleared bits.
  EXPECT_FALSE(KpkProbe(Sq("e6"), Sq("e5"), Sq("e8"), 0));
  EXPECT_FALSE(KqkpProbe(Sq("h8"), Sq("d4"), Sq("b1"), Sq("a2")));
}

}  // namespace
