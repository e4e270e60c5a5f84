/*
 * Finds the text between the two marker lines and reads or replaces it. Both public functions use
 * the same search, so they agree on what the region is and leave the markers untouched.
 */
#include "tools/level_table/marked_region.h"

#include <string_view>

#include "core/invariant.h"

namespace {

struct TBounds {
  size_t Start = std::string::npos;  // first character of the content
  size_t Stop = std::string::npos;   // the end marker
};

TBounds Find(const std::string& text) {
  const std::string_view begin = RegionBegin, end = RegionEnd;
  const size_t b = text.find(begin), e = text.find(end);
  // A second search from one past the first hit detects a doubled marker.
  if (b == std::string::npos || e == std::string::npos || text.find(begin, b + 1) != std::string::npos ||
      text.find(end, e + 1) != std::string::npos)
    return {};
  const size_t start = text.find('\n', b);
  // Refuses an end marker that comes before the begin marker or on its line. When start + 1 equals
  // e the region is empty, which is valid.
  if (start == std::string::npos || start + 1 > e) return {};
  return {start + 1, e};
}

}  // namespace

std::optional<std::string> RegionOf(const std::string& text) {
  const TBounds b = Find(text);
  if (b.Start == std::string::npos) return std::nullopt;
  return text.substr(b.Start, b.Stop - b.Start);
}

std::string WithRegion(const std::string& text, const std::string& content) {
  const TBounds b = Find(text);
  ZORVI_ASSERT(b.Start != std::string::npos);
  return text.substr(0, b.Start) + content + text.substr(b.Stop);
}
