/*
 * Computes a position's key by XORing one table number for each man, castling right, usable
 * en-passant file and for White to move. The table index is laid out in that order, so the
 * numbering of the kinds and the offsets must stay as they are for keys to match those in a book.
 */
#include "apps/zorvi-book/polyglot_key.h"

#include "core/board.h"

namespace {

constexpr int SideSteps[] = {East, West};

// Polyglot numbers the kinds pawn, knight, bishop, rook, queen, king, each
// black then white.
int PolyglotKind(uint8_t code) {
  const int type = TypeOf(code);
  // A white king gets 2 * 5 + 1 = 11, so the men's indices end at 64 * 11 + 63 = 767, just below
  // the castling keys.
  const int order = type == King ? 5 : type - Pawn;
  return 2 * order + ((code & WhiteMan) ? 1 : 0);
}

constexpr struct {
  uint32_t Right;
  int Offset;
} CastleOffsets[] = {
    {WhiteShortRight, 0},
    {WhiteLongRight, 1},
    {BlackShortRight, 2},
    {BlackLongRight, 3},
};

bool EpCapturable(const TChessBoard& board, bool blackToMove) {
  const int ep = board.EpSquare;
  if (!IsSquare(ep)) return false;
  // The pawn that made the double step stands just past the en-passant square.
  const int pawnSq = blackToMove ? ep + North : ep + South;
  const uint8_t ownPawn = blackToMove ? BlackPawn : WhitePawn;
  for (const int side : SideSteps) {
    const int sq = pawnSq + side;
    // Beside an edge file sq can be off the board, so it is tested before the board is read. Only
    // adjacency counts: a pinned pawn still qualifies.
    if (IsSquare(sq) && board.At(sq) == ownPawn) return true;
  }
  return false;
}

}  // namespace

uint64_t PolyglotKey(const TChessBoard& board, bool blackToMove) {
  uint64_t key = 0;
  for (int i = 0; i < 64; ++i) {
    const uint8_t code = board.At(Sq64To88[i]);
    if (code == Empty) continue;
    key ^= PolyglotRandom[64 * PolyglotKind(code) + i];
  }
  for (const auto& c : CastleOffsets)
    if (board.CastleRights & c.Right) key ^= PolyglotRandom[PolyglotCastleKeys + c.Offset];
  if (EpCapturable(board, blackToMove)) key ^= PolyglotRandom[PolyglotEpKeys + FileOf(board.EpSquare)];
  if (!blackToMove) key ^= PolyglotRandom[PolyglotTurnKey];
  return key;
}
