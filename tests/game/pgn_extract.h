// Debian's pgn-extract, the outside reader the PGN the programs write is
// checked against.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

// Returns the first match in PATH order, then tries the two standard directories. An empty path
// means that the program is not installed.
inline std::filesystem::path FindPgnExtract() {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(std::string(path ? path : "") + ":/usr/games:/usr/bin");
  std::string dir;
  while (std::getline(dirs, dir, ':'))
    if (!dir.empty() && std::filesystem::exists(std::filesystem::path(dir) / "pgn-extract"))
      return std::filesystem::path(dir) / "pgn-extract";
  return {};
}

// Binary mode keeps the line ends as written. A file that cannot be opened gives an empty string.
inline std::string Slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
