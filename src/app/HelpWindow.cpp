#include "app/HelpWindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QShortcut>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

namespace vorsetta {

namespace {

// The topics lie at the same place relative to the program in the build folder and in an
// install, wherever its prefix.
QString topicFile(int context) {
    const QDir folder(QCoreApplication::applicationDirPath() +
                      QStringLiteral("/" VORSETTA_HELP_FROM_BIN));
    return folder.absoluteFilePath(QStringLiteral("%1.html").arg(context));
}

} // namespace

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Vorsetta Help"));
    browser_ = new QTextBrowser(this);
    browser_->setAccessibleName(QStringLiteral("Help topic"));
    browser_->setOpenLinks(true);
    browser_->document()->setDocumentMargin(12);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    resize(560, 480);
    // A help window is read and put away: Escape closes it, as it does a dialog.
    auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(close, &QShortcut::activated, this, &QWidget::close);
}

void HelpWindow::showTopic(int context, const QString& part) {
    const bool known = QFile::exists(topicFile(context));
    const QString topic = topicFile(known ? context : kMainWindowContext);
    if (!QFile::exists(topic)) {
        browser_->setHtml(
            tr("<p>No help is installed: %1 is missing.</p>").arg(topic.toHtmlEscaped()));
    } else {
        QUrl address = QUrl::fromLocalFile(topic);
        if (known && !part.isEmpty())
            address.setFragment(part);
        browser_->setSource(address);
    }
    show();
    raise();
    activateWindow();
}

QString HelpWindow::currentTopic() const {
    return browser_->source().toString();
}

} // namespace vorsetta
