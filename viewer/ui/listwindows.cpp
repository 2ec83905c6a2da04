/*
 * Runs the three list windows that take the main window's place, from reading their list files to
 * opening the page behind a chosen line. ListWindowSet owns the windows, and they keep references
 * back to the set and to its one shared context. Leaving a window hands over the window state at
 * once and the position after a pause, and then navigates the browser. What runs after the pause
 * goes through WaitTicks, so it works on values copied before the wait. A window is shown by
 * open() only if the load it asked for succeeded.
 */
#include "viewer/ui/listwindows.h"

#include "platform/dialogs/dialogs.h"
#include "platform/forms/keycodes.h"
#include "platform/forms/keypreview.h"
#include "platform/gfx/fonts.h"
#include "platform/units.h"
#include "viewer/core/coursebrowser.h"
#include "viewer/core/index.h"
#include "viewer/core/maincommands.h"
#include "viewer/core/screenclass.h"
#include "viewer/core/userfolder.h"
#include "viewer/ui/helppicture.h"
#include "viewer/ui/printing.h"
#include "viewer/ui/splash.h"
#include "viewer/ui/toolbarrow.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QShortcut>

#include <cmath>

namespace morvend {

namespace keys = platform::keys;

namespace {

// The key code of Q, equal to its ASCII number. listKeyDown() matches it together with Alt, and
// the search window's own shortcut passes it in.
constexpr int kQ = 81;

// Layout values are in twips, 1440 to the inch, and go to the nearest whole pixel. At 96 dpi a
// pixel is 15 twips, so px(14520) gives 968.
int px(int twips) { return int(std::lround(platform::twipsToPixels(twips))); }

QFont listFont(double points)
{
    platform::pinFonts();
    return platform::pinnedFont({QStringLiteral("MS Sans Serif"), points, 400, false}, 96);
}

QString captionOf(ListWindows::Kind kind)
{
    switch (kind) {
    case ListWindows::Kind::Search:
        return QStringLiteral("Morvend - Search");
    case ListWindows::Kind::Index:
        return QStringLiteral("Morvend - Index");
    case ListWindows::Kind::History:
        return QStringLiteral("Morvend - History");
    }
    return {};
}

// Takes the main window's captions and replaces the third, so that list must hold at least three.
// Search offers Index there, the other two offer Search; clickToolbar() picks the target of button
// 2 by the same test, and both must change together.
QStringList captionsOf(ListWindows::Kind kind)
{
    QStringList captions = mainToolbarCaptions();
    captions[2] = kind == ListWindows::Kind::Search ? QStringLiteral("&Index") : QStringLiteral("&Search");
    return captions;
}

// The course page that stands for each window. openOther() navigates to this page and does not
// show the target window itself.
QString pageOf(ListWindows::Kind kind)
{
    switch (kind) {
    case ListWindows::Kind::Search:
        return QStringLiteral("search.mv2");
    case ListWindows::Kind::Index:
        return QStringLiteral("index.mv2");
    case ListWindows::Kind::History:
        return QStringLiteral("hist.mv2");
    }
    return {};
}

// A list file read with the boxes its reading may need: the file test
// that fails (OK tries again, Cancel ends the viewer) and the limit. A read
// that still has testFailed set was cancelled: the viewer has been ended and
// the load goes no further.
ListFileRead readWithBoxes(const QString &path, ListFile list, QWidget *owner,
                           const std::function<void()> &EndMorvend)
{
    // Only an OK at the failed test goes round again. A read that passes the test leaves the loop
    // at once, and a missing or failed file is left for the caller to judge from the flags.
    for (;;) {
        ListFileRead read = readListFile(path);
        if (read.testFailed) {
            platform::MessageBoxRequest box;
            box.text = QStringLiteral("Please run Setup on the USB");
            box.title = QStringLiteral("Morvend");
            box.buttons = platform::MsgButtons::OKCancel;
            box.icon = platform::MsgIcon::Exclamation;
            box.owner = owner;
            if (platform::dialogs().messageBox(box) == platform::MsgAnswer::OK)
                continue;
            if (EndMorvend)
                EndMorvend();
            return read;
        }
        // Going past the limit is no failure: the box tells of it, and the lines in the read still
        // go back to the caller.
        if (read.lines.overLimit) {
            platform::MessageBoxRequest box;
            box.text = limitMessage(list);
            box.title = QStringLiteral("Morvend");
            box.owner = owner;
            platform::dialogs().messageBox(box);
        }
        return read;
    }
}

} // namespace

// --- the frame ---------------------------------------------------------

ListWindowFrame::ListWindowFrame(ListWindows::Kind kind, ListWindowSet &set, const ListWindowContext &context)
    : QWidget(nullptr)
    , m_set(set)
    , m_context(context)
    , m_kind(kind)
    , m_toolbar(new ToolbarRow(this, captionsOf(kind)))
    , m_help(nullptr)
{
    setObjectName(kind == ListWindows::Kind::Search  ? QStringLiteral("frmSearch")
                  : kind == ListWindows::Kind::Index ? QStringLiteral("frmIndex")
                                                     : QStringLiteral("frmHist"));
    setWindowTitle(captionOf(kind));
    setAutoFillBackground(true);
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(0xc0, 0xc0, 0xc0));
    setPalette(grey);
    // The window is still hidden, so Qt holds the resize event back until the first show. By then
    // the derived class exists, and resizeEvent() can call its layoutContent().
    resize(px(14520), px(11115));
    connect(m_toolbar, &ToolbarRow::clicked, this, &ListWindowFrame::clickToolbar);
    // Alt+, and Alt+. carry no key code of their own in the key preview.
    for (int key : {kCommaKey, kPeriodKey}) {
        auto *shortcut = new QShortcut(QKeySequence(Qt::ALT | (key == kCommaKey ? Qt::Key_Comma : Qt::Key_Period)), this);
        connect(shortcut, &QShortcut::activated, this, [this, key] { (void)listKeyDown(key, keys::AltMask); });
    }
}

