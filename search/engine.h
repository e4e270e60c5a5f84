// The engine: one searcher with everything a think writes (transposition
// table and history, killers, evaluation caches, the level's noise and the
// random generator behind it and the book's choice, counters, the principal
// variation, the root list). Engines share nothing a think writes, so two
// engines may think at once, each on its own thread and its own position
// stack:
//
//   auto engine = TEngine::Create(16);        // a 16 MB table
//   engine->Random().Seed(seed);              // level noise, book choice
//   auto stack = TChessBoardList::Create();   // or a copy of a game's stack:
//                                             // std::make_unique<TChessBoardList>(game.Stack())
//   Colour side;
//   stack->SetGame(fen, "e2e4 e7e5", side);   // false: refused
//   TThinkLimits limits;                      // untimed, full strength
//   limits.NodeLimit = 200000;
//   TThinkResult r = engine->Think(*stack, side, limits, &listener);
//   // r.Move, r.Score (side to move's view), r.Line, r.Depth, r.Nodes,
//   // r.ElapsedMs, r.End
//
// A think pushes its search above the positions on the stack it is given
// and leaves the stack as it found it. ThinkAt does the above for a FEN and
// a move list. The book (book/) draws its choice from the engine's
// generator: book.ProbeBook(stack.Current(), plies, level, side,
// engine->Random()); book.Holds(position, side) tells whether a position is
// in the book. One engine thinks on one thread at a time; its listener is
// called on that thread.
#pragma once

#include <atomic>
#include <climits>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/random.h"
#include "core/types.h"
#include "eval/evaluator.h"
#include "search/board_list.h"
#include "search/hash_table.h"
#include "search/principal_var.h"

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

struct TThinkLimits {
  int32_t TimeMs = -1;                      // the time given for the move; negative: untimed
  int32_t MaxDepth = 0;                     // iterations at most; 0: no limit
  int32_t Level = 0;                        // Elo level 1000..2300; 0: full strength
  int32_t HardLimitMs = -1;                 // milliseconds from the start after which the think stops; negative: none
  int64_t NodeLimit = NoNodeLimit;          // the think stops on reaching this many nodes
  bool KeepTable = false;                   // the table's entries of the last think stay current
  const std::atomic<bool>* Stop = nullptr;  // polled every PollInterval nodes
  uint32_t (*Clock)() = nullptr;            // milliseconds; TickCount when null
};

// What a think reports while it runs. Line and Root are valid during the
// call only.
struct TThinkProgress {
  int32_t Depth = 0;  // the iteration running
  int32_t Score = 0;  // its best score so far, side to move's view
  int64_t Nodes = 0;
  int64_t NodeBudget = 0;  // the level's node budget; level 0 has that of the lowest level
  int32_t Level = 0;
  Colour Side = White;
  const TMove* Line = nullptr;        // the best line so far, 0-ended
  const TChessBoard* Root = nullptr;  // the position thought about
  uint32_t StartTick = 0;
  uint32_t (*Clock)() = nullptr;
  // Milliseconds since the think started, on the think's clock (one reading).
  int32_t ElapsedMs() const { return int32_t(Clock() - StartTick); }
};

// The trainer's information line: depth, score (White's view when
// whiteView), centiseconds, nodes, the level and the line in SAN.
std::string ProgressText(const TThinkProgress& progress, bool whiteView);

class TThinkListener {
 public:
  virtual ~TThinkListener() = default;
  // Called on the think's thread, now and then; showInfo when a new best
  // root move or iteration is worth an information line.
  virtual void OnProgress(const TThinkProgress& progress, bool showInfo) = 0;
};

// A line of moves as long as a principal variation can be: a value that
// needs no allocation, so that a think allocates nothing.
class TMoveLine {
 public:
  static constexpr int Capacity = TPrincipalVar::Rows;

  int Size() const { return Length; }
  bool Empty() const { return Length == 0; }
  TMove operator[](int k) const {
    ZORVI_ASSERT(k >= 0 && k < Length);
    return Moves[k];
  }
  // Refuses silently when full.
  void Add(TMove move) {
    if (Length < Capacity) Moves[Length++] = move, Moves[Length] = NoMove;
  }
  // The moves, ended by NoMove.
  const TMove* Ended() const { return Moves; }
  const TMove* begin() const { return Moves; }
  const TMove* end() const { return Moves + Length; }
  bool operator==(const TMoveLine& other) const {
    for (int k = 0; k < Length; ++k)
      if (k >= other.Length || Moves[k] != other.Moves[k]) return false;
    return Length == other.Length;
  }

 private:
  TMove Moves[Capacity + 1] = {};
  int32_t Length = 0;
};

