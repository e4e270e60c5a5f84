/*
 * Stores entries in the search's hash table and probes them again, checking what survives packing,
 * replacement, ageing and resizing. An entry is chosen by HashA, the castling rights and the side
 * to move; it has two slots, A and B, told apart by the key bits of HashB. The fixture's tests
 * work on a table of 2 megabytes, while the resize tests put in an allocator that can fail,
 * steered by a global that keeps its value from one test to the next.
 */
#include <cstdlib>
#include <cstring>
#include <memory>

#include <gtest/gtest.h>

#include "search/hash_table.h"

namespace {

// HashA chooses the entry and HashB gives the key, so a test can make two positions share an entry
// at will.
TChessBoard Keyed(uint32_t a, uint32_t b) {
  TChessBoard p;
  std::memset(&p, 0, sizeof p);
  p.HashA = a;
  p.HashB = b;
  p.EpSquare = NoSquare;
  return p;
}

struct TProbe {
  bool Hit;
  int32_t Kind, Score;
  TMove Move;
};

TProbe Probe(const THashTable& t, const TChessBoard& p, int32_t beta, int32_t depth, int32_t ply, Colour side = White) {
  TProbe r{};
  r.Hit = t.Probe(p, beta, depth, ply, side, r.Kind, r.Score, r.Move);
  return r;
}

class HashTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Table = std::make_unique<THashTable>();
    ASSERT_TRUE(Table->Resize(2));
  }
  std::unique_ptr<THashTable> Table;
  // From-square times 128 plus to-square, in 0x88 numbering: 0x14 is e2 (rank index 1, file 4) and
  // 0x34 is e4.
  const TMove E2E4 = 0x14 * 128 + 0x34;
};

// The age number n runs from 1, and its bits go to bits 15, 21 and 28 of the data: age 4 has n = 5
// and sets 15 and 28. Since n starts at 1, no age has the three bits clear.
TEST_F(HashTableTest, AgeCodesUseTheThreeFreeBits) {
  for (int age = 0; age < AgeCount; ++age) {
    const uint32_t n = uint32_t(age + 1);
    EXPECT_EQ(AgeCode[age], ((n & 1) << 15) | ((n & 2) << 20) | ((n & 4) << 26)) << age;
  }
  // The squares' bits 3 and 10 of the move are never set on a 0x88 board.
  EXPECT_EQ(UnpackMove(PackData(0x3F77 & ~0x408u, Exact, AgeCode[6], -11000)), 0x3F77u & ~0x408u);
}

// A mate score counted from the root is turned into one counted from the node: 9500 at ply 4 is
// kept as 9504, and a probe at ply 6 reads 9504 - 6 = 9498. The extra depth lets a store at 5
// satisfy a probe at 6.
TEST_F(HashTableTest, ExactMateScoresCountFromTheStoredNode) {
  const TChessBoard p = Keyed(0x1234, 0xABCDE0);
  Table->Store(p, 5, Exact, 9500, E2E4, 4, White);
  const THashSlot& a = Table->EntryOf(p, White).A;
  EXPECT_EQ(UnpackScore(a.Data), 9504);
  EXPECT_EQ(a.Check & DepthMask, 6u);  // depth + 1 for a mate score
  const TProbe r = Probe(*Table, p, 0, 6, 6);
  EXPECT_TRUE(r.Hit);
  EXPECT_EQ(r.Kind, Exact);
  EXPECT_EQ(r.Score, 9498);
  EXPECT_EQ(r.Move, E2E4);
}

// A winning lower bound is cut to 9000 and a losing upper bound to -9000, whereas the opposite
// bounds are dropped. The stores for q share one key, so an accepted one overwrites slot A, and
// the last check shows that the refused ones left it alone.
TEST_F(HashTableTest, MateBoundsAreStoredAsNineThousandOrNotAtAll) {
  const TChessBoard p = Keyed(0x55, 0x777700);
  Table->Store(p, 5, LowerBound, 9500, E2E4, 4, White);
  const THashSlot& a = Table->EntryOf(p, White).A;
  EXPECT_EQ(UnpackScore(a.Data), 9000);
  EXPECT_EQ(UnpackKind(a.Data), LowerBound);
  EXPECT_EQ(a.Check & DepthMask, 6u);

  const TChessBoard q = Keyed(0x56, 0x888800);
  Table->Store(q, 5, UpperBound, 9500, E2E4, 4, White);
  EXPECT_EQ(Probe(*Table, q, 0, 0, 0).Kind, NoEntry);
  Table->Store(q, 5, LowerBound, -9500, E2E4, 4, White);
  EXPECT_EQ(Probe(*Table, q, 0, 0, 0).Kind, NoEntry);
  Table->Store(q, 5, UpperBound, -9500, E2E4, 4, White);
  EXPECT_EQ(UnpackScore(Table->EntryOf(q, White).A.Data), -9000);
  Table->Store(q, 5, Exact, -9500, E2E4, 4, White);
  EXPECT_EQ(UnpackScore(Table->EntryOf(q, White).A.Data), -9504);
  Table->Store(q, 5, Exact, 11001, E2E4, 4, White);  // out of range: nothing stored
  Table->Store(q, -1, Exact, 3, E2E4, 4, White);     // negative depth: nothing stored
  EXPECT_EQ(UnpackScore(Table->EntryOf(q, White).A.Data), -9504);
}

