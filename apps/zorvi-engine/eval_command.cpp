#include <cstdio>

#include "apps/zorvi-engine/commands.h"
#include "apps/zorvi-engine/options.h"
#include "endgame/bitbases.h"
#include "eval/evaluate.h"

// eval [FEN]: the static evaluation of a position, in hundredths of a pawn
// from the side to move's point of view; the start position without a FEN.
int EvalCommand(int argc, char** argv) {
  if (!UnpackBitbases()) std::fputs("warning: the endgame bitbases could not be unpacked\n", stderr);
  TChessBoard board;
  bool black = false;
  if (!PositionFromArgs(argc - 1, argv + 1, board, black)) return 2;
  std::printf("Evaluation: %d\n", StaticScore(board, SideOf(black)));
  return 0;
}
