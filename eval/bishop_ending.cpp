#include "eval/endings.h"

#include "core/piece_counts.h"
#include "eval/geometry.h"

namespace {

constexpr int32_t LoneBishop = 336;
constexpr int32_t LoneKnight = 320;
constexpr int32_t RookFiles = 0x81;
constexpr int32_t OnlyAFile = 1, OnlyHFile = 128;
constexpr int32_t OppositeBishops = 16;
constexpr int32_t WrongRookPawn = 1;
// Endgame bonus of a lone bishop against a lone knight with pawns on both wings.
constexpr int32_t BishopOverKnight = 15;

// A lone bishop with only rook pawns of one file, whose queening corner it
// does not control, and the bare king in that corner.
template <Colour C>
bool WrongRookPawnDraw(const TEvalContext& ctx, const TPawnInfo& info) {
  using CS = ContextSide<C>;
  if (PieceValue(CS::OwnMaterial(ctx)) != LoneBishop || CS::OwnMaterial(ctx) <= CS::EnemyMaterial(ctx)) return false;
  const int files = CS::OwnPawnFiles(info);
  const int king = CS::EnemyKing(ctx);
  if ((files & RookFiles) == 0 || CS::RelativeRank(RankOf(king)) < 6) return false;
  // White's a-pawn queens on a8, a light square: a dark bishop cannot help.
  const bool lightBishop = IsLight(CS::BishopSq(ctx));
  const int kf = FileOf(king);
  if (kf <= 1 && files == OnlyAFile && lightBishop != CS::IsWhite) return true;
  return kf >= 6 && files == OnlyHFile && lightBishop == CS::IsWhite;
}

}  // namespace

int32_t BishopEndingScale(TEvalContext& ctx, const TPawnInfo& info) {
  const int32_t wp = PieceValue(ctx.WhiteMaterial), bp = PieceValue(ctx.BlackMaterial);
  if (info.SpanFlags & WideSpan) {
    if (wp == LoneBishop && bp == LoneKnight) ctx.EgScore += BishopOverKnight;
    else if (bp == LoneBishop && wp == LoneKnight) ctx.EgScore -= BishopOverKnight;
  }
  int32_t result = 0;
  if (wp == LoneBishop && bp == LoneBishop && IsLight(ctx.WhiteBishopSq) != IsLight(ctx.BlackBishopSq))
    result = OppositeBishops;
  if (WrongRookPawnDraw<White>(ctx, info)) result = WrongRookPawn;
  if (WrongRookPawnDraw<Black>(ctx, info)) result = WrongRookPawn;
  return result;
}
