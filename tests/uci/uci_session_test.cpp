// Sessions with the real engine through pipes: the handshake, the kinds of
// go, stop and isready during a think, levels, game ends, the extras.
#include <gtest/gtest.h>

#include <sstream>

#include "apps/zorvi-engine/uci_elo.h"
#include "apps/zorvi-engine/uci_options.h"
#include "engine_pipe.h"
#include "test_games.h"
#include "zorvi_version.h"

namespace {

bool StartsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

bool AnyStartsWith(const std::vector<std::string>& lines, const std::string& prefix) {
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return StartsWith(l, prefix); });
}

// The value after key in an info line, or -1.
int64_t InfoValue(const std::string& line, const std::string& key) {
  const std::vector<std::string> w = Words(line);
  for (size_t i = 0; i + 1 < w.size(); ++i)
    if (w[i] == key) return std::stoll(w[i + 1]);
  return -1;
}

struct TAnswer {
  std::string Best;      // the bestmove line
  std::string LastInfo;  // the last "info depth" line before it
  std::vector<std::string> Lines;
};

TAnswer Ask(TUciEngine& e, const std::string& position, const std::string& go) {
  TAnswer a;
  e.Pipe.Send(position);
  const size_t from = e.Pipe.Lines().size();
  a.Best = e.Go(go);
  a.Lines = e.Pipe.LinesSince(from);
  for (const std::string& l : a.Lines)
    if (StartsWith(l, "info depth")) a.LastInfo = l;
  return a;
}

// An engine without its book, so every go is a search.
struct TSearchingEngine : TUciEngine {
  TSearchingEngine() {
    Pipe.Send("setoption name OwnBook value false");
    Ready = Ready && Sync();
  }
};

constexpr const char* Middlegame = "position fen r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N1PN2/PP3PPP/R2QKB1R w KQ - 0 1";

TEST(UciSession, Handshake) {
  TEnginePipe e({EnginePath()});
  ASSERT_TRUE(e.ok());
  e.Send("uci");
  ASSERT_EQ(e.WaitForPrefix("uciok"), "uciok");
  // The option lines themselves are checked in uci_parts_test.
  std::vector<std::string> expected = {"id name Zorvi " ZORVI_VERSION, "id author the Zorvi authors"};
  std::istringstream options(OptionLines());
  for (std::string line; std::getline(options, line);) expected.push_back(line);
  expected.push_back("uciok");
  EXPECT_EQ(e.Lines(), expected);
  for (const char* option : {"setoption name Hash value 32", "setoption name Clear Hash",
                             "setoption name Level value 1500", "setoption name Move Overhead value 100",
                             "setoption name UCI_LimitStrength value true", "setoption name BookFile value Zorvi.bok"})
    e.Send(option);
  const size_t before = e.Lines().size();
  e.Send("isready");
  EXPECT_EQ(e.WaitForPrefix("readyok"), "readyok");
  // Valid options are taken silently, but for UCI_Elo, which names the level it plays.
  EXPECT_EQ(e.Lines().size(), before + 1);
  e.Send("setoption name UCI_Elo value " + std::to_string(MeasuredEloMax));
  EXPECT_EQ(e.WaitForPrefix("info string"),
            "info string UCI_Elo " + std::to_string(MeasuredEloMax) + " " + LevelNote(LevelForElo(MeasuredEloMax)));
  e.Send("quit");
  EXPECT_EQ(e.WaitExit(HangTimeout), 0);
}

TEST(UciSession, GoDepthSearchesToThatDepth) {
  TSearchingEngine e;
  ASSERT_TRUE(e.Ready);
  const TAnswer a = Ask(e, "position startpos moves e2e4", "go depth 5");
  ASSERT_FALSE(a.Best.empty());
  EXPECT_TRUE(IsLegalAfter("position startpos moves e2e4", BestMoveOf(a.Best))) << a.Best;
  EXPECT_EQ(InfoValue(a.LastInfo, "depth"), 5) << a.LastInfo;
  // Infos carry the whole report; the principal variation starts with the move.
  const std::vector<std::string> w = Words(a.LastInfo);
  for (const char* key : {"score", "nodes", "nps", "time", "pv"})
    EXPECT_NE(std::find(w.begin(), w.end(), key), w.end()) << key << " in " << a.LastInfo;
  EXPECT_EQ(*(std::find(w.begin(), w.end(), "pv") + 1), BestMoveOf(a.Best));
}

