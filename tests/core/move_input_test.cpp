// Moves written by someone else: SAN as PGN writers and readers give it, and
// the coordinate form.
#include "core/move_input.h"

#include <gtest/gtest.h>

#include <string>

#include "core/fen.h"
#include "core/notation.h"

namespace {

// Each row sets up a position, reads one text as a move for the side to move, and compares the
// result in coordinate form. Origins may be named more fully than needed but must be true: on the
// board after 1. e4 e5, Nge2 and Ng1-e2 both find g1e2, while Nbe2 fails because the b1 knight
// cannot reach e2. A check mark is not held against the move: Bf1-c4+ is accepted although the
// pawn on f7 shields the king.
TEST(MoveOfText, SanAndCoordinatesAsWritersGiveThem) {
  struct {
    // An empty text stands for the start position, as SetupFromFen reads it.
    const char* Fen;
    // A bare b7b8 promotes to a queen, while b7b8r keeps the piece it names. With rooks on a1 and
    // h1, Rd1 and R1d1 fit both and give no move, but Rad1 fits one.
    const char* Text;
    const char* Move;  // coordinates, "" for none
  } const cases[] = {
      {"", "e4", "e2e4"},
      {"", "Nf3", "g1f3"},
      {"", "e2e4", "e2e4"},
      {"", "e5", ""},
      {"", "Ke2", ""},
      {"", "xyz", ""},
      {"", "", ""},
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "O-O", "e1g1"},
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "0-0-0", "e1c1"},
      {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", "O-O+", "e8g8"},
      {"4k3/1P6/8/8/8/8/8/4K3 w - - 0 1", "b8=Q+", "b7b8q"},
      {"4k3/1P6/8/8/8/8/8/4K3 w - - 0 1", "b8N", "b7b8n"},
      {"4k3/1P6/8/8/8/8/8/4K3 w - - 0 1", "b7b8", "b7b8q"},
      {"4k3/1P6/8/8/8/8/8/4K3 w - - 0 1", "b7b8r", "b7b8r"},
      {"4k3/8/8/8/8/8/4K3/R6R w - - 0 1", "Rad1", "a1d1"},
      {"4k3/8/8/8/8/8/4K3/R6R w - - 0 1", "Rd1", ""},  // ambiguous
      {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "exd6e.p.", "e5d6"},
      {"", "Nf3!?", "g1f3"},
      // Over-named origins and the long form, as pgn-extract reads them.
      {"", "Ng1f3", "g1f3"},
      {"", "Ngf3", "g1f3"},
      {"", "N1f3", "g1f3"},
      {"", "Ng1-f3", "g1f3"},
      {"", "e2-e4", "e2e4"},
      {"rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 2", "Nge2", "g1e2"},
      {"rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 2", "N1e2", "g1e2"},
      {"rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 2", "Ng1e2", "g1e2"},
      {"rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 2", "Ng1-e2", "g1e2"},
      {"rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 2", "Qd1h5", "d1h5"},
      {"rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 2", "Bf1c4", "f1c4"},
      {"rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 2", "Bf1-c4+", "f1c4"},
      {"rnbqkbnr/pppp1ppp/8/3p4/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 2", "e4xd5", "e4d5"},
      {"rnbqkbnr/pppp1ppp/8/3p4/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 2", "ed5", "e4d5"},
      {"4k3/1P6/8/8/8/8/8/4K3 w - - 0 1", "b7-b8=N", "b7b8n"},
      // Still refused: a wrong origin, a wrong mark, an ambiguous or missing
      // piece, castling as a king's step, and a pawn's capture without its file.
      {"rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 2", "Nbe2", ""},
      {"rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 2", "N2e2", ""},
      {"rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 2", "Nf1e2", ""},
      {"rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 2", "Nxe2", ""},
      {"rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 2", "Qd1g5", ""},
      {"rnbqkbnr/pppp1ppp/8/3p4/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 2", "d5", ""},
      {"rnbqkbnr/pppp1ppp/8/3p4/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 2", "e4-d5", ""},
      {"4k3/8/8/8/8/8/4K3/R6R w - - 0 1", "R1d1", ""},
      {"4k3/8/8/8/8/8/4K3/R6R w - - 0 1", "Ra1-d1", "a1d1"},
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "Kg1", ""},
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "Ke1g1", ""},
      {"", "Nf3e", ""},
      {"", "N", ""},
      {"", "x", ""},
      {"", "Ng1f3f3", ""},
  };
  // Rows are independent, each with its own board, so they can be added or reordered freely.
  for (const auto& c : cases) {
    TChessBoard board;
    bool white = true;
    // This also sets the flag for the side to move, so it must run before MoveOfText, which takes
    // the opposite flag, true for Black.
    SetupFromFen(board, c.Fen, white);
    const TMove move = MoveOfText(board, !white, c.Text);
    // NoMove is turned into an empty string here to match the rows that expect a refusal. Other
    // moves are compared as coordinates, so a capture mark in the move word does not show:
    // exd6e.p. is expected simply as e5d6.
    EXPECT_EQ(move == NoMove ? std::string() : CoordMoveText(move), c.Move) << c.Fen << " " << c.Text;
  }
}

}  // namespace
