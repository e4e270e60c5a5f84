// Text handed to the trainer as a paste or a game file, and as --fen: a
// refused text leaves the game as it was, the position stack holds legal
// moves only, and the record the trainer writes reads back to the same game.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "core/make_move.h"
#include "core/movegen.h"
#include "game/game_text.h"
#include "game/zorvi.h"

namespace {

TDate FixedDate() { return {2026, 3, 7}; }

TZorvi& Game(int which) {
  static auto games = [] {
    std::unique_ptr<TZorvi> made[2] = {TZorvi::Create("/nonexistent/Zorvi.bok"),
                                       TZorvi::Create("/nonexistent/Zorvi.bok")};
    for (auto& z : made) z->Today = FixedDate;
    return std::pair(std::move(made[0]), std::move(made[1]));
  }();
  return which == 0 ? *games.first : *games.second;
}

// What a refused text must leave as it was.
struct TSnapshot {
  std::string Record, Fen;
  int Plies;
  bool operator==(const TSnapshot&) const = default;
};

TSnapshot Snapshot(const TZorvi& z) {
  return {z.GameRecordText("Human", "Zorvi 1800", "*"), z.CurrentFen(), z.Boards->Count()};
}

// Every position of the stack follows from the one below by a legal move,
// and the side to move alternates from the base position's.
void CheckStack(const TZorvi& z) {
  const TChessBoardList& list = *z.Boards;
  for (int i = 1; i <= list.Count(); ++i) {
    const bool black = ((i - 1 + (z.BlackStarts ? 1 : 0)) & 1) != 0;
    TChessBoard replay = list.At(i - 1);
    const TMove move = z.GameMoves[i - 1];
    if (!IsLegalMove(replay, move, black)) __builtin_trap();
    MakeMove(replay, move);
    if (std::memcmp(&replay, &list.At(i), sizeof replay) != 0) __builtin_trap();
  }
  if (z.GameMoves[list.Count()] != NoMove) __builtin_trap();
  if (z.BlackToMove != (z.BlackStarts != ((list.Count() & 1) != 0))) __builtin_trap();
}

void TakeText(std::string_view text, bool asFen) {
  TZorvi& z = Game(0);
  z.NewGame();
  z.PlayMoveList("e2e4 e7e5 g1f3");
  const TSnapshot before = Snapshot(z);
  const TGameText read = ReadGameText(z, text, asFen);
  if (!read.Changed && !(Snapshot(z) == before)) __builtin_trap();
  if (!read.Changed && read.Problem.empty()) __builtin_trap();
  CheckStack(z);
  if (!read.Changed) return;
  // The record (what Ctrl+C copies) reads back to the same game.
  const std::string record = z.GameRecordText("Human", "Zorvi 1800", "*");
  TZorvi& again = Game(1);
  const TGameText reread = ReadGameText(again, record, false);
  if (!reread.Changed || !reread.Problem.empty()) __builtin_trap();
  if (again.CurrentFen() != z.CurrentFen() || again.Boards->Count() != z.Boards->Count()) __builtin_trap();
  if (again.GameRecordText("Human", "Zorvi 1800", "*") != record) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  TakeText(text, false);
  TakeText(text, true);
  return 0;
}
