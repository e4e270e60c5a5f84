// The outside analyser against a scripted UCI engine that plays each fault:
// the message, the review it leaves, and no process left behind.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/fen.h"
#include "core/make_move.h"
#include "core/move_input.h"
#include "review/analyser_choice.h"
#include "review/pgn_review.h"
#include "review/review.h"
#include "review/uci_analyser.h"

namespace {

using namespace std::chrono_literals;

// Long waits for what comes, however loaded the machine; the cases that
// wait for what never comes shorten the wait they test.
TUciLimits TestLimits() {
  TUciLimits l;
  l.Handshake = 20s;
  l.PositionBase = 20s;
  l.Per1000Nodes = 0ms;
  l.StopWait = 20s;
  l.StopPoll = 5ms;
  l.Process.ExitWait = 200ms;
  return l;
}

// What never comes is waited for briefly: the answer to `uci`, or the
// end of a think.
TUciLimits DeafToUci() {
  TUciLimits l = TestLimits();
  l.Handshake = 300ms;
  return l;
}
TUciLimits DeafToGo() {
  TUciLimits l = TestLimits();
  l.PositionBase = l.StopWait = 300ms;
  return l;
}

TUciEngine Fake(const std::string& mode, const std::string& n = "") {
  TUciEngine e;
  e.Path = FAKE_UCI_ENGINE;
  e.Args.push_back(mode);
  if (!n.empty()) e.Args.push_back(n);
  return e;
}

TReviewGame Opening(std::vector<std::string> moves, const std::string& fen = StartFen) {
  TReviewGame g;
  const TFenCheck c = SetupFromOutsideFen(g.Start, fen);
  EXPECT_TRUE(c.Ok);
  g.BlackStarts = !c.WhiteToMove;
  TChessBoard b = g.Start;
  bool black = g.BlackStarts;
  for (const std::string& text : moves) {
    const TMove m = MoveOfText(b, black, text);
    EXPECT_NE(m, NoMove) << text;
    g.Moves.push_back(m);
    MakeMove(b, m);
    black = !black;
  }
  return g;
}

// A fake engine's process, alive or a zombie; a process that took its
// number since is another.
bool StillThere(pid_t pid) {
  if (::kill(pid, 0) != 0) return false;
  std::string stat, cmdline;
  std::getline(std::ifstream("/proc/" + std::to_string(pid) + "/stat"), stat);
  std::getline(std::ifstream("/proc/" + std::to_string(pid) + "/cmdline"), cmdline, '\0');
  const size_t state = stat.rfind(')');
  const bool zombie = state != std::string::npos && state + 2 < stat.size() && stat[state + 2] == 'Z';
  return zombie || cmdline.find("fake_uci_engine") != std::string::npos;
}

// The process ids the fake engines of a test wrote, so that the test can
// see each is gone, not even a zombie.
class TProcessNote {
 public:
  TProcessNote() {
    Path = ::testing::TempDir() + "fake_uci_pids_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
    for (char& c : Path)
      if (c == '/' && &c > &Path[::testing::TempDir().size()]) c = '_';
    std::remove(Path.c_str());
    ::setenv("FAKE_UCI_PIDS", Path.c_str(), 1);
  }
  ~TProcessNote() {
    ::unsetenv("FAKE_UCI_PIDS");
    std::remove(Path.c_str());
  }
  std::vector<pid_t> Pids() const {
    std::vector<pid_t> pids;
    std::ifstream in(Path);
    for (int pid; in >> pid;) pids.push_back(pid);
    return pids;
  }
  void ExpectAllGone(size_t count) const {
    const std::vector<pid_t> pids = Pids();
    EXPECT_EQ(pids.size(), count);
    for (const pid_t pid : pids) EXPECT_FALSE(StillThere(pid)) << "process " << pid << " is still there";
  }