// The picture does not exist before the first showHelp(true). Qt also reports a child of a hidden
// window as not visible, so this is false while the window itself is hidden.
bool ListWindowFrame::helpShown() const { return m_help && m_help->isVisible(); }

// Creates the picture on the first request to show it; asking to hide it before that does nothing.
// The window is its Qt parent and deletes it.
void ListWindowFrame::showHelp(bool on)
{
    if (!m_help) {
        if (!on)
            return;
        m_help = new HelpPicture(this);
        connect(m_help, &HelpPicture::clicked, this, [this] { showHelp(false); });
    }
    m_help->setVisible(on);
    if (on)
        m_help->raise();
}

QPushButton *ListWindowFrame::toolbarButton(int index) const { return m_toolbar->button(index); }

// The state goes over before the pause and the position after it. Callers may hide this window
// right after the call, since its position and state can still be read while it is hidden. Without
// a main window only the hand-over is dropped: then still runs.
void ListWindowFrame::handBack(std::function<void()> then)
{
    QWidget *main = m_context.main;
    if (main)
        ListWindowSet::takeState(*main, *this);
    WaitTicks.after([this, main, then = std::move(then)] {
        // One of the two windows in the normal state is enough here, while takePlace() looks at
        // the target alone. Two maximised windows are left where they are.
        if (main && (main->windowState() == Qt::WindowNoState || windowState() == Qt::WindowNoState))
            main->move(pos());
        then();
    });
}

// Goes from one list window to another in three steps with two pauses: the main window takes the
// state; then it takes the place and the target takes the state; then the target takes the place
// and its page is navigated to. The main window is kept in step so that a later return finds it
// where the list window was.
void ListWindowFrame::openOther(ListWindows::Kind target)
{
    showHelp(false);
    QWidget *main = m_context.main;
    if (main)
        ListWindowSet::takeState(*main, *this);
    WaitTicks.after([this, main, target] {
        if (main)
            ListWindowSet::takePlace(*main, *this);
        ListWindowFrame &other = m_set.window(target);
        ListWindowSet::takeState(other, *this);
        // The target's state has to be set before its move, because takePlace() skips a target
        // that is not in the normal state. A maximised target would otherwise become normal and
        // stay at its old position.
        WaitTicks.after([this, target] {
            ListWindowSet::takePlace(m_set.window(target), *this);
            if (m_context.browser)
                m_context.browser->navigate(m_context.course.pageUrl(pageOf(target)));
        });
    });
}

