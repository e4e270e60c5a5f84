// The coach in the trainer: the Hint and Review game commands, the blunder
// warning after the human's moves, and the hooks through which the shell
// hands the coach its messages, taps, keys and paints. The coach thinks on
// its worker (ui/worker.h); the opponent's thinks stay on the window thread.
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
// A new game: the hint and the hint counts go; a running job ends.
void ResetCoach();

void HintCommand(WindowHandle window);
void ReviewCommand(WindowHandle window);
void WarnBlundersCommand(WindowHandle window);

// Stop: a running job ends soon and shows what it has; false when none runs.
bool StopCoachJob();
// While the coach checks the human's move the board waits, as it does while
// the engine thinks.
bool CoachChecksMove();
// Game, Practice: the practice screen over the game, on the coach's worker.
void PracticeCommand(WindowHandle window);
intptr_t OnCoachDone(WindowHandle window, uintptr_t first, intptr_t second);
intptr_t OnCoachProgress(WindowHandle window, uintptr_t first, intptr_t second);
// After the human's move with the engine to reply: true when the coach
// checks the move first and asks for the reply itself.
bool CheckBeforeReply(WindowHandle window);
// After an end-of-game notice: a game the coach helped in is offered for review.
void OfferReview(WindowHandle window);

// The hint to show on the board, NoMove unless position is the game's
// current one and the hint was given there.
TMove ShownHint(const TChessBoard& position);
bool CoachBusy();

// The warning's question for a checked move; empty when it is no blunder.
std::string WarningText(const TChessBoard& before, bool blackMoved, TMove move, const TMoveCheck& check);
