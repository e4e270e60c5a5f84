// A UCI engine that plays a scripted part, for the tests of the outside
// analyser: fake_uci_engine MODE [N], or without arguments the mode of the
// environment's FAKE_UCI_MODE ("crash 2"). Its moves are our own generator's
// first legal move and the first reply to it; its score is "cp 25" unless
// `setoption name Score value ...` gives another ("mate -2").
//   normal          answers as an engine does
//   noise           also sends lines of words UCI does not know
//   no-uciok        never answers `uci`
//   crash N         dies by a signal at its Nth `go`
//   exit N          leaves quietly at its Nth `go`
//   hang            at `go` stops reading and never answers, not even stop
//   wait-stop       at `go` answers only once told to stop
//   garbage         answers `go` with a line of control characters
//   overlong        answers `go` with a line of 100,000 characters
//   illegal-best    its best move is not legal
//   illegal-pv      its line goes on with a move that is not legal
//   bounds          sends bound scores and a second line before the exact score
//   bounds-only     sends bound scores only
//   close-input     closes its input as it sends `uciok` and waits to be killed
// The environment's FAKE_UCI_PIDS, when set, names a file its process id
// is added to, so that a test can see the process is gone.
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "core/fen.h"
#include "core/make_move.h"
#include "core/move_input.h"
#include "core/movegen.h"
#include "core/notation.h"

namespace {

struct TPosition {
  TChessBoard Board{};
  bool Black = false;
};

TPosition ReadPosition(const std::string& line) {
  TPosition p;
  std::string fen = StartFen;
  const size_t fenAt = line.find(" fen ");
  const size_t movesAt = line.find(" moves ");
  if (fenAt != std::string::npos)
    fen = line.substr(fenAt + 5, movesAt == std::string::npos ? std::string::npos : movesAt - fenAt - 5);
  const TFenCheck check = SetupFromOutsideFen(p.Board, fen);
  p.Black = !check.WhiteToMove;
  if (movesAt == std::string::npos) return p;
  std::string rest = line.substr(movesAt + 7) + " ";
  size_t start = 0;
  for (size_t end; (end = rest.find(' ', start)) != std::string::npos; start = end + 1) {
    if (end == start) continue;
    const TMove m = MoveOfText(p.Board, p.Black, rest.substr(start, end - start));
    if (m == NoMove) break;
    MakeMove(p.Board, m);
    p.Black = !p.Black;
  }
  return p;
}

TMove FirstMove(const TChessBoard& board, bool black) {
  TMove moves[MaxMoves];
  return GenerateLegalMoves(board, SideOf(black), moves) > 0 ? moves[0] : NoMove;
}

void Say(const std::string& text) { std::cout << text << std::endl; }

void NoteProcess() {
  if (const char* file = std::getenv("FAKE_UCI_PIDS"))
    if (FILE* f = std::fopen(file, "a")) {
      std::fprintf(f, "%d\n", int(::getpid()));
      std::fclose(f);
    }
}

[[noreturn]] void WaitForever() {
  for (;;) ::pause();
}

}  // namespace

int main(int argc, char** argv) {
  NoteProcess();
  std::string mode = argc > 1 ? argv[1] : "normal";
  int n = argc > 2 ? std::atoi(argv[2]) : 1;
  if (const char* chosen = std::getenv("FAKE_UCI_MODE"); chosen && argc == 1) {
    mode = chosen;
    if (const size_t space = mode.find(' '); space != std::string::npos) {
      n = std::atoi(mode.c_str() + space + 1);
      mode.resize(space);
    }
  }
  std::string score = "cp 25";
  TPosition position = ReadPosition("position startpos");
  int gos = 0;
  bool thinking = false;
  std::string line;
  while (std::getline(std::cin, line)) {
    if (line == "uci") {
      if (mode == "no-uciok") continue;
      if (mode == "noise") Say("hello from the fake engine");
      Say("id name Fake Engine 1.0");
      Say("id author Zorvi tests");
      Say("option name Score type string default cp 25");
      // Closed before uciok, so that whatever is sent after it meets a closed pipe.
      if (mode == "close-input") ::close(STDIN_FILENO);
      Say("uciok");
      if (mode == "close-input") WaitForever();
    } else if (line == "isready") {
      Say("readyok");
    } else if (line.rfind("setoption name Score value ", 0) == 0) {
      score = line.substr(27);
    } else if (line.rfind("position", 0) == 0) {
      position = ReadPosition(line);
    } else if (line == "quit") {
      return 0;
    } else if (line == "stop" && thinking) {
      thinking = false;
      const TMove m = FirstMove(position.Board, position.Black);
      Say("bestmove " + CoordMoveText(m));
    } else if (line.rfind("go", 0) == 0) {
      ++gos;
      if (mode == "crash" && gos == n) ::raise(SIGSEGV);
      if (mode == "exit" && gos == n) return 0;
      if (mode == "hang") WaitForever();
      if (mode == "wait-stop") {
        thinking = true;
        Say("info depth 1 nodes 10 score cp 1 pv " + CoordMoveText(FirstMove(position.Board, position.Black)));
        continue;
      }
      if (mode == "garbage") Say("info \x01\x02\x7f garbage");
      if (mode == "overlong") Say("info string " + std::string(100000, 'x'));
      const TMove m = FirstMove(position.Board, position.Black);
      TChessBoard after = position.Board;
      MakeMove(after, m);
      const TMove reply = FirstMove(after, !position.Black);
      std::string pv = CoordMoveText(m);
      if (mode == "illegal-pv") pv += " a1a1 " + CoordMoveText(reply);
      else if (reply != NoMove) pv += " " + CoordMoveText(reply);
      if (mode == "noise") Say("thinking hard");
      if (mode == "bounds" || mode == "bounds-only") {
        Say("info depth 1 nodes 50 score cp 900 lowerbound pv " + pv);
        Say("info depth 1 nodes 60 score cp -900 upperbound pv " + pv);
      }
      if (mode == "bounds") Say("info depth 2 multipv 2 nodes 80 score cp -500 pv " + pv);
      if (mode != "bounds-only") Say("info depth 2 nodes 100 score " + score + " pv " + pv);
      if (mode == "bounds") Say("info depth 3 nodes 120 currmove " + CoordMoveText(m));
      Say("bestmove " + (mode == "illegal-best" ? std::string("e1e3") : CoordMoveText(m)));
    }
  }
  return 0;
}
