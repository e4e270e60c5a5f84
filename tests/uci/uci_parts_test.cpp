// The protocol's text pieces: tokens, numbers, options, go arguments and
// what the engine writes about a think.
#include <gtest/gtest.h>

#include "apps/zorvi-engine/uci_elo.h"
#include "apps/zorvi-engine/uci_go.h"
#include "apps/zorvi-engine/uci_options.h"
#include "apps/zorvi-engine/uci_report.h"
#include "apps/zorvi-engine/uci_text.h"
#include "core/fen.h"

namespace {

// The texts are copied into strings of their own, so a caller may pass a temporary line and
// compare the result after that line is gone.
std::vector<std::string> TokenTexts(std::string_view line) {
  std::vector<std::string> out;
  for (const TToken& t : SplitTokens(line)) out.emplace_back(t.Text);
  return out;
}

// A run of separators counts as one, and separators at either end give no empty token. An empty
// line or one of separators alone therefore gives an empty list.
TEST(UciText, AnyControlByteSeparatesTokens) {
  using V = std::vector<std::string>;
  EXPECT_EQ(TokenTexts("  debug \t\ton  \r"), (V{"debug", "on"}));
  // The literal is split after \x01 because a hex escape takes every hex digit that follows:
  // "\x013" would be a single escape and the 3 would be lost.
  static const char withNul[] =
      "go\0depth\x01"
      "3";
  // The length is passed explicitly because construction from a plain char pointer would stop at
  // the inner NUL and test only "go". The minus one drops the literal's own terminator.
  EXPECT_EQ(TokenTexts(std::string(withNul, sizeof withNul - 1)), (V{"go", "depth", "3"}));
  EXPECT_EQ(TokenTexts(""), V{});
  EXPECT_EQ(TokenTexts(" \t\r "), V{});
}

// The span is half-open over token indexes. Here setoption is 0, name 1, Move 2, Overhead 3, value
// 4, /a 5 and b/c.bok 6, so 2 to 4 covers the option's name with its three inner spaces. An empty
// range, or one that starts past the last token, gives an empty text.
TEST(UciText, TokenSpanKeepsTheInnerSpacing) {
  const std::string line = "setoption name  Move   Overhead value /a  b/c.bok ";
  const std::vector<TToken> t = SplitTokens(line);
  EXPECT_EQ(TokenSpan(line, t, 2, 4), "Move   Overhead");
  EXPECT_EQ(TokenSpan(line, t, 5, t.size()), "/a  b/c.bok");
  EXPECT_EQ(TokenSpan(line, t, 5, 5), "");
  EXPECT_EQ(TokenSpan(line, t, 9, 12), "");
}

// Each byte that cannot be printed becomes one question mark, so the length is kept. Only a text
// that is too long changes length: it is cut to MaxEcho characters and then gets the three dots.
TEST(UciText, PrintableMasksAndShortens) {
  EXPECT_EQ(Printable("e2e4"), "e2e4");
  EXPECT_EQ(Printable("\x01\xff"
                      "a"),
            "??a");
  EXPECT_EQ(Printable(std::string(100, 'x')), std::string(MaxEcho, 'x') + "...");
}

// Digits too many for 64 bits still count as a number out of range and clamp to the near end, so
// they must not be reported as NotANumber.
TEST(UciText, ReadNumberClampsAndRefuses) {
  struct Case {
    const char* text;
    TNumber result;
    int64_t value;
  } cases[] = {
      {"17", TNumber::Ok, 17},
      {"-3", TNumber::Low, 0},
      {"0", TNumber::Ok, 0},
      {"101", TNumber::High, 100},
      {"99999999999999999999999", TNumber::High, 100},
      {"-99999999999999999999999", TNumber::Low, 0},
      {"", TNumber::NotANumber, -1},
      {"12x", TNumber::NotANumber, -1},
      {"+5", TNumber::NotANumber, -1},
      {"x", TNumber::NotANumber, -1},
  };
  for (const Case& c : cases) {
    // -1 lies outside the range 0 to 100, so finding it again afterwards shows that a refused text
    // left the caller's value alone.
    int64_t v = -1;
    EXPECT_EQ(ReadNumber(c.text, 0, 100, v), c.result) << c.text;
    EXPECT_EQ(v, c.value) << c.text;
  }
}

// The whole text is compared at once, so the order of the options and the final line break count
// too. The UCI_Elo numbers are built from the rating table, because they move with the measured
// data.
TEST(UciOptions, HandshakeLines) {
  EXPECT_EQ(OptionLines(),
            "option name Hash type spin default 4 min 2 max 128\n"
            "option name Clear Hash type button\n"
            "option name OwnBook type check default true\n"
            "option name BookFile type string default Zorvi.bok\n"
            "option name UCI_LimitStrength type check default false\n"
            "option name UCI_Elo type spin default " +
                std::to_string(RatingOfLevel(DefaultElo)) + " min " + std::to_string(MeasuredEloMin) + " max " +
                std::to_string(MeasuredEloMax) +
                "\n"
                "option name Level type spin default 1800 min 1000 max 2300\n"
                "option name Move Overhead type spin default 30 min 0 max 5000\n");
}

TEST(UciOptions, SetOptionTable) {
  struct Case {
    const char* name;
    const char* value;
    TOptionChange change;
    bool message;
  } cases[] = {
      {"Hash", "16", TOptionChange::Hash, false},
      {"hash", "1", TOptionChange::Hash, true},     // clamped to 2
      {"Hash", "lots", TOptionChange::Hash, true},  // unchanged
      {"Clear Hash", "", TOptionChange::ClearHash, false},
      {"OwnBook", "FALSE", TOptionChange::Other, false},
      {"OwnBook", "maybe", TOptionChange::Other, true},
      {"BookFile", "/tmp/my book.bok", TOptionChange::BookFile, false},
      {"UCI_LimitStrength", "true", TOptionChange::Other, false},
      {"UCI_Elo", "999", TOptionChange::Other, true},  // clamped to the weakest level's rating
      {"Move Overhead", "-5", TOptionChange::Other, true},
      {"Ponder", "true", TOptionChange::None, true},  // not an option of this engine
  };
  // One set of options goes through all the rows, so their order matters: Hash becomes 16, then 2
  // by the clamp, and "lots" leaves it at 2. In the same way "maybe" must not undo the FALSE
  // before it.
  TUciOptions o;
  for (const Case& c : cases) {
    const TOptionResult r = SetOption(o, c.name, c.value);
    // The kind of change names the option addressed, not whether its value moved: a refused Hash
    // value still reports Hash.
    EXPECT_EQ(r.Change, c.change) << c.name << " " << c.value;
    EXPECT_EQ(!r.Message.empty(), c.message) << c.name << " " << c.value << ": " << r.Message;
  }
  EXPECT_EQ(o.HashMB, 2);
  EXPECT_FALSE(o.OwnBook);
  EXPECT_EQ(o.BookFile, "/tmp/my book.bok");
  EXPECT_TRUE(o.LimitStrength);
  EXPECT_EQ(o.Elo, LevelForElo(MeasuredEloMin).Level);
  EXPECT_EQ(o.MoveOverhead, 0);
  // UCI has no way to send an empty string value as such, so the protocol spells it <empty>.
  SetOption(o, "BookFile", "<empty>");
  EXPECT_EQ(o.BookFile, "");
}

// Parsing starts at token 1 because token 0 is the word "go" itself.
TGoLimits Go(std::string_view line, std::vector<std::string>& notes) {
  const std::vector<TToken> t = SplitTokens(line);
  return ParseGo(t, 1, notes);
}

TEST(UciGo, ReadsEveryLimit) {
  std::vector<std::string> notes;
  const TGoLimits g =
      Go("go wtime 1000 btime 2000 winc 10 binc 20 movestogo 5 movetime 300 depth 7 nodes 5000 ponder", notes);
  EXPECT_TRUE(notes.empty());
  EXPECT_EQ(g.WhiteTime, 1000);
  EXPECT_EQ(g.BlackTime, 2000);
  EXPECT_EQ(g.WhiteInc, 10);
  EXPECT_EQ(g.BlackInc, 20);
  EXPECT_EQ(g.MovesToGo, 5);
  EXPECT_EQ(g.MoveTime, 300);
  EXPECT_EQ(g.Depth, 7);
  EXPECT_EQ(g.Nodes, 5000);
  EXPECT_TRUE(g.Ponder);
  EXPECT_FALSE(g.Infinite);
  // -1 stands for no perft requested.
  EXPECT_EQ(g.PerftDepth, -1);
  EXPECT_TRUE(Go("go infinite", notes).Infinite);
  EXPECT_EQ(Go("go perft 4", notes).PerftDepth, 4);
  EXPECT_TRUE(notes.empty());
}

TEST(UciGo, BadArgumentsAreNotedAndClamped) {
  // The count is per bad argument, not per line: two negative clocks give two notes. The words
  // after searchmoves share a single note, and movestogo 0 is accepted without one.
  struct Case {
    const char* line;
    int notes;
  } cases[] = {
      {"go depth 0", 1},
      {"go depth 99", 1},
      {"go depth", 1},
      {"go nodes abc", 1},
      {"go wtime -5 btime -5", 2},
      {"go movetime 99999999999999", 1},
      {"go sideways", 1},
      {"go searchmoves e2e4 d2d4 depth 3", 1},
      {"go perft 50", 1},
      {"go movestogo 0", 0},
  };
  for (const Case& c : cases) {
    // A fresh list for each row keeps the notes of one line out of the next line's count.
    std::vector<std::string> notes;
    Go(c.line, notes);
    EXPECT_EQ(int(notes.size()), c.notes) << c.line;
  }
  std::vector<std::string> notes;
  EXPECT_EQ(Go("go depth 99", notes).Depth, MaxGoDepth);
  EXPECT_EQ(Go("go wtime -5", notes).WhiteTime, 0);
  // The skipped searchmoves list must end at the next keyword, or depth 3 would be swallowed with
  // the moves.
  EXPECT_EQ(Go("go searchmoves e2e4 d2d4 depth 3", notes).Depth, 3);
  EXPECT_EQ(Go("go nodes abc", notes).Nodes, 0);
  EXPECT_EQ(Go("go nodes 5000000000", notes).Nodes, 5000000000);  // nodes are counted in 64 bits
  // A clock that ran out still gives the shortest think, not an unbounded one.
  const TGoLimits late = Go("go wtime -50 btime -50", notes);
  EXPECT_EQ(PlanTime(late, false, 30).HardMs, 1);
}

// A score beyond 9000 either way is a mate, with 10000 less its size as the plies left, and moves
// are the plies halved and rounded up. So 9997 is 3 plies, mate 2, and 9001 is 999 plies, mate
// 500. A side being mated gets the minus sign: -9996 is 4 plies, mate -2. Exactly 9000 is still
// centipawns.
TEST(UciReport, ScoresInCentipawnsOrMovesToMate) {
  struct Case {
    int32_t score;
    const char* text;
  } cases[] = {
      {0, "cp 0"},        {-45, "cp -45"},    {9000, "cp 9000"},  {-9000, "cp -9000"},
      {9999, "mate 1"},   {9997, "mate 2"},   {9995, "mate 3"},   {9001, "mate 500"},
      {-9998, "mate -1"}, {-9996, "mate -2"}, {-10000, "mate 0"},
  };
  for (const Case& c : cases) EXPECT_EQ(ScoreText(c.score), c.text) << c.score;
}

TEST(UciReport, InfoLine) {
  // A move is its from square times 128 plus its to square, each square holding the rank in the
  // high hex digit and the file in the low one, both from 0: 0x14 is e2. The 0 at the end stops
  // the line.
  const TMove line[] = {0x14 * 128 + 0x34 /* e2e4 */, 0x64 * 128 + 0x44 /* e7e5 */, 0};
  TThinkReport r;
  r.Depth = 3;
  r.Score = 25;
  r.Nodes = 1500;
  r.TimeMs = 20;
  r.Line = line;
  // Nodes per second are nodes times 1000 over the milliseconds: 1500 * 1000 / 20 = 75000.
  EXPECT_EQ(InfoLine(r), "info depth 3 score cp 25 nodes 1500 nps 75000 time 20 pv e2e4 e7e5");
  r.Line = nullptr;
  r.TimeMs = 0;
  // A time of 0 is divided as if it were 1 ms, which gives 1500000, while the time field still
  // says 0. Without a line the pv word is left out as well.
  EXPECT_EQ(InfoLine(r), "info depth 3 score cp 25 nodes 1500 nps 1500000 time 0");
  r.Nodes = 5000000000;  // a long analysis
  r.TimeMs = 1000000;
  EXPECT_EQ(InfoLine(r), "info depth 3 score cp 25 nodes 5000000000 nps 5000000 time 1000000");
}

TEST(UciReport, BoardDiagramEndsWithTheFen) {
  TChessBoard b;
  const std::string fen = "r3k2r/8/8/8/4P3/8/8/R3K2R b KQkq e3 0 17";
  ASSERT_TRUE(SetupFromOutsideFen(b, fen).Ok);
  const std::string d = BoardDiagram(b, true, 17);
  EXPECT_NE(d.find("8 | r |   |   |   | k |   |   | r |\n"), std::string::npos) << d;
  EXPECT_NE(d.find("1 | R |   |   |   | K |   |   | R |\n"), std::string::npos) << d;
  // The two flags have opposite senses: true given to BoardDiagram means Black is to move, and
  // WriteFen says the same with false.
  EXPECT_NE(d.find("Fen: " + WriteFen(b, false, 17) + "\n"), std::string::npos) << d;
}

}  // namespace