 private:
  std::string Path;
};

TEST(UciAnalyser, AnswersWithTheEnginesScoreLineNameAndBudget) {
  TProcessNote note;
  {
    TUciAnalyser a(Fake("normal"), TestLimits());
    std::string error;
    ASSERT_TRUE(a.Start(error)) << error;
    EXPECT_EQ(a.Name(), "Fake Engine 1.0");
    EXPECT_EQ(a.DefaultNodes(), DefaultUciNodes);
    a.NewGame();
    const TReviewGame g = Opening({"e4"});
    std::vector<int64_t> heard;
    const TAnalysis r = a.Analyse(g, 1, 1000, nullptr, [&](int64_t n) { heard.push_back(n); });
    EXPECT_FALSE(r.Stopped);
    EXPECT_EQ(r.Fault, "");
    // cp 25 for Black, to move: -25 from White's view.
    EXPECT_EQ(r.Score, CentipawnScore(-25));
    EXPECT_EQ(r.Nodes, 100);
    EXPECT_EQ(r.Depth, 2);
    ASSERT_EQ(r.Line.size(), 2u);
    EXPECT_FALSE(heard.empty());
  }
  note.ExpectAllGone(1);
}

TEST(UciAnalyser, TurnsTheSideToMovesScoreIntoWhites) {
  struct TCase {
    std::string Score;
    bool BlackToMove;
    TReviewScore Expected;
  };
  const TCase cases[] = {
      {"cp 40", false, CentipawnScore(40)},       {"cp 40", true, CentipawnScore(-40)},
      {"mate 3", false, MateScoreFor(White, 3)},  {"mate 3", true, MateScoreFor(Black, 3)},
      {"mate -2", false, MateScoreFor(Black, 2)}, {"mate -2", true, MateScoreFor(White, 2)},
      {"mate 0", true, MateScoreFor(White, 0)},   {"mate -0", false, MateScoreFor(Black, 0)},
  };
  for (const TCase& c : cases) {
    TUciEngine e = Fake("normal");
    e.Options.push_back({"Score", c.Score});
    TUciAnalyser a(e, TestLimits());
    a.NewGame();
    const TReviewGame g = Opening(c.BlackToMove ? std::vector<std::string>{"d4"} : std::vector<std::string>{});
    const TAnalysis r = a.Analyse(g, int(g.Moves.size()), 1000, nullptr, {});
    EXPECT_EQ(r.Fault, "") << c.Score;
    EXPECT_EQ(r.Score, c.Expected) << c.Score << (c.BlackToMove ? " black" : " white");
  }
}

TEST(UciAnalyser, KeepsOnlyWhatIsLegalAndExact) {
  const TReviewGame g = Opening({});
  {
    // The line is kept up to its first move that cannot be played.
    TUciAnalyser a(Fake("illegal-pv"), TestLimits());
    a.NewGame();
    const TAnalysis r = a.Analyse(g, 0, 1000, nullptr, {});
    EXPECT_EQ(r.Fault, "");
    EXPECT_EQ(r.Line.size(), 1u);
  }
  for (const char* mode : {"bounds", "noise"}) {
    // Bound scores, a second line and unknown words change nothing.
    TUciAnalyser a(Fake(mode), TestLimits());
    a.NewGame();
    const TAnalysis r = a.Analyse(g, 0, 1000, nullptr, {});
    EXPECT_EQ(r.Fault, "") << mode;
    EXPECT_EQ(r.Score, CentipawnScore(25)) << mode;
    EXPECT_EQ(r.Line.size(), 2u) << mode;
    EXPECT_EQ(a.Name(), "Fake Engine 1.0");
  }
}

TEST(UciAnalyser, TellsEachFaultAndLeavesNoProcess) {
  const std::string notRunnable = ::testing::TempDir() + "not_runnable_engine_" + std::to_string(::getpid());
  std::ofstream(notRunnable) << "not a program\n";
  ::chmod(notRunnable.c_str(), 0644);
  struct TCase {
    TUciEngine Engine;
    std::string Fault;  // a part of the message
    size_t Processes;   // started, each to be gone
    TUciLimits Limits = TestLimits();
  };
  TUciEngine missing;
  missing.Path = "/nonexistent/engine";
  TUciEngine plain;
  plain.Path = notRunnable;
  const TCase cases[] = {
      {missing, "/nonexistent/engine is not found", 0},
      {plain, "cannot be run", 0},
      {Fake("no-uciok"), "sent no \"uciok\"", 1, DeafToUci()},
      {Fake("garbage"), "not text", 1},
      {Fake("overlong"), "overlong line", 1},
      {Fake("illegal-best"), "best move e1e3 is not legal", 1},
      {Fake("bounds-only"), "no score", 1},
      {Fake("hang"), "did not finish a position", 1, DeafToGo()},
      {Fake("close-input"), "closed its input", 1},
      // Gone at every first `go`: restarted once, then told.
      {Fake("exit", "1"), "closed its output", 2},
      {Fake("crash", "1"), "closed its output", 2},
  };
  for (const TCase& c : cases) {
    TProcessNote note;
    {
      TUciAnalyser a(c.Engine, c.Limits);
      a.NewGame();
      const TAnalysis r = a.Analyse(Opening({}), 0, 1000, nullptr, {});
      EXPECT_TRUE(r.Stopped) << c.Fault;
      EXPECT_NE(r.Fault.find(c.Fault), std::string::npos) << r.Fault;
      EXPECT_EQ(a.ProcessId(), -1) << c.Fault;
      // The game's fault stays: the next position is not tried.
      EXPECT_EQ(a.Analyse(Opening({}), 0, 1000, nullptr, {}).Fault, r.Fault);
    }
    note.ExpectAllGone(c.Processes);
  }
  std::remove(notRunnable.c_str());
}

TEST(UciAnalyser, RestartsOnceAGameAfterACrash) {
  TProcessNote note;
  {
    // Each process dies at its second `go`: the first crash costs a
    // restart and the position is asked again; the second is told.
    TUciAnalyser a(Fake("crash", "2"), TestLimits());
    a.NewGame();
    const TReviewGame g = Opening({"e4", "e5"});
    for (int plies = 0; plies <= 1; ++plies) {
      const TAnalysis r = a.Analyse(g, plies, 1000, nullptr, {});
      EXPECT_EQ(r.Fault, "") << plies;
      EXPECT_FALSE(r.Stopped);
    }
    const TAnalysis r = a.Analyse(g, 2, 1000, nullptr, {});
    EXPECT_TRUE(r.Stopped);
    EXPECT_NE(r.Fault.find("closed its output"), std::string::npos) << r.Fault;
  }
  note.ExpectAllGone(2);
}

TEST(UciAnalyser, AStopEndsTheAnalysisAndADeafEngineIsKilled) {
  TProcessNote note;
  {
    // Stopped while it thinks: it answers the stop.
    TUciAnalyser a(Fake("wait-stop"), TestLimits());
    a.NewGame();
    std::atomic<bool> stop{false};
    const TAnalysis r = a.Analyse(Opening({}), 0, 1000000, &stop, [&](int64_t) { stop = true; });
    EXPECT_TRUE(r.Stopped);
    EXPECT_EQ(r.Fault, "");
    EXPECT_NE(a.ProcessId(), -1);  // still of use
  }
  {
    // Deaf to stop: killed, and the analysis is stopped all the same.
    TUciAnalyser a(Fake("hang"), DeafToGo());
    a.NewGame();
    std::atomic<bool> stop{true};
    const TAnalysis r = a.Analyse(Opening({}), 0, 1000000, &stop, {});
    EXPECT_TRUE(r.Stopped);
    EXPECT_EQ(r.Fault, "");
    EXPECT_EQ(a.ProcessId(), -1);
  }
  note.ExpectAllGone(2);
}

TEST(UciAnalyser, AFaultEndsTheGamesReviewAtItsMove) {
  TProcessNote note;
  TUciAnalyser a(Fake("exit", "3"), TestLimits());
  TReviewOptions options;
  options.Nodes = 1000;
  // Leaves at the third `go` of each process: the restart dies at its third too.
  const TPgnReview r = ReviewPgnText(a, "1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 *", options);
  EXPECT_FALSE(r.Complete);
  EXPECT_NE(r.Problem.find("analyser fault at move "), std::string::npos) << r.Problem;
  EXPECT_NE(r.Problem.find("closed its output"), std::string::npos) << r.Problem;
  EXPECT_NE(r.Pgn.find("The analyser failed at move"), std::string::npos) << r.Pgn;
  EXPECT_LT(r.Review.Plies.size(), 6u);
  // A new game gets a fresh engine and its one restart again.
  const TPgnReview next = ReviewPgnText(a, "1. d4 *", options);
  EXPECT_TRUE(next.Complete) << next.Problem;
}

}  // namespace

