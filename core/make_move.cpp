#include "core/make_move.h"

#include <array>

#include "core/board.h"
#include "core/invariant.h"
#include "core/side.h"
#include "core/zobrist.h"

namespace {

constexpr TMove NotPlain = MoveCapture | MovePromotion | MoveCastle | MoveEnPassant;

// The first of a man's two keys; the second is two entries on.
int KeyIndex(uint8_t code, int square) { return Sq88To64[square] * 16 + (code & 15); }

}  // namespace

void ToggleKey(TChessBoard& b, uint8_t code, int square) {
  const int k = KeyIndex(code, square);
  const uint32_t a = ZobristKeys[k], c = ZobristKeys[k + 2];
  b.HashA ^= a;
  b.HashB ^= c;
  if (code & PawnBits) {
    b.PawnHashA ^= a;
    b.PawnHashB ^= c;
  }
}

void HashAfterPlainMove(const TChessBoard& b, TMove move, uint32_t& hashA, uint32_t& hashB) {
  ZORVI_ASSERT((move & NotPlain) == 0);
  const int from = MoveOrigin(move), to = MoveTarget(move);
  const uint8_t man = b.At(from);
  const int f = KeyIndex(man, from), t = KeyIndex(man, to);
  hashA = b.HashA ^ ZobristKeys[f] ^ ZobristKeys[t];
  hashB = b.HashB ^ ZobristKeys[f + 2] ^ ZobristKeys[t + 2];
}

// A square is named at most once in a list and never after its end mark, so
// every entry is compared and rewritten: a loop without exit or branch,
// which the compiler turns into a few vector operations.
void ListReplace(uint8_t (&list)[16], uint8_t oldSq, uint8_t newSq) {
  ZORVI_ASSERT(IsSquare(oldSq));
  for (uint8_t& entry : list) entry = entry == oldSq ? newSq : entry;
}

namespace {

// A heavy man's one-step counter in the file and rank fields (4 bits a line).
constexpr uint32_t FileCounter(int sq) { return 1u << (4 * FileOf(sq)); }
constexpr uint32_t RankCounter(int sq) { return 1u << (4 * RankOf(sq)); }

// The rook's half of castling: the king has already left its square.
template <Colour C>
void MoveCastlingRook(TChessBoard& b, int to) {
  using S = Side<C>;
  const int home = S::KingHome;
  if (to != home + 2 && to != home - 2) return;
  const bool kingSide = to == home + 2;
  const int rookFrom = kingSide ? home + 3 : home - 4;
  const int rookTo = kingSide ? home + 1 : home - 1;
  b.HalfMoveClock = 0;
  ListReplace(S::Pieces(b), uint8_t(rookFrom), uint8_t(rookTo));
  ToggleKey(b, S::OwnRook, rookFrom);
  b.At(rookFrom) = Empty;
  ToggleKey(b, S::OwnRook, rookTo);
  b.At(rookTo) = S::OwnRook;
  if (kingSide) S::HeavyFiles(b) -= 0x0FF00000;  // file h to file f
  else S::HeavyFiles(b) += 4095;                 // file a to file d
}

// Pawn specials; returns the man that arrives on to.
template <Colour C>
uint8_t PawnMove(TChessBoard& b, TMove move, int from, int to, uint8_t cap) {
  using S = Side<C>;
  using T = Side<S::Them>;
  b.HalfMoveClock = 0;
  const int d = to - from;
  if (d == 2 * S::Up) {
    if (b.At(to + 1) == S::EnemyPawn || b.At(to - 1) == S::EnemyPawn) b.EpSquare = to - S::Up;
  } else if (d != S::Up && cap == Empty) {
    const int victim = to - S::Up;  // en passant
    ListReplace(T::Pieces(b), uint8_t(victim), ListHole);
    ToggleKey(b, S::EnemyPawn, victim);
    b.At(victim) = Empty;
    T::Material(b) -= 1;
    T::Counts(b) -= 1;
  }
  if (!(move & MovePromotion)) return S::OwnPawn;
  const int t = PromotionType(move);
  S::Material(b) += MaterialValue[t] - 1;
  S::Counts(b) += CountStep[t] - 1;
  if (t >= Rook) {
    S::HeavyFiles(b) += FileCounter(to);
    S::HeavyRanks(b) += RankCounter(to);
  }
  return uint8_t(S::OwnMan + t);
}

template <Colour C>
void MakeMoveOf(TChessBoard& b, TMove move, int from, int to, uint8_t m) {
  using S = Side<C>;
  using T = Side<S::Them>;
  const uint8_t cap = b.At(to);

  b.EpSquare = NoSquare;
  ++b.HalfMoveClock;
  if (m != S::OwnKing) ListReplace(S::Pieces(b), uint8_t(from), uint8_t(to));
  if (cap != Empty) {
    b.HalfMoveClock = 0;
    ToggleKey(b, cap, to);
    ListReplace(T::Pieces(b), uint8_t(to), ListHole);
    T::Material(b) -= MaterialValue[cap & TypeMask];
    T::Counts(b) -= CountStep[cap & TypeMask];
    if ((cap & TypeMask) >= Rook) {
      T::HeavyFiles(b) -= FileCounter(to);
      T::HeavyRanks(b) -= RankCounter(to);
    }
  }
  ToggleKey(b, m, from);
  b.At(from) = Empty;

  uint8_t placed = m;
  switch (m & TypeMask) {
    case King:
      S::KingSq(b) = to;
      b.CastleRights &= ~(S::ShortRight | S::LongRight);
      if (from == S::KingHome) MoveCastlingRook<C>(b, to);
      break;
    case Pawn: placed = PawnMove<C>(b, move, from, to, cap); break;
    case Rook:
    case Queen:
      S::HeavyFiles(b) -= FileCounter(from) - FileCounter(to);
      S::HeavyRanks(b) -= RankCounter(from) - RankCounter(to);
      break;
    default: break;
  }
  ToggleKey(b, placed, to);
  b.At(to) = placed;
}

// A move from or to a rook's home square ends that rook's right: the
// rights each square keeps, one lookup for the origin and one for the target.
constexpr std::array<uint32_t, 128> MakeRightsKept() {
  std::array<uint32_t, 128> kept{};
  for (uint32_t& k : kept) k = ~0u;
  kept[H1] = ~WhiteShortRight;
  kept[A1] = ~WhiteLongRight;
  kept[H8] = ~BlackShortRight;
  kept[A8] = ~BlackLongRight;
  return kept;
}
constexpr std::array<uint32_t, 128> RightsKept = MakeRightsKept();

}  // namespace

void MakeMove(TChessBoard& b, TMove move) {
  const int from = MoveOrigin(move), to = MoveTarget(move);
  const uint8_t m = b.At(from);
  if (m & BlackMan) MakeMoveOf<Black>(b, move, from, to, m);
  else MakeMoveOf<White>(b, move, from, to, m);
  if (b.CastleRights) b.CastleRights &= RightsKept[from] & RightsKept[to];
  ZORVI_ASSERT(PieceListsAgree(b));
}
