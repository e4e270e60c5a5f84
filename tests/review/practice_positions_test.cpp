// The practice positions read from reviewed games, as the review writes
// them and as a player's journal keeps them.
#include <gtest/gtest.h>

#include "review/practice_positions.h"

namespace {

// zorvi-engine review's output for a short game the player lost as White.
constexpr const char* ReviewedWhiteGame = R"([Event "Zorvi game"]
[White "Human"]
[Black "Zorvi 1200"]
[Result "0-1"]
[Annotator "zorvi-engine 0.1.0"]

{ White: accuracy 56.4%, average loss 265 cp, 2 inaccuracies, 0 mistakes, 2
blunders. Black: accuracy 94.8%, average loss 15 cp, 1 inaccuracy, 0 mistakes,
0 blunders. } 1. e4 { [%eval 0.13] Book move. } 1... e5 { [%eval 0.24] Book
move. } 2. Nf3 { [%eval 0.24] Book move. } 2... Nc6 { [%eval 0.12] Book move. }
3. Bc4 { [%eval 0.07] Book move. } 3... Nd4 $6 { [%eval 0.80] Inaccuracy. Nf6
was best. } (3... Nf6 4. Nc3 Nxe4 5. Nxe4 d5 6. Bb5 dxe4 7. Nxe5) 4. Nxe5 $6 {
[%eval 0.06] Inaccuracy. Nc3 was best. } (4. Nc3 Nxf3+ 5. Qxf3 Nf6 6. Qg3 d6 7.
O-O Be6) 4... Qg5 { [%eval 0.06] } 5. Nxf7 $4 { [%eval -3.27] Blunder. Bxf7+
was best. } (5. Bxf7+ Ke7 6. Bd5 Qxe5 7. c3 Ne6 8. d4 Qd6) 5... Qxg2 {
[%eval -3.27] } 6. Rf1 $4 { [%eval -7.42] Blunder. d3 was best. } (6. d3 Qxh1+
7. Kd2 Qxd1+ 8. Kxd1 d5 9. Bxd5 Bg4+ 10. Kd2 Bb4+ 11. Nc3) 6... Qxe4+ {
[%eval -7.63] } 7. Be2 $6 { [%eval #-1] Inaccuracy. Walks into a forced mate.
Qe2 was best. } (7. Qe2 Nxe2 8. d3 Qg4 9. h3 Qxh3 10. Kxe2 Qh5+ 11. f3 d5 12.
Nxh8 dxc4 13. dxc4) 7... Nf3# 0-1

)";

// The player as Black under another name, against the engine; a mate let
// go marked only as an inaccuracy, and variations that hold marks of their
// own (nested, with comments) which are not the game's.
constexpr const char* ReviewedBlackGame = R"([White "Zorvi 1400"]
[Black "Anna"]
[Result "0-1"]

{ White: accuracy 20.0%, average loss 400 cp, 0 inaccuracies, 0 mistakes, 2
blunders. Black: accuracy 71.5%, average loss 90 cp, 1 inaccuracy, 1 mistake,
0 blunders. } 1. f3 { [%eval -0.50] } 1... e5 { [%eval -0.40] } 2. g4 $4
{ [%eval #-1] Blunder. } 2... Nc6 $6 { [%eval -2.00] Inaccuracy. Misses a
forced mate. Qh4# was best. } (2... Qh4# (2... d5 $4 { Blunder. Misses a
forced mate. }) 3. a3) 3. h3 { [%eval -2.10] } 3... Bc5 $2 { [%eval 0.10]
Mistake. Qh4+ was best. } 4. d4 0-1
)";

