// Every text of the status line, the dialogs and the review screen fits its field, in the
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
#include "ui/practice_screen.h"
#include "ui/review_screen.h"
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
  struct TScreenSize {
    int Width, Height;
    int NarrowedMoves;  // at each scale
  };
  // The small board's move field is 55 pixels: it holds the short moves,
  // and the long ones, a promotion or a long castling with its number, only
  // narrowed; the large boards' fields hold all but a capturing promotion
  // with check after move 9.
  const std::vector<std::string> shortMoves = {"Ready", "1  e4", "12.. Nf6", "9  Bxf7+", "9.. O-O"};
  const std::vector<std::string> longMoves = {"40  bxa8=Q", "40.. gxh8=Q", "19.. O-O-O+", "99.. exd1=Q+"};
  const TScreenSize screens[] = {{240, 320, 1}, {320, 240, int(longMoves.size())}, {480, 640, 1}};
  for (const TScreenSize& screen : screens) {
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

// The coach's texts: the review screen's summary, list, status line and
// buttons in both forms, and a hint in the move field, at both scales.
TEST(LayoutFit, ReviewScreenAndHintTexts) {
  ASSERT_TRUE(LoadScreenFonts()) << "the Tahoma files of fonts-wine are missing";
  // The widest of each: a promotion with capture and check late in a game,
  // mates both ways, full counts.
  TPlyReview ply;
  ply.San = "exd1=Q+";
  ply.MoveNumber = 99;
  ply.BlackMoved = true;
  ply.Class = TMoveClass::Blunder;
  ply.Before = MateScoreFor(White, 12);
  ply.After = MateScoreFor(Black, 12);
  ply.BestSan = "Qxd1+";
  TReviewSheet sheet;
  for (TSideSummary* side : {&sheet.Review.White, &sheet.Review.Black}) {
    side->Accuracy = 100;
    side->Counted = 99;
    for (int& count : side->Counts) count = 99;
  }
  sheet.Hints[0] = sheet.Hints[1] = 99;
  for (const auto& [width, height] : {std::pair{240, 320}, std::pair{320, 240}}) {
    const std::string name = std::to_string(width) + "x" + std::to_string(height);
    const TReviewLayout layout = ComputeReviewLayout(width, height);
    for (const double scale : {1.0, 3.0}) {
      const TScreenScale screen{scale};
      const QFont plain = ScreenFont(TFontStyle{"Tahoma", ReviewFontHeight, 400, 0}, scale);
      const QFont bold = ScreenFont(TFontStyle{"Tahoma", ReviewFontHeight, 700, 0}, scale);
      const auto advance = [](const QFont& font, const std::string& text) {
        return QFontMetricsF(font).horizontalAdvance(QString::fromStdString(text));
      };
      const std::string at = name + " at scale " + std::to_string(int(scale));
      for (const TSummaryPiece& piece : SummaryPieces(sheet, layout))
        EXPECT_LE(advance(plain, piece.Text), screen.DeviceRect(piece.Rect).width()) << at << " '" << piece.Text << "'";
      const TRect line{layout.List.Left + 2, 0, layout.List.Right - 2, ReviewLineHeight};
      EXPECT_LE(advance(plain, PlyListText(ply)) + advance(bold, " ??"), screen.DeviceRect(line).width()) << at;
      for (int i = 0; i < 3; ++i)
        EXPECT_LE(advance(plain, ReviewButtonTexts[i]), screen.DeviceRect(layout.Buttons[i]).width() - 4 * scale) << at;
      const QFont status =
          FittedFont(plain, QString::fromStdString(ReviewStatusText(ply)), screen.DeviceRect(layout.Status).width());
      EXPECT_GE(status.stretch() == 0 ? 100 : status.stretch(), LeastStretch) << at << " " << ReviewStatusText(ply);
      EXPECT_LE(QFontMetricsF(status).horizontalAdvance(QString::fromStdString(ReviewStatusText(ply))),
                screen.DeviceRect(layout.Status).width())
          << at;
      // The other buttons, the retry's and the lines' texts.
      const std::pair<const char*, TRect> buttons[] = {{MomentButtonTexts[0], layout.Moments[0]},
                                                       {MomentButtonTexts[1], layout.Moments[1]},
                                                       {RetryButtonText, layout.Retry},
                                                       {ShowButtonText, layout.Retry}};
      for (const auto& [text, rect] : buttons)
        EXPECT_LE(advance(plain, text), screen.DeviceRect(rect).width() - 4 * scale) << at << " " << text;
      const std::string statuses[] = {RetryPrompt,
                                      RefusedText,
                                      std::string(JudgingText) + "exd1=Q+",
                                      std::string("exd1=Q+") + AcceptedText,
                                      std::string("Qxd1+") + ShownText,
                                      "99.. exd1=Q+ loses the exchange",
                                      "Better: 100 Qxd1+ #12"};
      for (const std::string& text : statuses) {
        const QFont fitted = FittedFont(plain, QString::fromStdString(text), screen.DeviceRect(layout.Status).width());
        EXPECT_GE(fitted.stretch() == 0 ? 100 : fitted.stretch(), LeastStretch) << at << " " << text;
      }
      // The note, for a long name and budget and for a stopped review.
      TReviewSheet note;
      note.Analyser = "Stockfish 15.1";
      note.Nodes = 2000000;
      note.Review.Complete = true;
      for (const bool complete : {true, false}) {
        note.Review.Complete = complete;
        note.Game.FirstMoveNumber = 199;
        const std::vector<std::string> lines = NoteLines(note, layout.NoteLines);
        TRect noteLine = layout.Note;
        noteLine.Left += 2;
        for (const std::string& text : lines) {
          const QFont fitted = FittedFont(plain, QString::fromStdString(text), screen.DeviceRect(noteLine).width());
          EXPECT_GE(fitted.stretch() == 0 ? 100 : fitted.stretch(), LeastStretch) << at << " " << text;
        }
      }
      // The graph's axis, at its smallest font: the percentages and three
      // figures of a move number.
      TGameReview long_game;
      for (int i = 0; i < 400; ++i) {
        TPlyReview p;
        p.MoveNumber = 100 + i / 2;
        p.BlackMoved = i % 2 == 1;
        long_game.Plies.push_back(p);
      }
      const QFont axis = ScreenFont(TFontStyle{GraphFace, GraphFontHeight, 400, 0}, scale);
      for (const TGraphLabel& label : GraphLabels(layout.Graph, long_game))
        EXPECT_LE(advance(axis, label.Text), screen.DeviceRect(label.Rect).width()) << at << " " << label.Text;
    }
  }
  // A hint in the move field, on the game's screens.
  for (const auto& [width, height] : {std::pair{240, 320}, std::pair{320, 240}}) {
    FakeWindowSystem system(width, height);
    system.BoxAnswers = {IdCancel};
    SetWindowSystem(&system);
    RunApplication();
    ASSERT_NE(App, nullptr);
    const TField hints{"move field",
                       MoveFieldRect,
                       TextLeft | TextFit,
                       FieldFontHeight,
                       {MoveFieldText("Hint Nf3"), MoveFieldText("Hint exd8=Q+"), MoveFieldText("Hint O-O-O+")}};
    for (const double scale : {1.0, 3.0})
      ExpectFits(hints, scale, std::to_string(width) + "x" + std::to_string(height));
    EndApplication();
    SetWindowSystem(nullptr);
  }
}

// The practice screen's texts in both forms at both scales: the widest
// move in the prompt and the verdicts, full counts in the summary, a long
// reason with its line.
TEST(LayoutFit, PracticeScreenTexts) {
  ASSERT_TRUE(LoadScreenFonts()) << "the Tahoma files of fonts-wine are missing";
  const std::string widest = "99... exd1=Q+";
  const std::vector<std::pair<const char*, std::vector<std::string>>> texts = {
      {"prompt",
       {"Find a better move than " + widest, ReadingText, std::string(ReviewingText) + " 100%", NothingDueText,
        NoMistakesText}},
      {"message",
       {TryAgainText, NoMoreTriesText, JudgingText, std::string(SolvedText) + " exd1=Q+ holds.", "Best was exd1=Q+",
        "The analyser gives no better move.", "Your rating: 2299 (1999-2599), based on 9999 games"}},
      {"line", {"loses the exchange: 99... exd1=Q+ 100. Rxd1 Qxd1+ 101. Kxd1", "99... exd1=Q+ 100. Rxd1 (#-12)"}},
      {"summary", {"Today 99 solved, 999 due"}},
      {"boxes", {"Boxes 999 999 999 999 999"}},
      {"trend", {"Accuracy 100%"}},
  };
  for (const auto& [width, height] : {std::pair{240, 320}, std::pair{320, 240}}) {
    const TPracticeLayout layout = ComputePracticeLayout(width, height);
    const TRect fields[] = {layout.Prompt, layout.Message, layout.Line, layout.Summary, layout.Boxes, layout.Trend};
    for (const double scale : {1.0, 3.0}) {
      const TScreenScale screen{scale};
      const QFont plain = ScreenFont(TFontStyle{"Tahoma", PracticeFontHeight, 400, 0}, scale);
      const std::string at =
          std::to_string(width) + "x" + std::to_string(height) + " at scale " + std::to_string(int(scale));
      for (size_t f = 0; f < texts.size(); ++f) {
        for (const std::string& text : texts[f].second) {
          const QString whole = QString::fromStdString(text);
          const int room = screen.DeviceRect(fields[f]).width();
          const QFont drawn = FittedFont(plain, whole, room);
          EXPECT_GE(drawn.stretch() == 0 ? 100 : drawn.stretch(), LeastStretch)
              << at << " " << texts[f].first << " '" << text << "'";
          EXPECT_LE(QFontMetricsF(drawn).horizontalAdvance(whole), room)
              << at << " " << texts[f].first << " '" << text << "'";
        }
      }
      for (int i = 0; i < 3; ++i)
        EXPECT_LE(QFontMetricsF(plain).horizontalAdvance(PracticeButtonTexts[i]),
                  screen.DeviceRect(layout.Buttons[i]).width() - 4 * scale)
            << at;
      // The board is eight whole squares each way, inside the screen.
      EXPECT_EQ((layout.Board.Right - layout.Board.Left) % 8, 0) << at;
      EXPECT_EQ(layout.Board.Right - layout.Board.Left, layout.Board.Bottom - layout.Board.Top) << at;
      for (const TRect& r :
           {layout.Prompt, layout.Message, layout.Board, layout.Line, layout.Summary, layout.Boxes, layout.Trend,
            layout.TrendGraph, layout.Buttons[0], layout.Buttons[1], layout.Buttons[2]}) {
        EXPECT_GE(r.Left, 0) << at;
        EXPECT_GE(r.Top, 0) << at;
        EXPECT_LE(r.Right, width) << at;
        EXPECT_LE(r.Bottom, height) << at;
      }
    }
  }
}
