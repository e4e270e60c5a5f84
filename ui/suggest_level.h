// Suggest a level: the level whose rating is nearest the player's rating
// from the journal, for the next game.
#pragma once

#include "ui/window_system.h"

// Chooses the level, says so in a notice; during a game the level waits
// for the next one.
void SuggestLevelCommand(WindowHandle window);
// At a new game: a level that waits becomes the level.
void TakeSuggestedLevel();
