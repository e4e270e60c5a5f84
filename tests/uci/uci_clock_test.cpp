// The engine's time management on a simulated clock: a session in this
// process whose every clock reading advances the clock by one step, so a
// think takes the same simulated time on any machine and each limit is
// checked on the engine's own time.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <ostream>
#include <streambuf>

#include "apps/zorvi-engine/uci_session.h"
#include "endgame/bitbases.h"
#include "engine_pipe.h"
#include "eval/evaluate.h"
#include "search/board_list.h"
#include "search/hash_table.h"
#include "test_games.h"

namespace {

// Each reading advances the clock by StepMs; at StopAt the session is asked
// to stop, from the reading thread, as a "stop" arriving just then would.
struct TSimClock {
  static constexpr uint32_t StepMs = 1;
  static std::atomic<uint32_t> Now;
  static std::atomic<int64_t> StopAt;  // -1: never
  static TUciSession* Session;
  static uint32_t Read() {
    const uint32_t t = Now.fetch_add(StepMs);
    int64_t at = StopAt.load();
    if (at >= 0 && int64_t(t) >= at && StopAt.compare_exchange_strong(at, -1)) Session->RequestStop();
    return t;
  }
};
std::atomic<uint32_t> TSimClock::Now{0};
std::atomic<int64_t> TSimClock::StopAt{-1};
TUciSession* TSimClock::Session = nullptr;

// The session's output, line by line, each stamped with the simulated time
// at which it was written; written on either thread of the session.
class TLineSink : public std::streambuf {
 public:
  struct TLine {
    std::string Text;
    uint32_t At = 0;
  };
  // The first line from index from on that starts with prefix; waits for it
  // (a hang guard, not a bound on speed).
  TLine WaitFor(const std::string& prefix, size_t& from) {
    std::unique_lock<std::mutex> lock(Lock);
    TLine found;
    const bool ok = Changed.wait_for(lock, HangTimeout, [&] {
      for (; from < Lines.size(); ++from)
        if (Lines[from].Text.rfind(prefix, 0) == 0) {
          found = Lines[from++];
          return true;
        }
      return false;
    });
    EXPECT_TRUE(ok) << "no line " << prefix;
    return found;
  }
  size_t Count() {
    std::lock_guard<std::mutex> guard(Lock);
    return Lines.size();
  }

 protected:
  int overflow(int c) override {
    if (c == traits_type::eof()) return 0;
    std::lock_guard<std::mutex> guard(Lock);
    if (c != '\n') {
      Partial += char(c);
      return c;
    }
    Lines.push_back({Partial, TSimClock::Now.load()});
    Partial.clear();
    Changed.notify_all();
    return c;
  }

 private:
  std::mutex Lock;
  std::condition_variable Changed;
  std::vector<TLine> Lines;
  std::string Partial;
};

class UciClock : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { UnpackBitbases(); }
  void SetUp() override {
    TSimClock::Now = 1000;
    TSimClock::StopAt = -1;
    Session = std::make_unique<TUciSession>(Out, TSimClock::Read);
    TSimClock::Session = Session.get();
    Send("setoption name OwnBook value false");
  }
  void TearDown() override {
    Session->StopSearch();
    TSimClock::StopAt = -1;
    Session.reset();
    TSimClock::Session = nullptr;
  }
  void Send(const std::string& line) { Session->HandleLine(line); }
  // Sends the go and returns its bestmove with the simulated time from the
  // go's arrival to the bestmove.
  TLineSink::TLine Go(const std::string& go, uint32_t& spent) {
    const uint32_t start = TSimClock::Now.load();
    Send(go);
    TLineSink::TLine best = Sink.WaitFor("bestmove", Seen);
    spent = best.At - start;
    return best;
  }

  TLineSink Sink;
  std::ostream Out{&Sink};
  std::unique_ptr<TUciSession> Session;
  size_t Seen = 0;
};

constexpr const char* Middlegame = "position fen r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N1PN2/PP3PPP/R2QKB1R w KQ - 0 1";
constexpr uint32_t Overhead = 30;  // the Move Overhead option's default
// The most readings a think makes after the one that ended it: a stop is
// seen within PollInterval nodes, over which the progress handler reads the
// clock about every thousand nodes; then come the report and the answer.
constexpr uint32_t Wrapup = (PollInterval / 1000 + 6) * TSimClock::StepMs;

