// Hostile game files: every game pgn-extract reads is read here too, each
// one whole and apart from its neighbours.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/fen.h"
#include "core/make_move.h"
#include "core/move_input.h"
#include "game/pgn_games.h"
#include "game/pgn_input.h"
#include "tests/book/book_files.h"
#include "tests/game/pgn_extract.h"

namespace {

constexpr size_t AllMoves = 100000;

std::string Repeated(const std::string& text, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += text;
  return all;
}

struct TReadGame {
  std::vector<std::string> Moves;  // as played: every token a legal move
  bool TooLong = false;
  bool AllPlayed = true;
};

// The games of a file as the review takes them: the texts of the game
// reader that hold a game, replayed from their start.
std::vector<TReadGame> ReadGames(const std::string& file) {
  std::istringstream in(file);
  TPgnGameReader reader(in);
  std::vector<TReadGame> games;
  std::string text;
  while (reader.Next(text)) {
    const TPgnGame pgn = ReadFirstPgnGame(text, AllMoves);
    if (!pgn.HoldsGame() && pgn.AllTags.empty() && pgn.OpenTagLine == 0) continue;
    TReadGame game;
    game.TooLong = reader.TooLong();
    TChessBoard board;
    const TFenCheck start = SetupFromOutsideFen(board, pgn.HasFen ? pgn.Fen : std::string(StartFen));
    bool black = !start.WhiteToMove;
    game.AllPlayed = start.Ok && pgn.OpenTagLine == 0;
    for (const std::string& token : pgn.Moves) {
      const TMove m = MoveOfText(board, black, token);
      if (m == NoMove) {
        game.AllPlayed = false;
        break;
      }
      game.Moves.push_back(token);
      MakeMove(board, m);
      black = !black;
    }
    games.push_back(std::move(game));
  }
  return games;
}

struct TPgnExtractRead {
  int Games = -1;   // the games it writes out, -1 when it fails
  std::string Log;  // its complaints
};

TPgnExtractRead PgnExtractRead(const std::filesystem::path& reader, const TScratch& dir, const std::string& file) {
  const auto games = dir / "games.pgn", out = dir / "out.pgn", log = dir / "log.txt";
  std::ofstream(games, std::ios::binary) << file;
  std::ostringstream command;
  // Its running count goes to standard error.
  command << reader << " -s -l " << log << " -o " << out << " " << games << " 2>" << (dir / "progress.txt");
  TPgnExtractRead r;
  if (std::system(command.str().c_str()) != 0) return r;
  r.Log = Slurp(log);
  const std::string read = Slurp(out);
  r.Games = 0;
  for (size_t at = read.find("[Event "); at != std::string::npos; at = read.find("[Event ", at + 1))
    if (at == 0 || read[at - 1] == '\n') ++r.Games;  // not one quoted in a comment
  return r;
}

struct THostileFile {
  const char* Name;
  std::string Text;
  int Games;
};

std::vector<THostileFile> HostileFiles() {
  const std::string game = "[Event \"e\"]\n[White \"w\"]\n\n1. e4 e5 2. Nf3 Nc6 1-0\n\n";
  return {
      {"no_tags", "1. e4 e5 2. Nf3 1-0\n\n1. d4 d5 0-1\n1. c4 *\n", 3},
      {"brace_in_a_value", "[Event \"a{\"]\n\n1. e4 e5 1-0\n\n[White \"}{\"]\n\n1. d4 d5 0-1\n" + game, 3},
      {"brace_as_the_result", "[Result \"{\"]\n\n1. e4 e5 *\n\n" + game + game, 3},
      {"bracket_in_a_value", "[Event \"a]b[\"]\n\n1. e4 *\n\n" + game, 2},
      {"escape_line_with_a_brace", "% note {\n[Event \"a\"]\n\n1. e4 *\n%{\n" + game + "%}\n" + game, 3},
      {"tags_and_moves_on_a_line", "[Event \"a\"] [White \"b\"] 1. e4 e5 1-0 [Event \"c\"] 1. d4 0-1 1. c4 *", 3},
      {"cr_line_ends", Repeated("[Event \"e\"]\r[White \"w\"]\r\r1. e4 e5\r2. Nf3 Nc6 1-0\r\r", 10), 10},
      {"escape_lines_inside_the_moves", Repeated("[Event \"e\"]\n\n1. e4 e5\n% [Event \"x\"] {\n2. Nf3 1-0\n\n", 3), 3},
      {"crlf_line_ends", Repeated("[Event \"e\"]\r\n\r\n1. e4 e5 2. Nf3 Nc6 1-0\r\n\r\n", 4), 4},
      {"byte_order_mark", "\xEF\xBB\xBF" + game + game, 2},
      {"a_result_in_a_comment_or_variation", "1. e4 {1-0 [Event \"x\"]} e5 (1... d5 0-1) 2. Nf3 *\n" + game, 2},
      {"a_comment_between_games", game + "{between}\n\n" + game, 2},
      {"results_without_spaces", "1. e4 e5 1-0\n[Event \"b\"]1. d4 d5 1/2-1/2[Event \"c\"]\n1. c4 *\n", 3},
      {"many_games_on_one_line", Repeated("1. e4 e5 2. Nf3 Nc6 1-0 ", 200000) + "\n", 200000},
  };
}

TEST(PgnGameReader, ReadsEveryGameOfAHostileFileAsPgnExtractDoes) {
  const std::filesystem::path reader = FindPgnExtract();
  ASSERT_FALSE(reader.empty()) << "pgn-extract is not installed (scripts/install-deps installs it)";
  TScratch dir("pgn-games");
  for (const THostileFile& f : HostileFiles()) {
    const std::vector<TReadGame> games = ReadGames(f.Text);
    EXPECT_EQ(int(games.size()), f.Games) << f.Name;
    const TPgnExtractRead outside = PgnExtractRead(reader, dir, f.Text);
    EXPECT_EQ(outside.Games, f.Games) << f.Name;
    EXPECT_EQ(outside.Log, "") << f.Name;
    for (size_t i = 0; i < games.size(); ++i) {
      EXPECT_TRUE(games[i].AllPlayed) << f.Name << " game " << i + 1;
      EXPECT_FALSE(games[i].TooLong) << f.Name << " game " << i + 1;
      EXPECT_FALSE(games[i].Moves.empty()) << f.Name << " game " << i + 1;
    }
  }
}

// A game longer than a game can be is cut by its own bytes: it is still a
// game of its own, and the games beside it lose nothing.
TEST(PgnGameReader, ALongGameIsCutAloneAndItsNeighboursAreWhole) {
  const std::string big(MaxPgnGameBytes + 1000, 'x');
  const std::string shortGame = "[Event \"a\"]\n[White \"b\"]\n[Black \"c\"]\n[Result \"*\"]\n\n1. e4 e5 2. Nf3 *\n\n";
  const std::string file =
      shortGame + "[Event \"" + big + "\"]\n\n1. d4 *\n\n" + "[Event \"x\"] 1. e4 {" + big + "} e5 *\n" + shortGame;
  const std::vector<TReadGame> games = ReadGames(file);
  ASSERT_EQ(games.size(), 4u);
  EXPECT_FALSE(games[0].TooLong);
  EXPECT_EQ(games[0].Moves.size(), 3u);
  EXPECT_TRUE(games[1].TooLong);
  EXPECT_TRUE(games[2].TooLong);
  EXPECT_EQ(games[2].Moves, (std::vector<std::string>{"e4"}));  // the rest was cut with the comment
  EXPECT_FALSE(games[3].TooLong);
  EXPECT_EQ(games[3].Moves.size(), 3u);
  const std::filesystem::path reader = FindPgnExtract();
  if (!reader.empty()) {
    TScratch dir("pgn-long");
    EXPECT_EQ(PgnExtractRead(reader, dir, file).Games, 4);  // it complains only of the lines it writes
  }
}

// The reader gives the text as it is in the input, each game with the
// blanks and comments after its result (the trainer's records end
// "0-1 {Black mates}"), and its byte count; blank lines at the end are no game.
TEST(PgnGameReader, GamesKeepTheirBytes) {
  const std::string file =
      "[Event \"a\"]\r\n\r\n1. e4 * \r\n\r\n[Event \"b\"]\n1. d4 1-0 {White wins} ; so\n\r[Event \"c\"] 1. c4 0-1 "
      "[Event \"d\"] *\n\n";
  std::istringstream in(file);
  TPgnGameReader reader(in);
  std::vector<std::string> texts;
  for (std::string text; reader.Next(text);) texts.push_back(text);
  EXPECT_EQ(texts, (std::vector<std::string>{"[Event \"a\"]\r\n\r\n1. e4 * \r\n\r\n",
                                             "[Event \"b\"]\n1. d4 1-0 {White wins} ; so\n\r",
                                             "[Event \"c\"] 1. c4 0-1 ", "[Event \"d\"] *\n\n"}));
  EXPECT_EQ(reader.BytesRead(), file.size());
}

}  // namespace
