/*
 * Shows a local help page in a non-modal dialog. The constructor builds the browser, the close
 * button and the caption handler once; ShowPage then loads a page and brings the window forward,
 * so one window can serve repeated calls.
 */
#include "platform/qt/help_window.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace {

constexpr int StartWidth = 560;
constexpr int StartHeight = 640;
constexpr const char* UntitledCaption = "Zorvi Trainer help";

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

// The file is tested before setSource, so a bad path leaves the page already loaded untouched.
bool HelpWindow::ShowPage(const QString& path) {
  const QFileInfo file(path);
  if (!file.isFile() || !file.isReadable()) return false;
  Page->setSource(QUrl::fromLocalFile(file.absoluteFilePath()));
  // A page that loads without content counts as a failure: the window is neither shown nor raised.
  if (Page->document()->isEmpty()) return false;
  show();
  raise();
  activateWindow();
  return true;
}
