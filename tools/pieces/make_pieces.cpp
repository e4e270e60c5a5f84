// Makes the program's icon from the piece set: a white knight on a dark
// rounded square, 64 pixels (window and about box).
//
//   make_pieces SVG_FOLDER OUT_ICON
//
// SVG_FOLDER holds wn.svg (the set of data/pieces, see data/README.md). The
// board draws its men from the same files at run time.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>
#include <string>

namespace {

constexpr unsigned LightSquare = 0xF0DCC8;
constexpr unsigned DarkSquare = 0xC88C46;
constexpr int Side = 64;

QImage RenderIcon(QSvgRenderer& knight) {
  QImage icon(Side, Side, QImage::Format_ARGB32);
  icon.fill(Qt::transparent);
  QPainter painter(&icon);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor::fromRgb(LightSquare), 3));
  painter.setBrush(QColor::fromRgb(DarkSquare));
  painter.drawRoundedRect(QRectF(1.5, 1.5, Side - 3, Side - 3), 10, 10);
  knight.render(&painter, QRectF(4, 3, Side - 8, Side - 8));
  return icon;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_pieces SVG_FOLDER OUT_ICON\n");
    return 2;
  }
  const std::string path = std::string(argv[1]) + "/wn.svg";
  QSvgRenderer knight(QString::fromStdString(path));
  if (!knight.isValid()) {
    std::fprintf(stderr, "make_pieces: cannot read %s\n", path.c_str());
    return 1;
  }
  if (!RenderIcon(knight).save(QString::fromLocal8Bit(argv[2]))) {
    std::fprintf(stderr, "make_pieces: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
