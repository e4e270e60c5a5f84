// The game's menu commands, by their ids (ui/menu.h).
#pragma once

#include "ui/window_system.h"

// Runs one menu command; numbers outside the table do nothing.
void RunCommand(WindowHandle window, int id);
// Asks as Quit does; the window's close button asks so too.
void QuitCommand(WindowHandle window);
// The Colors menu shows the theme in use checked.
void CheckTheme(WindowHandle window);
