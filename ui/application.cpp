#include "ui/application.h"

#include <string>

#include "core/tick.h"
#include "game/zorvi.h"
#include "ui/app_state.h"
#include "ui/coach_commands.h"
#include "ui/dialogs.h"
#include "ui/game_screen.h"
#include "ui/game_transfer.h"
#include "ui/journal_keeper.h"
#include "ui/layout.h"
#include "ui/menu.h"
#include "ui/screen_rotation.h"
#include "ui/screen_stack.h"
#include "ui/status_line.h"
#include "ui/worker.h"

namespace {

constexpr int RotateFromWidth = 320;
constexpr uint32_t MenuFailureBeepGapMs = 100;

int LowWord(uintptr_t value) { return int(value & 0xFFFF); }
int HighWord(uintptr_t value) { return int((value >> 16) & 0xFFFF); }

void ReadScreenSize() {
  App->ScreenWidth = Ws().GetSystemMetrics(MetricScreenWidth);
  App->ScreenHeight = Ws().GetSystemMetrics(MetricScreenHeight);
}

// ----- the events -----

intptr_t OnCreate(WindowHandle window, uintptr_t, intptr_t) {
  StartApplication(window);
  return 0;
}

intptr_t OnDestroy(WindowHandle, uintptr_t, intptr_t) {
  EndApplication();
  Ws().PostQuitMessage(0);
  return 0;
}

intptr_t OnActivate(WindowHandle window, uintptr_t first, intptr_t) {
  if (LowWord(first) == 0) {
    if (App->TimerRunning) {
      App->TimerPaused = true;
      StopClock(window);
    }
  } else if (App->TimerPaused) {
    App->TimerPaused = false;
    StartClock(window);
  }
  return 0;
}

void LayOutScreen();

// The window took the other shape and the screen turned with it: the
// layout follows, as it does when the handheld is turned.
intptr_t OnSize(WindowHandle window, uintptr_t, intptr_t) {
  ReadScreenSize();
  LayOutScreen();
  RedrawAll(window);
  return 0;
}

intptr_t OnPaint(WindowHandle window, uintptr_t, intptr_t) {
  const DeviceHandle device = Ws().BeginPaint(window);
  if (TScreen* top = TopScreen()) top->Paint(device);
  Ws().EndPaint(window, device);
  return 0;
}

intptr_t OnKeyDown(WindowHandle window, uintptr_t first, intptr_t) {
  TopScreen()->Key(window, uint32_t(first));
  return 0;
}

// A command the top screen leaves goes to the game's commands.
intptr_t OnCommand(WindowHandle window, uintptr_t first, intptr_t) {
  if (!TopScreen()->Command(window, LowWord(first))) RunCommand(window, LowWord(first));
  return 0;
}

// The window's close button asks as the Quit command does.
intptr_t OnSysCommand(WindowHandle window, uintptr_t first, intptr_t second) {
  if ((first & 0xFFF0) != SysClose) return Ws().DefaultWindowProc(window, MsgSysCommand, first, second);
  QuitCommand(window);
  return 0;
}

intptr_t OnTimer(WindowHandle window, uintptr_t first, intptr_t) {
  if (first == ClockTimerId) ClockTick(window);
  return 0;
}

intptr_t OnTap(WindowHandle window, uintptr_t, intptr_t second) {
  TopScreen()->Tap(window, LowWord(uintptr_t(second)), HighWord(uintptr_t(second)));
  return 0;
}

intptr_t OnPointerMove(WindowHandle window, uintptr_t, intptr_t second) {
  TopScreen()->PointerMove(window, LowWord(uintptr_t(second)), HighWord(uintptr_t(second)));
  return 0;
}

intptr_t OnRelease(WindowHandle window, uintptr_t, intptr_t second) {
  TopScreen()->Release(window, LowWord(uintptr_t(second)), HighWord(uintptr_t(second)));
  return 0;
}

intptr_t OnWheel(WindowHandle window, uintptr_t first, intptr_t) {
  TopScreen()->Wheel(window, int(intptr_t(first)));
  return 0;
}

intptr_t OnEngineMove(WindowHandle window, uintptr_t, intptr_t second) {
  if (second != EngineMoveTag) return 0;
  App->CursorVisible = false;
  Ws().UpdateWindow(window);
  PlayEngineMove(window);
  return 0;
}

// A second start's text is read as a paste, once the running one has
// answered that it takes it.
intptr_t OnCopyData(WindowHandle window, uintptr_t, intptr_t second) {
  if (second == 0) return 0;
  SetHandedGameText(*reinterpret_cast<const std::string*>(second));
  return Ws().PostMessage(window, MsgTakeText, 0, 0) ? 1 : 0;
}

intptr_t OnTakeText(WindowHandle window, uintptr_t, intptr_t) {
  TakeStartGameText(window);
  return 0;
}

struct TEvent {
  uint32_t Message;
  intptr_t (*Handle)(WindowHandle window, uintptr_t first, intptr_t second);
};
constexpr TEvent Events[] = {
    {MsgCreate, OnCreate},           {MsgDestroy, OnDestroy},
    {MsgActivate, OnActivate},       {MsgPaint, OnPaint},
    {MsgKeyDown, OnKeyDown},         {MsgCommand, OnCommand},
    {MsgSysCommand, OnSysCommand},   {MsgTimer, OnTimer},
    {MsgLButtonDown, OnTap},         {MsgEngineMove, OnEngineMove},
    {MsgMouseMove, OnPointerMove},   {MsgLButtonUp, OnRelease},
    {MsgCopyData, OnCopyData},       {MsgTakeText, OnTakeText},
    {MsgMouseWheel, OnWheel},        {MsgSize, OnSize},
    {MsgJournalDone, OnJournalDone},
};
// The coach's worker reports through these, numbers of their own.
constexpr TEvent CoachEvents[] = {{MsgCoachDone, OnCoachDone}, {MsgCoachProgress, OnCoachProgress}};
static_assert([] {
  for (const TEvent& coach : CoachEvents)
    for (const TEvent& event : Events)
      if (coach.Message == event.Message) return false;
  return true;
}());

// The opponent's choices (level noise, book) differ from game to game.
std::unique_ptr<TZorvi> MakeStandardController() {
  std::unique_ptr<TZorvi> game = TZorvi::Create();
  game->Engine().Random().Seed(TickCount());
  return game;
}

bool SizeTransTable(int megabytes) { return App->Controller->Engine().ResizeTable(megabytes); }

// The board's place and the thinking bar's size follow the screen.
void LayOutScreen() {
  ApplyLayout();
  App->ProgressDib = std::make_unique<TUDib>(App->BoardWidth / 3, LowScreen() ? LowBarHeight : BarHeight, 24);
}

void ReportUnreadableBook(WindowHandle window) {
  const TBookLoadResult& load = App->Controller->BookLoad;
  if (load.Status != TBookLoad::Unreadable) return;
  ShowNotice(window, "Opening book",
             "The opening book cannot be read:\r\n" + load.Error + "\r\nThe game goes on without a book.");
}

}  // namespace

