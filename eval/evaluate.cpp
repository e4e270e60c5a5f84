#include "eval/evaluate.h"

#include <cstdint>

#include "core/piece_counts.h"
#include "endgame/recognisers.h"
#include "eval/driver.h"
#include "eval/endings.h"
#include "eval/evaluator.h"
#include "eval/king_terms.h"
#include "eval/passed_pawns.h"
#include "eval/pawn_structure.h"
#include "eval/piece_terms.h"

namespace {

// Endgame bonus for the side ahead in material, by its pawn count: trading
// down helps it. Entries past 8 repeat the last (set-up positions may hold
// more pawns than a game can).
constexpr uint8_t TradeBonus[16] = {0, 0, 14, 22, 28, 29, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30};

// The side ahead by more than TradeThreshold also gets TradeBase less the
// loser's material in units of 1 << TradeLoserShift.
constexpr int32_t TradeThreshold = 250;
constexpr int32_t TradeBase = 20;
constexpr int TradeLoserShift = 7;

// The lazy exit: with at least LazyHalfMaterial on each side on average and
// more than two pawns, a quick score (pawn terms blended by material, plus
// material) this far above beta is returned as it is. The blend's middle-game
// weight is half * LazyPhaseScale >> LazyPhaseShift sixteenths.
constexpr int32_t LazyMargin = 200;
constexpr int32_t LazyHalfMaterial = 512;
constexpr int32_t LazyPhaseScale = 5;
constexpr int LazyPhaseShift = 10;
constexpr int32_t LazyPhaseUnit = 16;

// The game phase: a point per rook, two per queen, plus the average material
// times PhaseMaterialScale / 65536, less PhaseOffset, within 0..FullPhase.
constexpr int32_t PhaseMaterialScale = 585;
constexpr int PhaseMaterialShift = 16;
constexpr int32_t PhaseOffset = 2;
constexpr int32_t FullPhase = 32;

constexpr int32_t BishopPairEg = 55;
constexpr int32_t BishopPairMg = 40;

// Rook endings: scale (of ScaleUnit) with the pawns narrow or spread.
constexpr int32_t OneRook = 512;
constexpr int32_t RookEndingNarrowScale = 24;
constexpr int32_t RookEndingScale = 28;
constexpr int32_t ScaleUnit = 32;
constexpr int32_t EndingPieceTotal = 2;  // pieces of both sides, at most: an ending to scale

// Pawn endings: each pawn of the majority is worth PawnEndingPawn, more with
// the pawns spread, less with them narrow.
constexpr int32_t OnlyPawns = 20;  // material sum below it: no pieces
constexpr int32_t LonePawn = 1;
constexpr int32_t PawnEndingPawn = 20;
constexpr int32_t PawnEndingWide = 16;
constexpr int32_t PawnEndingNarrow = 8;

// King attack: pressure past AttackThreshold scores AttackWeight sixteenths a point.
constexpr int32_t AttackThreshold = 14;
constexpr int32_t AttackWeight = 56;

constexpr int32_t ScoreLimit = 7000;

constexpr int32_t NoBound = 999999999;  // no lazy exit

constexpr uint8_t KnightToQueen = 4;  // a type bit of knights to queens only

int32_t NoiseTerm(const TNoise& level, const uint8_t* sq) {
  if (level.Bonus == 0 || !IsSquare(level.Square)) return 0;
  const uint8_t c = sq[level.Square];
  int32_t noise = 0;
  if (c & WhiteMan) noise += level.Bonus;
  if (c & BlackMan) noise -= level.Bonus;
  return noise;
}

// Every piece term of one side's list, in list order (the rook slots keep
// the last two rooks met). The walk ends at the last of the side's pieces,
// so that pawns and holes behind it are not read.
template <Colour C>
void WalkPieces(TEvalContext& ctx, const TPawnInfo& info, const uint8_t* list, uint32_t pieces) {
  // A list holds at most 15 men: its last byte always ends it.
  ZORVI_ASSERT(list[15] == OffBoard);
  if (pieces == 0) return;
  const uint8_t* sq = ctx.Squares;
  for (; *list != OffBoard; ++list) {
    const int s = *list;
    const uint8_t c = sq[s];
    // Knights to queens; pawns and list holes (a border byte) fail the test.
    if ((c & KnightToQueen) == 0) continue;
    ctx.PieceSq = s;
    switch (c & TypeMask) {
      case Knight: KnightTerm<C>(ctx, info); break;
      case Bishop: BishopTerm<C>(ctx, info); break;
      case Rook: RookTerm<C>(ctx, info); break;
      default: QueenTerm<C>(ctx, info); break;
    }
    if (--pieces == 0) return;
  }
}

// A side whose list order changes no term: at most two rooks (whichever
// comes first, the rook terms add up the same) and at most one queen.
bool OrderFree(uint32_t counts) { return RookCount(counts) <= 2 && QueenCount(counts) <= 1; }

int32_t AttackBonus(int32_t attack) {
  return attack > AttackThreshold ? ((attack - AttackThreshold) * AttackWeight) >> 4 : 0;
}

}  // namespace

