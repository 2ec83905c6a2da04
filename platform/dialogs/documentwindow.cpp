/*
 * Shows one PDF file in a window with a contents tree, a word search and page controls beside the
 * pages. The constructor builds and connects everything around a single, still empty QPdfDocument;
 * load() then reads the file, and until it succeeds there is no page to go to. The view's page
 * navigator holds the current page: buttons, shortcuts, number box, bookmarks and search results
 * all ask it to jump, and its change signal leads to pageShown, which brings the controls into
 * line. A search string goes to the search model, whose rows ResultLines turns into readable
 * lines.
 */
#include "platform/dialogs/documentwindow.h"

#include <algorithm>

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPdfBookmarkModel>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfSelection>
#include <QPdfSearchModel>
#include <QPdfView>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>

namespace platform {

namespace {

// A search result as a line of the list: its page and the words around it,
// as the page has them: line ends as blanks, the hit in its own letters
// (the search string is matched without regard to case), and the words
// before and after it whole, "..." where the page's text goes on.
class ResultLines : public QIdentityProxyModel {
public:
    ResultLines(QPdfDocument *document, QObject *parent) : QIdentityProxyModel(parent), m_document(document)
    {
        // The source model's reset reaches this proxy as its own, so a new search starts without
        // the page texts kept for the last one.
        connect(this, &QAbstractItemModel::modelReset, this, [this] { m_pages.clear(); });
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        // Only the shown text is replaced; the page, location and other roles come from the search
        // model untouched.
        if (role != Qt::DisplayRole)
            return QIdentityProxyModel::data(index, role);
        const QModelIndex source = mapToSource(index);
        const auto value = [&](const QModelIndex &at, QPdfSearchModel::Role r) { return sourceModel()->data(at, int(r)); };
        const int page = value(source, QPdfSearchModel::Role::Page).toInt();
        QString line = wordsAround(source.row(), page);
        // The reader's own context where the page's text does not give the
        // hit: its words may be cut at either end.
        if (line.isEmpty())
            line = value(source, QPdfSearchModel::Role::ContextBefore).toString()
                   + static_cast<const QPdfSearchModel *>(sourceModel())->searchString()
                   + value(source, QPdfSearchModel::Role::ContextAfter).toString();
        // The reader marks line ends with characters of its own ("\u23CE"
        // among them): a blank each, as the page shows them.
        for (QChar &c : line)
            if (!c.isPrint() || c == QChar(0x23CE))
                c = u' ';
        // Runs of blanks become one and the ends are trimmed, which also removes the spare blanks
        // wordsAround leaves at its cuts.
        line = line.simplified();
        // The model counts pages from 0, so page 0 reads "Page 1". The line is filled in last, so
        // a "%1" inside the document's own text is not taken for a place to fill.
        return QStringLiteral("Page %1: %2").arg(page + 1).arg(line);
    }

private:
    // How many characters of the page a line shows on either side of its
    // hit, before it is cut back to whole words.
    static constexpr qsizetype kAround = 40;

