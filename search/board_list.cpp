#include "search/board_list.h"

#include "core/board_copy.h"
#include "core/fen.h"
#include "core/invariant.h"
#include "core/make_move.h"
#include "core/tick.h"

std::unique_ptr<TChessBoardList> TChessBoardList::Create() { return std::make_unique<TChessBoardList>(); }

TChessBoardList::TChessBoardList() : Clock(TickCount) {
  // Every slot holds a whole position from the start; the start position is
  // read once and copied into the others, which costs far less at start-up
  // than reading the FEN again for each of the SlotCount slots.
  bool whiteToMove;
  SetupFromFen(Records[0], "", whiteToMove);
  for (int k = 0; k < SlotCount; ++k) {
    if (k > 0) CopyBoard(Records[k], Records[0]);
    Slots[k] = &Records[k];
  }
  for (int k = 0; k < MaxMoves; ++k) RootMoves[k] = 0, RootNodes[k] = 0;
  ClearKillers();
  SetPosition("", whiteToMove);
}

bool TChessBoardList::SetPosition(std::string_view text, bool& whiteToMove) {
  Count = 0;
  Current = Slots[0];
  return SetupFromFen(*Current, text, whiteToMove);
}

void TChessBoardList::Push(TMove move) {
  if (Count >= PushLimit) return;
  Count = Count + 1;
  ZORVI_ASSERT(Count < SlotCount);
  TChessBoard* next = Slots[Count];
  CopyBoard(*next, *Current);
  Current = next;
  if (move != NoMove) {
    MakeMove(*next, move);
  } else {
    next->EpSquare = NoSquare;
    next->HalfMoveClock = 0;
  }
}

constexpr int SearchRepetitionLimit = 20;  // candidates, 40 plies back
constexpr int GameRepetitionLimit = 999999999;

bool TChessBoardList::IsRepetition(bool gameMode) const {
  return Repeats(Count, Current->HashA, Current->HashB, Current->HalfMoveClock, gameMode);
}

bool TChessBoardList::RepeatsAfter(TMove move) const {
  const TChessBoard& p = *Current;
  const int32_t clock = p.HalfMoveClock + 1;
  // A pawn move or castling sets the clock to 0, which the search's test
  // passes over as it does any clock up to 3.
  if (clock <= 3 || TypeOf(p.At(MoveOrigin(move))) == Pawn || (move & MoveCastle)) return false;
  uint32_t a, b;
  HashAfterPlainMove(p, move, a, b);
  return Repeats(Count + 1, a, b, clock, false);
}

// Is the position with keys a and b in slot n a repetition of one below it?
bool TChessBoardList::Repeats(int n, uint32_t a, uint32_t b, int32_t clock, bool gameMode) const {
  if (n < 2) return false;
  int limit, needed;
  if (gameMode) {
    limit = GameRepetitionLimit;
    needed = 2;
  } else {
    limit = clock / 2;
    if (limit > SearchRepetitionLimit) limit = SearchRepetitionLimit;
    needed = 1;
  }
  int hits = 0;
  for (int k = 1; k <= limit; ++k) {
    const int index = n - 2 * k;
    if (index < 0) break;
    const TChessBoard& s = *Slots[index];
    if (s.HashA == a && s.HashB == b && ++hits >= needed) return true;
  }
  return false;
}
