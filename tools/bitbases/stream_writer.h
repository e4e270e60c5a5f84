// Packs the generated tables as zlib streams and writes them as the C++
// source file the program keeps them in.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// compress2 at level 9; empty on failure.
std::vector<uint8_t> PackTable(const uint8_t* table, size_t size);

// The text of endgame/bitbase_streams.cpp for the three streams.
std::string StreamSource(const std::vector<uint8_t>& kpk, const std::vector<uint8_t>& kqkp,
                         const std::vector<uint8_t>& kqkpHigh);

// Writes text to path through a temporary file, so a failed write leaves
// any existing file as it was. False, with reason set, on failure.
bool WriteFileAtomically(const std::string& path, const std::string& text, std::string& reason);