    // The row's hit on its page with up to kAround characters on either
    // side, each side cut back to its whole words; empty when the page's
    // text does not give the hit. The results of a page come in the order
    // of its text, so the row's hit is the page's n-th match.
    QString wordsAround(int row, int page) const
    {
        // The cast holds only while the source model is a QPdfSearchModel, as the window's
        // constructor sets it.
        const QString found = static_cast<const QPdfSearchModel *>(sourceModel())->searchString();
        if (found.isEmpty() || !m_document)
            return {};
        // Counts the earlier rows on the same page. With rows on pages 2, 5, 5, 5, row 3 has two
        // before it and is therefore the third match in the text of page 5.
        int before = 0;
        for (int r = 0; r < row; ++r)
            if (sourceModel()->data(sourceModel()->index(r, 0), int(QPdfSearchModel::Role::Page)).toInt() == page)
                ++before;
        auto text = m_pages.constFind(page);
        if (text == m_pages.cend())
            text = m_pages.insert(page, m_document->getAllText(page).text());
        // Starting at -1 makes the first look begin at character 0, and each later one begins just
        // past the start of the previous match. The loop runs before + 1 times; if the text has
        // fewer matches, the empty result sends data() to the model's own context.
        qsizetype at = -1;
        for (int n = 0; n <= before; ++n) {
            at = text->indexOf(found, at + 1, Qt::CaseInsensitive);
            if (at < 0)
                return {};
        }
        const auto blank = [](QChar c) { return c.isSpace() || !c.isPrint() || c == QChar(0x23CE); };
        // The word or words the hit lies in are shown whole.
        qsizetype wordStart = at;
        // A search for "ag" that hits inside "tagged" is widened to the whole word, on both sides,
        // up to the nearest blank or the end of the text.
        while (wordStart > 0 && !blank(text->at(wordStart - 1)))
            --wordStart;
        qsizetype wordEnd = at + found.size();
        while (wordEnd < text->size() && !blank(text->at(wordEnd)))
            ++wordEnd;
        // A word the kAround characters before cut in two is left out.
        qsizetype start = std::min(wordStart, std::max<qsizetype>(0, at - kAround));
        // A hit at 100 puts the start at 60. If characters 59 and 60 belong to one word, the start
        // moves on to the blank after it, but never past the hit's own word. A start at 0 cuts
        // nothing and stays.
        if (start > 0 && !blank(text->at(start - 1)))
            while (start < wordStart && !blank(text->at(start)))
                ++start;
        // The same on the right, with end exclusive: a hit of 5 characters at 100 reaches to 145
        // at most, or further if its own word is longer. A cut word is dropped by stepping back to
        // the blank before it.
        qsizetype end = std::max(wordEnd, std::min<qsizetype>(text->size(), at + found.size() + kAround));
        if (end < text->size() && !blank(text->at(end)))
            while (end > wordEnd && !blank(text->at(end - 1)))
                --end;
        QString line = text->mid(start, end - start);
        if (start > 0)
            line.prepend(QStringLiteral("... "));
        if (end < text->size())
            line.append(QStringLiteral(" ..."));
        return line;
    }

