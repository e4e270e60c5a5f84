// The trainer: the endgame tables, the evaluation and the transposition
// table are made ready, then the interface runs in its window.
#include <QApplication>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "apps/finish_output.h"
#include "apps/zorvi/display_check.h"
#include "apps/zorvi/options.h"
#include "core/tick.h"
#include "endgame/bitbases.h"
#include "eval/evaluate.h"
#include "game/journal.h"
#include "platform/qt/qt_window_system.h"
#include "platform/qt/screen_fonts.h"
#include "review/analyser_choice.h"
#include "ui/application.h"
#include "ui/coach_state.h"
#include "ui/game_transfer.h"
#include "ui/journal_keeper.h"
#include "zorvi_version.h"

int main(int argc, char** argv) try {
  TAppOptions options;
  std::string error;
  if (!ParseOptions(argc, argv, options, error)) {
    std::fprintf(stderr, "zorvi: %s\n%s", error.c_str(), UsageText);
    return 2;
  }
  // Answered before Qt starts, so they work without a display.
  if (options.Help) return FinishOutput("zorvi", (std::fputs(UsageText, stdout), 0));
  if (options.Version) return FinishOutput("zorvi", (std::printf("zorvi %s\n", ZORVI_VERSION), 0));
  error = MissingDisplay(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"), std::getenv("QT_QPA_PLATFORM"));
  if (!error.empty()) return ReportFailure("zorvi", error.c_str());
  std::string startGame;
  if (!ReadStartGame(options, startGame, error)) {
    std::fprintf(stderr, "zorvi: %s\n", error.c_str());
    return 2;
  }
  // The engine is only named here; the coach starts it on its own thread.
  CoachServices.AnalyserPath = ChosenAnalyserPath(options.Analyser, std::getenv("PATH"));
  PreloadScreenFonts();  // while Qt starts
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Zorvi Trainer"));
  QApplication::setQuitOnLastWindowClosed(false);

  TQtOptions layer;
  layer.ScreenWidth = options.ScreenWidth;
  layer.ScreenHeight = options.ScreenHeight;
  layer.Zoom = options.Zoom;
  QtWindowSystem system(layer);
  SetWindowSystem(&system);
  // A second start opens no window of its own.
  if (options.Zoom > system.Zoom() && system.FindWindow(WindowTitle) == 0)
    std::fprintf(stderr, "zorvi: --zoom %d does not fit the desktop; the window opens at zoom %d\n", options.Zoom,
                 system.Zoom());

  if (!UnpackBitbases()) system.MessageBeep(0);
  SetStartGameText(std::move(startGame), !options.Fen.empty());
  SetJournalPath(options.Journal.empty() ? DefaultJournalPath() : options.Journal);
  // A file-size limit then fails the journal's write, which is told, instead
  // of ending the trainer.
  std::signal(SIGXFSZ, SIG_IGN);
  if (!RunApplication()) {
    std::fprintf(stderr, "zorvi: the running trainer did not take the %s\n",
                 options.GameFile.empty() ? "position" : "game");
    return 1;
  }
  return 0;
} catch (...) {
  return ReportCurrentException("zorvi");
}
