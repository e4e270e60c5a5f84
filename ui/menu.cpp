#include "ui/menu.h"

#include <iterator>

using K = TMenuEntryKind;

const TMenuEntry MenuBar[] = {
    {K::Popup, "Game", 0},
    {K::Command, "Quit", CmdQuit},
    {K::Command, "New game", CmdNewGame},
    {K::Command, "Save as PGN", CmdSavePgn},
    {K::Popup, "Adjudicate", 0},
    {K::Command, "Draw", CmdDraw},
    {K::Command, "Resign", CmdResign},
    {K::EndPopup, "", 0},
    {K::Separator, "", 0},
    {K::Command, "Play!", CmdPlay},
    {K::Command, "Stop", CmdStop},
    {K::Command, "Takeback", CmdTakeback},
    {K::EndPopup, "", 0},
    {K::Popup, "Options", 0},
    {K::Command, "About Zorvi", CmdAbout},
    {K::Command, "Help", CmdHelp},
    {K::Separator, "", 0},
    {K::Command, "Elo level", CmdLevel},
    {K::Command, "Show moves", CmdShowMoves},
    {K::Popup, "Colors", 0},
    {K::Command, "Blue", CmdBlue},
    {K::Command, "Green", CmdGreen},
    {K::Command, "Red", CmdRed},
    {K::Command, "Gray", CmdGray},
    {K::EndPopup, "", 0},
    {K::Command, "Flip board", CmdFlip},
    {K::EndPopup, "", 0},
};

const int MenuBarEntryCount = int(std::size(MenuBar));
