/*
 * Rounds edges in one place, so that rectangles, sizes and the reverse lookup agree on where each
 * pixel begins.
 */
#include "platform/qt/screen_scale.h"

#include <algorithm>
#include <cmath>

int TScreenScale::Edge(int logical) const { return int(std::floor(logical * Factor + 0.5)); }

QRect TScreenScale::DeviceRect(const TRect& rect) const {
  const int left = Edge(rect.Left), top = Edge(rect.Top);
  return QRect(left, top, Edge(rect.Right) - left, Edge(rect.Bottom) - top);
}

QSize TScreenScale::DeviceSize(QSize logical) const { return QSize(Edge(logical.width()), Edge(logical.height())); }

int TScreenScale::Logical(double device) const {
  const int pixel = int(std::floor(device));
  // At factor 1.5, device pixel 1 is first estimated as 1; Edge(1) is 2, so it belongs to 0.
  int x = int(std::floor((pixel + 0.5) / Factor));
  // The estimate may be one off where rounding meets; the edges decide.
  while (x > 0 && Edge(x) > pixel) --x;
  while (Edge(x + 1) <= pixel) ++x;
  return x;
}

TScreenScale TScreenScale::Fit(QSize logical, QSize room) {
  // An empty size gives factor 1, not a division by zero.
  if (logical.isEmpty() || room.isEmpty()) return {};
  return {std::min(double(room.width()) / logical.width(), double(room.height()) / logical.height())};
}
