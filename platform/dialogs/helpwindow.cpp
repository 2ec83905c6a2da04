/*
 * Shows local pages in a QTextBrowser whose own link handling is off: a click goes to follow(),
 * which checks the target before loading it, and each change of page comes back through
 * sourceChanged to pageChanged(), which renames the window. The browser's source is the one record
 * of the page on view, so relative links, pagePath() and the hand-over to another program all
 * start from it. showPage(), follow() and openInOtherProgram() clear the note first, so an old
 * refusal does not stay beside a new request.
 */
#include "platform/dialogs/helpwindow.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QStandardPaths>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace platform {

QString noOtherProgramMessage(const QString &path)
{
    const QString file = QDir::toNativeSeparators(path);
    // The desktop hands files on through xdg-open; a lab room's machine may
    // have none installed.
    if (QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty())
        return QStringLiteral("No other program can open %1: this desktop has no program that opens files "
                              "(xdg-open is not installed).")
            .arg(file);
    // With xdg-open present the cause is not known here, so the message names only the file.
    return QStringLiteral("No other program of this desktop opened %1.").arg(file);
}

namespace {

// True when path lies inside root (both as the disk has them).
bool inside(const QString &root, const QString &path)
{
    // Canonical paths have symbolic links and ".." resolved, so a link placed in the folder but
    // pointing elsewhere counts as outside. A path that does not exist comes back empty and is
    // refused below.
    const QString base = QFileInfo(root).canonicalFilePath();
    const QString file = QFileInfo(path).canonicalFilePath();
    // The added slash keeps sibling folders out: with root /opt/help, /opt/help2/a.html does not
    // match "/opt/help/". The root itself is not inside either.
    return !base.isEmpty() && !file.isEmpty() && file.startsWith(base + u'/');
}

} // namespace

HelpWindow::HelpWindow(const QString &helpRoot, UrlOpener opener, QWidget *parent)
    : QWidget(parent, Qt::Window),
      m_helpRoot(helpRoot),
      m_opener(std::move(opener)),
      m_browser(new QTextBrowser(this)),
      m_back(new QPushButton(QStringLiteral("< &Back"), this)),
      m_forward(new QPushButton(QStringLiteral("&Forward >"), this)),
      m_other(new QPushButton(QStringLiteral("&Open in another program"), this)),
      m_note(new QLabel(this))
{
    setObjectName(QStringLiteral("HelpWindow"));
    // The help stays open beside the program, but never keeps it running.
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(760, 620);
    // Otherwise the browser would load a clicked link itself, without waiting for the checks in
    // follow().
    m_browser->setOpenLinks(false);
    m_back->setToolTip(QStringLiteral("The page before (Alt+Left)"));
    m_forward->setToolTip(QStringLiteral("The page after (Alt+Right)"));
    m_other->setToolTip(QStringLiteral("Opens this page in the desktop's web browser"));
    // There is no history yet; the browser's availability signals, connected below, switch both
    // buttons from here on.
    m_back->setEnabled(false);
    m_forward->setEnabled(false);
    m_note->setWordWrap(true);
    m_note->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_back);
    buttons->addWidget(m_forward);
    buttons->addStretch(1);
    buttons->addWidget(m_other);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_browser, 1);
    layout->addWidget(m_note);

    connect(m_back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
    connect(m_forward, &QPushButton::clicked, m_browser, &QTextBrowser::forward);
    connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QPushButton::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, m_forward, &QPushButton::setEnabled);
    connect(m_browser, &QTextBrowser::anchorClicked, this, &HelpWindow::follow);
    connect(m_browser, &QTextBrowser::sourceChanged, this, &HelpWindow::pageChanged);
    connect(m_other, &QPushButton::clicked, this, &HelpWindow::openInOtherProgram);
    // The keys the tool tips name work wherever the focus is in the window.
    for (const auto &[key, slot] : {std::pair{QKeySequence(Qt::ALT | Qt::Key_Left), &QTextBrowser::backward},
                                    std::pair{QKeySequence(Qt::ALT | Qt::Key_Right), &QTextBrowser::forward}}) {
        auto *shortcut = new QShortcut(key, this);
        connect(shortcut, &QShortcut::activated, m_browser, slot);
    }
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Closing only hides the window, as WA_DeleteOnClose is not set here, so the page and its
    // history are kept for the next showing.
    connect(escape, &QShortcut::activated, this, &QWidget::close);
}

void HelpWindow::showPage(const QString &path)
{
    m_note->clear();
    const QUrl page = QUrl::fromLocalFile(path);
    // Asking again for the page on view reads its file afresh.
    if (m_browser->source() == page)
        m_browser->reload();
    else
        m_browser->setSource(page);
}

QString HelpWindow::pagePath() const
{
    // The local path leaves out a fragment: a source ending in guide.html#setup gives guide.html.
    return m_browser->source().toLocalFile();
}

void HelpWindow::follow(const QUrl &link)
{
    m_note->clear();
    // On /help/a.html, the link "b.html#x" becomes /help/b.html#x, and a bare "#x" stays on
    // a.html.
    const QUrl target = m_browser->source().resolved(link);
    if (!target.isLocalFile()) {
        m_note->setText(QStringLiteral("%1 is not a page of this help; the desktop's web browser opens it.")
                            .arg(target.toString()));
        return;
    }
    const QString file = target.toLocalFile();
    // The fragment is gone from file, so the check looks at the file alone; a folder or a missing
    // file fails isFile().
    if (!QFileInfo(file).isFile() || !inside(m_helpRoot, file)) {
        m_note->setText(QStringLiteral("The page %1 is not in the help folder %2.")
                            .arg(QFileInfo(file).fileName(), QDir::toNativeSeparators(m_helpRoot)));
        return;
    }
    // Loads target rather than file, so that the fragment still leads to its place in the page.
    m_browser->setSource(target);
}

void HelpWindow::pageChanged()
{
    const QString title = m_browser->documentTitle();
    setWindowTitle(title.isEmpty() ? QStringLiteral("Varnholt Help") : QStringLiteral("Varnholt Help - ") + title);
}

void HelpWindow::openInOtherProgram()
{
    m_note->clear();
    const QString path = pagePath();
    if (path.isEmpty())
        return;
    // The opener is tested first because calling an empty std::function throws; having none and
    // being turned down end in the same note.
    if (!m_opener || !m_opener(QUrl::fromLocalFile(path)))
        m_note->setText(noOtherProgramMessage(path));
}

} // namespace platform
