// A PGN file read game by game: the text of one game at a time, so that a
// file of any size is read in bounded memory.
#pragma once

#include <cstddef>
#include <istream>
#include <string>

constexpr size_t MaxPgnGameBytes = size_t(4) << 20;

class TPgnGameReader {
 public:
  explicit TPgnGameReader(std::istream& in) : In(in) {}
  // The next game's text (its tags, then its moves); false at the end of
  // the input. A game longer than MaxPgnGameBytes is cut there and TooLong
  // says so.
  bool Next(std::string& text);
  bool TooLong() const { return Cut; }
  // The bytes read from the input so far.
  size_t BytesRead() const { return Consumed; }

 private:
  bool ReadLine(std::string& line);
  std::istream& In;
  std::string Pending;  // the tag line that begins the next game
  bool HasPending = false;
  bool Cut = false;
  size_t Consumed = 0;
};