// The index counts the buttons from 0 in caption order. The key handlers call this with the fixed
// numbers 4, 5 and 8, so moving a button means changing them too. An index outside 0 to 9 does
// nothing.
void ListWindowFrame::clickToolbar(int index)
{
    const bool history = m_kind == ListWindows::Kind::History;
    switch (index) {
    case 0: // Contents: hand back and show the contents page of the class
        showHelp(false);
        handBack([this] {
            if (m_context.browser)
                m_context.browser->navigate(m_context.course.pageUrl(contentsPage(m_context.screenClass())));
        });
        return;
    case 1:
        // The help picture stays up here, unlike for the buttons that leave the window, because it
        // is handed to the printing when it is showing. Otherwise null goes in its place.
        printFromViewer(helpShown() ? m_help : nullptr, m_context.printView, this);
        return;
    case 2:
        openOther(m_kind == ListWindows::Kind::Search ? ListWindows::Kind::Index : ListWindows::Kind::Search);
        return;
    case 3: // Back, << and >> all step back in the course browser
    case 4:
    case 5:
        showHelp(false);
        if (m_context.browser)
            m_context.browser->back();
        return;
    case 6:
        // The history window has no need to open itself, so there this button toggles the help
        // picture.
        if (history)
            showHelp(!helpShown());
        else
            openOther(ListWindows::Kind::History);
        return;
    case 7:
        showHelp(false);
        if (m_context.startCalculator)
            m_context.startCalculator();
        return;
    case 8: // Help and Section
    case 9:
        showHelp(!helpShown());
        return;
    default:
        return;
    }
}

// Any key that gets here first puts the help picture away, even one that is not consumed. The test
// for Alt ignores other modifiers, so Ctrl+Alt+Q also asks to quit.
bool ListWindowFrame::listKeyDown(int keyCode, int shift)
{
    showHelp(false);
    if (shift & keys::AltMask) {
        switch (keyCode) {
        case kQ:
            AskQuit();
            return true;
        case kCommaKey:
            clickToolbar(4);
            return true;
        case kPeriodKey:
            clickToolbar(5);
            return true;
        default:
            break;
        }
    }
    // An Alt combination not matched above falls through to here, so Alt+Enter opens the selected
    // line as well.
    if (keyCode == keys::Return) {
        openSelected();
        return true;
    }
    // Esc has done its work by hiding the help above, and still counts as consumed.
    return keyCode == keys::Escape;
}

void ListWindowFrame::AskQuit()
{
    // The morvend:: prefix is needed: inside the class the plain name finds this member and not
    // the free function that asks the question. Without an EndMorvend callback a Yes has no
    // effect.
    if (morvend::AskQuit(this, m_context.userFolder) && m_context.EndMorvend)
        m_context.EndMorvend();
}

void ListWindowFrame::closeEvent(QCloseEvent *event)
{
    // The close itself never goes through: a Yes has ended the viewer.
    event->ignore();
    AskQuit();
}

void ListWindowFrame::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A window in the normal state whose left edge lies off the screen's zero line is brought back
    // to 1500 twips from the left and top, 100 pixels at 96 dpi. Maximised windows can have a
    // slightly negative position and are left alone.
    if (windowState() == Qt::WindowNoState && pos().x() < 0)
        move(px(1500), px(1500));
    layoutContent(width(), height());
}

// --- search ------------------------------------------------------------

