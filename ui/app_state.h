// The one record of the interface's state, made when the main window is
// created and released when it is destroyed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "ui/udib.h"
#include "ui/window_system.h"

class TZorvi;
struct TCoachState;

struct AppState {
  WindowHandle Window = 0;
  std::unique_ptr<TZorvi> Controller;
  std::unique_ptr<TUDib> ProgressDib;
  int32_t ScreenWidth = 0;
  int32_t ScreenHeight = 0;
  int32_t BoardWidth = 240;
  int32_t BoardHeight = 240;
  int32_t BoardLeft = 0;
  int32_t BoardTop = 0;
  int32_t ChosenLevel = 1800;
  int32_t Selected = -1;
  bool Flipped = false;
  int32_t Theme = 0;
  int32_t CursorFile = 3;
  int32_t CursorRank = 3;
  bool CursorVisible = false;
  bool Playing = false;
  int32_t ClockSeconds = 7200;
  bool TimerRunning = false;
  bool TimerPaused = false;
  bool BonusPending = true;
  bool FirstPlayPending = true;
  std::string PromotionChoice = "q";
  std::string LastMoveText = "Ready";
  std::string WhiteName = "Human";
  std::string BlackName = "Zorvi 1800";
  std::string Result = "*";
  int32_t ResignMargin = 5;
  bool InfoMode = false;
  std::string InfoLines;
  int32_t SelectStreak = 0;
  bool RotatedAtStart = false;
  ChangeDisplayProc ChangeDisplay = nullptr;
  bool BoardMarks = true;        // last move, check and coordinates drawn on the board
  int32_t DragFrom = -1;         // 0x88 square of a man the pointer may drag, -1 for none
  bool Dragging = false;         // the pointer has left DragFrom's square with the man
  int32_t DragX = 0, DragY = 0;  // the pointer in client coordinates
  std::string LastSaveFolder;    // where the save dialog opens next; empty: the documents folder
  bool ResultShown = false;      // the board shows Result in words (with the marks on)
  bool EngineInGame = false;     // the engine was asked to move in this game: its end goes into the journal
  int32_t ReviewMenuShown = -1;  // the Review entry as last enabled (1) or disabled (0)
  // The hint, the blunder warning and the review.
  std::unique_ptr<TCoachState> Coach;

  AppState();
  ~AppState();
  AppState(const AppState&) = delete;
  AppState& operator=(const AppState&) = delete;
};

// The record of the running window; none before its creation and after its
// destruction.
extern AppState* App;