TStartUpServices StartUpServices = {MakeStandardController, SizeTransTable};

bool RunApplication() {
  if (const WindowHandle running = Ws().FindWindow(WindowTitle)) {
    Ws().SetForegroundWindow(running);
    return HandStartGameText(running);
  }
  if (!Ws().RegisterClass(WindowClassName, WindowProcedure)) {
    Ws().MessageBox(0, "RegisterClass", "Error", BoxOk | BoxIconStop);
    return true;
  }
  const WindowHandle window = Ws().CreateWindow(WindowClassName, WindowTitle);
  if (App != nullptr) App->Window = window;
  Ws().ShowWindow(window);
  Ws().UpdateWindow(window);
  if (App != nullptr) AskAtStart(window);
  Ws().RunMessageLoop();
  return true;
}

void StartApplication(WindowHandle window) {
  App = new AppState;
  if (!Ws().CreateMenuBar(window, MenuBarResource)) {
    Ws().MessageBeep(0);
    Ws().Sleep(MenuFailureBeepGapMs);
    Ws().MessageBeep(0);
  }
  Ws().CheckMenuItem(window, CmdBoardMarks, App->BoardMarks);
  CheckTheme(window);
  App->RotatedAtStart = false;
  FindDisplaySettings();
  ReadScreenSize();
  LayOutScreen();
  App->Selected = -1;
  App->Controller = StartUpServices.MakeController();
  App->ResignMargin = StartResignMargin;
  App->InfoMode = false;
  App->TimerRunning = false;
  App->TimerPaused = false;
  App->SelectStreak = 0;
  App->ChosenLevel = StartLevel;
  StartCoach(window);
  StartJournal(window);
  ResetGame();
  App->LastMoveText = "Ready";
  PlaceBottomScreen(window, std::make_unique<TGameScreen>());
}

void AskAtStart(WindowHandle window) {
  if (App->ScreenHeight < RotateBelowHeight && App->ScreenWidth >= RotateFromWidth &&
      AskOkCancel(window, OrientationCaption, "320 x 240 landscape. Rotate the screen?")) {
    TurnScreen();
    ReadScreenSize();
    App->RotatedAtStart = App->ScreenHeight >= RotateBelowHeight;
    if (App->RotatedAtStart) {
      LayOutScreen();
      RedrawAll(window);
    }
  }
  ReportUnreadableBook(window);
  // The table then keeps the largest size that could be had (a small
  // built-in one at worst), so the game goes on after the notice.
  if (!StartUpServices.SizeTable(TableMegabytes)) ShowNotice(window, "Error", "Out of memory");
  TakeStartGameText(window);
}

void EndApplication() {
  if (App == nullptr) return;
  ClearScreens();
  EndCoach();
  EndJournal();
  App->Controller.reset();
  App->ProgressDib.reset();
  delete App;
  App = nullptr;
}

intptr_t WindowProcedure(WindowHandle window, uint32_t message, uintptr_t first, intptr_t second) {
  // Before the creation and after the destruction there is no state to act on.
  if (App == nullptr && message != MsgCreate) return Ws().DefaultWindowProc(window, message, first, second);
  // A screen popped during an event lives until the outermost event (a
  // message box runs events of its own) has returned.
  static int depth = 0;
  const auto handle = [&](const TEvent& event) {
    ++depth;
    const intptr_t answer = event.Handle(window, first, second);
    if (--depth == 0) ReleasePoppedScreens();
    return answer;
  };
  for (const TEvent& event : Events)
    if (event.Message == message) return handle(event);
  for (const TEvent& event : CoachEvents)
    if (event.Message == message) return handle(event);
  return Ws().DefaultWindowProc(window, message, first, second);
}
