// What the game's parts ask of the main window, whichever screen is on top:
// the window painted again, the result shown, the engine's turn asked for.
// The game's commands, the coach and the loading of games use these, so
// that none of them reaches up into the window's procedure.
#pragma once

#include <cstdint>

#include "ui/window_system.h"

constexpr uint32_t MsgEngineMove = MsgUser + 10;  // 0x040A
constexpr intptr_t EngineMoveTag = 130172;        // second parameter of the request

// The menus brought up to date and the top screen painted again.
void RedrawAll(WindowHandle window);
// The engine's move is asked for by a posted message, played once the
// window has drawn what led to it.
void RequestEngineMove(WindowHandle window);
// The game is over: with the board marks on the board says so in words,
// until a new game or a takeback.
void ShowResult(WindowHandle window);
