// The key and event routing both instruction windows' cell editors share:
// for each key on each kind of editor widget (line edit, list, multi-line
// description) with the caret where it matters, what the window is asked
// to do, and which events the editor keeps from the widget and the grid.
// The window side is a recording target; the widgets are real.
#include "simulator/aoi/windows/aoiwindow/celleditorkeys.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include <memory>

namespace varnholt::aoi {
namespace {

// Feeds single keys and hand-built Qt events to the cell editor routing and checks two results for
// each: whether the routing took the input, and what it asked of the window. Keys go straight to
// routeCellKey in the large table; key presses, mouse, shortcut and focus events go through
// filterCellEvent. The window is a Recorder whose settable answers steer the routing and whose log
// is compared as text. Each case gets a fresh Recorder, so nothing carries over. The widgets need
// a running QApplication, but no event loop, since events are passed by direct call.
QString reasonName(CommitReason r)
{
    // There is no default, so a compiler that checks enum switches can point out a newly added
    // reason.
    switch (r) {
    case CommitReason::Enter: return QStringLiteral("Enter");
    case CommitReason::Tab: return QStringLiteral("Tab");
    case CommitReason::ShiftTab: return QStringLiteral("ShiftTab");
    case CommitReason::Up: return QStringLiteral("Up");
    case CommitReason::Down: return QStringLiteral("Down");
    case CommitReason::Left: return QStringLiteral("Left");
    case CommitReason::Right: return QStringLiteral("Right");
    case CommitReason::FocusLoss: return QStringLiteral("FocusLoss");
    case CommitReason::Scroll: return QStringLiteral("Scroll");
    case CommitReason::Choice: return QStringLiteral("Choice");
    case CommitReason::Dialog: return QStringLiteral("Dialog");
    case CommitReason::Escape: return QStringLiteral("Escape");
    }
    // A value without a case gives an empty name, so the log reads "leave " with nothing after it
    // and matches no expected text.
    return {};
}

// Records what the routing asks of the window, one entry a call.
class Recorder : public CellKeyTarget {
public:
    // What editorOpen() answers; the mouse test turns it off to stand for an editor already
    // closed.
    bool open = true;
    bool ownListKey = false; // the Edit Tags tab walks its lists itself
    // The answer pasteRows() gives, that is, whether the grid claims the clipboard's rows instead
    // of the editor.
    bool pastes = false;
    // Kept in call order. The tests join it with '|', so two requests where one is expected show
    // up as a mismatch.
    QStringList log;

