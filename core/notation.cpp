#include "core/notation.h"

#include "core/attack.h"
#include "core/board.h"
#include "core/fen.h"
#include "core/make_move.h"
#include "core/movegen.h"

namespace {

constexpr int MaxLineMoves = 64;

char Upper(char c) { return char(c - 'a' + 'A'); }

char PromotionLetter(TMove move) { return PieceLetters[PromotionType(move)]; }

}  // namespace

std::string SquareName(int square) {
  // Bit 3 marks the off-board half of a 0x88 row: 7 is h1, but 8 gives an empty string, as does
  // NoSquare (255).
  if (square < 0 || square > 119 || (square & 8)) return {};
  return {char('a' + FileOf(square)), char('1' + RankOf(square))};
}

std::string WriteSan(TChessBoard& b, TMove move, bool blackToMove) {
  const int from = MoveOrigin(move), to = MoveTarget(move);
  const uint8_t m = b.At(from);
  if (m == Empty || move == NoMove) return {};
  const bool pawn = m & PawnBits;
  const bool capture = b.At(to) != Empty || (pawn && to == b.EpSquare);

  // Callers may ask before checking legality (a tapped move); a word that is
  // no legal move of the side to move could not be made safely: a man of the
  // other side may even take the king.
  if (!IsLegalMove(b, move, blackToMove)) return {};

  TMove moves[MaxMoves];
  // With the real check information: generated as if not in check, a man
  // that blocks the check loses its moves to the filter and a rival that
  // needs a file or rank goes unnamed.
  const int n = GenerateSideMoves(SideOf(blackToMove), b, moves, InCheck(b, blackToMove), false);
  if (n < 1) return {};
  bool showRank = false, showFile = false;
  for (int i = 0; i < n; ++i) {
    const int o = MoveOrigin(moves[i]);
    if (MoveTarget(moves[i]) != to || o == from || b.At(o) != m) continue;
    if (FileOf(o) == FileOf(from)) showRank = true;
    else showFile = true;
  }

  std::string san;
  if (pawn) {
    if (capture) san += {char('a' + FileOf(from)), 'x'};
    san += SquareName(to);
    if (move & MoveQueenPromotion) san += {'=', Upper(PromotionLetter(move))};
  } else if ((m & TypeMask) == King && (to - from == 2 || from - to == 2)) {
    san = FileOf(to) == 6 ? "O-O" : "O-O-O";
  } else {
    san += Upper(PieceLetters[m & 15]);
    if (showFile) san += char('a' + FileOf(from));
    if (showRank) san += char('1' + RankOf(from));
    if (capture) san += 'x';
    san += SquareName(to);
  }

  MakeMove(b, move);
  const bool opponentBlack = !blackToMove;
  const int check = InCheck(b, opponentBlack);
  const int replies = GenerateSideMoves(SideOf(opponentBlack), b, moves, check, true);
  if (check) san += replies < 0 ? '#' : '+';
  else if (replies < 0) san += '=';
  return san;
}

std::string SanOfMove(const TChessBoard& board, TMove move, bool blackToMove) {
  TChessBoard copy = board;
  return WriteSan(copy, move, blackToMove);
}

std::string SanLine(const TChessBoard& board, const TMove* moves) {
  TChessBoard copy = board;
  std::string line;
  if (moves[0] == NoMove) return line;
  bool black = board.At(MoveOrigin(moves[0])) & BlackMan;
  for (int i = 0; i < MaxLineMoves && moves[i] != NoMove; ++i, black = !black) {
    const std::string san = WriteSan(copy, moves[i], black);
    if (san.empty()) break;  // the line no longer follows from the board
    line += ' ' + san;
    if (black) line += '.';
  }
  return line;
}

std::string LongMoveText(TMove move) {
  if (move == NoMove) return "Null";
  std::string text = SquareName(MoveOrigin(move));
  if (move & MoveCapture) text += 'x';
  text += SquareName(MoveTarget(move));
  if (move & MovePromotion) text += PromotionLetter(move);
  return text;
}

std::string LongLineText(const TMove* moves) {
  std::string line;
  for (int i = 0; i < MaxLineMoves && moves[i] != NoMove; ++i) line += ' ' + LongMoveText(moves[i]);
  return line;
}

std::string CoordMoveText(TMove move) {
  std::string text = SquareName(MoveOrigin(move)) + SquareName(MoveTarget(move));
  if (move & MovePromotion) text += PromotionLetter(move);
  return text;
}

int32_t ParseCoordMove(std::string_view text) {
  if (text.size() < 4) return -1;
  const int from = ParseSquare(text.substr(0, 2)), to = ParseSquare(text.substr(2, 2));
  if (from < 0 || to < 0) return -1;
  // Only squares and promotion bits are filled in, never capture, castling or en passant: e7e8q
  // gives 0x3274 + 0x38000 = 0x3B274.
  int32_t word = from * 128 + to;
  if (text.size() == 5) {
    switch (text[4]) {
      case 'n': word += 0x8000; break;
      case 'b': word += 0x18000; break;
      case 'r': word += 0x28000; break;
      case 'q': word += 0x38000; break;
      default: break;
    }
  }
  return word;
}
