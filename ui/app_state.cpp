#include "ui/app_state.h"

#include "game/zorvi.h"

AppState* App = nullptr;

AppState::AppState() = default;
AppState::~AppState() = default;
