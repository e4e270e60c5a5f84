#include "review/move_reason.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/make_move.h"
#include "core/movegen.h"
#include "core/notation.h"
#include "core/piece_counts.h"

namespace {

// A line is read this far, and on to the end of the captures there: later
// swings belong to other stories.
constexpr size_t ReasonPlies = 8;
constexpr int CentipawnsPerPawn = 100;

enum TKind { KindPawn, KindKnight, KindBishop, KindRook, KindQueen, KindCount };
using TMen = std::array<int, KindCount>;
// Pawn units, to weigh what is lost against what is won.
constexpr int KindValue[KindCount] = {1, 3, 3, 5, 9};
constexpr const char* KindName[KindCount] = {"pawn", "knight", "bishop", "rook", "queen"};
constexpr const char* CountWords[] = {"", "a", "two", "three", "four", "five", "six", "seven", "eight"};

TMen MenOf(const TChessBoard& board, Colour side) {
  const uint32_t counts = side == White ? board.WhiteCounts : board.BlackCounts;
  const int32_t material = side == White ? board.WhiteMaterial : board.BlackMaterial;
  return {PawnCount(material), int(KnightCount(counts)), int(BishopCount(counts)), int(RookCount(counts)),
          int(QueenCount(counts))};
}

int ValueOf(const TMen& men) {
  int v = 0;
  for (int k = 0; k < KindCount; ++k) v += men[size_t(k)] * KindValue[k];
  return v;
}

bool Empty(const TMen& men) { return ValueOf(men) == 0; }

// What one side gave and the other took between two positions, trades
// cancelled (a knight for a bishop is a trade too).
struct TSwing {
  TMen Lost{};    // the mover's men taken
  TMen Gained{};  // the other side's men taken
  bool Promoted = false;
  int Net() const { return ValueOf(Lost) - ValueOf(Gained); }
};

TSwing SwingBetween(const TChessBoard& from, const TChessBoard& to, Colour mover) {
  TSwing s;
  const TMen moverFrom = MenOf(from, mover), moverTo = MenOf(to, mover);
  const TMen otherFrom = MenOf(from, Opponent(mover)), otherTo = MenOf(to, Opponent(mover));
  for (size_t k = 0; k < KindCount; ++k) {
    s.Lost[k] = moverFrom[k] - moverTo[k];
    s.Gained[k] = otherFrom[k] - otherTo[k];
    s.Promoted = s.Promoted || s.Lost[k] < 0 || s.Gained[k] < 0;
  }
  if (s.Promoted) return s;
  for (size_t k = 0; k < KindCount; ++k) {
    const int trade = std::min(s.Lost[k], s.Gained[k]);
    s.Lost[k] -= trade;
    s.Gained[k] -= trade;
  }
  const auto minors = [](TMen& m) -> int& { return m[KindKnight] > 0 ? m[KindKnight] : m[KindBishop]; };
  while (s.Lost[KindKnight] + s.Lost[KindBishop] > 0 && s.Gained[KindKnight] + s.Gained[KindBishop] > 0) {
    --minors(s.Lost);
    --minors(s.Gained);
  }
  return s;
}

std::string MenText(const TMen& men) {
  std::string text;
  for (int k = KindQueen; k >= KindPawn; --k) {
    const int n = men[size_t(k)];
    if (n <= 0) continue;
    if (!text.empty()) text += " and ";
    if (k == KindQueen && n == 1) text += "the queen";
    else text += std::string(CountWords[std::min(n, 8)]) + " " + KindName[k] + (n > 1 ? "s" : "");
  }
  return text;
}

bool IsExchange(const TMen& rook, const TMen& minor) {
  const TMen oneRook = {0, 0, 0, 1, 0};
  return rook == oneRook && ValueOf(minor) == KindValue[KindKnight];
}

// "a knight", "the exchange", "the queen for a rook". Pawns taken on the
// way go unsaid when a piece goes ("Bxf7+ loses a bishop").
std::string SwingText(const TMen& lost, TMen gained) {
  if (ValueOf(lost) > lost[KindPawn]) gained[KindPawn] = 0;
  if (IsExchange(lost, gained)) return "the exchange";
  if (Empty(gained)) return MenText(lost);
  return MenText(lost) + " for " + MenText(gained);
}

std::string MoveWord(const TChessBoard& board, TMove move, bool black) {
  return (black ? "..." : "") + SanOfMove(board, move, black);
}

bool Captures(const TChessBoard& board, TMove move) {
  TChessBoard after = board;
  MakeMove(after, move);
  return MenCount(after.WhiteCounts) + MenCount(after.BlackCounts) <
         MenCount(board.WhiteCounts) + MenCount(board.BlackCounts);
}

struct TFoundSwing {
  TSwing Swing;
  std::string Move;
  bool Found = false;
};

// The side to move can take back on the square of the last capture: the
// line stops before the swing is known.
bool CanRetake(const TChessBoard& board, bool black, TMove lastCapture) {
  TMove moves[MaxMoves];
  const int n = GenerateLegalMoves(board, SideOf(black), moves);
  for (int i = 0; i < n; ++i)
    if (MoveTarget(moves[i]) == MoveTarget(lastCapture) && Captures(board, moves[i])) return true;
  return false;
}

// The first point of line (played from start, blackToMove to play) where
// the captures have stopped and mover's material differs from start's in
// the direction wanted (lost: mover is down, else up), with the first
// capture by the side that gains since the last quiet point. A promotion on
// the way leaves the swing untold.
TFoundSwing FirstSwing(const TChessBoard& start, bool blackToMove, const std::vector<TMove>& line, Colour mover,
                       bool lost) {
  TFoundSwing found;
  TChessBoard board = start;
  bool black = blackToMove;
  std::string capture;
  for (size_t k = 0; k < line.size(); ++k) {
    const TMove m = line[k];
    if (!IsLegalMove(board, m, black)) break;
    const bool captures = Captures(board, m);
    const bool taker = lost ? SideOf(black) != mover : SideOf(black) == mover;
    if (capture.empty() && taker && captures) capture = MoveWord(board, m, black);
    MakeMove(board, m);
    black = !black;
    const bool ends = k + 1 == line.size() || !IsLegalMove(board, line[k + 1], black);
    if (!ends && Captures(board, line[k + 1])) continue;
    if (ends && captures && CanRetake(board, black, m)) break;
    const TSwing s = SwingBetween(start, board, mover);
    if (!s.Promoted && (lost ? s.Net() > 0 : s.Net() < 0)) {
      found.Swing = s;
      found.Move = capture;
      found.Found = true;
      return found;
    }
    if (k + 1 >= ReasonPlies) break;
    capture.clear();
  }
  return found;
}

int32_t MoverCentipawns(const TReviewScore& s, Colour mover) { return CeiledCentipawns(s, mover); }

// The mating move of a line, or its first move when it does not reach the mate.
std::string MateMove(const TChessBoard& start, bool blackToMove, const std::vector<TMove>& line) {
  TChessBoard board = start;
  bool black = blackToMove;
  std::string first;
  for (const TMove m : line) {
    if (!IsLegalMove(board, m, black)) break;
    const std::string word = MoveWord(board, m, black);
    if (first.empty()) first = word;
    if (word.back() == '#') return word;
    MakeMove(board, m);
    black = !black;
  }
  return first;
}

// A move of the best line is not shown again when it is the best move itself,
// which the judgement names anyway.
std::string BesidesBest(const TChessBoard& before, bool blackToMove, const std::vector<TMove>& bestLine,
                        const std::string& word) {
  if (!bestLine.empty() && IsLegalMove(before, bestLine.front(), blackToMove) &&
      word == MoveWord(before, bestLine.front(), blackToMove))
    return "";
  return word;
}

std::string Plural(int n, const char* one, const char* many) { return std::to_string(n) + " " + (n == 1 ? one : many); }

}  // namespace