SearchWindow::SearchWindow(ListWindowSet &set, const ListWindowContext &context)
    : ListWindowFrame(ListWindows::Kind::Search, set, context)
    , m_input(new QLineEdit(this))
    , m_search(new QPushButton(QStringLiteral("&Search"), this))
    , m_label(new QLabel(QStringLiteral("Search Results:"), this))
    , m_found(new QLabel(QStringLiteral("Found:"), this))
    , m_results(new QListWidget(this))
{
    // ListWindowSet::showOnly() finds the text field by this name to give it the focus, here and
    // in the index window. A new name must be changed there too, or the window opens without the
    // focus in its text.
    m_input->setObjectName(QStringLiteral("txtInput"));
    m_search->setObjectName(QStringLiteral("cmdFTS"));
    m_label->setObjectName(QStringLiteral("lblSearch"));
    m_found->setObjectName(QStringLiteral("lblFound"));
    m_results->setObjectName(QStringLiteral("lbResults"));
    m_input->setFont(listFont(9.75));
    m_search->setFont(listFont(9.75));
    m_label->setFont(listFont(8.25));
    m_found->setFont(listFont(8.25));
    m_results->setFont(listFont(8.25));
    m_input->setGeometry(px(360), px(600), px(8535), px(360));
    m_search->setGeometry(px(9240), px(600), px(1335), px(375));
    m_label->setGeometry(px(360), px(1320), px(2055), px(255));
    m_found->setGeometry(px(7680), px(1320), px(2175), px(375));
    m_results->setGeometry(px(360), px(1680), px(10215), px(2400));
    connect(m_search, &QPushButton::clicked, this, &SearchWindow::cmdFTS_Click);
    // Enter in the text runs the search and is taken, so nothing beeps.
    connect(m_input, &QLineEdit::returnPressed, this, &SearchWindow::cmdFTS_Click);
    connect(m_results, &QListWidget::itemDoubleClicked, this, [this] { openSelected(); });
    m_results->installEventFilter(this);
    // The controls see the keys first here, and the search text would take
    // Alt+Q as a "q": the quit key the help picture gives works from every
    // control, as in the other list windows.
    auto *quit = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Q), this);
    connect(quit, &QShortcut::activated, this, [this] { (void)listKeyDown(kQ, keys::AltMask); });
}

// Counts as loaded from the first line on, so a load that stops early is not tried again by open()
// or by the index window.
bool SearchWindow::LoaderUp()
{
    m_loaded = true;
    const QString folder = m_context.programFolder + QLatin1Char('/');
    const ListFileRead pages = readWithBoxes(folder + kPagesFile, ListFile::Pages, this, m_context.EndMorvend);
    if (pages.testFailed)
        return false;
    // A missing file is accepted: the table stays empty and the window still opens.
    if (!pages.missing)
        m_pages = readPageTable(pages.lines.lines);
    const ListFileRead words = readWithBoxes(folder + kWordsFile, ListFile::Words, this, m_context.EndMorvend);
    if (words.testFailed)
        return false;
    if (!words.missing)
        m_words = readWordTable(words.lines.lines);
    return true;
}

// When the search gives no result object, the earlier list and count stay as they are. Otherwise
// the lines and m_resultFiles are replaced together, because row n of the list opens file n. The
// index window also calls this after filling in the text.
void SearchWindow::cmdFTS_Click()
{
    const std::optional<SearchResult> result = fullTextSearch(m_input->text(), m_pages, m_words);
    if (!result)
        return;
    m_results->clear();
    m_results->addItems(result->lines);
    m_resultFiles = result->files;
    m_found->setText(result->found);
}

// A current row is not enough, since Qt can keep a current item that is not selected. The row is
// also checked against the file list before it is used as an index.
void SearchWindow::openSelected()
{
    const int row = m_results->currentRow();
    if (row < 0 || !m_results->currentItem() || !m_results->currentItem()->isSelected() || row >= m_resultFiles.size())
        return;
    const QString name = m_resultFiles.at(row);
    // The name is copied into the lambda because the navigation comes after the pause, when the
    // selection may have changed.
    handBack([this, name] {
        if (m_context.browser)
            m_context.browser->navigate(m_context.course.pageUrl(name));
    });
    hide();
}