TEST(UciSession, GoNodesSearchesExactlyTheCount) {
  TSearchingEngine e;
  ASSERT_TRUE(e.Ready);
  for (int64_t nodes : {1, 5000, 60000}) {
    const TAnswer a = Ask(e, Middlegame, "go nodes " + std::to_string(nodes));
    ASSERT_FALSE(a.Best.empty());
    EXPECT_TRUE(IsLegalAfter(Middlegame, BestMoveOf(a.Best)));
    EXPECT_EQ(InfoValue(a.LastInfo, "nodes"), nodes) << a.LastInfo;
  }
  // A large count is not cut short.
  const TAnswer a = Ask(e, Middlegame, "go nodes 200000");
  EXPECT_GE(InfoValue(a.LastInfo, "nodes"), 200000) << a.LastInfo;
}

// More than a hundred pseudo-legal words: the one legal move, a long
// castling in the position command, the most legal moves known.
TEST(UciSession, LongMoveLists) {
  TSearchingEngine e;
  ASSERT_TRUE(e.Ready);
  const TAnswer single = Ask(e, "position fen 7k/P1B1PP2/2B1NN2/R5R1/3Q4/4ppp1/5n2/1Q5K w - - 0 1", "go depth 3");
  EXPECT_EQ(BestMoveOf(single.Best), "h1g1") << single.Best;
  for (const std::string position : {"position fen r3k3/6q1/8/3r4/7r/4q3/4Rn2/1b2K2R b Kq - 3 2 moves e8c8",
                                     "position fen R6R/3Q4/1Q4Q1/4Q3/2Q4Q/Q4Q2/pp1Q4/kBNN1KB1 w - - 0 1"}) {
    const TAnswer a = Ask(e, position, "go depth 2");
    EXPECT_TRUE(IsLegalAfter(position, BestMoveOf(a.Best))) << position << ": " << a.Best;
  }
}

// How long a think takes is checked on the engine's own clock in
// uci_clock_test; here only what the protocol says.
TEST(UciSession, GoMoveTimeAnswers) {
  TSearchingEngine e;
  ASSERT_TRUE(e.Ready);
  const TAnswer a = Ask(e, Middlegame, "go movetime 100");
  EXPECT_TRUE(IsLegalAfter(Middlegame, BestMoveOf(a.Best))) << a.Best;
}

// A think the protocol leaves running answers nothing before it is told.
TEST(UciSession, InfiniteThinksUntilStopAndAnswersIsReadyMeanwhile) {
  TSearchingEngine e;
  ASSERT_TRUE(e.Ready);
  e.Pipe.Send(Middlegame);
  e.Pipe.Send("go infinite");
  EXPECT_FALSE(e.Pipe.WaitForPrefix("info depth").empty());  // thinking
  EXPECT_TRUE(e.Sync());
  EXPECT_FALSE(AnyStartsWith(e.Pipe.Lines(), "bestmove"));
  e.Pipe.Send("stop");
  const std::string best = e.Pipe.WaitForPrefix("bestmove");
  EXPECT_TRUE(IsLegalAfter(Middlegame, BestMoveOf(best))) << best;
  // A stop with nothing to stop is ignored.
  e.Pipe.Send("stop");
  EXPECT_TRUE(e.Sync());
}

// With depth 1 the one info line is the report at the search's end (the
// search reports progress from depth 2): from then on it only waits.
TEST(UciSession, InfiniteWaitsForStopEvenWhenTheSearchEnds) {
  TSearchingEngine e;
  ASSERT_TRUE(e.Ready);
  e.Pipe.Send("position fen 6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1");
  e.Pipe.Send("go infinite depth 1");
  EXPECT_FALSE(e.Pipe.WaitForPrefix("info depth 1").empty());
  EXPECT_TRUE(e.Sync());
  EXPECT_FALSE(AnyStartsWith(e.Pipe.Lines(), "bestmove"));
  e.Pipe.Send("stop");
  EXPECT_EQ(BestMoveOf(e.Pipe.WaitForPrefix("bestmove")), "a1a8");
}

