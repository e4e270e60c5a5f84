// Bad input to the engine: each gets an "info string" with its reason and
// leaves the engine ready, never a crash or a hang.
#include <gtest/gtest.h>

#include <random>

#include "engine_pipe.h"
#include "test_games.h"

namespace {

bool StartsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

// Sends raw bytes and returns what the engine said up to the readyok of an
// isready sent after them (readyok itself not included).
std::vector<std::string> Exchange(TUciEngine& e, const std::string& bytes) {
  const size_t from = e.Pipe.Lines().size();
  e.Pipe.SendRaw(bytes);
  EXPECT_TRUE(e.Sync()) << "no readyok after: " << bytes.substr(0, 80);
  std::vector<std::string> said = e.Pipe.LinesSince(from);
  if (!said.empty() && said.back() == "readyok") said.pop_back();
  return said;
}

bool Says(const std::vector<std::string>& said, const std::string& fragment) {
  for (const std::string& l : said)
    if (StartsWith(l, "info string ") && l.find(fragment) != std::string::npos) return true;
  return false;
}

TEST(UciBadInput, EachGetsAReasonAndTheEngineStaysReady) {
  struct Case {
    std::string bytes;
    const char* reason;
  } cases[] = {
      {"position fen 8/8/8/8/8/8/8/8 w - - 0 1\n", "invalid FEN"},
      {"position fen rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1 extra\n", "invalid FEN"},
      {"position startpos extra\n", "expected moves"},
      {"position fen rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBN w KQkq - 0 1\n", "invalid FEN"},
      {"position fen 4k3/8/8/8/8/8/8/4K3 w - - 0 1 moves e1e3\n", "illegal move 'e1e3'"},
      {"position startpos moves e2e4 e7e5 xyzzy\n", "malformed move 'xyzzy' after 2 moves"},
      {"position\n", "position needs startpos or fen"},
      {"position startpos\ngo depth 0\n", "go depth must be from 1"},
      {"position startpos\ngo nodes lots\n", "go nodes needs a number"},
      {"setoption name Hash value 100000\n", "Hash must be from 2 to 128"},
      {"setoption name UCI_Elo value high\n", "UCI_Elo needs a number"},
      {"setoption name Nonsense value 3\n", "unknown option 'Nonsense'"},
      {"setoption\n", "setoption needs"},
      {"setoption name\n", "setoption needs an option name"},
      {"\n", "empty line"},
      {" \t \r\n", "empty line"},
      {"sideways\n", "unknown command 'sideways'"},
      {std::string("\x01\x02\xff\xfe garbage\x7f\n"), "unknown command '??"},
      {"position startpos\ngo depth 2 sideways\n", "go: unknown token 'sideways' ignored"},
  };
  TUciEngine e;
  ASSERT_TRUE(e.Ready);
  e.Pipe.Send("setoption name OwnBook value false");
  for (const Case& c : cases) {
    const std::vector<std::string> said = Exchange(e, c.bytes);
    std::string all;
    for (const std::string& l : said) all += l + " | ";
    EXPECT_TRUE(Says(said, c.reason)) << c.bytes << " -> " << all;
    // A go among them is answered; one without a limit thinks until stop.
    if (c.bytes.find("go ") != std::string::npos) {
      e.Pipe.Send("stop");
      EXPECT_FALSE(e.Pipe.WaitForPrefix("bestmove").empty()) << c.bytes;
    }
  }
  // Still a working engine.
  e.Pipe.Send("position startpos moves e2e4");
  EXPECT_TRUE(IsLegalAfter("position startpos moves e2e4", BestMoveOf(e.Go("go depth 3"))));
}

TEST(UciBadInput, GoWithoutAPositionAnswersANullMove) {
  TUciEngine e;
  ASSERT_TRUE(e.Ready);
  EXPECT_EQ(e.Go("go depth 3"), "bestmove 0000");
  // A refused position leaves no position either: the old one is not searched.
  e.Pipe.Send("position startpos");
  e.Pipe.Send("position startpos moves e2e5");
  EXPECT_EQ(e.Go("go depth 3"), "bestmove 0000");
  e.Pipe.Send("position startpos");
  e.Pipe.Send("go perft 1");
  EXPECT_EQ(e.Pipe.WaitForPrefix("Nodes searched"), "Nodes searched: 20");
}

TEST(UciBadInput, OverLongLinesAreRefusedWhole) {
  TUciEngine e;
  ASSERT_TRUE(e.Ready);
  const std::string huge = "position startpos moves" + std::string(3 << 20, ' ') + "e2e4\n";
  const std::vector<std::string> said = Exchange(e, huge);
  EXPECT_TRUE(Says(said, "line longer than")) << (said.empty() ? "" : said[0]);
  // A long but legal game is not over-long.
  const TRandomGame g = LongRandomGame(1000);
  e.Pipe.Send("position startpos moves" + g.Moves);
  e.Pipe.Send("d");
  EXPECT_FALSE(e.Pipe.WaitForPrefix("Fen: ").empty());
}

TEST(UciBadInput, RandomBytesNeverBreakTheEngine) {
  TUciEngine e;
  ASSERT_TRUE(e.Ready);
  std::mt19937 random(7);
  for (int round = 0; round < 20; ++round) {
    std::string bytes;
    const int n = int(random() % 2000);
    for (int i = 0; i < n; ++i) {
      char c = char(random() % 256);
      // Keep the garbage from asking to quit, or to think without end.
      bytes += c;
    }
    // No accidental command words: letters are shifted out of a-z.
    for (char& c : bytes)
      if (c >= 'a' && c <= 'z') c = char(c - 32);
    const std::vector<std::string> said = Exchange(e, bytes + "\n");
    for (const std::string& l : said) EXPECT_TRUE(StartsWith(l, "info string ")) << l;
  }
  e.Pipe.Send("quit");
  EXPECT_EQ(e.Pipe.WaitExit(HangTimeout), 0);
}

TEST(UciBadInput, NulBytesSeparateTokens) {
  TUciEngine e;
  ASSERT_TRUE(e.Ready);
  e.Pipe.Send("setoption name OwnBook value false");
  static const char bytes[] =
      "position\0startpos\ngo\0depth\0"
      "2\n";
  e.Pipe.SendRaw(std::string(bytes, sizeof bytes - 1));
  EXPECT_TRUE(IsLegalAfter("position startpos", BestMoveOf(e.Pipe.WaitForPrefix("bestmove"))));
}

TEST(UciBadInput, LineEndsOfEveryKind) {
  TUciEngine e;
  ASSERT_TRUE(e.Ready);
  e.Pipe.SendRaw("setoption name OwnBook value false\r\nposition startpos\r\ngo depth 2\r\n");
  EXPECT_TRUE(IsLegalAfter("position startpos", BestMoveOf(e.Pipe.WaitForPrefix("bestmove"))));
}

}  // namespace
