// When a game is over, and when the engine gives up.
#include "core/piece_counts.h"
#include "core/types.h"
#include "game/results.h"
#include "game/zorvi.h"

namespace {

constexpr int Checkmated = -1;
constexpr int Stalemated = -2;
constexpr int FiftyMoveClock = 100;  // the rule applies above it
constexpr int WeakLevel = 1100;      // at most this (0 included) resigns later
constexpr int WeakAllowance = 50;
constexpr int ResignThinks = 3;

// The men besides the king that are no pieces.
uint32_t PawnsOf(uint32_t counts) { return MenCount(counts) - 1 - PieceCount(counts); }
uint32_t MinorsOf(uint32_t counts) { return KnightCount(counts) + BishopCount(counts); }

// No pawns and nothing or a single minor piece besides the kings, read from
// the count words: a material sum cannot tell a bishop from a knight and
// sixteen pawns.
bool IsDeadMaterial(const TChessBoard& b) {
  if (PawnsOf(b.WhiteCounts) + PawnsOf(b.BlackCounts) != 0) return false;
  const uint32_t pieces = PieceCount(b.WhiteCounts) + PieceCount(b.BlackCounts);
  return pieces == 0 || (pieces == 1 && MinorsOf(b.WhiteCounts) + MinorsOf(b.BlackCounts) == 1);
}

}  // namespace

std::string TZorvi::GameResult() const {
  const int n = CountLegalMoves();
  if (n == Stalemated) return ResultStalemate;
  if (n == Checkmated) return BlackToMove ? ResultWhiteMates : ResultBlackMates;
  if (Boards->IsRepetition(true)) return ResultRepetition;
  const TChessBoard& b = CurrentBoard();
  if (IsDeadMaterial(b)) return ResultMaterial;
  if (b.HalfMoveClock > FiftyMoveClock) return ResultFiftyMoves;
  return {};
}

std::string TZorvi::EngineResigns(int32_t score) {
  if (EloLevel <= WeakLevel) score += WeakAllowance;
  if (ResignThreshold == 0 || score > -ResignThreshold || !GameResult().empty()) {
    ResignCount = 0;
    return {};
  }
  if (++ResignCount < ResignThinks) return {};
  ResignCount = 0;
  return BlackToMove ? ResultBlackResigns : ResultWhiteResigns;
}
