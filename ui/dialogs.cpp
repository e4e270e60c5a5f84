/*
 * Lays out the about, level and moves-list dialogs as constant templates and handles their
 * messages, beside two wrappers for message boxes. Each Show or Choose function passes a template
 * and its handler to DialogBox; the handler fills the controls at MsgInitDialog and ends the
 * dialog on a command. The level dialog writes App->ChosenLevel directly at each step, and
 * ChooseLevel turns the outcome into a player name once the dialog returns. The moves list scrolls
 * by shifting one tall text control, with the window's scroll position as the only record of where
 * it stands.
 */
#include "ui/dialogs.h"

#include <algorithm>

#include "game/zorvi.h"
#include "ui/app_state.h"
#include "ui/status_line.h"
#include "zorvi_version.h"

namespace {

constexpr const char* DialogFace = "Tahoma";
// ChooseLevel recognises the engine's player name by these six characters, so the length it
// compares must change with this text.
constexpr const char* EnginePrefix = "Zorvi ";

constexpr TDialogControl AboutControls[] = {
    {TControlKind::DefaultButton, "OK", IdOk, 30, 66, 46, 16, TextCentre},
    {TControlKind::Icon, "", IconResource, 4, 4, 0, 0, TextLeft},
    {TControlKind::Static, "Pocket Zorvi Trainer", -1, 28, 6, 78, 8, TextCentre},
    {TControlKind::Static, "Version " ZORVI_VERSION, -1, 28, 14, 78, 8, TextCentre},
};

// The caption "1800" only fills the template; LevelDialog replaces it with the chosen level before
// use.
constexpr TDialogControl LevelControls[] = {
    {TControlKind::PushButton, "<<", LevelDownFastId, 5, 7, 13, 14, TextCentre},
    {TControlKind::PushButton, "<", LevelDownId, 22, 7, 13, 14, TextCentre},
    {TControlKind::DefaultButton, "1800", LevelValueId, 39, 7, 23, 14, TextCentre},
    {TControlKind::PushButton, ">", LevelUpId, 66, 7, 13, 14, TextCentre},
    {TControlKind::PushButton, ">>", LevelUpFastId, 83, 7, 13, 14, TextCentre},
};

constexpr TDialogControl MovesControls[] = {
    {TControlKind::Static, "1. e4 e5", MovesTextId, 10, 0, 90, 110, TextLeft},
};

// The level steps of the four arrow buttons.
struct TLevelStep {
  int Id, Step;
};
constexpr TLevelStep LevelSteps[] = {
    {LevelUpId, 50}, {LevelUpFastId, 200}, {LevelDownFastId, -200}, {LevelDownId, -50}};

// Command and scroll messages pack two 16-bit values into one word, such as the control or scroll
// code below and the thumb position above. The results are unsigned, 0 to 65535.
int LowWord(uintptr_t value) { return int(value & 0xFFFF); }
int HighWord(uintptr_t value) { return int((value >> 16) & 0xFFFF); }

void PlaceMovesText(WindowHandle dialog, int position) {
  const TRect client = Ws().GetClientRect(dialog);
  // Scrolling down by n pixels puts the control's top at -n, and its own height stays fixed.
  Ws().MoveItem(dialog, MovesTextId, 0, -position, client.Right - client.Left - 10, MovesTextHeight);
}

// The list scrolls no further than its last line at the dialog's bottom, so
// a short list never scrolls out of sight.
int LastMovesPosition(WindowHandle dialog) {
  const TRect client = Ws().GetClientRect(dialog);
  return std::max(0, Ws().GetItemTextHeight(dialog, MovesTextId) - (client.Bottom - client.Top));
}

// Line steps start from the stored position and a dragged thumb sets it outright; other scroll
// codes change nothing.
void ScrollMoves(WindowHandle dialog, int code, int thumb) {
  int position = Ws().GetScrollPos(dialog);
  if (code == int(ScrollLineDown)) position += MovesLineStep;
  else if (code == int(ScrollLineUp)) position -= MovesLineStep;
  else if (code == int(ScrollThumbTrack)) position = thumb;
  else return;
  // The limit is applied before the position is stored, so bar and text agree. With a text 300
  // high in a client area of 200 the last position is 100: a step from 95 gives 109 and ends at
  // 100, and a step up from 10 gives -4 and ends at 0.
  position = std::max(std::min(position, LastMovesPosition(dialog)), 0);
  Ws().SetScrollPos(dialog, position);
  PlaceMovesText(dialog, position);
}

}  // namespace

const TDialogTemplate AboutTemplate = {AboutResource,
                                       "About Zorvi",
                                       107,
                                       88,
                                       DialogFace,
                                       8,
                                       StylePopup | StyleCaption | StyleCentre | StyleModalFrame,
                                       ExStyleCaptionOk,
                                       AboutControls,
                                       int32_t(std::size(AboutControls))};

const TDialogTemplate LevelTemplate = {LevelResource,
                                       "ELO",
                                       100,
                                       27,
                                       DialogFace,
                                       9,
                                       StylePopup | StyleCaption | StyleSysMenu | StyleCentre | StyleModalFrame,
                                       0,
                                       LevelControls,
                                       int32_t(std::size(LevelControls))};