// White has four marked moves here, two inaccuracies and two blunders, and only the blunders
// become positions.
TEST(PracticePositions, ThePlayersMistakesAndBlundersFromTheReview) {
  const TPracticeGame game = ReadPracticeGame(ReviewedWhiteGame);
  ASSERT_TRUE(game.HasPlayer);
  EXPECT_FALSE(game.PlayerIsBlack);
  EXPECT_TRUE(game.Reviewed);
  ASSERT_TRUE(game.HasAccuracy);
  // The summary gives 94.8 for Black as well, so the figure must be taken from the player's side.
  EXPECT_DOUBLE_EQ(game.Accuracy, 56.4);
  EXPECT_EQ(game.Problem, "");
  // Black's inaccuracy is not the player's; White's inaccuracies, the one
  // walking into mate too, are not practised.
  ASSERT_EQ(game.Positions.size(), 2u);
  const TPracticePosition& first = game.Positions[0];
  // The position before the bad move, the one to be solved, and not the one it led to.
  EXPECT_EQ(first.Fen, "r1b1kbnr/pppp1ppp/8/4N1q1/2BnP3/8/PPPP1PPP/RNBQK2R w KQkq - 1 5");
  EXPECT_EQ(first.Played, "Nxf7");
  EXPECT_EQ(first.MoveText, "5. Nxf7");
  EXPECT_EQ(first.BestSan, "Bxf7+");
  // The first four fields of the FEN and the move played. The move counters are left out, so the
  // same mistake in the same position has one key whatever the move number.
  EXPECT_EQ(first.Key, "r1b1kbnr/pppp1ppp/8/4N1q1/2BnP3/8/PPPP1PPP/RNBQK2R w KQkq - Nxf7");
  EXPECT_EQ(first.Class, TMoveClass::Blunder);
  EXPECT_EQ(first.Mate, TMateNote::None);
  // Counted from 0: four full moves, or eight plies, come before White's fifth.
  EXPECT_EQ(first.Ply, 8);
  EXPECT_FALSE(first.PlayerIsBlack);
  // From 0.06 to -3.27 for White: the model's chances, by hand.
  EXPECT_NEAR(first.Badness, WinningChances(6) - WinningChances(-327), 1e-9);
  const TPracticePosition& second = game.Positions[1];
  EXPECT_EQ(second.MoveText, "6. Rf1");
  EXPECT_EQ(second.BestSan, "d3");
  // Here the score before is the -3.27 noted after 5... Qxg2, so the earlier blunder is not
  // charged again.
  EXPECT_NEAR(second.Badness, WinningChances(-327) - WinningChances(-742), 1e-9);
}

// No tag says Human here. The other side bears an engine's name, which makes Black the player.
TEST(PracticePositions, BlackMovesMissedMatesAndVariationsLeftOut) {
  const TPracticeGame game = ReadPracticeGame(ReviewedBlackGame);
  ASSERT_TRUE(game.HasPlayer);
  EXPECT_TRUE(game.PlayerIsBlack);
  ASSERT_TRUE(game.HasAccuracy);
  EXPECT_DOUBLE_EQ(game.Accuracy, 71.5);
  // White's 2. g4 $4 belongs to the opponent and 2... d5 $4 stands inside a nested variation, so
  // neither counts. That leaves 2... Nc6 and 3... Bc5.
  ASSERT_EQ(game.Positions.size(), 2u);
  const TPracticePosition& mate = game.Positions[0];
  EXPECT_EQ(mate.MoveText, "2... Nc6");
  // An inaccuracy is normally left out, but one that misses a mate is practised. Walking into a
  // mate, as 7. Be2 does in the other game, does not earn the same exception.
  EXPECT_EQ(mate.Class, TMoveClass::Inaccuracy);
  EXPECT_EQ(mate.Mate, TMateNote::MissedMate);
  EXPECT_EQ(mate.BestSan, "Qh4#");
  // The en passant field is a dash although g4 has just moved two squares; no black pawn stands
  // where it could take.
  EXPECT_EQ(mate.Fen, "rnbqkbnr/pppp1ppp/8/4p3/6P1/5P2/PPPPP2P/RNBQKBNR b KQkq - 0 2");
  EXPECT_TRUE(mate.PlayerIsBlack);
  // From mate for Black to -2.00: Black's view.
  EXPECT_NEAR(mate.Badness, WinningChancesOf(MateScoreFor(Black, 1), Black) - WinningChances(200), 1e-9);
  // Three fields parted by tabs: the position, the move played and the class, with the mate note
  // after a comma when there is one.
  EXPECT_EQ(PracticeListLine(mate),
            "rnbqkbnr/pppp1ppp/8/4p3/6P1/5P2/PPPPP2P/RNBQKBNR b KQkq - 0 2\tNc6\tinaccuracy, missed mate");
  const TPracticePosition& mistake = game.Positions[1];
  EXPECT_EQ(mistake.MoveText, "3... Bc5");
  EXPECT_EQ(PracticeListLine(mistake).substr(PracticeListLine(mistake).find('\t')), "\tBc5\tmistake");
  EXPECT_EQ(mistake.Class, TMoveClass::Mistake);
  // The evals are written from White's view, so for Black -2.10 becomes 210 and 0.10 becomes -10.
  EXPECT_NEAR(mistake.Badness, WinningChances(210) - WinningChances(-10), 1e-9);
}