TEST_F(UciClock, MoveTimeIsUsedAndNotExceeded) {
  for (const bool limited : {false, true}) {
    if (limited) {
      Send("setoption name UCI_LimitStrength value true");
      Send("setoption name UCI_Elo value 2300");
    }
    for (const uint32_t ms : {50u, 100u, 700u}) {
      Send(Middlegame);
      uint32_t spent = 0;
      const TLineSink::TLine best = Go("go movetime " + std::to_string(ms), spent);
      SCOPED_TRACE(testing::Message() << "movetime " << ms << " limited " << limited);
      EXPECT_TRUE(IsLegalAfter(Middlegame, BestMoveOf(best.Text))) << best.Text;
      EXPECT_LE(spent, ms);
      // A level's node budget may end it sooner; without one the deadline does.
      if (!limited) {
        EXPECT_GE(spent, ms - Overhead);
      }
    }
  }
}

// The engine plays both sides at 1 s + 10 ms a move: neither clock runs out.
TEST_F(UciClock, AFastGameIsNeverLostOnTime) {
  int64_t clock[2] = {1000, 1000};
  const int64_t inc = 10;
  std::string position = "position startpos moves";
  int plies = 0;
  for (; plies < 80; ++plies) {
    const int side = plies % 2;
    Send(position);
    uint32_t spent = 0;
    const TLineSink::TLine best = Go("go wtime " + std::to_string(clock[0]) + " btime " + std::to_string(clock[1]) +
                                         " winc " + std::to_string(inc) + " binc " + std::to_string(inc),
                                     spent);
    const std::string move = BestMoveOf(best.Text);
    if (move == "0000") break;  // the game is over
    ASSERT_TRUE(IsLegalAfter(position, move)) << position << " " << move;
    clock[side] -= spent;
    ASSERT_GT(clock[side], 0) << "ply " << plies << " took " << spent << " ms";
    clock[side] += inc;
    position += " " + move;
  }
  EXPECT_GE(plies, 40);
}

// A stop that comes at a given moment of a think: the answer follows at the
// think's next look at the stop signal, whatever the kind of think.
TEST_F(UciClock, StopEndsAThinkAtOnce) {
  struct Case {
    const char* go;
    uint32_t stopAfter;
  } cases[] = {
      {"go infinite", 300},
      {"go ponder wtime 60000 btime 60000", 300},
      {"go wtime 600000 btime 600000", 200},
      {"go movetime 100000", 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.go);
    Send(Middlegame);
    const uint32_t start = TSimClock::Now.load();
    TSimClock::StopAt = int64_t(start + c.stopAfter);
    uint32_t spent = 0;
    const TLineSink::TLine best = Go(c.go, spent);
    EXPECT_TRUE(IsLegalAfter(Middlegame, BestMoveOf(best.Text))) << best.Text;
    EXPECT_GE(spent, c.stopAfter);
    EXPECT_LE(spent, c.stopAfter + Wrapup);
  }
}

// After ponderhit the think runs under the clock from that moment.
TEST_F(UciClock, PonderHitStartsTheClock) {
  Send("position startpos moves e2e4 e7e5");
  Send("go ponder wtime 2000 btime 2000");
  size_t from = Seen;
  Sink.WaitFor("info depth 4", from);  // thinking, however long that took
  const uint32_t hit = TSimClock::Now.load();
  Send("ponderhit");
  const TLineSink::TLine best = Sink.WaitFor("bestmove", Seen);
  EXPECT_TRUE(IsLegalAfter("position startpos moves e2e4 e7e5", BestMoveOf(best.Text))) << best.Text;
  const TTimeBudget plan = PlanTime(TGoLimits{.WhiteTime = 2000, .BlackTime = 2000}, false, Overhead);
  EXPECT_LE(best.At - hit, uint32_t(plan.HardMs) + Wrapup);
}

// A session's moves at a level, from its book and its searches: an "eval"
// after each position changes none of them, since it evaluates on a scratch
// evaluator and leaves the session's generator and caches alone.
std::vector<std::string> LevelGame(bool withEval) {
  constexpr uint32_t Seed = 4711;
  constexpr int Plies = 16;
  TLineSink sink;
  std::ostream out(&sink);
  TUciSession session(out, TSimClock::Read, Seed);
  session.HandleLine("setoption name UCI_LimitStrength value true");
  session.HandleLine("setoption name UCI_Elo value 1500");
  std::vector<std::string> moves;
  std::string position = "position startpos moves";
  size_t seen = 0;
  for (int ply = 0; ply < Plies; ++ply) {
    session.HandleLine(position);
    if (withEval) {
      session.HandleLine("eval");
      sink.WaitFor("Evaluation: ", seen);
    }
    session.HandleLine("go depth 20");  // the level's node budget ends it
    moves.push_back(BestMoveOf(sink.WaitFor("bestmove", seen).Text));
    position += " " + moves.back();
  }
  session.StopSearch();
  return moves;
}

TEST_F(UciClock, AnEvalInASessionChangesNoMove) {
  const std::vector<std::string> plain = LevelGame(false);
  EXPECT_EQ(LevelGame(true), plain);
  EXPECT_EQ(LevelGame(false), plain);  // and a session repeats itself
}

}  // namespace
