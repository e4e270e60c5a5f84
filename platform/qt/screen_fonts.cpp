#include "platform/qt/screen_fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHash>
#include <QString>

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* FontFiles[] = {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf"};

QString Text(const char* text) { return QString::fromUtf8(text); }

}  // namespace

bool LoadScreenFonts() {
  static const bool loaded = [] {
    bool any = false;
    for (const char* file : FontFiles) any = QFontDatabase::addApplicationFont(Text(file)) >= 0 || any;
    return any;
  }();
  return loaded;
}

QFont ResolveFont(const char* face, int cellHeight) {
  LoadScreenFonts();
  static QHash<QString, QFont> cache;
  const QString key = QStringLiteral("%1/%2").arg(Text(face)).arg(cellHeight);
  const auto found = cache.constFind(key);
  if (found != cache.constEnd()) return *found;

  QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  if (face != nullptr && *face != 0) {
    QFont asked(Text(face));
    asked.setStyleHint(QFont::SansSerif);
    if (QFontInfo(asked).family().compare(Text(face), Qt::CaseInsensitive) == 0) font = asked;
  }
  font.setWeight(QFont::Normal);
  if (cellHeight > 0) {
    int size = cellHeight;
    font.setPixelSize(size);
    while (size > 4 && QFontMetrics(font).height() > cellHeight) font.setPixelSize(--size);
  }
  cache.insert(key, font);
  return font;
}

QFont ScreenFont(const TFontSpec& font, double scale) {
  QFont scaled = ResolveFont(font.Face, font.Height > 0 ? font.Height : DefaultFontHeight);
  scaled.setPixelSize(std::max(1, int(std::lround(scaled.pixelSize() * scale))));
  return scaled;
}
