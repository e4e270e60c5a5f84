// The position stack: the game's positions, then the search path above
// them. The game controller pushes and pops the game's moves; a think
// pushes its search above them and leaves them as it found them.
#pragma once

#include <atomic>
#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/invariant.h"
#include "core/random.h"
#include "core/types.h"
#include "search/principal_var.h"

class TChessBoardList;

// A plain callable the owner installs: no allocation, called synchronously
// by the search. showInfo asks for the information line.
struct TProgressHandler {
  using Function = void (*)(void* context, const TChessBoardList& list, bool showInfo);
  Function Call = nullptr;
  void* Context = nullptr;
  explicit operator bool() const { return Call != nullptr; }
  void operator()(const TChessBoardList& list, bool showInfo) const { Call(Context, list, showInfo); }
};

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

constexpr int KillerPlies = 64;
constexpr int32_t PollInterval = 4096;  // nodes between looks at the stop signal and the clock
constexpr int MaxIterations = 40;
// Nodes are counted in 64 bits: an analysis without end passes 2^31 nodes.
constexpr int64_t NoNodeLimit = INT64_MAX;

enum class TThinkEnd {
  Finished,   // the iterations ended by the think's own rules
  Stopped,    // the stop signal was raised
  NodeLimit,  // the limits' node count was reached
  TimeLimit,  // the limits' hard time limit passed
  BookMove,   // the move came from the book; nothing was searched
};

// A full-width node's moves with their ordering scores right behind them.
struct TMoveList {
  TMove Moves[MaxMoves];
  int32_t Scores[MaxMoves];
};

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

  int32_t Think(int32_t timeMs, int32_t maxDepth, int32_t level, uint8_t side, bool keepTable, TRandom& random);
  TMove FindEasyMove(uint8_t side);
  int32_t SearchRoot(int32_t d, uint8_t side);
  int32_t AlphaBeta(int32_t depth, int32_t alpha, int32_t beta, uint8_t side, bool noNull, int32_t check);
  int32_t Quiesce(int32_t alpha, int32_t beta, uint8_t side);
  void ScoreMoves(TMoveList& list, int n, uint8_t side);
  void SortMoves(TMoveList& list, int n);
  void ClearKillers();

  int32_t Ply() const { return Size - RootCount; }

  TPrincipalVar PrincipalVar;
  TProgressHandler OnProgress;
  int64_t Nodes = 0;
  int32_t NodeBudget = 0;
  int32_t RootMoveCount = 0;
  int32_t IterDepth = 0;
  int32_t IterScore = 0;
  int32_t ProgressCounter = 0;
  uint32_t StartTick = 0;
  int32_t ElapsedMs = 0;
  uint8_t RootSide = 0;
  TMove RootMoves[MaxMoves];
  int32_t RootNodes[MaxMoves];
  int32_t RootCount = 0;
  int32_t MaxPly = 0;
  int32_t Level = 0;
  TMove LastBestMove = 0;
  TMove MateKillers[KillerPlies];
  TMove Killers[KillerPlies];
  bool StopRequest = false;

  // Control from outside, for an engine that must answer in time. Unused
  // (null signal, negative limit) they change nothing.
  const std::atomic<bool>* StopSignal = nullptr;  // polled every PollInterval nodes
  int32_t HardLimitMs = -1;                       // milliseconds from the think's start
  int64_t NodeLimit = NoNodeLimit;                // the think stops on reaching this many nodes
  uint32_t (*Clock)() = nullptr;                  // TickCount unless a test replaces it
  bool Aborted = false;                           // the think was stopped from outside
  TThinkEnd End = TThinkEnd::Finished;            // why, when Aborted

  int32_t PushLimit = GameLimit;

 private:
  TChessBoard* Top;
  int32_t Size = 0;
  void LinkSlots();
  bool Repeats(int n, uint32_t hashA, uint32_t hashB, int32_t clock, bool gameMode) const;
  void PollOutside();
  // Counts a node of the search; false while a stopped think unwinds, and
  // once the node limit is reached (the node is then not counted).
  bool EnterNode() {
    if (Aborted) return false;
    if (Nodes >= NodeLimit) {
      Aborted = true;
      End = TThinkEnd::NodeLimit;
      return false;
    }
    Nodes = Nodes + 1;
    if (Interruptible && (Nodes & (PollInterval - 1)) == 0) PollOutside();
    return !Aborted;
  }
  bool Interruptible = false;
  TChessBoard* Slots[SlotCount];  // Slots[k] is Records + k
  TChessBoard Records[SlotCount];
};

// The move of a coordinate text (e2e4, e7e8n) for side, checked legal, with
// a promotion to a queen when none is named; NoMove when not legal.
TMove PlayableMove(const TChessBoard& board, std::string_view text, Colour side);

// Insertion sort, ascending; equal keys keep their order.
void SortCaptures(int32_t* keys, int count);
