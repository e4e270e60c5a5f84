#include "platform/qt/screen_canvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygonF>
#include <QString>

#include <cstring>

#include "core/invariant.h"
#include "platform/qt/screen_fonts.h"
#include "ui/layout.h"

namespace {

constexpr QRgb White = 0xFFFFFFFF;

QString Unicode(const std::string& text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

}  // namespace

void ScreenCanvas::SetLogical(QSize logical) {
  LogicalSize = logical;
  Pixels = QImage();
  MenFactor = 0;
}

void ScreenCanvas::Expect(double factor) {
  TScreenScale scale;
  scale.Factor = factor;
  if (factor > 0 && factor != MenFactor) PrepareMen(scale);
}

// Every size a board square takes at that scale (at a fractional scale the
// columns and rows differ by a pixel).
void ScreenCanvas::PrepareMen(const TScreenScale& scale) {
  Pictures.Clear();
  MenFactor = scale.Factor;
  const TBoardLayout board = ComputeLayout(LogicalSize.width(), LogicalSize.height());
  const int width = board.Width / 8, height = board.Height / 8;
  for (int f = 0; f < 8; ++f) {
    const int left = board.Left + f * width;
    for (int r = 0; r < 8; ++r) {
      const int top = board.Top + r * height;
      Pictures.Prepare(scale.DeviceRect({left, top, left + width, top + height}).size());
    }
  }
}

bool ScreenCanvas::Fit(QSize room) {
  const TScreenScale scale = TScreenScale::Fit(LogicalSize, room);
  const QSize size = scale.DeviceSize(LogicalSize);
  if (size.isEmpty()) return false;
  if (!Pixels.isNull() && scale.Factor == CurrentScale.Factor && size == Pixels.size()) return false;
  if (scale.Factor != MenFactor) PrepareMen(scale);
  CurrentScale = scale;
  Pixels = QImage(size, QImage::Format_RGB32);
  Pixels.fill(White);
  return true;
}

// A bitmap is enlarged pixel for pixel: its pixels are the picture.
void ScreenCanvas::Blit(int x, int y, int width, int height, const uint8_t* pixels, int stride) {
  if (Pixels.isNull() || width <= 0 || height <= 0) return;
  QImage bitmap(width, height, QImage::Format_RGB32);
  for (int row = 0; row < height; ++row) {
    QRgb* line = reinterpret_cast<QRgb*>(bitmap.scanLine(height - 1 - row));  // rows are stored bottom first
    const uint8_t* p = pixels + size_t(row) * size_t(stride);
    for (int col = 0; col < width; ++col, p += 3) line[col] = qRgb(p[2], p[1], p[0]);
  }
  QPainter painter(&Pixels);
  painter.drawImage(CurrentScale.DeviceRect({x, y, x + width, y + height}), bitmap);
}

// A square's picture is opaque and of the canvas's format, so drawing it is
// copying its rows; a painter for each of the 64 squares would cost more
// than the copy.
void ScreenCanvas::Square(const TRect& rect, const TSquareLook& look) {
  const QRect place = CurrentScale.DeviceRect(rect);
  if (Pixels.isNull() || place.isEmpty()) return;
  const QImage& square = Pictures.Square(place.size(), look);
  ZORVI_ASSERT(square.format() == Pixels.format());
  const QRect area = place.intersected(Pixels.rect());
  if (area.isEmpty()) return;
  uchar* target = Pixels.bits();
  const qsizetype stride = Pixels.bytesPerLine();
  const size_t left = size_t(area.left() - place.left()) * sizeof(QRgb), bytes = size_t(area.width()) * sizeof(QRgb);
  for (int y = area.top(); y <= area.bottom(); ++y)
    std::memcpy(target + y * stride + area.left() * qsizetype(sizeof(QRgb)),
                square.constScanLine(y - place.top()) + left, bytes);
}

void ScreenCanvas::Man(const TRect& rect, uint8_t piece, int32_t theme) {
  const QRect place = CurrentScale.DeviceRect(rect);
  if (Pixels.isNull() || place.isEmpty()) return;
  QPainter painter(&Pixels);
  painter.drawImage(place.topLeft(), Pictures.Man(place.size(), piece, theme));
}

void ScreenCanvas::Fill(const TRect& rect, uint32_t colour) {
  if (Pixels.isNull()) return;
  QPainter painter(&Pixels);
  painter.fillRect(CurrentScale.DeviceRect(rect), QColor::fromRgb(colour));
}

void ScreenCanvas::Shade(const TRect& rect, uint32_t colour, int opacity) {
  if (Pixels.isNull()) return;
  QColor shade = QColor::fromRgb(colour);
  shade.setAlpha(opacity);
  QPainter painter(&Pixels);
  painter.fillRect(CurrentScale.DeviceRect(rect), shade);
}

// Smoothed at the display's resolution: the corners are scaled, not the
// shape drawn small and enlarged.
void ScreenCanvas::Polygon(const TPoint* points, int count, uint32_t colour) {
  if (Pixels.isNull() || count < 3) return;
  QPolygonF shape;
  const double factor = CurrentScale.Factor / PointUnit;
  for (int i = 0; i < count; ++i) shape << QPointF(points[i].X * factor, points[i].Y * factor);
  QPainter painter(&Pixels);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor::fromRgb(colour));
  painter.drawPolygon(shape);
}