TEST(PracticePositions, WhichSideIsThePlayers) {
  struct TCase {
    const char *White, *Black, *Player;
    bool HasPlayer, PlayerIsBlack;
  };
  // A side bearing the player's name is the player. Failing that, it is the side facing an
  // engine's name, as Bob is in the last row although Anna was asked for. When both sides match or
  // neither does, the game has no player.
  const TCase cases[] = {
      {"Human", "Zorvi 1400", "Human", true, false},
      {"Zorvi full", "Human", "Human", true, true},
      {"Anna", "Zorvi 1200", "Human", true, false},
      {"Anna", "Bob", "Human", false, false},
      {"Anna", "Bob", "Bob", true, true},
      {"Zorvi 1000", "Zorvi 1200", "Human", false, false},
      {"Human", "Human", "Human", false, false},
      {"Zorvi 1000", "Bob", "Anna", true, true},
  };
  for (const TCase& c : cases) {
    const std::string pgn = std::string("[White \"") + c.White + "\"]\n[Black \"" + c.Black + "\"]\n\n1. e4 *\n";
    const TPracticeGame game = ReadPracticeGame(pgn, c.Player);
    EXPECT_EQ(game.HasPlayer, c.HasPlayer) << c.White << " - " << c.Black << ", " << c.Player;
    // PlayerIsBlack has a meaning only when a player was found.
    if (c.HasPlayer) {
      EXPECT_EQ(game.PlayerIsBlack, c.PlayerIsBlack) << c.White << " - " << c.Black;
    }
    // A bare move without marks or comments is not a review and yields nothing to practise.
    EXPECT_FALSE(game.Reviewed);
    EXPECT_TRUE(game.Positions.empty());
  }
}

TEST(PracticePositions, AGameCutShortKeepsThePositionsBeforeTheCut) {
  std::string pgn = ReviewedWhiteGame;
  // There is no square z9. The cut falls after the blunder 5. Nxf7, which is kept, and before 6.
  // Rf1, which is lost.
  pgn.replace(pgn.find("5... Qxg2"), 9, "5... Qz9");
  const TPracticeGame game = ReadPracticeGame(pgn);
  ASSERT_EQ(game.Positions.size(), 1u);
  EXPECT_EQ(game.Problem, "move 5... Qz9 cannot be played; read up to the move before it");
  // After the player's last marked move nothing is replayed: a bad move
  // there loses nothing.
  std::string late = ReviewedWhiteGame;
  // Both blunders come before 6... Qz9, so both positions remain.
  late.replace(late.find("6... Qxe4+"), 10, "6... Qz9");
  EXPECT_EQ(ReadPracticeGame(late).Positions.size(), 2u);

  std::string early = ReviewedWhiteGame;
  // The knight on e5 cannot reach f8, so the marked move itself fails, and a position whose move
  // cannot be played is not kept.
  early.replace(early.find("5. Nxf7"), 7, "5. Nxf8");
  const TPracticeGame cut = ReadPracticeGame(early);
  EXPECT_TRUE(cut.Positions.empty());
  EXPECT_NE(cut.Problem, "");

  // The FEN has four ranks instead of eight, so there is no board to replay on, and the marked 1.
  // e4 gives a problem and no position.
  const TPracticeGame badStart = ReadPracticeGame(
      "[FEN \"8/8/8/8 w - - 0 1\"]\n[White \"Human\"]\n\n"
      "{ White: accuracy 50.0% } 1. e4 $4 *\n");
  EXPECT_TRUE(badStart.Positions.empty());
  EXPECT_NE(badStart.Problem, "");
}

