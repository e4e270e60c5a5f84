#include "platform/qt/screen_widget.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

struct TKeyMapping {
  int QtKey;
  uint32_t VirtualKey;
};
constexpr TKeyMapping KeyMappings[] = {
    {Qt::Key_Left, KeyLeft},     {Qt::Key_Up, KeyUp},       {Qt::Key_Right, KeyRight},
    {Qt::Key_Down, KeyDown},     {Qt::Key_Return, KeyEnter}, {Qt::Key_Enter, KeyEnter},
};

}  // namespace

const QEvent::Type MessageEvent::Kind = QEvent::Type(QEvent::registerEventType());

ScreenView::ScreenView(QImage* screen, int zoom, QWidget* parent) : QWidget(parent), Screen(screen), ZoomFactor(zoom) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  Resync();
}

void ScreenView::SetZoom(int zoom) {
  ZoomFactor = zoom;
  Resync();
}

void ScreenView::Resync() {
  setFixedSize(Screen->width() * ZoomFactor, Screen->height() * ZoomFactor);
  Invalidate();
}

void ScreenView::Invalidate() {
  NeedsPaint = true;
  update();
}

void ScreenView::ShowNow(const QRect& screenRect) {
  const QRect area(screenRect.x() * ZoomFactor, screenRect.y() * ZoomFactor, screenRect.width() * ZoomFactor,
                   screenRect.height() * ZoomFactor);
  // Inside a paint the image is shown when the paint ends. Showing never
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
  if (NeedsPaint && PaintProgram && !ShowingOnly) {
    NeedsPaint = false;
    PaintProgram();
  }
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  const QRect area = event->rect();
  const QRect source(area.x() / ZoomFactor, area.y() / ZoomFactor, area.width() / ZoomFactor + 2,
                     area.height() / ZoomFactor + 2);
  const QRect clipped = source.intersected(Screen->rect());
  painter.drawImage(QRect(clipped.x() * ZoomFactor, clipped.y() * ZoomFactor, clipped.width() * ZoomFactor,
                          clipped.height() * ZoomFactor),
                    *Screen, clipped);
  Painting = false;
}

void ScreenView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !Tapped) return;
  const QPoint p = event->position().toPoint();
  Tapped(p.x() / ZoomFactor, p.y() / ZoomFactor);
}

MainWindow::MainWindow(QImage* screen, int zoom) {
  ScreenArea = new ScreenView(screen, zoom, this);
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
