// Reading the arguments of "go".
#pragma once

#include <string>
#include <vector>

#include "apps/zorvi-engine/uci_text.h"
#include "apps/zorvi-engine/uci_time.h"

constexpr int32_t MaxGoDepth = 40;                // the search's iteration limit
constexpr int64_t MaxGoNodes = 1000000000000000;  // nodes are counted in 64 bits
constexpr int32_t MaxPerftDepth = 20;

// The limits of the go tokens from index first on. Every token that is
// unknown, not a number or out of range adds a note (values are clamped).
TGoLimits ParseGo(const std::vector<TToken>& tokens, size_t first, std::vector<std::string>& notes);
