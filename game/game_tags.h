// The tags of a game record that a loaded game brings with it: the seven of
// the PGN roster, each empty when the game does not give it.
#pragma once

#include <string>

struct TGameTags {
  std::string Event, Site, Date, Round, White, Black, Result;

  bool Any() const {
    return !(Event.empty() && Site.empty() && Date.empty() && Round.empty() && White.empty() && Black.empty() &&
             Result.empty());
  }
};
