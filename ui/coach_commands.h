// The coach in the trainer: the Hint and Review game commands, the blunder
// warning after the human's moves, and the hooks through which the shell
// hands the coach its messages, taps, keys and paints. The coach thinks on
// its worker (ui/coach.h); the opponent's thinks stay on the window thread.
#pragma once

#include <string>

#include "core/types.h"
#include "review/review.h"
#include "ui/window_system.h"

constexpr const char* HintPrefix = "Hint ";
constexpr const char* ReviewCaption = "Review";
constexpr const char* WarningCaption = "Blunder";
constexpr const char* AnalyserCaption = "Coach";

void StartCoach(WindowHandle window);
void EndCoach();
// A new game: the hint and the hint counts go; a running hint or check ends.
void ResetCoach();

void HintCommand(WindowHandle window);
void ReviewCommand(WindowHandle window);
void WarnBlundersCommand(WindowHandle window);

// The hooks. Each answers true when the coach took the event.
bool CoachTakesCommand(WindowHandle window, int id);
bool CoachTakesTap(WindowHandle window, int x, int y);
bool CoachTakesPointer(WindowHandle window);
bool CoachTakesKey(WindowHandle window, uint32_t key);
bool CoachPaints(DeviceHandle device);
intptr_t OnCoachDone(WindowHandle window, uintptr_t first, intptr_t second);
intptr_t OnCoachProgress(WindowHandle window, uintptr_t first, intptr_t second);
// After the human's move with the engine to reply: true when the coach
// checks the move first and asks for the reply itself.
bool CheckBeforeReply(WindowHandle window);
// After an end-of-game notice: a game the coach helped in is offered for review.
void OfferReview(WindowHandle window);
// The Review entry enabled exactly when the game has a move.
void ShowCoachMenus(WindowHandle window);

// The hint to show on the board, NoMove unless position is the game's
// current one and the hint was given there.
TMove ShownHint(const TChessBoard& position);
bool CoachBusy();

// The warning's question for a checked move; empty when it is no blunder.
std::string WarningText(const TChessBoard& before, bool blackMoved, TMove move, const TMoveCheck& check);
