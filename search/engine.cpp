/*
 * Runs a think from its limits to its result and owns the engine's table and spare stack. Think
 * copies the limits into members that the whole search reads, lets Iterate search, then collects
 * the result from the principal variation and the counters. During the search Report hands the
 * listener snapshots of the same members. ThinkAt sets up a game on the engine's own stack and
 * goes through Think.
 */
#include "search/engine.h"

#include <cstdio>

#include "core/notation.h"
#include "core/tick.h"

std::string ProgressText(const TThinkProgress& p, bool whiteView) {
  const int32_t cs = p.ElapsedMs() / 10;
  const int32_t s = whiteView && p.Side == Black ? -p.Score : p.Score;
  char text[96];
  std::snprintf(text, sizeof text, "%d %d %d %lld", p.Depth, s, cs, static_cast<long long>(p.Nodes));
  std::string line = text;
  if (p.Level != 0) line += " [" + std::to_string(p.Level) + " ELO]";
  line += SanLine(*p.Root, p.Line);
  return line;
}

std::unique_ptr<TEngine> TEngine::Create(int32_t tableMB) {
  // The constructor is private, so std::make_unique could not call it.
  std::unique_ptr<TEngine> engine(new TEngine);
  engine->ResizeTable(tableMB);
  return engine;
}

TEngine::~TEngine() = default;

TThinkResult TEngine::Think(TChessBoardList& stack, Colour side, const TThinkLimits& limits, TThinkListener* listener) {
  Stack = &stack;
  Listener = listener;
  StopSignal = limits.Stop;
  HardLimitMs = limits.HardLimitMs;
  NodeLimit = limits.NodeLimit;
  Clock = limits.Clock ? limits.Clock : TickCount;
  Level = limits.Level;
  RootSide = side;
  TThinkResult r;
  r.Score = Iterate(limits.TimeMs, limits.MaxDepth, limits.KeepTable);
  for (int k = 0; k < PrincipalVar.Length(); ++k) r.Line.Add(PrincipalVar.MoveAt(k));
  r.Move = PrincipalVar.MoveAt(0);
  r.Depth = IterDepth;
  r.Nodes = Nodes;
  r.ElapsedMs = ElapsedMs;
  // End has a meaning only when Aborted is set; a think that spent its level's node budget counts
  // as Finished.
  r.End = Aborted ? End : TThinkEnd::Finished;
  // These point to the caller's objects, which need not outlive the call.
  Stack = nullptr;
  Listener = nullptr;
  StopSignal = nullptr;
  return r;
}

void TEngine::Report(bool showInfo) {
  TThinkProgress p;
  p.Depth = IterDepth;
  p.Score = IterScore;
  p.Nodes = Nodes;
  p.NodeBudget = NodeBudget;
  p.Level = Level;
  p.Side = RootSide;
  p.Line = PrincipalVar.Line();
  // The search may have moves on the stack, so the root is taken by its count and not from the
  // top.
  p.Root = &Stack->At(RootCount);
  p.StartTick = StartTick;
  p.Clock = Clock;
  // Listener must not be null here; AlphaBeta tests it before calling.
  Listener->OnProgress(p, showInfo);
}

std::optional<TThinkResult> TEngine::ThinkAt(std::string_view fen, std::string_view moves, int64_t nodes,
                                             TThinkListener* listener) {
  if (!Scratch) Scratch = TChessBoardList::Create();
  Colour side;
  if (!Scratch->SetGame(fen, moves, side)) return std::nullopt;
  // The other limits keep their defaults, so the think is untimed and at full strength.
  TThinkLimits limits;
  limits.NodeLimit = nodes;
  return Think(*Scratch, side, limits, listener);
}

bool TEngine::ResizeTable(int32_t megabytes) { return HashTable.Resize(megabytes); }

void TEngine::ClearTable() {
  HashTable.Clear();
  HashTable.ClearHistory();
}

int32_t TEngine::TableBytes() const { return HashTable.SizeBytes; }

size_t TEngine::MemoryBytes() const {
  const size_t scratch = Scratch ? sizeof(TChessBoardList) : 0;
  return sizeof(TEngine) + size_t(TableBytes()) + size_t(PawnCacheSlots) * sizeof(TPawnSlot) + scratch;
}