TEST_F(HashTableTest, DepthIsCappedAt31) {
  const TChessBoard p = Keyed(0x99, 0x123400);
  Table->Store(p, 40, LowerBound, 10, E2E4, 0, White);
  EXPECT_EQ(Table->EntryOf(p, White).A.Check, (0x123400u & KeyMask) + 31);
}

// The probe asks for depth 5 with beta 100. An entry of depth 3 or 4 whose exact or upper-bound
// score does not exceed beta comes back as AvoidNull; at depth 2, or with a score of 101, the
// stored kind is given. The depth 0 bound yields no move.
TEST_F(HashTableTest, ShallowEntriesMayForbidTheNullMove) {
  struct TCase {
    int32_t StoredDepth, Kind, Score;
    int32_t WantKind;
    bool WantMove;
  };
  const TCase cases[] = {
      {4, UpperBound, 50, AvoidNull, true},  {3, UpperBound, 50, AvoidNull, true},
      {4, Exact, 100, AvoidNull, true},      {3, Exact, 100, AvoidNull, true},
      {4, Exact, 101, Exact, true},          {4, LowerBound, 50, LowerBound, true},
      {2, UpperBound, 50, UpperBound, true}, {0, UpperBound, 50, UpperBound, false},
  };
  uint32_t key = 0x100000;
  for (const TCase& c : cases) {
    key += 0x100;
    const TChessBoard p = Keyed(key >> 8, key);
    Table->Store(p, c.StoredDepth, c.Kind, c.Score, E2E4, 0, White);
    const TProbe r = Probe(*Table, p, 100, 5, 0);
    EXPECT_FALSE(r.Hit) << c.StoredDepth << " " << c.Kind;
    EXPECT_EQ(r.Kind, c.WantKind) << c.StoredDepth << " " << c.Kind;
    EXPECT_EQ(r.Move, c.WantMove ? E2E4 : 0u) << c.StoredDepth << " " << c.Kind;
  }
}

TEST_F(HashTableTest, DeepEnoughEntriesHitAndMoveOnlyDeliversItsMove) {
  const TChessBoard p = Keyed(0x42, 0xF0F000);
  Table->Store(p, 6, LowerBound, 123, E2E4, 0, White);
  TProbe r = Probe(*Table, p, 0, 6, 0);
  EXPECT_TRUE(r.Hit);
  EXPECT_EQ(r.Score, 123);
  // Depth 0 would be enough for the probe below, but a move-only entry does not count as a hit.
  // The changed move proves that the new store replaced the old one.
  Table->Store(p, 0, MoveOnly, 0, E2E4 + 1, 0, White);
  r = Probe(*Table, p, 0, 0, 0);
  EXPECT_FALSE(r.Hit);
  EXPECT_EQ(r.Move, E2E4 + 1);
}

TEST_F(HashTableTest, SidesUseSeparateHalves) {
  const TChessBoard p = Keyed(0x42, 0xF0F000);
  Table->Store(p, 6, Exact, 7, E2E4, 0, White);
  EXPECT_TRUE(Probe(*Table, p, 0, 1, 0, White).Hit);
  EXPECT_FALSE(Probe(*Table, p, 0, 1, 0, Black).Hit);
  TChessBoard q = p;
  q.CastleRights = 1;  // another entry
  EXPECT_FALSE(Probe(*Table, q, 0, 1, 0, White).Hit);
}

