#include "eval/evaluate.h"

#include <cstdint>

#include "core/random.h"
#include "endgame/recognisers.h"
#include "eval/endings.h"
#include "eval/driver.h"
#include "eval/king_terms.h"
#include "eval/noise.h"
#include "eval/passed_pawns.h"
#include "eval/pawn_cache.h"
#include "eval/pawn_structure.h"
#include "eval/piece_terms.h"

namespace {

// Endgame bonus for the side ahead in material, by its pawn count: trading
// down helps it. Entries past 8 repeat the last (set-up positions may hold
// more pawns than a game can).
constexpr uint8_t TradeBonus[16] = {0, 0, 14, 22, 28, 29, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30};

constexpr int32_t LazyMargin = 200;
constexpr int32_t LazyHalfMaterial = 512;
constexpr int32_t TradeThreshold = 250;
constexpr int32_t PieceValueMask = 0xFFF0;
constexpr int32_t OneRook = 512;
constexpr int32_t OnlyPawns = 20;  // material sum below it: no pieces
constexpr int32_t LonePawn = 1;
constexpr int32_t AttackThreshold = 14;
constexpr int32_t ScoreLimit = 7000;
constexpr int32_t FullPhase = 32;

int32_t NoiseTerm(const uint8_t* sq) {
  if (NoiseBonus == 0 || !IsSquare(NoiseSquare)) return 0;
  const uint8_t c = sq[NoiseSquare];
  int32_t noise = 0;
  if (c & WhiteMan) noise += NoiseBonus;
  if (c & BlackMan) noise -= NoiseBonus;
  return noise;
}

void WalkPieces(TEvalContext& ctx, const TPawnInfo& info, const uint8_t* list, const TTerm* terms) {
  for (int i = 0; i < 16 && list[i] != OffBoard; ++i) {
    const int s = list[i];
    const uint8_t c = ctx.Squares[s];
    // Knights to queens; pawns and list holes (a border byte) fail the test.
    if (c & 4) {
      ctx.PieceSq = s;
      terms[c & TypeMask](ctx, info);
    }
  }
}

int32_t AttackBonus(int32_t attack) { return attack > AttackThreshold ? ((attack - AttackThreshold) * 56) >> 4 : 0; }

}  // namespace

int32_t GamePhase(const TChessBoard& p) {
  const int32_t half = (p.WhiteMaterial + p.BlackMaterial) >> 1;
  const uint32_t rooks = ((p.WhiteCounts >> 16) + (p.BlackCounts >> 16)) & 15;
  const uint32_t queens = ((p.WhiteCounts >> 20) + (p.BlackCounts >> 20)) & 15;
  const int32_t phase = int32_t(rooks + 2 * queens) + ((half * 585) >> 16) - 2;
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
  if (d > TradeThreshold) ctx.EgScore += TradeBonus[wm & 15] + 20 - (bm >> 7);
  if (d < -TradeThreshold) ctx.EgScore -= TradeBonus[bm & 15] + 20 - (wm >> 7);

  const int32_t pairs = int32_t((position.WhiteCounts >> 12) & 15) / 2 - int32_t((position.BlackCounts >> 12) & 15) / 2;
  ctx.EgScore += 55 * pairs;
  ctx.MgScore += 40 * pairs;

  WalkPieces(ctx, info, position.WhitePieces, WhiteTerms);
  WalkPieces(ctx, info, position.BlackPieces, BlackTerms);
}

int32_t EndingScale(TEvalContext& ctx, const TChessBoard& position, const TPawnInfo& info) {
  int32_t scale = 0;
  if (((position.WhiteCounts >> 12) & 15) + ((position.BlackCounts >> 12) & 15) != 0)
    scale = BishopEndingScale(ctx, info);
  if ((position.WhiteMaterial & PieceValueMask) == OneRook && (position.BlackMaterial & PieceValueMask) == OneRook)
    scale = (info.SpanFlags & 1) ? 24 : 28;
  return scale;
}

int32_t Evaluate(const TChessBoard& position, int32_t beta, uint8_t side, uint8_t side2) {
  const int32_t sign = side != 0 ? -1 : 1;
  const int32_t wm = position.WhiteMaterial, bm = position.BlackMaterial;
  const int32_t whitePawns = wm & 15, blackPawns = bm & 15;

  const int32_t noise = NoiseTerm(position.Board + BoardBase);

  TPawnInfo info;
  EvaluatePawns(position, info);

  const int32_t half = (wm + bm) >> 1;
  if (half >= LazyHalfMaterial && whitePawns + blackPawns > 2) {
    const int32_t x = (half * 5) >> 10;
    const int32_t quick = sign * ((info.MgScore * x + info.EgScore * (16 - x)) / 16 + wm - bm + noise);
    if (int64_t(quick) >= int64_t(beta) + LazyMargin) return quick;
  }

  TEvalContext ctx;
  InitContext(ctx, position, info);
  const int32_t pieceTotal = int32_t((position.WhiteCounts >> 24) + (position.BlackCounts >> 24));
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
        return EndgameProbe(position, side2, noVerdict) * sign;
      }
      if (passers) ctx.EgScore += PawnRace(ctx, side2, info.WhitePassers, info.BlackPassers);
      ctx.EgScore += (20 + 16 * ((info.SpanFlags >> 1) & 1) - 8 * (info.SpanFlags & 1)) * (whitePawns - blackPawns);
    } else {
      if (ctx.WhiteQueenSq + ctx.BlackQueenSq < 2 * NoSlot) {  // a queen was evaluated
        RookQueenFileTerm(ctx, info);
        KingSafetyTerm(ctx, info);
      }
      if (pieceTotal <= 2) scale = EndingScale(ctx, position, info);
      const int32_t white = AttackBonus(ctx.WhiteAttack), black = AttackBonus(ctx.BlackAttack);
      ctx.MgScore += white - black;
      ctx.EgScore += white - black;
    }
  }

  int32_t score = (ctx.EgScore * (FullPhase - ctx.Phase) + ctx.MgScore * ctx.Phase) / FullPhase + noise;
  if (scale != 0) score = score * scale / 32;
  score = score < -ScoreLimit ? -ScoreLimit : score > ScoreLimit ? ScoreLimit : score;
  score = FewPieceCorrection(score, position, pieceTotal);
  return score * sign;
}

void EvalStartup(uint32_t seed) {
  // The term tables and the knight placement table are constants, ready
  // before start-up; the cache is created here, cleared.
  PawnCache.Create();
  NoiseBonus = 0;
  NoiseSquare = -1;
  SeedRandom(seed);
}
