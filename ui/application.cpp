/*
 * Runs the trainer's main window from start to quit: it creates the window and the App record,
 * routes window messages through tables of handlers, and carries out menu commands and the
 * engine's turns. WindowProcedure looks a message up in Events and then CoachEvents; a command
 * message goes to the coach first and, if refused, to the Commands table. The engine's move is
 * asked for with a posted message, so the handler that asks returns before the think begins.
 * Nearly all functions share App, which exists from the create message until EndApplication, so
 * code outside that span must test it for null.
 */
#include "ui/application.h"

#include <iterator>
#include <string>
#include <utility>

#include "core/notation.h"
#include "core/tick.h"
#include "game/results.h"
#include "game/zorvi.h"
#include "search/engine.h"
#include "ui/app_state.h"
#include "ui/board_drag.h"
#include "ui/board_input.h"
#include "ui/board_render.h"
#include "ui/coach.h"
#include "ui/coach_commands.h"
#include "ui/dialogs.h"
#include "ui/game_transfer.h"
#include "ui/layout.h"
#include "ui/menu.h"
#include "ui/save_pgn.h"
#include "ui/screen_rotation.h"
#include "ui/show_help.h"
#include "ui/status_line.h"

namespace {

constexpr const char* HumanName = "Human";
constexpr int RotateBelowHeight = 320;
constexpr int RotateFromWidth = 320;
constexpr uint32_t MenuFailureBeepGapMs = 100;

// Texts of the shell's questions and notices.
constexpr const char* ConfirmCaption = "Confirm";
constexpr const char* EndCaption = "End of game";
constexpr const char* OrientationCaption = "Screen orientation";
constexpr const char* DrawResult = "1/2-1/2 {Draw}";

// The halves of a packed message argument; pointer messages carry x in the low word and y in the
// high one. 0x00F00078 gives x = 0x78 = 120 and y = 0xF0 = 240. Both results lie in 0 to 65535.
int LowWord(uintptr_t value) { return int(value & 0xFFFF); }
int HighWord(uintptr_t value) { return int((value >> 16) & 0xFFFF); }

// Runs again after the screen has been turned; LayOutScreen must follow for the layout to match
// the new size.
void ReadScreenSize() {
  App->ScreenWidth = Ws().GetSystemMetrics(MetricScreenWidth);
  App->ScreenHeight = Ws().GetSystemMetrics(MetricScreenHeight);
}

// The opponent's think draws its progress in the window.
class TWindowProgress : public TThinkListener {
 public:
  void OnProgress(const TThinkProgress& progress, bool showInfo) override { ThinkProgress(progress, showInfo); }
};

// The end of a game only sets the result and says so. The clock is drawn
// again first: it covers the thinking bar, which no later move would clear.
void AnnounceResult(WindowHandle window, const std::string& result) {
  RedrawClock(window);
  ShowNotice(window, EndCaption, result);
  App->Result = result;
  ShowResult(window);
  OfferReview(window);
}

// Ends a game by decision of the player. The controller is not told, so App->Result alone records
// this ending, and Playing is cleared to end play against the engine.
void Adjudicate(WindowHandle window, const char* result) {
  App->Result = result;
  ShowNotice(window, EndCaption, App->Result);
  App->Playing = false;
  ShowResult(window);
  OfferReview(window);
}

// ----- the commands -----

void QuitCommand(WindowHandle window) {
  if (!AskOkCancel(window, ConfirmCaption, "Quit Zorvi Trainer?")) return;
  // Turning back is offered only if the start turned the screen and it is still at least 320 high.
  // A screen that has meanwhile gone back to 240 high brings no question.
  if (App->RotatedAtStart && Ws().GetSystemMetrics(MetricScreenHeight) >= RotateBelowHeight &&
      AskOkCancel(window, OrientationCaption, "Rotate the screen?"))
    TurnScreen();
  Ws().PostMessage(window, MsgClose, 0, 0);
}

void NewGameCommand(WindowHandle window) {
  if (!AskOkCancel(window, ConfirmCaption, "New game?")) return;
  ResetGame();
  RedrawAll(window);
}

void DrawCommand(WindowHandle window) { Adjudicate(window, DrawResult); }

void ResignCommand(WindowHandle window) {
  // The side to move is the one that resigns.
  Adjudicate(window, App->Controller->BlackToMove ? ResultBlackResigns : ResultWhiteResigns);
}

// The engine takes the side to move. RequestEngineMove only posts a message, so the names and the
// flip below are set before the engine starts to think.
void PlayCommand(WindowHandle window) {
  App->Playing = true;
  RequestEngineMove(window);
  const bool whiteToMove = !App->Controller->BlackToMove;
  // On the first Play of a game with White to move the engine becomes White, so the board is
  // turned to put the player's Black men below. Later Plays leave the board as the player has it.
  if (App->FirstPlayPending && !App->Flipped && whiteToMove) App->Flipped = true;
  App->FirstPlayPending = false;
  App->WhiteName = HumanName;
  App->BlackName = EngineName(App->ChosenLevel);
  // The names were set with the player as White; they change places when the engine has White.
  if (whiteToMove) std::swap(App->WhiteName, App->BlackName);
}

void StopCommand(WindowHandle) { App->Playing = false; }

void TakebackCommand(WindowHandle window) {
  App->Controller->TakeBack();
  App->LastMoveText.clear();
  // Must be cleared before the redraw, or the board would still be drawn as showing the result.
  App->ResultShown = false;
  RedrawAll(window);
  StopClock(window);
}

constexpr int ThemeCommands[] = {CmdRed, CmdBlue, CmdGreen, CmdGray};  // by theme

// The Colors menu shows the theme in use checked.
void CheckTheme(WindowHandle window) {
  for (int theme = 0; theme < int(std::size(ThemeCommands)); ++theme)
    Ws().CheckMenuItem(window, ThemeCommands[theme], theme == App->Theme);
}

// The theme is a template argument because a command table entry is a plain function taking just
// the window. The number must equal the command's place in ThemeCommands: CmdGreen is at index 2
// there and runs ThemeCommand<2>. Otherwise the check mark would land on another color.
template <int Theme>
void ThemeCommand(WindowHandle window) {
  App->Theme = Theme;
  CheckTheme(window);
  RedrawBoard(window);
}

void BoardMarksCommand(WindowHandle window) {
  App->BoardMarks = !App->BoardMarks;
  Ws().CheckMenuItem(window, CmdBoardMarks, App->BoardMarks);
  RedrawBoard(window);
}

void FlipCommand(WindowHandle window) {
  App->Flipped = !App->Flipped;
  RedrawBoard(window);
}

struct TCommand {
  int Id;
  void (*Run)(WindowHandle window);
};
constexpr TCommand Commands[] = {
    {CmdQuit, QuitCommand},
    {CmdNewGame, NewGameCommand},
    {CmdSavePgn, SaveAsPgn},
    {CmdDraw, DrawCommand},
    {CmdResign, ResignCommand},
    {CmdPlay, PlayCommand},
    {CmdStop, StopCommand},
    {CmdTakeback, TakebackCommand},
    {CmdAbout, ShowAbout},
    {CmdHelp, ShowHelp},
    {CmdLevel, ChooseLevel},
    {CmdShowMoves, ShowMoves},
    {CmdRed, ThemeCommand<0>},
    {CmdBlue, ThemeCommand<1>},
    {CmdGreen, ThemeCommand<2>},
    {CmdGray, ThemeCommand<3>},
    {CmdFlip, FlipCommand},
    {CmdCopyGame, CopyGame},
    {CmdCopyPosition, CopyPosition},
    {CmdPaste, PasteGame},
    {CmdBoardMarks, BoardMarksCommand},
    {CmdHint, HintCommand},
    {CmdReviewGame, ReviewCommand},
    {CmdWarnBlunders, WarnBlundersCommand},
};

// ----- the events -----

intptr_t OnCreate(WindowHandle window, uintptr_t, intptr_t) {
  // The one handler that runs while App is still null; StartApplication makes the record.
  StartApplication(window);
  return 0;
}

intptr_t OnDestroy(WindowHandle, uintptr_t, intptr_t) {
  EndApplication();
  Ws().PostQuitMessage(0);
  return 0;
}

// A low word of 0 means the window loses activation. TimerPaused marks a clock that was running at
// that moment, so coming back does not start one that was already stopped.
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

intptr_t OnPaint(WindowHandle window, uintptr_t, intptr_t) {
  const DeviceHandle device = Ws().BeginPaint(window);
  // A true answer means the coach has painted its own screen, and the trainer's fields and board
  // must not be drawn over it.
  if (!CoachPaints(device)) {
    DrawMoveField(device);
    DrawLevelField(device);
    DrawClock(device);
    PaintBoard(device);
  }
  Ws().EndPaint(window, device);
  return 0;
}

intptr_t OnKeyDown(WindowHandle window, uintptr_t first, intptr_t) {
  if (!CoachTakesKey(window, uint32_t(first))) HandleKey(window, uint32_t(first));
  return 0;
}

intptr_t OnCommand(WindowHandle window, uintptr_t first, intptr_t) {
  if (!CoachTakesCommand(window, LowWord(first))) RunCommand(window, LowWord(first));
  return 0;
}

// The window's close button asks as the Quit command does.
intptr_t OnSysCommand(WindowHandle window, uintptr_t first, intptr_t second) {
  // Windows uses the low four bits of a system command internally, so they are masked off before
  // the comparison.
  if ((first & 0xFFF0) != SysClose) return Ws().DefaultWindowProc(window, MsgSysCommand, first, second);
  QuitCommand(window);
  return 0;
}

intptr_t OnTimer(WindowHandle window, uintptr_t first, intptr_t) {
  if (first == ClockTimerId) ClockTick(window);
  return 0;
}

intptr_t OnTap(WindowHandle window, uintptr_t, intptr_t second) {
  if (CoachTakesTap(window, LowWord(uintptr_t(second)), HighWord(uintptr_t(second)))) return 0;
  // Taken before HandleTap, which can change the selection; PressForDrag needs the state from
  // before the tap.
  const int selectedBefore = App->Selected;
  HandleTap(window, LowWord(uintptr_t(second)), HighWord(uintptr_t(second)));
  // Handling the tap may end with the record released, so App is tested again before it is used.
  if (App != nullptr) PressForDrag(window, selectedBefore);
  return 0;
}

intptr_t OnPointerMove(WindowHandle window, uintptr_t, intptr_t second) {
  if (CoachTakesPointer(window)) return 0;
  MoveForDrag(window, LowWord(uintptr_t(second)), HighWord(uintptr_t(second)));
  return 0;
}

intptr_t OnRelease(WindowHandle window, uintptr_t, intptr_t second) {
  if (CoachTakesRelease(window, LowWord(uintptr_t(second)), HighWord(uintptr_t(second)))) return 0;
  ReleaseForDrag(window, LowWord(uintptr_t(second)), HighWord(uintptr_t(second)));
  return 0;
}

intptr_t OnEngineMove(WindowHandle window, uintptr_t, intptr_t second) {
  if (second != EngineMoveTag) return 0;
  App->CursorVisible = false;
  // Paints what is pending now, because the think that follows holds up this handler until the
  // move is found.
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
    {MsgCreate, OnCreate},     {MsgDestroy, OnDestroy},       {MsgActivate, OnActivate},     {MsgPaint, OnPaint},
    {MsgKeyDown, OnKeyDown},   {MsgCommand, OnCommand},       {MsgSysCommand, OnSysCommand}, {MsgTimer, OnTimer},
    {MsgLButtonDown, OnTap},   {MsgEngineMove, OnEngineMove}, {MsgMouseMove, OnPointerMove}, {MsgLButtonUp, OnRelease},
    {MsgCopyData, OnCopyData}, {MsgTakeText, OnTakeText},
};
// The coach's worker reports through these, numbers of their own.
constexpr TEvent CoachEvents[] = {{MsgCoachDone, OnCoachDone}, {MsgCoachProgress, OnCoachProgress}};
// Events is searched first, so a coach message sharing a number with one of its entries would
// never reach its handler. The build stops instead.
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
  // Must come first, as the bar's width is a third of the board's: a board 240 wide gives a bar of
  // 80.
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

// What the start calls to make the controller and size its table, held in a variable so that both
// can be replaced. A replacement must be in place before RunApplication.
TStartUpServices StartUpServices = {MakeStandardController, SizeTransTable};

// Returns false only when another instance is running and HandStartGameText fails to hand it the
// text. A failed window class registration also returns true, after an error box.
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
  // The create message makes App inside CreateWindow, before the handle is returned here. Until
  // this line App->Window is 0, which is why StartApplication works with the handle it is passed.
  if (App != nullptr) App->Window = window;
  Ws().ShowWindow(window);
  Ws().UpdateWindow(window);
  if (App != nullptr) AskAtStart(window);
  Ws().RunMessageLoop();
  return true;
}