    // Not owned: the window passes in its own document.
    QPdfDocument *m_document;
    mutable QHash<int, QString> m_pages; // each page's text, read once per search
};

// Gives the words that follow the colon in load()'s message, hence no capital and no full stop.
// load() deals with Error::None itself, which would otherwise fall to the default text.
QString unreadableReason(QPdfDocument::Error error)
{
    switch (error) {
    case QPdfDocument::Error::FileNotFound: return QStringLiteral("the file is not there");
    case QPdfDocument::Error::InvalidFileFormat:
        return QStringLiteral("the file is not a whole PDF document (it may be damaged, or its build did not finish)");
    case QPdfDocument::Error::IncorrectPassword:
    case QPdfDocument::Error::UnsupportedSecurityScheme: return QStringLiteral("the file is locked with a password");
    default: return QStringLiteral("the PDF reader could not read the file");
    }
}

} // namespace

// Reads nothing from the file yet, so a caller must call load() and look at its answer. Qt::Window
// makes this a window of its own even with a parent. The opener may be empty; openInOtherProgram
// checks for that.
DocumentWindow::DocumentWindow(const QString &path, UrlOpener opener, QWidget *parent)
    : QWidget(parent, Qt::Window),
      m_path(path),
      m_opener(std::move(opener)),
      m_document(new QPdfDocument(this)),
      m_searchModel(new QPdfSearchModel(this)),
      m_view(new QPdfView(this)),
      m_side(new QTabWidget(this)),
      m_contents(new QTreeView(this)),
      m_search(new QLineEdit(this)),
      m_results(new QListView(this)),
      m_found(new QLabel(this)),
      m_previous(new QPushButton(QStringLiteral("<< &Previous page"), this)),
      m_next(new QPushButton(QStringLiteral("&Next page >>"), this)),
      m_page(new QSpinBox(this)),
      m_pageCount(new QLabel(this)),
      m_other(new QPushButton(QStringLiteral("&Open in another program"), this)),
      m_note(new QLabel(this))
{
    setObjectName(QStringLiteral("DocumentWindow"));
    // A guide left open does not keep the program running once its other windows are closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(QFileInfo(path).fileName());
    resize(1000, 760);

    m_view->setDocument(m_document);
    m_view->setPageMode(QPdfView::PageMode::MultiPage);
    m_view->setZoomMode(QPdfView::ZoomMode::FitToWidth);

    auto *bookmarks = new QPdfBookmarkModel(this);
    bookmarks->setDocument(m_document);
    m_contents->setModel(bookmarks);
    m_contents->setHeaderHidden(true);
    m_searchModel->setDocument(m_document);
    auto *lines = new ResultLines(m_document, this);
    lines->setSourceModel(m_searchModel);
    m_results->setModel(lines);
    m_results->setWordWrap(true);
    m_search->setPlaceholderText(QStringLiteral("Words to find, then Enter"));
    m_search->setClearButtonEnabled(true);

    auto *searchPage = new QWidget(this);
    auto *searchLayout = new QVBoxLayout(searchPage);
    searchLayout->setContentsMargins(0, 0, 0, 0);
    searchLayout->addWidget(m_search);
    searchLayout->addWidget(m_found);
    searchLayout->addWidget(m_results, 1);
    m_side->addTab(m_contents, QStringLiteral("&Contents"));
    m_side->addTab(searchPage, QStringLiteral("&Search"));

    // Without this, typing 125 would jump to page 1, then 12, then 125; now the number counts once
    // Enter is pressed or the box loses the focus.
    m_page->setKeyboardTracking(false);
    m_page->setToolTip(QStringLiteral("The page to show: type its number, then Enter"));
    m_previous->setToolTip(QStringLiteral("The page before (Ctrl+Page Up)"));
    m_next->setToolTip(QStringLiteral("The page after (Ctrl+Page Down)"));
    m_other->setToolTip(QStringLiteral("Opens the file in the desktop's PDF viewer"));
    m_note->setWordWrap(true);
    m_note->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto *bar = new QHBoxLayout;
    bar->addWidget(m_previous);
    bar->addWidget(new QLabel(QStringLiteral("Page"), this));
    bar->addWidget(m_page);
    bar->addWidget(m_pageCount);
    bar->addWidget(m_next);
    bar->addStretch(1);
    bar->addWidget(m_other);
    auto *split = new QSplitter(this);
    split->addWidget(m_side);
    split->addWidget(m_view);
    // Extra width goes to the pages, while the side tabs keep theirs; the sizes below share out
    // the window's starting width of 1000.
    split->setStretchFactor(1, 1);
    split->setSizes({260, 740});
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(split, 1);
    layout->addWidget(m_note);

    connect(m_previous, &QPushButton::clicked, this, [this] { goToPage(currentPage() - 1); });
    connect(m_next, &QPushButton::clicked, this, [this] { goToPage(currentPage() + 1); });
    // The box counts from 1 and the navigator from 0. A number that already matches the page shown
    // asks for no jump, so the reader's place on that page is kept.
    connect(m_page, &QSpinBox::valueChanged, this, [this](int number) {
        if (number - 1 != currentPage())
            goToPage(number - 1);
    });
    connect(m_view->pageNavigator(), &QPdfPageNavigator::currentPageChanged, this, &DocumentWindow::pageShown);
    connect(m_contents, &QTreeView::activated, this, [this, bookmarks](const QModelIndex &index) {
        const auto value = [&](QPdfBookmarkModel::Role r) { return bookmarks->data(index, int(r)); };
        m_view->pageNavigator()->jump(value(QPdfBookmarkModel::Role::Page).toInt(),
                                      value(QPdfBookmarkModel::Role::Location).toPointF(),
                                      value(QPdfBookmarkModel::Role::Zoom).toReal());
    });
    // A single click counts as activation too, also on desktops where activating an item takes a
    // double click or Enter.
    connect(m_contents, &QTreeView::clicked, m_contents, &QTreeView::activated);
    connect(m_search, &QLineEdit::returnPressed, this, &DocumentWindow::search);
    // Works out the label afresh from the model at each reset and each batch of new rows, because
    // hits arrive while the document is still being searched. The count therefore grows, and the
    // first rows replace the text for no hits.
    const auto counted = [this] {
        const int n = m_searchModel->rowCount({});
        m_found->setText(m_searchModel->searchString().isEmpty() ? QString()
                         : n == 0 ? QStringLiteral("\"%1\" is not in this guide.").arg(m_searchModel->searchString())
                                  : QStringLiteral("%1 found: click one to show its page.").arg(n));
    };
    connect(m_searchModel, &QAbstractItemModel::rowsInserted, this, counted);
    connect(m_searchModel, &QAbstractItemModel::modelReset, this, counted);
    // The list shows ResultLines, but its row numbers are those of the search model, since an
    // identity proxy neither sorts nor filters. A proxy that did would need its index mapped back
    // here.
    connect(m_results, &QListView::activated, this,
            [this](const QModelIndex &index) { m_view->pageNavigator()->jump(m_searchModel->resultAtIndex(index.row())); });
    connect(m_results, &QListView::clicked, m_results, &QListView::activated);
    connect(m_other, &QPushButton::clicked, this, &DocumentWindow::openInOtherProgram);
    for (const auto &[key, step] : {std::pair{QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1},
                                    std::pair{QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1}}) {
        auto *shortcut = new QShortcut(key, this);
        // The shortcuts stay active on the first and last page, where the buttons are disabled;
        // goToPage keeps the step in range. The step is copied into the lambda, which outlives the
        // loop.
        connect(shortcut, &QShortcut::activated, this, [this, step = step] { goToPage(currentPage() + step); });
    }
    auto *find = new QShortcut(QKeySequence::Find, this);
    connect(find, &QShortcut::activated, this, [this] {
        // Tab 1 is the search page because it is added second; changing the order of the tabs
        // means changing this number.
        m_side->setCurrentIndex(1);
        m_search->setFocus();
        m_search->selectAll();
    });
    // A plain QWidget does not close on Escape as a QDialog does.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
}

// The child objects are deleted by the base class's destructor, after this class's own members are
// gone, so a signal they send then would run a slot on a half-destroyed window.
DocumentWindow::~DocumentWindow()
{
    // The view and the search tell of their last page and results while
    // they go; this window is no longer there to hear it.
    disconnect(m_view->pageNavigator(), nullptr, this, nullptr);
    disconnect(m_searchModel, nullptr, this, nullptr);
}

// Returns the empty text on success, otherwise a whole sentence to show to the student. A file
// that opens without error but has no pages counts as a failure too. The three texts are filled in
// by one call, so a percent sign in a file name is left alone.
QString DocumentWindow::load()
{
    const QFileInfo file(m_path);
    const QPdfDocument::Error error = m_document->load(m_path);
    if (error != QPdfDocument::Error::None || m_document->pageCount() < 1)
        return QStringLiteral("The guide %1 in %2 cannot be shown: %3.")
            .arg(file.fileName(), QDir::toNativeSeparators(file.absolutePath()),
                 error == QPdfDocument::Error::None ? QStringLiteral("it has no pages") : unreadableReason(error));
    const int pages = m_document->pageCount();
    // Must come before pageShown, because a spin box forces any value it is given into its range.
    m_page->setRange(1, pages);
    m_pageCount->setText(QStringLiteral("of %1").arg(pages));
    setWindowTitle(QStringLiteral("%1 (%2 pages)").arg(file.fileName()).arg(pages));
    m_contents->expandToDepth(0);
    // Called directly, since the navigator signals only changes and may already stand on the first
    // page; the buttons and the number box would then never be set.
    pageShown(0);
    return {};
}

int DocumentWindow::currentPage() const
{
    return m_view->pageNavigator()->currentPage();
}

// Takes a page counted from 0 and pulls it into range: with 10 pages, -1 becomes 0 and 10 becomes
// 9. With no document loaded, last is -1 and the early return keeps std::clamp from getting an
// upper bound below its lower one.
void DocumentWindow::goToPage(int page)
{
    const int last = m_document->pageCount() - 1;
    if (last < 0)
        return;
    // The empty point stands for the top of the page, and the present zoom is handed back so that
    // the jump keeps it.
    m_view->pageNavigator()->jump(std::clamp(page, 0, last), {}, m_view->zoomFactor());
}

void DocumentWindow::pageShown(int page)
{
    const int last = m_document->pageCount() - 1;
    m_previous->setEnabled(page > 0);
    m_next->setEnabled(page < last);
    // The box only follows the view here. Its own change signal is held back so that it does not
    // come round as a request to jump.
    const QSignalBlocker quiet(m_page);
    m_page->setValue(page + 1);
}

void DocumentWindow::search()
{
    m_note->clear();
    // Setting the string is what starts the search; the model's signals then fill the list and the
    // label.
    m_searchModel->setSearchString(m_search->text().trimmed());
    // An empty search clears the label at once, without waiting for the model to send a signal.
    if (m_search->text().trimmed().isEmpty())
        m_found->clear();
}

void DocumentWindow::openInOtherProgram()
{
    // Removes the message of an earlier failed try, so it does not stay after one that works.
    m_note->clear();
    if (!m_opener || !m_opener(QUrl::fromLocalFile(m_path)))
        m_note->setText(noOtherProgramMessage(m_path));
}

} // namespace platform
