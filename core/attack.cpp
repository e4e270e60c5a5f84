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

// The mover's slider found first from the king on line class originLine
// through from.
template <Colour C>
int DiscoveredCheck(const TChessBoard& b, int king, int from, int originLine) {
  using S = Side<C>;
  const uint8_t slider = RayScan(b, king, StepToward(originLine, king, from));
  if (slider == S::OwnQueen) return originLine;
  if (slider == S::OwnBishop && (originLine & DiagonalLines)) return originLine;
  if (slider == S::OwnRook && (originLine & StraightLines)) return originLine;
  return 0;
}

// A slider's direct check from to: targetLine is the class of to relative
// to the king, lines the part of it the slider moves along.
int SliderCheck(const TChessBoard& b, int king, int to, int targetLine, int lines, uint8_t slider) {
  const int step = StepToward(lines, king, to);
  if (b.At(king + step) == slider) return ContactCheckBy(to) + targetLine;
  if (RayScan(b, king, step) == slider) return targetLine;
  return 0;
}

template <Colour C>
int GivesCheckBy(const TChessBoard& b, TMove move) {
  using S = Side<C>;
  using T = Side<S::Them>;
  const int from = MoveOrigin(move), to = MoveTarget(move);
  const int king = T::KingSq(b);
  if (move & MoveSpecial) return AttackedBy<C>(b, king, false) ? AnyCheck : 0;

  const int originLine = ClassOf(king, from), targetLine = ClassOf(king, to);
  if (originLine + targetLine == 0) return 0;
  if (!(move & MoveCapture) && originLine == targetLine) return 0;
  if (!(S::Counts(b) & HasSlider) && targetLine == 0) return 0;

  const uint8_t man = b.At(to);
  int result = 0;
  switch (man & TypeMask) {
    case Pawn:
      // The checked side answers by taking the pawn on its square (a
      // diagonal of the king) or, after a double step, en passant: that
      // capture lands on the square the pawn passed, a knight's jump from
      // the king, so the descriptor carries that class too and the
      // evasion filter keeps the en passant capture.
      if (king == to + S::CaptureLeft || king == to + S::CaptureRight)
        return ContactCheckBy(to) + targetLine + KnightJump;
      break;
    case Knight:
      if (targetLine & KnightJump) return ContactCheckBy(to) + KnightJump;
      break;
    case Bishop:
      if (targetLine & DiagonalLines) result = SliderCheck(b, king, to, targetLine, targetLine & DiagonalLines, man);
      break;
    case Rook:
      if (targetLine & StraightLines) result = SliderCheck(b, king, to, targetLine, targetLine & StraightLines, man);
      break;
    case Queen:
      if (targetLine & AnyLine) result = SliderCheck(b, king, to, targetLine, targetLine & AnyLine, man);
      break;
    case King:
      // From its first rank a king can only uncover a rank line.
      if (RankOf(from) == S::HomeRank && originLine != RankLine) return 0;
      break;
  }
  // Discovered check: any man leaving a line of the king may uncover a slider.
  if (targetLine == originLine || !(originLine & AnyLine) || result) return result;
  return DiscoveredCheck<C>(b, king, from, originLine);
}

}  // namespace

int GivesCheck(const TChessBoard& b, TMove move) {
  return (b.At(MoveTarget(move)) & BlackMan) ? GivesCheckBy<Black>(b, move) : GivesCheckBy<White>(b, move);
}

