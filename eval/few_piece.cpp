#include <cstdlib>

#include "core/piece_counts.h"
#include "eval/endings.h"

namespace {

constexpr uint32_t N = 320, B = 336, R = 512, Q = 1008;
constexpr int32_t MaxPieces = 3;     // pieces of both sides, at most, for a correction
constexpr int32_t MaxWeakPawns = 3;  // the table's columns: 3, 2, 1 and 0 weaker pawns

}  // namespace

// The first matching row applies. Stored as the reductions with 3, 2, 1
// and 0 weaker pawns, in tenths. The 0-pawn cells of the lone minor rows
// are not used: those positions keep a score of 1.
const TImbalanceRow ImbalanceTable[24] = {
    {ImbalanceKey(0, N), {6, 14, 22, 30}},     {ImbalanceKey(0, B), {6, 15, 24, 33}},
    {ImbalanceKey(0, R), {4, 4, 4, 0}},        {ImbalanceKey(0, N + N), {21, 34, 47, 60}},
    {ImbalanceKey(0, B + B), {6, 6, 6, 0}},    {ImbalanceKey(0, B + N), {6, 6, 6, 1}},
    {ImbalanceKey(B, B + N), {7, 14, 21, 28}}, {ImbalanceKey(N, B + N), {6, 12, 18, 24}},
    {ImbalanceKey(B, B + B), {7, 14, 21, 28}}, {ImbalanceKey(N, N + N), {7, 14, 21, 28}},
    {ImbalanceKey(N, B + B), {4, 8, 12, 16}},  {ImbalanceKey(B, N + N), {7, 14, 21, 28}},
    {ImbalanceKey(N, R), {3, 6, 9, 12}},       {ImbalanceKey(B, R), {3, 6, 9, 12}},
    {ImbalanceKey(R, R + N), {6, 13, 20, 27}}, {ImbalanceKey(R, R + B), {6, 13, 20, 27}},
    {ImbalanceKey(R, Q), {4, 8, 12, 1}},       {ImbalanceKey(B + B, Q), {4, 8, 12, 16}},
    {ImbalanceKey(N + N, Q), {3, 6, 9, 12}},   {ImbalanceKey(B + N, Q), {3, 6, 9, 12}},
    {ImbalanceKey(R + B, Q), {1, 2, 3, 4}},    {ImbalanceKey(R + N, Q), {1, 2, 3, 4}},
    {ImbalanceKey(Q, Q + B), {6, 13, 20, 27}}, {ImbalanceKey(Q, Q + N), {6, 13, 20, 27}},
};

int32_t FewPieceCorrection(int32_t score, const TChessBoard& position, int32_t pieceTotal) {
  const int32_t wm = position.WhiteMaterial, bm = position.BlackMaterial;
  const uint32_t wv = uint32_t(PieceValue(wm)), bv = uint32_t(PieceValue(bm));
  if (pieceTotal > MaxPieces || wv == bv) return score;
  const bool whiteStronger = wm > bm;
  const int32_t strongPawns = PawnCount(whiteStronger ? wm : bm);
  const int32_t weakPawns = PawnCount(whiteStronger ? bm : wm);
  if (strongPawns != 0 || weakPawns > MaxWeakPawns) return score;
  const uint32_t key = whiteStronger ? ImbalanceKey(bv, wv) : ImbalanceKey(wv, bv);
  for (const TImbalanceRow& row : ImbalanceTable) {
    if (row.Key != key) continue;
    const bool loneMinor = key == ImbalanceKey(0, N) || key == ImbalanceKey(0, B);
    const int32_t reduction =
        loneMinor && weakPawns == 0 ? std::abs(score) - 1 : row.Tenths[MaxWeakPawns - weakPawns] * 10;
    return whiteStronger ? score - reduction : score + reduction;
  }
  return score;
}
