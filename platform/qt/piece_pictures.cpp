#include "platform/qt/piece_pictures.h"

#include <QPainter>
#include <QSvgRenderer>
#include <QThreadPool>

#include <algorithm>
#include <array>
#include <atomic>
#include <iterator>

#include "core/invariant.h"
#include "core/types.h"
#include "ui/theme.h"

namespace {

// File letters by piece type (code AND 7); types 0 and 1 are no man.
constexpr char TypeLetters[8] = {0, 0, 'k', 'p', 'n', 'b', 'r', 'q'};

bool IsMan(uint8_t piece) { return TypeLetters[piece & TypeMask] != 0; }

// The men (codes AND 15) in the order the start position's board is painted,
// from White's side: the first frame waits only for the man it paints next.
constexpr uint8_t PaintOrder[] = {
    WhiteRook & 15, WhiteKnight & 15, WhiteBishop & 15, WhiteQueen & 15,  WhiteKing & 15,  WhitePawn & 15,
    BlackPawn & 15, BlackRook & 15,   BlackKnight & 15, BlackBishop & 15, BlackQueen & 15, BlackKing & 15,
};
constexpr size_t ManCount = std::size(PaintOrder);

size_t PaintIndex(uint8_t piece) {
  return size_t(std::find(std::begin(PaintOrder), std::end(PaintOrder), piece & 15) - std::begin(PaintOrder));
}

quint64 SizeKey(QSize size) { return quint64(size.width() & 0xFFF) | quint64(size.height() & 0xFFF) << 12; }

quint64 ManKey(uint8_t piece, QSize size) { return SizeKey(size) | quint64(piece & 15) << 24; }

}  // namespace

// Qt resources of a static library are registered by hand.
static void InitPieceResources() { Q_INIT_RESOURCE(qt_resources); }

PiecePictures::PiecePictures() { InitPieceResources(); }

PiecePictures::~PiecePictures() = default;

void PiecePictures::Clear() {
  // Men still under way finish on their own: waiting for them would hold the window.
  Pending.clear();
  Men.clear();
  Squares.clear();
}

namespace {

// The man alone on a transparent ground, as large as the square's shorter
// side, centred. Each call parses its own renderer: it runs on a worker.
QImage DrawnMan(uint8_t piece, QSize size) {
  QImage man(size, QImage::Format_ARGB32_Premultiplied);
  man.fill(Qt::transparent);
  const QString name = QStringLiteral(":/zorvi/pieces/%1%2.svg")
                           .arg(QLatin1Char((piece & BlackMan) ? 'b' : 'w'))
                           .arg(QLatin1Char(TypeLetters[piece & TypeMask]));
  QSvgRenderer renderer(name);
  if (renderer.isValid()) {
    QPainter painter(&man);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const int side = std::min(size.width(), size.height());
    renderer.render(&painter, QRectF((size.width() - side) / 2.0, (size.height() - side) / 2.0, side, side));
  }
  return man;
}

}  // namespace

// The men of one size, in paint order, each drawn by a task of its own and
// collected on its own; the tasks share the batch, so a batch that nothing
// waits for any more lives until its last task ends.
struct PiecePictures::TBatch {
  std::array<QImage, ManCount> Drawn;
  std::array<std::atomic<bool>, ManCount> Ready{};
  size_t Collected = 0;  // GUI thread only
};

// On Qt's pool, whose threads outlive a batch: a new size costs no
// threads started and ended.
void PiecePictures::Prepare(QSize size) {
  const quint64 key = SizeKey(size);
  if (size.isEmpty() || Pending.count(key) != 0 || Men.contains(ManKey(PaintOrder[0], size))) return;
  auto batch = std::make_shared<TBatch>();
  const auto draw = [batch, size](size_t i) {
    batch->Drawn[i] = DrawnMan(PaintOrder[i], size);
    batch->Ready[i].store(true, std::memory_order_release);
    batch->Ready[i].notify_one();
  };
  // One task starts the others: waking the pool's threads is kept off the GUI thread.
  QThreadPool::globalInstance()->start([draw] {
    for (size_t i = 1; i < ManCount; ++i) QThreadPool::globalInstance()->start([draw, i] { draw(i); });
    draw(0);
  });
  Pending.emplace(key, std::move(batch));
}

void PiecePictures::CollectMan(uint8_t piece, QSize size) {
  Prepare(size);
  const auto pending = Pending.find(SizeKey(size));
  if (pending == Pending.end()) return;
  TBatch& batch = *pending->second;
  const size_t i = PaintIndex(piece);
  ZORVI_ASSERT(i < ManCount);
  batch.Ready[i].wait(false, std::memory_order_acquire);
  Men.insert(ManKey(piece, size), batch.Drawn[i]);
  if (++batch.Collected == ManCount) Pending.erase(pending);
}

const QImage& PiecePictures::Man(uint8_t piece, QSize size) {
  auto found = Men.find(ManKey(piece, size));
  if (found == Men.end()) {
    CollectMan(piece, size);
    found = Men.find(ManKey(piece, size));
  }
  return *found;
}

QImage PiecePictures::Man(QSize size, uint8_t piece, int32_t theme) {
  if (!IsMan(piece)) return {};
  QImage man = Man(piece & 15, size);
  TSquareLook look;
  look.Theme = theme;
  if (PlainTint(look)) return man;
  // The theme turns the colour and keeps the coverage: the premultiplied
  // channels scale alike, so the swaps and the grey commute with them.
  for (int y = 0; y < man.height(); ++y) {
    QRgb* line = reinterpret_cast<QRgb*>(man.scanLine(y));
    for (int x = 0; x < man.width(); ++x) line[x] = (line[x] & 0xFF000000u) | SquareTint(look, line[x] & 0xFFFFFF);
  }
  return man;
}

const QImage& PiecePictures::Square(QSize size, const TSquareLook& look) {
  const uint8_t piece = IsMan(look.Piece) ? (look.Piece & 15) : 0;
  const quint64 key = SizeKey(size) | quint64(piece) << 24 | quint64(look.Selected) << 28 |
                      quint64(unsigned(look.Theme) % ThemeCount) << 29 | quint64(look.Ground & 0xFFFFFF) << 31;
  auto found = Squares.find(key);
  if (found != Squares.end()) return *found;
  QImage square(size, QImage::Format_RGB32);
  square.fill(QColor::fromRgb(look.Ground));
  if (piece != 0) {
    QPainter painter(&square);
    painter.drawImage(0, 0, Man(piece, size));
  }
  if (!PlainTint(look)) {
    for (int y = 0; y < square.height(); ++y) {
      QRgb* line = reinterpret_cast<QRgb*>(square.scanLine(y));
      for (int x = 0; x < square.width(); ++x) line[x] = 0xFF000000u | SquareTint(look, line[x] & 0xFFFFFF);
    }
  }
  return *Squares.insert(key, square);
}