TEST(UciSession, PonderThinksUntilPonderHitThenUnderTheClock) {
  TSearchingEngine e;
  ASSERT_TRUE(e.Ready);
  e.Pipe.Send("position startpos moves e2e4 e7e5");
  e.Pipe.Send("go ponder wtime 2000 btime 2000");
  EXPECT_FALSE(e.Pipe.WaitForPrefix("info depth").empty());
  EXPECT_TRUE(e.Sync());
  EXPECT_FALSE(AnyStartsWith(e.Pipe.Lines(), "bestmove"));
  e.Pipe.Send("ponderhit");
  const std::string best = e.Pipe.WaitForPrefix("bestmove");
  EXPECT_TRUE(IsLegalAfter("position startpos moves e2e4 e7e5", BestMoveOf(best))) << best;
  // A ponder think that is not hit ends with stop, even at once.
  e.Pipe.Send("go ponder wtime 2000 btime 2000");
  e.Pipe.Send("stop");
  EXPECT_FALSE(e.Pipe.WaitForPrefix("bestmove").empty());
}

TEST(UciSession, GoDuringAThinkEndsItFirst) {
  TSearchingEngine e;
  ASSERT_TRUE(e.Ready);
  e.Pipe.Send(Middlegame);
  e.Pipe.Send("go infinite");
  e.Pipe.Send("go depth 3");
  EXPECT_TRUE(IsLegalAfter(Middlegame, BestMoveOf(e.Pipe.WaitForPrefix("bestmove"))));
  EXPECT_TRUE(IsLegalAfter(Middlegame, BestMoveOf(e.Pipe.WaitForPrefix("bestmove"))));
}

TEST(UciSession, QuitDuringAThinkEndsTheProcess) {
  TSearchingEngine e;
  ASSERT_TRUE(e.Ready);
  e.Pipe.Send(Middlegame);
  e.Pipe.Send("go infinite");
  EXPECT_FALSE(e.Pipe.WaitForPrefix("info depth").empty());
  e.Pipe.Send("quit");
  EXPECT_EQ(e.Pipe.WaitExit(HangTimeout), 0);
}

TEST(UciSession, EndOfInputEndsTheProcess) {
  TSearchingEngine e;
  ASSERT_TRUE(e.Ready);
  e.Pipe.Send(Middlegame);
  e.Pipe.Send("go infinite");
  e.Pipe.CloseInput();
  EXPECT_EQ(e.Pipe.WaitExit(HangTimeout), 0);
}

// go perft is a think: isready is answered while it counts, stop ends it
// without a total, quit ends the process. Depth 8 from the start counts
// 85 billion paths, far beyond the time these steps take.
TEST(UciSession, PerftRunsAsAThink) {
  TSearchingEngine e;
  ASSERT_TRUE(e.Ready);
  e.Pipe.Send("position startpos");
  e.Pipe.Send("go perft 8");
  EXPECT_TRUE(e.Sync());
  e.Pipe.Send("stop");
  EXPECT_EQ(e.Pipe.WaitForPrefix("info string perft"), "info string perft stopped");
  EXPECT_TRUE(e.Sync());
  EXPECT_FALSE(AnyStartsWith(e.Pipe.Lines(), "Nodes searched"));
  // A finished count is whole, and the session goes on.
  e.Pipe.Send("go perft 3");
  EXPECT_EQ(e.Pipe.WaitForPrefix("Nodes searched"), "Nodes searched: 8902");
  e.Pipe.Send("go perft 8");
  e.Pipe.Send("quit");
  EXPECT_EQ(e.Pipe.WaitExit(HangTimeout), 0);
}

// A GUI that dies mid-search closes both pipes: the engine's next line of
// output finds no reader; it ends by itself (not by a signal), with exit 1
// for the failed output.
TEST(UciSession, AClientThatGoesAwayMidSearchEndsTheEngineCleanly) {
  TSearchingEngine e;
  ASSERT_TRUE(e.Ready);
  e.Pipe.Send(Middlegame);
  e.Pipe.Send("go infinite");
  EXPECT_FALSE(e.Pipe.WaitForPrefix("info depth").empty());
  e.Pipe.CloseOutput();
  e.Pipe.Send("isready");  // read before the end of input, answered into the closed pipe
  e.Pipe.CloseInput();
  EXPECT_EQ(e.Pipe.WaitExit(HangTimeout), 1);
}

