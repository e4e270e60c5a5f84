// The practice state beside the journal: practice.tsv, one line a position
// tried, tab-separated: key, box, due date, last result, last day, times
// solved, times failed. Written whole to a temporary file in the same
// folder, synced, renamed over the old one and the folder synced, under a
// lock; a line that cannot be read is kept as it is, and a file that
// cannot be read whole is never rewritten.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "review/practice_schedule.h"

constexpr const char* PracticeFileName = "practice.tsv";
constexpr const char* PracticeFileHeader = "# Zorvi practice: key, box, due, last, last day, solved, failed";
// A larger file is no state of this program's: it is left alone.
constexpr size_t MaxPracticeFileBytes = size_t(16) << 20;

struct TPracticeFileRead {
  TPracticeState State;
  bool Whole = true;    // false: not read to its end; never written over
  std::string Problem;  // why, for a notice
};

// practice.tsv in the journal's folder.
std::string PracticePathBeside(const std::string& journalPath);
// A missing file is an empty state.
TPracticeFileRead ReadPracticeFile(const std::string& path);
// The cards put into the file as it is on the disk now, read again under
// the lock, so that two trainers keep each other's results. On false error
// says why and the file holds what it held before.
bool SavePracticeCards(const std::string& path, const std::vector<TPracticeCard>& cards, std::string& error);

// One card as a line of the file (no line end), and back; false for a line
// that is not one.
std::string PracticeLine(const TPracticeCard& card);
bool ParsePracticeLine(const std::string& line, TPracticeCard& card);
