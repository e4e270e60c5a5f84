// Spaced repetition of the practice positions (Leitner's boxes): a solved
// position moves up a box and comes back after that box's days; a failed
// one goes back to the first box and comes again at the session's end. A
// session gives the due positions first, then the worst new ones.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "review/practice_positions.h"

constexpr int PracticeBoxCount = 5;
// The days after which a position solved into box 1..5 comes back.
constexpr int32_t BoxDays[PracticeBoxCount] = {1, 3, 7, 21, 60};
// New positions a session brings besides the due ones.
constexpr int NewPerSession = 10;

enum class TPracticeResult : uint8_t { None, Solved, Failed };

// A position tried at least once. Days count from 1970-01-01.
struct TPracticeCard {
  std::string Key;  // TPracticePosition::Key
  int32_t Box = 1;  // 1..PracticeBoxCount
  int32_t Due = 0;  // the day it comes back
  TPracticeResult Last = TPracticeResult::None;
  int32_t LastDay = 0;  // the day of the last try
  int32_t Solved = 0, Failed = 0;
  bool operator==(const TPracticeCard&) const = default;
};

void RecordSolved(TPracticeCard& card, int32_t today);
void RecordFailed(TPracticeCard& card, int32_t today);

// Every card, and the lines of the state file that could not be read,
// kept as they were so that nothing is dropped on a guess.
struct TPracticeState {
  std::vector<TPracticeCard> Cards;
  std::vector<std::string> Kept;
  TPracticeCard* Find(std::string_view key);
  const TPracticeCard* Find(std::string_view key) const;
  // Replaces the card of the same key, or adds it.
  void Put(const TPracticeCard& card);
};

struct TPracticeSummary {
  int SolvedToday = 0;
  int Due = 0;  // positions of the session still to do
  int Boxes[PracticeBoxCount] = {};
};

class TPracticeSession {
 public:
  TPracticeSession(std::vector<TPracticePosition> positions, TPracticeState state, int32_t today,
                   int newLimit = NewPerSession);
  // The position to try now; none when the session is done.
  const TPracticePosition* Current() const;
  // The current position's result: it is scheduled and the next comes.
  void Solved();
  void Failed();
  TPracticeSummary Summary() const;
  const TPracticeState& State() const { return Cards; }
  // The cards tried in this session, as they are now.
  std::vector<TPracticeCard> Changed() const;
  int32_t Today() const { return Day; }

 private:
  void Record(bool solved);
  std::vector<TPracticePosition> Positions;
  TPracticeState Cards;
  int32_t Day;
  std::deque<size_t> Queue;  // indices into Positions
  std::vector<std::string> ChangedKeys;
};

// Day numbers and their ISO dates ("2027-01-05"); ParseDay is false for any
// other text.
int32_t DayOfDate(int year, int month, int day);
std::string DayText(int32_t day);
bool ParseDay(std::string_view text, int32_t& day);
