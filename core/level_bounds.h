// The trainer's Elo levels run from MinLevel to MaxLevel: the level dialog,
// the controller, the engine's UCI options and the level tables read them
// here.
#pragma once

#include <cstdint>

constexpr int32_t MinLevel = 1000;
constexpr int32_t MaxLevel = 2300;
