/*
 * Runs the book tool inside the test process and judges it by its exit code, its two output
 * streams and the files it leaves. For the conversions a test writes a Polyglot book or a text of
 * games, calls RunTool and reads the result back with BookMoves, which replays a line with Play
 * and collects the records stored under that position's key. BadInput and BadPath run tables of
 * refused calls and check that what was in the folder stays as it was. The Show tests hold the
 * printed chances against worked numbers and against real draws of ProbeBook.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <sstream>

#include "apps/zorvi-book/book_maker.h"
#include "apps/zorvi-book/book_tool.h"
#include "apps/zorvi-book/polyglot_book.h"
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

// The arguments begin with the command, without a program name. String streams take the place of
// standard output and standard error, so the tests can search both.
TRun RunTool(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int exit = RunBookTool(args, out, err);
  return {exit, out.str(), err.str()};
}

// Replays coordinate moves separated by blanks. On return black tells whether Black is to move,
// which is so after an odd number of moves; callers need it for the key.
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
  // EXPECT and not ASSERT, because GoogleTest's ASSERT macros return without a value and so cannot
  // stand in a function that returns a map.
  EXPECT_EQ(book->LoadBook(file).Status, TBookLoad::Loaded);
  bool black = false;
  const TChessBoard b = Play(moves, black);
  // The side goes into the key because a Black-to-move position is filed under its colour-flipped
  // image.
  const TBookKey key = BookKeyOf(b, black);
  std::map<std::string, uint32_t> found;
  for (int k = 0; k < book->RecordCount; ++k)
    if (book->Word(k, 0) == key.PawnHashA && book->Word(k, 1) == key.HashA) {
      // The low 12 bits are origin * 64 + target and the rest is the weight: e2e4 with weight 30
      // is 12 * 64 + 28 = 796 plus 30 << 12, together 123676.
      uint32_t code = book->Word(k, 2) & 4095;
      // A record's move is seen from the White-to-move image, so for Black it has to be mirrored
      // back: e2e4 in the record is e7e5 on the board.
      if (black) code = MirrorBookMove(code);
      // Should a position hold the same move twice, the later record's weight replaces the earlier
      // one.
      found[CoordMoveText(DecodeBookMove(code))] = book->Word(k, 2) >> 12;
    }
  return found;
}

struct TPgEntry {
  const char* Moves;  // the line leading to the position
  // Files and ranks count from 0, so e2 is file 4, rank 1.
  int FromFile, FromRank, ToFile, ToRank;
  uint16_t Weight;
};

// Writes the 16-byte entries of a Polyglot book: key, move, weight and a learn field, all high
// byte first. extraBytes appends that many zero bytes, which makes a file with a cut-off last
// entry when it is no multiple of 16.
void WritePolyglot(const std::filesystem::path& path, const std::vector<TPgEntry>& entries, int extraBytes = 0) {
  std::vector<std::pair<uint64_t, std::vector<uint8_t>>> rows;
  for (const TPgEntry& e : entries) {
    bool black = false;
    const TChessBoard b = Play(e.Moves, black);
    const uint64_t key = PolyglotKey(b, black);
    // Three bits for each coordinate, the target file lowest: e2e4 is 1 << 9 | 4 << 6 | 3 << 3 | 4
    // = 796. The promotion bits above them stay 0.
    const uint16_t move = uint16_t(e.FromRank << 9 | e.FromFile << 6 | e.ToRank << 3 | e.ToFile);
    std::vector<uint8_t> row;
    // From the top byte down, the opposite of PutWord, which writes a book's words low byte first.
    for (int i = 7; i >= 0; --i) row.push_back(uint8_t(key >> (8 * i)));
    row.push_back(uint8_t(move >> 8));
    row.push_back(uint8_t(move));
    row.push_back(uint8_t(e.Weight >> 8));
    row.push_back(uint8_t(e.Weight));
    // The learn field, left at zero.
    row.insert(row.end(), 4, 0);
    rows.push_back({key, row});
  }
  // A Polyglot book is sorted by key. The stable sort keeps the entries of one position in the
  // order of the list, so e2e4 stays before d2d4.
  std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<uint8_t> bytes;
  for (const auto& r : rows) bytes.insert(bytes.end(), r.second.begin(), r.second.end());
  bytes.insert(bytes.end(), size_t(extraBytes), 0);
  WriteBytes(path, bytes);
}

// One line of seven plies with a single branch at the root, d2d4, that leads nowhere. Nine entries
// in seven positions, so each limit of the tool cuts the book at a known place.
const std::vector<TPgEntry> SmallPolyglot = {
    {"", 4, 1, 4, 3, 30},                              // e2e4
    {"", 3, 1, 3, 3, 10},                              // d2d4
    {"", 0, 1, 0, 2, 0},                               // a2a3 with weight 0 is dropped
    {"e2e4", 4, 6, 4, 4, 20},                          // e7e5
    {"e2e4 e7e5", 6, 0, 5, 2, 8},                      // g1f3
    {"e2e4 e7e5 g1f3", 1, 7, 2, 5, 8},                 // b8c6
    {"e2e4 e7e5 g1f3 b8c6", 5, 0, 2, 3, 8},            // f1c4
    {"e2e4 e7e5 g1f3 b8c6 f1c4", 6, 7, 5, 5, 8},       // g8f6
    {"e2e4 e7e5 g1f3 b8c6 f1c4 g8f6", 4, 0, 7, 0, 8},  // O-O written e1h1
};

TEST(FromPolyglot, WalksTheLinesFromTheStart) {
  TScratch dir("tool-polyglot");
  WritePolyglot(dir / "b.bin", SmallPolyglot);
  const TRun r = RunTool({"from-polyglot", (dir / "b.bin").string(), "-o", (dir / "z.bok").string()});
  ASSERT_EQ(r.Exit, 0) << r.Err;
  EXPECT_EQ(BookMoves(dir / "z.bok", ""), (std::map<std::string, uint32_t>{{"e2e4", 30}, {"d2d4", 10}}));
  EXPECT_EQ(BookMoves(dir / "z.bok", "e2e4"), (std::map<std::string, uint32_t>{{"e7e5", 20}}));
  // Polyglot writes castling as the king going to its rook's square, e1h1; the tool has to turn it
  // into e1g1, the form the book uses.
  EXPECT_EQ(BookMoves(dir / "z.bok", "e2e4 e7e5 g1f3 b8c6 f1c4 g8f6"), (std::map<std::string, uint32_t>{{"e1g1", 8}}));
  // Nine entries less a2a3, whose weight of 0 is below the default minimum.
  EXPECT_NE(r.Out.find("8 records"), std::string::npos) << r.Out;
}

TEST(FromPolyglot, PliesAndMinWeightLimitTheWalk) {
  TScratch dir("tool-polyglot-limits");
  WritePolyglot(dir / "b.bin", SmallPolyglot);
  ASSERT_EQ(RunTool({"from-polyglot", (dir / "b.bin").string(), "-o", (dir / "z.bok").string(), "--plies", "2"}).Exit,
            0);
  // With --plies 2 the moves at plies 0 and 1 are kept, so the position after e2e4 has its reply
  // and the one after e7e5 has none.
  EXPECT_EQ(BookMoves(dir / "z.bok", "e2e4").size(), 1u);
  EXPECT_TRUE(BookMoves(dir / "z.bok", "e2e4 e7e5").empty());
  ASSERT_EQ(
      RunTool({"from-polyglot", (dir / "b.bin").string(), "-o", (dir / "z.bok").string(), "--min-weight", "0"}).Exit,
      0);
  // A minimum of 0 lets the weight-0 move in, so the dropping of a2a3 is the default's doing and
  // not a fixed rule.
  EXPECT_EQ(BookMoves(dir / "z.bok", "").count("a2a3"), 1u);
  ASSERT_EQ(
      RunTool({"from-polyglot", (dir / "b.bin").string(), "-o", (dir / "z.bok").string(), "--min-weight", "15"}).Exit,
      0);
  // d2d4 has weight 10 and falls below 15; e2e4 with 30 stays.
  EXPECT_EQ(BookMoves(dir / "z.bok", ""), (std::map<std::string, uint32_t>{{"e2e4", 30}}));
}

// The most likely lines are kept: with room for three moves, e4 (3/4) and
// its continuations win over d4 (1/4).
TEST(FromPolyglot, KeepsTheMostLikelyLinesWhenFull) {
  TScratch dir("tool-polyglot-full");
  WritePolyglot(dir / "b.bin", SmallPolyglot);
  ASSERT_EQ(
      RunTool({"from-polyglot", (dir / "b.bin").string(), "-o", (dir / "z.bok").string(), "--max-records", "3"}).Exit,
      0);
  // e7e5 and g1f3 are the only moves of their positions, so each is as likely as e2e4 before it,
  // 3/4, and both go in before d2d4. The weight is stored as it was, not scaled to the chance.
  EXPECT_EQ(BookMoves(dir / "z.bok", ""), (std::map<std::string, uint32_t>{{"e2e4", 30}}));
  EXPECT_EQ(BookMoves(dir / "z.bok", "e2e4").size(), 1u);
  EXPECT_EQ(BookMoves(dir / "z.bok", "e2e4 e7e5").size(), 1u);
  EXPECT_TRUE(BookMoves(dir / "z.bok", "e2e4 e7e5 g1f3").empty());
}

TEST(FromMoves, WeightsCountTheGames) {
  TScratch dir("tool-moves");
  WriteBytes(dir / "g.txt", {});
  {
    // The inner block ends the stream's life, so the text is flushed to the file before the tool
    // opens it.
    std::ofstream out(dir / "g.txt");
    // Four games: the tag line and the blank lines count for none, the results end a game without
    // being moves, and leading blanks do not matter. Three games open e2e4 and one d2d4; of the
    // three, two go on with e7e5 and one with c7c5.
    out << "[Event \"x\"]\n\ne2e4 e7e5 g1f3 1-0\n\ne2e4 c7c5 *\nd2d4 d7d5\n  e2e4 e7e5 f1c4 1/2-1/2\n";
  }
  const TRun r = RunTool({"from-moves", (dir / "g.txt").string(), "-o", (dir / "z.bok").string()});
  ASSERT_EQ(r.Exit, 0) << r.Err;
  EXPECT_EQ(BookMoves(dir / "z.bok", ""), (std::map<std::string, uint32_t>{{"e2e4", 3}, {"d2d4", 1}}));
  EXPECT_EQ(BookMoves(dir / "z.bok", "e2e4"), (std::map<std::string, uint32_t>{{"e7e5", 2}, {"c7c5", 1}}));
  EXPECT_EQ(BookMoves(dir / "z.bok", "e2e4 e7e5"), (std::map<std::string, uint32_t>{{"g1f3", 1}, {"f1c4", 1}}));
  // With one ply only the first move of each game is counted, so the position after e2e4 gets no
  // record although games went on from it.
  ASSERT_EQ(RunTool({"from-moves", (dir / "g.txt").string(), "-o", (dir / "z.bok").string(), "--plies", "1"}).Exit, 0);
  EXPECT_TRUE(BookMoves(dir / "z.bok", "e2e4").empty());
}

// A line may hold SAN as PGN readers take it, its origins over-named or in
// the long form, with move numbers between the moves.
TEST(FromMoves, SanLinesAsPgnReadersTakeThem) {
  TScratch dir("tool-moves-san");
  // The unnamed stream closes at the end of the statement, before the tool runs. Ng1f3 and Ngf3
  // name the same move, as do Nb8-c6 and N8c6, so the first two games add up to weight 2 until
  // only the second goes on with Bf1c4.
  std::ofstream(dir / "g.txt") << "1. e4 e5 2. Ng1f3 Nb8-c6 1-0\ne4 e5 Ngf3 N8c6 3. Bf1c4 *\n1. d4 1... d5 *\n";
  const TRun r = RunTool({"from-moves", (dir / "g.txt").string(), "-o", (dir / "z.bok").string()});
  ASSERT_EQ(r.Exit, 0) << r.Err;
  EXPECT_EQ(BookMoves(dir / "z.bok", ""), (std::map<std::string, uint32_t>{{"e2e4", 2}, {"d2d4", 1}}));
  EXPECT_EQ(BookMoves(dir / "z.bok", "e2e4 e7e5 g1f3"), (std::map<std::string, uint32_t>{{"b8c6", 2}}));
  EXPECT_EQ(BookMoves(dir / "z.bok", "e2e4 e7e5 g1f3 b8c6"), (std::map<std::string, uint32_t>{{"f1c4", 1}}));
  EXPECT_EQ(BookMoves(dir / "z.bok", "d2d4"), (std::map<std::string, uint32_t>{{"d7d5", 1}}));
  // A wrong origin is still refused.
  std::ofstream(dir / "bad.txt") << "1. e4 e5 2. Nb1f3 *\n";
  // The knight on b1 cannot reach f3, so the origin given contradicts the move. The message counts
  // moves and not words: 1. and 2. are skipped, which makes Nb1f3 move 3.
  const TRun bad = RunTool({"from-moves", (dir / "bad.txt").string(), "-o", (dir / "y.bok").string()});
  EXPECT_EQ(bad.Exit, 1);
  EXPECT_NE(bad.Err.find("line 1, move 3: illegal move 'Nb1f3'"), std::string::npos) << bad.Err;
}

// Neither a line nor a word is held whole: a line runs on past the plies a
// book keeps, and a word of a megabyte of NULs is quoted by its start.
TEST(FromMoves, ALineOrAWordIsReadOnlyAsFarAsItCounts) {
  TScratch dir("tool-moves-long");
  // Writes a first line with 100000 words that are no moves after its two good ones, and a second
  // line whose second move is the caller's. With --plies 2 the junk lies past the last ply wanted,
  // while the caller's word is still within it.
  auto run = [&](const std::string& secondLine) {
    {
      std::ofstream out(dir / "g.txt", std::ios::binary);
      out << "e2e4 e7e5";
      for (int i = 0; i < 100000; ++i) out << " junk";
      out << "\nd2d4 " << secondLine << "\n";
    }
    return RunTool({"from-moves", (dir / "g.txt").string(), "-o", (dir / "z.bok").string(), "--plies", "2"});
  };
  // A single word of 1048576 NUL bytes, which must be refused as a move without being echoed in
  // full.
  const TRun r = run(std::string(size_t(1) << 20, '\0'));
  EXPECT_EQ(r.Exit, 1);
  std::string nuls;
  // The doubled backslash makes this the four characters of an escape, as the message prints them,
  // and not a NUL. Twelve bytes are quoted, then three dots.
  for (int i = 0; i < 12; ++i) nuls += "\\x00";
  EXPECT_NE(r.Err.find("line 2, move 2: illegal move '" + nuls + "...'"), std::string::npos) << r.Err;
  // The bound holds for the whole message, so its length does not follow the length of the word.
  EXPECT_LT(r.Err.size(), 200u);
  const TRun ok = run("d7d5");
  ASSERT_EQ(ok.Exit, 0) << ok.Err;
  EXPECT_EQ(BookMoves(dir / "z.bok", ""), (std::map<std::string, uint32_t>{{"e2e4", 1}, {"d2d4", 1}}));
  EXPECT_EQ(BookMoves(dir / "z.bok", "d2d4"), (std::map<std::string, uint32_t>{{"d7d5", 1}}));
}

// pgn-extract writes promotions in upper case; the piece must be kept for the
// rest of the game (a8c7 is a knight's move), though the book cannot hold
// the under-promotion itself.
TEST(FromMoves, UpperCasePromotionFromPgnExtract) {
  TScratch dir("tool-moves-promotion");
  std::ofstream(dir / "g.txt") << "e2e4 d7d5 e4d5 c7c6 d5c6 g8f6 c6b7 b8d7 b7a8N e7e6 a8c7 1-0\n";
  const TRun r = RunTool({"from-moves", (dir / "g.txt").string(), "-o", (dir / "z.bok").string()});
  ASSERT_EQ(r.Exit, 0) << r.Err;
  // A book move is two squares in 12 bits, with no place for the promotion piece, so the position
  // before b7a8 stays without a record rather than getting a move that would mean something else.
  EXPECT_TRUE(BookMoves(dir / "z.bok", "e2e4 d7d5 e4d5 c7c6 d5c6 g8f6 c6b7 b8d7").empty());
  // The game is still followed after the skipped move, and a8c7 is legal only if the piece on a8
  // really became a knight.
  EXPECT_EQ(BookMoves(dir / "z.bok", "e2e4 d7d5 e4d5 c7c6 d5c6 g8f6 c6b7 b8d7 b7a8n e7e6"),
            (std::map<std::string, uint32_t>{{"a8c7", 1}}));
}

// Bad input: a clear message, a non-zero exit and the old book untouched.
struct TBadCase {
  const char* Name;
  std::vector<std::string> Args;  // "IN" and "OUT" stand for the files
  const char* Input;              // text of IN, or nullptr for a truncated Polyglot file
  // 1 when the input's content is at fault, 2 when the command line or a path is.
  int Exit;
  const char* Message;
};

class BadInput : public testing::TestWithParam<TBadCase> {};

// The output file exists beforehand with three bytes that are no book, so a tool that opened it
// too early would be seen to have emptied or changed its size.
TEST_P(BadInput, ClearMessageAndNoDamage) {
  const TBadCase& c = GetParam();
  TScratch dir(std::string("tool-bad-") + c.Name);
  const auto in = dir / "in";
  const auto out = dir / "out.bok";
  if (c.Input) {
    std::ofstream(in) << c.Input;
  } else {
    // Nine entries of 16 bytes and 7 more make 151 bytes, which is no multiple of 16.
    WritePolyglot(in, SmallPolyglot, 7);
  }
  WriteBytes(out, {1, 2, 3});
  std::vector<std::string> args;
  // Only an argument that is exactly IN or OUT is replaced; OUT.none passes through as it is and
  // names a file that does not exist.
  for (const std::string& a : c.Args) args.push_back(a == "IN" ? in.string() : a == "OUT" ? out.string() : a);
  const TRun r = RunTool(args);
  EXPECT_EQ(r.Exit, c.Exit);
  EXPECT_NE(r.Err.find(c.Message), std::string::npos) << r.Err;
  EXPECT_EQ(std::filesystem::file_size(out), 3u);
  // No temporary file may be left beside the output after a failure.
  for (const auto& e : std::filesystem::directory_iterator(dir.Folder))
    EXPECT_EQ(e.path().string().find(".tmp-"), std::string::npos) << e.path();
}

// In aliased_square the letters lie outside a..h, yet in 16 * rank + file arithmetic 'U' - 'a' is
// -12: U3 gives 2 * 16 - 12 = 20, which is e2, and U5 gives 52, which is e4. Without a range check
// it would pass as e2e4. In bad_option, --min-weight is an option of from-polyglot and unknown to
// from-moves; too_many asks for one record above BookMaxRecords.
INSTANTIATE_TEST_SUITE_P(
    Tool, BadInput,
    testing::Values(
        TBadCase{"truncated", {"from-polyglot", "IN", "-o", "OUT"}, nullptr, 1, "truncated Polyglot book"},
        TBadCase{"empty_polyglot", {"from-polyglot", "IN", "-o", "OUT"}, "", 1, "no usable move"},
        TBadCase{"illegal", {"from-moves", "IN", "-o", "OUT"}, "e2e4 e7e5\ne2e4 e2e4\n", 1, "line 2, move 2"},
        TBadCase{"garbage", {"from-moves", "IN", "-o", "OUT"}, "e2e4 hello\n", 1, "illegal move 'hello'"},
        TBadCase{"aliased_square", {"from-moves", "IN", "-o", "OUT"}, "U3U5\n", 1, "illegal move 'U3U5'"},
        TBadCase{"no_games", {"from-moves", "IN", "-o", "OUT"}, "[Event \"x\"]\n\n", 1, "no moves"},
        TBadCase{"too_many", {"from-moves", "IN", "-o", "OUT", "--max-records", "26667"}, "e2e4\n", 2, "exceeds"},
        TBadCase{"no_output", {"from-moves", "IN"}, "e2e4\n", 2, "no output"},
        TBadCase{"bad_plies", {"from-moves", "IN", "-o", "OUT", "--plies", "0"}, "e2e4\n", 2, "--plies"},
        TBadCase{"bad_option", {"from-moves", "IN", "-o", "OUT", "--min-weight", "3"}, "e2e4\n", 2, "unknown"},
        TBadCase{"missing_input", {"from-polyglot", "OUT.none", "-o", "OUT"}, "", 2, "OUT.none"},
        TBadCase{"bad_command", {"make", "IN"}, "", 2, "unknown command"}),
    [](const testing::TestParamInfo<TBadCase>& i) { return std::string(i.param.Name); });

// Paths that cannot be used: refused before any work, with the path and
// the reason once, exit 2 (1 for bad content), and nothing in the folder or
// on the devices changed. In Args and Message, {name} stands for a file of
// the folder.
struct TPathCase {
  const char* Name;
  std::vector<std::string> Args;
  int Exit;
  // Has to occur in the error stream exactly once, after its {name} parts are expanded.
  std::string Message;
};

// What each entry of a folder is: its type, a symbolic link's target and a
// small file's bytes (a large file's size).
std::map<std::string, std::string> Snapshot(const std::filesystem::path& folder) {
  std::map<std::string, std::string> entries;
  for (const auto& e : std::filesystem::directory_iterator(folder)) {
    // symlink_status looks at the link itself; status would follow it, and a dangling link would
    // then show as a missing file.
    const auto status = std::filesystem::symlink_status(e.path());
    std::string& what = entries[e.path().filename().string()];
    what = std::to_string(int(status.type()));
    if (std::filesystem::is_symlink(status)) {
      what += " -> " + std::filesystem::read_symlink(e.path()).string();
    } else if (std::filesystem::is_regular_file(status) && std::filesystem::file_size(e.path()) > (1 << 20)) {
      what += " " + std::to_string(std::filesystem::file_size(e.path()));
    } else if (std::filesystem::is_regular_file(status)) {
      // Reached for regular files only: opening a FIFO to read would block for want of a writer,
      // so a FIFO is recorded by its type alone.
      std::ifstream in(e.path(), std::ios::binary);
      what += " " + std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
  }
  return entries;
}

class BadPath : public testing::TestWithParam<TPathCase> {};

// Every case gets the same folder with one of each awkward kind of path, so a case only has to
// name what it uses. Two snapshots around the call prove that nothing was added, removed or
// rewritten.
TEST_P(BadPath, RefusedOnceWithTheReasonAndNothingChanged) {
  const TPathCase& c = GetParam();
  TScratch dir(std::string("tool-path-") + c.Name);
  std::ofstream(dir / "games.txt") << "e2e4 e7e5\n";
  // The second word carries a raw escape byte that starts a terminal control sequence; the message
  // may only show it in written-out form.
  std::ofstream(dir / "control.txt") << "e2e4 e\x1b[2Jx\n";
  WritePolyglot(dir / "book.bin", SmallPolyglot);
  // A count word of 0 is a complete book, so the show cases get past loading and fail on what they
  // are meant to fail on.
  WriteBytes(dir / "out.bok", {0, 0, 0, 0});  // a book without records
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
  std::filesystem::create_directory(dir / "folder");
  // The target is relative to the folder and does not exist.
  std::filesystem::create_symlink("nowhere", dir / "dangling");
  // Both the symbolic and the hard link lead to games.txt under another name, so comparing path
  // texts would not reveal that input and output are one file.
  std::filesystem::create_symlink("games.txt", dir / "games-link");
  std::filesystem::create_hard_link(dir / "games.txt", dir / "games-hard");
  {
    std::ofstream(dir / "huge.bin");
    // Growing the file by its size writes no data, so a file one entry over the limit costs little
    // time.
    std::filesystem::resize_file(dir / "huge.bin", uint64_t(PolyglotMaxBytes) + PolyglotEntryBytes);
  }
  // Puts the full path in the folder in place of each {name}, as often as one is found:
  // {none/out.bok} becomes a path whose parent folder is missing. Text without braces, such as
  // /dev/null, is returned unchanged.
  const auto expand = [&](std::string text) {
    for (size_t at; (at = text.find('{')) != std::string::npos;) {
      const size_t end = text.find('}', at);
      text.replace(at, end - at + 1, (dir / text.substr(at + 1, end - at - 1)).string());
    }
    return text;
  };
  std::vector<std::string> args;
  for (const std::string& a : c.Args) args.push_back(expand(a));
  // Taken after the last file is set up and just before the call, so any difference later is the
  // tool's doing.
  const auto before = Snapshot(dir.Folder);

  const TRun r = RunTool(args);
  EXPECT_EQ(r.Exit, c.Exit) << r.Err;
  const std::string message = expand(c.Message);
  const size_t at = r.Err.find(message);
  EXPECT_NE(at, std::string::npos) << r.Err;
  // Looks for a second copy behind the first. If there was no first one, at + 1 wraps round to 0
  // and this search finds nothing either, so only the check above fails.
  EXPECT_EQ(r.Err.find(message, at + 1), std::string::npos) << "said twice: " << r.Err;
  // The cast matters where char is signed: a byte above 127 would be negative and count as a
  // control byte.
  for (const char ch : r.Err) EXPECT_TRUE(ch == '\n' || uint8_t(ch) >= ' ') << "raw control byte in " << r.Err;
  EXPECT_EQ(r.Out, "");
  EXPECT_EQ(Snapshot(dir.Folder), before);
  // A tool that renamed a finished file over its output path could, with enough rights, replace
  // the device by a regular file; the snapshot does not cover /dev.
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
}

// The system's own text for the error, so the cases do not depend on its wording.
const std::string NoSuchFile = std::strerror(ENOENT);
const std::string IsAFolder = std::strerror(EISDIR);

// Exit 2 marks a path that cannot be used, 1 a file that opens but holds something wrong, as with
// the control bytes in a move or a FEN and the oversized book. Where a control byte is involved,
// Args holds the raw byte and Message its escape as text, with the backslash doubled. The output
// cases cover a file that is the input by path, by symbolic link and by hard link.
INSTANTIATE_TEST_SUITE_P(
    Tool, BadPath,
    testing::Values(
        TPathCase{"output_fifo", {"from-moves", "{games.txt}", "-o", "{fifo}"}, 2, "{fifo}: not a regular file"},
        TPathCase{
            "output_dev_null", {"from-moves", "{games.txt}", "-o", "/dev/null"}, 2, "/dev/null: not a regular file"},
        TPathCase{
            "output_dev_full", {"from-polyglot", "{book.bin}", "-o", "/dev/full"}, 2, "/dev/full: not a regular file"},
        TPathCase{"output_folder", {"from-moves", "{games.txt}", "-o", "{folder}"}, 2, "{folder}: " + IsAFolder},
        TPathCase{"output_dangling_link",
                  {"from-moves", "{games.txt}", "-o", "{dangling}"},
                  2,
                  "{dangling}: a symbolic link to nothing usable: " + NoSuchFile},
        TPathCase{"output_is_input",
                  {"from-moves", "{games.txt}", "-o", "{games.txt}"},
                  2,
                  "{games.txt}: the same file as the input"},
        TPathCase{"output_links_to_input",
                  {"from-moves", "{games.txt}", "-o", "{games-link}"},
                  2,
                  "{games-link}: the same file as the input"},
        TPathCase{"output_hard_link_of_input",
                  {"from-moves", "{games-hard}", "-o", "{games.txt}"},
                  2,
                  "{games.txt}: the same file as the input"},
        TPathCase{"output_in_missing_folder",
                  {"from-moves", "{games.txt}", "-o", "{none/out.bok}"},
                  2,
                  "{none/out.bok}: " + NoSuchFile},
        TPathCase{"input_fifo_moves", {"from-moves", "{fifo}", "-o", "{out.bok}"}, 2, "{fifo}: not a regular file"},
        TPathCase{
            "input_fifo_polyglot", {"from-polyglot", "{fifo}", "-o", "{out.bok}"}, 2, "{fifo}: not a regular file"},
        TPathCase{"input_fifo_show", {"show", "{fifo}"}, 2, "{fifo}: not a regular file"},
        TPathCase{
            "input_folder_polyglot", {"from-polyglot", "{folder}", "-o", "{out.bok}"}, 2, "{folder}: " + IsAFolder},
        TPathCase{"input_folder_show", {"show", "{folder}"}, 2, "{folder}: " + IsAFolder},
        TPathCase{"input_device", {"from-moves", "/dev/null", "-o", "{out.bok}"}, 2, "/dev/null: not a regular file"},
        TPathCase{
            "input_missing", {"from-moves", "{missing.txt}", "-o", "{out.bok}"}, 2, "{missing.txt}: " + NoSuchFile},
        TPathCase{"input_missing_show", {"show", "{missing.bok}"}, 2, "{missing.bok}: " + NoSuchFile},
        TPathCase{"control_bytes_in_a_name", {"show", "{bell\x07.bok}"}, 2, "{bell\\x07.bok}: " + NoSuchFile},
        TPathCase{"control_bytes_in_a_move",
                  {"from-moves", "{control.txt}", "-o", "{out.bok}"},
                  1,
                  "illegal move 'e\\x1b[2Jx'"},
        TPathCase{"control_bytes_in_a_fen",
                  {"show", "{out.bok}", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBN\x07 w"},
                  1,
                  "unexpected character '\\x07'"},
        TPathCase{"polyglot_too_large",
                  {"from-polyglot", "{huge.bin}", "-o", "{out.bok}"},
                  1,
                  "bytes is more than the " + std::to_string(PolyglotMaxBytes)}),
    [](const testing::TestParamInfo<TPathCase>& i) { return std::string(i.param.Name); });

// A symbolic link is written through: the file it names gets the book and
// keeps its permissions; the link stays.
TEST(BookOutput, ASymbolicLinkIsWrittenThrough) {
  TScratch dir("tool-path-link");
  std::ofstream(dir / "games.txt") << "e2e4 e7e5\n";
  std::filesystem::create_directory(dir / "books");
  WriteBytes(dir / "books" / "z.bok", {1, 2, 3});
  // Readable by the owner only, which a newly created file would not usually be, so lost
  // permissions would show.
  std::filesystem::permissions(dir / "books" / "z.bok", std::filesystem::perms(0600));
  std::filesystem::create_symlink("books/z.bok", dir / "link.bok");
  const TRun r = RunTool({"from-moves", (dir / "games.txt").string(), "-o", (dir / "link.bok").string()});
  ASSERT_EQ(r.Exit, 0) << r.Err;
  EXPECT_EQ(std::filesystem::read_symlink(dir / "link.bok"), "books/z.bok");
  EXPECT_EQ(BookMoves(dir / "books" / "z.bok", ""), (std::map<std::string, uint32_t>{{"e2e4", 1}}));
  EXPECT_EQ(std::filesystem::status(dir / "books" / "z.bok").permissions(), std::filesystem::perms(0600));
  // The book is the only entry of its folder, so no temporary file stayed next to the link's
  // target.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "books"), {}), 1);
}

TEST(WriteBookFile, RefusesMoreThanTheLimit) {
  TScratch dir("tool-limit");
  std::string error;
  // The records keep their default content, so only their number is on trial here.
  EXPECT_FALSE(WriteBookFile(dir / "z.bok", std::vector<TBookRecord>(BookMaxRecords + 1), error));
  EXPECT_NE(error.find("26666"), std::string::npos);
  // The refusal comes before any file is created, not after a partial write.
  EXPECT_FALSE(std::filesystem::exists(dir / "z.bok"));
  EXPECT_TRUE(WriteBookFile(dir / "z.bok", std::vector<TBookRecord>(BookMaxRecords), error)) << error;
  // The limit itself is allowed: 4 bytes of count and 26666 * 12 bytes of records are 319996.
  EXPECT_EQ(std::filesystem::file_size(dir / "z.bok"), uint64_t(4 + BookMaxRecords * BookRecordBytes));
}

TEST(Help, GivesTheDefaultOfEachOption) {
  const TRun r = RunTool({"--help"});
  ASSERT_EQ(r.Exit, 0);
  // The expected numbers come from the options' own defaults and from BookMaxRecords, so a changed
  // default that the help text does not follow fails here. The spacing of the first two lines is
  // compared as well.
  const TBuildOptions defaults;
  EXPECT_NE(r.Out.find("--plies N        follow the lines to at most N plies, 1..500 (default " +
                       std::to_string(defaults.Plies) + ")"),
            std::string::npos)
      << r.Out;
  EXPECT_NE(r.Out.find("--max-records N  keep at most N records (default " + std::to_string(BookMaxRecords)),
            std::string::npos)
      << r.Out;
  EXPECT_NE(r.Out.find("(default " + std::to_string(defaults.MinWeight) + ")"), std::string::npos) << r.Out;
}

TEST(Show, ListsTheMovesWithTheirChances) {
  TScratch dir("tool-show");
  WritePolyglot(dir / "b.bin", SmallPolyglot);
  ASSERT_EQ(RunTool({"from-polyglot", (dir / "b.bin").string(), "-o", (dir / "z.bok").string()}).Exit, 0);
  TRun r = RunTool({"show", (dir / "z.bok").string()});
  ASSERT_EQ(r.Exit, 0) << r.Err;
  // At ply 0 the probe draws 0..40: 30/41 for e4, and the last move also
  // takes the top value, 11/41.
  EXPECT_NE(r.Out.find("e4      e2e4   weight      30  chance 73.2%"), std::string::npos) << r.Out;
  EXPECT_NE(r.Out.find("d4      d2d4   weight      10  chance 26.8%"), std::string::npos) << r.Out;
  // Black is to move after e2e4; the list has to show the reply as e7e5, not as the mirrored e2e4
  // of the record.
  r = RunTool({"show", (dir / "z.bok").string(), "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1"});
  EXPECT_NE(r.Out.find("e5      e7e5"), std::string::npos) << r.Out;
  r = RunTool(
      {"show", (dir / "z.bok").string(), "r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq - 4 4"});
  // White's fourth move is ply 6, past the plies where the book is never left, so the list also
  // has to offer leaving it.
  EXPECT_NE(r.Out.find("O-O     e1g1"), std::string::npos) << r.Out;
  EXPECT_NE(r.Out.find("leave the book"), std::string::npos) << r.Out;
  // A file that is missing gives exit 2, a FEN that cannot be read gives 1, the same split as for
  // the other commands.
  EXPECT_EQ(RunTool({"show", (dir / "none.bok").string()}).Exit, 2);
  EXPECT_EQ(RunTool({"show", (dir / "z.bok").string(), "not a fen"}).Exit, 1);
}

// The chances shown are the ones the probe plays by: two moves of equal
// weight are played 1:2, with and without the leave.
TEST(Show, TheChancesAreTheProbes) {
  TScratch dir("tool-show-chances");
  bool white = true;
  const TChessBoard start = BoardOf("", white);
  WriteBytes(dir / "z.bok", BookBytes({RecordFor(start, Code("e2", "e4"), 1), RecordFor(start, Code("d2", "d4"), 1)}));
  const TRun r = RunTool({"show", (dir / "z.bok").string()});
  ASSERT_EQ(r.Exit, 0) << r.Err;
  // The weights add up to 2 and the draw is 0..2: only 0 picks the first move, while 1 and 2 both
  // fall to the last one. The order of the records therefore decides who gets the extra share.
  EXPECT_NE(r.Out.find("e2e4   weight       1  chance 33.3%"), std::string::npos) << r.Out;
  EXPECT_NE(r.Out.find("d2d4   weight       1  chance 66.7%"), std::string::npos) << r.Out;
  // Past ply 4 the leave is the last candidate: 1, 1 and 3 + 1 of 6.
  const TRun late =
      RunTool({"show", (dir / "z.bok").string(), "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 4"});
  // The pieces stand as at the start; only the move number 4 in the FEN makes this ply 6 and
  // brings in the leave with its weight of 3.
  EXPECT_NE(late.Out.find("e2e4   weight       1  chance 16.7%"), std::string::npos) << late.Out;
  EXPECT_NE(late.Out.find("d2d4   weight       1  chance 16.7%"), std::string::npos) << late.Out;
  EXPECT_NE(late.Out.find("leave the book: chance 66.7%"), std::string::npos) << late.Out;

  TChessBook book;
  ASSERT_EQ(book.LoadBook(dir / "z.bok").Status, TBookLoad::Loaded);
  TRandom generator(2024);
  constexpr int Probes = 30000;
  int e4 = 0, d4 = 0, none = 0;
  for (int i = 0; i < Probes; ++i) {
    // The same file is probed at ply 0 and level 0, where leaving is impossible, so none has to
    // stay 0 and the other two counts share all the draws.
    const TMove m = book.ProbeBook(start, 0, 0, White, generator);
    (m == TMove(E2 * 128 + E4) ? e4 : m == TMove(D2 * 128 + D4) ? d4 : none)++;
  }
  EXPECT_EQ(none, 0);
  // With 30000 draws the standard deviation of the share is about 0.0027, so 0.01 leaves room for
  // chance but not for an even split. The fixed seed makes the outcome repeatable.
  EXPECT_NEAR(double(e4) / Probes, 1.0 / 3, 0.01);
  EXPECT_NEAR(double(d4) / Probes, 2.0 / 3, 0.01);
}

}  // namespace