int32_t GamePhase(const TChessBoard& p) {
  const int32_t half = (p.WhiteMaterial + p.BlackMaterial) >> 1;
  // Four-bit sums, as the counters add.
  const uint32_t rooks = (RookCount(p.WhiteCounts) + RookCount(p.BlackCounts)) & CountMask;
  const uint32_t queens = (QueenCount(p.WhiteCounts) + QueenCount(p.BlackCounts)) & CountMask;
  const int32_t phase = int32_t(rooks + 2 * queens) + ((half * PhaseMaterialScale) >> PhaseMaterialShift) - PhaseOffset;
  return phase < 0 ? 0 : phase > FullPhase ? FullPhase : phase;
}

void InitContext(TEvalContext& ctx, const TChessBoard& position, const TPawnInfo& info) {
  ctx.Phase = GamePhase(position);
  ctx.EgScore = info.EgScore;
  ctx.MgScore = info.MgScore;
  ctx.BlackAttack = 0;
  ctx.WhiteAttack = 0;
  ctx.WhiteBishopSq = ctx.WhiteRookSq = ctx.WhiteRook2Sq = ctx.WhiteQueenSq = NoSlot;
  ctx.BlackBishopSq = ctx.BlackRookSq = ctx.BlackRook2Sq = ctx.BlackQueenSq = NoSlot;
  ctx.WhiteKingSq = position.WhiteKingSq;
  ctx.BlackKingSq = position.BlackKingSq;
  ctx.PieceSq = NoSlot;
  ctx.WhiteMaterial = position.WhiteMaterial;
  ctx.BlackMaterial = position.BlackMaterial;
  ctx.CastleRights = position.CastleRights;
  ctx.Squares = position.Board + BoardBase;
}

void MaterialAndPieceTerms(TEvalContext& ctx, const TChessBoard& position, const TPawnInfo& info) {
  const int32_t wm = position.WhiteMaterial, bm = position.BlackMaterial;
  const int32_t d = wm - bm;
  if (d > TradeThreshold) ctx.EgScore += TradeBonus[PawnCount(wm)] + TradeBase - (bm >> TradeLoserShift);
  if (d < -TradeThreshold) ctx.EgScore -= TradeBonus[PawnCount(bm)] + TradeBase - (wm >> TradeLoserShift);

  const int32_t pairs = int32_t(BishopCount(position.WhiteCounts)) / 2 - int32_t(BishopCount(position.BlackCounts)) / 2;
  ctx.EgScore += BishopPairEg * pairs;
  ctx.MgScore += BishopPairMg * pairs;

  WalkPieces<White>(ctx, info, position.WhitePieces, PieceCount(position.WhiteCounts));
  WalkPieces<Black>(ctx, info, position.BlackPieces, PieceCount(position.BlackCounts));
}

int32_t EndingScale(TEvalContext& ctx, const TChessBoard& position, const TPawnInfo& info) {
  int32_t scale = 0;
  if (BishopCount(position.WhiteCounts) + BishopCount(position.BlackCounts) != 0) scale = BishopEndingScale(ctx, info);
  if (PieceValue(position.WhiteMaterial) == OneRook && PieceValue(position.BlackMaterial) == OneRook)
    scale = (info.SpanFlags & NarrowSpan) ? RookEndingNarrowScale : RookEndingScale;
  return scale;
}

