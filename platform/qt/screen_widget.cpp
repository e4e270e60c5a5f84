#include "platform/qt/screen_widget.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>

namespace {

struct TKeyMapping {
  int QtKey;
  uint32_t VirtualKey;
};
constexpr TKeyMapping KeyMappings[] = {
    {Qt::Key_Left, KeyLeft},    {Qt::Key_Up, KeyUp},       {Qt::Key_Right, KeyRight},   {Qt::Key_Down, KeyDown},
    {Qt::Key_Return, KeyEnter}, {Qt::Key_Enter, KeyEnter}, {Qt::Key_Escape, KeyEscape},
};

}  // namespace

const QEvent::Type MessageEvent::Kind = QEvent::Type(QEvent::registerEventType());

ScreenView::ScreenView(ScreenCanvas* canvas, int zoom, QWidget* parent)
    : QWidget(parent), Canvas(canvas), StartZoom(zoom) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  Resync();
}

QSize ScreenView::sizeHint() const { return Canvas->Logical() * StartZoom; }

void ScreenView::SetZoom(int zoom) {
  StartZoom = zoom;
  Resync();
}

void ScreenView::Resync() {
  setMinimumSize(Canvas->Logical());
  updateGeometry();
  Invalidate();
  update();  // the margins move too
}

QSize ScreenView::Room() const {
  const QSizeF room = QSizeF(size()) * devicePixelRatioF();
  return QSize(int(room.width()), int(room.height()));
}

double ScreenView::Scale() const { return Canvas->Scale().Factor / devicePixelRatioF(); }

QPoint ScreenView::Origin() const {
  const QSize room = Room(), image = Canvas->Image().size();
  return QPoint((room.width() - image.width()) / 2, (room.height() - image.height()) / 2);
}

bool ScreenView::FitCanvas() { return Canvas->Fit(Room()); }

QRect ScreenView::CanvasPlace() const {
  const double dpr = devicePixelRatioF();
  const QPoint origin = Origin();
  const QSize image = Canvas->Image().size();
  return QRectF(origin.x() / dpr, origin.y() / dpr, image.width() / dpr, image.height() / dpr).toAlignedRect();
}

// The program's paint changes the canvas only: the margins stay as they are.
void ScreenView::Invalidate() {
  NeedsPaint = true;
  if (Canvas->Image().isNull()) update();
  else update(CanvasPlace());
}

void ScreenView::resizeEvent(QResizeEvent* event) {
  if (FitCanvas()) NeedsPaint = true;
  update();
  QWidget::resizeEvent(event);
}

void ScreenView::ShowNow(const QRect& screenRect) {
  const TScreenScale& scale = Canvas->Scale();
  const double dpr = devicePixelRatioF();
  const QRect device =
      scale.DeviceRect({screenRect.left(), screenRect.top(), screenRect.right() + 1, screenRect.bottom() + 1})
          .translated(Origin());
  const QRect area = QRectF(device.x() / dpr, device.y() / dpr, device.width() / dpr, device.height() / dpr)
                         .toAlignedRect()
                         .adjusted(-1, -1, 1, 1);
  // Inside a paint the screen is shown when the paint ends. Showing never
  // asks the program to paint: it may be in the middle of a think, when a
  // paint of its own would not be run on the handheld either.
  if (Painting || !isVisible()) {
    update(area);
    return;
  }
  ShowingOnly = true;
  repaint(area);
  ShowingOnly = false;
}

void ScreenView::paintEvent(QPaintEvent* event) {
  Painting = true;
  if (FitCanvas()) {
    NeedsPaint = true;
    // A canvas of a new size has new margins.
    if (!event->region().contains(rect())) update();
  }
  if (NeedsPaint && PaintProgram && !ShowingOnly) {
    NeedsPaint = false;
    PaintProgram();
  }
  QPainter painter(this);
  const double dpr = devicePixelRatioF();
  const QImage& image = Canvas->Image();
  const QPoint origin = Origin();
  const QRectF place(origin.x() / dpr, origin.y() / dpr, image.width() / dpr, image.height() / dpr);
  // Only the margins get the window's colour; the canvas covers the rest.
  for (const QRect& margin : event->region().subtracted(QRegion(place.toAlignedRect())))
    painter.fillRect(margin, palette().window());
  // Device pixel for device pixel: the canvas is made at the display's resolution.
  painter.drawImage(place, image);
  Painting = false;
}

void ScreenView::SendPointer(uint32_t message, QMouseEvent* event) {
  if (!Pointer) return;
  const QPointF device = event->position() * devicePixelRatioF() - QPointF(Origin());
  const QSize image = Canvas->Image().size();
  // A press on the margin around the screen is no tap; a move or release
  // there is off the board (negative, or beyond the screen).
  const bool outside = device.x() < 0 || device.y() < 0 || device.x() >= image.width() || device.y() >= image.height();
  if (outside && message == MsgLButtonDown) return;
  const TScreenScale& scale = Canvas->Scale();
  const auto logical = [&scale](double v) { return v < 0 ? -1 : scale.Logical(v); };
  Pointer(message, logical(device.x()), logical(device.y()));
}

void ScreenView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  Pressed = true;
  SendPointer(MsgLButtonDown, event);
}

void ScreenView::mouseMoveEvent(QMouseEvent* event) {
  if (Pressed) SendPointer(MsgMouseMove, event);
}

void ScreenView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !Pressed) return;
  Pressed = false;
  SendPointer(MsgLButtonUp, event);
}

MainWindow::MainWindow(ScreenCanvas* canvas, int zoom) {
  ScreenArea = new ScreenView(canvas, zoom, this);
  setCentralWidget(ScreenArea);
  setFocusPolicy(Qt::StrongFocus);
}

void MainWindow::CloseForGood() {
  Closing = true;
  close();
}

bool MainWindow::event(QEvent* event) {
  if (event->type() == MessageEvent::Kind) {
    const auto* message = static_cast<MessageEvent*>(event);
    if (Deliver) Deliver(message->Message, message->First, message->Second);
    return true;
  }
  return QMainWindow::event(event);
}

// The window's close button asks the program, which destroys the window
// or keeps it.
void MainWindow::closeEvent(QCloseEvent* event) {
  if (Closing) {
    event->accept();
    return;
  }
  event->ignore();
  if (Deliver) Deliver(MsgSysCommand, SysClose, 0);
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
  for (const TKeyMapping& mapping : KeyMappings) {
    if (mapping.QtKey != event->key()) continue;
    if (Deliver) Deliver(MsgKeyDown, mapping.VirtualKey, 0);
    return;
  }
  QMainWindow::keyPressEvent(event);
}

void MainWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange && Deliver) Deliver(MsgActivate, isActiveWindow() ? 1 : 0, 0);
  QMainWindow::changeEvent(event);
}

void MainWindow::showEvent(QShowEvent* event) {
  ScreenArea->Invalidate();
  QMainWindow::showEvent(event);
}
