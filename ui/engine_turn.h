// The engine's turn on the window thread: its think, drawn as it goes, and
// its move or its resignation.
#pragma once

#include "ui/window_system.h"

constexpr int FullProgress = 110;

void PlayEngineMove(WindowHandle window);
