// The capture search below the full-width horizon.
#include "core/invariant.h"
#include "eval/evaluate.h"
#include "search/engine.h"
#include "search/exchange.h"
#include "search/search_side.h"

constexpr int MaxCandidates = 20;
constexpr int32_t KingTaken = 9900;  // the move that led here was illegal
constexpr int32_t QueenPromotionGain = 600;
constexpr int32_t PromotingPawnGain = 100;
constexpr int32_t PawnCaptureGain = 10;
constexpr int32_t DeltaMargin = 120;
constexpr int32_t AttackerShare = 32;  // the capturing man's value / 32 is subtracted
constexpr int32_t KeyBase = 5000;
constexpr int32_t ExchangeFloor = -50;  // a capture losing more is not searched
constexpr int32_t BonusMaterial = 512;  // both sides above it: the mover gets a bonus
constexpr int32_t BonusDivisor = 1024;
constexpr int32_t BonusBase = 6;
constexpr int32_t EmptyTargetValue = 95;  // en passant lands on an empty square

void SortCaptures(int32_t* keys, int count) {
  for (int k = 1; k < count; ++k) {
    const int32_t v = keys[k];
    int j = k;
    while (j > 0 && keys[j - 1] > v) {
      keys[j] = keys[j - 1];
      --j;
    }
    keys[j] = v;
  }
}

int32_t TEngine::Quiesce(int32_t alpha, int32_t beta, Colour side) {
  TChessBoard& p = Current();
  const int ply = Ply();
  const Colour other = Opponent(side);
  ZORVI_ASSERT(alpha < beta);
  ZORVI_ASSERT(ply >= 0 && ply <= MaxSearchPly + MaxCaptureLine);
  if (!EnterNode()) return 0;
  // A one-point window cannot raise alpha without reaching beta, so Update is not called in it and
  // the row needs no reset.
  if (alpha + 1 != beta) PrincipalVar.InitPly(ply);

  int32_t stand = Evaluate(Evaluator, p, beta, side);
  if (p.WhiteMaterial > BonusMaterial && p.BlackMaterial > BonusMaterial)
    stand += (p.WhiteMaterial + p.BlackMaterial) / BonusDivisor + BonusBase;
  if (stand >= beta) return stand;

  TMove list[MaxMoves];
  const int n = GenerateCapturesFor(side, p, list);
  if (n < 1) return stand;
  if (stand > alpha) alpha = stand;
  int32_t best = stand;

  int32_t keys[MaxCandidates];
  int c = 0;
  for (int j = 0; j < n && c < MaxCandidates; ++j) {
    const TMove m = list[j];
    const uint8_t v = p.At(MoveTarget(m)), a = p.At(MoveOrigin(m));
    int32_t g = ExchangeValue[v & TypeMask];
    // The caller negates this, so the move that left the king en prise scores -9900 for the side
    // that made it.
    if (g == KingExchange) return KingTaken;
    if (g == 0) g = EmptyTargetValue;
    if ((m & MoveQueenPromotion) == MoveQueenPromotion) {
      g += QueenPromotionGain;
    } else {
      const int to = MoveTarget(m);
      if ((v == WhitePawn && to >= A7) || (v == BlackPawn && to <= H2)) g += PromotingPawnGain;
      if (m & MovePawn) g += PawnCaptureGain;
    }
    // With stand 0 and alpha 300, a knight taking an ordinary pawn can hope for 0 + 120 + 95 = 215
    // and is dropped. The attacker's share is subtracted only afterwards, since it serves just the
    // ordering.
    if (stand + DeltaMargin + g < alpha) continue;
    g -= ExchangeValue[a & TypeMask] / AttackerShare;
    // The low byte is the index into list, the rest puts large gains first: pawn takes rook counts
    // 522 - 2 = 520, rook takes rook 512 - 16 = 496, so the pawn's capture is tried first.
    keys[c] = (KeyBase - g) * 256 + c;
    // c never passes j, so packing the list in place overwrites no unread move.
    list[c] = m;
    ++c;
  }
  if (c == 0) return best;
  if (c >= 2) SortCaptures(keys, c);
  if (Stack->Count() >= SearchTop) return best;  // cannot happen: the reserve covers every capture line

  for (int k = 0; k < c; ++k) {
    const TMove m = list[keys[k] & 255];
    // Pawn moves are searched without an exchange test. For other men the exchange value now
    // replaces the raw gain in the margin test.
    if (!(m & MovePawn)) {
      const int32_t x = StaticExchange(p, m, side);
      if (x < ExchangeFloor || stand + DeltaMargin + x < alpha) continue;
    }
    Stack->Push(m);
    const int32_t score = -Quiesce(-beta, -alpha, other);
    Stack->Pop();
    // After an abort the returned 0 is no score, so it must not reach best or alpha.
    if (Aborted) return 0;
    if (score > best) best = score;
    if (score > alpha) {
      alpha = score;
      // Returning before Update keeps scores at or above beta out of the recorded line.
      if (alpha >= beta) return best;
      PrincipalVar.Update(ply, m);
    }
  }
  return best;
}