int32_t Evaluate(TEvaluator& evaluator, const TChessBoard& position, int32_t beta, Colour side) {
  const int32_t sign = side != White ? -1 : 1;
  const int32_t wm = position.WhiteMaterial, bm = position.BlackMaterial;
  const int32_t whitePawns = PawnCount(wm), blackPawns = PawnCount(bm);

  const int32_t noise = NoiseTerm(evaluator.Noise, position.Board + BoardBase);

  TPawnInfo info;
  EvaluatePawns(evaluator.PawnCache, position, info);

  const int32_t half = (wm + bm) >> 1;
  if (half >= LazyHalfMaterial && whitePawns + blackPawns > 2) {
    const int32_t x = (half * LazyPhaseScale) >> LazyPhaseShift;
    const int32_t quick =
        sign * ((info.MgScore * x + info.EgScore * (LazyPhaseUnit - x)) / LazyPhaseUnit + wm - bm + noise);
    if (int64_t(quick) >= int64_t(beta) + LazyMargin) return quick;
  }

  // Positions with pawns and more than the ending's pieces score from the
  // men, the rights and the noise alone (not from the side to move, nor from
  // the list order when it is free): those are cached.
  const int32_t pieceTotal = int32_t(PieceCount(position.WhiteCounts) + PieceCount(position.BlackCounts));
  const bool cached = whitePawns + blackPawns != 0 && pieceTotal > EndingPieceTotal &&
                      OrderFree(position.WhiteCounts) && OrderFree(position.BlackCounts);
  int32_t known;
  if (cached && evaluator.EvalCache.Probe(position.HashA, position.HashB, position.CastleRights, noise, known))
    return known * sign;

  TEvalContext ctx;
  InitContext(ctx, position, info);
  MaterialAndPieceTerms(ctx, position, info);

  int32_t scale = 0;
  if (whitePawns + blackPawns == 0) {
    EvaluatePawnless(ctx, position);
  } else {
    KingPlacementTerm(ctx, info);
    const bool passers = (info.WhitePassers | info.BlackPassers) != 0;
    if (passers) PassedPawnTerms(ctx, info);
    const int32_t e = wm + bm;
    if (e < OnlyPawns) {
      if (e == LonePawn) {
        uint8_t noVerdict = 0;
        return EndgameProbe(position, side, noVerdict) * sign;
      }
      if (passers) ctx.EgScore += PawnRace(ctx, side, info.WhitePassers, info.BlackPassers);
      const int32_t wide = (info.SpanFlags & WideSpan) ? PawnEndingWide : 0;
      const int32_t narrow = (info.SpanFlags & NarrowSpan) ? PawnEndingNarrow : 0;
      ctx.EgScore += (PawnEndingPawn + wide - narrow) * (whitePawns - blackPawns);
    } else {
      if (ctx.WhiteQueenSq + ctx.BlackQueenSq < 2 * NoSlot) {  // a queen was evaluated
        RookQueenFileTerm(ctx, info);
        KingSafetyTerm(ctx, info);
      }
      if (pieceTotal <= EndingPieceTotal) scale = EndingScale(ctx, position, info);
      const int32_t white = AttackBonus(ctx.WhiteAttack), black = AttackBonus(ctx.BlackAttack);
      ctx.MgScore += white - black;
      ctx.EgScore += white - black;
    }
  }

  int32_t score = (ctx.EgScore * (FullPhase - ctx.Phase) + ctx.MgScore * ctx.Phase) / FullPhase + noise;
  if (scale != 0) score = score * scale / ScaleUnit;
  score = score < -ScoreLimit ? -ScoreLimit : score > ScoreLimit ? ScoreLimit : score;
  score = FewPieceCorrection(score, position, pieceTotal);
  if (cached) evaluator.EvalCache.Store(position.HashA, position.HashB, position.CastleRights, noise, score);
  return score * sign;
}

int32_t StaticScore(const TChessBoard& position, Colour side) {
  TEvaluator scratch;
  return Evaluate(scratch, position, NoBound, side);
}
