// The about box: its lines with this machine's system, shown beside the main window, and
// the double click that opens addresses.
#include "WindowFixture.h"
#include "app/HelpWindow.h"
#include "app/MainCommands.h"
#include "app/TAboutBox.h"
#include "platform/SystemVersion.h"

#include <QAbstractButton>
#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QUrl>

#include <sys/utsname.h>

using namespace vorsetta;
using vorsetta::test::WindowFixture;

namespace {

// Double-clicks the text of `box` in the middle of the first occurrence of `word`.
void doubleClickWord(TAboutBox& box, const QString& word) {
    auto* memo = box.findChild<QTextEdit*>(QStringLiteral("memAbout"));
    // indexOf gives -1 for a missing word. The QVERIFY below then leaves only this helper, not the
    // calling test, which runs on to its own checks.
    const auto at = static_cast<int>(memo->toPlainText().indexOf(word));
    QVERIFY(at >= 0);
    QTextCursor cursor(memo->document());
    // Half the length keeps the clicks inside the word: for "example", 7 / 2 puts the cursor 3
    // characters past its start.
    cursor.setPosition(at + static_cast<int>(word.size()) / 2);
    // cursorRect answers in viewport coordinates, so the clicks go to the viewport and not to the
    // memo. Nothing scrolls here: the word has to be in sight already.
    const QPoint point = memo->cursorRect(cursor).center();
    QTest::mouseClick(memo->viewport(), Qt::LeftButton, {}, point);
    QTest::mouseDClick(memo->viewport(), Qt::LeftButton, {}, point);
}

} // namespace

// Qt Test runs the private slots in the order declared, but addressesOfWords_data only fills the
// table from which addressesOfWords runs once per row. Both window tests build a WindowFixture of
// their own.
class AboutBoxTest : public QObject {
    Q_OBJECT
private slots:
    void aboutShowsTheVersionAndThisSystemBesideTheWindow();
    void addressesOfWords_data();
    void addressesOfWords();
    void aDoubleClickOpensAnAddressAndLetsPlainWordsBe();
};

void AboutBoxTest::aboutShowsTheVersionAndThisSystemBesideTheWindow() {
    WindowFixture run;
    QAction* about = run.window().commands().menuItem(Command::About);
    QVERIFY(about->isEnabled()); // from start-up on
    about->trigger();
    TAboutBox& box = run.window().aboutBox();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QVERIFY(!box.isModal());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QVERIFY(box.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(box.windowTitle(), QStringLiteral(" Vorsetta"));
    QCOMPARE(box.frameGeometry().center(), box.screen()->availableGeometry().center());

    const QStringList lines = box.lines();
    QCOMPARE(lines.size(), 10);
    QCOMPARE(lines[0], QStringLiteral("Version 2.53 build 79, 10.12.2000"));
    // uname is asked directly, so the system's name is checked against a source other than
    // SystemVersion before the whole line is compared with it.
    utsname system{};
    QCOMPARE(uname(&system), 0);
    QVERIFY(lines[9].startsWith(QString::fromUtf8(system.sysname) + QStringLiteral(" ver ")));
    QCOMPARE(lines[9], QString::fromStdString(SystemVersion::read()->line()));
    auto* memo = box.findChild<QTextEdit*>(QStringLiteral("memAbout"));
    QVERIFY(memo->isReadOnly());
    for (QTextBlock block = memo->document()->begin(); block.isValid(); block = block.next())
        QCOMPARE(block.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    // Its whole text is in sight.
    QVERIFY(memo->document()->size().height() <= memo->viewport()->height());

    // F1 asks for its own topic; the main window shows it.
    QTest::keyClick(&box, Qt::Key_F1);
    QVERIFY(run.window().helpWindow() != nullptr);
    QVERIFY(run.window().helpWindow()->currentTopic().endsWith(QStringLiteral("/130.html")));

    box.findChild<QAbstractButton*>(QStringLiteral("btnOK"))->click();
    QVERIFY(!box.isVisible());
    // The same box reference is used after btnOK, so the button may hide the box but must not
    // destroy it.
    about->trigger(); // and again
    QVERIFY(box.isVisible());
    QVERIFY(run.close());
    QVERIFY(!box.isVisible()); // it goes with the main window
}

void AboutBoxTest::addressesOfWords_data() {
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("address");
    QTest::newRow("web") << "https://example.org/a?b"
                         << "https://example.org/a?b";
    QTest::newRow("plain web") << "http://example.org"
                               << "http://example.org";
    QTest::newRow("www") << "www.example.org"
                         << "http://www.example.org";
    QTest::newRow("mailto") << "mailto:someone@example.org"
                            << "mailto:someone@example.org";
    QTest::newRow("mail") << "someone@example.org"
                          << "mailto:someone@example.org";
    QTest::newRow("plain word") << "Vorsetta"
                                << "";
    QTest::newRow("file") << "file:///etc/passwd"
                          << "";
    QTest::newRow("path") << "/etc/passwd"
                          << "";
    QTest::newRow("command") << "javascript:alert(1)"
                             << "";
    QTest::newRow("web without host") << "http:"
                                      << "";
    QTest::newRow("www alone") << "www."
                               << "";
    QTest::newRow("two ats") << "a@b@c"
                             << "";
    QTest::newRow("nothing") << ""
                             << "";
}

void AboutBoxTest::addressesOfWords() {
    QFETCH(QString, word);
    QFETCH(QString, address);
    const QUrl url = TAboutBox::addressOf(word);
    // An invalid URL becomes a null QString, which compares equal to the empty address of the
    // table.
    QCOMPARE(url.isValid() ? url.toString() : QString(), address);
}

void AboutBoxTest::aDoubleClickOpensAnAddressAndLetsPlainWordsBe() {
    WindowFixture run;
    TAboutBox& box = run.window().aboutBox();
    QList<QUrl> opened;
    // This stays false, so the opener reports failure for every address while still recording it.
    bool opens = false;
    box.setOpener([&](const QUrl& url) {
        opened.push_back(url);
        return opens;
    });
    run.window().btnAboutClick();
    QVERIFY(QTest::qWaitForWindowExposed(&box));

    doubleClickWord(box, QStringLiteral("Copyright"));
    QVERIFY(opened.isEmpty());
    auto* memo = box.findChild<QTextEdit*>(QStringLiteral("memAbout"));
    QCOMPARE(memo->textCursor().selectedText(), QStringLiteral("Copyright"));

    // A word runs between blanks, so an address is one word; an opener that fails is silent.
    memo->setPlainText(QStringLiteral("write to www.example.org/a-b.html today"));
    doubleClickWord(box, QStringLiteral("example"));
    QCOMPARE(opened, QList<QUrl>{QUrl(QStringLiteral("http://www.example.org/a-b.html"))});
    QCOMPARE(run.prompter().prompts().size(), std::size_t{0});
}

// QTEST_MAIN sets up the QApplication the widgets need. The .moc include after it is required
// because the Q_OBJECT class is declared in a source file, not a header.
QTEST_MAIN(AboutBoxTest)
#include "AboutBoxTest.moc"
