#include "search/engine.h"

#include <cstdio>

#include "core/notation.h"
#include "core/tick.h"
#include "search/hash_table.h"

namespace {

// The search's progress handler, relayed to the think's listener.
struct TRelay {
  TThinkListener* Listener;
};

void Relay(void* context, const TChessBoardList& list, bool showInfo) {
  TThinkProgress p;
  p.Depth = list.IterDepth;
  p.Score = list.IterScore;
  p.Nodes = list.Nodes;
  p.NodeBudget = list.NodeBudget;
  p.Level = list.Level;
  p.Side = Colour(list.RootSide);
  p.Line = list.PrincipalVar.Line();
  p.Root = &list.At(list.RootCount);
  p.StartTick = list.StartTick;
  p.Clock = list.Clock;
  static_cast<TRelay*>(context)->Listener->OnProgress(p, showInfo);
}

}  // namespace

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
  std::unique_ptr<TEngine> engine(new TEngine);
  engine->ResizeTable(tableMB);
  return engine;
}

TEngine::~TEngine() = default;

TThinkResult TEngine::Think(TChessBoardList& stack, Colour side, const TThinkLimits& limits, TThinkListener* listener) {
  TRelay relay{listener};
  stack.StopSignal = limits.Stop;
  stack.HardLimitMs = limits.HardLimitMs;
  stack.NodeLimit = limits.NodeLimit;
  stack.Clock = limits.Clock ? limits.Clock : TickCount;
  stack.OnProgress = listener ? TProgressHandler{Relay, &relay} : TProgressHandler{};
  TThinkResult r;
  r.Score = stack.Think(limits.TimeMs, limits.MaxDepth, limits.Level, side, limits.KeepTable, Generator);
  const TPrincipalVar& pv = stack.PrincipalVar;
  r.Move = pv.MoveAt(0);
  for (int k = 0; k < pv.Length(); ++k) r.Line.Add(pv.MoveAt(k));
  r.Depth = stack.IterDepth;
  r.Nodes = stack.Nodes;
  r.ElapsedMs = stack.ElapsedMs;
  r.End = stack.Aborted ? stack.End : TThinkEnd::Finished;
  stack.StopSignal = nullptr;
  stack.HardLimitMs = -1;
  stack.NodeLimit = NoNodeLimit;
  stack.OnProgress = {};
  return r;
}

std::optional<TThinkResult> TEngine::ThinkAt(std::string_view fen, std::string_view moves, int64_t nodes,
                                             TThinkListener* listener) {
  if (!Scratch) Scratch = TChessBoardList::Create();
  Colour side;
  if (!Scratch->SetGame(fen, moves, side)) return std::nullopt;
  TThinkLimits limits;
  limits.NodeLimit = nodes;
  return Think(*Scratch, side, limits, listener);
}

bool TEngine::ResizeTable(int32_t megabytes) { return HashTable.Resize(megabytes); }

void TEngine::ClearTable() {
  HashTable.Clear();
  HashTable.ClearHistory();
}

THashTable& TEngine::Table() { return HashTable; }

int32_t TEngine::TableBytes() const { return HashTable.SizeBytes; }

size_t TEngine::MemoryBytes() const { return sizeof(TEngine) + size_t(TableBytes()); }
