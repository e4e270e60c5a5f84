#include "game/move_input.h"

#include <string>

#include "core/movegen.h"
#include "core/notation.h"

namespace {

constexpr std::string_view TrailingMarks = "+#!?=";
constexpr std::string_view EnPassantMark = "e.p.";

// The SAN without what readers are free to add or leave out.
std::string Normalised(std::string_view text) {
  std::string s(text);
  if (s.size() > EnPassantMark.size() &&
      s.compare(s.size() - EnPassantMark.size(), std::string::npos, EnPassantMark) == 0)
    s.resize(s.size() - EnPassantMark.size());
  while (!s.empty() && TrailingMarks.find(s.back()) != std::string_view::npos) s.pop_back();
  for (char& c : s)
    if (c == '0') c = 'O';  // castling with zeros; no other SAN holds a zero
  std::string plain;
  for (const char c : s)
    if (c != '=') plain += c;  // e8=Q and e8Q alike
  return plain;
}

}  // namespace

TMove MoveOfText(const TChessBoard& board, bool blackToMove, std::string_view text) {
  if (text.empty()) return NoMove;
  TMove moves[MaxMoves];
  const int n = GenerateLegalMoves(board, SideOf(blackToMove), moves);  // negative when there is none
  const std::string wanted = Normalised(text);
  for (int i = 0; i < n; ++i)
    if (Normalised(SanOfMove(board, moves[i], blackToMove)) == wanted) return moves[i];
  const int32_t coord = ParseCoordMove(text);
  if (coord < 0) return NoMove;
  const TMove asked = TMove(coord);
  // A promotion without its letter is a queen, as in the controller.
  const TMove piece = (asked & MovePromotion) ? (asked & MovePromoPiece) : (MoveQueenPromotion & MovePromoPiece);
  for (int i = 0; i < n; ++i)
    if (SameMove(moves[i], asked) && (!(moves[i] & MovePromotion) || (moves[i] & MovePromoPiece) == piece))
      return moves[i];
  return NoMove;
}
