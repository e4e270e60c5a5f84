// Makes the desktop icons from an SVG knight: a scalable icon (the knight on
// the board's dark square, as the program's own icon) and PNG renderings of
// it at the sizes desktops look for, in the hicolor theme's layout, and the
// engine's logo for chess GUIs.
//
//   make_icons KNIGHT_SVG OUT_FOLDER [LOGO_PNG]
//
// OUT_FOLDER receives scalable/apps/zorvi.svg and NxN/apps/zorvi.png;
// LOGO_PNG, when given, the logo: the icon in the middle of a 2:1 field,
// the shape GUIs such as xboard show beside the clocks.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

namespace {

constexpr int IconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};
constexpr const char* IconName = "zorvi";
constexpr int LogoWidth = 100;  // the logo size xboard's plugin logos use
constexpr int LogoHeight = 50;

// The frame around the knight, in the 64-unit square the program's icon uses
// (tools/pieces draws the same), square colours of the board.
constexpr const char* IconHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!-- Made by tools/icons/make_icons from the piece set named in data/README.md. -->\n"
    "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"64\" height=\"64\" viewBox=\"0 0 64 64\">\n"
    "  <rect x=\"1.5\" y=\"1.5\" width=\"61\" height=\"61\" rx=\"10\" ry=\"10\" fill=\"#c88c46\" stroke=\"#f0dcc8\" "
    "stroke-width=\"3\"/>\n"
    // The knight's 45-unit drawing placed at (4, 3) in a 56-unit square;
    // a group transform, as Qt Svg draws no nested <svg> viewport.
    "  <g transform=\"translate(4,3) scale(1.24444444)\">\n";
constexpr const char* IconTail = "  </g>\n</svg>\n";

// The drawing inside the knight's outer <svg> element.
bool InnerDrawing(const QByteArray& svg, QByteArray& inner) {
  const qsizetype open = svg.indexOf("<svg");
  const qsizetype openEnd = open < 0 ? -1 : svg.indexOf('>', open);
  const qsizetype close = svg.lastIndexOf("</svg>");
  if (openEnd < 0 || close <= openEnd) return false;
  inner = svg.mid(openEnd + 1, close - openEnd - 1).trimmed();
  return !inner.isEmpty();
}

// The icon drawn into place on a transparent image of width by height.
QImage Rendered(QSvgRenderer& renderer, int width, int height, const QRectF& place) {
  QImage image(width, height, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  renderer.render(&painter, place);
  return image;
}

bool WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size() && file.flush();
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: make_icons KNIGHT_SVG OUT_FOLDER [LOGO_PNG]\n");
    return 2;
  }
  QFile knightFile(QString::fromLocal8Bit(argv[1]));
  QByteArray inner;
  if (!knightFile.open(QIODevice::ReadOnly) || !InnerDrawing(knightFile.readAll(), inner)) {
    std::fprintf(stderr, "make_icons: cannot read an SVG drawing from %s\n", argv[1]);
    return 1;
  }
  const QByteArray icon = QByteArray(IconHead) + "    " + inner + "\n" + IconTail;
  QSvgRenderer renderer(icon);
  if (!renderer.isValid()) {
    std::fprintf(stderr, "make_icons: the composed icon is not valid SVG\n");
    return 1;
  }

  const QDir out(QString::fromLocal8Bit(argv[2]));
  const QString scalable = out.filePath(QStringLiteral("scalable/apps"));
  if (!QDir().mkpath(scalable) || !WriteFile(scalable + "/" + IconName + ".svg", icon)) {
    std::fprintf(stderr, "make_icons: cannot write the scalable icon under %s\n", argv[2]);
    return 1;
  }
  for (const int size : IconSizes) {
    const QImage image = Rendered(renderer, size, size, QRectF(0, 0, size, size));
    const QString folder = out.filePath(QStringLiteral("%1x%1/apps").arg(size));
    if (!QDir().mkpath(folder) || !image.save(folder + "/" + IconName + ".png")) {
      std::fprintf(stderr, "make_icons: cannot write the %dx%d icon under %s\n", size, size, argv[2]);
      return 1;
    }
  }
  if (argc == 4) {
    const QRectF middle((LogoWidth - LogoHeight) / 2.0, 0, LogoHeight, LogoHeight);
    if (!Rendered(renderer, LogoWidth, LogoHeight, middle).save(QString::fromLocal8Bit(argv[3]))) {
      std::fprintf(stderr, "make_icons: cannot write the logo %s\n", argv[3]);
      return 1;
    }
  }
  return 0;
}