TMoveReason ReasonOfMove(const TChessBoard& before, bool blackToMove, TMove move, const TReviewScore& scoreBefore,
                         const std::vector<TMove>& bestLine, const TReviewScore& scoreAfter,
                         const std::vector<TMove>& replyLine) {
  const Colour mover = SideOf(blackToMove);
  TChessBoard after = before;
  MakeMove(after, move);
  TMoveReason r;
  if (scoreAfter.IsMate && scoreAfter.Winner != mover) {
    r.Kind = TReasonKind::Mate;
    r.Loss = "allows mate in " + std::to_string(scoreAfter.MateMoves);
    r.Move = MateMove(after, !blackToMove, replyLine);
    return r;
  }
  if (scoreBefore.IsMate && scoreBefore.Winner == mover && !(scoreAfter.IsMate && scoreAfter.Winner == mover)) {
    r.Kind = TReasonKind::Missed;
    r.Loss = "misses mate in " + std::to_string(scoreBefore.MateMoves);
    r.Move = BesidesBest(before, blackToMove, bestLine, MateMove(before, blackToMove, bestLine));
    return r;
  }
  std::vector<TMove> played = {move};
  played.insert(played.end(), replyLine.begin(), replyLine.end());
  const TFoundSwing loss = FirstSwing(before, blackToMove, played, mover, true);
  if (loss.Found) {
    r.Kind = TReasonKind::Material;
    r.Loss = "loses " + SwingText(loss.Swing.Lost, loss.Swing.Gained);
    r.Move = loss.Move;
    return r;
  }
  const TFoundSwing win = FirstSwing(before, blackToMove, bestLine, mover, false);
  if (win.Found) {
    const TFoundSwing playedWin = FirstSwing(before, blackToMove, played, mover, false);
    if (!playedWin.Found || playedWin.Swing.Net() > win.Swing.Net()) {
      r.Kind = TReasonKind::Missed;
      r.Loss = "misses winning " + SwingText(win.Swing.Gained, win.Swing.Lost);
      r.Move = BesidesBest(before, blackToMove, bestLine, win.Move);
      return r;
    }
  }
  const int32_t centipawns = MoverCentipawns(scoreBefore, mover) - MoverCentipawns(scoreAfter, mover);
  const int pawns = std::max(1, int(std::lround(double(centipawns) / CentipawnsPerPawn)));
  r.Loss = "loses about " + Plural(pawns, "pawn", "pawns");
  return r;
}
