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

// Ties the centipawn score to the two scales that moves are judged on. The chances are an odd
// S-shaped function of the score: 100 gives 0.182052 and -100 gives -0.182052, and they flatten
// towards 1, so 1000 to 2000 adds less than 0.05. The win percentage is 50 + 50 * chances, so
// 0.182052 becomes 59.1026.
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
    // The tolerance matches the six decimals in the table. WinPercent multiplies by 50, so its own
    // check below is looser.
    EXPECT_NEAR(WinningChances(c.Centipawns), c.Chances, 1e-6) << c.Centipawns;
    EXPECT_NEAR(WinPercent(WinningChances(c.Centipawns)), c.WinPercent, 1e-4) << c.Centipawns;
  }
}

// ModelCentipawns takes the view of the given colour, while EvalText keeps White's view and the
// unclamped score: 1500 is modelled as 1000 but still printed as 15.00. The mate rows fit 100 *
// (21 - moves) with the moves capped at 10, so mate in 3 gives 1800 and mate in 15 gives 1100.
// Even the slowest mate thus ranks above the 1000 ceiling of ordinary scores.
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
  // The engine's score is for the side to move, so a negative one with White to move means that
  // Black mates. The distance of 4 plies becomes 2 moves, and the single ply above becomes 1 move.
  EXPECT_EQ(ScoreOfEngine(-(MateScore - 4), White), MateScoreFor(Black, 2));
  EXPECT_EQ(ScoreOfEngine(-40, Black), CentipawnScore(40));
}

// Values of lila's formulas, computed once with python3 from them.
TEST(MoveAccuracy, KnownValues) {
  struct TCase {
    double Before, After, Accuracy;
  };
  // A move that keeps or raises the win percentage scores 100, and the result stays within 0 and
  // 100. The raw curve would pass slightly above 100 for a loss of 0.1 and below 0 for a loss of
  // 100, so the last row and the 100 to 0 row hold the two clamps.
  const TCase cases[] = {{50, 50, 100}, {60, 50, 64.579828}, {50, 60, 100},  {90, 40, 9.527819},
                         {100, 0, 0},   {75, 70, 80.815300}, {50, 49.9, 100}};
  for (const TCase& c : cases) EXPECT_NEAR(MoveAccuracy(c.Before, c.After), c.Accuracy, 1e-6) << c.Before;
}

// Each move is weighted by the standard deviation of the win percentages in a window, held between
// 0.5 and 12. For {50, 60, 40} the windows are {50, 60} and {60, 40}, with deviations 5 and 10. A
// window of n positions yields too few results for the moves, so the first one is repeated n - 2
// times at the front.
TEST(GameAccuracy, VolatilityWindowsSlideOverThePositions) {
  struct TCase {
    const char* Name;
    std::vector<double> WinPercents;
    std::vector<double> Weights;
  };
  std::vector<double> thirty(31, 50.0);  // 30 moves: windows of 3
  thirty[3] = 62;
  std::vector<double> eighty(81, 50.0);  // 80 moves: windows of 8
  eighty[10] = 80;
  std::vector<double> eightyWeights(80, 0.5);
  // Position 10 lies in the windows starting at 3 to 10, and six padded entries shift these to
  // weights 9 to 16. One 80 among seven 50s deviates by 30 * sqrt(7) / 8 = 9.921567.
  for (int i = 9; i <= 16; ++i) eightyWeights[size_t(i)] = 9.921567;
  std::vector<double> thirtyWeights(30, 0.5);
  // Position 3 lies in the windows starting at 1, 2 and 3, shifted by one padded entry. The values
  // {50, 50, 62} have mean 54 and variance 32, whose root is 5.656854.
  thirtyWeights[2] = thirtyWeights[3] = thirtyWeights[4] = 5.656854;
  const TCase cases[] = {
      {"one move", {50, 50}, {0.5}},
      {"two moves", {50, 60, 40}, {5, 10}},
      {"clamped to 12", {50, 70, 30, 90, 10, 99, 1}, {10, 12, 12, 12, 12, 12}},
      {"first window padded once", thirty, thirtyWeights},
      {"first window padded six times", eighty, eightyWeights},
  };
  for (const TCase& c : cases) {
    const std::vector<double> w = VolatilityWeights(c.WinPercents);
    // The loop below indexes both vectors by the same i, so a wrong length has to end the test
    // here.
    ASSERT_EQ(w.size(), c.Weights.size()) << c.Name;
    for (size_t i = 0; i < w.size(); ++i) EXPECT_NEAR(w[i], c.Weights[i], 1e-6) << c.Name << " " << i;
  }
  // A single position means that no move was played, so there is nothing to weigh.
  EXPECT_TRUE(VolatilityWeights({50}).empty());
}

