// The main window's screens, the game's at the bottom. Events go to the top
// screen only; a popped screen lives on until the event that popped it has
// returned, so that a screen may close itself from its own handlers.
#pragma once

#include <memory>

#include "ui/screen.h"

// The new screen goes on top, is activated and painted.
void PushScreen(WindowHandle window, std::unique_ptr<TScreen> screen);
// The top screen goes (never the bottom one); the one below is activated
// and painted again.
void PopScreen(WindowHandle window);
// The game's screen at the bottom, activated but not painted: the window
// paints it when it is shown.
void PlaceBottomScreen(WindowHandle window, std::unique_ptr<TScreen> screen);
// Every screen over the bottom one goes, the top first; the bottom one is
// activated and painted again.
void PopCoveringScreens(WindowHandle window);
// The top screen; none before the first push.
TScreen* TopScreen();
// True while a screen covers the bottom one.
bool BottomCovered();
// The top screen painted again.
void RepaintTopScreen(WindowHandle window);
int ScreenCount();
// Called after each event: destroys the screens popped meanwhile.
void ReleasePoppedScreens();
// Drops every screen, the bottom one too, without activating any (the
// window's end).
void ClearScreens();
