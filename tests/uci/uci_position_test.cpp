// "position": set-up, move matching, and games of any length.
#include <gtest/gtest.h>

#include "apps/zorvi-engine/uci_position.h"
#include "core/attack.h"
#include "core/fen.h"
#include "core/make_move.h"
#include "core/movegen.h"
#include "core/notation.h"
#include "test_games.h"

namespace {

// Token 0 is the word "position", so parsing starts at index 1. The result is the reason for a
// refusal, or "" when the set-up succeeded, and the tests compare it with either.
std::string Apply(TUciPosition& p, const std::string& line) {
  const std::vector<TToken> t = SplitTokens(line);
  return SetUpPosition(p, t, 1);
}

// WriteFen takes whether White is to move, the opposite of the flag the position keeps, hence the
// negation.
std::string Fen(const TUciPosition& p) { return WriteFen(p.Current(), !p.BlackToMove, p.FullMoveNumber); }

TEST(UciPosition, StartPositionAndMoves) {
  TUciPosition p;
  EXPECT_FALSE(p.Valid);
  EXPECT_EQ(Apply(p, "position startpos"), "");
  EXPECT_TRUE(p.Valid);
  EXPECT_EQ(Fen(p), StartFen);
  // The same object is set up again from the start: the 3 plies below are this command's own
  // moves, not added to an earlier game.
  EXPECT_EQ(Apply(p, "position startpos moves e2e4 e7e5 g1f3"), "");
  EXPECT_EQ(Fen(p), "rnbqkbnr/pppp1ppp/8/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 1 2");
  EXPECT_TRUE(p.BlackToMove);
  EXPECT_EQ(p.GamePlies, 3);
  EXPECT_EQ(p.KeptCount, 2);  // since e7e5, the last pawn move
}

TEST(UciPosition, FenCountsPliesFromItsMoveNumber) {
  TUciPosition p;
  EXPECT_EQ(Apply(p, "position fen rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1"), "");
  // Plies are twice the full moves already completed, plus one when Black is to move: move 1 with
  // Black to move gives 0 + 1.
  EXPECT_EQ(p.GamePlies, 1);
  EXPECT_EQ(Apply(p, "position fen 4k3/8/8/8/8/8/8/4K2R w K - 3 40 moves e1g1"), "");
  // Move 40 with White to move is 2 * 39 = 78 plies, and the castling adds one.
  EXPECT_EQ(p.GamePlies, 79);
  EXPECT_EQ(Fen(p), "4k3/8/8/8/8/8/8/5RK1 b - - 0 40");
}

// A promotion without a letter makes a queen and an upper-case letter is accepted. Castling is
// written as the king's two-square move, and the en passant capture must also remove the pawn on
// e4.
TEST(UciPosition, SpecialMoves) {
  struct Case {
    const char* line;
    const char* fen;
  } cases[] = {
      {"position fen 4k3/P7/8/8/8/8/8/4K3 w - - 0 1 moves a7a8n", "N3k3/8/8/8/8/8/8/4K3 b - - 0 1"},
      {"position fen 4k3/P7/8/8/8/8/8/4K3 w - - 0 1 moves a7a8", "Q3k3/8/8/8/8/8/8/4K3 b - - 0 1"},
      {"position fen 4k3/P7/8/8/8/8/8/4K3 w - - 0 1 moves a7a8R", "R3k3/8/8/8/8/8/8/4K3 b - - 0 1"},
      {"position fen r3k3/8/8/8/8/8/8/4K3 b q - 0 1 moves e8c8", "2kr4/8/8/8/8/8/8/4K3 w - - 0 2"},
      {"position fen 4k3/8/8/8/3pP3/8/8/4K3 b - e3 0 1 moves d4e3", "4k3/8/8/8/8/4p3/8/4K3 w - - 0 2"},
  };
  for (const Case& c : cases) {
    TUciPosition p;
    EXPECT_EQ(Apply(p, c.line), "") << c.line;
    EXPECT_EQ(Fen(p), c.fen) << c.line;
  }
}

// Each refusal names its reason and leaves no position to search.
TEST(UciPosition, RefusedSetUps) {
  // Malformed means the text has no move's shape; illegal means it does, but the position has no
  // such move. The aliasing rows work by arithmetic: 'U' - 'a' is -12, and -12 + 16 * 2 = 20 is
  // also e2 (4 + 16 * 1), so files must be range-checked before squares are computed.
  struct Case {
    const char* line;
    const char* reason;
  } cases[] = {
      {"position", "needs startpos or fen"},
      {"position sideways", "needs startpos or fen"},
      {"position fen", "needs a FEN"},
      {"position fen moves e2e4", "needs a FEN"},
      {"position fen 8/8/8/8/8/8/8/8 w - - 0 1", "invalid FEN"},
      {"position fen rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR x KQkq - 0 1", "invalid FEN"},
      {"position fen \x01\x02\x03", "needs a FEN"},
      {"position fen \xff\xfe/8/8/8/8/8/8/8 w - - 0 1", "invalid FEN"},
      {"position startpos e2e4", "expected moves"},
      {"position startpos moves e2e5", "illegal move 'e2e5' after 0 moves"},
      {"position startpos moves e2e4 e7e5 e1e2 e8e7 e2e1 e7e6 e1e2 e6e7 z9z9", "malformed move 'z9z9' after 8 moves"},
      {"position startpos moves e2e4e", "malformed move"},
      {"position startpos moves e2e4q", "illegal move"},
      {"position startpos moves e2", "malformed move"},
      // Letters that would alias e2e4 and h5 on the 0x88 board.
      {"position startpos moves U3U5", "malformed move 'U3U5' after 0 moves"},
      {"position startpos moves e2e4 e7e5 d1h5 e8e7 88e5", "malformed move '88e5' after 4 moves"},
      {"position fen 4k3/P7/8/8/8/8/8/4K3 w - - 0 1 moves a7a8k", "malformed move"},
      {"position fen 7k/5Q2/6K1/8/8/8/8/8 b - - 0 1 moves h8g8", "illegal move"},
  };
  for (const Case& c : cases) {
    TUciPosition p;
    // A new position is already invalid, so a good set-up comes first; otherwise the check of
    // Valid below would pass even if a refusal left the old position in place.
    Apply(p, "position startpos");
    const std::string why = Apply(p, c.line);
    EXPECT_NE(why.find(c.reason), std::string::npos) << c.line << " -> " << why;
    EXPECT_FALSE(p.Valid) << c.line;
  }
}

// A random legal game far longer than the position stack: every position
// reached is the one the board rules give, and only the positions since the
// last irreversible move are kept.
TEST(UciPosition, GamesOfAnyLength) {
  const TRandomGame g = LongRandomGame(600);
  ASSERT_GE(g.Plies, 600);
  TUciPosition p;
  EXPECT_EQ(Apply(p, "position startpos moves" + g.Moves), "");
  EXPECT_EQ(p.GamePlies, g.Plies);
  EXPECT_EQ(p.BlackToMove, !g.WhiteToMove);
  // The number rises after each Black move: 600 and 601 plies both give 301.
  EXPECT_EQ(p.FullMoveNumber, 1 + g.Plies / 2);
  EXPECT_EQ(WriteFen(p.Current(), g.WhiteToMove), WriteFen(g.Board, g.WhiteToMove));
  EXPECT_LE(p.KeptCount, KeptPlies + 1);
  // The current position is kept besides the earlier ones, hence the + 1: a clock of 7 keeps 8
  // positions.
  EXPECT_EQ(p.KeptCount, std::min(g.Board.HalfMoveClock, KeptPlies) + 1);
}

TEST(UciPosition, KnightShufflesKeepTheLastHundredPlies) {
  std::string line = "position startpos moves";
  // Each round is four plies that bring both knights home, so 200 rounds give 800 plies, move
  // number 401, and a clock that is never reset.
  for (int i = 0; i < 200; ++i) line += " g1f3 g8f6 f3g1 f6g8";
  TUciPosition p;
  EXPECT_EQ(Apply(p, line), "");
  EXPECT_EQ(p.KeptCount, KeptPlies + 1);
  EXPECT_EQ(p.GamePlies, 800);
  EXPECT_EQ(Fen(p), "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 800 401");
  // The kept positions are the game's last ones, in order.
  EXPECT_EQ(p.Kept[p.KeptCount - 5].HashA, p.Current().HashA);
  // The last entry is the current position. Four plies earlier the knights stood the same, so the
  // hashes match; one ply earlier Black's knight was still on g8's far side, at f6, so they
  // differ.
  EXPECT_NE(p.Kept[p.KeptCount - 2].HashA, p.Current().HashA);
}

}  // namespace