TEST(UciSession, GameEnds) {
  struct Case {
    const char* position;
    const char* best;   // "" : any legal move
    const char* score;  // in the last info
  } cases[] = {
      {"position fen 7k/5Q2/6K1/8/8/8/8/8 b - - 0 1", "0000", "score cp 0"},       // stalemate
      {"position fen 7k/6Q1/6K1/8/8/8/8/8 b - - 0 1", "0000", "score mate 0"},     // checkmated
      {"position fen 6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1", "a1a8", "score mate 1"},  // mates
      {"position fen 6k1/8/8/8/8/1r6/r7/7K w - - 0 1", "h1g1", "score mate -1"},   // is mated
      {"position startpos moves f2f3 e7e5 g2g4 d8h4", "0000", "score mate 0"},     // fool's mate
  };
  TSearchingEngine e;
  ASSERT_TRUE(e.Ready);
  for (const Case& c : cases) {
    const TAnswer a = Ask(e, c.position, "go depth 4");
    SCOPED_TRACE(c.position);
    ASSERT_FALSE(a.Best.empty());
    if (*c.best) EXPECT_EQ(BestMoveOf(a.Best), c.best);
    else EXPECT_TRUE(IsLegalAfter(c.position, BestMoveOf(a.Best))) << a.Best;
    EXPECT_NE(a.LastInfo.find(c.score), std::string::npos) << a.LastInfo;
  }
}

TEST(UciSession, UciNewGameForgetsThePosition) {
  TSearchingEngine e;
  ASSERT_TRUE(e.Ready);
  EXPECT_FALSE(Ask(e, "position startpos", "go depth 2").Best.empty());
  e.Pipe.Send("ucinewgame");
  EXPECT_TRUE(e.Sync());
  EXPECT_EQ(e.Go("go depth 2"), "bestmove 0000");
  const TAnswer a = Ask(e, "position startpos moves d2d4", "go depth 3");
  EXPECT_TRUE(IsLegalAfter("position startpos moves d2d4", BestMoveOf(a.Best))) << a.Best;
}

// The level reaches Think: its node budget ends a timed think long before
// the clock would, and a higher level spends more.
TEST(UciSession, LimitStrengthPlaysAtTheLevel) {
  TSearchingEngine e;
  ASSERT_TRUE(e.Ready);
  // No clock: a think's length on the machine decides nothing. The level's
  // node budget ends a limited think long before the depth.
  const char* go = "go depth 30";
  const TAnswer full = Ask(e, Middlegame, "go depth 5");
  e.Pipe.Send("setoption name UCI_LimitStrength value true");
  e.Pipe.Send("setoption name Level value 1000");
  const TAnswer weak = Ask(e, Middlegame, go);
  e.Pipe.Send("setoption name Level value 1700");
  const TAnswer medium = Ask(e, Middlegame, go);
  for (const TAnswer* a : {&full, &weak, &medium}) ASSERT_TRUE(IsLegalAfter(Middlegame, BestMoveOf(a->Best)));
  const int64_t fullNodes = InfoValue(full.LastInfo, "nodes");
  const int64_t weakNodes = InfoValue(weak.LastInfo, "nodes");
  const int64_t mediumNodes = InfoValue(medium.LastInfo, "nodes");
  EXPECT_LT(weakNodes, 5000) << weak.LastInfo;  // budget 500 nodes, checked per root move
  EXPECT_GT(mediumNodes, weakNodes);
  EXPECT_LT(mediumNodes, 50000) << medium.LastInfo;  // budget 9000
  EXPECT_GT(fullNodes, mediumNodes) << full.LastInfo;
  // That the clock still bounds a limited think is checked in uci_clock_test.
}

