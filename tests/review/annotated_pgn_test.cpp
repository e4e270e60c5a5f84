// The annotated games the review writes from hostile input: valid PGN that
// pgn-extract reads back, game for game and move for move, with nothing
// from the input that could end a comment, hide a game or reach a terminal.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "core/notation.h"
#include "game/pgn_games.h"
#include "review/pgn_review.h"
#include "tests/book/book_files.h"
#include "tests/game/pgn_extract.h"
#include "tests/review/scripted_analyser.h"

namespace {

using namespace std::string_literals;  // the texts hold NULs

struct TReviewed {
  std::string Pgn;                              // every game's annotated text
  std::vector<std::vector<std::string>> Moves;  // each game's reviewed moves, as coordinates
  std::vector<std::string> Problems;
};

// The file reviewed game by game; a first move Qf2 is judged a blunder
// against the stalemating Qf7, so that a variation is written.
TReviewed ReviewFile(const std::string& file) {
  std::istringstream in(file);
  TPgnGameReader reader(in);
  TReviewed all;
  std::string text;
  while (reader.Next(text)) {
    if (!HoldsPgnGame(text)) continue;
    TScriptedAnalyser analyser;
    if (text.find("1. Qf2") != std::string::npos) {
      analyser.Script[0] = {CentipawnScore(900), {"Qf7"}};
      analyser.Script[1] = {CentipawnScore(0), {}};
    }
    const TPgnReview r = ReviewPgnText(analyser, text, {});
    all.Pgn += r.Pgn;
    all.Problems.push_back(r.Problem);
    std::vector<std::string>& moves = all.Moves.emplace_back();
    for (const TPlyReview& p : r.Review.Plies) moves.push_back(CoordMoveText(p.Move));
  }
  return all;
}

const std::string Stalemate = "[FEN \"7k/8/6K1/8/8/8/8/5Q2 w - - 0 1\"]\n\n1. Qf7 1/2-1/2\n\n";

std::vector<std::string> HostileGames() {
  return {
      "[Event \"moves in the result\"]\n[Result \"1. e4 e5 2. Bc4 Nc6 3. Qh5 Nf6 4. Qxf7# 1-0\"]\n\n1. e4 e5\n\n"s,
      "[Event \"a brace as the result\"]\n[Result \"{\"]\n\n1. d4 d5\n\n"s,
      "[Event \"names\"]\n[Bl\0ack \"x\"]\n[9x \"y\"]\n[White \"W\x1b"
      "c\b\"]\n\n1. e4 e5 2. Nf3 *\n\n"s,
      Stalemate,
      "[Event \"a stalemate in the line\"]\n[FEN \"7k/8/6K1/8/8/8/8/5Q2 w - - 0 1\"]\n\n1. Qf2 1/2-1/2\n\n"s,
      "[Event \"control bytes in a move\"]\n\n1. e4 e\x1b"
      "c\0} 2. Nf3 *\n\n"s,
  };
}

std::string OneLine(std::string text) {
  std::replace(text.begin(), text.end(), '\n', ' ');
  return text;
}

TEST(AnnotatedPgn, HostileGamesAreWrittenAsValidPgn) {
  std::string file;
  for (const std::string& g : HostileGames()) file += g;
  TReviewed r = ReviewFile(file);
  ASSERT_EQ(r.Moves.size(), HostileGames().size());
  const std::string flat = OneLine(r.Pgn);
  // Only the four results end the moves; the bad ones are told in a comment.
  EXPECT_NE(r.Pgn.find("[Result \"*\"]\n[Annotator"), std::string::npos) << r.Pgn;
  EXPECT_NE(flat.find("{ The result \"1. e4 e5 2. Bc4 Nc6 3. Qh5 Nf6 4. Qxf7# 1-0\" is not a PGN result. } *"),
            std::string::npos)
      << r.Pgn;
  EXPECT_NE(flat.find("{ The result \" \" is not a PGN result. } *"), std::string::npos) << r.Pgn;
  // Tags with names PGN does not allow are left out.
  EXPECT_EQ(r.Pgn.find("[Bl"), std::string::npos);
  EXPECT_EQ(r.Pgn.find("[9x"), std::string::npos);
  // No stalemate mark after a move or in a variation.
  EXPECT_EQ(r.Pgn.find("Qf7="), std::string::npos) << r.Pgn;
  EXPECT_NE(flat.find("1. Qf7 { [%eval 0.00] } 1/2-1/2"), std::string::npos) << r.Pgn;
  EXPECT_NE(flat.find("Qf7 was best. } (1. Qf7) 1/2-1/2"), std::string::npos) << r.Pgn;
  // No control byte but the line ends; the bad move is quoted escaped.
  for (const char c : r.Pgn) EXPECT_TRUE(c == '\n' || static_cast<unsigned char>(c) >= ' ') << int(c);
  EXPECT_EQ(r.Problems[5], "move 1... e\\x1bc\\x00 cannot be played; reviewed up to the move before it");
  EXPECT_NE(flat.find("1... e\\x1bc\\x00, cannot be played"), std::string::npos) << r.Pgn;

  const std::filesystem::path reader = FindPgnExtract();
  ASSERT_FALSE(reader.empty()) << "pgn-extract is not installed (scripts/install-deps installs it)";
  TScratch dir("annotated-pgn");
  std::ofstream(dir / "review.pgn", std::ios::binary) << r.Pgn;
  std::ostringstream command;
  command << reader << " -s -Wuci --notags --nocomments --novars --nonags --noresults -l " << dir / "log.txt"
          << " -o " << dir / "moves.txt"
          << " " << dir / "review.pgn";
  ASSERT_EQ(std::system(command.str().c_str()), 0) << command.str();
  EXPECT_EQ(Slurp(dir / "log.txt"), "");
  // pgn-extract writes each game's moves, then an empty line.
  std::vector<std::vector<std::string>> read;
  std::istringstream lines(Slurp(dir / "moves.txt"));
  bool inGame = false;
  for (std::string line; std::getline(lines, line);) {
    if (line.empty()) {
      inGame = false;
      continue;
    }
    if (!inGame) read.emplace_back();
    inGame = true;
    std::istringstream words(line);
    for (std::string w; words >> w;) read.back().push_back(w);
  }
  EXPECT_EQ(read, r.Moves);
}

}  // namespace
