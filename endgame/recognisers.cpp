/*
 * Scores three small endings from White's point of view, choosing the formula by exact material.
 * EndgameProbe rejects other material, then copies the board to 64-indices. Queen against rook
 * goes to KqkrScore, which handles either colour itself. The pawn endings are first turned so that
 * the stronger side plays as White, and KpkScore or KqkpScore then combine king distances with a
 * bitbase verdict, so the bitbases must be unpacked before the first call.
 */
#include "endgame/recognisers.h"

#include "core/board.h"
#include "endgame/bitbases.h"

namespace {

constexpr int32_t WhitePawnAlone = 0x1;
constexpr int32_t BlackPawnAlone = 0x10000;
constexpr int32_t WhiteQueenBlackRook = 0x20003F0;
constexpr int32_t WhiteRookBlackQueen = 0x3F00200;
constexpr int32_t WhiteQueenBlackPawn = 0x103F0;
constexpr int32_t WhitePawnBlackQueen = 0x3F00001;

constexpr uint8_t Absent = 255;

// Queen against rook: the defending king's distance from the centre.
constexpr uint8_t KqkrEdge[64] = {
    72, 62, 40, 25, 25, 40, 62, 72, 62, 45, 30, 10, 10, 30, 45, 62, 40, 30, 7,  5,  5, 7,
    30, 40, 25, 10, 5,  0,  0,  5,  10, 25, 25, 10, 5,  0,  0,  5,  10, 25, 40, 30, 7, 5,
    5,  7,  30, 40, 62, 45, 30, 10, 10, 30, 45, 62, 72, 62, 40, 25, 25, 40, 62, 72,
};

// By king-step distance from the defending king.
constexpr uint8_t KqkrKingDistance[8] = {30, 30, 30, 15, 7, 3, 1, 0};
constexpr uint8_t KqkrRookDistance[8] = {0, 0, 8, 18, 30, 32, 34, 36};
constexpr uint8_t KqkrQueenDistance[8] = {30, 30, 30, 25, 20, 15, 7, 0};

// Pawn alone: bonus of a won ending, and the offset a drawn one loses.
constexpr int32_t KpkWinBonus = 310;
constexpr int32_t KpkDrawOffset = 85;
// Queen against pawn: the offset a drawn one loses.
constexpr int32_t KqkpDrawOffset = 680;

// 255 passes through unchanged, so a man that is not on the board still equals Absent after
// mirroring.
constexpr int MirrorOrAbsent(int s) { return s == Absent ? Absent : MirrorIndex(s); }

// Expects the pawn to move up the board. With a pawn on e5 and the kings 1 and 3 steps from e6, v
// = 80 + 95 - 5 + 15 = 185: 495 when won, (185 - 85) / 8 = 12 when drawn.
int32_t KpkScore(int strong, int pawn, int weak, int side, int32_t sgn) {
  const int front = pawn + 8;
  const int32_t v = 20 * (pawn >> 3) + 95 - 5 * SquareDistance(strong, front) + 5 * SquareDistance(weak, front);
  const int32_t result = sgn * v;
  if (KpkProbe(strong, pawn, weak, side)) return result + sgn * KpkWinBonus;
  return (result - sgn * KpkDrawOffset) / 8;
}

// The pawn is the weak side's and runs down the board, so a higher rank is further from promotion
// and scores more. A drawn 807 shrinks to (807 - 680) / 2 = 63.
int32_t KqkpScore(int strong, int queen, int pawn, int weak, int32_t sgn) {
  const int32_t v = 20 * (pawn >> 3) + 803 - 4 * SquareDistance(strong, pawn) + 4 * SquareDistance(weak, pawn);
  const int32_t result = sgn * v;
  if (KqkpProbe(strong, queen, weak, pawn)) return (result - sgn * KqkpDrawOffset) / 2;
  return result;
}

}  // namespace

bool IsRecognisedEnding(int32_t signature) {
  switch (signature) {
    case WhitePawnAlone:
    case BlackPawnAlone:
    case WhiteQueenBlackRook:
    case WhiteRookBlackQueen:
    case WhiteQueenBlackPawn:
    case WhitePawnBlackQueen: return true;
    default: return false;
  }
}

