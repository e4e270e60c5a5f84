/*
 * Builds each test its own engine and position, with the process-wide tables unpacked before the
 * engine is created and a fixed seed so that thinks can be repeated.
 */
#include "tests/search/search_fixture.h"

#include "core/attack.h"
#include "core/fen.h"
#include "core/movegen.h"
#include "core/notation.h"
#include "endgame/bitbases.h"
#include "eval/evaluate.h"
#include "search/hash_table.h"

uint32_t TFakeClock::Now = 0;
uint32_t TFakeClock::Step = 0;

void SearchStartup() {
  static bool done = false;
  if (!done) {
    UnpackBitbases();
    done = true;
  }
}

TSetUp SetUpPosition(const std::string& fen) {
  SearchStartup();
  TSetUp s;
  s.List = TChessBoardList::Create();
  s.Engine = TEngine::Create(SearchTableMB);
  s.Engine->Random().Seed(SearchSeed);
  // EXPECT, not ASSERT, because ASSERT needs a function returning void; a bad position is reported
  // and the set-up still returned.
  EXPECT_TRUE(s.List->SetPosition(fen, s.Side)) << fen;
  return s;
}

TThinkLimits DepthLimits(int32_t maxDepth, int32_t level) {
  TThinkLimits limits;
  limits.MaxDepth = maxDepth;
  limits.Level = level;
  return limits;
}

TMove LegalMove(const TChessBoard& board, const std::string& text, uint8_t side) {
  TMove moves[MaxMoves];
  const int n = GenerateLegalMoves(board, side ? Black : White, moves);
  const int32_t wanted = ParseCoordMove(text);
  // Four-character text skips the promotion check, so it takes the first match generated.
  for (int i = 0; i < n; ++i)
    if (wanted >= 0 && SameMove(moves[i], TMove(wanted)) &&
        (text.size() < 5 || (moves[i] & MoveQueenPromotion) == (TMove(wanted) & MoveQueenPromotion)))
      return moves[i];
  return NoMove;
}