void ScreenCanvas::Text(const std::string& text, const TRect& rect, uint32_t align, const TFontStyle& font) {
  const QRect clip = CurrentScale.DeviceRect(rect);
  if (Pixels.isNull() || clip.isEmpty()) return;
  const QFont chosen = ScreenFont(font, CurrentScale.Factor);
  QPainter painter(&Pixels);
  painter.setClipRect(clip);
  painter.setPen(Qt::black);
  // Lines are cells of the font's height in screen pixels, whatever the
  // display font's own line height: a cell covers at every scale what it
  // covers on the screen.
  const int cell = font.Height > 0 ? font.Height : DefaultFontHeight;
  int top = rect.Top;
  // The opaque ground covers the text itself, so its blanks erase what was there.
  for (const QString& line : Unicode(text).split(QStringLiteral("\r\n"))) {
    const QFont lineFont = (align & TextFit) ? FittedFont(chosen, line, clip.width()) : chosen;
    const QFontMetrics metrics(lineFont);
    painter.setFont(lineFont);
    const int width = metrics.horizontalAdvance(line);
    int x = clip.left();
    if ((align & TextAlignMask) == TextCentre) x = clip.left() + (clip.width() - width) / 2;
    else if ((align & TextAlignMask) == TextRight) x = clip.left() + clip.width() - width;
    const int y = CurrentScale.Edge(top), bottom = CurrentScale.Edge(top + cell);
    painter.fillRect(QRect(x, y, width, bottom - y), Qt::white);
    painter.drawText(x, y + CellAscent(lineFont), line);
    top += cell;
  }
}

// Anti-aliased over what is there, its glyphs placed at device pixels.
void ScreenCanvas::Label(const std::string& text, const TRect& rect, uint32_t colour, uint32_t align,
                         const TFontStyle& font) {
  const QRect clip = CurrentScale.DeviceRect(rect);
  if (Pixels.isNull() || clip.isEmpty()) return;
  QPainter painter(&Pixels);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setFont(ScreenFont(font, CurrentScale.Factor));
  painter.setPen(QColor::fromRgb(colour));
  painter.setClipRect(clip);
  Qt::Alignment flags = (align & TextBottom) ? Qt::AlignBottom : Qt::AlignTop;
  if ((align & TextAlignMask) == TextCentre) flags |= Qt::AlignHCenter;
  else if ((align & TextAlignMask) == TextRight) flags |= Qt::AlignRight;
  else flags |= Qt::AlignLeft;
  painter.drawText(clip, int(flags), Unicode(text));
}
