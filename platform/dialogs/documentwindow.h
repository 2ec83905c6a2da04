#pragma once
// The document view: a guide of the program folder (a PDF) shown inside the
// suite with its pages, its contents and a search, so the guides open on a
// machine whose desktop has no PDF viewer. The desktop's program opens the
// file only when the student asks for it ("Open in another program").

#include "platform/dialogs/helpwindow.h"

#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;
class QListView;
class QPdfDocument;
class QPdfSearchModel;
class QPdfView;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTreeView;

namespace platform {

class DocumentWindow : public QWidget {
public:
    DocumentWindow(const QString &path, UrlOpener opener, QWidget *parent = nullptr);
    ~DocumentWindow() override;

    // Reads the file; the reason it cannot be shown (naming the file and its
    // folder), or empty once its first page is on view.
    [[nodiscard]] QString load();
    QString path() const { return m_path; }
    // The page on view, from 0.
    int currentPage() const;

    QPdfView *view() const { return m_view; }
    QPdfDocument *document() const { return m_document; }
    QTabWidget *sideTabs() const { return m_side; }
    QTreeView *contents() const { return m_contents; }
    QLineEdit *searchBox() const { return m_search; }
    QListView *results() const { return m_results; }
    QLabel *resultCount() const { return m_found; }
    QPushButton *previousButton() const { return m_previous; }
    QPushButton *nextButton() const { return m_next; }
    QSpinBox *pageBox() const { return m_page; }
    QPushButton *otherProgramButton() const { return m_other; }
    QLabel *note() const { return m_note; }

private:
    void goToPage(int page);
    void pageShown(int page);
    void search();
    void openInOtherProgram();

    QString m_path;
    UrlOpener m_opener;
    QPdfDocument *m_document;
    QPdfSearchModel *m_searchModel;
    QPdfView *m_view;
    QTabWidget *m_side;
    QTreeView *m_contents;
    QLineEdit *m_search;
    QListView *m_results;
    QLabel *m_found;
    QPushButton *m_previous;
    QPushButton *m_next;
    QSpinBox *m_page;
    QLabel *m_pageCount;
    QPushButton *m_other;
    QLabel *m_note;
};

} // namespace platform
