/*
 * Carries out the menu commands: RunCommand looks an id up in the Commands table and calls its
 * function with the window. The handlers here change the shared App state or its Controller first
 * and redraw afterwards, so that the window shows the new state; others in the table live with
 * their own features. Commands that would give up the game or the program ask first, and Cancel
 * leaves things as they were.
 */
#include "ui/game_commands.h"

#include <iterator>
#include <utility>

#include "game/results.h"
#include "game/zorvi.h"
#include "ui/app_state.h"
#include "ui/board_render.h"
#include "ui/coach_commands.h"
#include "ui/dialogs.h"
#include "ui/game_reset.h"
#include "ui/game_transfer.h"
#include "ui/game_view.h"
#include "ui/menu.h"
#include "ui/result_notice.h"
#include "ui/save_pgn.h"
#include "ui/screen_rotation.h"
#include "ui/show_help.h"
#include "ui/status_line.h"
#include "ui/suggest_level.h"

namespace {

constexpr const char* DrawResult = "1/2-1/2 {Draw}";

void NewGameCommand(WindowHandle window) {
  if (!AskOkCancel(window, ConfirmCaption, NewGameQuestion)) return;
  ResetGame();
  RedrawAll(window);
}

void DrawCommand(WindowHandle window) { Adjudicate(window, DrawResult); }

// The side to move is the one that resigns.
void ResignCommand(WindowHandle window) {
  Adjudicate(window, App->Controller->BlackToMove ? ResultBlackResigns : ResultWhiteResigns);
}

// The engine takes the side whose turn it is, so with White to move the names are swapped. Only
// the first Play after a reset may turn the board, and only when White is to move and it is not
// flipped already; later ones leave the human's view alone.
void PlayCommand(WindowHandle window) {
  App->Playing = true;
  RequestEngineMove(window);
  const bool whiteToMove = !App->Controller->BlackToMove;
  if (App->FirstPlayPending && !App->Flipped && whiteToMove) App->Flipped = true;
  App->FirstPlayPending = false;
  App->WhiteName = HumanName;
  App->BlackName = EngineName(App->ChosenLevel);
  if (whiteToMove) std::swap(App->WhiteName, App->BlackName);
}

// Stop ends the coach's job when one runs, else the engine's play.
void StopCommand(WindowHandle) {
  if (!StopCoachJob()) App->Playing = false;
}

// App->Playing is left as it was.
void TakebackCommand(WindowHandle window) {
  App->Controller->TakeBack();
  App->LastMoveText.clear();
  App->ResultShown = false;
  RedrawAll(window);
  StopClock(window);
}

// The index is the theme's number and must agree with the ThemeCommand arguments in Commands:
// CmdGreen stands at index 2 and runs ThemeCommand<2>.
constexpr int ThemeCommands[] = {CmdRed, CmdBlue, CmdGreen, CmdGray};  // by theme

// A template because the table's functions take only a window; each theme gets a function of its
// own.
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
// Ids must be unique here, as the first match wins.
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
    {CmdPractice, PracticeCommand},
    {CmdSuggestLevel, SuggestLevelCommand},
};

}  // namespace

void RunCommand(WindowHandle window, int id) {
  for (const TCommand& command : Commands)
    if (command.Id == id) return command.Run(window);
}

// The rotation question comes only when the screen was rotated at the start and is still at least
// RotateBelowHeight high. Cancelling it keeps the screen as it is but still quits; only the first
// question can stop that.
void QuitCommand(WindowHandle window) {
  if (!AskOkCancel(window, ConfirmCaption, "Quit Zorvi Trainer?")) return;
  if (App->RotatedAtStart && Ws().GetSystemMetrics(MetricScreenHeight) >= RotateBelowHeight &&
      AskOkCancel(window, OrientationCaption, "Rotate the screen?"))
    TurnScreen();
  Ws().PostMessage(window, MsgClose, 0, 0);
}

// Sets every entry, so the earlier theme loses its check mark.
void CheckTheme(WindowHandle window) {
  for (int theme = 0; theme < int(std::size(ThemeCommands)); ++theme)
    Ws().CheckMenuItem(window, ThemeCommands[theme], theme == App->Theme);
}
