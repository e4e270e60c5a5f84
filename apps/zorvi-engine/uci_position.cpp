/*
 * Turns a "position" command into a TUciPosition: the board comes from the start FEN or the one
 * given, then each move text is matched against the legal moves and played. Each move is looked up
 * on the board its predecessor left, so order matters. Valid is cleared first and set only after
 * the last move, so an error halfway leaves boards in Kept that must not be used.
 */
#include "apps/zorvi-engine/uci_position.h"

#include <cstring>

#include "core/attack.h"
#include "core/fen.h"
#include "core/make_move.h"
#include "core/movegen.h"

namespace {

constexpr char PromotionLetters[] = "nbrq";  // by the move word's promotion piece 0..3

// Either case is taken: 'q' and 'Q' give 3, 'k' gives -1. The zero test is needed because strchr
// also finds the terminator and would yield 4.
int PromotionIndex(char c) {
  if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  const char* p = std::strchr(PromotionLetters, c);
  return c != '\0' && p ? int(p - PromotionLetters) : -1;
}

}  // namespace

TMove FindLegalMove(const TChessBoard& board, bool blackToMove, std::string_view text, std::string& why) {
  const int from = text.size() >= 4 ? ParseSquare(text.substr(0, 2)) : -1;
  const int to = text.size() >= 4 ? ParseSquare(text.substr(2, 2)) : -1;
  const int promo = text.size() == 5 ? PromotionIndex(text[4]) : -1;
  if (from < 0 || to < 0 || text.size() > 5 || (text.size() == 5 && promo < 0)) {
    why = "malformed move '" + Printable(text) + "'";
    return NoMove;
  }
  TMove moves[MaxMoves];
  const int n = GenerateLegalMoves(board, SideOf(blackToMove), moves);
  for (int i = 0; i < n; ++i) {
    const TMove m = moves[i];
    if (MoveOrigin(m) != from || MoveTarget(m) != to) continue;
    if (!(m & MovePromotion)) {
      if (promo < 0) return m;
      break;  // a promotion letter on a move that does not promote
    }
    // Bits 16 and 17 hold the promotion piece. Promotions with the same squares differ only there,
    // so the loop goes on until the piece fits: "a7a8b" wants 1, "a7a8" wants 3, the queen.
    if (int((m >> 16) & 3) == (promo < 0 ? 3 : promo)) return m;
  }
  why = "illegal move '" + Printable(text) + "'";
  return NoMove;
}

void PlayOnPosition(TUciPosition& position, TMove move) {
  // A copy, since Current() refers into Kept, which is rearranged below before the new board is
  // stored.
  TChessBoard next = position.Current();
  MakeMove(next, move);
  if (next.HalfMoveClock == 0) {
    position.KeptCount = 0;  // no repetition can reach across an irreversible move
  } else if (position.KeptCount == KeptPlies + 1) {
    // The array is full at 101 boards, so the oldest is dropped and the rest move down one place.
    // The new board then goes to index 100.
    for (int k = 1; k <= KeptPlies; ++k) position.Kept[k - 1] = position.Kept[k];
    --position.KeptCount;
  }
  position.Kept[position.KeptCount++] = next;
  if (position.BlackToMove) ++position.FullMoveNumber;
  position.BlackToMove = !position.BlackToMove;
  ++position.GamePlies;
}

std::string SetUpPosition(TUciPosition& position, const std::vector<TToken>& tokens, size_t first) {
  position.Valid = false;
  size_t i = first;
  if (i >= tokens.size()) return "position needs startpos or fen";
  std::string fen;
  if (EqualNoCase(tokens[i].Text, "startpos")) {
    fen = StartFen;
    ++i;
  } else if (EqualNoCase(tokens[i].Text, "fen")) {
    for (++i; i < tokens.size() && !EqualNoCase(tokens[i].Text, "moves"); ++i) {
      if (!fen.empty()) fen += ' ';
      fen += tokens[i].Text;
    }
    if (fen.empty()) return "position fen needs a FEN";
  } else {
    return "position needs startpos or fen, got '" + Printable(tokens[i].Text) + "'";
  }

  TChessBoard board;
  const TFenCheck check = SetupFromOutsideFen(board, fen);
  if (!check.Ok) return "invalid FEN: " + check.Reason;
  position.Kept[0] = board;
  position.KeptCount = 1;
  position.BlackToMove = !check.WhiteToMove;
  position.FullMoveNumber = check.FullMoveNumber;
  // White to move at move 1 gives 0 plies; Black to move at move 10 gives 2 * 9 + 1 = 19.
  position.GamePlies = 2 * (check.FullMoveNumber - 1) + (position.BlackToMove ? 1 : 0);

  if (i < tokens.size()) {
    if (!EqualNoCase(tokens[i].Text, "moves"))
      return "position: expected moves, got '" + Printable(tokens[i].Text) + "'";
    int played = 0;
    for (++i; i < tokens.size(); ++i, ++played) {
      std::string why;
      const TMove m = FindLegalMove(position.Current(), position.BlackToMove, tokens[i].Text, why);
      if (m == NoMove) return why + " after " + std::to_string(played) + " moves; no position set";
      PlayOnPosition(position, m);
    }
  }
  position.Valid = true;
  return {};
}
