/*
 * Defines the global App pointer and AppState's constructor and destructor, here where the types
 * its unique_ptr members delete are complete.
 */
#include "ui/app_state.h"

#include "game/zorvi.h"
#include "ui/coach_state.h"

AppState* App = nullptr;

AppState::AppState() = default;
AppState::~AppState() = default;
