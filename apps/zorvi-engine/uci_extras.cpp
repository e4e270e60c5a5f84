// The protocol's extras: the board, and the command-line tools run inside
// the session.
#include <cstdio>

#include "apps/zorvi-engine/commands.h"
#include "apps/zorvi-engine/uci_report.h"
#include "apps/zorvi-engine/uci_session.h"
#include "core/fen.h"
#include "core/tick.h"
#include "eval/evaluate.h"

namespace {

// Runs a command-line tool with the given arguments; it writes to the
// process's standard output.
void RunTool(int (*tool)(int, char**), std::vector<std::string> args) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  tool(int(args.size()), argv.data());
}

}  // namespace

void TUciSession::ShowBoard() {
  if (!Position->Valid) {
    Output.Info("no position set");
    return;
  }
  Output.Text(BoardDiagram(Position->Current(), Position->BlackToMove, Position->FullMoveNumber));
}

// The evaluation runs on a scratch evaluator: the session's engine (its
// caches, its generator) is left as it was, and a running think goes on.
void TUciSession::EvalExtra() {
  if (!Position->Valid) {
    Output.Info("no position set");
    return;
  }
  // Read back from its FEN, as the eval tool reads it: the piece lists in
  // the same order give the same score.
  const TUciPosition& p = *Position;
  TChessBoard board;
  bool whiteToMove = true;
  SetupFromFen(board, WriteFen(p.Current(), !p.BlackToMove, p.FullMoveNumber), whiteToMove);
  Output.Line("Evaluation: " + std::to_string(StaticScore(board, SideOf(!whiteToMove))));
}

// bench [DEPTH]: the tool thinks with an engine of its own; the session's
// engine is left as it was.
void TUciSession::BenchExtra(std::string_view line, const std::vector<TToken>& tokens, size_t i) {
  StopSearch();
  std::vector<std::string> args = {"bench"};
  if (i < tokens.size()) args.emplace_back(TokenSpan(line, tokens, i, tokens.size()));
  Output.Tool([&] { RunTool(BenchCommand, args); });
}
