// The main window: a menu bar over a view that shows the handheld's screen,
// an image of its size, at an integer zoom with nearest-neighbour scaling.
#pragma once

#include <QEvent>
#include <QImage>
#include <QMainWindow>
#include <QRect>
#include <QWidget>

#include <functional>

#include "ui/window_system.h"

class ScreenView : public QWidget {
  Q_OBJECT

 public:
  ScreenView(QImage* screen, int zoom, QWidget* parent);
  void SetZoom(int zoom);
  int Zoom() const { return ZoomFactor; }
  // The screen image needs a full paint by the program (MsgPaint).
  void Invalidate();
  bool Invalid() const { return NeedsPaint; }
  // Shows the given screen rectangle now.
  void ShowNow(const QRect& screenRect);
  void Resync();

  std::function<void()> PaintProgram;  // sends MsgPaint
  std::function<void(int x, int y)> Tapped;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QImage* Screen;
  int ZoomFactor;
  bool NeedsPaint = true;
  bool Painting = false;
  bool ShowingOnly = false;
};

class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  MainWindow(QImage* screen, int zoom);
  ScreenView* View() const { return ScreenArea; }
  // Closing for good, after the program destroyed its window.
  void CloseForGood();

  std::function<void(uint32_t message, uintptr_t first, intptr_t second)> Deliver;

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  ScreenView* ScreenArea;
  bool Closing = false;
};

// A message posted to a window or dialog.
class MessageEvent : public QEvent {
 public:
  static const QEvent::Type Kind;
  MessageEvent(uint32_t message, uintptr_t first, intptr_t second)
      : QEvent(Kind), Message(message), First(first), Second(second) {}
  uint32_t Message;
  uintptr_t First;
  intptr_t Second;
};
