// When a game is over, and when the engine gives up.
#include "core/types.h"
#include "game/results.h"
#include "game/zorvi.h"

namespace {

constexpr int Checkmated = -1;
constexpr int Stalemated = -2;
constexpr int FiftyMoveClock = 100;  // the rule applies above it
// No pawns and nothing or a single minor piece besides the kings.
constexpr int32_t DeadMaterial[] = {0, 320, 336};
constexpr int WeakLevel = 1100;     // at most this (0 included) resigns later
constexpr int WeakAllowance = 50;
constexpr int ResignThinks = 3;

bool IsDeadMaterial(const TChessBoard& b) {
  const int32_t total = b.WhiteMaterial + b.BlackMaterial;
  for (const int32_t m : DeadMaterial)
    if (total == m) return true;
  return false;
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
