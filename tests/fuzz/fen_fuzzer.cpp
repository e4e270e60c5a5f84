// Outside FEN text: the validator, then everything that reads what it
// accepts (set-up, generation, captures, notation, FEN writing, a shallow
// search).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/attack.h"
#include "core/captures.h"
#include "core/fen.h"
#include "core/make_move.h"
#include "core/movegen.h"
#include "core/notation.h"
#include "core/perft.h"
#include "endgame/bitbases.h"
#include "eval/evaluate.h"
#include "search/board_list.h"
#include "search/engine.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  UnpackBitbases();
  return 0;
}

namespace {

// Two iterations from the position: the move found must be legal. Every
// check is extended, so a position full of queens can make even two
// iterations long: a node limit bounds the think, as a GUI's clock would.
constexpr int32_t SearchNodes = 50000;

void ShallowSearch(const TChessBoard& b, bool black, int legalMoves) {
  static auto list = TChessBoardList::Create();
  static auto engine = TEngine::Create(2);
  TThinkLimits limits;
  limits.MaxDepth = 2;
  limits.NodeLimit = SearchNodes;
  Colour side;
  list->SetPosition(WriteFen(b, !black), side);
  const TMove best = engine->Think(*list, side, limits).Move;
  if (legalMoves > 0 && !IsLegalMove(b, best, black)) __builtin_trap();
  if (list->Count() != 0) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  TChessBoard b;
  const TFenCheck r = SetupFromOutsideFen(b, text);
  if (!r.Ok) return 0;
  const bool black = !r.WhiteToMove;
  TMove moves[MaxMoves], caps[MaxMoves];
  const int n = LegalMoveCount(b, black);
  TChessBoard work = b;
  const int m = GenerateSideMoves(black ? Black : White, work, moves, InCheck(b, black), true);
  if (m != n) __builtin_trap();
  black ? GenerateBlackCaptures(b, caps) : GenerateWhiteCaptures(b, caps);
  for (int i = 0; i < m; ++i) {
    if (SanOfMove(b, moves[i], black).empty()) __builtin_trap();
    TChessBoard child = b;
    MakeMove(child, moves[i]);
    if (InCheck(child, black)) __builtin_trap();
    if ((GivesCheck(child, moves[i]) != 0) != (InCheck(child, !black) != 0)) __builtin_trap();
  }
  TChessBoard again;
  if (!SetupFromOutsideFen(again, WriteFen(b, r.WhiteToMove, r.FullMoveNumber)).Ok) __builtin_trap();
  Perft(b, black, 2);
  ShallowSearch(b, black, n);
  return 0;
}
