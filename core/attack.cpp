#include "core/attack.h"

#include "core/piece_counts.h"
#include "core/side.h"

namespace {

constexpr int KnightSteps[8] = {14, -14, 18, -18, 31, -31, 33, -33};

bool SliderOnRay(const TChessBoard& b, int sq, int step, uint8_t a, uint8_t c) {
  const uint8_t first = RayScan(b, sq, step);
  return first == a || first == c;
}

// The step along line class cls that leads from target towards origin.
constexpr int StepToward(int cls, int target, int origin) {
  const int s = LineStep[cls];
  return target > origin ? -s : s;
}

}  // namespace

uint8_t RayScan(const TChessBoard& b, int sq, int step) {
  uint8_t c;
  do sq += step;
  while ((c = b.At(sq)) == Empty);
  return c;
}

// Is sq attacked by colour A?
template <Colour A>
bool AttackedBy(const TChessBoard& b, int sq, bool slidersOnly) {
  using S = Side<A>;
  if (!slidersOnly) {
    if (b.At(sq - S::CaptureLeft) == S::OwnPawn || b.At(sq - S::CaptureRight) == S::OwnPawn) return true;
    if (S::Counts(b) & HasKnight)
      for (const int d : KnightSteps)
        if (b.At(sq + d) == S::OwnKnight) return true;
    const int k = S::KingSq(b), diff = k - sq, fd = FileOf(k) - FileOf(sq);
    if (diff <= 17 && -diff <= 17 && fd <= 1 && fd >= -1) return true;
  }
  if (HeavyCount(S::HeavyFiles(b), FileOf(sq)))
    if (SliderOnRay(b, sq, North, S::OwnRook, S::OwnQueen) || SliderOnRay(b, sq, South, S::OwnRook, S::OwnQueen))
      return true;
  if (HeavyCount(S::HeavyRanks(b), RankOf(sq)))
    if (SliderOnRay(b, sq, West, S::OwnRook, S::OwnQueen) || SliderOnRay(b, sq, East, S::OwnRook, S::OwnQueen))
      return true;
  if (S::Counts(b) & HasDiagonalSlider)
    if (SliderOnRay(b, sq, NorthWest, S::OwnBishop, S::OwnQueen) ||
        SliderOnRay(b, sq, NorthEast, S::OwnBishop, S::OwnQueen) ||
        SliderOnRay(b, sq, SouthWest, S::OwnBishop, S::OwnQueen) ||
        SliderOnRay(b, sq, SouthEast, S::OwnBishop, S::OwnQueen))
      return true;
  return false;
}

template bool AttackedBy<White>(const TChessBoard&, int, bool);
template bool AttackedBy<Black>(const TChessBoard&, int, bool);

template <Colour A>
bool AttackedThrough(const TChessBoard& b, int sq, int via) {
  using S = Side<A>;
  const int cls = ClassOf(sq, via) & AnyLine;
  if (cls == 0) return false;
  const uint8_t first = RayScan(b, sq, StepToward(cls, sq, via));
  if (first == S::OwnQueen) return true;
  return first == ((cls & StraightLines) ? S::OwnRook : S::OwnBishop);
}

template bool AttackedThrough<White>(const TChessBoard&, int, int);
template bool AttackedThrough<Black>(const TChessBoard&, int, int);

int InCheck(const TChessBoard& b, bool blackToMove) {
  const bool attacked =
      blackToMove ? AttackedByWhite(b, b.BlackKingSq, false) : AttackedByBlack(b, b.WhiteKingSq, false);
  return attacked ? AnyCheck : 0;
}

namespace {

// The mover's slider found first from K on line class e through from.
template <Colour C>
int DiscoveredCheck(const TChessBoard& b, int k, int from, int e) {
  using S = Side<C>;
  const uint8_t q = RayScan(b, k, StepToward(e, k, from));
  if (q == S::OwnQueen) return e;
  if (q == S::OwnBishop && (e & DiagonalLines)) return e;
  if (q == S::OwnRook && (e & StraightLines)) return e;
  return 0;
}

// A slider's direct check along the line class t of to relative to K.
int SliderCheck(const TChessBoard& b, int k, int to, int d, int t, uint8_t m) {
  const int s = StepToward(t, k, to);
  if (b.At(k + s) == m) return ContactCheckBy(to) + d;
  if (RayScan(b, k, s) == m) return d;
  return 0;
}

template <Colour C>
int GivesCheckBy(const TChessBoard& b, TMove move) {
  using S = Side<C>;
  using T = Side<S::Them>;
  const int from = MoveOrigin(move), to = MoveTarget(move);
  const int k = T::KingSq(b);
  if (move & MoveSpecial) return AttackedBy<C>(b, k, false) ? AnyCheck : 0;

  const int e = ClassOf(k, from), d = ClassOf(k, to);
  if (e + d == 0) return 0;
  if (!(move & MoveCapture) && e == d) return 0;
  if (!(S::Counts(b) & HasSlider) && d == 0) return 0;

  const uint8_t m = b.At(to);
  int result = 0;
  switch (m & TypeMask) {
    case Pawn:
      if (k == to + S::CaptureLeft || k == to + S::CaptureRight) return ContactCheckBy(to) + d + KnightJump;
      break;
    case Knight:
      if (d & KnightJump) return ContactCheckBy(to) + KnightJump;
      break;
    case Bishop:
      if (d & DiagonalLines) result = SliderCheck(b, k, to, d, d & DiagonalLines, m);
      break;
    case Rook:
      if (d & StraightLines) result = SliderCheck(b, k, to, d, d & StraightLines, m);
      break;
    case Queen:
      if (d & AnyLine) result = SliderCheck(b, k, to, d, d & AnyLine, m);
      break;
    case King:
      // From its first rank a king can only uncover a rank line.
      if (RankOf(from) == S::HomeRank && e != RankLine) return 0;
      break;
  }
  // Discovered check: any man leaving a line of K may uncover a slider.
  if (d == e || !(e & AnyLine) || result) return result;
  return DiscoveredCheck<C>(b, k, from, e);
}

}  // namespace

int GivesCheck(const TChessBoard& b, TMove move) {
  return (b.At(MoveTarget(move)) & BlackMan) ? GivesCheckBy<Black>(b, move) : GivesCheckBy<White>(b, move);
}
