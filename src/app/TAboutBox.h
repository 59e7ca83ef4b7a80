#pragma once

#include <QDialog>

#include <functional>

class QTextEdit;
class QUrl;

namespace vorsetta {

// The about box: the program's version, the maker's notice and the system it runs on, in a
// window without a title bar, centred on the screen and shown beside the main window (not
// modally). A double click on a web or mail address in the text opens it.
class TAboutBox : public QDialog {
    Q_OBJECT
public:
    // What opens an address; the desktop's opener unless a test sets another. Returns false
    // when nothing could open it.
    using Opener = std::function<bool(const QUrl&)>;

    explicit TAboutBox(QWidget* parent = nullptr);

    void setOpener(Opener opener) { opener_ = std::move(opener); }

    // The text's lines: 0 the version, 1 to 8 the maker's notice, 9 the system.
    [[nodiscard]] QStringList lines() const;

    // Opens the selected word of the text when it is a web or mail address; any other word,
    // and an address nothing can open, is let be without a word.
    void memAboutDblClick();
    void btnOKClick();

    // The address that `word` stands for, or an invalid one when it is none: a word with
    // the scheme http, https or mailto, one that starts with "www." (a web page), or one of
    // the form name@host (mail). Plain words are never handed to the opener, which would
    // take them for the names of files in whatever folder the program was started from.
    [[nodiscard]] static QUrl addressOf(const QString& word);

signals:
    // F1 in the box: its help topic.
    void helpRequested(int context);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();
    // Sizes the text and the box to the lines.
    void fitText();
    // Selects the word (a run of anything but blanks) at `position` in the viewport.
    void selectWordAt(const QPoint& position);

    QTextEdit* memAbout_ = nullptr;
    Opener opener_;
};

} // namespace vorsetta