namespace {

// The squares a move changes and what each holds after it; the rest of the
// board reads as before.
struct TMoveChanges {
  static constexpr int Most = 4;  // castling: the king's two squares and the rook's
  int Square[Most];
  uint8_t Man[Most];
  int Count = 0;
  void Add(int sq, uint8_t man) {
    Square[Count] = sq;
    Man[Count] = man;
    ++Count;
  }
  uint8_t After(const TChessBoard& b, int sq) const {
    for (int i = 0; i < Count; ++i)
      if (Square[i] == sq) return Man[i];
    return b.At(sq);
  }
};

// Does a slider of colour C stand first, after the move, on the line of
// class cls from the king k through sq?
template <Colour C>
bool SliderFirstAfter(const TChessBoard& b, const TMoveChanges& changes, int k, int sq, int cls) {
  using S = Side<C>;
  const int step = StepToward(cls, k, sq);
  int s = k + step;
  uint8_t first;
  while ((first = changes.After(b, s)) == Empty) s += step;
  return first == S::OwnQueen || first == ((cls & StraightLines) ? S::OwnRook : S::OwnBishop);
}

// Does the man leaving from, on line class e of the king k, uncover a
// slider? A man that lands on the same line (d == e) keeps it shut: no man
// moves from one side of the king to the other.
template <Colour C>
bool UncoversCheck(const TChessBoard& b, int k, int from, int e, int d) {
  using S = Side<C>;
  if (e == 0 || e == d) return false;
  const int step = StepToward(e, k, from);
  int s = k + step;
  while (b.At(s) == Empty) s += step;
  if (s != from) return false;
  const uint8_t behind = RayScan(b, from, step);
  return behind == S::OwnQueen || behind == ((e & StraightLines) ? S::OwnRook : S::OwnBishop);
}

// Is the line from the king k to sq open once the man on from has left?
bool OpenAfterLeaving(const TChessBoard& b, int k, int sq, int from, int cls) {
  const int step = StepToward(cls, k, sq);
  int s = k + step;
  while (s != sq && (s == from || b.At(s) == Empty)) s += step;
  return s == sq;
}

// Before the move the other king is not attacked. Afterwards a pawn or a
// knight can attack it only from the square it lands on (a king never
// lands beside the other king), and a slider only along a line from the
// king through a square the move changed: on every other line the first
// man met is the one met before.
template <Colour C>
bool SpecialMoveGivesCheck(const TChessBoard& b, TMove move) {
  using S = Side<C>;
  using T = Side<S::Them>;
  const int from = MoveOrigin(move), to = MoveTarget(move);
  const int k = T::KingSq(b);
  uint8_t man = b.At(from);
  if (move & MovePromotion) man = uint8_t(S::OwnMan + PromotionType(move));

  TMoveChanges changes;
  changes.Add(from, Empty);
  changes.Add(to, man);
  if (move & MoveEnPassant) changes.Add(to - S::Up, Empty);
  if (move & MoveCastle) {
    const bool kingSide = to > from;
    changes.Add(kingSide ? from + 3 : from - 4, Empty);
    changes.Add(kingSide ? from + 1 : from - 1, S::OwnRook);
  }

  if (TypeOf(man) == Pawn && (k == to + S::CaptureLeft || k == to + S::CaptureRight)) return true;
  if (TypeOf(man) == Knight && ClassOf(k, to) == KnightJump) return true;
  for (int i = 0; i < changes.Count; ++i) {
    const int sq = changes.Square[i], cls = ClassOf(k, sq) & AnyLine;
    if (cls && SliderFirstAfter<C>(b, changes, k, sq, cls)) return true;
  }
  return false;
}

// The same for any other move, which changes only its two squares: the
// man that lands checks, or leaving a line of the king uncovers a slider.
template <Colour C>
bool MoveGivesCheckBy(const TChessBoard& b, TMove move) {
  using S = Side<C>;
  using T = Side<S::Them>;
  if (move & MoveSpecial) return SpecialMoveGivesCheck<C>(b, move);
  const int from = MoveOrigin(move), to = MoveTarget(move);
  const int k = T::KingSq(b);
  const int e = ClassOf(k, from) & AnyLine, d = ClassOf(k, to);
  const uint8_t man = b.At(from);
  int lines = 0;
  switch (TypeOf(man)) {
    case Pawn: return k == to + S::CaptureLeft || k == to + S::CaptureRight || UncoversCheck<C>(b, k, from, e, d);
    case Knight: return d == KnightJump || UncoversCheck<C>(b, k, from, e, d);
    case Bishop: lines = DiagonalLines; break;
    case Rook: lines = StraightLines; break;
    case Queen: lines = AnyLine; break;
    default: break;
  }
  if ((d & lines) && OpenAfterLeaving(b, k, to, from, d & lines)) return true;
  return UncoversCheck<C>(b, k, from, e, d);
}

}  // namespace

bool MoveGivesCheck(const TChessBoard& b, TMove move) {
  return (b.At(MoveOrigin(move)) & BlackMan) ? MoveGivesCheckBy<Black>(b, move) : MoveGivesCheckBy<White>(b, move);
}
