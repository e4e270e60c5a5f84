#pragma once

#include <cstdint>

// Milliseconds from an arbitrary start, wrapping like a 32-bit tick counter.
uint32_t TickCount();
