// The reason of a bad move, read from the analyser's lines on our board.
#include <gtest/gtest.h>

#include "review/move_reason.h"
#include "tests/review/scripted_analyser.h"

namespace {

// Checks the words given for a bad move, using hand-written lines and scores instead of a search,
// so each expected text follows from its inputs alone. LineOf turns move texts into moves by
// playing them one after another on its own copy of the board, because a text such as Nxe5 has a
// meaning only in the position where it is played. ReasonOfMove then gets the best line, read from
// the position before the move, and the reply, read from the position after it.
std::vector<TMove> LineOf(TChessBoard board, bool black, const std::vector<std::string>& texts) {
  std::vector<TMove> line;
  for (const std::string& text : texts) {
    const TMove m = MoveOfText(board, black, text);
    line.push_back(m);
    MakeMove(board, m);
    black = !black;
  }
  return line;
}

// A mate is named before anything else, then material won or lost along a line, and the difference
// of the scores is the last resort.
TEST(MoveReason, FirstMateOrSwingOfTheLines) {
  struct TCase {
    const char* Name;
    const char* Fen;  // empty: the start position
    // Before leads from Fen to the position judged, and Best is the line that should have been
    // played from there.
    std::vector<std::string> Before, Best;
    const char* Move;
    TReviewScore ScoreBefore, ScoreAfter;  // White's view
    // Starts with the opponent's answer to Move and may be empty.
    std::vector<std::string> Reply;
    const char* Reason;
  };
  // Where the score tells, the loss is the difference in pawns: from 40 to -160 is 200 centipawns,
  // about 2 pawns, and from 30 to -80 is 110, about 1 pawn. A mate in 2 takes three plies of the
  // reply, and the third, Rxd1#, is the one shown. Black's moves are written with leading dots.
  const TCase cases[] = {
      {"walks into a mate in 1",
       "",
       {"e4", "e5", "Bc4", "Nc6", "Qh5"},
       {"g6"},
       "Nf6",
       CentipawnScore(-30),
       MateScoreFor(White, 1),
       {"Qxf7#"},
       "allows mate in 1 (Qxf7#)"},
      {"walks into a mate in 2, the mating move shown",
       "rr4k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1",
       {},
       {"h3"},
       "Rd2",
       CentipawnScore(-200),
       MateScoreFor(Black, 2),
       {"Ra1+", "Rd1", "Rxd1#"},
       "allows mate in 2 (...Rxd1#)"},
      {"a knight for a pawn",
       "",
       {"e4", "e5", "Nf3", "Nc6"},
       {"Bb5"},
       "Nxe5",
       CentipawnScore(30),
       CentipawnScore(-250),
       {"Nxe5", "d4"},
       "loses a knight (...Nxe5)"},
      {"Black's queen, taken by White",
       "",
       {"e4", "e5", "Nf3"},
       {"Nc6"},
       "Qh4",
       CentipawnScore(40),
       CentipawnScore(900),
       {"Nxh4", "d6"},
       "loses the queen (Nxh4)"},
      {"a rook for a bishop",
       "4k3/8/4p3/3b4/8/8/8/3RK3 w - - 0 1",
       {},
       {"Ke2"},
       "Rxd5",
       CentipawnScore(0),
       CentipawnScore(-200),
       {"exd5", "Ke2"},
       "loses the exchange (...exd5)"},
      {"the line stops before the retake: the score tells",
       "",
       {"e4", "d5"},
       {"Nc3"},
       "exd5",
       CentipawnScore(40),
       CentipawnScore(-160),
       {"Qxd5", "Nc3", "Qxd2+"},
       "loses about 2 pawns"},
      {"a trade loses nothing: the score tells",
       "",
       {"e4", "d5"},
       {"Nc3"},
       "exd5",
       CentipawnScore(40),
       CentipawnScore(-160),
       {"Qxd5", "Nc3"},
       "loses about 2 pawns"},
      {"no line: the score tells",
       "",
       {"e4", "e5"},
       {"Nf3"},
       "Qh5",
       CentipawnScore(30),
       CentipawnScore(-80),
       {},
       "loses about 1 pawn"},
      {"a mate let go, the best move named elsewhere",
       "",
       {"e4", "e5", "Bc4", "Nc6", "Qh5", "Nf6"},
       {"Qxf7#"},
       "d3",
       MateScoreFor(White, 1),
       CentipawnScore(-300),
       {"g6"},
       "misses mate in 1"},
      {"a fork let go, the capture shown",
       "r3k3/8/8/1N6/8/8/8/4K3 w - - 0 1",
       {},
       {"Nc7+", "Kd7", "Nxa8"},
       "Kd2",
       CentipawnScore(500),
       CentipawnScore(0),
       {"Ke7"},
       "misses winning a rook (Nxa8)"},
      {"a rook taken by the best move itself, named elsewhere",
       "r3k3/8/8/8/8/8/6B1/4K3 w - - 0 1",
       {},
       {"Bxa8", "Kd7"},
       "Kd2",
       CentipawnScore(500),
       CentipawnScore(0),
       {"Ke7"},
       "misses winning a rook"},
  };
  for (const TCase& c : cases) {
    const TReviewGame game = GameOf(c.Fen, c.Before);
    // Set by PositionAfter to the side to move, which decides how the move and both lines are
    // read.
    bool black = false;
    const TChessBoard board = PositionAfter(game, int(game.Moves.size()), black);
    const TMove move = MoveOfText(board, black, c.Move);
    // A copy, since ReasonOfMove needs the board as it was before the move.
    TChessBoard after = board;
    MakeMove(after, move);
    const TMoveReason r = ReasonOfMove(board, black, move, c.ScoreBefore, LineOf(board, black, c.Best), c.ScoreAfter,
                                       LineOf(after, !black, c.Reply));
    EXPECT_EQ(r.Text(), c.Reason) << c.Name;
  }
}

TEST(MoveReason, TheWarningSaysWhatFollows) {
  const TReviewGame game = GameOf("", {"e4", "e5", "Bc4", "Nc6"});
  bool black = false;
  const TChessBoard board = PositionAfter(game, 4, black);
  const TMove move = MoveOfText(board, black, "Bxf7+");
  TChessBoard after = board;
  MakeMove(after, move);
  // The reply goes on with the quiet Nf3, so the line does not break off on the capture and the
  // bishop for a pawn counts as a real loss.
  const TMoveReason r = ReasonOfMove(board, black, move, CentipawnScore(30), LineOf(board, black, {"Nf3"}),
                                     CentipawnScore(-250), LineOf(after, true, {"Kxf7", "Nf3"}));
  EXPECT_EQ(r.Text(), "loses a bishop (...Kxf7)");
  // The warning comes before the move is played, so it tells what would follow instead of putting
  // the capture in brackets.
  EXPECT_EQ(r.WarningText(), "loses a bishop after ...Kxf7");
}

}  // namespace
