// The transposition table's memory cannot be had: a smaller table, or the
// built-in one, is used, Resize says so, and the engine still plays.
#include <cstdlib>

#include "tests/faults/engine_fixture.h"

namespace {

size_t AllowedBytes = 0;
void* Limited(size_t bytes) { return bytes <= AllowedBytes ? std::malloc(bytes) : nullptr; }

constexpr size_t Megabyte = size_t(1) << 20;
constexpr const char* Middlegame = "r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N2N2/PP2BPPP/R2QKB1R w KQ - 0 9";

// The controller's engine gets the limited allocation; its table is sized
// again under it.
class HashFailure : public EngineTest {
 protected:
  void SetUp() override {
    Z = NewController();
    Table = &Z->Engine().Table();
  }

  // A few moves of each side from a middlegame at several levels.
  void PlaysOn() {
    TZorvi* z = Z.get();
    ASSERT_TRUE(z->SetUpGame(Middlegame, ""));
    for (const int level : {1000, 1800, 0}) {
      z->SetLevel(level);
      for (int i = 0; i < 2; ++i) ASSERT_EQ(PlayEngineMove(*z), "") << level;
    }
    EXPECT_EQ(z->Boards->Count(), 6);
  }

  std::unique_ptr<TZorvi> Z;
  THashTable* Table = nullptr;
};

TEST_F(HashFailure, ASmallerTableIsUsed) {
  Table->Allocate = Limited;
  AllowedBytes = 8 * Megabyte + Megabyte / 2;
  EXPECT_FALSE(Z->Engine().ResizeTable(64));
  EXPECT_EQ(Z->Engine().TableBytes(), int32_t(8 * Megabyte));
  PlaysOn();
}

TEST_F(HashFailure, WithNoMemoryTheBuiltInTableServes) {
  Table->Allocate = Limited;
  AllowedBytes = 0;
  // A size other than the one held, so that memory is asked for.
  EXPECT_FALSE(Z->Engine().ResizeTable(2 * TrainerHashMB));
  ASSERT_NE(Table->Table, nullptr);
  EXPECT_GT(Table->HalfEntries, 0);
  PlaysOn();
  // Asked again once memory is there, the full size is had.
  AllowedBytes = size_t(1) << 30;
  EXPECT_TRUE(Z->Engine().ResizeTable(2 * TrainerHashMB));
  EXPECT_EQ(Z->Engine().TableBytes(), int32_t(2 * TrainerHashMB * Megabyte));
}

}  // namespace