// The result is the average of a weighted mean and an unweighted harmonic mean. In the first row
// the weighted mean is (100 * 1 + 50 * 3) / 4 = 62.5 and the harmonic mean 2 / (1/100 + 1/50) =
// 66.6667, which average to 64.583333. The harmonic part pulls the result towards the worst moves.
// Without any moves the accuracy is 100.
TEST(GameAccuracy, MeanOfWeightedAndHarmonicMeans) {
  struct TCase {
    std::vector<double> Accuracies, Weights;
    double Accuracy;
  };
  const TCase cases[] = {
      {{100, 50}, {1, 3}, 64.583333},
      {{0.5, 80}, {2, 2}, 21.112654},  // the harmonic mean counts an accuracy below 1 as 1
      {{90}, {0.5}, 90},
      {{}, {}, 100},
  };
  for (const TCase& c : cases) EXPECT_NEAR(GameAccuracy(c.Accuracies, c.Weights), c.Accuracy, 1e-6);
}

// lila's Advice, for either mover: the scores are White's view.
TEST(Advice, ClassesByChancesAndByMates) {
  struct TCase {
    TReviewScore Before, After;
    Colour Mover;
    TMoveClass Class;
    TMateNote Mate;
  };
  using C = TMoveClass;
  using M = TMateNote;
  // The centipawn rows sit close to the class borders. From 0, White's fall to -50 costs 0.0918 of
  // the chances and is Good, while -60 costs 0.1100 and is an Inaccuracy. The same scores are
  // repeated for Black with the sign turned, because a rising score is Black's loss.
  const TCase cases[] = {
      {CentipawnScore(0), CentipawnScore(-50), White, C::Good, M::None},
      {CentipawnScore(0), CentipawnScore(-60), White, C::Inaccuracy, M::None},
      {CentipawnScore(0), CentipawnScore(60), Black, C::Inaccuracy, M::None},
      {CentipawnScore(0), CentipawnScore(-60), Black, C::Good, M::None},
      {CentipawnScore(0), CentipawnScore(-120), White, C::Mistake, M::None},
      {CentipawnScore(0), CentipawnScore(180), Black, C::Blunder, M::None},
      // Scores beyond the ceiling lose nothing.
      {CentipawnScore(3000), CentipawnScore(1000), White, C::Good, M::None},
      {CentipawnScore(-3000), CentipawnScore(-1000), Black, C::Good, M::None},
      // Walking into a mate, by the score before.
      {CentipawnScore(-1000), MateScoreFor(Black, 3), White, C::Inaccuracy, M::WalksIntoMate},
      {CentipawnScore(-800), MateScoreFor(Black, 3), White, C::Mistake, M::WalksIntoMate},
      {CentipawnScore(-700), MateScoreFor(Black, 3), White, C::Blunder, M::WalksIntoMate},
      {CentipawnScore(1000), MateScoreFor(White, 2), Black, C::Inaccuracy, M::WalksIntoMate},
      {CentipawnScore(700), MateScoreFor(White, 2), Black, C::Blunder, M::WalksIntoMate},
      // Letting a mate go, by the score after.
      {MateScoreFor(White, 2), CentipawnScore(1000), White, C::Inaccuracy, M::MissedMate},
      {MateScoreFor(White, 2), CentipawnScore(701), White, C::Mistake, M::MissedMate},
      {MateScoreFor(White, 2), CentipawnScore(700), White, C::Blunder, M::MissedMate},
      {MateScoreFor(Black, 2), CentipawnScore(-800), Black, C::Mistake, M::MissedMate},
      {MateScoreFor(Black, 2), MateScoreFor(White, 4), Black, C::Blunder, M::MissedMate},
      // No advice: a slower mate, a mate found, a mate against the mover kept or escaped.
      {MateScoreFor(White, 2), MateScoreFor(White, 5), White, C::Good, M::None},
      {CentipawnScore(-200), MateScoreFor(Black, 4), Black, C::Good, M::None},
      {MateScoreFor(White, 2), MateScoreFor(White, 1), Black, C::Good, M::None},
      {MateScoreFor(White, 2), CentipawnScore(0), Black, C::Good, M::None},
  };
  for (const TCase& c : cases) {
    // ClassOfMove returns the class and reports the mate note through this reference. It is
    // declared inside the loop so that one row's note cannot carry over into the next.
    TMateNote mate = TMateNote::None;
    EXPECT_EQ(ClassOfMove(c.Before, c.After, c.Mover, mate), c.Class)
        << EvalText(c.Before) << " " << EvalText(c.After) << " " << int(c.Mover);
    EXPECT_EQ(mate, c.Mate) << EvalText(c.Before) << " " << EvalText(c.After) << " " << int(c.Mover);
  }
}

