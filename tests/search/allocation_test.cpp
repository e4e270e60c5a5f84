// A think allocates nothing: every operator new of the process is counted.
#include <atomic>
#include <cstdlib>
#include <new>

#include "tests/search/search_fixture.h"

namespace {
std::atomic<bool> Counting{false};
std::atomic<long> Allocations{0};
}  // namespace

// Never inlined: GCC would then see the malloc and the free behind a new
// and a delete expression and hold them as mismatched.
[[gnu::noinline]] void* operator new(std::size_t bytes) {
  if (Counting.load(std::memory_order_relaxed)) Allocations.fetch_add(1);
  if (void* p = std::malloc(bytes ? bytes : 1)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

// The listener's calls are part of the think.
class TCountProgress : public TThinkListener {
 public:
  void OnProgress(const TThinkProgress& progress, bool) override { Nodes = progress.Nodes; }
  int64_t Nodes = 0;
};

TEST(Allocation, AThinkAllocatesNothing) {
  const char* fens[] = {
      "r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq - 4 4",
      "8/8/4k3/8/2P5/4K3/8/8 w - - 0 1",
      "6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1",
  };
  for (const char* fen : fens) {
    TSetUp s = SetUpPosition(fen);
    TCountProgress progress;
    // The set-up above may allocate, so the count is cleared and counting begun just before the
    // think. It ends before the expectations, since a failing one allocates its message.
    Allocations = 0;
    Counting = true;
    const TThinkResult r = s.Think(DepthLimits(0, 1800), &progress);
    Counting = false;
    EXPECT_EQ(Allocations.load(), 0) << fen;
    EXPECT_GT(r.Nodes, 0);
  }
}

}  // namespace
