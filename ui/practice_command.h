// The Practice command of the Game menu: the practice screen pushed over
// the game, on the coach's worker, with the journal beside the games.
#pragma once

#include "ui/practice_screen.h"
#include "ui/worker.h"

// Pushes the practice screen; the game below stays as it is until Escape.
void OpenPractice(WindowHandle window, TWorker& worker);
// The practice screen when it is the top one, else none.
TPracticeScreen* PracticeOnTop();
