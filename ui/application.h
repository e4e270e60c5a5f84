// The application shell: the main window, its events and menu commands, and
// the engine's turn.
#pragma once

#include <memory>

#include "ui/window_system.h"

class TZorvi;

constexpr const char* WindowClassName = "ZorviClass";
constexpr const char* WindowTitle = "Zorvi Trainer";
constexpr uint32_t MsgEngineMove = MsgUser + 10;  // 0x040A
constexpr intptr_t EngineMoveTag = 130172;        // second parameter of the request
constexpr uint32_t MsgTakeText = MsgUser + 11;    // a text handed over by a second start, taken from the queue
constexpr int TableMegabytes = 4;
constexpr int StartLevel = 1800;
constexpr int StartResignMargin = 5;
constexpr int FullProgress = 110;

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
// Runs one menu command; numbers outside the table do nothing.
void RunCommand(WindowHandle window, int id);
void RequestEngineMove(WindowHandle window);
void PlayEngineMove(WindowHandle window);
void ResetGame();
// The interface's part of a new game, around a game the controller already holds.
void ResetInterface();
void RedrawAll(WindowHandle window);
// The game is over: with the board marks on the board says so in words,
// until a new game or a takeback.
void ShowResult(WindowHandle window);
