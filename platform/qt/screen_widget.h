// The main window: a menu bar over a view that shows the handheld's screen
// at the largest scale that fits the view (fractional, aspect kept, centred),
// painted at the display's resolution, device pixel ratio included.
#pragma once

#include <QEvent>
#include <QMainWindow>
#include <QPoint>
#include <QRect>
#include <QWidget>

#include <functional>

#include "platform/qt/screen_canvas.h"
#include "ui/window_system.h"

class ScreenView : public QWidget {
  Q_OBJECT

 public:
  ScreenView(ScreenCanvas* canvas, int zoom, QWidget* parent);
  // Widget pixels per screen pixel.
  double Scale() const;
  // The canvas's top left in device pixels of the view.
  QPoint Origin() const;
  // The screen needs a full paint by the program (MsgPaint).
  void Invalidate();
  bool Invalid() const { return NeedsPaint; }
  // Shows the given screen rectangle now.
  void ShowNow(const QRect& screenRect);
  // The screen's size changed (rotation).
  void Resync();
  // The screen's size changed, and the zoom the view asks for with it.
  void SetZoom(int zoom);
  QSize sizeHint() const override;

  std::function<void()> PaintProgram;  // sends MsgPaint
  // A press (MsgLButtonDown), a move with the button held (MsgMouseMove) or
  // the release (MsgLButtonUp), in screen pixels.
  std::function<void(uint32_t message, int x, int y)> Pointer;
  // Whole steps of the mouse wheel, > 0 away from the user.
  std::function<void(int steps)> WheelSteps;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  bool FitCanvas();
  QSize Room() const;
  // Where the canvas lies, in widget coordinates.
  QRect CanvasPlace() const;

  ScreenCanvas* Canvas;
  int StartZoom;
  bool NeedsPaint = true;
  bool Painting = false;
  bool ShowingOnly = false;
  bool Pressed = false;  // the left button went down on the view
  int WheelRest = 0;     // eighths of a degree not yet turned into steps
  void SendPointer(uint32_t message, QMouseEvent* event);
};

class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  MainWindow(ScreenCanvas* canvas, int zoom);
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
