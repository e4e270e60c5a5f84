// The think thread of a UCI session: starting, stopping, pondering, and the
// answer of every go.
#include <exception>

#include "apps/zorvi-engine/uci_go.h"
#include "apps/zorvi-engine/uci_report.h"
#include "apps/zorvi-engine/uci_session.h"
#include "book/book.h"
#include "core/attack.h"
#include "core/make_move.h"
#include "core/movegen.h"
#include "core/notation.h"
#include "core/tick.h"
#include "game/zorvi.h"
#include "search/board_list.h"
#include "search/engine.h"
#include "search/think.h"

namespace {

// Whether the wrapping tick now has reached the tick deadline.
bool Reached(uint32_t now, int64_t deadline) { return int32_t(now - uint32_t(deadline)) >= 0; }

TMove FirstLegalMove(const TChessBoard& board, bool blackToMove) {
  TMove moves[MaxMoves];
  const int n = GenerateLegalMoves(board, SideOf(blackToMove), moves);
  return n > 0 ? moves[0] : NoMove;
}

}  // namespace

// The kept positions become the position stack; the last is the root.
void TUciSession::LoadRoot() {
  Game->Boards->Load(Position->Kept, Position->KeptCount);
  Game->BlackToMove = Position->BlackToMove;
}

void TUciSession::GoCommand(const std::vector<TToken>& tokens, size_t i) {
  StopSearch();
  EnsureBook();
  std::vector<std::string> notes;
  const TGoLimits go = ParseGo(tokens, i, notes);
  for (const std::string& n : notes) Output.Info(n);
  if (go.PerftDepth >= 0) {
    PerftExtra(go.PerftDepth);
    return;
  }
  if (!Position->Valid) {
    Output.Info("go without a valid position: send position first");
    Output.Line("bestmove 0000");
    return;
  }
  const int64_t own = Position->BlackToMove ? go.BlackTime : go.WhiteTime;
  if (own < 0 && (go.WhiteTime >= 0 || go.BlackTime >= 0))
    Output.Info("go: no time given for the side to move, so its clock sets no limit");
  TJob job;
  job.Go = go;
  job.GoTick = Clock();
  job.BlackToMove = Position->BlackToMove;
  job.Budget = PlanTime(go, job.BlackToMove, Options.MoveOverhead);
  Game->SetLevel(Options.LimitStrength ? Options.Elo : 0);
  job.Level = Game->EloLevel;
  job.UseBook = Options.OwnBook;
  job.BookPlies = Position->GamePlies;
  LoadRoot();
  {
    std::lock_guard<std::mutex> guard(StateLock);
    Infinite = go.Infinite;
    Pondering = go.Ponder;
    PonderBudget = job.Budget;
  }
  StopFlag.store(false);
  NodeLimit.store(go.Nodes);
  Deadline.store(-1);
  Searcher = std::thread(&TUciSession::Search, this, job);
}

void TUciSession::StopSearch() {
  if (!Searcher.joinable()) return;
  RequestStop();
  Searcher.join();
}

void TUciSession::RequestStop() {
  {
    std::lock_guard<std::mutex> guard(StateLock);
    StopFlag.store(true);
  }
  StateChanged.notify_all();
}

// The opponent played the expected move: the think goes on under the clock,
// which starts now.
void TUciSession::PonderHit() {
  if (!Searcher.joinable()) return;
  const uint32_t now = Clock();  // read outside the lock: a clock may call back into the session
  {
    std::lock_guard<std::mutex> guard(StateLock);
    if (!Pondering) return;
    Pondering = false;
    if (PonderBudget.HardMs >= 0) {
      const int32_t soft = PonderBudget.SoftMs >= 0 ? ThinkTarget(PonderBudget.SoftMs) : PonderBudget.HardMs;
      Deadline.store(int64_t(uint32_t(now + uint32_t(std::min(soft, PonderBudget.HardMs)))));
    }
  }
  StateChanged.notify_all();
}