int32_t KqkrScore(const uint8_t* squares, uint8_t side) {
  int whiteKing = Absent, blackKing = Absent, rook = Absent, queen = Absent;
  bool queenBlack = false;
  for (int i = 0; i < 64; ++i) {
    const uint8_t c = squares[i];
    if (c == WhiteKing) whiteKing = i;
    if (c == BlackKing) blackKing = i;
    if (c == WhiteRook || c == BlackRook) rook = i;
    if (c == WhiteQueen || c == BlackQueen) queen = i, queenBlack = c == BlackQueen;
  }
  if (whiteKing == Absent || blackKing == Absent || rook == Absent || queen == Absent) return 0;
  if (queenBlack != (side != 0)) return 0;

  const int strong = queenBlack ? blackKing : whiteKing;
  const int weak = queenBlack ? whiteKing : blackKing;
  const int32_t e = KqkrEdge[weak];
  const int32_t kk = KqkrKingDistance[SquareDistance(weak, strong)];
  const int32_t rk = KqkrRookDistance[SquareDistance(weak, rook)];
  const int32_t qk = KqkrQueenDistance[SquareDistance(weak, queen)];
  // Each quotient truncates on its own. With e = 72, kk = 30, rk = 30 and qk = 25 this is 39 + 390
  // + 67 + 67 + 31 = 594.
  int32_t v = (kk + e + rk + qk) / 4 + 390 + (kk * e) / 32 + (rk * e) / 32 + (kk * e * rk) / 2048;
  if ((strong & 7) == (rook & 7)) v -= 2;
  if ((strong >> 3) == (rook >> 3)) v -= 2;
  return queenBlack ? -v : v;
}

int32_t EndgameProbe(const TChessBoard& position, uint8_t side, uint8_t& noVerdict) {
  noVerdict = 0;
  const int32_t signature = MaterialSignature(position);
  // Anything else has no square layout this knows; the caller goes on.
  if (!IsRecognisedEnding(signature)) {
    noVerdict = 1;
    return 0;
  }

  uint8_t squares[64];
  for (int i = 0; i < 64; ++i) squares[i] = position.At(Sq64To88[i]);

  if (signature == WhiteQueenBlackRook || signature == WhiteRookBlackQueen) {
    const int32_t result = KqkrScore(squares, side);
    // A real score cannot be 0, as v is at least 390 - 4 before its sign, so 0 marks the rook's
    // side to move.
    noVerdict = result == 0;
    return result;
  }

  int pawn = Absent, bishop = Absent, rook = Absent, queen = Absent;
  for (int i = 0; i < 64; ++i) {
    const int type = TypeOf(squares[i]);
    if (squares[i] == WhitePawn || squares[i] == BlackPawn) pawn = i;
    if (type == Bishop) bishop = i;
    if (type == Rook) rook = i;
    if (type == Queen) queen = i;
  }
  // The pawn bitbase has a half for each side to move, so a lone pawn is exempt from the turn test
  // below.
  const bool pawnOnly = bishop == Absent && rook == Absent && queen == Absent;
  const bool blackStronger = position.WhiteMaterial < position.BlackMaterial;

  // The queen's side is only judged when it is to move.
  if (blackStronger != (side != 0) && !pawnOnly) {
    noVerdict = 1;
    return 0;
  }

  int strong = Sq88To64[position.WhiteKingSq & 0x7F], weak = Sq88To64[position.BlackKingSq & 0x7F];
  int toMove = side != 0;
  int32_t sgn = 1;
  if (blackStronger) {
    const int whiteKing = strong;
    strong = MirrorIndex(weak);
    weak = MirrorIndex(whiteKing);
    pawn = MirrorOrAbsent(pawn);
    queen = MirrorOrAbsent(queen);
    // KpkProbe takes 0 as the pawn's side to move, so Black to move (1) becomes 0 when the pawn is
    // Black's.
    toMove ^= 1;
    sgn = -1;
  }

  if (pawnOnly) return KpkScore(strong, pawn, weak, toMove, sgn);
  if (queen != Absent) return KqkpScore(strong, queen, pawn, weak, sgn);
  return 0;
}
