// The tags of a game record that a loaded game brings with it: the seven of
// the PGN roster, each empty when the game does not give it.
#pragma once

#include <string>
#include <utility>
#include <vector>

// Tags by name and value, in their order, the values as read (unescaped).
using TPgnTags = std::vector<std::pair<std::string, std::string>>;

struct TGameTags {
  std::string Event, Site, Date, Round, White, Black, Result;

  bool Any() const {
    return !(Event.empty() && Site.empty() && Date.empty() && Round.empty() && White.empty() && Black.empty() &&
             Result.empty());
  }
};
