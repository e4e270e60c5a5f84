// Move text from outside on a live game: each line is played, played as a
// move list, or (a leading '-') takes a move back. The game must stay
// consistent: every position on the stack follows from the one below.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "core/board.h"
#include "core/movegen.h"
#include "core/notation.h"
#include "game/zorvi.h"

namespace {

TZorvi& Game() {
  static auto game = TZorvi::Create("/nonexistent/Zorvi.bok");
  return *game;
}

void CheckStack(const TZorvi& z) {
  const TChessBoardList& list = *z.Boards;
  for (int i = 1; i <= list.Count(); ++i) {
    TChessBoard replay = list.At(i - 1);
    if (!IsLegalMove(replay, z.GameMoves[i - 1], ((i - 1) & 1) != 0)) __builtin_trap();
  }
  if (z.BlackToMove != ((list.Count() & 1) != 0)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TZorvi& z = Game();
  z.NewGame();
  std::string_view input(reinterpret_cast<const char*>(data), size);
  while (!input.empty()) {
    const size_t end = input.find('\n');
    const std::string_view line = input.substr(0, end);
    input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
    if (!line.empty() && line[0] == '-') z.TakeBack();
    else if (line.find(' ') != std::string_view::npos) z.PlayMoveList(line);
    else z.PlayMove(line);
    z.NumberedSan(TMove(ParseCoordMove(line) < 0 ? 0 : ParseCoordMove(line)));
    z.GameResult();
  }
  CheckStack(z);
  z.GameMovesText(true);
  return 0;
}
