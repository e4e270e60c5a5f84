#include "search/board_list.h"

#include <algorithm>

#include "core/board_copy.h"
#include "core/fen.h"
#include "core/invariant.h"
#include "core/make_move.h"
#include "core/movegen.h"
#include "core/notation.h"

static bool OnLastRank(int square) { return RankOf(square) == 0 || RankOf(square) == 7; }

TMove PlayableMove(const TChessBoard& board, std::string_view text, Colour side) {
  const int32_t parsed = ParseCoordMove(text);
  if (parsed < 0) return NoMove;
  TMove m = TMove(parsed);
  if (!IsLegalMove(board, m, side == Black)) return NoMove;
  // A promotion piece only for a pawn reaching the last rank (a queen when
  // none is given); on any other move a letter would change the man.
  if (TypeOf(board.At(MoveOrigin(m))) == Pawn && OnLastRank(MoveTarget(m))) {
    if (!(m & MovePromotion)) m |= MoveQueenPromotion;
  } else {
    m &= ~MoveQueenPromotion;
  }
  return m;
}

std::unique_ptr<TChessBoardList> TChessBoardList::Create() { return std::make_unique<TChessBoardList>(); }

TChessBoardList::TChessBoardList() {
  // Every slot holds a whole position from the start; the start position is
  // read once and copied into the others, which costs far less at start-up
  // than reading the FEN again for each of the SlotCount slots.
  bool whiteToMove;
  SetupFromFen(Records[0], "", whiteToMove);
  for (int k = 1; k < SlotCount; ++k) CopyBoard(Records[k], Records[0]);
  LinkSlots();
  Colour side;
  SetPosition("", side);
}

TChessBoardList::TChessBoardList(const TChessBoardList& other) { *this = other; }

TChessBoardList& TChessBoardList::operator=(const TChessBoardList& other) {
  if (this == &other) return *this;
  for (int k = 0; k < SlotCount; ++k) CopyBoard(Records[k], other.Records[k]);
  LinkSlots();
  Size = other.Size;
  Top = Slots[Size];
  return *this;
}

void TChessBoardList::LinkSlots() {
  for (int k = 0; k < SlotCount; ++k) Slots[k] = &Records[k];
}

bool TChessBoardList::SetPosition(std::string_view text, Colour& side) {
  Size = 0;
  Top = Slots[0];
  bool whiteToMove = true;
  const bool ok = SetupFromFen(*Top, text, whiteToMove);
  side = SideOf(!whiteToMove);
  return ok;
}

bool TChessBoardList::SetGame(std::string_view fen, std::string_view moves, Colour& side) {
  if (fen.empty()) {
    SetPosition(fen, side);
  } else {
    TChessBoard base;
    const TFenCheck check = SetupFromOutsideFen(base, fen);
    if (!check.Ok) return false;
    SetPosition({}, side);
    *Top = base;
    side = SideOf(!check.WhiteToMove);
  }
  while (!moves.empty()) {
    const size_t start = moves.find_first_not_of(' ');
    if (start == std::string_view::npos) break;
    moves.remove_prefix(start);
    const size_t end = std::min(moves.find(' '), moves.size());
    const TMove m = PlayableMove(*Top, moves.substr(0, end), side);
    moves.remove_prefix(end);
    if (m == NoMove || Size >= GameLimit) return false;
    Push(m);
    side = Opponent(side);
  }
  return true;
}

void TChessBoardList::Load(const TChessBoard* positions, int count) {
  ZORVI_ASSERT(count >= 1 && count <= GameLimit + 1);
  for (int k = 0; k < count; ++k) *Slots[k] = positions[k];
  Size = count - 1;
  Top = Slots[Size];
}

void TChessBoardList::Push(TMove move) {
  if (Size >= PushLimit) return;
  Size = Size + 1;
  ZORVI_ASSERT(Size < SlotCount);
  TChessBoard* next = Slots[Size];
  CopyBoard(*next, *Top);
  Top = next;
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
  return Repeats(Size, Top->HashA, Top->HashB, Top->HalfMoveClock, gameMode);
}

bool TChessBoardList::RepeatsAfter(TMove move) const {
  const TChessBoard& p = *Top;
  const int32_t clock = p.HalfMoveClock + 1;
  // A pawn move or castling sets the clock to 0, which the search's test
  // passes over as it does any clock below RepeatClock.
  if (clock < RepeatClock || TypeOf(p.At(MoveOrigin(move))) == Pawn || (move & MoveCastle)) return false;
  uint32_t a, b;
  HashAfterPlainMove(p, move, a, b);
  return Repeats(Size + 1, a, b, clock, false);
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
