// The position stack: the game's positions, then the search path above
// them. The game controller pushes and pops the game's moves; a think
// pushes its search above them and leaves them as it found them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/invariant.h"
#include "core/types.h"

// The game may push 500 moves above its base position. A think may start at
// the top of such a game, so the search has its own reserve of slots above
// them: full-width plies stop at MaxPly (at most 51) and every ply of the
// capture search removes a man or promotes a pawn (30 men besides the
// kings, 16 pawns), so no line from the root is longer than 51 + 46.
constexpr int GameLimit = 500;
constexpr int MaxSearchPly = 51;
constexpr int MaxCaptureLine = 46;
constexpr int SearchReserve = 100;
static_assert(MaxSearchPly + MaxCaptureLine < SearchReserve);
constexpr int SlotCount = GameLimit + 1 + SearchReserve;
constexpr int SearchTop = SlotCount - 1;

// The search looks for a repetition only from this clock on: four plies
// that neither take nor move a pawn are the fewest that lead back to a
// position.
constexpr int32_t RepeatClock = 4;

class TChessBoardList {
 public:
  // The object is large (the slots live inside it): create it on the heap.
  static std::unique_ptr<TChessBoardList> Create();
  TChessBoardList();
  // A copy holds the same positions; the two stacks are independent.
  TChessBoardList(const TChessBoardList& other);
  TChessBoardList& operator=(const TChessBoardList& other);

  // The position of a FEN text (empty: the start position) as the only one;
  // side is its side to move. False, with the stack unchanged but for its
  // base, when the text is refused.
  bool SetPosition(std::string_view text, Colour& side);
  // A position from outside (checked as a FEN from a user is; empty: the
  // start position), then the coordinate moves of the text, each checked
  // legal; side is the side to move after them. False when the position or
  // a move is refused (the moves before it stay played).
  bool SetGame(std::string_view fen, std::string_view moves, Colour& side);
  // The given positions as the stack, the last on top; count from 1 to 501.
  void Load(const TChessBoard* positions, int count);
  // Refuses silently at PushLimit: 500 for the game, the reserve's top
  // while a think runs.
  void Push(TMove move);
  void Pop() {
    if (Size == 0) return;
    Size = Size - 1;
    Top = Slots[Size];
  }
  // The position on top and the number of moves below it.
  const TChessBoard& Current() const { return *Top; }
  TChessBoard& Current() { return *Top; }
  int32_t Count() const { return Size; }
  // The position k moves above the base, 0 <= k <= Count().
  const TChessBoard& At(int k) const {
    ZORVI_ASSERT(k >= 0 && k <= Size);
    return *Slots[k];
  }
  TChessBoard& At(int k) {
    ZORVI_ASSERT(k >= 0 && k <= Size);
    return *Slots[k];
  }
  bool IsRepetition(bool gameMode) const;
  // What IsRepetition(false) would answer after a move that neither takes
  // nor promotes, told without making it.
  bool RepeatsAfter(TMove move) const;

 private:
  friend class TEngine;  // lifts the push limit into the reserve for a think

  int32_t PushLimit = GameLimit;
  TChessBoard* Top;
  int32_t Size = 0;
  void LinkSlots();
  bool Repeats(int n, uint32_t hashA, uint32_t hashB, int32_t clock, bool gameMode) const;
  TChessBoard* Slots[SlotCount];  // Slots[k] is Records + k
  TChessBoard Records[SlotCount];
};

// The move of a coordinate text (e2e4, e7e8n) for side, checked legal, with
// a promotion to a queen when none is named; NoMove when not legal.
TMove PlayableMove(const TChessBoard& board, std::string_view text, Colour side);
