/*
 * One table drives both directions: OptionLines prints it for the handshake, and SetOption looks
 * up the sent name in it, reads the value and stores it in TUciOptions. Values that cannot be used
 * as sent are clamped, rounded or refused with a message. Nothing is applied to the engine here;
 * the returned Change tells the caller what is left to do, such as resizing the hash table.
 * UCI_Elo and Level share the Elo field, so the last one accepted decides the strength.
 */
#include "apps/zorvi-engine/uci_options.h"

#include "apps/zorvi-engine/uci_elo.h"
#include "apps/zorvi-engine/uci_text.h"

namespace {

// UCI_Elo's default plays the default level.
constexpr int32_t DefaultUciElo = RatingOfLevel(DefaultElo);
// The default is computed from the rating data, so a change there could push it outside the min
// and max that the UCI_Elo line announces. This stops the build instead.
static_assert(DefaultUciElo >= MeasuredEloMin && DefaultUciElo <= MeasuredEloMax,
              "data/level_strength.tsv must rate the default level within UCI_Elo's range");
// SpinValue's answer to a value that is no number.
constexpr int32_t NoValue = -1;

enum class TOptionKind { Spin, Check, Button, String };

// Min and Max matter for spins only. A check uses Default as 0 or 1, a button uses none of the
// three, and a string takes its default from DefaultBookFile.
struct TOptionEntry {
  const char* Name;
  TOptionKind Kind;
  int32_t Default, Min, Max;
};

// The order is that of the handshake. SetOption picks its branch by the exact Name, so a new entry
// needs a branch there too, or it is accepted without effect.
constexpr TOptionEntry OptionTable[] = {
    {"Hash", TOptionKind::Spin, DefaultHashMB, MinHashMB, MaxHashMB},
    {"Clear Hash", TOptionKind::Button, 0, 0, 0},
    {"OwnBook", TOptionKind::Check, 1, 0, 1},
    {"BookFile", TOptionKind::String, 0, 0, 0},
    {"UCI_LimitStrength", TOptionKind::Check, 0, 0, 1},
    {"UCI_Elo", TOptionKind::Spin, DefaultUciElo, MeasuredEloMin, MeasuredEloMax},
    {"Level", TOptionKind::Spin, DefaultElo, MinElo, MaxElo},
    {"Move Overhead", TOptionKind::Spin, DefaultMoveOverhead, 0, MaxMoveOverhead},
};

std::string OptionLine(const TOptionEntry& o) {
  std::string line = std::string("option name ") + o.Name;
  switch (o.Kind) {
    case TOptionKind::Spin:
      line += " type spin default " + std::to_string(o.Default) + " min " + std::to_string(o.Min) + " max " +
              std::to_string(o.Max);
      break;
    case TOptionKind::Check: line += o.Default ? " type check default true" : " type check default false"; break;
    case TOptionKind::Button: line += " type button"; break;
    case TOptionKind::String: line += std::string(" type string default ") + DefaultBookFile; break;
  }
  return line;
}

// A spin value: clamped to the option's range, with a note when it was not
// a number or not in range.
int32_t SpinValue(const TOptionEntry& o, std::string_view text, int32_t old, std::string& message) {
  const std::string range = " from " + std::to_string(o.Min) + " to " + std::to_string(o.Max);
  int64_t v = 0;
  const TNumber n = ReadNumber(text, o.Min, o.Max, v);
  if (n == TNumber::NotANumber) {
    message = std::string(o.Name) + " needs a number" + range + ", got '" + Printable(text) + "': unchanged";
    // Returning old lets callers assign the result without a test. UCI_Elo passes NoValue as old
    // to learn that nothing usable was sent.
    return old;
  }
  if (n != TNumber::Ok)
    message = std::string(o.Name) + " must be" + range + ", got " + Printable(text) + ": using " + std::to_string(v);
  return int32_t(v);
}

// The trainer's levels go in steps of LevelStep; UCI spins have no step, so
// a value between two levels is rounded to the nearer, the higher on a tie.
int32_t LevelValue(const TOptionEntry& o, std::string_view text, int32_t old, std::string& message) {
  const int32_t v = SpinValue(o, text, old, message);
  // Adding half a step before the integer division rounds to the nearest: with steps of 50, 1824
  // gives 1849 / 50 * 50 = 1800 and 1825 gives 1850. MinElo and MaxElo are multiples of the step,
  // so rounding cannot leave the range.
  const int32_t level = (v + LevelStep / 2) / LevelStep * LevelStep;
  // A message from SpinValue is kept, as it already explains why the value differs.
  if (message.empty() && level != v)
    message = std::string(o.Name) + " goes in steps of " + std::to_string(LevelStep) + ", got " + std::to_string(v) +
              ": using " + std::to_string(level);
  return level;
}

bool CheckValue(const TOptionEntry& o, std::string_view text, bool old, std::string& message) {
  if (EqualNoCase(text, "true")) return true;
  if (EqualNoCase(text, "false")) return false;
  message = std::string(o.Name) + " needs true or false, got '" + Printable(text) + "': unchanged";
  return old;
}

}  // namespace

std::string OptionLines() {
  std::string lines;
  for (const TOptionEntry& o : OptionTable) lines += OptionLine(o) + '\n';
  return lines;
}

TOptionResult SetOption(TUciOptions& options, std::string_view name, std::string_view value) {
  const TOptionEntry* entry = nullptr;
  for (const TOptionEntry& o : OptionTable)
    if (EqualNoCase(name, o.Name)) entry = &o;
  TOptionResult r;
  if (!entry) {
    r.Message = "unknown option '" + Printable(name) + "'";
    return r;
  }
  const std::string_view n = entry->Name;
  r.Change = TOptionChange::Other;
  if (n == "Hash") {
    options.HashMB = SpinValue(*entry, value, options.HashMB, r.Message);
    // Set even when the number was refused; HashMB then still holds the old size.
    r.Change = TOptionChange::Hash;
  } else if (n == "Clear Hash") {
    r.Change = TOptionChange::ClearHash;
  } else if (n == "OwnBook") {
    options.OwnBook = CheckValue(*entry, value, options.OwnBook, r.Message);
  } else if (n == "BookFile") {
    // GUIs send "<empty>" for an empty string: no book at all.
    options.BookFile = value == "<empty>" ? std::string() : std::string(value);
    r.Change = TOptionChange::BookFile;
  } else if (n == "UCI_LimitStrength") {
    options.LimitStrength = CheckValue(*entry, value, options.LimitStrength, r.Message);
  } else if (n == "UCI_Elo") {
    const int32_t elo = SpinValue(*entry, value, NoValue, r.Message);
    // A refused value leaves Elo alone. Otherwise the rating is translated first, because Elo
    // holds a trainer level and not a UCI_Elo rating.
    if (elo != NoValue) {
      const TMeasuredLevel level = LevelForElo(elo);
      options.Elo = level.Level;
      // A message results even on success, to tell which level was chosen; after a clamping note
      // it is joined with "; ".
      r.Message += (r.Message.empty() ? "UCI_Elo " + std::to_string(elo) + " " : std::string("; ")) + LevelNote(level);
    }
  } else if (n == "Level") {
    options.Elo = LevelValue(*entry, value, options.Elo, r.Message);
  } else if (n == "Move Overhead") {
    options.MoveOverhead = SpinValue(*entry, value, options.MoveOverhead, r.Message);
  }
  return r;
}
