// Attack tests, line geometry and the check descriptor.
#pragma once

#include <array>

#include "core/types.h"

// Line classes, one bit each.
constexpr uint8_t FileLine = 1, RankLine = 2;
constexpr uint8_t DiagonalLine = 4;      // +-17
constexpr uint8_t AntiDiagonalLine = 8;  // +-15
constexpr uint8_t KnightJump = 0x10;
constexpr uint8_t StraightLines = FileLine | RankLine;
constexpr uint8_t DiagonalLines = DiagonalLine | AntiDiagonalLine;
constexpr uint8_t AnyLine = StraightLines | DiagonalLines;
// The check descriptor of a check whose checker is not located: every class.
constexpr int AnyCheck = AnyLine | KnightJump;
// A contact check (a pawn, a knight, or a slider beside the king) also
// names its checker: ContactCheck plus the square shifted by CheckerShift.
constexpr int ContactCheck = 256;
constexpr int CheckerShift = 10;
constexpr int ContactCheckBy(int checker) { return (checker << CheckerShift) + ContactCheck; }

// The line class of a 0x88 difference d: FileLine, RankLine, DiagonalLine,
// AntiDiagonalLine, KnightJump, else 0.
constexpr uint8_t ClassOfDelta(int d) {
  const int df = ((d + 8) & 15) - 8, dr = (d - df) / 16;
  const int af = df < 0 ? -df : df, ar = dr < 0 ? -dr : dr;
  if (d == 0) return 0;
  if (df == 0) return FileLine;
  if (dr == 0) return RankLine;
  if (df == dr) return DiagonalLine;
  if (df == -dr) return AntiDiagonalLine;
  return (af == 1 && ar == 2) || (af == 2 && ar == 1) ? KnightJump : 0;
}

constexpr std::array<uint8_t, 240> MakeLineClass() {
  std::array<uint8_t, 240> t{};
  for (int d = -119; d <= 119; ++d) t[d + 120] = ClassOfDelta(d);
  return t;
}

// LineClass[d + 120] for a difference d in -119..119; symmetric in d.
inline constexpr std::array<uint8_t, 240> LineClass = MakeLineClass();

// The step along a line, by class: 1 -> 16, 2 -> 1, 4 -> 17, 8 -> 15.
inline constexpr int8_t LineStep[16] = {0, 16, 1, 0, 17, 0, 0, 0, 15, 0, 0, 0, 0, 0, 0, 0};

constexpr int ClassOf(int from, int to) { return LineClass[to - from + 120]; }

template <Colour C>
bool AttackedBy(const TChessBoard& board, int sq, bool slidersOnly);
inline bool AttackedByWhite(const TChessBoard& b, int sq, bool slidersOnly) {
  return AttackedBy<White>(b, sq, slidersOnly);
}
inline bool AttackedByBlack(const TChessBoard& b, int sq, bool slidersOnly) {
  return AttackedBy<Black>(b, sq, slidersOnly);
}

// Is sq attacked by a slider of colour A on the line from sq through via?
// The only line a man leaving via can open to sq.
template <Colour A>
bool AttackedThrough(const TChessBoard& board, int sq, int via);

// AnyCheck when the king of the side to move is attacked, else 0.
int InCheck(const TChessBoard& board, bool blackToMove);

// The first non-empty byte met stepping from sq (not included) by step.
uint8_t RayScan(const TChessBoard& board, int sq, int step);

// Called on the position after move was made: the check descriptor of the
// side now to move, 0 when it is not in check. Discovered checks included;
// a double check is described by the check of the man that moved.
int GivesCheck(const TChessBoard& board, TMove move);

// Called on the position before move (a word as the generator writes it,
// its flags set) is made: is GivesCheck's answer after it non-zero? A
// search that would make a move only to learn this can pass it over.
bool MoveGivesCheck(const TChessBoard& board, TMove move);