void SearchWindow::keyPressEvent(QKeyEvent *event)
{
    // Keys the controls left: the window's own, as in the other list windows
    // but for Enter, and Esc clicks "&Help" (the cancel button).
    const int code = platform::keys::windowsCode(event->key());
    const int shift = platform::keys::shiftMask(event->modifiers());
    // Esc has to be caught before listKeyDown(), which would hide the help and consume the key, so
    // that Esc could not bring the help up.
    if (code == keys::Escape) {
        clickToolbar(8);
        event->accept();
        return;
    }
    // Enter is kept from listKeyDown(), which would open the selected line. In the text field
    // Enter means run the search, and in the result list eventFilter() has dealt with it.
    if (code != keys::Return && listKeyDown(code, shift)) {
        event->accept();
        return;
    }
    ListWindowFrame::keyPressEvent(event);
}

// Takes Enter and keypad Enter from the result list before the list handles them, which limits
// opening by key to the time the list has the focus.
bool SearchWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_results && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            openSelected();
            return true;
        }
    }
    return ListWindowFrame::eventFilter(watched, event);
}

void SearchWindow::layoutContent(int clientWidth, int clientHeight)
{
    m_results->resize(int(0.95 * clientWidth), int(0.8 * clientHeight));
    // The text field gives way to the button beside it but keeps at least 40 pixels. With a client
    // width of 1000 and a button 89 wide it becomes 950 - 89 - 20 = 841, and the button moves to
    // 880.
    m_input->resize(std::max(40, int(0.95 * clientWidth) - m_search->width() - 20), m_input->height());
    m_search->move(int(0.88 * clientWidth), m_search->y());
}

// --- index -------------------------------------------------------------

IndexWindow::IndexWindow(ListWindowSet &set, const ListWindowContext &context)
    : ListWindowFrame(ListWindows::Kind::Index, set, context)
    , m_input(new QLineEdit(this))
    , m_label(new QLabel(QStringLiteral("Index Results:"), this))
    , m_found(new QLabel(QStringLiteral("Found:"), this))
    , m_results(new QListWidget(this))
{
    m_input->setObjectName(QStringLiteral("txtInput"));
    m_label->setObjectName(QStringLiteral("lblIndex"));
    m_found->setObjectName(QStringLiteral("lblFound"));
    m_results->setObjectName(QStringLiteral("lbResults"));
    m_input->setFont(listFont(9.75));
    m_label->setFont(listFont(8.25));
    m_found->setFont(listFont(8.25));
    m_results->setFont(listFont(8.25));
    m_input->setGeometry(px(360), px(600), px(8535), px(360));
    m_label->setGeometry(px(360), px(1320), px(2055), px(255));
    m_found->setGeometry(px(7680), px(1320), px(2175), px(375));
    m_results->setGeometry(px(360), px(1680), px(10215), px(2400));
    // Filters on every change of the text, so this window needs no search button.
    connect(m_input, &QLineEdit::textChanged, this, &IndexWindow::filter);
    connect(m_results, &QListWidget::itemDoubleClicked, this, [this] { openSelected(); });
    // The preview sees a key before the focused control does. A key code set to 0 reports it as
    // consumed, which keeps Alt+Q out of the text field.
    platform::setKeyPreview(*this, [this](platform::KeyMessage &message) {
        if (message.kind == platform::KeyMessage::Kind::Down && listKeyDown(message.keyCode, message.shift))
            message.keyCode = 0;
    });
}

// Stores the words without filling the list; filter() does that at the next change of the text. A
// missing file is accepted and leaves the words as they were, but one that fails to read returns
// false.
bool IndexWindow::LoadWords()
{
    const ListFileRead read = readWithBoxes(m_context.programFolder + QLatin1Char('/') + kWordsFile,
                                            ListFile::Words, this, m_context.EndMorvend);
    // A list that is there but cannot be read leaves the window unopened.
    if (read.testFailed || read.failed)
        return false;
    if (!read.missing)
        m_words = readWordTable(read.lines.lines).words;
    return true;
}