    bool editorOpen() const override { return open; }
    void cancel() override { log << QStringLiteral("cancel"); }
    void leave(CommitReason reason) override { log << QStringLiteral("leave ") + reasonName(reason); }
    bool listKey(QComboBox &box, int key) override
    {
        // With the flag off the base class decides, so the table also covers the default list
        // behaviour: Enter on a list ends as "leave Enter" with the flag off and as "listKey" with
        // it on.
        if (!ownListKey)
            return CellKeyTarget::listKey(box, key);
        log << QStringLiteral("listKey");
        return true;
    }
    bool listLetter(QComboBox &, QChar letter) override
    {
        log << QStringLiteral("letter ") + letter;
        // Claims the letter, so the key counts as taken and the combo box's own type-ahead never
        // sees it.
        return true;
    }
    bool typed(QWidget &, QChar c) override
    {
        log << QStringLiteral("typed ") + c;
        // Declines the character, leaving it for the widget to insert. That is why the "typed P"
        // row expects the key not to be taken.
        return false;
    }
    bool pasteRows() override
    {
        // Logged before the answer is known: the question mark stands for the question, whichever
        // way pastes is set.
        log << QStringLiteral("paste?");
        return pastes;
    }
    // The position is dropped, so these tests check that the menu is asked for, not where it
    // opens.
    void showGridMenu(QPoint) override { log << QStringLiteral("menu"); }
};

// Picks the Qt class to build. EditorKind is given separately because one class serves several
// kinds: a Line is used for Name, DataType and Default.
enum class Widget { Line, List, MultiLine };

// The caller owns the widget, which has no parent. The caret and the selection apply to Line only,
// and List ignores the text too.
std::unique_ptr<QWidget> makeWidget(Widget kind, const QString &text, int caret, bool selected)
{
    switch (kind) {
    case Widget::Line: {
        auto line = std::make_unique<QLineEdit>(text);
        line->setCursorPosition(caret);
        // Must follow setCursorPosition, which would clear the selection. selectAll also moves the
        // caret to the end, so "DINT" with caret 0 and selected is left with its caret at 4.
        if (selected)
            line->selectAll();
        return line;
    }
    case Widget::List: {
        auto box = std::make_unique<QComboBox>();
        box->addItems({QStringLiteral("Input Parameter"), QStringLiteral("Output Parameter")});
        return box;
    }
    case Widget::MultiLine: return std::make_unique<QPlainTextEdit>(text);
    }
    // Reached only by a value outside the enum; the null pointer must not be dereferenced.
    return {};
}

TEST(CellEditorKeys, EachKeyOnEachEditorGoesWhereTheTableSays)
{
    const auto none = Qt::NoModifier;
    const auto ctrl = Qt::ControlModifier;
    const auto shift = Qt::ShiftModifier;
    // One key press on one editor. The flag taken and the text asked are independent: Tab in the
    // description is taken yet asks nothing, while a typed character asks the window and still
    // goes on to the widget.
    const struct Case {
        const char *what;
        EditorKind kind;
        Widget widget;
        const char *text; // the line's text
        // Counts the gaps between characters: in "Pump" 0 is before the P and 4 is the end, the
        // place from which Right leaves the cell.
        int caret;
        bool selected;
        bool ownListKey;
        int key;
        Qt::KeyboardModifiers mods;
        // Passed apart from the key code, since the routing needs both. Ctrl+A carries the control
        // character \x01, but the Ctrl+O row carries a plain "o", so there the modifier alone must
        // stop the letter from picking.
        const char *typed; // the key's text
        // True means the widget must not handle the key as well.
        bool taken;
        const char *asked; // what the window was asked, "" for nothing
    } cases[] = {
        {"Escape cancels", EditorKind::Name, Widget::Line, "Pump", 4, false, false, Qt::Key_Escape, none, "", true, "cancel"},
        {"Escape cancels a list", EditorKind::Usage, Widget::List, "", 0, false, false, Qt::Key_Escape, none, "", true, "cancel"},
        {"Enter leaves a line", EditorKind::Name, Widget::Line, "Pump", 4, false, false, Qt::Key_Return, none, "", true, "leave Enter"},
        {"keypad Enter leaves a line", EditorKind::Default, Widget::Line, "5", 1, false, false, Qt::Key_Enter, none, "", true, "leave Enter"},
        {"Enter is a new line in the description", EditorKind::Description, Widget::MultiLine, "", 0, false, false, Qt::Key_Return, none, "", false, ""},
        {"Ctrl+Enter leaves the description", EditorKind::Description, Widget::MultiLine, "", 0, false, false, Qt::Key_Return, ctrl, "", true, "leave Enter"},
        {"Enter on a list leaves it", EditorKind::Usage, Widget::List, "", 0, false, false, Qt::Key_Return, none, "", true, "leave Enter"},
        {"Enter on a walking list is the window's", EditorKind::Style, Widget::List, "", 0, false, true, Qt::Key_Return, none, "", true, "listKey"},
        {"Up leaves a line", EditorKind::DataType, Widget::Line, "DINT", 2, false, false, Qt::Key_Up, none, "", true, "leave Up"},
        {"Down leaves a line", EditorKind::Name, Widget::Line, "Pump", 2, false, false, Qt::Key_Down, none, "", true, "leave Down"},
        {"Up on a list leaves it", EditorKind::Usage, Widget::List, "", 0, false, false, Qt::Key_Up, none, "", true, "leave Up"},
        {"Down on a list leaves it", EditorKind::Style, Widget::List, "", 0, false, false, Qt::Key_Down, none, "", true, "leave Down"},
        {"Down on a walking list is the window's", EditorKind::Usage, Widget::List, "", 0, false, true, Qt::Key_Down, none, "", true, "listKey"},
        {"Up moves the description's caret", EditorKind::Description, Widget::MultiLine, "", 0, false, false, Qt::Key_Up, none, "", false, ""},
        {"Tab leaves", EditorKind::Name, Widget::Line, "Pump", 4, false, false, Qt::Key_Tab, none, "", true, "leave Tab"},
        {"Shift+Tab leaves backwards", EditorKind::Name, Widget::Line, "Pump", 4, false, false, Qt::Key_Tab, shift, "", true, "leave ShiftTab"},
        {"Backtab leaves backwards", EditorKind::Usage, Widget::List, "", 0, false, false, Qt::Key_Backtab, shift, "", true, "leave ShiftTab"},
        {"Tab in the description is swallowed", EditorKind::Description, Widget::MultiLine, "", 0, false, false, Qt::Key_Tab, none, "", true, ""},
        {"Backtab in the description is swallowed", EditorKind::Description, Widget::MultiLine, "", 0, false, false, Qt::Key_Backtab, shift, "", true, ""},
        {"Left at the start of a type leaves", EditorKind::DataType, Widget::Line, "DINT", 0, false, false, Qt::Key_Left, none, "", true, "leave Left"},
        {"Left inside a type moves the caret", EditorKind::DataType, Widget::Line, "DINT", 2, false, false, Qt::Key_Left, none, "", false, ""},
        {"Left on a selected type moves the caret", EditorKind::DataType, Widget::Line, "DINT", 0, true, false, Qt::Key_Left, none, "", false, ""},
        {"Left at the start of a name stays", EditorKind::Name, Widget::Line, "Pump", 0, false, false, Qt::Key_Left, none, "", false, ""},
        {"Left on a list leaves", EditorKind::Style, Widget::List, "", 0, false, false, Qt::Key_Left, none, "", true, "leave Left"},
        {"Right at the end of a name leaves", EditorKind::Name, Widget::Line, "Pump", 4, false, false, Qt::Key_Right, none, "", true, "leave Right"},
        {"Right inside a name moves the caret", EditorKind::Name, Widget::Line, "Pump", 1, false, false, Qt::Key_Right, none, "", false, ""},
        {"Right on a selected name moves the caret", EditorKind::Name, Widget::Line, "Pump", 4, true, false, Qt::Key_Right, none, "", false, ""},
        {"Right on a list leaves", EditorKind::Usage, Widget::List, "", 0, false, false, Qt::Key_Right, none, "", true, "leave Right"},
        {"Right in the description moves the caret", EditorKind::Description, Widget::MultiLine, "", 0, false, false, Qt::Key_Right, none, "", false, ""},
        {"a letter on a list picks", EditorKind::Usage, Widget::List, "", 0, false, false, Qt::Key_O, none, "o", true, "letter o"},
        {"a character goes to the text editor", EditorKind::Name, Widget::Line, "", 0, false, false, Qt::Key_P, none, "P", false, "typed P"},
        {"a character goes to the description", EditorKind::Description, Widget::MultiLine, "", 0, false, false, Qt::Key_1, none, "1", false, "typed 1"},
        {"Ctrl+letter is the widget's", EditorKind::Name, Widget::Line, "Pump", 4, false, false, Qt::Key_A, ctrl, "\x01", false, ""},
        {"Ctrl+letter on a list picks nothing", EditorKind::Usage, Widget::List, "", 0, false, false, Qt::Key_O, ctrl, "o", false, ""},
        {"a key without text is the widget's", EditorKind::Name, Widget::Line, "Pump", 4, false, false, Qt::Key_Home, none, "", false, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Recorder target;
        target.ownListKey = c.ownListKey;
        const std::unique_ptr<QWidget> w = makeWidget(c.widget, QString::fromLatin1(c.text), c.caret, c.selected);
        // The call has to come before the log check, as it is what fills the log.
        EXPECT_EQ(routeCellKey(target, c.kind, *w, c.key, c.mods, QString::fromLatin1(c.typed)), c.taken);
        EXPECT_EQ(target.log.join(u'|'), QString::fromLatin1(c.asked));
    }
}

TEST(CellEditorKeys, KeyPressesReachTheRoutingAndCtrlVInTheNameEditorAsksForTheRows)
{
    const struct {
        const char *what;
        EditorKind kind;
        // Set to true in the DataType row as well, so the empty log there shows that the question
        // was never put, not that it was refused.
        bool pastes;
        bool taken;
        const char *asked;
    } cases[] = {
        {"the grid takes the rows", EditorKind::Name, true, true, "paste?"},
        {"the paste stays the editor's", EditorKind::Name, false, false, "paste?"},
        {"no other editor asks", EditorKind::DataType, true, false, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Recorder target;
        target.pastes = c.pastes;
        QLineEdit line;
        // \x16 is the control character a keyboard sends as the text of Ctrl+V.
        QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
        EXPECT_EQ(filterCellEvent(target, c.kind, line, &paste), c.taken);
        EXPECT_EQ(target.log.join(u'|'), QString::fromLatin1(c.asked));
    }
    Recorder target;
    QLineEdit line;
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // A plain key through the event filter must end as it does in the key table, which ties
    // filterCellEvent to the key routing.
    EXPECT_TRUE(filterCellEvent(target, EditorKind::Name, line, &escape));
    EXPECT_EQ(target.log, QStringList{QStringLiteral("cancel")});
}

TEST(CellEditorKeys, TheRightButtonIsTheGridMenuOfTheOpenEditor)
{
    QLineEdit line;
    // Local to the line edit; mapToGlobal below supplies the matching screen position the event
    // also needs.
    const QPointF at(4, 4);
    const struct {
        const char *what;
        QEvent::Type type;
        Qt::MouseButton button;
        // Only the release rows vary this: the same right release gives "menu" while the editor is
        // open, and is neither taken nor logged once it is closed.
        bool open;
        bool taken;
        const char *asked;
    } cases[] = {
        {"a right press never reaches the grid", QEvent::MouseButtonPress, Qt::RightButton, true, true, ""},
        {"a left press is the widget's", QEvent::MouseButtonPress, Qt::LeftButton, true, false, ""},
        {"a right release shows the menu", QEvent::MouseButtonRelease, Qt::RightButton, true, true, "menu"},
        {"no menu over a closed editor", QEvent::MouseButtonRelease, Qt::RightButton, false, false, ""},
        {"a left release is the widget's", QEvent::MouseButtonRelease, Qt::LeftButton, true, false, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Recorder target;
        target.open = c.open;
        // Serves for releases too, despite its name; the type comes from the case.
        QMouseEvent press(c.type, at, line.mapToGlobal(at), c.button, c.button, Qt::NoModifier);
        EXPECT_EQ(filterCellEvent(target, EditorKind::DataType, line, &press), c.taken);
        EXPECT_EQ(target.log.join(u'|'), QString::fromLatin1(c.asked));
    }
}

// Qt sends ShortcutOverride before it tries shortcuts. Accepting it makes the key arrive as an
// ordinary press, so Escape and Tab can reach the routing instead of triggering a window's
// shortcut.
TEST(CellEditorKeys, EscapeAndTabAreKeptFromTheShortcuts)
{
    const struct {
        int key;
        bool kept;
    } cases[] = {{Qt::Key_Escape, true}, {Qt::Key_Tab, true}, {Qt::Key_Backtab, true}, {Qt::Key_A, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key);
        Recorder target;
        QLineEdit line;
        QKeyEvent over(QEvent::ShortcutOverride, c.key, Qt::NoModifier);
        // A new event starts out accepted. Without this, Key_A would look kept even though the
        // filter never touched it.
        over.ignore();
        // The claim is made through the accepted flag, not the return value, which stays false for
        // kept keys too.
        EXPECT_FALSE(filterCellEvent(target, EditorKind::Name, line, &over));
        EXPECT_EQ(over.isAccepted(), c.kept);
        // Nothing may be asked yet: cancelling at this stage would act before the real key press
        // arrives.
        EXPECT_TRUE(target.log.isEmpty());
    }
}

TEST(CellEditorKeys, TheFocusGoingElsewhereLeavesTheEditor)
{
    const struct {
        const char *what;
        Qt::FocusReason reason;
        // The last row has the same reason as the first and differs only here, so it is being
        // hidden that keeps the editor from committing.
        bool shown;
        const char *asked;
    } cases[] = {
        {"a click elsewhere", Qt::MouseFocusReason, true, "leave FocusLoss"},
        {"Tab out of the window's order", Qt::TabFocusReason, true, "leave FocusLoss"},
        {"another window came to the front", Qt::ActiveWindowFocusReason, true, ""},
        {"a pop-up opened", Qt::PopupFocusReason, true, ""},
        {"the editor was hidden", Qt::MouseFocusReason, false, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Recorder target;
        // New for each case: a line edit shown by an earlier row would still be visible in the
        // hidden one.
        QLineEdit line;
        if (c.shown)
            line.show();
        QFocusEvent out(QEvent::FocusOut, c.reason);
        // Never taken, even when the editor is left, so the widget still gets to do its own
        // focus-out work.
        EXPECT_FALSE(filterCellEvent(target, EditorKind::Default, line, &out));
        EXPECT_EQ(target.log.join(u'|'), QString::fromLatin1(c.asked));
    }
}

} // namespace
} // namespace varnholt::aoi