// Gives the text from the "$" that directly follows the move to the end of the PGN, or an empty
// string when no NAG follows. The pointer leads into pgn itself, so it is valid only while that
// string lives unchanged. Callers cut out the two characters they compare.
const char* NagAfter(const std::string& pgn, const std::string& move) {
  const size_t at = pgn.find(move + " $");
  if (at == std::string::npos) return "";
  return pgn.c_str() + at + move.size() + 1;
}

// White loses ever more, Black plays the engine's moves.
TEST(Review, EachMoveIsClassedByTheChancesItLoses) {
  TScriptedAnalyser analyser;
  // Seven moves need eight scores: entry i is the position before move i, and entry i + 1 the one
  // after it. White's moves cost 50, 110, 170 and 370 centipawns, and the score stands still over
  // Black's.
  const int32_t scores[] = {0, -50, -50, -160, -160, -330, -330, -700};
  // A null entry leaves the scripted line empty, so the analyser answers with the move played and
  // that move is Best. A named move differs from the one played, which leaves the class to the
  // lost chances.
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
  // White's win percentages 50, 45.4104, 45.4104, 35.6834, 35.6834, 22.8802,
  // 22.8802, 7.0603; weights 2.2948, 4.8635, 6.4016, 7.9099 for White's moves;
  // accuracies 82.3114, 65.3781, 56.9103, 49.6379 (python3, from lila's formulas).
  EXPECT_NEAR(r.Plies[0].Accuracy, 82.3114, 1e-4);
  EXPECT_NEAR(r.Plies[6].Accuracy, 49.6379, 1e-4);
  // The four accuracies have a weighted mean of about 58.86 and a harmonic mean of about 61.38,
  // and the result lies halfway between them.
  EXPECT_NEAR(r.White.Accuracy, 60.1248, 1e-4);
  // (50 + 110 + 170 + 370) / 4 = 175.
  EXPECT_NEAR(r.White.AverageLoss, 175, 1e-9);
  EXPECT_EQ(r.Black.Count(TMoveClass::Best), 3);
  EXPECT_NEAR(r.Black.Accuracy, 100, 1e-3);
  EXPECT_EQ(r.Black.AverageLoss, 0);

  const std::string pgn = OneLine(AnnotatedPgn(game, r, {{"White", "A"}, {"Black", "B"}}, "*"));
  // In the PGN standard $6 marks a questionable move, $2 a poor one and $4 a very poor one,
  // matching Inaccuracy, Mistake and Blunder.
  EXPECT_EQ(std::string(NagAfter(pgn, "2. Nf3")).substr(0, 2), "$6");
  EXPECT_EQ(std::string(NagAfter(pgn, "3. Bb5")).substr(0, 2), "$2");
  EXPECT_EQ(std::string(NagAfter(pgn, "4. Ba4")).substr(0, 2), "$4");
  EXPECT_EQ(std::string(NagAfter(pgn, "1. e4")), "");  // a good move has no NAG
  EXPECT_NE(pgn.find("Blunder. Loses about 4 pawns. Bxc6 was best. } (4. Bxc6)"), std::string::npos) << pgn;
  EXPECT_NE(pgn.find("[%eval -7.00]"), std::string::npos);
  EXPECT_NE(pgn.find("[Annotator \"zorvi-engine "), std::string::npos);
  // The summary has to stand right after the tags. OneLine turns the line breaks behind the last
  // "]" into two spaces, so the brace is three characters on. If neither text were found, npos and
  // npos + 3 would still differ and the check would fail.
  EXPECT_EQ(pgn.find("{ White: accuracy 60.1%, average loss 175 cp, 1 inaccuracy, 1 mistake, 1"), pgn.find("]  {") + 3);
}

