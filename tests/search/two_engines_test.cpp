// Two engines in one process think at once, each on its own thread and its
// own stack, and give exactly the results each gives thinking alone. Run
// under ThreadSanitizer by make test-thread, the test also shows that the
// thinks share nothing they write.
#include <thread>
#include <vector>

#include "core/notation.h"
#include "tests/search/search_fixture.h"

namespace {

struct TGamePlan {
  const char* Fen;
  uint32_t Seed;
  int32_t Levels[3];  // used in turn; 0 thinks at full strength to MaxDepth
};

constexpr int ThinksPerGame = 9;
constexpr int32_t FullStrengthDepth = 5;

const TGamePlan Plans[] = {
    {"r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq - 4 4", 1111, {1200, 1900, 0}},
    {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 2222, {1600, 0, 1000}},
};

// A game of thinks: each think's move is played and the other side thinks
// next, so that the table, the generator and the caches carry from one
// think to the next.
std::vector<TThinkResult> PlayGame(const TGamePlan& plan) {
  SearchStartup();
  auto engine = TEngine::Create(SearchTableMB);
  engine->Random().Seed(plan.Seed);
  auto stack = TChessBoardList::Create();
  Colour side;
  EXPECT_TRUE(stack->SetPosition(plan.Fen, side));
  std::vector<TThinkResult> results;
  for (int k = 0; k < ThinksPerGame; ++k) {
    const int32_t level = plan.Levels[k % 3];
    results.push_back(engine->Think(*stack, side, DepthLimits(level == 0 ? FullStrengthDepth : 0, level)));
    if (results.back().Move == NoMove) break;
    stack->Push(results.back().Move);
    side = Opponent(side);
  }
  return results;
}

void ExpectSame(const std::vector<TThinkResult>& together, const std::vector<TThinkResult>& alone, int game) {
  ASSERT_EQ(together.size(), alone.size()) << "game " << game;
  for (size_t k = 0; k < alone.size(); ++k) {
    const TThinkResult &a = together[k], &b = alone[k];
    EXPECT_EQ(CoordMoveText(a.Move), CoordMoveText(b.Move)) << "game " << game << " think " << k;
    EXPECT_EQ(a.Score, b.Score) << "game " << game << " think " << k;
    EXPECT_TRUE(a.Line == b.Line) << "game " << game << " think " << k;
    EXPECT_EQ(a.Depth, b.Depth) << "game " << game << " think " << k;
    EXPECT_EQ(a.Nodes, b.Nodes) << "game " << game << " think " << k;
    EXPECT_EQ(a.End, b.End) << "game " << game << " think " << k;
  }
}

TEST(TwoEngines, ThinkingAtOnceGiveTheResultsOfThinkingAlone) {
  SearchStartup();  // the shared tables are made before the threads start
  std::vector<TThinkResult> together[2];
  std::thread first([&] { together[0] = PlayGame(Plans[0]); });
  std::thread second([&] { together[1] = PlayGame(Plans[1]); });
  first.join();
  second.join();
  for (int game = 0; game < 2; ++game) {
    const std::vector<TThinkResult> alone = PlayGame(Plans[game]);
    EXPECT_EQ(alone.size(), size_t(ThinksPerGame));
    ExpectSame(together[game], alone, game);
  }
}

}  // namespace
