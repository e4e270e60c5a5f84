// Makes the two picture strips of the board from an SVG piece set: 26
// square pictures each (rook, bishop, pawn, knight, king, queen for white and
// black on a light and on a dark square, then the two plain squares), 30 and
// 21 pixels square, anti-aliased onto the squares' own colours.
//
//   make_pieces SVG_FOLDER OUT_SOURCE [OUT_PNG_PREFIX [OUT_ICON]]
//
// SVG_FOLDER holds wr.svg, wb.svg, ..., bq.svg. OUT_SOURCE receives the C++
// source of the strips (rows bottom first, words 0x00RRGGBB); the optional
// PNG prefix gets a preview of each strip, and OUT_ICON the program's icon
// (a white knight on a dark square, 64 pixels).
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int SpriteCount = 26;
constexpr unsigned LightSquare = 0xF0DCC8;
constexpr unsigned DarkSquare = 0xC88C46;
// Groups in strip order; the empty square is the seventh group.
constexpr const char* GroupLetters[6] = {"r", "b", "p", "n", "k", "q"};
// Each sprite is drawn this many times larger and averaged down.
constexpr int Oversample = 8;
// Share of the square the piece fills, per sprite size: at 21 pixels a
// slightly larger piece keeps the shapes readable.
constexpr double FillLarge = 1.0;
constexpr double FillSmall = 1.06;

QImage RenderSprite(QSvgRenderer* piece, unsigned square, int size, double fill) {
  const int big = size * Oversample;
  QImage canvas(big, big, QImage::Format_RGB32);
  canvas.fill(QColor::fromRgb(square));
  if (piece != nullptr) {
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const double side = big * fill;
    const double offset = (big - side) / 2;
    piece->render(&painter, QRectF(offset, offset, side, side));
  }
  QImage sprite(size, size, QImage::Format_RGB32);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      unsigned r = 0, g = 0, b = 0;
      for (int dy = 0; dy < Oversample; ++dy) {
        const QRgb* row = reinterpret_cast<const QRgb*>(canvas.constScanLine(y * Oversample + dy));
        for (int dx = 0; dx < Oversample; ++dx) {
          const QRgb c = row[x * Oversample + dx];
          r += qRed(c);
          g += qGreen(c);
          b += qBlue(c);
        }
      }
      const unsigned n = Oversample * Oversample;
      sprite.setPixel(x, y, qRgb((r + n / 2) / n, (g + n / 2) / n, (b + n / 2) / n));
    }
  }
  // The plain squares must keep their exact colours.
  if (piece == nullptr) sprite.fill(QColor::fromRgb(square));
  return sprite;
}

QImage RenderStrip(std::vector<QSvgRenderer*>& pieces, int size, double fill) {
  QImage strip(size * SpriteCount, size, QImage::Format_RGB32);
  QPainter painter(&strip);
  for (int k = 0; k < SpriteCount; ++k) {
    const int group = k / 4, variant = k % 4;
    QSvgRenderer* piece = nullptr;
    unsigned square = (variant & 1) ? DarkSquare : LightSquare;
    if (group < 6) piece = pieces[group * 2 + (variant >> 1)];
    painter.drawImage(k * size, 0, RenderSprite(piece, square, size, fill));
  }
  return strip;
}

void WriteArray(FILE* out, const char* name, const QImage& strip) {
  std::fprintf(out, "const uint32_t %s[%d] = {\n", name, strip.width() * strip.height());
  int column = 0;
  // Bottom row first, as the board bitmap stores its rows.
  for (int y = strip.height() - 1; y >= 0; --y) {
    for (int x = 0; x < strip.width(); ++x) {
      std::fprintf(out, "%s0x%06X,", column == 0 ? "  " : " ", unsigned(strip.pixel(x, y) & 0xFFFFFF));
      if (++column == 10) {
        std::fputc('\n', out);
        column = 0;
      }
    }
  }
  if (column != 0) std::fputc('\n', out);
  std::fprintf(out, "};\n\n");
}

QImage RenderIcon(QSvgRenderer* knight) {
  constexpr int Side = 64;
  QImage icon(Side, Side, QImage::Format_ARGB32);
  icon.fill(Qt::transparent);
  QPainter painter(&icon);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor::fromRgb(LightSquare), 3));
  painter.setBrush(QColor::fromRgb(DarkSquare));
  painter.drawRoundedRect(QRectF(1.5, 1.5, Side - 3, Side - 3), 10, 10);
  knight->render(&painter, QRectF(4, 3, Side - 8, Side - 8));
  return icon;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc < 3) {
    std::fprintf(stderr, "usage: make_pieces SVG_FOLDER OUT_SOURCE [OUT_PNG_PREFIX]\n");
    return 2;
  }
  const std::string folder = argv[1];
  std::vector<QSvgRenderer*> pieces;
  for (const char* letter : GroupLetters) {
    for (const char* colour : {"w", "b"}) {
      const std::string path = folder + "/" + colour + letter + ".svg";
      auto* renderer = new QSvgRenderer(QString::fromStdString(path), &app);
      if (!renderer->isValid()) {
        std::fprintf(stderr, "make_pieces: cannot read %s\n", path.c_str());
        return 1;
      }
      pieces.push_back(renderer);
    }
  }
  const QImage large = RenderStrip(pieces, 30, FillLarge);
  const QImage small = RenderStrip(pieces, 21, FillSmall);

  FILE* out = std::fopen(argv[2], "w");
  if (out == nullptr) {
    std::fprintf(stderr, "make_pieces: cannot write %s\n", argv[2]);
    return 1;
  }
  std::fprintf(out,
               "// The board's picture strips, made by tools/pieces/make_pieces from the\n"
               "// piece set named in data/README.md. Do not edit by hand.\n"
               "#include \"ui/piece_strips.h\"\n\n");
  WriteArray(out, "LargeStrip", large);
  WriteArray(out, "SmallStrip", small);
  const bool written = std::fclose(out) == 0;
  if (argc > 3) {
    large.save(QString::fromLocal8Bit(argv[3]) + "_30.png");
    small.save(QString::fromLocal8Bit(argv[3]) + "_21.png");
  }
  if (argc > 4) RenderIcon(pieces[3 * 2]).save(QString::fromLocal8Bit(argv[4]));
  return written ? 0 : 1;
}
