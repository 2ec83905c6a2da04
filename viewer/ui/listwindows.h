#pragma once
// The search, index and history windows. They share one frame: the
// caption, grey background, the ten-button toolbar (third button and
// "His&tory" per window), the help picture, handing the window state and
// place back to the main window, the quit question (the close box is
// always cancelled) and the resize steps. Each stands in for the main
// window while it is shown.

#include "viewer/core/continuation.h"
#include "viewer/core/courselocation.h"
#include "viewer/core/dispatch.h"
#include "viewer/core/history.h"
#include "viewer/core/lists.h"
#include "viewer/core/search.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QWidget>

#include <functional>
#include <memory>

class QWebEngineView;

namespace morvend {

class CourseBrowser;
class HelpPicture;
class ListWindowSet;
class Splash;
class ToolbarRow;

// What the list windows reach of the viewer around them.
struct ListWindowContext {
    CourseBrowser *browser = nullptr;
    CourseLocation course;
    std::function<int()> screenClass = [] { return 1; };
    QString programFolder; // files.mv2 and words.mv2
    QString userFolder;    // history.mv2
    QWidget *main = nullptr;
    QWebEngineView *printView = nullptr; // the course page Print prints
    std::function<void()> EndMorvend;
    std::function<void()> startCalculator;
};

class ListWindowFrame : public QWidget {
    Q_OBJECT
public:
    ListWindowFrame(ListWindows::Kind kind, ListWindowSet &set, const ListWindowContext &context);

    ListWindows::Kind kind() const { return m_kind; }
    bool helpShown() const;
    void showHelp(bool on);
    QPushButton *toolbarButton(int index) const;
    // Opens the selected line (double click or Enter); nothing without one.
    virtual void openSelected() = 0;

protected:
    void clickToolbar(int index);
    // The list-window keys: true when the key is consumed.
    bool listKeyDown(int keyCode, int shift);
    void AskQuit();
    // The main window takes this one's state, and after the pause its place
    // when either is in the normal state; then then runs.
    void handBack(std::function<void()> then);
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    virtual void layoutContent(int clientWidth, int clientHeight) = 0;

    ListWindowSet &m_set;
    const ListWindowContext &m_context;
    Continuation WaitTicks;

private:
    void openOther(ListWindows::Kind target);

    ListWindows::Kind m_kind;
    ToolbarRow *m_toolbar;
    HelpPicture *m_help;
};

class SearchWindow : public ListWindowFrame {
    Q_OBJECT
public:
    SearchWindow(ListWindowSet &set, const ListWindowContext &context);

    // Reads the page list, then the word list (once per run). False when
    // the student ended the viewer at a file test that failed.
    [[nodiscard]] bool LoaderUp();
    bool listsLoaded() const { return m_loaded; }
    void cmdFTS_Click();
    void openSelected() override;

    QLineEdit *input() const { return m_input; }
    QListWidget *results() const { return m_results; }
    QLabel *found() const { return m_found; }
    const QStringList &ResultFiles() const { return m_resultFiles; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void layoutContent(int clientWidth, int clientHeight) override;

private:
    QLineEdit *m_input;
    QPushButton *m_search;
    QLabel *m_label;
    QLabel *m_found;
    QListWidget *m_results;
    PageTable m_pages;
    WordTable m_words;
    QStringList m_resultFiles;
    bool m_loaded = false;
};

class IndexWindow : public ListWindowFrame {
    Q_OBJECT
public:
    IndexWindow(ListWindowSet &set, const ListWindowContext &context);

    // Reads the word list. False when it could not be read (the window is
    // then not shown) or the viewer was ended at a failed file test.
    [[nodiscard]] bool LoadWords();
    void openSelected() override;

    QLineEdit *input() const { return m_input; }
    QListWidget *results() const { return m_results; }
    QLabel *found() const { return m_found; }

protected:
    void layoutContent(int clientWidth, int clientHeight) override;

private:
    void filter();

    QLineEdit *m_input;
    QLabel *m_label;
    QLabel *m_found;
    QListWidget *m_results;
    QVector<QString> m_words;
};

class HistoryWindow : public ListWindowFrame {
    Q_OBJECT
public:
    HistoryWindow(ListWindowSet &set, const ListWindowContext &context);

    // Reads the history and the page list again and rebuilds the list.
    // False when the viewer was ended at a failed file test.
    [[nodiscard]] bool LoadHist();
    void openSelected() override;

    QListWidget *results() const { return m_results; }

protected:
    void layoutContent(int clientWidth, int clientHeight) override;

private:
    QListWidget *m_results;
    HistoryList m_list;
};

// The three windows and the splash, as the page dispatch opens them.
class ListWindowSet : public QObject, public ListWindows {
    Q_OBJECT
public:
    explicit ListWindowSet(ListWindowContext context, QObject *parent = nullptr);
    ~ListWindowSet() override;

    void open(Kind kind, bool firstVisit) override;
    void hideAll() override;

    // Shows one list window and hides the main window and the other two.
    void showOnly(Kind kind);
    // The list window on screen in the main window's place, or none.
    QWidget *shownWindow();
    ListWindowFrame &window(Kind kind);
    SearchWindow &search() { return *m_search; }
    IndexWindow &index() { return *m_index; }
    HistoryWindow &history() { return *m_history; }
    Splash &splash() { return *m_splash; }
    const ListWindowContext &context() const { return m_context; }

    // Handing over: the target takes from's window state; its place, when
    // it is in the normal state.
    static void takeState(QWidget &target, const QWidget &from);
    static void takePlace(QWidget &target, const QWidget &from);

private:
    ListWindowContext m_context;
    std::unique_ptr<Splash> m_splash;
    std::unique_ptr<SearchWindow> m_search;
    std::unique_ptr<IndexWindow> m_index;
    std::unique_ptr<HistoryWindow> m_history;
};

} // namespace morvend
