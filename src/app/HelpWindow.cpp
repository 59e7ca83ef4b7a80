#include "app/HelpWindow.h"

#include <QFile>
#include <QShortcut>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

namespace vorsetta {

namespace {

QString topicOf(int context) {
    return QStringLiteral("qrc:/help/%1.html").arg(context);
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
    const bool known = QFile::exists(QStringLiteral(":/help/%1.html").arg(context));
    QUrl topic(topicOf(known ? context : kMainWindowContext));
    if (known && !part.isEmpty())
        topic.setFragment(part);
    browser_->setSource(topic);
    show();
    raise();
    activateWindow();
}

QString HelpWindow::currentTopic() const {
    return browser_->source().toString();
}

} // namespace vorsetta
