#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "endgame/bitbases.h"
#include "tools/bitbases/kpk_generator.h"
#include "tools/bitbases/kqkp_generator.h"
#include "tools/bitbases/stream_writer.h"

namespace {

// The stored tables follow from the rules of chess and the repository
// alone: the generator reproduces them bit for bit.
TEST(Regeneration, GeneratedTablesEqualTheStoredStreams) {
  ASSERT_TRUE(UnpackBitbases());

  std::vector<uint8_t> kpk(KpkBytes), kqkp(KqkpBytes), kqkpHigh(KqkpBytes);
  TKpkCounts kpkCounts;
  TKqkpCounts kqkpCounts;
  GenerateKpkTable(kpk.data(), kpkCounts);
  GenerateKqkpTables(kqkp.data(), kqkpHigh.data(), kqkpCounts);

  EXPECT_EQ(kpkCounts.Legal[0], 81664);
  EXPECT_EQ(kpkCounts.Wins[0], 62480);
  EXPECT_EQ(kpkCounts.Legal[1], 84012);
  EXPECT_EQ(kpkCounts.Wins[1], 48802);
  EXPECT_EQ(kqkpCounts.LowKingDraws[0], 14904);
  EXPECT_EQ(kqkpCounts.LowKingDraws[1], 6095);
  EXPECT_EQ(kqkpCounts.LowTableBits[0], 27560);
  EXPECT_EQ(kqkpCounts.LowTableBits[1], 9743);
  EXPECT_EQ(kqkpCounts.HighKingDraws[0], 4);
  EXPECT_EQ(kqkpCounts.HighKingDraws[1], 3);

  EXPECT_EQ(std::memcmp(kpk.data(), KpkTable, KpkBytes), 0);
  EXPECT_EQ(std::memcmp(kqkp.data(), KqkpTable, KqkpBytes), 0);
  EXPECT_EQ(std::memcmp(kqkpHigh.data(), KqkpHighTable, KqkpBytes), 0);

  // Packing the regenerated tables again gives streams that unpack to them.
  const std::vector<uint8_t> stream = PackTable(kqkp.data(), kqkp.size());
  std::vector<uint8_t> back(KqkpBytes);
  ASSERT_TRUE(UnpackBitbase(back.data(), back.size(), stream.data(), stream.size()));
  EXPECT_EQ(back, kqkp);
}

}  // namespace
