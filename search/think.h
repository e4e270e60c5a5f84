// The think driver's time rules, shared by Think and its tests.
#pragma once

#include <cstdint>

constexpr int32_t UntimedTargetMs = 86400000;  // 24 hours
constexpr float TimeShare = 0.7f;              // of the time given
constexpr float EasyFactor = 0.3f;             // while the easy move stays first
constexpr float FullFactor = 1.0f;

// The time target of a think: 70 % of timeMs, rounded; 24 hours untimed.
int32_t ThinkTarget(int32_t timeMs);
// The tick from which no further iteration starts.
int64_t IterationDeadline(uint32_t startTick, int32_t target, float factor);
