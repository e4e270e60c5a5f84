/*
 * Builds a modal dialog from a template and passes what the user does in it to the dialog
 * procedure as messages. The constructor measures the font, then places the controls in a client
 * area by that measure and the scale, with a scroll bar beside it where the style asks for one.
 * Clicks, wheel turns, scroll actions and posted messages go through Send, while the setters
 * change items by their id. Line, page and thumb moves of the scroll bar are undone and only
 * reported; SetScrollPos makes the move.
 */
#include "platform/qt/template_dialog.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QWheelEvent>

#include <cmath>

#include "platform/qt/screen_fonts.h"
#include "platform/qt/screen_widget.h"

namespace {

constexpr int ScrollBarWidth = 13;  // pixels of the handheld's screen
constexpr int WheelNotch = 120;     // eighths of a degree, one step of a mouse wheel
constexpr int DoneStripHeight = 22;
constexpr int IconSize = 32;
constexpr int PointsToPixelsNumerator = 4;  // 96 dots per inch: 4 pixels per 3 points
constexpr int PointsToPixelsDenominator = 3;

QString Text(const char* text) { return QString::fromUtf8(text); }

}  // namespace

TemplateDialog::TemplateDialog(QWidget* owner, const TDialogTemplate& dialog, DialogProc procedure, WindowHandle handle,
                               double scale, QSize screen, QPixmap icon)
    : QDialog(owner), Procedure(procedure), Handle(handle), Scale(scale), ScreenSize(screen) {
  setWindowTitle(Text(dialog.Caption));
  setModal(true);
  // Integer division drops the fraction: 8 points are 32 / 3, so 10 pixels.
  const int pixels = dialog.FontSize * PointsToPixelsNumerator / PointsToPixelsDenominator;
  QFont base = ResolveFont(dialog.Face, 0);
  base.setPixelSize(pixels);
  const QFontMetrics metrics(base);
  // Measured on the unscaled font: DluX and DluY multiply by Scale themselves, so the metrics of
  // DialogFont would count the scale twice. Both must be set before anything is placed.
  BaseX = std::max(1, metrics.averageCharWidth());
  BaseY = std::max(1, metrics.height());
  DialogFont = base;
  DialogFont.setPixelSize(Px(pixels));
  setFont(DialogFont);

  Client = new QWidget(this);
  Client->setGeometry(0, 0, DluX(dialog.Width), DluY(dialog.Height));
  Client->installEventFilter(this);
  int width = Client->width();
  // The bar stands beside the client area, not over it, so the dialog grows by its width and the
  // controls keep their places. Its range is empty until SetScrollRange gives it one.
  if (dialog.Style & StyleVScroll) {
    Scroll = new QScrollBar(Qt::Vertical, this);
    Scroll->setGeometry(width, 0, Px(ScrollBarWidth), Client->height());
    Scroll->setRange(0, 0);
    connect(Scroll, &QScrollBar::actionTriggered, this, &TemplateDialog::OnScrollAction);
    Scroll->installEventFilter(this);
    width += Scroll->width();
  }
  for (int i = 0; i < dialog.ControlCount; ++i) AddControl(dialog.Controls[i], icon);
  setFixedSize(width, Client->height());
}

// A horizontal unit is a quarter of BaseX, a vertical one an eighth of BaseY. With BaseX 6 and
// Scale 1.5, 40 horizontal units are 40 x 6 x 1.5 / 4 = 90 widget pixels.
int TemplateDialog::DluX(int units) const { return int(std::lround(units * BaseX * Scale / 4)); }
int TemplateDialog::DluY(int units) const { return int(std::lround(units * BaseY * Scale / 8)); }
int TemplateDialog::Px(int pixels) const { return int(std::lround(pixels * Scale)); }
// Rounds down, so that a point within a scaled screen pixel belongs to that pixel: at scale 1.5,
// widget pixel 4 is 2.67 and gives 2.
int TemplateDialog::ScreenPx(int widgetPixels) const { return int(std::floor(widgetPixels / Scale)); }

