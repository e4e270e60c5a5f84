// The message boxes and the level, moves-list and about dialogs.
#pragma once

#include <string>

#include "core/level_bounds.h"
#include "ui/window_system.h"

// Both forms are brought to the front and kept on top.
constexpr uint32_t QuestionBoxStyle = BoxOkCancel | BoxIconQuestion | BoxTaskModal | BoxTopmost;  // 0x42021
constexpr uint32_t NoticeBoxStyle = BoxOk | BoxIconInformation | BoxTaskModal | BoxTopmost;       // 0x42040

// The question a game in progress is given up after.
constexpr const char* ConfirmCaption = "Confirm";
constexpr const char* NewGameQuestion = "New game?";

constexpr int AboutResource = 201;
constexpr int LevelResource = 203;
constexpr int MovesResource = 204;
constexpr int IconResource = 101;

constexpr int LevelValueId = 2031;
constexpr int LevelUpId = 2032;
constexpr int LevelUpFastId = 2033;
constexpr int LevelDownFastId = 2034;
constexpr int LevelDownId = 2035;
constexpr int MovesTextId = 2041;

constexpr int MovesScrollMax = 800;
constexpr int MovesLineStep = 14;
constexpr int MovesTextHeight = 750;
constexpr int MovesTapUpBelow = 100;
constexpr int MovesTapDownAbove = 130;
constexpr int MovesTapLines = 3;

extern const TDialogTemplate AboutTemplate;
extern const TDialogTemplate LevelTemplate;
extern const TDialogTemplate MovesTemplate;

// True exactly when OK was chosen; a box that cannot be shown counts as Cancel.
bool AskOkCancel(WindowHandle window, const std::string& caption, const std::string& text);
void ShowNotice(WindowHandle window, const std::string& caption, const std::string& text);

void ChooseLevel(WindowHandle window);
void ShowMoves(WindowHandle window);
void ShowAbout(WindowHandle window);

intptr_t LevelDialog(WindowHandle dialog, uint32_t message, uintptr_t first, intptr_t second);
intptr_t MovesDialog(WindowHandle dialog, uint32_t message, uintptr_t first, intptr_t second);
intptr_t AboutDialog(WindowHandle dialog, uint32_t message, uintptr_t first, intptr_t second);

// The engine's player name for a level.
std::string EngineName(int level);
// The moves as the list shows them: a move number and its move never part
// at a line's end (a no-break space, UTF-8, follows each number's dot).
constexpr const char* NoBreakSpace = "\xC2\xA0";
std::string MovesListText(const std::string& moves);
