#include "core/captures.h"

#include <cstring>
#include <initializer_list>

#include "core/invariant.h"
#include "core/side.h"

namespace {

constexpr int KnightSteps[8] = {14, -14, 18, -18, 31, -31, 33, -33};
constexpr int KingSteps[8] = {1, -1, 16, -16, 17, -17, 15, -15};

// Rays that point away from the side's own back ranks, and those towards them.
template <Colour C>
constexpr int ForwardDiagonals[2] = {17, 15};
template <>
constexpr int ForwardDiagonals<Black>[2] = {-15, -17};
template <Colour C>
constexpr int BackDiagonals[2] = {-15, -17};
template <>
constexpr int BackDiagonals<Black>[2] = {17, 15};
template <Colour C>
constexpr int RookBackRays[3] = {-16, 1, -1};
template <>
constexpr int RookBackRays<Black>[3] = {16, 1, -1};

// Relative ranks (0 = own first rank) below which the back rays are not walked.
struct TRayLimits {
  int Rook, Bishop, King;
};

// When the enemy has no man on our first two ranks, rays that point towards
// them from low squares can meet nothing to capture.
template <Colour C>
TRayLimits RayLimits(const TChessBoard& b) {
  using S = Side<C>;
  constexpr int first = S::IsWhite ? A1 : A8, second = S::IsWhite ? A2 : A7;
  constexpr uint32_t mask = uint32_t(S::EnemyMan) * 0x01010101u;
  uint32_t w[4];
  std::memcpy(&w[0], &b.Board[first + BoardBase], 8);
  std::memcpy(&w[2], &b.Board[second + BoardBase], 8);
  const bool clear = ((w[0] | w[1] | w[2] | w[3]) & mask) == 0;
  return clear ? TRayLimits{2, 3, 1} : TRayLimits{0, 1, -1};
}

template <Colour C>
TMove* Ray(const TChessBoard& b, int from, int d, TMove base, TMove* out) {
  int to = from + d;
  while (b.At(to) == Empty) to += d;
  if (b.At(to) & Side<C>::EnemyMan) *out++ = base + (to - from);
  return out;
}

template <Colour C>
TMove* BishopCaptures(const TChessBoard& b, int from, TMove base, const TRayLimits& lim, TMove* out) {
  for (const int d : ForwardDiagonals<C>) out = Ray<C>(b, from, d, base, out);
  if (Side<C>::RelativeRank(from) >= lim.Bishop)
    for (const int d : BackDiagonals<C>) out = Ray<C>(b, from, d, base, out);
  return out;
}

template <Colour C>
TMove* RookCaptures(const TChessBoard& b, int from, TMove base, const TRayLimits& lim, TMove* out) {
  out = Ray<C>(b, from, Side<C>::Up, base, out);
  if (Side<C>::RelativeRank(from) >= lim.Rook)
    for (const int d : RookBackRays<C>) out = Ray<C>(b, from, d, base, out);
  return out;
}

template <Colour C>
TMove* StepCaptures(const TChessBoard& b, int from, const int (&steps)[8], TMove base, TMove* out) {
  for (const int d : steps)
    if (b.At(from + d) & Side<C>::EnemyMan) *out++ = base + d;
  return out;
}

template <Colour C>
TMove* PawnCaptures(const TChessBoard& b, int from, TMove base, TMove* out) {
  using S = Side<C>;
  TMove w = base + MovePawn;
  if (RankOf(from) == S::SeventhRank) {
    w += MoveQueenPromotion;
    if (b.At(from + S::Up) == Empty) *out++ = w + S::Up - MoveCapture;
  }
  if (b.At(from + S::CaptureLeft) & S::EnemyMan) *out++ = w + S::CaptureLeft;
  if (b.At(from + S::CaptureRight) & S::EnemyMan) *out++ = w + S::CaptureRight;
  return out;
}

}  // namespace

template <Colour C>
int GenerateCaptures(const TChessBoard& b, TMove* out) {
  using S = Side<C>;
  TMove* const start = out;
  const TRayLimits lim = RayLimits<C>(b);

  if (const int ep = b.EpSquare; ep != NoSquare) {
    constexpr int first = S::IsWhite ? -17 : 17, second = S::IsWhite ? -15 : 15;
    for (const int from : {ep + first, ep + second})
      if (b.At(from) == S::OwnPawn) *out++ = TMove(from * 128 + ep) + MovePawn + MoveEnPassant + MoveCapture;
  }
  for (const uint8_t* p = S::Pieces(b); *p != OffBoard; ++p) {
    const int from = *p;
    const TMove base = TMove(from * 129) + MoveCapture;
    // Pawns, the most men, are told apart before the switch: a branch that
    // is mostly right costs less than a jump through the table for each.
    const int type = b.At(from) & TypeMask;  // a list hole reads the border: type 1
    if (type == Pawn) {
      out = PawnCaptures<C>(b, from, base, out);
      continue;
    }
    switch (type) {
      case Knight: out = StepCaptures<C>(b, from, KnightSteps, base, out); break;
      case Bishop: out = BishopCaptures<C>(b, from, base, lim, out); break;
      case Rook: out = RookCaptures<C>(b, from, base, lim, out); break;
      case Queen: out = RookCaptures<C>(b, from, base, lim, BishopCaptures<C>(b, from, base, lim, out)); break;
      default: break;
    }
  }
  const int k = S::KingSq(b);
  if (S::RelativeRank(k) >= lim.King) out = StepCaptures<C>(b, k, KingSteps, TMove(k * 129) + MoveCapture, out);
  ZORVI_ASSERT(out - start <= MaxMoves);
  return int(out - start);
}

template int GenerateCaptures<White>(const TChessBoard&, TMove*);
template int GenerateCaptures<Black>(const TChessBoard&, TMove*);
