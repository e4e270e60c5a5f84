/*
 * Holds the menu bar as one flat table and finds the command a shortcut runs by searching that
 * table. The nesting lies in the order of the entries alone, so each Popup needs its own EndPopup.
 * A shortcut is thus written once, beside the entry it belongs to.
 */
#include "ui/menu.h"

#include <cstring>
#include <iterator>

using K = TMenuEntryKind;

const TMenuEntry MenuBar[] = {
    {K::Popup, "Game", 0},
    {K::Command, "Quit", CmdQuit, "Ctrl+Q"},
    {K::Command, "New game", CmdNewGame, "Ctrl+N"},
    {K::Command, "Save as PGN", CmdSavePgn, "Ctrl+S"},
    {K::Popup, "Adjudicate", 0},
    {K::Command, "Draw", CmdDraw},
    {K::Command, "Resign", CmdResign},
    {K::EndPopup, "", 0},
    {K::Separator, "", 0},
    {K::Command, "Play!", CmdPlay, "Space"},
    {K::Command, "Stop", CmdStop, "Ctrl+."},
    {K::Command, "Takeback", CmdTakeback, "Ctrl+Z"},
    {K::Separator, "", 0},
    {K::Command, "Copy game as PGN", CmdCopyGame, "Ctrl+C"},
    {K::Command, "Copy position as FEN", CmdCopyPosition, "Ctrl+Shift+C"},
    {K::Command, "Paste position or game", CmdPaste, "Ctrl+V"},
    {K::Separator, "", 0},
    {K::Command, "Hint", CmdHint, "H"},
    {K::Command, "Review game", CmdReviewGame, "Ctrl+R"},
    {K::Command, "Practice", CmdPractice},
    {K::Command, "Suggest a level", CmdSuggestLevel},
    {K::EndPopup, "", 0},
    {K::Popup, "Options", 0},
    {K::Command, "About Zorvi", CmdAbout},
    {K::Command, "Help", CmdHelp, "F1"},
    {K::Separator, "", 0},
    {K::Command, "Elo level", CmdLevel},
    {K::Command, "Show moves", CmdShowMoves},
    {K::Popup, "Colors", 0},
    {K::Check, "Blue", CmdBlue},
    {K::Check, "Green", CmdGreen},
    {K::Check, "Red", CmdRed},
    {K::Check, "Gray", CmdGray},
    {K::EndPopup, "", 0},
    {K::Command, "Flip board", CmdFlip, "Ctrl+F"},
    {K::Check, "Board marks", CmdBoardMarks},
    {K::Check, "Warn of blunders", CmdWarnBlunders},
    {K::EndPopup, "", 0},
};

// Counted here, since the header declares the array without its size.
const int MenuBarEntryCount = int(std::size(MenuBar));

// The text must match the table's to the letter: "Ctrl+N" gives CmdNewGame, "ctrl+n" gives 0. The
// first match wins, so a shortcut given to two entries would run the upper one.
int CommandOfShortcut(const char* shortcut) {
  if (shortcut == nullptr) return 0;
  for (const TMenuEntry& entry : MenuBar)
    if (entry.Shortcut != nullptr && std::strcmp(entry.Shortcut, shortcut) == 0) return entry.Id;
  return 0;
}
