// Every text of the status line and the dialogs fits its field, in the
// fonts the Qt layer draws with, on the three screens and at two scales; a
// move too long for the small board's field is narrowed to fit it, never by
// much, and a move that fits is drawn as it is.
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fake/fake_window_system.h"
#include "platform/qt/screen_fonts.h"
#include "platform/qt/screen_scale.h"
#include "platform/qt/template_dialog.h"
#include "ui/app_state.h"
#include "ui/application.h"
#include "ui/board_input.h"
#include "ui/dialogs.h"
#include "ui/status_line.h"

namespace {

// The visible part of a text (its blanks only erase) must lie inside the
// field; the field's alignment places the whole text. A fitted field's font
// may be narrowed, to no less than this stretch:
constexpr int LeastStretch = 66;

struct TField {
  const char* Name;
  TRect (*Place)();
  uint32_t Align;
  int Height;
  std::vector<std::string> Texts;
};

intptr_t Ignore(WindowHandle, uint32_t, uintptr_t, intptr_t) { return true; }

// Returns how many texts were narrowed.
int ExpectFits(const TField& field, double scale, const std::string& screen) {
  const TRect rect = field.Place();
  const QFont font = ScreenFont(TFontStyle{StatusFontFace, field.Height, 400, 0}, scale);
  int narrowed = 0;
  for (const std::string& text : field.Texts) {
    const QString whole = QString::fromStdString(text);
    const QString shown = whole.trimmed();
    QFont drawn = font;
    if (field.Align & TextFit) drawn = FittedFont(font, whole, TScreenScale{scale}.DeviceRect(rect).width());
    if (drawn != font) {
      ++narrowed;
      EXPECT_GE(drawn.stretch(), LeastStretch) << screen << " " << field.Name << " '" << text << "' at scale " << scale;
    }
    const QFontMetricsF metrics(drawn);
    const double before = metrics.horizontalAdvance(whole.left(whole.indexOf(shown))) / scale;
    const double width = metrics.horizontalAdvance(whole) / scale;
    double left = rect.Left;
    if ((field.Align & TextAlignMask) == TextCentre) left = rect.Left + (rect.Right - rect.Left - width) / 2;
    else if ((field.Align & TextAlignMask) == TextRight) left = rect.Right - width;
    const double start = left + before, end = start + metrics.horizontalAdvance(shown) / scale;
    EXPECT_GE(start, rect.Left) << screen << " " << field.Name << " '" << text << "' at scale " << scale;
    EXPECT_LE(end, rect.Right) << screen << " " << field.Name << " '" << text << "' at scale " << scale;
  }
  return narrowed;
}

}  // namespace

TEST(LayoutFit, StatusFieldsAndDialogTexts) {
  ASSERT_TRUE(LoadScreenFonts()) << "the Tahoma files of fonts-wine are missing";
  struct TScreen {
    int Width, Height;
    int NarrowedMoves;  // at each scale
  };
  // The small board's move field is 55 pixels: it holds the short moves,
  // and the long ones, a promotion or a long castling with its number, only
  // narrowed; the large boards' fields hold all but a capturing promotion
  // with check after move 9.
  const std::vector<std::string> shortMoves = {"Ready", "1  e4", "12.. Nf6", "9  Bxf7+", "9.. O-O"};
  const std::vector<std::string> longMoves = {"40  bxa8=Q", "40.. gxh8=Q", "19.. O-O-O+", "99.. exd1=Q+"};
  const TScreen screens[] = {{240, 320, 1}, {320, 240, int(longMoves.size())}, {480, 640, 1}};
  for (const TScreen& screen : screens) {
    const std::string name = std::to_string(screen.Width) + "x" + std::to_string(screen.Height);
    FakeWindowSystem system(screen.Width, screen.Height);
    system.BoxAnswers = {IdCancel};  // a landscape screen stays so
    SetWindowSystem(&system);
    RunApplication();
    ASSERT_NE(App, nullptr);
    std::vector<std::string> moves, levels, clocks;
    for (const auto* list : {&shortMoves, &longMoves})
      for (const std::string& move : *list) moves.push_back(MoveFieldText(move));
    for (int level = MinLevel; level <= MaxLevel; level += 50) levels.push_back(LevelFieldText(level));
    for (const int seconds : {7200, 7199, 3599, 14400, 36000, 35999, -1}) clocks.push_back(ClockText(seconds));
    const TField fields[] = {
        {"move field", MoveFieldRect, TextLeft | TextFit, FieldFontHeight, moves},
        {"level field", LevelFieldRect, TextRight, FieldFontHeight, levels},
        {"clock", ClockRect, TextCentre, LowScreen() ? LowClockFontHeight : ClockFontHeight, clocks},
    };
    for (const double scale : {1.0, 3.0}) {
      int narrowed = 0;
      for (const TField& field : fields) narrowed += ExpectFits(field, scale, name);
      EXPECT_EQ(narrowed, screen.NarrowedMoves) << name << " at scale " << scale;
    }

    // The dialogs' statics on one line, the buttons' texts inside them.
    for (const TDialogTemplate* dialog : {&AboutTemplate, &LevelTemplate, &PromotionTemplate}) {
      for (const double scale : {1.0, 3.0}) {
        TemplateDialog shown(nullptr, *dialog, Ignore, 1, scale, QSize(screen.Width, screen.Height), QPixmap());
        for (QLabel* label : shown.findChildren<QLabel*>()) {
          if (label->text().isEmpty()) continue;
          EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width())
              << name << " " << dialog->Caption << " '" << label->text().toStdString() << "' at scale " << scale;
        }
        for (QPushButton* button : shown.findChildren<QPushButton*>()) {
          const QStringList texts = button == shown.Item(LevelValueId)
                                        ? QStringList{QStringLiteral("1000"), QStringLiteral("2300")}
                                        : QStringList{button->text()};
          for (const QString& text : texts)
            EXPECT_LE(button->fontMetrics().horizontalAdvance(text), button->width() - 2 * scale)
                << name << " " << dialog->Caption << " '" << text.toStdString() << "' at scale " << scale;
        }
      }
    }
    EndApplication();
    SetWindowSystem(nullptr);
  }
}
