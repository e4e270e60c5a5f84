// Dragging a man: a press that selects a man of the side to move may carry
// it to another square, and the release there is the second tap. A release
// on the origin or off the board cancels; a press and release without
// leaving the square is a plain tap.
#pragma once

#include "ui/window_system.h"

// After the press's tap has been handled; selectedBefore is the selection
// the press found.
void PressForDrag(WindowHandle window, int selectedBefore);
void MoveForDrag(WindowHandle window, int x, int y);
void ReleaseForDrag(WindowHandle window, int x, int y);
