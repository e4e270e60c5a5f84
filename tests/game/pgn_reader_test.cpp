// The games file must be read by real PGN readers: Debian's pgn-extract
// reads the records of several finished games from one file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "core/attack.h"
#include "core/movegen.h"
#include "core/notation.h"
#include "core/random.h"
#include "tests/book/book_files.h"
#include "tests/game/game_fixture.h"
#include "tests/game/pgn_extract.h"

namespace {

// A game of random legal moves with a fixed seed, played until it is over
// or long enough.
std::unique_ptr<TZorvi> RandomGame(uint32_t seed, int plies) {
  auto z = NewController();
  TRandom generator(seed);
  while (z->Boards->Count() < plies && z->GameResult().empty()) {
    TChessBoard b = z->CurrentBoard();
    TMove moves[MaxMoves];
    const int n = GenerateLegalMoves(b, z->BlackToMove ? Black : White, moves);
    if (n < 1) break;
    if (!z->PlayMove(CoordMoveText(moves[generator.Below(n)]))) break;
  }
  return z;
}

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// pgn-extract's reading of a games file, with its error log and the games
// it writes out kept beside the file.
struct TPgnExtractRun {
  int Status;
  std::string Errors, Games;
};

TPgnExtractRun RunPgnExtract(const std::filesystem::path& reader, const std::filesystem::path& games,
                             const std::string& options) {
  const auto log = games.parent_path() / "errors.txt";
  const auto copy = games.parent_path() / "read.pgn";
  std::ostringstream command;
  command << reader << " " << options << " -l " << log << " -o " << copy << " " << games;
  const int status = std::system(command.str().c_str());
  return {status, Slurp(log), Slurp(copy)};
}

TEST(PgnReader, ReadsEverySavedGame) {
  const std::filesystem::path reader = FindPgnExtract();
  ASSERT_FALSE(reader.empty()) << "pgn-extract is not installed (scripts/install-deps installs it)";
  TScratch dir("pgn");
  const auto games = dir / "MyGames.pgn";
  int saved = 0;
  std::string movesSaved;  // each game's moves as coordinates, a line each
  // An empty result is written as unfinished.
  auto save = [&](const TZorvi& z, const std::string& white, const std::string& black, const std::string& result) {
    std::ofstream(games, std::ios::binary | std::ios::app) << z.GameRecordText(white, black, result);
    ++saved;
    for (int i = 0; z.GameMoves[i] != NoMove; ++i) {
      if (i > 0) movesSaved += ' ';
      movesSaved += CoordMoveText(z.GameMoves[i]);
    }
    movesSaved += '\n';
  };

  for (const char* moves : {ScholarsMate, FoolsMate, TenMoveStalemate, PromotionGame, RuyLopez}) {
    auto z = NewController();
    ASSERT_TRUE(z->PlayMoveList(moves)) << moves;
    save(*z, "Human", "Zorvi 1800", z->GameResult());
  }
  {
    auto z = NewController();
    ASSERT_TRUE(z->PlayMoveList("e2e4 e7e5 g1f3"));
    save(*z, "Human", "Zorvi 1500", "1-0 {Black resigns}");
  }
  // Long games: over 100 moves, with captures, checks and promotions.
  int longGames = 0;
  for (uint32_t seed = 1; longGames < 3 && seed < 200; ++seed) {
    auto z = RandomGame(seed, 260);
    if (z->Boards->Count() <= 200) continue;
    ++longGames;
    save(*z, "Zorvi 2300", "Human", z->GameResult());
  }
  ASSERT_EQ(longGames, 3);

  const std::string text = Slurp(games);
  EXPECT_NE(text.find("=Q"), std::string::npos);
  EXPECT_NE(text.find("O-O"), std::string::npos);
  EXPECT_NE(text.find("#"), std::string::npos);
  EXPECT_NE(text.find("{Stalemate}"), std::string::npos);
  EXPECT_NE(text.find("101. "), std::string::npos);

  const TPgnExtractRun run = RunPgnExtract(reader, games, "-s");
  ASSERT_EQ(run.Status, 0);
  EXPECT_EQ(run.Errors, "");
  EXPECT_EQ(Count(run.Games, "[Event \""), saved);

  // The same moves, game for game: pgn-extract's coordinates, one line a game.
  const TPgnExtractRun moves =
      RunPgnExtract(reader, games, "-s -Wuci -w100000 --notags --nocomments --novars --nonags --noresults");
  ASSERT_EQ(moves.Status, 0);
  std::string read;
  std::istringstream lines(moves.Games);
  for (std::string line; std::getline(lines, line);)
    if (!line.empty()) read += line.substr(0, line.find_last_not_of(' ') + 1) + "\n";
  // It writes the promotion piece in upper case.
  std::transform(read.begin(), read.end(), read.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
  EXPECT_EQ(read, movesSaved);
}

}  // namespace

namespace {

// A game set up from a position is read back by pgn-extract from its FEN
// tag: every move parses and the final position is the controller's.
TEST(PgnReader, ReadsASetUpGameFromItsPosition) {
  const std::filesystem::path reader = FindPgnExtract();
  ASSERT_FALSE(reader.empty()) << "pgn-extract is not installed (scripts/install-deps installs it)";
  TScratch dir("pgn-setup");
  auto z = NewController();
  ASSERT_TRUE(z->SetUpFromFen("r3k2r/ppp2ppp/2n5/3q4/3P4/2N5/PP3PPP/R2QK2R b KQkq - 2 11").Ok);
  ASSERT_TRUE(z->PlayMoveList("d5a5 e1g1 e8c8 d4d5 c6e5 c3e4 a5d5 d1d5 d8d5"));
  const auto games = dir / "SetUp.pgn";
  std::ofstream(games, std::ios::binary) << z->GameRecordText("Human", "Zorvi 1800", "*");
  const TPgnExtractRun run = RunPgnExtract(reader, games, "-s -F --nofauxep");
  ASSERT_EQ(run.Status, 0);
  EXPECT_EQ(run.Errors, "");
  const std::string& read = run.Games;
  const size_t open = read.find("{ \""), close = read.find("\" }");
  ASSERT_NE(open, std::string::npos) << read;
  const std::string finalFen = read.substr(open + 3, close - open - 3);
  const std::string ours = z->CurrentFen();
  // Placement, side to move and castling rights agree.
  auto fields = [](const std::string& fen) {
    return fen.substr(0, fen.find(' ', fen.find(' ', fen.find(' ') + 1) + 1));
  };
  EXPECT_EQ(fields(finalFen), fields(ours));
  EXPECT_NE(read.find("11... Qa5 12. O-O O-O-O"), std::string::npos) << read;
}

}  // namespace

namespace {

// A loaded game's record keeps its valid tags in their order (without
// control bytes), written so that pgn-extract reads them back; its result
// only while the game stands where it ended.
TEST(PgnReader, ALoadedGameKeepsItsTags) {
  const std::filesystem::path reader = FindPgnExtract();
  ASSERT_FALSE(reader.empty()) << "pgn-extract is not installed (scripts/install-deps installs it)";
  auto z = NewController();
  using namespace std::string_literals;  // the text holds a NUL
  ASSERT_TRUE(z->LoadPgn("[Event \"Candidates \\\"A\\\" \\\\ B\"]\n[Site \"Madrid ESP\"]\n[Date \"2022.06.17\"]\n"
                         "[Round \"1.\t2\"]\n[White \"Nepomniachtchi, Ian\"]\n[Black \"Rapport, Richard\"]\n"
                         "[Result \"1-0\"]\n[ECO \"C88\"]\n[Bl\0ack \"x\"]\n[Annotator \"A\x1b"
                         "c\"]\n\n1. e4 e5 2. Nf3 1-0\n"s)
                  .Ok);
  const std::string tags =
      "\r\n[Event \"Candidates \\\"A\\\" \\\\ B\"]\r\n[Site \"Madrid ESP\"]\r\n[Date \"2022.06.17\"]\r\n"
      "[Round \"1.2\"]\r\n[White \"Nepomniachtchi, Ian\"]\r\n[Black \"Rapport, Richard\"]\r\n";
  const std::string more = "[ECO \"C88\"]\r\n[Annotator \"Ac\"]\r\n\r\n";  // the tag named with a NUL is left out
  const std::string record = z->GameRecordText("Human", "Zorvi 1800", "*");
  EXPECT_EQ(record, tags + "[Result \"1-0\"]\r\n" + more + "1. e4 e5 2. Nf3 1-0\r\n");

  TScratch dir("pgn-tags");
  const auto games = dir / "Loaded.pgn";
  std::ofstream(games, std::ios::binary) << record;
  const TPgnExtractRun run = RunPgnExtract(reader, games, "-s");
  ASSERT_EQ(run.Status, 0);
  EXPECT_EQ(run.Errors, "");
  const std::string& read = run.Games;
  for (const char* tag : {"[Event \"Candidates \\\"A\\\" \\\\ B\"]", "[Site \"Madrid ESP\"]", "[Round \"1.2\"]",
                          "[White \"Nepomniachtchi, Ian\"]", "[Result \"1-0\"]", "[ECO \"C88\"]", "[Annotator \"Ac\"]"})
    EXPECT_NE(read.find(tag), std::string::npos) << tag << "\n" << read;

  // Played on, the game has no result yet; back where it ended, it has.
  ASSERT_TRUE(z->PlayMove("b8c6"));
  EXPECT_EQ(z->GameRecordText("Human", "Zorvi 1800", "*"),
            tags + "[Result \"*\"]\r\n" + more + "1. e4 e5 2. Nf3 Nc6 *\r\n");
  EXPECT_EQ(z->GameRecordText("Human", "Zorvi 1800", "0-1 {White resigns}"),
            tags + "[Result \"0-1\"]\r\n" + more + "1. e4 e5 2. Nf3 Nc6 0-1 {White resigns}\r\n");
  z->TakeBack();
  EXPECT_NE(z->GameRecordText("Human", "Zorvi 1800", "*").find("2. Nf3 1-0\r\n"), std::string::npos);
  z->TakeBack();
  ASSERT_TRUE(z->PlayMove("b1c3"));
  EXPECT_NE(z->GameRecordText("Human", "Zorvi 1800", "*").find("2. Nc3 *\r\n"), std::string::npos);

  // A game whose replay stopped keeps its tags but not its result.
  ASSERT_TRUE(z->LoadPgn("[White \"a\"]\n[Result \"0-1\"]\n\n1. e4 e5 2. Ke3 0-1").Ok);
  EXPECT_EQ(z->PgnHeader("Human", "Zorvi 1800", "*"),
            "[Event \"Training 2026\"]\r\n[Date \"2026.03.07\"]\r\n"
            "[White \"a\"]\r\n[Black \"Zorvi 1800\"]\r\n[Result \"*\"]\r\n\r\n");
  // A new game has the trainer's own tags.
  z->NewGame();
  EXPECT_EQ(z->PgnHeader("Human", "Zorvi 1800", "*"),
            "[Event \"Training 2026\"]\r\n[Date \"2026.03.07\"]\r\n"
            "[White \"Human\"]\r\n[Black \"Zorvi 1800\"]\r\n[Result \"*\"]\r\n\r\n");
}

}  // namespace
