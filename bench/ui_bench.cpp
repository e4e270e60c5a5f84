// The trainer's felt speed: how long the start takes until the first frame
// is painted, how long one whole frame takes at zoom 3 and in a 3840 x 2160
// window, how long the engine takes to answer in a middle game at 1800
// and at 2300, how long a hint takes and the blunder warning's check holds a
// move back, and how long the coach's review of a real game takes, each on
// the built-in analyser and on stockfish.
#include <QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include <unistd.h>

#include "core/notation.h"
#include "core/tick.h"
#include "endgame/bitbases.h"
#include "eval/evaluate.h"
#include "game/zorvi.h"
#include "platform/fake/fake_window_system.h"
#include "platform/qt/qt_window_system.h"
#include "platform/qt/screen_widget.h"
#include "review/analyser_choice.h"
#include "ui/app_state.h"
#include "ui/application.h"
#include "ui/coach_commands.h"
#include "ui/coach_state.h"
#include "ui/review_screen.h"
#include "ui/worker.h"

namespace {

// Queen's Gambit Declined, White to move after eight moves each side.
constexpr const char* MiddleGame = "r1bq1rk1/pp1nbppp/2p1pn2/3p2B1/2PP4/2N1PN2/PP3PPP/R2QKB1R w KQ - 0 8";

QApplication& Application() {
  static int argc = 1;
  static char name[] = "bench_ui";
  static char* argv[] = {name, nullptr};
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // Never destroyed: at exit Qt's own globals may already be gone.
  static QApplication* application = new QApplication(argc, argv);
  return *application;
}

// Each iteration makes the whole window system anew, as a start does. Only
// the first one is cold (Qt's widgets, the fonts and the style loaded for
// the first time in the process): "first_ms" is what a user waits for after
// the application object exists, "warm_ms" the median of the others, the
// trainer's own part.
void StartUpToFirstFrame(benchmark::State& state) {
  Application();
  static int run = 0;
  std::vector<double> times;
  for (auto _ : state) {
    TQtOptions options;
    options.Zoom = 3;
    options.Desktop = QSize(1920, 1080);  // room for zoom 3 beside the offscreen screen's 800x600
    options.BlockingLoop = false;
    options.InstanceName = QStringLiteral("ZorviBench-%1-%2").arg(::getpid()).arg(++run);
    const auto start = std::chrono::steady_clock::now();
    auto system = std::make_unique<QtWindowSystem>(options);
    SetWindowSystem(system.get());
    UnpackBitbases();
    RunApplication();
    while (system->Window()->View()->Invalid()) QApplication::processEvents();
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    state.PauseTiming();
    system->DefaultWindowProc(1, MsgClose, 0, 0);
    QApplication::processEvents();
    system.reset();
    SetWindowSystem(nullptr);
    state.ResumeTiming();
  }
  if (run == int(times.size())) state.counters["first_ms"] = times.front();
  std::vector<double> warm(times.begin() + (run == int(times.size()) ? 1 : 0), times.end());
  if (!warm.empty()) {
    std::nth_element(warm.begin(), warm.begin() + warm.size() / 2, warm.end());
    state.counters["warm_ms"] = warm[warm.size() / 2];
  }
}
BENCHMARK(StartUpToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

// A trainer on the scripted window system, for the drawing and the engine.
struct TFakeTrainer {
  FakeWindowSystem System;
  TFakeTrainer() {
    static const bool tables = [] {
      UnpackBitbases();
      return true;
    }();
    (void)tables;
    SetWindowSystem(&System);
    RunApplication();
  }
  ~TFakeTrainer() {
    EndApplication();
    SetWindowSystem(nullptr);
  }
};

// A started trainer on the Qt layer (offscreen), its first frame shown.
struct TQtTrainer {
  std::unique_ptr<QtWindowSystem> System;
  explicit TQtTrainer(int run) {
    Application();
    TQtOptions options;
    options.Zoom = 3;
    options.Desktop = QSize(1920, 1080);  // room for zoom 3 beside the offscreen screen's 800x600
    options.BlockingLoop = false;
    options.InstanceName = QStringLiteral("ZorviBenchFrame-%1-%2").arg(::getpid()).arg(run);
    System = std::make_unique<QtWindowSystem>(options);
    SetWindowSystem(System.get());
    UnpackBitbases();
    RunApplication();
    while (System->Window()->View()->Invalid()) QApplication::processEvents();
  }
  ~TQtTrainer() {
    System->DefaultWindowProc(1, MsgClose, 0, 0);
    QApplication::processEvents();
    System.reset();
    SetWindowSystem(nullptr);
  }
};

// One whole frame as the display gets it: the program's paint (status line
// and board, a man selected, the cursor shown) at the view's scale, then the
// view, through the event loop as the program asks for it. Argument 0: the window at zoom 3; 1: a 3840 x 2160 window.
void FullFrame(benchmark::State& state) {
  static int run = 0;
  TQtTrainer trainer(++run);
  MainWindow* window = trainer.System->Window();
  if (state.range(0) == 1) {
    window->resize(3840, 2160);
    QApplication::processEvents();
  }
  App->Selected = 0x14;
  App->CursorVisible = true;
  ScreenView* view = window->View();
  for (auto _ : state) {
    view->Invalidate();
    while (view->Invalid()) QApplication::processEvents();
  }
  state.counters["scale"] = view->Scale();
  state.counters["width"] = view->width();
}
BENCHMARK(FullFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void EngineReply(benchmark::State& state) {
  TFakeTrainer trainer;
  App->ChosenLevel = int(state.range(0));
  // Every reply is the same think: its nodes are counted once.
  TZorvi& game = *App->Controller;
  game.SetLevel(App->ChosenLevel);
  game.Engine().Random().Seed(77);
  game.SetUpGame(MiddleGame, "");
  const int64_t nodes = game.Think().Nodes;
  for (auto _ : state) {
    state.PauseTiming();
    game.Engine().Random().Seed(77);
    game.SetUpGame(MiddleGame, "");
    state.ResumeTiming();
    PlayEngineMove(App->Window);
  }
  state.counters["nodes"] = double(nodes);
}
BENCHMARK(EngineReply)->Arg(1800)->Arg(2300)->Unit(benchmark::kMillisecond)->Iterations(5);

// Morphy against the Duke of Brunswick and Count Isouard, Paris 1858.
constexpr const char* RealGame =
    "1. e4 e5 2. Nf3 d6 3. d4 Bg4 4. dxe5 Bxf3 5. Qxf3 dxe5 6. Bc4 Nf6 7. Qb3 Qe7 8. Nc3 c6 9. Bg5 b5 "
    "10. Nxb5 cxb5 11. Bxb5+ Nbd7 12. O-O-O Rd8 13. Rxd7 Rxd7 14. Rd1 Qe6 15. Bxd7+ Nxd7 16. Qb8+ Nxb8 "
    "17. Rd8# 1-0";

double Median(std::vector<double> values) {
  std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
  return values[values.size() / 2];
}

// The coach's analyser for a benchmark: Arg 0 the built-in engine, 1
// stockfish (skipped where it is not installed). Named in the label.
bool ChooseAnalyser(benchmark::State& state) {
  CoachServices.MakeAnalyser = MakeChosenAnalyser;
  CoachServices.AnalyserPath = state.range(0) != 0 ? FindStockfish(std::getenv("PATH")) : std::string();
  if (state.range(0) != 0 && CoachServices.AnalyserPath.empty()) {
    state.SkipWithError("stockfish is not installed");
    return false;
  }
  state.SetLabel(state.range(0) != 0 ? "stockfish" : "built-in");
  return true;
}

// A hint after every move of a real game: "median_ms" and "max_ms". The
// figure that matters is the one on two cores, as for the check below.
void HintDelay(benchmark::State& state) {
  if (!ChooseAnalyser(state)) return;
  TFakeTrainer trainer;
  TZorvi& game = *App->Controller;
  game.LoadPgn(RealGame);
  const std::vector<TMove> moves(game.GameMoves, game.GameMoves + game.Ply() - 1);  // the last mates
  std::vector<double> delays;
  for (auto _ : state) {
    game.NewGame();
    ResetInterface();
    for (const TMove move : moves) {
      game.PlayMove(CoordMoveText(move));
      const auto start = std::chrono::steady_clock::now();
      HintCommand(App->Window);
      if (!trainer.System.RunUntilPosted(MsgCoachDone)) {
        state.SkipWithError("the hint did not come");
        return;
      }
      delays.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
      trainer.System.Posted.clear();
    }
  }
  state.counters["median_ms"] = Median(delays);
  state.counters["max_ms"] = *std::max_element(delays.begin(), delays.end());
}
BENCHMARK(HintDelay)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

// The blunder warning's check after every move of a real game, each taken
// as the human's move that waits for the check before the engine replies
// at the default level: "median_ms" and "max_ms" over the moves the check
// lets pass (a blunder's question comes anyway). The figure that matters is
// the one on two cores: taskset -c 0,1 bench_ui --benchmark_filter=Blunder.
void BlunderCheckDelay(benchmark::State& state) {
  if (!ChooseAnalyser(state)) return;
  TFakeTrainer trainer;
  TZorvi& game = *App->Controller;
  game.LoadPgn(RealGame);
  const std::vector<TMove> moves(game.GameMoves, game.GameMoves + game.Ply());
  WarnBlundersCommand(App->Window);
  trainer.System.DefaultAnswer = IdNo;  // a blunder is played on
  std::vector<double> delays;
  std::vector<int> plies;  // of each delay
  for (auto _ : state) {
    game.NewGame();
    ResetInterface();
    App->Playing = true;
    for (const TMove move : moves) {
      game.PlayMove(CoordMoveText(move));
      const size_t asked = trainer.System.Boxes.size();
      const auto start = std::chrono::steady_clock::now();
      if (!CheckBeforeReply(App->Window) || !trainer.System.RunUntilPosted(MsgCoachDone)) {
        state.SkipWithError("the check did not run");
        return;
      }
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      trainer.System.Posted.clear();  // the engine's reply is not played
      if (trainer.System.Boxes.size() != asked) continue;
      delays.push_back(ms);
      plies.push_back(game.Ply());
    }
  }
  if (delays.empty()) return;
  state.counters["median_ms"] = Median(delays);
  const auto longest = std::max_element(delays.begin(), delays.end());
  state.counters["max_ms"] = *longest;
  state.counters["max_ply"] = plies[size_t(longest - delays.begin())];
  state.counters["moves"] = double(delays.size());
}
BENCHMARK(BlunderCheckDelay)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

// The review of the same game, on the coach's worker, from the command to
// the screen.
void ReviewOfARealGame(benchmark::State& state) {
  if (!ChooseAnalyser(state)) return;
  TFakeTrainer trainer;
  App->Controller->LoadPgn(RealGame);
  for (auto _ : state) {
    ReviewCommand(App->Window);
    if (!trainer.System.RunUntilPosted(MsgCoachDone) || !ReviewScreenOpen()) {
      state.SkipWithError("the review did not open");
      return;
    }
    state.PauseTiming();
    CloseReviewScreen(App->Window);
    state.ResumeTiming();
  }
  state.counters["plies"] = App->Controller->Ply();
}
BENCHMARK(ReviewOfARealGame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
