/*
 * Runs a practice session and decides when each position comes back. The session's constructor
 * queues the due positions and then a limited number of new ones; Current shows the front, and
 * Solved or Failed takes it off, updates its card and notes its key. A failed position rejoins at
 * the back, so the queue empties only once every queued position has been solved. Changed hands
 * out the touched cards, and the day functions turn dates into the day numbers the cards are
 * scheduled by, and back.
 */
#include "review/practice_schedule.h"

#include <algorithm>
#include <cstdio>

void RecordSolved(TPracticeCard& card, int32_t today) {
  // A first try solved goes to the first box, and so does the retry of one
  // failed the same day; any other a box up.
  const bool fresh =
      card.Last == TPracticeResult::None || (card.Last == TPracticeResult::Failed && card.LastDay == today);
  // Boxes count from 1, and a solve in the top one stays there. A card failed on day 10 sits in
  // box 1: solved on day 10 it remains there, solved on day 11 it moves to box 2.
  card.Box = fresh ? 1 : std::min(card.Box + 1, PracticeBoxCount);
  card.Due = today + BoxDays[card.Box - 1];
  card.Last = TPracticeResult::Solved;
  card.LastDay = today;
  ++card.Solved;
}

void RecordFailed(TPracticeCard& card, int32_t today) {
  card.Box = 1;
  card.Due = today;
  card.Last = TPracticeResult::Failed;
  card.LastDay = today;
  ++card.Failed;
}

TPracticeCard* TPracticeState::Find(std::string_view key) {
  for (TPracticeCard& card : Cards)
    if (card.Key == key) return &card;
  return nullptr;
}

const TPracticeCard* TPracticeState::Find(std::string_view key) const {
  return const_cast<TPracticeState*>(this)->Find(key);
}

void TPracticeState::Put(const TPracticeCard& card) {
  if (TPracticeCard* known = Find(card.Key)) *known = card;
  else Cards.push_back(card);
}

TPracticeSession::TPracticeSession(std::vector<TPracticePosition> positions, TPracticeState state, int32_t today,
                                   int newLimit)
    : Positions(std::move(positions)), Cards(std::move(state)), Day(today) {
  std::vector<size_t> due, fresh;
  // A position with a card that is not yet due joins neither list.
  for (size_t i = 0; i < Positions.size(); ++i) {
    const TPracticeCard* card = Cards.Find(Positions[i].Key);
    if (card == nullptr) fresh.push_back(i);
    else if (card->Due <= today) due.push_back(i);
  }
  // The longest overdue first, the lower box first among them.
  std::stable_sort(due.begin(), due.end(), [this](size_t a, size_t b) {
    const TPracticeCard& x = *Cards.Find(Positions[a].Key);
    const TPracticeCard& y = *Cards.Find(Positions[b].Key);
    return x.Due != y.Due ? x.Due < y.Due : x.Box < y.Box;
  });
  std::stable_sort(fresh.begin(), fresh.end(),
                   [this](size_t a, size_t b) { return Positions[a].Badness > Positions[b].Badness; });
  // Only new positions are limited; a negative limit counts as 0.
  if (fresh.size() > size_t(std::max(0, newLimit))) fresh.resize(size_t(std::max(0, newLimit)));
  Queue.assign(due.begin(), due.end());
  Queue.insert(Queue.end(), fresh.begin(), fresh.end());
}

const TPracticePosition* TPracticeSession::Current() const {
  return Queue.empty() ? nullptr : &Positions[Queue.front()];
}

void TPracticeSession::Solved() { Record(true); }

void TPracticeSession::Failed() { Record(false); }

void TPracticeSession::Record(bool solved) {
  if (Queue.empty()) return;
  const size_t index = Queue.front();
  Queue.pop_front();
  const std::string& key = Positions[index].Key;
  TPracticeCard card;
  if (const TPracticeCard* known = Cards.Find(key)) card = *known;
  card.Key = key;
  if (solved) {
    RecordSolved(card, Day);
  } else {
    RecordFailed(card, Day);
    // The retry falls on the same session day, so a solve then leads to box 1.
    Queue.push_back(index);
  }
  Cards.Put(card);
  if (std::find(ChangedKeys.begin(), ChangedKeys.end(), key) == ChangedKeys.end()) ChangedKeys.push_back(key);
}

TPracticeSummary TPracticeSession::Summary() const {
  TPracticeSummary s;
  for (const TPracticeCard& card : Cards.Cards) {
    if (card.Last == TPracticeResult::Solved && card.LastDay == Day) ++s.SolvedToday;
    if (card.Box >= 1 && card.Box <= PracticeBoxCount) ++s.Boxes[card.Box - 1];
  }
  // Counts what is left in the queue, new positions and retries included, not the cards by date.
  s.Due = int(Queue.size());
  return s;
}

std::vector<TPracticeCard> TPracticeSession::Changed() const {
  std::vector<TPracticeCard> changed;
  // Find cannot give null: Record puts the card before it notes the key, and no card is removed.
  for (const std::string& key : ChangedKeys) changed.push_back(*Cards.Find(key));
  return changed;
}

// Howard Hinnant's days_from_civil and civil_from_days, for the proleptic
// Gregorian calendar.
int32_t DayOfDate(int year, int month, int day) {
  // The year is taken to start in March, so the leap day comes last. For 1970-01-01 y is 1969, era
  // 4, yoe 369, doy 306 and doe 135080, which makes day 0.
  const int y = year - (month <= 2 ? 1 : 0);
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = y - era * 400;
  const int doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

std::string DayText(int32_t day) {
  const int z = day + 719468;
  const int era = (z >= 0 ? z : z - 146096) / 146097;
  const int doe = z - era * 146097;
  const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int mp = (5 * doy + 2) / 153;
  const int d = doy - (153 * mp + 2) / 5 + 1;
  const int m = mp < 10 ? mp + 3 : mp - 9;
  const int y = yoe + era * 400 + (m <= 2 ? 1 : 0);
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", y, m, d);
  return text;
}

bool ParseDay(std::string_view text, int32_t& day) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  int fields[3] = {};
  const size_t starts[3] = {0, 5, 8}, lengths[3] = {4, 2, 2};
  for (int f = 0; f < 3; ++f) {
    for (size_t k = 0; k < lengths[f]; ++k) {
      const char c = text[starts[f] + k];
      if (c < '0' || c > '9') return false;
      fields[f] = fields[f] * 10 + (c - '0');
    }
  }
  if (fields[1] < 1 || fields[1] > 12 || fields[2] < 1 || fields[2] > 31) return false;
  // 2027-02-30 becomes the day of 2027-03-02, whose text differs, so the answer is false; day has
  // been written by then all the same.
  day = DayOfDate(fields[0], fields[1], fields[2]);
  // 2027-02-30 is no day.
  return DayText(day) == text;
}