TEST(PracticePositions, EachPositionOnceAcrossGames) {
  // The first game comes again at the end, and the second has no review: 2 + 0 + 2 + 0 positions.
  const std::vector<std::string> games = {ReviewedWhiteGame, "[White \"Human\"]\n\n1. e4 *\n", ReviewedBlackGame,
                                          ReviewedWhiteGame};
  const std::vector<TPracticePosition> all = PracticePositions(games);
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all[0].Game, 0);
  // Game is the index in the list passed in. Games that give no positions still count, so the
  // third game is 2 and not 1.
  EXPECT_EQ(all[2].Game, 2);
  EXPECT_EQ(all[3].MoveText, "3... Bc5");
}

TEST(PracticePositions, EvalsAndSummaries) {
  struct TCase {
    const char* Text;
    bool Ok;
    TReviewScore Score;
  };
  // Evals are in pawns and become centipawns. After the # sign the number is the moves to mate,
  // and a minus means Black mates. The whole text must be used up, so a trailing letter spoils it.
  const TCase cases[] = {
      {"0.35", true, CentipawnScore(35)},
      {"-1.20", true, CentipawnScore(-120)},
      {"#3", true, MateScoreFor(White, 3)},
      {"#-2", true, MateScoreFor(Black, 2)},
      {"", false, {}},
      {"#", false, {}},
      {"1.2x", false, {}},
      {"#-", false, {}},
      {"nan", false, {}},
  };
  for (const TCase& c : cases) {
    TReviewScore score;
    EXPECT_EQ(ParseEval(c.Text, score), c.Ok) << c.Text;
    if (c.Ok) {
      EXPECT_EQ(score, c.Score) << c.Text;
    }
  }
  double accuracy = 0;
  // The flag asks for Black's figure, so White's 87.3, which comes first, must be passed over.
  EXPECT_TRUE(SummaryAccuracy("White: accuracy 87.3%, ... Black: accuracy 12.0%, ...", true, accuracy));
  EXPECT_DOUBLE_EQ(accuracy, 12.0);
  // White has no figure of its own, and Black's 50.0 must not be taken in its place.
  EXPECT_FALSE(SummaryAccuracy("White: no move judged. Black: accuracy 50.0%", false, accuracy));
  // An accuracy above 100 percent is refused.
  EXPECT_FALSE(SummaryAccuracy("White: accuracy 187.3%", false, accuracy));
}

}  // namespace