TEST(UciSession, OwnBookAnswersFromTheBook) {
  TUciEngine e;
  ASSERT_TRUE(e.Ready);
  const TAnswer a = Ask(e, "position startpos", "go wtime 10000 btime 10000");
  EXPECT_TRUE(IsLegalAfter("position startpos", BestMoveOf(a.Best))) << a.Best;
  EXPECT_TRUE(std::any_of(a.Lines.begin(), a.Lines.end(),
                          [](const std::string& l) { return StartsWith(l, "info string book move "); }));
  // A book move has its information line too, with the move as the line.
  EXPECT_EQ(a.LastInfo, "info depth 1 score cp 0 nodes 0 time 0 pv " + BestMoveOf(a.Best));
  // Without a book file the engine searches.
  e.Pipe.Send("setoption name BookFile value <empty>");
  const TAnswer b = Ask(e, "position startpos", "go depth 3");
  EXPECT_EQ(InfoValue(b.LastInfo, "depth"), 3);
  // A missing book file is reported by its whole path, control bytes
  // escaped, and the engine searches.
  const std::string folder = "/nonexistent/a-folder-with-a-name-longer-than-any-cut";
  e.Pipe.Send("setoption name BookFile value " + folder + "/Zor\x01vi.bok");
  const size_t from = e.Pipe.Lines().size();
  EXPECT_TRUE(e.Sync());
  const std::vector<std::string> said = e.Pipe.LinesSince(from);
  EXPECT_TRUE(std::any_of(said.begin(), said.end(), [&](const std::string& l) {
    return l == "info string no book file at " + folder + "/Zor\\x01vi.bok";
  })) << testing::PrintToString(said);
  // A file that is no book is refused with its reason, and the engine searches.
  e.Pipe.Send("setoption name BookFile value /etc/passwd");
  const size_t passwd = e.Pipe.Lines().size();
  EXPECT_TRUE(e.Sync());
  const std::vector<std::string> refused = e.Pipe.LinesSince(passwd);
  EXPECT_TRUE(std::any_of(refused.begin(), refused.end(), [&](const std::string& l) {
    return StartsWith(l, "info string book: /etc/passwd: not a book: ");
  })) << testing::PrintToString(refused);
  const TAnswer c = Ask(e, "position startpos", "go depth 3");
  EXPECT_EQ(InfoValue(c.LastInfo, "depth"), 3);
}

TEST(UciSession, LongGamesArePlayed) {
  const TRandomGame g = LongRandomGame(600);
  ASSERT_GE(g.Plies, 600);
  TSearchingEngine e;
  ASSERT_TRUE(e.Ready);
  const std::string position = "position startpos moves" + g.Moves;
  const TAnswer a = Ask(e, position, "go depth 4");
  EXPECT_TRUE(IsLegalAfter(position, BestMoveOf(a.Best))) << a.Best;
  // Move by move, as a GUI sends a game.
  std::string sofar = "position startpos moves";
  std::vector<std::string> moves = Words(g.Moves);
  for (size_t i = 0; i < moves.size(); ++i) {
    sofar += " " + moves[i];
    if (i % 50 != 49) continue;
    const TAnswer b = Ask(e, sofar, "go depth 2");
    ASSERT_TRUE(IsLegalAfter(sofar, BestMoveOf(b.Best))) << "ply " << i + 1 << ": " << b.Best;
  }
}

TEST(UciSession, ExtrasAnswerAsTheTools) {
  TSearchingEngine e;
  ASSERT_TRUE(e.Ready);
  const std::string fen = "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1";
  e.Pipe.Send("position fen " + fen);
  size_t from = e.Pipe.Lines().size();
  e.Pipe.Send("d");
  EXPECT_EQ(e.Pipe.WaitForPrefix("Fen: "), "Fen: " + fen);

  e.Pipe.Send("go perft 2");
  const std::string total = e.Pipe.WaitForPrefix("Nodes searched: ");
  EXPECT_EQ(total, "Nodes searched: 2039");
  std::vector<std::string> got = e.Pipe.LinesSince(from);
  // What the perft tool prints for the same position.
  TEnginePipe tool({EnginePath(), "perft", "2", fen});
  tool.WaitExit(HangTimeout);
  ASSERT_FALSE(tool.Lines().empty());
  auto perftStart = std::find(got.begin(), got.end(), tool.Lines().front());
  ASSERT_NE(perftStart, got.end());
  EXPECT_EQ(std::vector<std::string>(perftStart, got.end()), tool.Lines());

  e.Pipe.Send("eval");
  const std::string eval = e.Pipe.WaitForPrefix("Evaluation: ");
  TEnginePipe evalTool({EnginePath(), "eval", fen});
  evalTool.WaitExit(HangTimeout);
  ASSERT_FALSE(evalTool.Lines().empty());
  EXPECT_EQ(eval, evalTool.Lines().back());

  e.Pipe.Send("bench 2");
  EXPECT_FALSE(e.Pipe.WaitForPrefix("Nodes searched: ").empty());
  EXPECT_FALSE(e.Pipe.WaitForPrefix("Nodes/second: ").empty());
  // The session goes on as before.
  const TAnswer a = Ask(e, "position startpos", "go depth 3");
  EXPECT_TRUE(IsLegalAfter("position startpos", BestMoveOf(a.Best))) << a.Best;
}

}  // namespace
