// Which analyser the trainer's coach judges with: an outside UCI engine
// (stockfish when it is installed) or the built-in engine.
#pragma once

#include <memory>
#include <string>

#include "review/position_analyser.h"
#include "review/uci_analyser.h"

// The name --analyser takes for the built-in engine.
constexpr const char* BuiltInAnalyserChoice = "builtin";

// Stockfish as Debian installs it, else the first "stockfish" on PATH that
// can be run; empty when there is none.
std::string FindStockfish(const char* pathVariable);

// The engine to use for what --analyser said: its path, or empty for the
// built-in one. Without a choice, stockfish when found.
std::string ChosenAnalyserPath(const std::string& choice, const char* pathVariable);

// The analyser over the outside engine, which is started at the first
// analysis (on the thread that analyses). When it cannot start, or fails
// for good later, the built-in engine judges from then on and Notice()
// says why.
std::unique_ptr<TPositionAnalyser> CreateAnalyserWithFallback(const TUciEngine& engine, const TUciLimits& limits = {});
