#include "game/pgn_input.h"

#include <cctype>

namespace {

constexpr std::string_view Results[] = {"1-0", "0-1", "1/2-1/2", "*"};
constexpr std::string_view TokenEnds = "{}()[];";

bool IsResult(std::string_view token) {
  for (const std::string_view r : Results)
    if (token == r) return true;
  return false;
}

bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The position just after the character that closes what opened at i.
size_t SkipPast(std::string_view text, size_t i, char close) {
  const size_t end = text.find(close, i + 1);
  return end == std::string_view::npos ? text.size() : end + 1;
}

// A variation, with nested ones and the comments inside it.
size_t SkipVariation(std::string_view text, size_t i) {
  int depth = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '{') {
      i = SkipPast(text, i, '}');
      continue;
    }
    if (c == '(') ++depth;
    if (c == ')' && --depth == 0) return i + 1;
    ++i;
  }
  return i;
}

// A tag pair "[Name "value"]"; the value keeps \" and \\ unescaped.
size_t ReadTag(std::string_view text, size_t i, std::string& name, std::string& value) {
  ++i;
  while (i < text.size() && IsSpace(text[i])) ++i;
  while (i < text.size() && !IsSpace(text[i]) && text[i] != '"' && text[i] != ']') name += text[i++];
  while (i < text.size() && text[i] != '"' && text[i] != ']') ++i;
  if (i < text.size() && text[i] == '"') {
    ++i;
    while (i < text.size() && text[i] != '"') {
      if (text[i] == '\\' && i + 1 < text.size()) ++i;
      value += text[i++];
    }
  }
  return SkipPast(text, i, ']');
}

// "12.", "12..." and "12.e4" lose their number.
std::string_view WithoutNumber(std::string_view token) {
  size_t i = 0;
  while (i < token.size() && IsDigit(token[i])) ++i;
  if (i == 0 || i == token.size() || token[i] != '.') return token;
  while (i < token.size() && token[i] == '.') ++i;
  return token.substr(i);
}

}  // namespace

TPgnGame ReadFirstPgnGame(std::string_view text) {
  TPgnGame game;
  size_t i = 0;
  bool atLineStart = true;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '\n') {
      atLineStart = true;
      ++i;
      continue;
    }
    if (IsSpace(c)) {
      ++i;
      continue;
    }
    const bool lineStart = atLineStart;
    atLineStart = false;
    if (c == '%' && lineStart) {
      i = SkipPast(text, i, '\n');
      atLineStart = true;
      continue;
    }
    if (c == ';') {
      i = SkipPast(text, i, '\n');
      atLineStart = true;
      continue;
    }
    if (c == '{') {
      i = SkipPast(text, i, '}');
      continue;
    }
    if (c == '(') {
      i = SkipVariation(text, i);
      continue;
    }
    if (c == ')' || c == '}' || c == ']') {
      ++i;
      continue;
    }
    if (c == '$') {
      ++i;
      while (i < text.size() && IsDigit(text[i])) ++i;
      continue;
    }
    if (c == '[') {
      if (!game.Moves.empty()) break;  // the next game's tags
      std::string name, value;
      i = ReadTag(text, i, name, value);
      game.Found = true;
      if (name == "FEN") {
        game.HasFen = true;
        game.Fen = value;
      }
      game.Tags.emplace_back(std::move(name), std::move(value));
      continue;
    }
    size_t end = i;
    while (end < text.size() && !IsSpace(text[end]) && TokenEnds.find(text[end]) == std::string_view::npos) ++end;
    const std::string_view token = text.substr(i, end - i);
    i = end;
    if (IsResult(token)) {
      game.Found = true;
      game.Result = token;
      break;
    }
    const std::string_view move = WithoutNumber(token);
    if (move.empty() || (IsDigit(move[0]) && move.find_first_not_of("0123456789.") == std::string_view::npos)) continue;
    game.Found = true;
    game.Moves.emplace_back(move);
  }
  return game;
}
