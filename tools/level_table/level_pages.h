// The published forms of the level ratings: the tables of the README and of
// the help page, and the C++ table the engine's UCI_Elo reads.
#pragma once

#include <string>

#include "tools/level_table/level_ratings.h"

std::string MarkdownTables(const TRatings& ratings);
std::string HtmlTables(const TRatings& ratings);
std::string EngineHeader(const TRatings& ratings);