// White plays the engine's moves, Black loses ever more: judged from Black's view.
TEST(Review, BlacksMovesAreJudgedFromBlacksView) {
  TScriptedAnalyser analyser;
  // Scores stay in White's view, so each rise over a Black move is Black's loss: 70, 160 and 350
  // centipawns. In chances these are about 0.127, 0.266 and 0.372, one for each of the three
  // classes expected below.
  const int32_t scores[] = {20, 20, 90, 90, 250, 250, 600, 600};
  const char* better[] = {nullptr, "c5", nullptr, "Nf6", nullptr, "Nf6", nullptr};
  for (int i = 0; i < 8; ++i) {
    analyser.Script[i].Score = CentipawnScore(scores[i]);
    if (i < 7 && better[i]) analyser.Script[i].Line = {better[i]};
  }
  const TReviewGame game = GameOf("", {"e4", "e5", "Nf3", "Nc6", "Bb5", "a6", "Ba4"});
  const TGameReview r = ReviewGame(analyser, game, {});
  ASSERT_EQ(r.Plies.size(), 7u);
  const TMoveClass expected[] = {TMoveClass::Best, TMoveClass::Inaccuracy, TMoveClass::Best, TMoveClass::Mistake,
                                 TMoveClass::Best, TMoveClass::Blunder,    TMoveClass::Best};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(r.Plies[size_t(i)].Class, expected[i]) << i;
  // White's win percentages 51.8402, 51.8402, 58.2097, 58.2097, 71.5148,
  // 71.5148, 90.1077, 90.1077; weights 3.1847, 6.6526, 9.2964 for Black's
  // moves; accuracies 76.0115, 55.6330, 43.7455 (python3, from lila's formulas).
  EXPECT_NEAR(r.Plies[1].Accuracy, 76.0115, 1e-4);
  EXPECT_NEAR(r.Plies[3].Accuracy, 55.6330, 1e-4);
  EXPECT_NEAR(r.Plies[5].Accuracy, 43.7455, 1e-4);
  EXPECT_NEAR(r.Black.Accuracy, 54.4073, 1e-4);
  EXPECT_EQ(r.Black.Count(TMoveClass::Blunder), 1);
  // The loss is told in whole pawns: 70 centipawns round to 1, with the singular word, and 350
  // round up to 4.
  EXPECT_EQ(r.Plies[1].Reason, "loses about 1 pawn");
  EXPECT_EQ(r.Plies[5].Reason, "loses about 4 pawns");  // 350 cp
  EXPECT_EQ(r.Plies[0].Reason, "");                     // not judged
  EXPECT_EQ(r.Black.AverageLoss, (70 + 160 + 350) / 3.0);
  EXPECT_NEAR(r.White.Accuracy, 100, 1e-9);
  EXPECT_EQ(r.White.Count(TMoveClass::Best), 4);
}

// An analyser's scale applies to the judgement, not to the scores it gave.
TEST(Review, MovesAreJudgedOnTheAnalysersScale) {
  struct TCase {
    double Scale;
    TMoveClass Class;
    int32_t CentipawnLoss;
  };
  // At scale 1.25 the score of -50 becomes -62.5 and counts as a loss of 63. That lifts the lost
  // chances from about 0.092 to about 0.115, across the border between Good and Inaccuracy.
  const TCase cases[] = {{1, TMoveClass::Good, 50}, {1.25, TMoveClass::Inaccuracy, 63}};
  for (const TCase& c : cases) {
    TScriptedAnalyser analyser;
    analyser.Scale = c.Scale;
    analyser.Script[0] = {CentipawnScore(0), {"d4"}};
    analyser.Script[1].Score = CentipawnScore(-50);
    const TReviewGame game = GameOf("", {"e4"});
    const TGameReview r = ReviewGame(analyser, game, {});
    ASSERT_EQ(r.Plies.size(), 1u);
    EXPECT_EQ(r.Plies[0].Class, c.Class) << c.Scale;
    EXPECT_EQ(r.Plies[0].CentipawnLoss, c.CentipawnLoss) << c.Scale;
    EXPECT_EQ(r.Plies[0].After, CentipawnScore(-50)) << c.Scale;
    // CheckMove takes the game before the move and the move itself, and should reach the same
    // class as the whole review. Its After is on the scaled side, unlike the ply's After above:
    // with 0 before the move, it equals the loss with its sign turned, -63 at scale 1.25.
    const TMoveCheck check = CheckMove(analyser, GameOf("", {}), game.Moves[0]);
    EXPECT_EQ(check.Class, c.Class) << c.Scale;
    EXPECT_EQ(check.After, CentipawnScore(-c.CentipawnLoss)) << c.Scale;
  }
}