struct TThinkResult {
  TMove Move = NoMove;  // NoMove when the side to move has none
  int32_t Score = 0;    // side to move's view; 0 for a book move
  TMoveLine Line;       // the principal line from Move on; empty for a book move
  int32_t Depth = 0;    // the last iteration started
  int64_t Nodes = 0;
  int32_t ElapsedMs = 0;
  TThinkEnd End = TThinkEnd::Finished;
};

class TEngine {
 public:
  // The object is large: it lives on the heap. tableMB is the table's size
  // (a power of two from 2 to 128; a smaller one when memory is short).
  static std::unique_ptr<TEngine> Create(int32_t tableMB);
  ~TEngine();
  TEngine(const TEngine&) = delete;
  TEngine& operator=(const TEngine&) = delete;

  // Thinks for side on the stack's top position. The stack is restored.
  TThinkResult Think(TChessBoardList& stack, Colour side, const TThinkLimits& limits,
                     TThinkListener* listener = nullptr);
  // A full-strength think without book on at most nodes nodes, from fen
  // (empty: the start position) and the coordinate moves after it; nothing
  // when the position or a move is refused.
  std::optional<TThinkResult> ThinkAt(std::string_view fen, std::string_view moves, int64_t nodes,
                                      TThinkListener* listener = nullptr);
  // True when the table has the size asked for (see THashTable::Resize).
  bool ResizeTable(int32_t megabytes);
  // Forgets the table's entries and the history: the next think gives what
  // a fresh engine's would, but for the generator and the table's age (the
  // evaluation caches only ever answer what the evaluation computes).
  void ClearTable();
  int32_t TableBytes() const;
  // Bytes of the engine: the object (history, the table's built-in
  // fallback, evaluation cache, principal variation), its table, its pawn
  // cache and ThinkAt's stack once made.
  size_t MemoryBytes() const;

  TRandom& Random() { return Generator; }
  // The table, for its size, its memory and the tests.
  THashTable& Table() { return HashTable; }

 private:
  friend struct TEngineProbe;  // the tests' view of the search's own steps

  TEngine() = default;
  void Begin(TChessBoardList& stack, Colour side, const TThinkLimits& limits, TThinkListener* listener);
  int32_t Iterate(int32_t timeMs, int32_t maxDepth, bool keepTable);
  TMove FindEasyMove(Colour side);
  int32_t SearchRoot(int32_t d, Colour side);
  // The score of the node; with found given, the move that raised alpha
  // there goes in it (it stays untouched when the node returns before its
  // move loop ends).
  int32_t AlphaBeta(int32_t depth, int32_t alpha, int32_t beta, Colour side, bool noNull, int32_t check,
                    TMove* found = nullptr);
  int32_t Quiesce(int32_t alpha, int32_t beta, Colour side);
  void ScoreMoves(TMoveList& list, int n, Colour side);
  void SortMoves(TMoveList& list, int n);
  void ClearKillers();
  void Report(bool showInfo);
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
  int32_t Ply() const { return Stack->Count() - RootCount; }
  TChessBoard& Current() { return Stack->Current(); }

  TRandom Generator;
  THashTable HashTable;
  TEvaluator Evaluator;
  TPrincipalVar PrincipalVar;
  std::unique_ptr<TChessBoardList> Scratch;  // ThinkAt's stack, made on first use

  // The think under way: its stack, listener and limits.
  TChessBoardList* Stack = nullptr;
  TThinkListener* Listener = nullptr;
  const std::atomic<bool>* StopSignal = nullptr;
  int32_t HardLimitMs = -1;
  int64_t NodeLimit = NoNodeLimit;
  uint32_t (*Clock)() = nullptr;
  bool Interruptible = false;  // a stop signal or a hard limit is polled

  int64_t Nodes = 0;
  int32_t NodeBudget = 0;
  int32_t Level = 0;
  Colour RootSide = White;
  int32_t RootCount = 0;  // the stack's count at the root
  int32_t RootMoveCount = 0;
  TMove RootMoves[MaxMoves] = {};
  int32_t RootNodes[MaxMoves] = {};
  int32_t IterDepth = 0;
  int32_t IterScore = 0;
  int32_t MaxPly = 0;
  int32_t ProgressCounter = 0;
  uint32_t StartTick = 0;
  int32_t ElapsedMs = 0;
  TMove MateKillers[KillerPlies] = {};
  TMove Killers[KillerPlies] = {};
  bool StopRequest = false;  // the level's node budget is spent
  bool Aborted = false;      // stopped from outside or by the node limit
  TThinkEnd End = TThinkEnd::Finished;
};

// Insertion sort, ascending; equal keys keep their order.
void SortCaptures(int32_t* keys, int count);
