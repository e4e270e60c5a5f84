// The winning-chance model and the judgement of moves, on scripted analyses.
#include <gtest/gtest.h>

#include <sstream>

#include "game/pgn_games.h"
#include "review/annotated_pgn.h"
#include "review/pgn_review.h"
#include "review/review.h"
#include "tests/book/book_files.h"
#include "tests/review/scripted_analyser.h"

namespace {

TEST(WinningChances, KnownValues) {
  struct TCase {
    int32_t Centipawns;
    double Chances, WinPercent;
  };
  const TCase cases[] = {
      {0, 0.0, 50.0},           {100, 0.182052, 59.1026},  {-100, -0.182052, 40.8974},
      {300, 0.502251, 75.1126}, {1000, 0.950895, 97.5447}, {2000, 0.998734, 99.9367},
  };
  for (const TCase& c : cases) {
    EXPECT_NEAR(WinningChances(c.Centipawns), c.Chances, 1e-6) << c.Centipawns;
    EXPECT_NEAR(WinPercent(WinningChances(c.Centipawns)), c.WinPercent, 1e-4) << c.Centipawns;
  }
}

TEST(WinningChances, ScoresClampedAndMatesBeyondThem) {
  struct TCase {
    TReviewScore Score;
    Colour View;
    int32_t Centipawns;
    const char* Eval;
  };
  const TCase cases[] = {
      {CentipawnScore(35), White, 35, "0.35"},        {CentipawnScore(-120), White, -120, "-1.20"},
      {CentipawnScore(-5), Black, 5, "-0.05"},        {CentipawnScore(1500), White, 1000, "15.00"},
      {CentipawnScore(-2500), Black, 1000, "-25.00"}, {MateScoreFor(White, 1), White, 2000, "#1"},
      {MateScoreFor(Black, 3), White, -1800, "#-3"},  {MateScoreFor(Black, 15), Black, 1100, "#-15"},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(ModelCentipawns(c.Score, c.View), c.Centipawns) << c.Eval;
    EXPECT_EQ(EvalText(c.Score), c.Eval);
  }
  // The engine's mate scores count moves, not plies.
  EXPECT_EQ(ScoreOfEngine(MateScore - 1, Black), MateScoreFor(Black, 1));
  EXPECT_EQ(ScoreOfEngine(-(MateScore - 4), White), MateScoreFor(Black, 2));
  EXPECT_EQ(ScoreOfEngine(-40, Black), CentipawnScore(40));
}

TEST(MoveAccuracy, KnownValues) {
  struct TCase {
    double Before, After, Accuracy;
  };
  const TCase cases[] = {{50, 50, 99.9999}, {60, 50, 63.5826}, {50, 60, 100},
                         {90, 40, 8.5303},  {100, 0, 0},       {75, 70, 79.817}};
  for (const TCase& c : cases) EXPECT_NEAR(MoveAccuracy(c.Before, c.After), c.Accuracy, 1e-3) << c.Before;
}

const char* NagAfter(const std::string& pgn, const std::string& move) {
  const size_t at = pgn.find(move + " $");
  if (at == std::string::npos) return "";
  return pgn.c_str() + at + move.size() + 1;
}

// White loses ever more, Black plays the engine's moves.
TEST(Review, EachMoveIsClassedByTheChancesItLoses) {
  TScriptedAnalyser analyser;
  const int32_t scores[] = {0, -50, -50, -160, -160, -330, -330, -700};
  const char* better[] = {"d4", nullptr, "d4", nullptr, "Bc4", nullptr, "Bxc6"};
  for (int i = 0; i < 8; ++i) {
    analyser.Script[i].Score = CentipawnScore(scores[i]);
    if (i < 7 && better[i]) analyser.Script[i].Line = {better[i]};
  }
  const TReviewGame game = GameOf("", {"e4", "e5", "Nf3", "Nc6", "Bb5", "a6", "Ba4"});
  const TGameReview r = ReviewGame(analyser, game, {});
  EXPECT_EQ(analyser.Calls, 8);  // each position once
  ASSERT_EQ(r.Plies.size(), 7u);
  ASSERT_TRUE(r.Complete);
  const TMoveClass expected[] = {TMoveClass::Good,    TMoveClass::Best, TMoveClass::Inaccuracy, TMoveClass::Best,
                                 TMoveClass::Mistake, TMoveClass::Best, TMoveClass::Blunder};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(r.Plies[size_t(i)].Class, expected[i]) << i;
  EXPECT_EQ(r.Plies[2].BestSan, "d4");
  EXPECT_EQ(r.Plies[6].CentipawnLoss, 370);

  EXPECT_EQ(r.White.Counted, 4);
  EXPECT_EQ(r.White.Count(TMoveClass::Inaccuracy), 1);
  EXPECT_EQ(r.White.Count(TMoveClass::Mistake), 1);
  EXPECT_EQ(r.White.Count(TMoveClass::Blunder), 1);
  EXPECT_NEAR(r.White.Accuracy, 62.5622, 1e-3);  // the mean of 81.31, 64.38, 55.91, 48.64
  EXPECT_NEAR(r.White.AverageLoss, 175, 1e-9);
  EXPECT_EQ(r.Black.Count(TMoveClass::Best), 3);
  EXPECT_NEAR(r.Black.Accuracy, 100, 1e-3);
  EXPECT_EQ(r.Black.AverageLoss, 0);

  const std::string pgn = OneLine(AnnotatedPgn(game, r, {{"White", "A"}, {"Black", "B"}}, "*"));
  EXPECT_EQ(std::string(NagAfter(pgn, "2. Nf3")).substr(0, 2), "$6");
  EXPECT_EQ(std::string(NagAfter(pgn, "3. Bb5")).substr(0, 2), "$2");
  EXPECT_EQ(std::string(NagAfter(pgn, "4. Ba4")).substr(0, 2), "$4");
  EXPECT_EQ(std::string(NagAfter(pgn, "1. e4")), "");  // a good move has no NAG
  EXPECT_NE(pgn.find("Bxc6 was best. } (4. Bxc6)"), std::string::npos) << pgn;
  EXPECT_NE(pgn.find("[%eval -7.00]"), std::string::npos);
  EXPECT_NE(pgn.find("[Annotator \"zorvi-engine "), std::string::npos);
  EXPECT_EQ(pgn.find("{ White: accuracy 62.6%, average loss 175 cp, 1 inaccuracy, 1 mistake, 1"), pgn.find("]  {") + 3);
}

// A book move and an only move lose nothing, whatever the scores say.
TEST(Review, BookAndOnlyMovesAreNotJudged) {
  TScratch dir("review-book");
  bool white = true;
  const TChessBoard start = BoardOf(StartFen, white);
  WriteBytes(dir / "one.bok", BookBytes({RecordFor(start, Code("e2", "e4"), 10)}));
  auto book = std::make_unique<TChessBook>();
  ASSERT_EQ(book->LoadBook(dir / "one.bok").Status, TBookLoad::Loaded);

  TScriptedAnalyser analyser;
  analyser.Script[0] = {CentipawnScore(0), {"d4"}};
  analyser.Script[1].Score = CentipawnScore(-900);
  analyser.Script[5] = {CentipawnScore(-300), {"Kxf7"}};
  analyser.Script[6].Score = CentipawnScore(900);
  // 3... Kxf7 is Black's one legal move.
  const TReviewGame game = GameOf("", {"e4", "e5", "Qh5", "Nc6", "Qxf7+", "Kxf7"});
  TReviewOptions options;
  options.Book = book.get();
  const TGameReview r = ReviewGame(analyser, game, options);
  ASSERT_EQ(r.Plies.size(), 6u);
  EXPECT_EQ(r.Plies[0].Class, TMoveClass::Book);
  EXPECT_EQ(r.Plies[5].Class, TMoveClass::Only);
  EXPECT_EQ(r.White.Counted + r.Black.Counted, 4);  // neither counts
  EXPECT_EQ(r.Black.AverageLoss, 0);
  const std::string pgn = OneLine(AnnotatedPgn(game, r, {}, "*"));
  EXPECT_NE(pgn.find("1. e4 { [%eval -9.00] Book move. }"), std::string::npos) << pgn;
  EXPECT_NE(pgn.find("3... Kxf7 { [%eval 9.00] Only move. }"), std::string::npos) << pgn;
}

TEST(Review, AStopKeepsWhatWasReviewed) {
  TScriptedAnalyser analyser;
  std::atomic<bool> stop{false};
  const TReviewGame game = GameOf("", {"e4", "e5", "Nf3", "Nc6"});
  const TGameReview r = ReviewGame(
      analyser, game, {},
      [&](int done, int total) {
        EXPECT_EQ(total, 5);
        if (done == 3) stop = true;
      },
      &stop);
  EXPECT_FALSE(r.Complete);
  EXPECT_EQ(r.Plies.size(), 2u);
  EXPECT_EQ(analyser.Calls, 3);
}

// Each game of a file the review is given: every one is found and either
// reviewed whole or named with a reason.
TEST(PgnReview, EveryGameOfAFileIsReviewedOrNamed) {
  const std::string file =
      "[Event \"a{\"]\r[Result \"{\"]\r\r1. e4 e5 *\r"  // CR line ends, braces in values
      "[Event \"b\"] 1. Ng1f3 d5 2. Nb1-c3 1-0 "        // tags and long moves on one line
      "[White \"open\n\n1. d4 *\n"                      // a tag left open
      "% {\n1. c4 e5 0-1\n";                            // an escape line, then a game with no tags
  std::istringstream in(file);
  TPgnGameReader reader(in);
  std::string text;
  std::vector<TPgnReview> reviews;
  while (reader.Next(text)) {
    if (!HoldsPgnGame(text)) continue;
    TScriptedAnalyser analyser;
    reviews.push_back(ReviewPgnText(analyser, text, {}));
  }
  ASSERT_EQ(reviews.size(), 4u);
  for (const size_t whole : {0u, 1u, 3u}) {
    EXPECT_TRUE(reviews[whole].Found) << whole;
    EXPECT_TRUE(reviews[whole].Complete) << whole << ": " << reviews[whole].Problem;
  }
  EXPECT_EQ(reviews[1].Review.Plies.size(), 3u);
  EXPECT_TRUE(reviews[2].Found);
  EXPECT_FALSE(reviews[2].Complete);
  EXPECT_EQ(reviews[2].Problem, "a tag is not closed on its line; nothing after it is read");
}

}  // namespace