void TUciSession::OnProgress(const TThinkProgress& progress, bool showInfo) {
  const int64_t limit = NodeLimit.load(std::memory_order_relaxed);
  if (limit > 0 && progress.Nodes >= limit) StopFlag.store(true, std::memory_order_relaxed);
  // Read on every call, so that the session's clock runs with the work of
  // any kind of think.
  const uint32_t now = Clock();
  const int64_t deadline = Deadline.load(std::memory_order_relaxed);
  if (deadline >= 0 && Reached(now, deadline)) StopFlag.store(true, std::memory_order_relaxed);
  if (!showInfo) return;
  TThinkReport r;
  r.Depth = progress.Depth;
  r.Score = progress.Score;
  r.Nodes = progress.Nodes;
  r.TimeMs = uint32_t(progress.ElapsedMs());
  r.Line = progress.Line;
  Output.Line(InfoLine(r));
}

// An infinite or ponder think answers only when told to.
void TUciSession::Hold() {
  std::unique_lock<std::mutex> lock(StateLock);
  StateChanged.wait(lock, [this] { return StopFlag.load() || (!Infinite && !Pondering); });
}

void TUciSession::AnswerMove(TMove best, TMove ponder) {
  std::string text = "bestmove " + (best != NoMove ? CoordMoveText(best) : std::string("0000"));
  if (best != NoMove && ponder != NoMove) text += " ponder " + CoordMoveText(ponder);
  Output.Line(text);
}

// Every go gets its bestmove, whatever happens in the think.
void TUciSession::Search(TJob job) {
  try {
    RunThink(job);
  } catch (const std::exception& e) {
    Output.Info(std::string("search failed: ") + e.what());
    AnswerMove(FirstLegalMove(Game->CurrentBoard(), job.BlackToMove), NoMove);
  }
}

void TUciSession::RunThink(const TJob& job) {
  const TChessBoard& root = Game->CurrentBoard();
  const int legal = LegalMoveCount(root, job.BlackToMove);
  if (legal <= 0) {
    Output.Line(legal == -1 ? "info depth 0 score mate 0" : "info depth 0 score cp 0");
    Hold();
    AnswerMove(NoMove, NoMove);
    return;
  }
  if (job.UseBook) {
    const TThinkResult book = Game->BookMove(job.BookPlies);
    if (book.Move != NoMove) {
      Output.Info("book move " + CoordMoveText(book.Move));
      // Every bestmove follows an information line with its move as the line.
      Output.Line("info depth 1 score cp 0 nodes 0 time 0 pv " + CoordMoveText(book.Move));
      Hold();
      AnswerMove(book.Move, NoMove);
      return;
    }
  }
  // A ponder think runs unbounded until ponderhit sets its deadline.
  const bool ponder = job.Go.Ponder;
  const int32_t spent = int32_t(Clock() - job.GoTick);
  TThinkLimits limits;
  limits.TimeMs = ponder ? -1 : job.Budget.SoftMs;
  limits.MaxDepth = job.Go.Depth;
  limits.Level = job.Level;
  limits.HardLimitMs = ponder || job.Budget.HardMs < 0 ? -1 : std::max(job.Budget.HardMs - spent, 1);
  limits.NodeLimit = job.Go.Nodes > 0 ? job.Go.Nodes : NoNodeLimit;
  limits.Stop = &StopFlag;
  limits.Clock = Clock;
  const TThinkResult think = Game->Think(limits, this);

  TThinkReport r;
  r.Depth = think.Depth;
  r.Score = think.Score;
  r.Nodes = think.Nodes;
  r.TimeMs = think.ElapsedMs;
  r.Line = think.Line.Ended();
  Output.Line(InfoLine(r));
  Hold();

  // The line came from the search; still, only a legal move leaves here.
  TMove best = think.Move;
  if (best == NoMove || !IsLegalMove(root, best, job.BlackToMove)) best = FirstLegalMove(root, job.BlackToMove);
  TMove ponderMove = think.Line.Size() > 1 ? think.Line[1] : NoMove;
  if (ponderMove != NoMove) {
    TChessBoard after = root;
    MakeMove(after, best);
    if (!SameMove(best, think.Move) || !IsLegalMove(after, ponderMove, !job.BlackToMove)) ponderMove = NoMove;
  }
  AnswerMove(best, ponderMove);
}
