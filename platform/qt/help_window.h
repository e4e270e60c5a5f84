// The program's own help window: the help page in a text browser, with its
// links, and a close button. It stays open beside the board.
#pragma once

#include <QDialog>
#include <QString>

class QTextBrowser;

class HelpWindow : public QDialog {
  Q_OBJECT

 public:
  explicit HelpWindow(QWidget* parent);
  // Loads the page file and shows the window, note (when not empty) in the
  // place of the paragraph that holds the anchor HelpNoteAnchor; false when
  // the page cannot be read.
  bool ShowPage(const QString& path, const QString& note = {});
  QTextBrowser* Browser() const { return Page; }

 private:
  QTextBrowser* Page;
};
