// The menu entries that follow the game: Review game is enabled exactly when
// the game has a move.
#pragma once

#include "ui/window_system.h"

void ShowGameMenus(WindowHandle window);
