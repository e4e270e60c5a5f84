#include "eval/king_terms.h"

namespace {

// By shelter quality 0..4 (5..7 unused).
constexpr uint8_t ShelterCentreSide[8] = {30, 25, 20, 15, 0, 0, 0, 0};
constexpr uint8_t ShelterKingFile[8] = {62, 52, 38, 12, 0, 0, 0, 0};
constexpr uint8_t ShelterEdgeSide[8] = {30, 25, 18, 8, 0, 0, 0, 0};

constexpr int UncastledPenalty = 30;
constexpr int KingSideFiles = 4;    // files e..h
constexpr int PawnStormWeight = 3;  // middle game, per step of the wing counters

// Shelter of one king, read from the pawn summary; adds to the enemy's
// attack count.
template <Colour C>
void KingShelter(TEvalContext& ctx, const TPawnInfo& info) {
  using S = Side<C>;
  using CS = ContextSide<C>;
  const int kf = FileOf(CS::OwnKing(ctx));
  const bool kingSide = kf >= KingSideFiles;
  const uint32_t shelter = CS::OwnShelter(info);

  // Enemy pawns on our third rank, on the king's half of the board.
  if (info.ThirdRankPawns & ThirdRankBit(!S::IsWhite, kingSide)) CS::EnemyAttack(ctx) += 3;

  int a, b, c;
  if (kingSide) {
    if (ctx.CastleRights & (S::ShortRight | S::LongRight)) {
      ctx.MgScore -= CS::Sign * UncastledPenalty;
      return;
    }
    a = ShelterCentreSide[ShelterField(shelter, kf - 1)];
    b = ShelterKingFile[ShelterField(shelter, kf)];
    c = ShelterEdgeSide[ShelterField(shelter, kf + 1)];
  } else {
    a = ShelterCentreSide[ShelterField(shelter, kf + 1)];
    b = ShelterKingFile[ShelterField(shelter, kf)];
    c = ShelterEdgeSide[ShelterField(shelter, kf - 1)];
  }
  const int pen = b + a + c + ((c * a) >> 6);
  ctx.MgScore -= CS::Sign * pen;
  CS::EnemyAttack(ctx) += pen >> 5;
}

}  // namespace

void KingSafetyTerm(TEvalContext& context, const TPawnInfo& info) {
  KingShelter<White>(context, info);
  KingShelter<Black>(context, info);

  // Pawn storms when the kings stand on opposite wings and both sides have a rook.
  const int wf = FileOf(context.WhiteKingSq), bf = FileOf(context.BlackKingSq);
  if ((wf >> 2) == (bf >> 2) || context.WhiteRookSq == NoSlot || context.BlackRookSq == NoSlot) return;
  int own, their;
  if (wf >= KingSideFiles) {
    own = WingField(info.WingInfo, WhiteQueenWing);
    their = WingField(info.WingInfo, BlackKingWing);
  } else {
    own = WingField(info.WingInfo, WhiteKingWing);
    their = WingField(info.WingInfo, BlackQueenWing);
  }
  context.MgScore += PawnStormWeight * (own - their);
  context.WhiteAttack += own;
  context.BlackAttack += their;
}
