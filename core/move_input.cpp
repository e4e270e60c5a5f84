#include "core/move_input.h"

#include <string>

#include "core/movegen.h"
#include "core/notation.h"

namespace {

constexpr std::string_view TrailingMarks = "+#!?=";
constexpr std::string_view EnPassantMark = "e.p.";
constexpr std::string_view PieceNames = "KNBRQ";
constexpr std::string_view PromotionNames = "NBRQ";  // by the move word's promotion piece 0..3
constexpr PieceType PieceOfName[] = {King, Knight, Bishop, Rook, Queen};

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

bool IsFile(char c) { return c >= 'a' && c <= 'h'; }
bool IsRank(char c) { return c >= '1' && c <= '8'; }

// What a SAN word says of its move. Besides the shortest form, readers meet
// over-named origins (Ng1e2, N1e2 where one knight can go) and the long form
// with its hyphen (Ng1-e2): each named part must fit, and exactly one legal
// move may fit them all.
struct TSanWord {
  PieceType Piece = Pawn;
  int FromFile = -1, FromRank = -1;
  int Target = -1;
  int Promotion = -1;  // 0..3 as in the move word
  bool Capture = false, Quiet = false;
};

bool ReadSanWord(std::string_view s, TSanWord& w) {
  size_t i = 0;
  if (i < s.size() && PieceNames.find(s[i]) != std::string_view::npos) w.Piece = PieceOfName[PieceNames.find(s[i++])];
  if (i < s.size() && s.size() - i >= 2 && IsFile(s[i]) && !IsRank(s[i + 1])) {
    w.FromFile = s[i++] - 'a';  // Nge2, exd5, Ngxe2
  } else if (s.size() - i >= 4 && IsFile(s[i]) && IsRank(s[i + 1]) &&
             (s[i + 2] == 'x' || s[i + 2] == '-' || IsFile(s[i + 2]))) {
    w.FromFile = s[i++] - 'a';  // Ng1e2, Ng1-e2, Qd1xh5
    w.FromRank = s[i++] - '1';
  } else if (w.Piece != Pawn && s.size() - i >= 3 && IsRank(s[i])) {
    w.FromRank = s[i++] - '1';  // N1e2
  }
  if (i < s.size() && (s[i] == 'x' || s[i] == '-')) (s[i++] == 'x' ? w.Capture : w.Quiet) = true;
  if (s.size() - i < 2 || !IsFile(s[i]) || !IsRank(s[i + 1])) return false;
  w.Target = (s[i] - 'a') + 16 * (s[i + 1] - '1');
  i += 2;
  if (i < s.size() && w.Piece == Pawn && PromotionNames.find(s[i]) != std::string_view::npos)
    w.Promotion = int(PromotionNames.find(s[i++]));
  return i == s.size();
}

bool Fits(const TChessBoard& board, TMove m, const TSanWord& w) {
  const int from = MoveOrigin(m), to = MoveTarget(m);
  const uint8_t man = board.At(from);
  if (to != w.Target || TypeOf(man) != w.Piece) return false;
  if (w.Piece == King && (to - from == 2 || from - to == 2)) return false;  // castling is written O-O
  if (w.FromFile >= 0 && FileOf(from) != w.FromFile) return false;
  if (w.FromRank >= 0 && RankOf(from) != w.FromRank) return false;
  const bool capture = board.At(to) != Empty || (w.Piece == Pawn && FileOf(from) != FileOf(to));
  if ((w.Capture && !capture) || (w.Quiet && capture)) return false;
  // A pawn's capture names the file it leaves: "d5" is never exd5.
  if (w.Piece == Pawn && capture && w.FromFile < 0) return false;
  if (!(m & MovePromotion)) return w.Promotion < 0;
  return int((m & MovePromoPiece) >> 16) == (w.Promotion < 0 ? 3 : w.Promotion);
}

TMove MoveOfSanWord(const TChessBoard& board, const TMove* moves, int n, std::string_view text) {
  const std::string s = Normalised(text);
  if (s == "O-O" || s == "O-O-O") {
    for (int i = 0; i < n; ++i) {
      const int from = MoveOrigin(moves[i]), to = MoveTarget(moves[i]);
      if (TypeOf(board.At(from)) == King && (to - from == 2 || from - to == 2) && (FileOf(to) == 6) == (s == "O-O"))
        return moves[i];
    }
    return NoMove;
  }
  TSanWord w;
  if (!ReadSanWord(s, w)) return NoMove;
  TMove found = NoMove;
  for (int i = 0; i < n; ++i) {
    if (!Fits(board, moves[i], w)) continue;
    if (found != NoMove) return NoMove;  // ambiguous
    found = moves[i];
  }
  return found;
}

}  // namespace

TMove MoveOfText(const TChessBoard& board, bool blackToMove, std::string_view text) {
  if (text.empty()) return NoMove;
  TMove moves[MaxMoves];
  const int n = GenerateLegalMoves(board, SideOf(blackToMove), moves);  // negative when there is none
  if (const TMove san = MoveOfSanWord(board, moves, n, text); san != NoMove) return san;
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
