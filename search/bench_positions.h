// The fixed positions of the engine's bench: openings, middle games with
// tactics (mates in one to three among them) and endgames, the recognised
// ones included. Their node total at a fixed depth is the engine's signature.
#pragma once

constexpr int BenchPositionCount = 36;
extern const char* const BenchPositions[BenchPositionCount];