const TDialogTemplate MovesTemplate = {MovesResource,
                                       "Moves list",
                                       120,
                                       140,
                                       DialogFace,
                                       9,
                                       StylePopup | StyleCaption | StyleVScroll | StyleSysMenu | StyleModalFrame,
                                       0,
                                       MovesControls,
                                       int32_t(std::size(MovesControls))};

bool AskOkCancel(WindowHandle window, const std::string& caption, const std::string& text) {
  return Ws().MessageBox(window, text, caption, QuestionBoxStyle) == IdOk;
}

void ShowNotice(WindowHandle window, const std::string& caption, const std::string& text) {
  Ws().MessageBox(window, text, caption, NoticeBoxStyle);
}

std::string EngineName(int level) { return EnginePrefix + std::to_string(level); }

std::string MovesListText(const std::string& moves) {
  std::string text;
  for (size_t i = 0; i < moves.size(); ++i) {
    // Only a space directly after a dot is replaced: in "1. e4 e5" the one before e4 becomes
    // unbreakable, and the one before e5 may still end a line.
    const bool afterNumber = i > 0 && moves[i] == ' ' && moves[i - 1] == '.';
    text += afterNumber ? std::string(NoBreakSpace) : std::string(1, moves[i]);
  }
  return text;
}

void ChooseLevel(WindowHandle window) {
  Ws().DialogBox(window, LevelTemplate, LevelDialog);
  RedrawLevelField(window);
  const std::string name = EngineName(App->ChosenLevel);
  // White is renamed if its name starts with the engine's prefix; otherwise Black is taken to be
  // the engine without a test.
  if (App->WhiteName.compare(0, 6, EnginePrefix) == 0) App->WhiteName = name;
  else App->BlackName = name;
}

intptr_t LevelDialog(WindowHandle dialog, uint32_t message, uintptr_t first, intptr_t) {
  if (message == MsgInitDialog) {
    Ws().SetItemText(dialog, LevelValueId, std::to_string(App->ChosenLevel));
    Ws().SetItemFocus(dialog, LevelValueId);
    // By the Win32 convention, false tells the system to leave the focus where it was just set.
    return false;
  }
  if (message != MsgCommand) return false;
  const int id = LowWord(first);
  bool arrow = false;
  for (const TLevelStep& step : LevelSteps) {
    if (step.Id != id) continue;
    // The step takes effect at once, and there is no way back to the old level: closing the dialog
    // keeps what was reached.
    App->ChosenLevel += step.Step;
    arrow = true;
  }
  // Every command but the four arrows closes the dialog, the level button in the middle included.
  if (!arrow) Ws().EndDialog(dialog, 0);
  // A step past the range stops at its end: 2200 plus 200 becomes 2300, and 1100 minus 200 becomes
  // 1000.
  App->ChosenLevel = std::clamp(App->ChosenLevel, MinLevel, MaxLevel);
  if (arrow) Ws().SetItemText(dialog, LevelValueId, std::to_string(App->ChosenLevel));
  return true;
}

void ShowMoves(WindowHandle window) { Ws().DialogBox(window, MovesTemplate, MovesDialog); }

intptr_t MovesDialog(WindowHandle dialog, uint32_t message, uintptr_t first, intptr_t second) {
  switch (message) {
    case MsgInitDialog:
      Ws().InitFullScreenDialog(dialog);
      Ws().SetItemText(dialog, MovesTextId, MovesListText(App->Controller->GameMovesText(false)));
      // This reads the client area, so it comes after the dialog has been given its full-screen
      // form.
      PlaceMovesText(dialog, 0);
      Ws().SetScrollRange(dialog, 0, MovesScrollMax);
      return true;
    case MsgCommand:
      // Commands from the text control itself do not close the list.
      if (LowWord(first) != MovesTextId) Ws().EndDialog(dialog, 0);
      return true;
    case MsgVScroll: ScrollMoves(dialog, LowWord(first), HighWord(first)); return true;
    case MsgLButtonDown: {
      const int y = HighWord(uintptr_t(second));
      const uint32_t code = y < MovesTapUpBelow ? ScrollLineUp : ScrollLineDown;
      // A tap above 100 scrolls up and one below 130 scrolls down, while the band between does
      // nothing. Three line messages of 14 pixels move the text by up to 42, and posting them
      // sends each through ScrollMoves with its limits.
      if (y < MovesTapUpBelow || y > MovesTapDownAbove)
        for (int i = 0; i < MovesTapLines; ++i) Ws().PostMessage(dialog, MsgVScroll, code, 0);
      return true;
    }
    default: return false;
  }
}

void ShowAbout(WindowHandle window) { Ws().DialogBox(window, AboutTemplate, AboutDialog); }

intptr_t AboutDialog(WindowHandle dialog, uint32_t message, uintptr_t, intptr_t) {
  if (message == MsgInitDialog) return true;
  if (message != MsgCommand) return false;
  // Any command closes the box, since it has no other choice to offer.
  Ws().EndDialog(dialog, 0);
  return true;
}
