#include "game/pgn_games.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Whether a comment is still open at the end of line, given whether one was
// open at its start.
bool CommentOpenAfter(const std::string& line, bool open) {
  for (const char c : line) {
    if (open) {
      open = c != '}';
    } else if (c == '{') {
      open = true;
    } else if (c == ';') {
      break;  // the rest of the line is a comment
    }
  }
  return open;
}

}  // namespace

// A line, without its end; one longer than a game can be is cut there, the
// rest of it read and dropped.
bool TPgnGameReader::ReadLine(std::string& line) {
  line.clear();
  bool any = false;
  for (int c = In.get(); c != std::char_traits<char>::eof(); c = In.get()) {
    any = true;
    ++Consumed;
    if (c == '\n') return true;
    if (line.size() < MaxPgnGameBytes) line += char(c);
    else Cut = true;
  }
  return any;
}

bool TPgnGameReader::Next(std::string& text) {
  text.clear();
  Cut = false;
  bool moves = false;    // movetext seen: a tag line now begins the next game
  bool comment = false;  // inside a brace comment
  std::string line;
  if (HasPending) {
    text = Pending + "\n";
    HasPending = false;
  }
  while (ReadLine(line)) {
    size_t first = 0;
    while (first < line.size() && IsBlank(line[first])) ++first;
    if (!comment && first < line.size()) {
      const char c = line[first];
      if (c == '[' && moves) {
        Pending = line;
        HasPending = true;
        return true;
      }
      if (c != '[' && c != '%') moves = true;
    }
    comment = CommentOpenAfter(line, comment);
    if (text.size() + line.size() + 1 > MaxPgnGameBytes) {
      Cut = true;
      continue;
    }
    text += line;
    text += '\n';
  }
  return !text.empty();
}