namespace {

TEST(AnalyserChoice, AnEngineThatCannotStartGivesWayToTheBuiltInOneAndSaysSo) {
  struct TCase {
    TUciEngine Engine;
    std::string Told;
  };
  TUciEngine missing;
  missing.Path = "/nonexistent/engine";
  const TCase cases[] = {
      {missing, "The analyser /nonexistent/engine cannot be used: "},
      // It starts, then fails for good at the first position.
      {Fake("illegal-best"), "failed: the engine's best move e1e3 is not legal"},
  };
  for (const TCase& c : cases) {
    TProcessNote note;
    {
      auto a = CreateAnalyserWithFallback(c.Engine, TestLimits());
      EXPECT_EQ(a->Notice(), "");
      a->NewGame();
      const TAnalysis r = a->Analyse(Opening({"e4"}), 1, 2000, nullptr, {});
      EXPECT_FALSE(r.Stopped);
      EXPECT_EQ(r.Fault, "");
      EXPECT_FALSE(r.Line.empty());
      EXPECT_EQ(a->Name(), "Zorvi");
      EXPECT_EQ(a->DefaultNodes(), DefaultReviewNodes);
      EXPECT_NE(a->Notice().find(c.Told), std::string::npos) << a->Notice();
      EXPECT_NE(a->Notice().find("The coach uses its own engine instead."), std::string::npos);
    }
    note.ExpectAllGone(c.Engine.Path == missing.Path ? 0 : 1);
  }
  // One that works is used, and has nothing to tell.
  auto a = CreateAnalyserWithFallback(Fake("normal"), TestLimits());
  a->NewGame();
  EXPECT_EQ(a->Analyse(Opening({}), 0, 1000, nullptr, {}).Score, CentipawnScore(25));
  EXPECT_EQ(a->Name(), "Fake Engine 1.0");
  EXPECT_EQ(a->DefaultNodes(), DefaultUciNodes);
  EXPECT_EQ(a->Notice(), "");
}

TEST(AnalyserChoice, TheChoiceNamesAPathTheBuiltInEngineOrStockfishWhenFound) {
  EXPECT_EQ(ChosenAnalyserPath("builtin", "/bin"), "");
  EXPECT_EQ(ChosenAnalyserPath("/opt/sf/stockfish", "/bin"), "/opt/sf/stockfish");
  // Without a choice: Debian's stockfish, else the first runnable one on PATH.
  const std::string folder = ::testing::TempDir() + "choice_" + std::to_string(::getpid());
  ::mkdir(folder.c_str(), 0755);
  const std::string found = folder + "/stockfish";
  std::ofstream(found) << "#!/bin/sh\n";
  ::chmod(found.c_str(), 0755);
  const bool debian = ::access("/usr/games/stockfish", X_OK) == 0;
  const std::string path = "/nonexistent::" + folder;
  EXPECT_EQ(ChosenAnalyserPath("", path.c_str()), debian ? "/usr/games/stockfish" : found);
  if (!debian) {
    EXPECT_EQ(FindStockfish("/nonexistent"), "");
  }
  std::remove(found.c_str());
  ::rmdir(folder.c_str());
}

}  // namespace
