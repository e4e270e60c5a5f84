// The application shell: the main window and its events, each handed to the
// top screen of the window's stack (ui/screen_stack.h). The entry points
// (the program, its tests and tools) include this; no file in ui/ does.
#pragma once

#include <memory>

#include "ui/engine_turn.h"
#include "ui/game_commands.h"
#include "ui/game_reset.h"
#include "ui/game_view.h"
#include "ui/window_system.h"

class TZorvi;

constexpr const char* WindowClassName = "ZorviClass";
constexpr const char* WindowTitle = "Zorvi Trainer";
constexpr uint32_t MsgTakeText = MsgUser + 11;  // a text handed over by a second start, taken from the queue
constexpr int TableMegabytes = 4;
constexpr int StartLevel = 1800;
constexpr int StartResignMargin = 5;

// What the start-up makes: the controller (with its book) and the table's
// memory. Tests replace them to reach the failure paths.
struct TStartUpServices {
  std::unique_ptr<TZorvi> (*MakeController)();
  bool (*SizeTable)(int megabytes);
};
extern TStartUpServices StartUpServices;

// The whole life of the program between its start-up and its exit. A
// second start hands its start text to the running instance instead and
// returns false when that did not take it.
bool RunApplication();
void StartApplication(WindowHandle window);
// What the start-up asks and tells, over the window once it is shown: the
// rotation question, a book or table that could not be had, and the game
// the program was started with.
void AskAtStart(WindowHandle window);
void EndApplication();
intptr_t WindowProcedure(WindowHandle window, uint32_t message, uintptr_t first, intptr_t second);