// The order matters: the record comes first, the screen size before the layout, and the controller
// before ResetGame, which starts a new game on it.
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
  ResetGame();
  // ResetGame has just cleared this text, so it is set after it.
  App->LastMoveText = "Ready";
}

void AskAtStart(WindowHandle window) {
  if (App->ScreenHeight < RotateBelowHeight && App->ScreenWidth >= RotateFromWidth &&
      AskOkCancel(window, OrientationCaption, "320 x 240 landscape. Rotate the screen?")) {
    TurnScreen();
    ReadScreenSize();
    // Set only if the turn took effect: 320 x 240 becoming 240 x 320 passes the test, while a
    // screen still 240 high keeps its layout and brings no question on quitting.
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

// The coach is ended while the record and the controller still exist. App becomes null at the end,
// so later messages go to the default procedure and a second call does nothing.
void EndApplication() {
  if (App == nullptr) return;
  EndCoach();
  App->Controller.reset();
  App->ProgressDib.reset();
  delete App;
  App = nullptr;
}

intptr_t WindowProcedure(WindowHandle window, uint32_t message, uintptr_t first, intptr_t second) {
  // Before the creation and after the destruction there is no state to act on.
  if (App == nullptr && message != MsgCreate) return Ws().DefaultWindowProc(window, message, first, second);
  for (const TEvent& event : Events)
    if (event.Message == message) return event.Handle(window, first, second);
  for (const TEvent& event : CoachEvents)
    if (event.Message == message) return event.Handle(window, first, second);
  return Ws().DefaultWindowProc(window, message, first, second);
}

// An id without an entry in the table is ignored.
void RunCommand(WindowHandle window, int id) {
  for (const TCommand& command : Commands)
    if (command.Id == id) return command.Run(window);
}

// The tag lets OnEngineMove ignore a message of the same number that was not sent from here.
void RequestEngineMove(WindowHandle window) { Ws().PostMessage(window, MsgEngineMove, 0, EngineMoveTag); }

// Plays one engine turn: think, check whether the game was already over, offer to resign, then
// make the move and check again. Each early return leaves the move unplayed and the clock stopped.
void PlayEngineMove(WindowHandle window) {
  TZorvi& game = *App->Controller;
  game.SetLevel(App->ChosenLevel);
  App->InfoLines.clear();
  App->LastMoveText.clear();
  App->CursorVisible = false;
  if (game.GameResult().empty()) RedrawMoveField(window);
  StopClock(window);
  TWindowProgress progress;
  const TThinkResult think = game.Think(&progress);
  DrawProgress(window, FullProgress);
  RedrawBoard(window);
  // The text was cleared before the think, so anything here was gathered during it; the time used
  // and the final line are added at its end.
  if (!App->InfoLines.empty()) {
    App->InfoLines += "\r\n" + std::to_string(uint32_t(think.ElapsedMs)) + LongLineText(think.Line.Ended());
    DrawInfoLines(window);
  }
  // The position may already be decided by the player's last move; then the result is announced
  // and no move is made.
  std::string result = game.GameResult();
  if (!result.empty()) return AnnounceResult(window, result);
  App->Result = "*";
  const std::string resigns = game.EngineResigns(think.Score);
  if (!resigns.empty()) {
    // The margin goes to 0 once the engine has offered to resign; ResetInterface puts
    // App->ResignMargin back for the next game. If the player declines, the move already found is
    // played.
    game.SetResignMargin(0);
    if (AskOkCancel(window, "Resign", "I resign, you win.\r\nStop the game?")) {
      App->Result = resigns;
      RedrawClock(window);
      ShowResult(window);
      return;
    }
  }
  const TMove move = think.Move;
  // The move must be written out before PlayMove, since its number and notation depend on the
  // position it is played from.
  App->LastMoveText = game.NumberedSan(move);
  game.PlayMove(CoordMoveText(move));
  if (App->InfoLines.empty()) RedrawAll(window);
  result = game.GameResult();
  if (!result.empty()) AnnounceResult(window, result);
  else StartClock(window);
}

void ResetGame() {
  App->Controller->NewGame();
  ResetInterface();
}

// Resets what belongs to one game and leaves the controller's position alone, so it also suits a
// game set up by other means than NewGame. Level, theme and board marks are kept. It draws
// nothing; the caller redraws.
void ResetInterface() {
  ResetCoach();
  App->Controller->SetResignMargin(App->ResignMargin);
  App->Playing = false;
  App->LastMoveText.clear();
  App->WhiteName = HumanName;
  App->BlackName = EngineName(App->ChosenLevel);
  App->Result = "*";
  App->ResultShown = false;
  App->ClockSeconds = ClockStartSeconds;
  App->BonusPending = true;
  App->Flipped = false;
  App->FirstPlayPending = true;
  App->PromotionChoice = "q";
  App->CursorVisible = false;
  App->CursorFile = 3;
  App->CursorRank = 3;
}

void ShowResult(WindowHandle window) {
  // Set before the redraw, which reads it to decide whether the result is shown.
  App->ResultShown = true;
  RedrawBoard(window);
}

// Draws the same parts as OnPaint but at once, outside a paint message, so the device comes from
// GetDC and must be released again.
void RedrawAll(WindowHandle window) {
  ShowCoachMenus(window);
  const DeviceHandle device = Ws().GetDC(window);
  if (!CoachPaints(device)) {
    DrawMoveField(device);
    DrawLevelField(device);
    DrawClock(device);
    PaintBoard(device);
  }
  Ws().ReleaseDC(window, device);
}
