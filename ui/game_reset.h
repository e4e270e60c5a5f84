// A new game in the interface: the controller's new game, or the interface's
// part around a game the controller already holds (a paste, a loaded game).
#pragma once

constexpr const char* HumanName = "Human";

void ResetGame();
// The interface's part of a new game, around a game the controller already holds.
void ResetInterface();