namespace {

TEST(PracticePositions, UnreviewedGamesAndTheAccuracyTrend) {
  // The game as the journal keeps it before its review.
  const std::string plain =
      "[Event \"Zorvi game\"]\n[White \"Human\"]\n[Black \"Zorvi 1200\"]\n[Result \"0-1\"]\n\n"
      "1. e4 e5 2. Nf3 Nc6 3. Bc4 Nd4 4. Nxe5 Qg5 5. Nxf7 Qxg2 6. Rf1 Qxe4+ 7. Be2 Nf3# 0-1\n";
  const std::string other = "[White \"Human\"]\n[Black \"Zorvi 1000\"]\n\n1. d4 d5 *\n";
  // Neither name is the player's or an engine's, so the game is nobody's to review.
  const std::string notMine = "[White \"Anna\"]\n[Black \"Bob\"]\n\n1. d4 d5 *\n";
  // The same game listed twice is returned once, at its first index.
  EXPECT_EQ(UnreviewedGames({plain, other, notMine, other}), (std::vector<size_t>{0, 1}));
  // Its review, appended later, covers it.
  EXPECT_EQ(UnreviewedGames({plain, other, ReviewedWhiteGame}), (std::vector<size_t>{1}));

  // The unreviewed game is skipped, and each figure is that of the player's own side, White in the
  // first game and Black in the last.
  EXPECT_EQ(AccuracyTrend({ReviewedWhiteGame, plain, ReviewedBlackGame}), (std::vector<double>{56.4, 71.5}));
  std::vector<std::string> many;
  // Even indexes hold the White game and odd ones the Black game, so the two ends of the result
  // show which games were kept. Repeated games count each time here, unlike repeated positions.
  for (int i = 0; i < 25; ++i) many.push_back(i % 2 == 0 ? ReviewedWhiteGame : ReviewedBlackGame);
  const std::vector<double> last = AccuracyTrend(many);
  ASSERT_EQ(last.size(), AccuracyTrendGames);
  // Of 25 games the first five fall away, so the oldest one left has index 5, an odd one.
  EXPECT_EQ(last.front(), 71.5);  // the sixth game, Black's
  EXPECT_EQ(last.back(), 56.4);
}

}  // namespace

namespace {

// Castling written with zeros, checks and a capture: each read as the move
// it names, whatever the spelling.
TEST(PracticePositions, MovesInAnySpellingAreReplayed) {
  // Only the blunder carries an eval, so nothing is known of the score before it.
  const TPracticeGame game = ReadPracticeGame(
      "[White \"Human\"]\n[Black \"Zorvi 1000\"]\n\n{ White: accuracy 60.0% } 1. e4 e5 2. Nf3 Nc6 3. Bc4 Nf6 "
      "4. 0-0 Be7 5. Re1 d6 6. Bxf7+ $4 { [%eval -2.00] Blunder. c3 was best. } 6... Kxf7 *\n");
  EXPECT_EQ(game.Problem, "");
  ASSERT_EQ(game.Positions.size(), 1u);
  EXPECT_EQ(game.Positions[0].MoveText, "6. Bxf7+");
  // The king on g1, the rook on e1 and the missing KQ show that the castling written with zeros
  // was played on the board.
  EXPECT_EQ(game.Positions[0].Fen, "r1bqk2r/ppp1bppp/2np1n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQR1K1 w kq - 0 6");
  EXPECT_EQ(game.Positions[0].BestSan, "c3");
  // Unknown scores before the move: the class's own loss.
  EXPECT_DOUBLE_EQ(game.Positions[0].Badness, BlunderLoss);
}

}  // namespace

namespace {

// A journal cut anywhere, or holding bytes no writer wrote, reads without a
// fault: never more positions than the whole game holds.
TEST(PracticePositions, ACutOrDamagedGameReadsSafely) {
  const std::string whole = ReviewedWhiteGame;
  // Every length from nothing to the whole text is tried, so cuts fall inside tags, comments,
  // variations and moves.
  for (size_t length = 0; length <= whole.size(); ++length) {
    const TPracticeGame game = ReadPracticeGame(std::string_view(whole).substr(0, length));
    EXPECT_LE(game.Positions.size(), 2u) << length;
  }
  for (const char* odd : {"{", "}", "(", ")", "$", "$4", "{ was best. }", "1.", "...", ";", "%", "[", "\"\"",
                          "{ White: accuracy } 1. e4 $4 { was best. } *", "{ White: } ( ( ) 1. e4 $999999999999 *"}) {
    // The tags and the summary are valid, so the odd text is met by the reader of moves, with a
    // player already known.
    const std::string text = "[White \"Human\"]\n[Black \"Zorvi 1000\"]\n\n{ White: accuracy 1% } " + std::string(odd);
    const TPracticeGame game = ReadPracticeGame(text);
    // None of the texts marks more than one move, so one position is the most that can come out.
    EXPECT_LE(game.Positions.size(), 1u) << odd;
  }
}

}  // namespace
