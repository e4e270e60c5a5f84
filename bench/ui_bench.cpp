// The trainer's felt speed: how long the start takes until the first frame
// is painted, how long one whole frame takes at zoom 3 and in a 3840 x 2160
// window, and how long the engine takes to answer in a middle game at 1800
// and at 2300.
#include <QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include <unistd.h>

#include "core/tick.h"
#include "endgame/bitbases.h"
#include "eval/evaluate.h"
#include "game/zorvi.h"
#include "platform/fake/fake_window_system.h"
#include "platform/qt/qt_window_system.h"
#include "platform/qt/screen_widget.h"
#include "ui/app_state.h"
#include "ui/application.h"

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

}  // namespace