void IndexWindow::filter()
{
    const IndexFilter shown = filterWords(m_input->text(), m_words);
    m_results->clear();
    m_results->addItems(shown.lines);
    m_found->setText(shown.found);
}

// Turns the chosen word into a full text search. After the main window, the search window takes
// over state and place, gets the word as its text, runs the search and has its page opened, so the
// results are ready before the navigation starts.
void IndexWindow::openSelected()
{
    QListWidgetItem *item = m_results->currentItem();
    if (!item || !item->isSelected())
        return;
    const QString line = item->text();
    handBack([this, line] {
        SearchWindow &search = m_set.search();
        ListWindowSet::takeState(search, *this);
        WaitTicks.after([this, line] {
            SearchWindow &search = m_set.search();
            ListWindowSet::takePlace(search, *this);
            // The search window may never have been opened, so its lists are read here if needed.
            // A false means the viewer was ended, and nothing more may follow.
            if (!search.listsLoaded() && !search.LoaderUp())
                return;
            search.input()->setText(line);
            search.cmdFTS_Click();
            if (m_context.browser)
                m_context.browser->navigate(m_context.course.pageUrl(QStringLiteral("search.mv2")));
        });
    });
    hide();
}

// At a client width of 1000 the results become 950 wide and the text 800. Positions stay as the
// constructor set them.
void IndexWindow::layoutContent(int clientWidth, int clientHeight)
{
    m_results->resize(int(0.95 * clientWidth), int(0.8 * clientHeight));
    m_input->resize(int(0.8 * clientWidth), m_input->height());
}

// --- history -----------------------------------------------------------

HistoryWindow::HistoryWindow(ListWindowSet &set, const ListWindowContext &context)
    : ListWindowFrame(ListWindows::Kind::History, set, context)
    , m_results(new QListWidget(this))
{
    m_results->setObjectName(QStringLiteral("lbResults"));
    m_results->setFont(listFont(8.25));
    m_results->setGeometry(px(360), px(480), px(10215), px(3570));
    connect(m_results, &QListWidget::itemDoubleClicked, this, [this] { openSelected(); });
    platform::setKeyPreview(*this, [this](platform::KeyMessage &message) {
        if (message.kind == platform::KeyMessage::Kind::Down && listKeyDown(message.keyCode, message.shift))
            message.keyCode = 0;
    });
}

bool HistoryWindow::LoadHist()
{
    // The user folder is joined without a slash, unlike the program folder below, so the separator
    // has to come with one of the two parts.
    const ListFileRead records = readWithBoxes(m_context.userFolder + kHistoryFile, ListFile::History, this,
                                               m_context.EndMorvend);
    if (records.testFailed)
        return false;
    const ListFileRead pages = readWithBoxes(m_context.programFolder + QLatin1Char('/') + kPagesFile,
                                             ListFile::Pages, this, m_context.EndMorvend);
    if (pages.testFailed)
        return false;
    const PageTable table = readPageTable(pages.lines.lines);
    // The page table is passed on only if it was read whole: file present, no error, within the
    // limit and complete by its own flag. Otherwise the history list gets null and has to do
    // without it.
    const bool complete = !pages.missing && !pages.testFailed && !pages.failed && !pages.lines.overLimit
                          && table.complete;
    // Lines past the limit (old lines and this load's records together) stop
    // the list with the limit message, unless reading the history gave it.
    if (m_list.load(records.lines.lines, complete ? &table : nullptr) && !records.lines.overLimit) {
        platform::MessageBoxRequest box;
        box.text = limitMessage(ListFile::History);
        box.title = QStringLiteral("Morvend");
        box.owner = this;
        platform::dialogs().messageBox(box);
    }
    m_results->clear();
    m_results->addItems(m_list.lines());
    return true;
}