TEST_F(HashTableTest, ANewAgeHidesOldEntriesAndTheirSlotsAreReplacedFirst) {
  const TChessBoard p = Keyed(0x321, 0xAAAA00);
  const TChessBoard q = Keyed(0x321, 0xBBBB00);  // same entry, other key
  const TChessBoard r = Keyed(0x321, 0xCCCC00);
  Table->Store(p, 3, Exact, 10, E2E4, 0, White);  // slot A
  Table->Store(q, 9, Exact, 20, E2E4, 0, White);  // A is current: slot B
  EXPECT_TRUE(Probe(*Table, p, 0, 3, 0).Hit);
  EXPECT_TRUE(Probe(*Table, q, 0, 3, 0).Hit);
  Table->NewSearch();
  EXPECT_FALSE(Probe(*Table, p, 0, 3, 0).Hit);
  EXPECT_EQ(Probe(*Table, p, 0, 3, 0).Kind, NoEntry);
  // Both slots are old: the new position takes A.
  Table->Store(r, 1, Exact, 30, E2E4, 0, White);
  EXPECT_EQ(Table->EntryOf(r, White).A.Check & KeyMask, 0xCCCC00u);
  // A is current now, B is old: the next one takes B.
  Table->Store(p, 1, Exact, 40, E2E4, 0, White);
  EXPECT_EQ(Table->EntryOf(p, White).B.Check & KeyMask, 0xAAAA00u);
  // Both current: the shallower of the two is replaced, a move-only store takes A.
  Table->Store(q, 0, LowerBound, 50, E2E4, 0, White);
  // r in A and p in B both have depth 1, and the tie goes to A.
  EXPECT_EQ(Table->EntryOf(q, White).A.Check & KeyMask, 0xBBBB00u);
  Table->Store(r, 0, MoveOnly, 0, E2E4, 0, White);
  EXPECT_EQ(Table->EntryOf(r, White).A.Check & KeyMask, 0xCCCC00u);
  // Seven new ages later the entry is visible again.
  Table->Store(p, 2, Exact, 60, E2E4, 0, White);  // matching key: its own slot B
  for (int k = 0; k < AgeCount; ++k) Table->NewSearch();
  EXPECT_TRUE(Probe(*Table, p, 0, 2, 0).Hit);
}

// Allocation that a test can make fail.
size_t AllowedBytes = 0;
int Allocations = 0;
// Failed requests are counted too, which lets a test count the sizes tried.
void* Limited(size_t bytes) {
  ++Allocations;
  if (bytes > AllowedBytes) return nullptr;
  void* block = std::malloc(bytes);
  std::memset(block, 0xFF, bytes);  // garbage that must not be read as entries
  return block;
}

TEST(HashTableResize, SizesAreClampedToPowersOfTwo) {
  THashTable t;
  t.Allocate = Limited;
  AllowedBytes = size_t(1) << 30;
  struct TCase {
    int32_t Asked, Megabytes;
  };
  const TCase cases[] = {{3, 2}, {0, 2}, {5, 4}, {200, 128}, {64, 64}};
  for (const TCase& c : cases) {
    EXPECT_TRUE(t.Resize(c.Asked)) << c.Asked;
    EXPECT_EQ(t.SizeBytes, c.Megabytes * 1048576) << c.Asked;
    // Half the bytes go to each side, at 16 bytes an entry: 2 megabytes give 65536 entries. The
    // mask works as an index only because that number is a power of two.
    EXPECT_EQ(t.HalfEntries, t.SizeBytes / 32);
    EXPECT_EQ(t.IndexMask, t.HalfEntries - 1);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(t.Table) % 256, 0u);
  }
  Allocations = 0;
  EXPECT_TRUE(t.Resize(64));
  EXPECT_EQ(Allocations, 0);
}

TEST(HashTableResize, NewMemoryIsClearedBeforeUse) {
  THashTable t;
  t.Allocate = Limited;
  AllowedBytes = size_t(1) << 30;
  ASSERT_TRUE(t.Resize(2));
  for (int age = 0; age < AgeCount; ++age) {
    // The key equals what the 0xFF filling would show in an uncleared slot, and the loop passes
    // through every age, so garbage would be found under one of them.
    const TChessBoard p = Keyed(0x77, 0xFFFFFFE0);
    TProbe r = Probe(t, p, 0, 0, 0);
    EXPECT_FALSE(r.Hit);
    EXPECT_EQ(r.Kind, NoEntry);
    t.NewSearch();
  }
}

TEST(HashTableResize, AFailedAllocationKeepsTheLargestSizeThatCouldBeHad) {
  THashTable t;
  t.Allocate = Limited;
  AllowedBytes = 8 * 1048576 + 512;
  Allocations = 0;
  EXPECT_FALSE(t.Resize(64));
  EXPECT_EQ(t.SizeBytes, 8 * 1048576);
  EXPECT_EQ(Allocations, 4);  // 64, 32, 16, 8
  const TChessBoard p = Keyed(0x5, 0x1000);
  t.Store(p, 3, Exact, 1, 0x234, 0, White);
  EXPECT_TRUE(Probe(t, p, 0, 3, 0).Hit);
  AllowedBytes = size_t(1) << 30;
  // The size obtained is what counts as held, so the 64 refused before is not taken as already
  // there.
  EXPECT_TRUE(t.Resize(64));  // asking again tries again
  EXPECT_EQ(t.SizeBytes, 64 * 1048576);
}

TEST(HashTableResize, WithNoMemoryAtAllASmallBuiltInTableRemains) {
  THashTable t;
  t.Allocate = Limited;
  AllowedBytes = 0;
  EXPECT_FALSE(t.Resize(4));
  ASSERT_NE(t.Table, nullptr);
  EXPECT_GT(t.HalfEntries, 0);
  const TChessBoard p = Keyed(0x5, 0x1000);
  t.Store(p, 3, Exact, 1, 0x234, 0, Black);
  EXPECT_TRUE(Probe(t, p, 0, 3, 0, Black).Hit);
}

}  // namespace