// A book move and an only move lose nothing, whatever the scores say.
TEST(Review, BookAndOnlyMovesAreNotJudged) {
  TScratch dir("review-book");
  bool white = true;
  const TChessBoard start = BoardOf(StartFen, white);
  // The book holds one record, e2e4 from the start position, so the later moves of the game are
  // outside it.
  WriteBytes(dir / "one.bok", BookBytes({RecordFor(start, Code("e2", "e4"), 10)}));
  auto book = std::make_unique<TChessBook>();
  ASSERT_EQ(book->LoadBook(dir / "one.bok").Status, TBookLoad::Loaded);

  TScriptedAnalyser analyser;
  // The script makes both special moves look costly: e4 is not the analyser's d4 and drops White
  // to -900, and Kxf7 swings the score from -300 to 900 against Black. Kxf7 is also the analyser's
  // own move, so Only has to take precedence over Best.
  analyser.Script[0] = {CentipawnScore(0), {"d4"}};
  analyser.Script[1].Score = CentipawnScore(-900);
  analyser.Script[5] = {CentipawnScore(-300), {"Kxf7"}};
  analyser.Script[6].Score = CentipawnScore(900);
  // 3... Kxf7 is Black's one legal move.
  const TReviewGame game = GameOf("", {"e4", "e5", "Qh5", "Nc6", "Qxf7+", "Kxf7"});
  TReviewOptions options;
  // The options hold a plain pointer, so book has to outlive the ReviewGame call.
  options.Book = book.get();
  const TGameReview r = ReviewGame(analyser, game, options);
  ASSERT_EQ(r.Plies.size(), 6u);
  EXPECT_EQ(r.Plies[0].Class, TMoveClass::Book);
  EXPECT_EQ(r.Plies[5].Class, TMoveClass::Only);
  EXPECT_EQ(r.White.Counted + r.Black.Counted, 4);  // neither counts
  EXPECT_EQ(r.Black.AverageLoss, 0);
  const std::string pgn = OneLine(AnnotatedPgn(game, r, {}, "*"));
  // The comment still shows the analyser's score of -9.00: being a book move changes the
  // judgement, not the evaluation.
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
        // The stop is raised from the progress callback once three of the five positions are done.
        // A move needs the positions on both sides of it, so three positions give two judged
        // moves, and the fourth position is never asked for.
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
  // The pieces probe where one game ends and the next begins. The braces inside tag values and on
  // the escape line must not open a comment, or the games after them would be swallowed.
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
    // With an empty script the analyser answers each position with the move played, so whether a
    // game is complete depends on reading its text and not on scores.
    TScriptedAnalyser analyser;
    reviews.push_back(ReviewPgnText(analyser, text, {}));
  }
  // Four games have to be there before the indexes 0 to 3 are used below.
  ASSERT_EQ(reviews.size(), 4u);
  for (const size_t whole : {0u, 1u, 3u}) {
    EXPECT_TRUE(reviews[whole].Found) << whole;
    EXPECT_TRUE(reviews[whole].Complete) << whole << ": " << reviews[whole].Problem;
  }
  EXPECT_EQ(reviews[1].Review.Plies.size(), 3u);
  // The game with the open tag is found but not complete, and its Problem gives the reason. The
  // game after it is still reviewed whole, so the damage stays within one game.
  EXPECT_TRUE(reviews[2].Found);
  EXPECT_FALSE(reviews[2].Complete);
  EXPECT_EQ(reviews[2].Problem, "a tag is not closed on its line; nothing after it is read");
}

}  // namespace
