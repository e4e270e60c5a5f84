#include <cstdio>

#include "apps/zorvi-engine/commands.h"
#include "apps/zorvi-engine/options.h"
#include "core/tick.h"
#include "endgame/bitbases.h"
#include "eval/evaluate.h"
#include "eval/noise.h"

namespace {

constexpr int32_t NoBound = 999999999;  // no lazy exit

}  // namespace

// eval [FEN]: the static evaluation of a position, in hundredths of a pawn
// from the side to move's point of view; the start position without a FEN.
int EvalCommand(int argc, char** argv) {
  if (!UnpackBitbases()) std::fputs("warning: the endgame bitbases could not be unpacked\n", stderr);
  EvalStartup();
  TChessBoard board;
  bool black = false;
  if (!PositionFromArgs(argc - 1, argv + 1, board, black)) return 2;
  NoiseBonus = 0;
  const uint8_t side = black ? 1 : 0;
  std::printf("Evaluation: %d\n", Evaluate(board, NoBound, side, side));
  return 0;
}
