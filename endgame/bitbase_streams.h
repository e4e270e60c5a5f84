// The bitbases as stored in the program: zlib streams written by
// tools/bitbases (zorvi-bitbases), unpacked once at start.
#pragma once

#include <cstddef>
#include <cstdint>

extern const uint8_t KpkStream[];
extern const size_t KpkStreamLength;
extern const uint8_t KqkpStream[];
extern const size_t KqkpStreamLength;
extern const uint8_t KqkpHighStream[];
extern const size_t KqkpHighStreamLength;
