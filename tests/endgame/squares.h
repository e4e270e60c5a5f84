// Square names for the endgame tests: "e4" as a 64-index.
#pragma once

constexpr int Sq(const char* name) { return (name[1] - '1') * 8 + (name[0] - 'a'); }
