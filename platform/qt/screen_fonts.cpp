#include "platform/qt/screen_fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHash>
#include <QRawFont>
#include <QString>

#include <algorithm>
#include <cmath>
#include <future>

#ifdef ZORVI_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace {

constexpr const char* FontFiles[] = {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf"};

QString Text(const char* text) { return QString::fromUtf8(text); }

std::future<void>& ConfigLoad() {
  static std::future<void> load;
  return load;
}

}  // namespace

// fontconfig's first call reads its whole configuration, milliseconds of
// XML. It is thread-safe, and Qt's font database uses the configuration it
// makes; no Qt font object is touched off the GUI thread.
void PreloadScreenFonts() {
#ifdef ZORVI_HAVE_FONTCONFIG
  static const bool started = [] {
    ConfigLoad() = std::async(std::launch::async, [] { FcInit(); });
    return true;
  }();
  (void)started;
#endif
}

bool LoadScreenFonts() {
  static const bool loaded = [] {
    if (ConfigLoad().valid()) ConfigLoad().wait();
    bool any = false;
    for (const char* file : FontFiles) any = QFontDatabase::addApplicationFont(Text(file)) >= 0 || any;
    return any;
  }();
  return loaded;
}

namespace {

// A big-endian 16-bit word of a font table at a byte offset; 0 past its
// end. Read by at(), which reads the table's own bytes: constData() of an
// empty table is a one-byte string, which GCC's bounds check then holds
// against every constant offset, sizes checked or not.
int TableWord(const QByteArray& table, qsizetype at) {
  if (at < 0 || at + 2 > table.size()) return 0;
  return int(static_cast<unsigned char>(table.at(at))) << 8 | int(static_cast<unsigned char>(table.at(at + 1)));
}

// Ems per pixel of cell height. A font asked for by its cell height gets the
// em of a Windows font of that cell: cell x units per em / (Windows ascent +
// descent), from the font's OS/2 table; without one, Qt's own line height.
double EmPerCell(const QFont& font) {
  const QRawFont raw = QRawFont::fromFont(font);
  const QByteArray os2 = raw.fontTable("OS/2"), head = raw.fontTable("head");
  if (os2.size() >= 78 && head.size() >= 20) {
    const int unitsPerEm = TableWord(head, 18);
    const int cell = TableWord(os2, 74) + TableWord(os2, 76);
    if (unitsPerEm > 0 && cell > 0) return double(unitsPerEm) / cell;
  }
  QFont probe(font);
  probe.setPixelSize(100);
  return 100.0 / std::max(1, QFontMetrics(probe).height());
}

// The ascent of a Windows font in ems: its OS/2 table's Windows ascent per
// em; 0 without one.
double WindowsAscentPerEm(const QFont& font) {
  const QRawFont raw = QRawFont::fromFont(font);
  const QByteArray os2 = raw.fontTable("OS/2"), head = raw.fontTable("head");
  if (os2.size() < 78 || head.size() < 20) return 0;
  const int unitsPerEm = TableWord(head, 18);
  return unitsPerEm > 0 ? double(TableWord(os2, 74)) / unitsPerEm : 0;
}

QFont Face(const char* face) {
  LoadScreenFonts();
  static QHash<QString, QFont> cache;
  const QString key = Text(face);
  const auto found = cache.constFind(key);
  if (found != cache.constEnd()) return *found;
  QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  if (face != nullptr && *face != 0) {
    QFont asked(Text(face));
    asked.setStyleHint(QFont::SansSerif);
    if (QFontInfo(asked).family().compare(Text(face), Qt::CaseInsensitive) == 0) font = asked;
  }
  font.setWeight(QFont::Normal);
  cache.insert(key, font);
  return font;
}

QFont SizedFont(const char* face, double cellPixels) {
  QFont font = Face(face);
  static QHash<QString, double> ems;
  const QString family = font.family();
  if (!ems.contains(family)) ems.insert(family, EmPerCell(font));
  font.setPixelSize(std::max(1, int(std::lround(cellPixels * ems.value(family)))));
  return font;
}

}  // namespace

QFont ResolveFont(const char* face, int cellHeight) {
  if (cellHeight <= 0) return Face(face);
  return SizedFont(face, cellHeight);
}

namespace {

// The line's advance up to its last visible character.
double InkEnd(const QFont& font, const QString& line) {
  qsizetype end = line.size();
  while (end > 0 && line.at(end - 1).isSpace()) --end;
  return QFontMetricsF(font).horizontalAdvance(line.left(end));
}

}  // namespace

QFont FittedFont(const QFont& font, const QString& line, int width) {
  const double ink = InkEnd(font, line);
  if (ink <= width) return font;
  // The advance shrinks about in proportion; the glyphs' rounding may need
  // a step or two more.
  QFont narrowed(font);
  int stretch = std::max(1, int(std::floor(100.0 * width / ink)));
  narrowed.setStretch(stretch);
  while (stretch > 1 && InkEnd(narrowed, line) > width) narrowed.setStretch(--stretch);
  return narrowed;
}

QFont ScreenFont(const TFontStyle& font, double scale) {
  QFont sized = SizedFont(font.Face, (font.Height > 0 ? font.Height : DefaultFontHeight) * scale);
  if (font.Weight >= BoldWeight) sized.setWeight(QFont::Bold);
  return sized;
}

int CellAscent(const QFont& font) {
  static QHash<QString, double> ascents;
  const QString family = font.family();
  if (!ascents.contains(family)) ascents.insert(family, WindowsAscentPerEm(font));
  const double perEm = ascents.value(family);
  if (perEm <= 0 || font.pixelSize() <= 0) return QFontMetrics(font).ascent();
  return int(std::lround(perEm * font.pixelSize()));
}
