// The protocol's extras: the board, and the command-line tools run inside
// the session.
#include <cstdio>

#include "apps/zorvi-engine/commands.h"
#include "apps/zorvi-engine/uci_report.h"
#include "apps/zorvi-engine/uci_session.h"
#include "core/fen.h"
#include "core/tick.h"

namespace {

// Runs a command-line tool with the given arguments; it writes to the
// process's standard output.
void RunTool(int (*tool)(int, char**), std::vector<std::string> args) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  tool(int(args.size()), argv.data());
}

std::vector<std::string> FenWords(const TUciPosition& p) {
  std::vector<std::string> words;
  const std::string fen = WriteFen(p.Current(), !p.BlackToMove, p.FullMoveNumber);
  for (const TToken& t : SplitTokens(fen)) words.emplace_back(t.Text);
  return words;
}

}  // namespace

void TUciSession::ShowBoard() {
  if (!Position->Valid) {
    Output.Info("no position set");
    return;
  }
  Output.Text(BoardDiagram(Position->Current(), Position->BlackToMove, Position->FullMoveNumber));
}

void TUciSession::EvalExtra() {
  if (!Position->Valid) {
    Output.Info("no position set");
    return;
  }
  StopSearch();  // the evaluation's caches belong to the think while it runs
  std::vector<std::string> args = FenWords(*Position);
  args.insert(args.begin(), "eval");
  Output.Tool([&] { RunTool(EvalCommand, args); });
}

// bench [DEPTH]: the tool thinks with an engine of its own; the session's
// engine is left as it was.
void TUciSession::BenchExtra(std::string_view line, const std::vector<TToken>& tokens, size_t i) {
  StopSearch();
  std::vector<std::string> args = {"bench"};
  if (i < tokens.size()) args.emplace_back(TokenSpan(line, tokens, i, tokens.size()));
  Output.Tool([&] { RunTool(BenchCommand, args); });
}
