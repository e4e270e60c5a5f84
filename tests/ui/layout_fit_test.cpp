// Every text of the status line and the dialogs fits its field, in the
// fonts the Qt layer draws with, on the three screens and at two scales.
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fake/fake_window_system.h"
#include "platform/qt/screen_fonts.h"
#include "platform/qt/template_dialog.h"
#include "ui/app_state.h"
#include "ui/application.h"
#include "ui/board_input.h"
#include "ui/dialogs.h"
#include "ui/status_line.h"

namespace {

// The visible part of a text (its blanks only erase) must lie inside the
// field; the field's alignment places the whole text.
struct TField {
  const char* Name;
  TRect (*Place)();
  uint32_t Align;
  int Height;
  std::vector<std::string> Texts;
};

intptr_t Ignore(WindowHandle, uint32_t, uintptr_t, intptr_t) { return true; }

void ExpectFits(const TField& field, double scale, const std::string& screen) {
  const TRect rect = field.Place();
  const QFontMetricsF metrics(ScreenFont(TFontSpec{StatusFontFace, field.Height, 400, 0}, scale));
  for (const std::string& text : field.Texts) {
    const QString whole = QString::fromStdString(text);
    const QString shown = whole.trimmed();
    const double before = metrics.horizontalAdvance(whole.left(whole.indexOf(shown))) / scale;
    const double width = metrics.horizontalAdvance(whole) / scale;
    double left = rect.Left;
    if (field.Align == TextCentre) left = rect.Left + (rect.Right - rect.Left - width) / 2;
    else if (field.Align == TextRight) left = rect.Right - width;
    const double start = left + before, end = start + metrics.horizontalAdvance(shown) / scale;
    EXPECT_GE(start, rect.Left) << screen << " " << field.Name << " '" << text << "' at scale " << scale;
    EXPECT_LE(end, rect.Right) << screen << " " << field.Name << " '" << text << "' at scale " << scale;
  }
}

}  // namespace

TEST(LayoutFit, StatusFieldsAndDialogTexts) {
  ASSERT_TRUE(LoadScreenFonts()) << "the Tahoma files of fonts-wine are missing";
  struct TScreen {
    int Width, Height;
    std::vector<std::string> Moves;  // the longest the field is made for
  };
  // The small board's move field is 55 pixels: it holds the short moves; a
  // promotion or a long castling there is clipped, as the layout leaves no
  // room for it.
  const std::vector<std::string> longMoves = {"Ready", "1  e4", "12.. Nf6", "40  bxa8=Q", "40.. gxh8=Q", "39  Nbxd7+"};
  const std::vector<std::string> shortMoves = {"Ready", "1  e4", "12.. Nf6", "9  Bxf7+", "9.. O-O"};
  const TScreen screens[] = {{240, 320, longMoves}, {320, 240, shortMoves}, {480, 640, longMoves}};
  for (const TScreen& screen : screens) {
    const std::string name = std::to_string(screen.Width) + "x" + std::to_string(screen.Height);
    FakeWindowSystem system(screen.Width, screen.Height);
    system.BoxAnswers = {IdCancel};  // a landscape screen stays so
    SetWindowSystem(&system);
    RunApplication();
    ASSERT_NE(App, nullptr);
    std::vector<std::string> moves, levels, clocks;
    for (const std::string& move : screen.Moves) moves.push_back(MoveFieldText(move));
    for (int level = MinLevel; level <= MaxLevel; level += 50) levels.push_back(LevelFieldText(level));
    for (const int seconds : {7200, 7199, 3599, 14400, 36000, 35999, -1}) clocks.push_back(ClockText(seconds));
    const TField fields[] = {
        {"move field", MoveFieldRect, TextLeft, FieldFontHeight, moves},
        {"level field", LevelFieldRect, TextRight, FieldFontHeight, levels},
        {"clock", ClockRect, TextCentre, LowScreen() ? LowClockFontHeight : ClockFontHeight, clocks},
    };
    for (const double scale : {1.0, 3.0})
      for (const TField& field : fields) ExpectFits(field, scale, name);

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
