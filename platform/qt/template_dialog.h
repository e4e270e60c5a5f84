// A modal dialog built from a dialog template and driven by its dialog
// procedure: controls send their ids as commands, the vertical scroll bar
// and the mouse wheel send scroll codes, taps on the client area are passed on.
#pragma once

#include <QDialog>
#include <QFont>
#include <QMap>
#include <QScrollBar>
#include <QWidget>

#include "ui/window_system.h"

class TemplateDialog : public QDialog {
  Q_OBJECT

 public:
  TemplateDialog(QWidget* owner, const TDialogTemplate& dialog, DialogProc procedure, WindowHandle handle, double scale,
                 QSize screen, QPixmap icon);
  intptr_t Send(uint32_t message, uintptr_t first = 0, intptr_t second = 0);

  void SetItemText(int id, const QString& text);
  void SetItemFocus(int id);
  void MoveItem(int id, int x, int y, int width, int height);
  TRect ClientRect() const;
  int ItemTextHeight(int id) const;
  void MakeFullScreen();
  void SetScrollRange(int minimum, int maximum);
  void SetScrollPos(int position);
  int ScrollPos() const;
  QWidget* Item(int id) const { return Items.value(id, nullptr); }
  WindowHandle DialogHandle() const { return Handle; }

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void reject() override;

 private:
  int DluX(int units) const;
  int DluY(int units) const;
  // Screen pixels to widget pixels and back.
  int Px(int pixels) const;
  int ScreenPx(int widgetPixels) const;
  void AddControl(const TDialogControl& control, const QPixmap& icon);
  void OnScrollAction(int action);
  // The wheel, over the dialog or its scroll bar, scrolls by lines.
  void ScrollByWheel(QWheelEvent* event);

  DialogProc Procedure;
  WindowHandle Handle;
  double Scale;
  QSize ScreenSize;
  QFont DialogFont;
  int BaseX = 6, BaseY = 13;  // dialog base units of the font, in pixels
  QWidget* Client = nullptr;
  QScrollBar* Scroll = nullptr;
  QMap<int, QWidget*> Items;
  bool Scrolling = false;
  int WheelRest = 0;  // eighths of a degree not yet turned into lines
};
