// Text helpers of the UCI protocol: splitting a line into tokens, reading
// bounded numbers, and making any input safe to echo back.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Every byte up to the space (tabs, CR, NUL and other control bytes too)
// separates tokens.
constexpr bool IsSeparator(char c) { return static_cast<unsigned char>(c) <= ' '; }

struct TToken {
  std::string_view Text;
  size_t Offset;  // in the line, so that the raw rest of a line can be taken
};

std::vector<TToken> SplitTokens(std::string_view line);

// The raw text of tokens from..to-1 (with the separators between them).
std::string_view TokenSpan(std::string_view line, const std::vector<TToken>& tokens, size_t from, size_t to);

bool EqualNoCase(std::string_view a, std::string_view b);

// At most MaxEcho bytes of the text with every byte outside printable
// ASCII shown as '?', so that garbage never reaches the GUI raw.
constexpr size_t MaxEcho = 40;
std::string Printable(std::string_view text);

enum class TNumber { Ok, NotANumber, Low, High };
// A decimal integer with an optional '-'; outside lo..hi (or beyond 64
// bits) it is clamped and the result says which way.
TNumber ReadNumber(std::string_view text, int64_t lo, int64_t hi, int64_t& value);
