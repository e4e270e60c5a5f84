// The part of a README or help page that the level table fills: between
// two comment lines, which stay as they are.
#pragma once

#include <optional>
#include <string>

constexpr const char* RegionBegin =
    "<!-- level table: made from data/level_strength.tsv by tools/level_table; make levels rewrites it -->";
constexpr const char* RegionEnd = "<!-- end of level table -->";

// The text between the markers (after the begin line, up to the end
// marker), or nothing when the markers are missing, doubled or out of order.
std::optional<std::string> RegionOf(const std::string& text);

// The text with the region's content replaced; precondition: RegionOf finds one.
std::string WithRegion(const std::string& text, const std::string& content);
