#include "platform/qt/help_window.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

#include "ui/window_system.h"

namespace {

constexpr int StartWidth = 560;
constexpr int StartHeight = 640;
constexpr const char* UntitledCaption = "Zorvi Trainer help";

// The note as the whole text of the paragraph that holds the anchor; the
// page is left as it is when it has none.
void PutNote(QTextDocument* document, const QString& note) {
  const QString anchor = QString::fromLatin1(HelpNoteAnchor);
  for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      if (!it.fragment().charFormat().anchorNames().contains(anchor)) continue;
      QTextCursor cursor(block);
      cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
      cursor.insertText(note, QTextCharFormat());
      return;
    }
  }
}

}  // namespace

HelpWindow::HelpWindow(QWidget* parent) : QDialog(parent) {
  setModal(false);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  Page = new QTextBrowser(this);
  // Links inside the page move within it; others go to the desktop.
  Page->setOpenLinks(true);
  Page->setOpenExternalLinks(true);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Page);
  layout->addWidget(buttons);
  resize(StartWidth, StartHeight);
  connect(Page, &QTextBrowser::sourceChanged, this, [this] {
    const QString title = Page->documentTitle();
    setWindowTitle(title.isEmpty() ? QString::fromLatin1(UntitledCaption) : title);
  });
}

bool HelpWindow::ShowPage(const QString& path, const QString& note) {
  const QFileInfo file(path);
  if (!file.isFile() || !file.isReadable()) return false;
  // Loaded again, so that the note of the last showing goes.
  if (Page->source() == QUrl::fromLocalFile(file.absoluteFilePath())) Page->reload();
  else Page->setSource(QUrl::fromLocalFile(file.absoluteFilePath()));
  if (Page->document()->isEmpty()) return false;
  if (!note.isEmpty()) PutNote(Page->document(), note);
  show();
  raise();
  activateWindow();
  return true;
}
