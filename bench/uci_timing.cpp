// The UCI engine's wall-clock figures, through pipes as a GUI sees them:
// stop-to-bestmove latency, movetime accuracy, and the time left in fast
// games. These depend on the machine and its load, so they are measured
// here and never asserted in a test.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "engine_pipe.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* Middlegame = "position fen r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N1PN2/PP3PPP/R2QKB1R w KQ - 0 1";
constexpr int StopTrials = 20;
constexpr int MoveTimeTrials = 5;
constexpr int FastGames = 3;
constexpr int FastGamePlies = 120;

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct TFigures {
  std::vector<double> Values;
  void Add(double v) { Values.push_back(v); }
  void Print(const char* what) {
    if (Values.empty()) return;
    std::sort(Values.begin(), Values.end());
    double sum = 0;
    for (double v : Values) sum += v;
    std::printf("%-44s median %7.1f  mean %7.1f  min %7.1f  max %7.1f  (n=%zu)\n", what, Values[Values.size() / 2],
                sum / double(Values.size()), Values.front(), Values.back(), Values.size());
  }
};

// A think is under way (the line running came, or with none an isready
// was answered), then stop: the milliseconds until its answer.
void StopLatency(TUciEngine& e, const char* go, const char* running, const char* answer, const char* what) {
  TFigures f;
  for (int i = 0; i < StopTrials; ++i) {
    e.Pipe.Send(i % 2 ? Middlegame : "position startpos");
    e.Pipe.Send(go);
    if (running != nullptr) e.Pipe.WaitForPrefix(running);
    else e.Sync();
    const auto start = Clock::now();
    e.Pipe.Send("stop");
    if (e.Pipe.WaitForPrefix(answer).empty()) return;
    f.Add(MsSince(start));
    e.Sync();
  }
  f.Print(what);
}

void MoveTimeAccuracy(TUciEngine& e) {
  for (const int ms : {50, 100, 500, 1000}) {
    TFigures f;
    for (int i = 0; i < MoveTimeTrials; ++i) {
      e.Pipe.Send(Middlegame);
      const auto start = Clock::now();
      if (e.Go("go movetime " + std::to_string(ms)).empty()) return;
      f.Add(MsSince(start) - ms);
    }
    f.Print(("movetime " + std::to_string(ms) + ": ms beyond the time").c_str());
  }
}

// The engine plays both sides at 1 s + 10 ms, its clock kept from this side
// of the pipe.
void FastGame(TUciEngine& e, TFigures& leftAtEnd, TFigures& leastLeft, int& lost) {
  double clock[2] = {1000, 1000};
  const double inc = 10;
  double least = 1000;
  std::string position = "position startpos moves";
  e.Pipe.Send("ucinewgame");
  for (int ply = 0; ply < FastGamePlies; ++ply) {
    const int side = ply % 2;
    e.Pipe.Send(position);
    const auto start = Clock::now();
    const std::string best = e.Go("go wtime " + std::to_string(int(clock[0])) + " btime " +
                                  std::to_string(int(clock[1])) + " winc 10 binc 10");
    clock[side] -= MsSince(start);
    const std::string move = BestMoveOf(best);
    if (move.empty() || move == "0000") break;
    least = std::min(least, clock[side]);
    if (clock[side] <= 0) {
      ++lost;
      break;
    }
    clock[side] += inc;
    position += " " + move;
  }
  leftAtEnd.Add(std::min(clock[0], clock[1]));
  leastLeft.Add(least);
}

}  // namespace

int main() {
  TUciEngine e;
  if (!e.Ready) {
    std::fprintf(stderr, "uci_timing: the engine %s did not start\n", EnginePath().c_str());
    return 1;
  }
  e.Pipe.Send("setoption name OwnBook value false");
  e.Sync();
  StopLatency(e, "go infinite", "info depth 6", "bestmove", "stop to bestmove, go infinite (ms)");
  StopLatency(e, "go perft 8", nullptr, "info string perft", "stop to end, go perft 8 (ms)");
  MoveTimeAccuracy(e);
  TFigures leftAtEnd, leastLeft;
  int lost = 0;
  for (int g = 0; g < FastGames; ++g) FastGame(e, leftAtEnd, leastLeft, lost);
  leftAtEnd.Print("1 s + 10 ms game: ms left at the end (lower)");
  leastLeft.Print("1 s + 10 ms game: least ms left after a move");
  std::printf("1 s + 10 ms games lost on time: %d of %d\n", lost, FastGames);
  e.Pipe.Send("quit");
  return e.Pipe.WaitExit(HangTimeout) == 0 ? 0 : 1;
}
