#pragma once
// The ladder view's keys and its rung comment panel: the main window's key
// preview hands every key here first; the navigator decides, this routes
// its answer to the picture, the scroll bars, the status bar, the operand
// entry box and the comment panel.
//
//   LadderKeysView keys(sim, ladderView);
//   platform::setKeyPreview(mainWindow, [&](platform::KeyMessage &m) { keys.KeyDown(m); });

#include "simulator/editing/editor/ladderkeys.h"
#include "simulator/editing/editor/rungcomment.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QPlainTextEdit;
class QToolButton;

namespace platform {
struct KeyMessage;
class StatusBar;
} // namespace platform

namespace varnholt {

class Simulator;
class LadderView;

// What the keys ask of the operand entry box, its browse button, the SWPB
// order-mode list and the double-click action. The view's operand editing
// answers by default; tests may put their own in.
class LadderEntryHooks {
public:
    virtual ~LadderEntryHooks() = default;
    virtual bool entryShown() const { return false; }
    virtual bool swpbListOpen() const { return false; }
    virtual bool swpbListShown() const { return false; }
    virtual int swpbIndex() const { return 0; }
    virtual int swpbCount() const { return 0; }
    virtual QString swpbParam() const { return QString(); }
    virtual void setSwpbIndex(int) {}
    virtual void takeSwpb(int) {}
    virtual void reopenSwpb(int) {}
    virtual void clickEntryButton() {}
    virtual void dropEntry() {}
    // The double-click action at a picture point (the entry box, or the
    // comment panel on a rung selected by its outline).
    virtual void dblClick(const QPointF &) {}
};

// The panel over the top of the visible ladder.
class RungCommentWidget : public QWidget {
    Q_OBJECT
public:
    explicit RungCommentWidget(QWidget *parent);
    void showPanel(const editor::RungCommentPanel &panel);
    QString text() const;
    QPlainTextEdit &txtRung() { return *m_text; }

signals:
    void ok();
    void cancel();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_rungNo = nullptr;
    QPlainTextEdit *m_text = nullptr;
};

class LadderKeysView : public QObject {
    Q_OBJECT
public:
    LadderKeysView(Simulator &sim, LadderView &view);

    // The main window's key preview; a swallowed key gets code 0.
    void KeyDown(platform::KeyMessage &message);
    // The main window got the focus: the ladder takes it.
    void GotFocus();

    void EditRungComment();
    void cmdRTOK();
    void cmdRTCxl();
    // A vertical scroll or a controller mode change closes the panel unstored.
    void closeComment() { cmdRTCxl(); }
    // Closes the comment panel without storing and without selecting the
    // rung again.
    void hideComment();
    bool commentShown() const { return m_comment.shown(); }
    RungCommentWidget &commentPanel() { return *m_panel; }

    // The status bar whose "RungNo" panel the moves write (not owned).
    void setStatusBar(platform::StatusBar *bar) { m_statusBar = bar; }
    void setEntryHooks(LadderEntryHooks *hooks) { m_entry = hooks ? hooks : m_viewEntry.get(); }
    // Escape's closing of the open windows, each through its close question.
    void setCloseWindows(std::function<void()> close) { m_closeWindows = std::move(close); }
    void setInstrHelp(std::function<void()> help) { m_help = std::move(help); }
    // Quit and open-and-run through the File menu, still offering to save.
    void setTestShortcuts(std::function<void()> openAndRun, std::function<void()> quit);

private:
    void reselectRung(const editor::RungCommentPanel &panel);

    Simulator &m_sim;
    LadderView &m_view;
    editor::RungCommentEditor m_comment;
    RungCommentWidget *m_panel = nullptr;
    std::unique_ptr<LadderEntryHooks> m_viewEntry;
    LadderEntryHooks *m_entry = nullptr;
    std::function<void()> m_closeWindows;
    std::function<void()> m_help;
    std::function<void()> m_openAndRun;
    std::function<void()> m_quit;
    platform::StatusBar *m_statusBar = nullptr;
};

} // namespace varnholt
