#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "apps/zorvi-book/book_maker.h"
#include "apps/zorvi-book/book_tool.h"
#include "apps/zorvi-book/polyglot_key.h"
#include "book/book.h"
#include "core/fen.h"
#include "core/make_move.h"
#include "core/notation.h"
#include "tests/book/book_files.h"

namespace {

struct TRun {
  int Exit;
  std::string Out, Err;
};

TRun RunTool(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int exit = RunBookTool(args, out, err);
  return {exit, out.str(), err.str()};
}

TChessBoard Play(const std::string& moves, bool& black) {
  TChessBoard b;
  bool white = true;
  SetupFromFen(b, "", white);
  black = false;
  std::istringstream in(moves);
  std::string m;
  while (in >> m) {
    MakeMove(b, TMove(ParseCoordMove(m)));
    black = !black;
  }
  return b;
}

// The book moves of the position after the moves, as coordinate text with weights.
std::map<std::string, uint32_t> BookMoves(const std::filesystem::path& file, const std::string& moves) {
  auto book = std::make_unique<TChessBook>();
  EXPECT_EQ(book->LoadBook(file).Status, TBookLoad::Loaded);
  bool black = false;
  const TChessBoard b = Play(moves, black);
  const TBookKey key = BookKeyOf(b, black);
  std::map<std::string, uint32_t> found;
  for (int k = 0; k < book->RecordCount; ++k)
    if (book->Word(k, 0) == key.PawnHashA && book->Word(k, 1) == key.HashA) {
      uint32_t code = book->Word(k, 2) & 4095;
      if (black) code = MirrorBookMove(code);
      found[CoordMoveText(DecodeBookMove(code))] = book->Word(k, 2) >> 12;
    }
  return found;
}

struct TPgEntry {
  const char* Moves;  // the line leading to the position
  int FromFile, FromRank, ToFile, ToRank;
  uint16_t Weight;
};

void WritePolyglot(const std::filesystem::path& path, const std::vector<TPgEntry>& entries, int extraBytes = 0) {
  std::vector<std::pair<uint64_t, std::vector<uint8_t>>> rows;
  for (const TPgEntry& e : entries) {
    bool black = false;
    const TChessBoard b = Play(e.Moves, black);
    const uint64_t key = PolyglotKey(b, black);
    const uint16_t move = uint16_t(e.FromRank << 9 | e.FromFile << 6 | e.ToRank << 3 | e.ToFile);
    std::vector<uint8_t> row;
    for (int i = 7; i >= 0; --i) row.push_back(uint8_t(key >> (8 * i)));
    row.push_back(uint8_t(move >> 8));
    row.push_back(uint8_t(move));
    row.push_back(uint8_t(e.Weight >> 8));
    row.push_back(uint8_t(e.Weight));
    row.insert(row.end(), 4, 0);
    rows.push_back({key, row});
  }
  std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<uint8_t> bytes;
  for (const auto& r : rows) bytes.insert(bytes.end(), r.second.begin(), r.second.end());
  bytes.insert(bytes.end(), size_t(extraBytes), 0);
  WriteBytes(path, bytes);
}

const std::vector<TPgEntry> SmallPolyglot = {
    {"", 4, 1, 4, 3, 30},                      // e2e4
    {"", 3, 1, 3, 3, 10},                      // d2d4
    {"", 0, 1, 0, 2, 0},                       // a2a3 with weight 0 is dropped
    {"e2e4", 4, 6, 4, 4, 20},                  // e7e5
    {"e2e4 e7e5", 6, 0, 5, 2, 8},              // g1f3
    {"e2e4 e7e5 g1f3", 1, 7, 2, 5, 8},         // b8c6
    {"e2e4 e7e5 g1f3 b8c6", 5, 0, 2, 3, 8},    // f1c4
    {"e2e4 e7e5 g1f3 b8c6 f1c4", 6, 7, 5, 5, 8},  // g8f6
    {"e2e4 e7e5 g1f3 b8c6 f1c4 g8f6", 4, 0, 7, 0, 8},  // O-O written e1h1
};

TEST(FromPolyglot, WalksTheLinesFromTheStart) {
  TScratch dir("tool-polyglot");
  WritePolyglot(dir / "b.bin", SmallPolyglot);
  const TRun r = RunTool({"from-polyglot", (dir / "b.bin").string(), "-o", (dir / "z.bok").string()});
  ASSERT_EQ(r.Exit, 0) << r.Err;
  EXPECT_EQ(BookMoves(dir / "z.bok", ""), (std::map<std::string, uint32_t>{{"e2e4", 30}, {"d2d4", 10}}));
  EXPECT_EQ(BookMoves(dir / "z.bok", "e2e4"), (std::map<std::string, uint32_t>{{"e7e5", 20}}));
  EXPECT_EQ(BookMoves(dir / "z.bok", "e2e4 e7e5 g1f3 b8c6 f1c4 g8f6"),
            (std::map<std::string, uint32_t>{{"e1g1", 8}}));
  EXPECT_NE(r.Out.find("8 records"), std::string::npos) << r.Out;
}

TEST(FromPolyglot, PliesAndMinWeightLimitTheWalk) {
  TScratch dir("tool-polyglot-limits");
  WritePolyglot(dir / "b.bin", SmallPolyglot);
  ASSERT_EQ(RunTool({"from-polyglot", (dir / "b.bin").string(), "-o", (dir / "z.bok").string(), "--plies", "2"}).Exit, 0);
  EXPECT_EQ(BookMoves(dir / "z.bok", "e2e4").size(), 1u);
  EXPECT_TRUE(BookMoves(dir / "z.bok", "e2e4 e7e5").empty());
  ASSERT_EQ(RunTool({"from-polyglot", (dir / "b.bin").string(), "-o", (dir / "z.bok").string(), "--min-weight", "0"}).Exit,
            0);
  EXPECT_EQ(BookMoves(dir / "z.bok", "").count("a2a3"), 1u);
  ASSERT_EQ(RunTool({"from-polyglot", (dir / "b.bin").string(), "-o", (dir / "z.bok").string(), "--min-weight", "15"}).Exit,
            0);
  EXPECT_EQ(BookMoves(dir / "z.bok", ""), (std::map<std::string, uint32_t>{{"e2e4", 30}}));
}

// The most likely lines are kept: with room for three moves, e4 (3/4) and
// its continuations win over d4 (1/4).
TEST(FromPolyglot, KeepsTheMostLikelyLinesWhenFull) {
  TScratch dir("tool-polyglot-full");
  WritePolyglot(dir / "b.bin", SmallPolyglot);
  ASSERT_EQ(RunTool({"from-polyglot", (dir / "b.bin").string(), "-o", (dir / "z.bok").string(), "--max-records", "3"}).Exit,
            0);
  EXPECT_EQ(BookMoves(dir / "z.bok", ""), (std::map<std::string, uint32_t>{{"e2e4", 30}}));
  EXPECT_EQ(BookMoves(dir / "z.bok", "e2e4").size(), 1u);
  EXPECT_EQ(BookMoves(dir / "z.bok", "e2e4 e7e5").size(), 1u);
  EXPECT_TRUE(BookMoves(dir / "z.bok", "e2e4 e7e5 g1f3").empty());
}

TEST(FromMoves, WeightsCountTheGames) {
  TScratch dir("tool-moves");
  WriteBytes(dir / "g.txt", {});
  {
    std::ofstream out(dir / "g.txt");
    out << "[Event \"x\"]\n\ne2e4 e7e5 g1f3 1-0\n\ne2e4 c7c5 *\nd2d4 d7d5\n  e2e4 e7e5 f1c4 1/2-1/2\n";
  }
  const TRun r = RunTool({"from-moves", (dir / "g.txt").string(), "-o", (dir / "z.bok").string()});
  ASSERT_EQ(r.Exit, 0) << r.Err;
  EXPECT_EQ(BookMoves(dir / "z.bok", ""), (std::map<std::string, uint32_t>{{"e2e4", 3}, {"d2d4", 1}}));
  EXPECT_EQ(BookMoves(dir / "z.bok", "e2e4"), (std::map<std::string, uint32_t>{{"e7e5", 2}, {"c7c5", 1}}));
  EXPECT_EQ(BookMoves(dir / "z.bok", "e2e4 e7e5"), (std::map<std::string, uint32_t>{{"g1f3", 1}, {"f1c4", 1}}));
  ASSERT_EQ(RunTool({"from-moves", (dir / "g.txt").string(), "-o", (dir / "z.bok").string(), "--plies", "1"}).Exit, 0);
  EXPECT_TRUE(BookMoves(dir / "z.bok", "e2e4").empty());
}

// pgn-extract writes promotions in upper case; the piece must be kept for the
// rest of the game (a8c7 is a knight's move), though the book cannot hold
// the under-promotion itself.
TEST(FromMoves, UpperCasePromotionFromPgnExtract) {
  TScratch dir("tool-moves-promotion");
  std::ofstream(dir / "g.txt") << "e2e4 d7d5 e4d5 c7c6 d5c6 g8f6 c6b7 b8d7 b7a8N e7e6 a8c7 1-0\n";
  const TRun r = RunTool({"from-moves", (dir / "g.txt").string(), "-o", (dir / "z.bok").string()});
  ASSERT_EQ(r.Exit, 0) << r.Err;
  EXPECT_TRUE(BookMoves(dir / "z.bok", "e2e4 d7d5 e4d5 c7c6 d5c6 g8f6 c6b7 b8d7").empty());
  EXPECT_EQ(BookMoves(dir / "z.bok", "e2e4 d7d5 e4d5 c7c6 d5c6 g8f6 c6b7 b8d7 b7a8n e7e6"),
            (std::map<std::string, uint32_t>{{"a8c7", 1}}));
}

// Bad input: a clear message, a non-zero exit and the old book untouched.
struct TBadCase {
  const char* Name;
  std::vector<std::string> Args;  // "IN" and "OUT" stand for the files
  const char* Input;              // text of IN, or nullptr for a truncated Polyglot file
  int Exit;
  const char* Message;
};

class BadInput : public testing::TestWithParam<TBadCase> {};

TEST_P(BadInput, ClearMessageAndNoDamage) {
  const TBadCase& c = GetParam();
  TScratch dir(std::string("tool-bad-") + c.Name);
  const auto in = dir / "in";
  const auto out = dir / "out.bok";
  if (c.Input) {
    std::ofstream(in) << c.Input;
  } else {
    WritePolyglot(in, SmallPolyglot, 7);
  }
  WriteBytes(out, {1, 2, 3});
  std::vector<std::string> args;
  for (const std::string& a : c.Args) args.push_back(a == "IN" ? in.string() : a == "OUT" ? out.string() : a);
  const TRun r = RunTool(args);
  EXPECT_EQ(r.Exit, c.Exit);
  EXPECT_NE(r.Err.find(c.Message), std::string::npos) << r.Err;
  EXPECT_EQ(std::filesystem::file_size(out), 3u);
  for (const auto& e : std::filesystem::directory_iterator(dir.Folder))
    EXPECT_EQ(e.path().string().find(".tmp-"), std::string::npos) << e.path();
}

INSTANTIATE_TEST_SUITE_P(
    Tool, BadInput,
    testing::Values(
        TBadCase{"truncated", {"from-polyglot", "IN", "-o", "OUT"}, nullptr, 1, "truncated Polyglot book"},
        TBadCase{"empty_polyglot", {"from-polyglot", "IN", "-o", "OUT"}, "", 1, "no usable move"},
        TBadCase{"illegal", {"from-moves", "IN", "-o", "OUT"}, "e2e4 e7e5\ne2e4 e2e4\n", 1, "line 2, move 2"},
        TBadCase{"garbage", {"from-moves", "IN", "-o", "OUT"}, "e2e4 hello\n", 1, "illegal move 'hello'"},
        TBadCase{"no_games", {"from-moves", "IN", "-o", "OUT"}, "[Event \"x\"]\n\n", 1, "no moves"},
        TBadCase{"too_many", {"from-moves", "IN", "-o", "OUT", "--max-records", "26667"}, "e2e4\n", 2, "exceeds"},
        TBadCase{"no_output", {"from-moves", "IN"}, "e2e4\n", 2, "no output"},
        TBadCase{"bad_plies", {"from-moves", "IN", "-o", "OUT", "--plies", "0"}, "e2e4\n", 2, "--plies"},
        TBadCase{"bad_option", {"from-moves", "IN", "-o", "OUT", "--min-weight", "3"}, "e2e4\n", 2, "unknown"},
        TBadCase{"missing_input", {"from-polyglot", "OUT.none", "-o", "OUT"}, "", 1, "OUT.none"},
        TBadCase{"bad_command", {"make", "IN"}, "", 2, "unknown command"}),
    [](const testing::TestParamInfo<TBadCase>& i) { return std::string(i.param.Name); });

TEST(WriteBookFile, RefusesMoreThanTheLimit) {
  TScratch dir("tool-limit");
  std::string error;
  EXPECT_FALSE(WriteBookFile(dir / "z.bok", std::vector<TBookRecord>(BookMaxRecords + 1), error));
  EXPECT_NE(error.find("26666"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir / "z.bok"));
  EXPECT_TRUE(WriteBookFile(dir / "z.bok", std::vector<TBookRecord>(BookMaxRecords), error)) << error;
  EXPECT_EQ(std::filesystem::file_size(dir / "z.bok"), uint64_t(4 + BookMaxRecords * BookRecordBytes));
}

TEST(Show, ListsTheMovesWithTheirChances) {
  TScratch dir("tool-show");
  WritePolyglot(dir / "b.bin", SmallPolyglot);
  ASSERT_EQ(RunTool({"from-polyglot", (dir / "b.bin").string(), "-o", (dir / "z.bok").string()}).Exit, 0);
  TRun r = RunTool({"show", (dir / "z.bok").string()});
  ASSERT_EQ(r.Exit, 0) << r.Err;
  // At ply 0 the chances are weight / (total + 1): 30/41 and 10/41.
  EXPECT_NE(r.Out.find("e4      e2e4   weight      30  chance 73.2%"), std::string::npos) << r.Out;
  EXPECT_NE(r.Out.find("d4      d2d4   weight      10  chance 24.4%"), std::string::npos) << r.Out;
  r = RunTool({"show", (dir / "z.bok").string(), "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1"});
  EXPECT_NE(r.Out.find("e5      e7e5"), std::string::npos) << r.Out;
  r = RunTool({"show", (dir / "z.bok").string(), "r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq - 4 4"});
  EXPECT_NE(r.Out.find("O-O     e1g1"), std::string::npos) << r.Out;
  EXPECT_NE(r.Out.find("leave the book"), std::string::npos) << r.Out;
  EXPECT_EQ(RunTool({"show", (dir / "none.bok").string()}).Exit, 1);
  EXPECT_EQ(RunTool({"show", (dir / "z.bok").string(), "not a fen"}).Exit, 1);
}

}  // namespace
