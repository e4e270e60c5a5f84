/*
 * Cuts a command line into tokens, compares words without regard to ASCII case, makes text fit to
 * echo and parses clamped integers. Tokens are views into the caller's line with their byte
 * offsets, so the line's storage must outlive them, and TokenSpan must get the same line that was
 * split.
 */
#include "apps/zorvi-engine/uci_text.h"

#include <charconv>

std::vector<TToken> SplitTokens(std::string_view line) {
  std::vector<TToken> tokens;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && IsSeparator(line[i])) ++i;
    const size_t start = i;
    while (i < line.size() && !IsSeparator(line[i])) ++i;
    // Trailing separators bring i to the end with start equal to it; the test keeps that from
    // becoming an empty token.
    if (i > start) tokens.push_back({line.substr(start, i - start), start});
  }
  return tokens;
}

std::string_view TokenSpan(std::string_view line, const std::vector<TToken>& tokens, size_t from, size_t to) {
  if (to > tokens.size()) to = tokens.size();
  if (from >= to) return {};
  const TToken& last = tokens[to - 1];
  return line.substr(tokens[from].Offset, last.Offset + last.Text.size() - tokens[from].Offset);
}

bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

std::string Printable(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size() && i < MaxEcho; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    out += c >= ' ' && c < 127 ? char(c) : '?';
  }
  if (text.size() > MaxEcho) out += "...";
  return out;
}

TNumber ReadNumber(std::string_view text, int64_t lo, int64_t hi, int64_t& value) {
  int64_t v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // Digits must fill the whole text: "12x" fails here and leaves value untouched. A number too
  // long for 64 bits is still consumed to its end, so it passes on to be clamped by its sign.
  if (text.empty() || end != text.data() + text.size() || ec == std::errc::invalid_argument) return TNumber::NotANumber;
  if (ec == std::errc::result_out_of_range) {
    value = text[0] == '-' ? lo : hi;
    return text[0] == '-' ? TNumber::Low : TNumber::High;
  }
  if (v < lo) {
    value = lo;
    return TNumber::Low;
  }
  if (v > hi) {
    value = hi;
    return TNumber::High;
  }
  value = v;
  return TNumber::Ok;
}
