#pragma once
// The help window: the pages of the help folder shown inside the suite, with
// their links, Back and Forward, so Help works on a machine whose desktop has
// no program for web pages. The desktop's program opens a page only when the
// student asks for it ("Open in another program").

#include <QString>
#include <QUrl>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;
class QTextBrowser;

namespace platform {

// Hands a file to the desktop's program for its kind; false when none took it.
using UrlOpener = std::function<bool(const QUrl &url)>;

// What the student is told when no other program of the desktop opened path:
// which program is missing, and where the file lies.
QString noOtherProgramMessage(const QString &path);

class HelpWindow : public QWidget {
public:
    // helpRoot: the help folder; a link never leads out of it.
    HelpWindow(const QString &helpRoot, UrlOpener opener, QWidget *parent = nullptr);

    // Puts a page of the help folder (an absolute path) on view.
    void showPage(const QString &path);
    // The file of the page on view; empty before the first.
    QString pagePath() const;

    QTextBrowser *browser() const { return m_browser; }
    QPushButton *backButton() const { return m_back; }
    QPushButton *forwardButton() const { return m_forward; }
    QPushButton *otherProgramButton() const { return m_other; }
    // The line under the page that says why a link or a button did nothing.
    QLabel *note() const { return m_note; }

private:
    void follow(const QUrl &link);
    void pageChanged();
    void openInOtherProgram();

    QString m_helpRoot;
    UrlOpener m_opener;
    QTextBrowser *m_browser;
    QPushButton *m_back;
    QPushButton *m_forward;
    QPushButton *m_other;
    QLabel *m_note;
};

} // namespace platform
