// Keeps the player's games in the journal: each finished game against the
// engine and each reviewed game is appended on a thread of the keeper's own,
// so the window never waits on the disk, and the journal is read once there
// at the start for the player's rating. Failures are told in a notice; the
// game stays in the window and can still be saved.
#pragma once

#include <cstdint>
#include <string>

#include "game/player_rating.h"
#include "ui/window_system.h"

constexpr uint32_t MsgJournalDone = MsgUser + 30;  // a read or an append ended

struct TReviewSheet;

// The journal's file, set before the window opens (--journal, else the
// default path); empty: no journal is kept.
void SetJournalPath(const std::string& path);
const std::string& JournalPath();

// At the window's creation: the journal is read on the keeper's thread.
void StartJournal(WindowHandle window);
// At its destruction: the appends under way end first.
void EndJournal();
// A new game in the window: the next one kept is another game.
void ForgetJournalGame();

// At the end of the game in the window, when one side is the engine and it
// played in the game; a game kept as it is is not kept again.
void KeepFinishedGame(WindowHandle window);
// At the end of a review, with the review's annotations; the game in the
// window keeps its id, so that the annotated record replaces the plain one.
void KeepReviewedGame(WindowHandle window, const TReviewSheet& sheet);

intptr_t OnJournalDone(WindowHandle window, uintptr_t first, intptr_t second);

// The player's rating from the journal as read and kept since; false until
// the journal has been read.
bool JournalRating(TPlayerRating& rating);
// Waits until the keeper's thread has done what it was given; for tests and
// the end of the window.
void FlushJournal();
