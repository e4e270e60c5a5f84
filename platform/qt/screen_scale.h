// The mapping between the handheld's screen (logical pixels) and the
// display's pixels: one factor for both axes. A logical edge x lies at the
// device edge round(x * factor), so every logical pixel covers whole device
// pixels and adjacent rectangles meet without gaps or overlap.
#pragma once

#include <QRect>
#include <QSize>

#include "ui/window_system.h"

struct TScreenScale {
  double Factor = 1.0;

  int Edge(int logical) const;
  QRect DeviceRect(const TRect& rect) const;
  QSize DeviceSize(QSize logical) const;
  // The logical pixel that covers the device coordinate.
  int Logical(double device) const;
  // The largest factor at which the logical screen fits the room.
  static TScreenScale Fit(QSize logical, QSize room);
};
