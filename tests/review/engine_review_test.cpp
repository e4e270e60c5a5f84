// Games reviewed by the engine itself, and the annotated PGN read back by
// pgn-extract and by the program's own reader.
#include <gtest/gtest.h>

#include <sstream>

#include "core/fen.h"
#include "core/make_move.h"
#include "core/move_input.h"
#include "core/notation.h"
#include "game/pgn_input.h"
#include "review/pgn_review.h"
#include "search/board_list.h"
#include "tests/book/book_files.h"
#include "tests/game/pgn_extract.h"
#include "tests/review/scripted_analyser.h"

namespace {

// Runs games and single positions through the engine's own analyser and checks the verdicts, best
// moves and annotated text that come out. Reviewed builds a new analyser for each call, so
// whole-game tests share no search state, and its node budget can be lowered where the choice of
// moves is not the point. Other tests call CheckMove, ReviewGame and AnalysePosition directly to
// compare their answers. The last test sends the annotated text back through two readers, and both
// must give the moves that went in.
TPgnReview Reviewed(const std::string& pgn, int64_t nodes = DefaultReviewNodes) {
  auto analyser = CreateEngineAnalyser();
  TReviewOptions options;
  options.Nodes = nodes;
  return ReviewPgnText(*analyser, pgn, options);
}

// White leaves the queen to the knight instead of taking it.
TEST(EngineReview, AQueenLeftToBeTakenIsABlunderAndTheCaptureIsBetter) {
  // The knight on e3 attacks the queen on d1 and the pawn on f2 can take it, so 1. h3 loses a
  // queen where 1. fxe3 wins a knight.
  const TPgnReview r = Reviewed("[FEN \"r5k1/5ppp/8/8/8/4n3/5PPP/3Q2K1 w - - 0 1\"]\n\n1. h3 Nxd1 *\n");
  ASSERT_TRUE(r.Complete) << r.Problem;
  ASSERT_EQ(r.Review.Plies.size(), 2u);
  EXPECT_EQ(r.Review.Plies[0].Class, TMoveClass::Blunder);
  EXPECT_EQ(r.Review.Plies[0].BestSan, "fxe3");
  EXPECT_NE(OneLine(r.Pgn).find("1. h3 $4 {"), std::string::npos) << r.Pgn;
  // The variation carries the number of the move it replaces and starts with the best move named
  // in the comment.
  EXPECT_NE(OneLine(r.Pgn).find("fxe3 was best. } (1. fxe3"), std::string::npos) << r.Pgn;
}

// The warning before a move: the same verdict from the one position.
TEST(EngineReview, TheCheckOfOneMoveWarnsOfTheBlunder) {
  // Moves stays empty, so the position judged is Start itself, and the move to check is handed
  // over separately.
  TReviewGame game;
  ASSERT_TRUE(SetupFromOutsideFen(game.Start, "r5k1/5ppp/8/8/8/4n3/5PPP/3Q2K1 w - - 0 1").Ok);
  auto analyser = CreateEngineAnalyser();
  const TMoveCheck check = CheckMove(*analyser, game, MoveOfText(game.Start, false, "h3"));
  EXPECT_EQ(check.Class, TMoveClass::Blunder);
  EXPECT_EQ(SanOfMove(game.Start, check.BestMove, false), "fxe3");
  // A lower bound only, because the exact loss depends on the search.
  EXPECT_GE(check.Loss, BlunderLoss);
}

// 24...Rc4 of bench/review/forty_moves.pgn: the warning's former budget
// (50,000 nodes) chose b4 there and the review Bc7. Each position is now
// analysed from a fresh state to one budget, whatever ran before it.
TEST(EngineReview, TheReviewTheHintAndTheWarningChooseTheSameMove) {
  const TReviewGame game = GameOf("2r1r1k1/1b1q1ppp/pb6/1p1pP3/3NnB2/2PQ1N1P/1P2RPP1/3R2K1 b - - 5 24", {"Rc4"});
  TReviewGame before = game;
  // With the played move removed, the hint and the warning look at the position the review had
  // before 24...Rc4.
  before.Moves.clear();
  // One analyser serves all the calls below on purpose: state left over from an earlier search
  // could change a later answer and would show here.
  auto analyser = CreateEngineAnalyser();
  const TGameReview review = ReviewGame(*analyser, game, {});
  ASSERT_EQ(review.Plies.size(), 1u);
  const TAnalysis hint = AnalysePosition(*analyser, before, 0, DefaultReviewNodes);
  const TMoveCheck check = CheckMove(*analyser, before, game.Moves[0]);
  // The first move of the line is read below, so an empty line must end the test here.
  ASSERT_FALSE(hint.Line.empty());
  EXPECT_EQ(review.Plies[0].BestSan, "Bc7");
  EXPECT_EQ(SanOfMove(game.Start, hint.Line.front(), game.BlackStarts), "Bc7");
  EXPECT_EQ(SanOfMove(game.Start, check.BestMove, game.BlackStarts), "Bc7");
  EXPECT_EQ(check.Class, review.Plies[0].Class);
  EXPECT_EQ(check.Reason, review.Plies[0].Reason);
  // The smaller budget must still choose b4. If it chose Bc7 too, this position would no longer
  // show that the three callers share a budget.
  EXPECT_EQ(SanOfMove(game.Start, AnalysePosition(*analyser, before, 0, 50000).Line.front(), game.BlackStarts), "b4");
}

TEST(EngineReview, AMissedMateIsNamed) {
  const TPgnReview r = Reviewed("1. e4 e5 2. Bc4 Nc6 3. Qh5 Nf6 4. d3 *\n");
  ASSERT_TRUE(r.Complete) << r.Problem;
  ASSERT_EQ(r.Review.Plies.size(), 7u);
  // Plies count from 0 with both sides included, so White's fourth move is 2 * 3 = 6.
  const TPlyReview& p = r.Review.Plies[6];
  EXPECT_EQ(p.Before, MateScoreFor(White, 1));
  EXPECT_EQ(p.Mate, TMateNote::MissedMate);
  EXPECT_EQ(p.Class, TMoveClass::Blunder);
  EXPECT_EQ(p.BestSan, "Qxf7#");
  EXPECT_NE(OneLine(r.Pgn).find("4. d3 $4 { [%eval"), std::string::npos) << r.Pgn;
  // The same mate is reported from both sides: Black's 3... Nf6 allows it, and one ply later
  // White's 4. d3 misses it.
  EXPECT_NE(OneLine(r.Pgn).find("3... Nf6 $4 { [%eval #1] Blunder. Allows mate in 1 (Qxf7#)."), std::string::npos)
      << r.Pgn;
  EXPECT_NE(OneLine(r.Pgn).find("Misses mate in 1. Qxf7# was best. } (4. Qxf7#)"), std::string::npos) << r.Pgn;
}

// 17 moves by White and 16 by Black make 33 plies, with long castling, captures, checks, a knight
// move that names its file and a mate. Result is the last tag, which the test relies on when it
// looks for the Annotator tag right after it.
constexpr const char* OperaGame =
    "[Event \"Paris\"]\n[Site \"Paris FRA\"]\n[Date \"1858.??.??\"]\n[Round \"?\"]\n[White \"Paul Morphy\"]\n"
    "[Black \"Duke Karl / Count Isouard\"]\n[Result \"1-0\"]\n\n"
    "1. e4 e5 2. Nf3 d6 3. d4 Bg4 4. dxe5 Bxf3 5. Qxf3 dxe5 6. Bc4 Nf6 7. Qb3 Qe7\n"
    "8. Nc3 c6 9. Bg5 b5 10. Nxb5 cxb5 11. Bxb5+ Nbd7 12. O-O-O Rd8 13. Rxd7 Rxd7\n"
    "14. Rd1 Qe6 15. Bxd7+ Nxd7 16. Qb8+ Nxb8 17. Rd8# 1-0\n";

// The moves of the first game of text as coordinates, replayed from the
// start position by our reader.
std::vector<std::string> OurReading(const std::string& text) {
  const TPgnGame pgn = ReadFirstPgnGame(text, size_t(GameLimit));
  TChessBoard board;
  bool white = true;
  SetupFromFen(board, {}, white);
  std::vector<std::string> moves;
  for (const std::string& token : pgn.Moves) {
    // MoveOfText asks whether Black is to move, hence the negation.
    const TMove m = MoveOfText(board, !white, token);
    // Reading stops at the first token that is no move here, so a fault shows up as a shorter
    // list.
    if (m == NoMove) break;
    moves.push_back(CoordMoveText(m));
    MakeMove(board, m);
    white = !white;
  }
  return moves;
}

TEST(EngineReview, TheAnnotatedGameReadsBackToTheSameMoves) {
  const std::filesystem::path reader = FindPgnExtract();
  ASSERT_FALSE(reader.empty()) << "pgn-extract is not installed (scripts/install-deps installs it)";
  // A smaller budget is enough, since only the form of the text and its moves are checked, not the
  // verdicts.
  const TPgnReview r = Reviewed(OperaGame, 20000);
  ASSERT_TRUE(r.Complete) << r.Problem;
  EXPECT_NE(r.Pgn.find("[Black \"Duke Karl / Count Isouard\"]\n[Result \"1-0\"]\n[Annotator"), std::string::npos);
  EXPECT_NE(OneLine(r.Pgn).find(") "), std::string::npos) << "a variation to read";
  const std::vector<std::string> moves = OurReading(OperaGame);
  // Without this count, two readings that broke off at the same early move would compare as equal.
  ASSERT_EQ(moves.size(), 33u);
  EXPECT_EQ(OurReading(r.Pgn), moves);

  TScratch dir("review-pgn");
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // command below reads it.
  std::ofstream(dir / "review.pgn", std::ios::binary) << r.Pgn;
  std::ostringstream command;
  // Streaming a path puts it in quotes, so a folder with spaces stays one argument. The options
  // strip everything but the moves and write them as coordinates, the form OurReading gives.
  command << reader << " -s -Wlalg --notags --nocomments --novars --nonags --nochecks --nomovenumbers --noresults -l "
          << dir / "log.txt"
          << " -o " << dir / "moves.pgn"
          << " " << dir / "review.pgn";
  ASSERT_EQ(std::system(command.str().c_str()), 0) << command.str();
  EXPECT_EQ(Slurp(dir / "log.txt"), "");
  std::string all;
  for (const std::string& m : moves) all += m + " ";
  std::string read;
  // Reading word by word makes the line breaks of the output irrelevant.
  std::istringstream words(Slurp(dir / "moves.pgn"));
  for (std::string w; words >> w;) read += w + " ";
  EXPECT_EQ(read, all);
}

}  // namespace