void TemplateDialog::AddControl(const TDialogControl& control, const QPixmap& icon) {
  QWidget* widget = nullptr;
  const QRect place(DluX(control.X), DluY(control.Y), DluX(control.Width), DluY(control.Height));
  switch (control.Kind) {
    case TControlKind::PushButton:
    case TControlKind::DefaultButton: {
      auto* button = new QPushButton(Text(control.Text), Client);
      // A click leaves the focus where it was, so Space and Return do not
      // press the clicked button again; Return presses the default button.
      button->setAutoDefault(false);
      button->setDefault(control.Kind == TControlKind::DefaultButton);
      button->setFocusPolicy(Qt::TabFocus);
      // The click comes long after this call, so the lambda holds a copy of the id, not the
      // reference to the control.
      const int id = control.Id;
      connect(button, &QPushButton::clicked, this, [this, id] { Send(MsgCommand, uintptr_t(id)); });
      button->setGeometry(place);
      widget = button;
      break;
    }
    case TControlKind::Static: {
      auto* label = new QLabel(Text(control.Text), Client);
      label->setWordWrap(true);
      label->setAlignment((control.Align == TextCentre ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
      label->setGeometry(place);
      // A press on the text falls through to Client, whose event filter reports it to the
      // procedure.
      label->setAttribute(Qt::WA_TransparentForMouseEvents);
      widget = label;
      break;
    }
    case TControlKind::Icon: {
      auto* label = new QLabel(Client);
      const int side = Px(IconSize);
      label->setPixmap(icon.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation));
      label->setGeometry(place.x(), place.y(), side, side);
      widget = label;
      break;
    }
  }
  widget->setObjectName(QStringLiteral("item%1").arg(control.Id));
  // An item with a negative id stays out of Items, so the setters cannot reach it by that id.
  if (control.Id >= 0) Items.insert(control.Id, widget);
}

intptr_t TemplateDialog::Send(uint32_t message, uintptr_t first, intptr_t second) {
  return Procedure(Handle, message, first, second);
}

void TemplateDialog::SetItemText(int id, const QString& text) {
  QWidget* item = Item(id);
  if (auto* button = qobject_cast<QPushButton*>(item)) button->setText(text);
  else if (auto* label = qobject_cast<QLabel*>(item)) label->setText(text);
}

void TemplateDialog::SetItemFocus(int id) {
  if (QWidget* item = Item(id)) item->setFocus();
}

// Takes screen pixels, unlike the template, whose places are in dialog units.
void TemplateDialog::MoveItem(int id, int x, int y, int width, int height) {
  if (QWidget* item = Item(id)) item->setGeometry(Px(x), Px(y), Px(width), Px(height));
}

TRect TemplateDialog::ClientRect() const { return {0, 0, ScreenPx(Client->width()), ScreenPx(Client->height())}; }

// Full screen with a done button, as the handheld shows such dialogs: the
// dialog covers the screen and its done button sends OK.
int TemplateDialog::ItemTextHeight(int id) const {
  const auto* label = qobject_cast<const QLabel*>(Item(id));
  if (label == nullptr) return 0;
  // Rounds up, against ScreenPx: 31 widget pixels at scale 1.5 become 21, so an item given this
  // height by MoveItem does not cut its last line.
  return int(std::ceil(label->heightForWidth(label->width()) / Scale));
}

// Resizes the client area but leaves the controls where they are. On a 240 x 320 screen with a
// scroll bar the client gets 227 x 298, and the button lies at 190, 300 with a size of 48 x 18,
// two pixels from the edges.
void TemplateDialog::MakeFullScreen() {
  const int scrollWidth = Scroll != nullptr ? Px(ScrollBarWidth) : 0;
  const int height = Px(ScreenSize.height() - DoneStripHeight);
  Client->setGeometry(0, 0, Px(ScreenSize.width()) - scrollWidth, height);
  if (Scroll != nullptr) Scroll->setGeometry(Client->width(), 0, scrollWidth, height);
  auto* done = new QPushButton(QStringLiteral("OK"), this);
  done->setObjectName(QStringLiteral("done"));
  done->setAutoDefault(false);
  done->setDefault(true);
  done->setFocusPolicy(Qt::TabFocus);
  done->setGeometry(Px(ScreenSize.width() - 50), height + Px(2), Px(48), Px(DoneStripHeight - 4));
  connect(done, &QPushButton::clicked, this, [this] { Send(MsgCommand, uintptr_t(IdOk)); });
  setFixedSize(Px(ScreenSize.width()), Px(ScreenSize.height()));
}

void TemplateDialog::SetScrollRange(int minimum, int maximum) {
  if (Scroll == nullptr) return;
  Scrolling = true;
  Scroll->setRange(minimum, maximum);
  Scroll->setSingleStep(1);
  // An eighth of the range, but at least 1, so that a page still moves in a short list: 0 to 100
  // gives 12, 0 to 5 gives 1.
  Scroll->setPageStep(std::max(1, (maximum - minimum) / 8));
  Scrolling = false;
}

void TemplateDialog::SetScrollPos(int position) {
  if (Scroll == nullptr) return;
  // Setting the slider position triggers a SliderMove action of its own; the flag makes
  // OnScrollAction ignore it, or the procedure would be told of its own move.
  Scrolling = true;
  Scroll->setSliderPosition(position);
  Scroll->setValue(position);
  Scrolling = false;
}

int TemplateDialog::ScrollPos() const { return Scroll != nullptr ? Scroll->value() : 0; }

// The scroll bar moves only where the dialog procedure puts it.
void TemplateDialog::OnScrollAction(int action) {
  if (Scrolling) return;
  // Qt emits the action with the slider position already moved and the value still old, so this is
  // where the user wants to go.
  const int target = Scroll->sliderPosition();
  uint32_t code;
  switch (action) {
    case QAbstractSlider::SliderSingleStepAdd: code = ScrollLineDown; break;
    case QAbstractSlider::SliderSingleStepSub: code = ScrollLineUp; break;
    case QAbstractSlider::SliderPageStepAdd: code = ScrollPageDown; break;
    case QAbstractSlider::SliderPageStepSub: code = ScrollPageUp; break;
    case QAbstractSlider::SliderMove: code = ScrollThumbTrack; break;
    default: return;
  }
  // Puts the slider back before Qt takes its position over as the value. The flag is cleared again
  // before Send, as the procedure may call SetScrollPos from there, and that position then stays.
  Scrolling = true;
  Scroll->setSliderPosition(Scroll->value());
  Scrolling = false;
  // The code goes in the low 16 bits, the wanted position above them; a negative position is sent
  // as 0.
  Send(MsgVScroll, code | (uintptr_t(std::max(target, 0)) << 16));
}

bool TemplateDialog::event(QEvent* event) {
  if (event->type() == MessageEvent::Kind) {
    const auto* message = static_cast<MessageEvent*>(event);
    Send(message->Message, message->First, message->Second);
    return true;
  }
  return QDialog::event(event);
}

void TemplateDialog::ScrollByWheel(QWheelEvent* event) {
  event->accept();
  if (Scroll == nullptr) return;
  // Touchpads send fractions of a notch, which add up here: three turns of 50 make 150, one notch
  // with 30 left over. Division towards zero treats the other direction alike, -150 leaving -30.
  // With no whole notch the loop below sends nothing.
  WheelRest += event->angleDelta().y();
  const int notches = WheelRest / WheelNotch;
  WheelRest -= notches * WheelNotch;
  // Turned away from the user (positive) the list goes up, as elsewhere on the desktop.
  const uint32_t code = notches > 0 ? ScrollLineUp : ScrollLineDown;
  for (int i = 0; i < std::abs(notches) * QApplication::wheelScrollLines(); ++i) Send(MsgVScroll, code);
}

void TemplateDialog::wheelEvent(QWheelEvent* event) { ScrollByWheel(event); }

bool TemplateDialog::eventFilter(QObject* watched, QEvent* event) {
  if ((watched == Scroll || watched == Client) && event->type() == QEvent::Wheel) {
    ScrollByWheel(static_cast<QWheelEvent*>(event));
    return true;
  }
  if (watched == Client && event->type() == QEvent::MouseButtonPress) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint p = mouse->position().toPoint();
    const int x = ScreenPx(p.x()), y = ScreenPx(p.y());
    // Packs x into the low 16 bits and y into the next 16: at scale 2 a press at 30, 50 is screen
    // pixel 15, 25.
    Send(MsgLButtonDown, 0, intptr_t((x & 0xFFFF) | ((y & 0xFFFF) << 16)));
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

// Escape and the window's close button are the close command.
void TemplateDialog::reject() { Send(MsgCommand, uintptr_t(IdCancel)); }