// Rows of the widget match the lines of m_list, since LoadHist() fills one from the other. That
// lets the row number find the page.
void HistoryWindow::openSelected()
{
    QListWidgetItem *item = m_results->currentItem();
    if (!item || !item->isSelected())
        return;
    // A line the list could not rebuild carries no page: it opens nothing.
    const QString page = m_list.pageOf(m_results->row(item)).trimmed();
    if (page.isEmpty())
        return;
    handBack([this, page] {
        if (m_context.browser)
            m_context.browser->navigate(m_context.course.pageUrl(page));
    });
    hide();
}

void HistoryWindow::layoutContent(int clientWidth, int clientHeight)
{
    m_results->resize(int(0.95 * clientWidth), int(0.8 * clientHeight));
}

// --- the set -----------------------------------------------------------

ListWindowSet::ListWindowSet(ListWindowContext context, QObject *parent)
    : QObject(parent)
    , m_context(std::move(context))
    , m_splash(std::make_unique<Splash>())
    , m_search(std::make_unique<SearchWindow>(*this, m_context))
    , m_index(std::make_unique<IndexWindow>(*this, m_context))
    , m_history(std::make_unique<HistoryWindow>(*this, m_context))
{
}

// Defined here because the header only declares Splash, and unique_ptr needs the full type to
// delete it. Members are destroyed in reverse order, so the windows go before m_context, which
// they refer to.
ListWindowSet::~ListWindowSet() = default;

ListWindowFrame &ListWindowSet::window(Kind kind)
{
    switch (kind) {
    case Kind::Search:
        return *m_search;
    case Kind::Index:
        return *m_index;
    case Kind::History:
        break;
    }
    return *m_history;
}

// History is read again at each opening, the other two on their first visit. If the index window
// has already had the search lists read, a first visit to Search skips both load and splash. A
// return to History loads without the splash.
void ListWindowSet::open(Kind kind, bool firstVisit)
{
    const bool load = kind == Kind::History || firstVisit;
    // The search lists are read once a run, also when the index read them first.
    const bool needsLoad = load && !(kind == Kind::Search && m_search->listsLoaded());
    if (needsLoad && firstVisit && m_context.main)
        m_splash->showOver(*m_context.main);
    bool loaded = true;
    if (needsLoad) {
        switch (kind) {
        case Kind::Search:
            loaded = m_search->LoaderUp();
            break;
        case Kind::Index:
            loaded = m_index->LoadWords();
            break;
        case Kind::History:
            loaded = m_history->LoadHist();
            break;
        }
    }
    // Also after a load that failed or ended the viewer.
    m_splash->hide();
    if (loaded)
        showOnly(kind);
}

void ListWindowSet::showOnly(Kind kind)
{
    for (Kind other : {Kind::Search, Kind::Index, Kind::History})
        if (other != kind)
            window(other).hide();
    ListWindowFrame &shown = window(kind);
    shown.show();
    shown.raise();
    shown.activateWindow();
    // The student types at once: the search or index text takes the keys.
    if (auto *text = shown.findChild<QLineEdit *>(QStringLiteral("txtInput")))
        text->setFocus(Qt::ActiveWindowFocusReason);
    if (m_context.main)
        m_context.main->hide();
}

// A minimised window still counts as visible in Qt, so it is found here as well.
QWidget *ListWindowSet::shownWindow()
{
    for (Kind kind : {Kind::Search, Kind::Index, Kind::History})
        if (window(kind).isVisible())
            return &window(kind);
    return nullptr;
}

void ListWindowSet::hideAll()
{
    for (Kind kind : {Kind::Search, Kind::Index, Kind::History})
        window(kind).hide();
}

// Copies just the minimised and maximised bits and leaves the target's other bits, such as full
// screen, alone. A maximised target taking from a normal window loses its maximised bit and
// becomes normal.
void ListWindowSet::takeState(QWidget &target, const QWidget &from)
{
    const Qt::WindowStates state = from.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized);
    target.setWindowState((target.windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized)) | state);
}

// Call it after takeState(), as the target's own state decides whether it moves.
void ListWindowSet::takePlace(QWidget &target, const QWidget &from)
{
    if (target.windowState() == Qt::WindowNoState)
        target.move(from.pos());
}

} // namespace morvend
