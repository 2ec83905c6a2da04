// The Edit Tags tab's cell editors as the student uses them: what each way
// out of an editor stores in the instruction tables (and what it leaves),
// a member typed on the new-row line, completion in the type editor and the
// description editor, with their pictures kept under the build tree.

#include "../../edit/editfixture.h"

#include "platform/controls/flexgrid.h"
#include "platform/controls/popupmenu.h"
#include "platform/dialogs/helptopics.h"
#include "simulator/aoi/windows/aoiwindow/celleditors.h"
#include "simulator/aoi/edit/editcommit.h"
#include "simulator/aoi/members/memberentry.h"
#include "simulator/aoi/windows/aoieditwindow/frmaoiet.h"
#include "simulator/aoi/windows/aoieditwindow/frmaoieteditors.h"
#include "simulator/tags/windows/typedialog/ddlg.h"
#include "simulator/tags/windows/typedialog/updown.h"
#include "tests/support/onscreenmodals.h"
#include "tests/support/scripteddialogs.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <functional>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace varnholt;
using namespace varnholt::aoiedit;
using aoi::EditorKind;
using platform::FlexGrid;

namespace {

struct Views : EditCommitViews {
    int marks = 0, definitions = 0;
    QStringList properties;
    void markDefinitionChanged() override { ++marks; }
    void RefreshPropertiesDialog(const QString &oldName, const QString &newName) override
    {
        properties << oldName + u'>' + newName;
    }
    void RefreshDefinitionEditor() override { ++definitions; }
};

class Host : public AOIEditHost {
public:
    void closeTagViews() override {}
    void unloadOtherPanes() override {}
    void showDataContext(int, bool) override {}
    void tabSwitched(bool, const QString &, const QString &) override {}
    void pressedName(const QString &) override {}
    void editMenuContext(const QString &) override {}
    [[nodiscard]] bool rowCommandShown(aoimonitor::RowCommand) const override { return showCommands; }
    bool showCommands = false;
    EditCommitViews *commitViews() override { return &views; }
    Views views;
};

class EditCellEditors : public ::testing::Test {
protected:
    EditCellEditors()
    {
        editfixture::fillMotor(sim.Types);
        session.NameComingIn = QStringLiteral("Motor");
        window.resize(1000, 500);
        window.show();
        window.activateWindow();
        window.Form_Load();
        QApplication::processEvents();
    }
    FlexGrid &g() { return window.grid(); }
    QWidget *editor(EditorKind kind) { return window.editorWidgets().widget(kind); }
    QLineEdit *line(EditorKind kind) { return qobject_cast<QLineEdit *>(editor(kind)); }
    int rowOf(const QString &name)
    {
        for (int r = 1; r < g().Rows(); ++r)
            if (g().TextMatrix(r, col::Name).trimmed() == name)
                return r;
        return 0;
    }
    void click(int row, int column)
    {
        const QPoint p{g().ColPos(column) / 15 + g().ColWidth(column) / 30, g().RowPos(row) / 15 + 9};
        QTest::mousePress(g().viewport(), Qt::LeftButton, {}, p);
        QTest::mouseRelease(g().viewport(), Qt::LeftButton, {}, p);
        QApplication::processEvents();
    }
    aoi::MemberFill stored(const QString &name) const
    {
        return aoi::FillFromTables(sim.Types, QStringLiteral("Motor"), name);
    }
    void settle() { QApplication::processEvents(); }
    // What read gives of a cell, the grid's current cell left where it was.
    template <typename Read> auto atCell(int row, int column, Read read)
    {
        const int r0 = g().Row(), c0 = g().Col();
        g().setRow(row);
        g().setCol(column);
        const auto value = read();
        g().setRow(r0);
        g().setCol(c0);
        return value;
    }
    QPixmap pictureAt(int row, int column)
    {
        return atCell(row, column, [this] { return g().CellPicture(); });
    }
    int backAt(int row, int column)
    {
        return atCell(row, column, [this] { return g().CellBackColor(); });
    }
    void save(const char *file) { EXPECT_TRUE(window.grab().save(QDir::current().filePath(QString::fromLatin1(file)))); }

    testsupport::ScriptedDialogs dialogs;
    Simulator sim;
    EditSession session;
    Host host;
    frmAOIet window{sim, session, host};
};

TEST_F(EditCellEditors, RenameByEnterStoresOnlyTheNameAndMovesDown)
{
    const int speed = rowOf(QStringLiteral("Speed"));
    ASSERT_GT(speed, 0);
    click(speed, col::Name);
    QLineEdit *name = line(EditorKind::Name);
    ASSERT_TRUE(name->isVisible());
    EXPECT_EQ(name->selectedText(), u"Speed");
    QTest::keyClicks(name, QStringLiteral("Velocity"));
    QTest::keyClick(name, Qt::Key_Return);
    settle();
    EXPECT_FALSE(name->isVisible());
    EXPECT_FALSE(stored(QStringLiteral("Speed")).found);
    const aoi::MemberFill v = stored(QStringLiteral("Velocity"));
    ASSERT_TRUE(v.found);
    EXPECT_EQ(v.description, u"Set point");
    EXPECT_EQ(v.usage, u"Input");
    EXPECT_EQ(host.views.properties, QStringList{QStringLiteral("Speed>Velocity")});
    EXPECT_GE(host.views.marks, 1);
    EXPECT_EQ(host.views.definitions, 1);
    // Filled again from the tables: the row sorts under its new name.
    const int velocity = rowOf(QStringLiteral("Velocity"));
    ASSERT_GT(velocity, 0);
    EXPECT_EQ(g().TextMatrix(velocity, col::Description), u"Drive Set point");
    EXPECT_EQ(g().TextMatrix(g().Rows() - 1, col::Name), QString()) << "one empty last line";
    EXPECT_EQ(g().Rows(), int(session.rows.size()) + 2);
}

TEST_F(EditCellEditors, RefusedNameKeepsTheStoredNameAndEscapeStoresNothing)
{
    const int speed = rowOf(QStringLiteral("Speed"));
    click(speed, col::Name);
    QLineEdit *name = line(EditorKind::Name);
    QTest::keyClicks(name, QStringLiteral("ratio"));
    dialogs.expectBox(platform::kAppTitle,
                      QStringLiteral("Error in member. The member name was used on more than one member."));
    QTest::keyClick(name, Qt::Key_Return);
    settle();
    EXPECT_EQ(g().TextMatrix(speed, col::Name).trimmed(), u"Speed");
    EXPECT_TRUE(name->isVisible()) << "the refused text stays with the student";
    QTest::keyClick(name, Qt::Key_Escape);
    settle();
    EXPECT_FALSE(name->isVisible());
    EXPECT_EQ(g().TextMatrix(speed, col::Name).trimmed(), u"Speed");
    EXPECT_TRUE(stored(QStringLiteral("Speed")).found);
    EXPECT_TRUE(host.views.properties.isEmpty());
    EXPECT_FALSE(sim.FileChgd);
}

// A character no name holds, typed into the name editor of a member, is
// not typed and the student is told why at once; the name stays as typed.
TEST_F(EditCellEditors, ACharacterNoNameHoldsIsNotTypedAndSaysWhy)
{
    const int speed = rowOf(QStringLiteral("Speed"));
    click(speed, col::Name);
    QLineEdit *name = line(EditorKind::Name);
    ASSERT_TRUE(name->isVisible());
    QTest::keyClicks(name, QStringLiteral("Rate"));
    struct Case {
        char key;
        const char *told;
    } cases[] = {
        {'#', "No tag name holds the character \"#\", so it was not typed."},
        {'.', "No tag name holds the character \".\", so it was not typed."},
        {' ', "A tag name holds no blanks, so the blank was not typed."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        dialogs.expectBox(platform::kAppTitle, QString::fromLatin1(c.told));
        QTest::keyClick(name, c.key);
        settle();
        dialogs.verifyAllShown();
        EXPECT_EQ(name->text(), u"Rate");
        EXPECT_TRUE(name->isVisible()) << "the editor stays open for the name";
    }
    QTest::keyClick(name, Qt::Key_Return);
    settle();
    EXPECT_TRUE(stored(QStringLiteral("Rate")).found);
}

// A press on another row's Name while a refused name is held asks again;
// Escape then closes the name editor and opens nothing on the pressed row.
TEST_F(EditCellEditors, EscapeAfterARefusedNameAndAPressElsewhereOpensNoList)
{
    const int speed = rowOf(QStringLiteral("Speed"));
    click(speed, col::Name);
    QLineEdit *name = line(EditorKind::Name);
    QTest::keyClicks(name, QStringLiteral("ratio"));
    const QString taken = QStringLiteral("Error in member. The member name was used on more than one member.");
    dialogs.expectBox(platform::kAppTitle, taken);
    QTest::keyClick(name, Qt::Key_Return);
    settle();
    dialogs.expectBox(platform::kAppTitle, taken);
    // The box that the press brings up takes its release.
    const int t1 = rowOf(QStringLiteral("T1"));
    QTest::mousePress(g().viewport(), Qt::LeftButton, {}, {g().ColPos(col::Name) / 15 + 40, g().RowPos(t1) / 15 + 9});
    settle();
    dialogs.verifyAllShown();
    ASSERT_TRUE(name->isVisible()) << "the refused text stays with the student";
    EXPECT_EQ(QApplication::focusWidget(), name);
    EXPECT_EQ(g().Row(), speed) << "the refused press leaves the grid on the edited row";
    // Read without the grid's own cell change, which would place a button.
    const auto button = [this](int row, int column) {
        aoi::InternalMoveGuard still(window.selection().InternalMove);
        return pictureAt(row, column);
    };
    EXPECT_TRUE(button(t1, col::Usage).isNull()) << "no list button on the pressed row";
    QTest::keyClick(name, Qt::Key_Escape);
    settle();
    EXPECT_FALSE(name->isVisible());
    for (const EditorKind kind : {EditorKind::Usage, EditorKind::Style, EditorKind::DataType, EditorKind::Description})
        EXPECT_FALSE(editor(kind)->isVisible()) << int(kind);
    for (int c = col::Usage; c <= col::Description; ++c)
        EXPECT_TRUE(button(t1, c).isNull()) << "column " << c;
    EXPECT_EQ(g().TextMatrix(speed, col::Name).trimmed(), u"Speed");
}

TEST_F(EditCellEditors, TypeEditorCompletesFromTheCatalogueAndStoresItsSpelling)
{
    const int run = rowOf(QStringLiteral("Run"));
    click(run, col::DataType);
    QLineEdit *type = line(EditorKind::DataType);
    ASSERT_TRUE(type->isVisible());
    QTest::keyClick(type, Qt::Key_C);
    EXPECT_EQ(type->text(), u"CONTROL");
    EXPECT_EQ(type->selectedText(), u"ONTROL");
    QTest::keyClick(type, Qt::Key_O);
    QTest::keyClick(type, Qt::Key_U);
    EXPECT_EQ(type->text(), u"COUNTER");
    EXPECT_EQ(type->selectedText(), u"NTER");
    settle();
    save("aoiedit-datatype-completing.png");
    // Escape closes the editor and leaves it as a click elsewhere does:
    // the completed type is stored, with the style a COUNTER has (none).
    QTest::keyClick(type, Qt::Key_Escape);
    settle();
    EXPECT_FALSE(type->isVisible());
    EXPECT_EQ(stored(QStringLiteral("Run")).dataType, u"COUNTER");
    EXPECT_EQ(stored(QStringLiteral("Run")).style, QString());
    EXPECT_EQ(g().TextMatrix(rowOf(QStringLiteral("Run")), col::DataType), u"COUNTER");
    // Typed in lower case and left by Enter: the catalogue's spelling.
    click(rowOf(QStringLiteral("Run")), col::DataType);
    type->selectAll();
    QTest::keyClicks(type, QStringLiteral("real"));
    QTest::keyClick(type, Qt::Key_Return);
    settle();
    const aoi::MemberFill f = stored(QStringLiteral("Run"));
    EXPECT_EQ(f.dataType, u"REAL");
    EXPECT_EQ(f.style, u"Float");
    EXPECT_EQ(g().TextMatrix(rowOf(QStringLiteral("Run")), col::DataType), u"REAL");
}

TEST_F(EditCellEditors, TypedDimensionsKeepTheirCommasAndOnlyTheFirstIsHeldTo128)
{
    struct Case {
        const char *member, *typed, *refusal, *stored, *cell;
    } cases[] = {
        {"Counts", "DINT[1,200]", nullptr, "DINT[1 200]", "DINT[1,200]"},
        {"Cube", "Pt[2,300]", nullptr, "Pt[2,300]", "Pt[2,300]"},
        {"Counts", "DINT[129,2]", "Error in member. Syntax error in Data Type. 128 max.", "DINT[1 200]",
         "DINT[1,200]"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        const QString member = QString::fromLatin1(c.member);
        click(rowOf(member), col::DataType);
        QLineEdit *type = line(EditorKind::DataType);
        ASSERT_TRUE(type->isVisible());
        type->selectAll();
        QTest::keyClicks(type, QString::fromLatin1(c.typed));
        EXPECT_EQ(type->text(), QString::fromLatin1(c.typed)) << "every character typed is kept";
        if (c.refusal)
            dialogs.expectBox(platform::kAppTitle, QString::fromLatin1(c.refusal));
        QTest::keyClick(type, Qt::Key_Return);
        settle();
        if (c.refusal) {
            // The refused text stays in the editor, for the student to mend.
            EXPECT_TRUE(type->isVisible());
            EXPECT_EQ(type->text(), QString::fromLatin1(c.typed));
            type->selectAll();
            QTest::keyClicks(type, QString::fromLatin1(c.cell));
            QTest::keyClick(type, Qt::Key_Return);
            settle();
        }
        EXPECT_EQ(stored(member).dataType, QString::fromLatin1(c.stored));
        EXPECT_EQ(g().TextMatrix(rowOf(member), col::DataType), QString::fromLatin1(c.cell));
    }
    EXPECT_EQ(dialogs.pending(), 0);
}

// A refused type is said once: Escape after the box's OK closes the editor
// and leaves the cell and the stored type as they were, with no second box.
TEST_F(EditCellEditors, EscapeAfterARefusedTypeSaysNothingMore)
{
    const QString counts = QStringLiteral("Counts");
    click(rowOf(counts), col::DataType);
    QLineEdit *type = line(EditorKind::DataType);
    ASSERT_TRUE(type->isVisible());
    type->selectAll();
    QTest::keyClicks(type, QStringLiteral("DINT[3.5]"));
    // A decimal point in the subscript: the type check's name rule refuses it.
    dialogs.expectBox(platform::kAppTitle,
                      QStringLiteral("Failed to create a new tag. Name is invalid. Only letters, numbers, and underscores."));
    QTest::keyClick(type, Qt::Key_Return);
    settle();
    ASSERT_EQ(dialogs.pending(), 0);
    ASSERT_TRUE(type->isVisible());
    QTest::keyClick(type, Qt::Key_Escape);
    settle();
    EXPECT_FALSE(type->isVisible());
    EXPECT_EQ(stored(counts).dataType, u"DINT[4]");
    EXPECT_EQ(g().TextMatrix(rowOf(counts), col::DataType), u"DINT[4]");
}

TEST_F(EditCellEditors, MemberTypedOnTheLastLineIsCreatedWithItsDefaults)
{
    const int last = g().Rows() - 1;
    g().setFocus();
    g().setRow(last);
    g().setCol(col::Name);
    QTest::keyClick(&g(), 'L');
    QLineEdit *name = line(EditorKind::Name);
    ASSERT_TRUE(name->isVisible());
    EXPECT_EQ(g().Rows(), last + 2) << "a further empty line";
    QTest::keyClicks(name, QStringLiteral("evel"));
    EXPECT_EQ(name->text(), u"Level");
    QTest::keyClick(name, Qt::Key_Return);
    settle();
    const aoi::MemberFill f = stored(QStringLiteral("Level"));
    ASSERT_TRUE(f.found);
    EXPECT_TRUE(f.local);
    EXPECT_EQ(f.dataType, u"DINT");
    EXPECT_EQ(f.style, u"Decimal");
    EXPECT_GT(rowOf(QStringLiteral("Level")), 0);
    EXPECT_EQ(g().TextMatrix(g().Rows() - 1, col::Name), QString());
    EXPECT_EQ(g().TextMatrix(g().Rows() - 2, col::Name).trimmed().isEmpty(), false) << "exactly one empty last line";
}

// The name editor takes letters, digits and "_" only, each other character
// told; on the empty last line another character still begins the member,
// typing and marking nothing. Up on the first row has no row to go to: the
// editor stays with the name typed and nothing is stored.
TEST_F(EditCellEditors, NameEditorTypesNameCharactersOnlyAndUpOnTheFirstRowStays)
{
    const int speed = rowOf(QStringLiteral("Speed"));
    click(speed, col::Name);
    QLineEdit *name = line(EditorKind::Name);
    ASSERT_TRUE(name->isVisible());
    for (const char dropped : QByteArray(".#$%&'("))
        dialogs.expectBox(platform::kAppTitle,
                          QStringLiteral("No tag name holds the character \"%1\", so it was not typed.").arg(dropped));
    QTest::keyClicks(name, QStringLiteral("A.b#$%&'(c"));
    dialogs.verifyAllShown();
    EXPECT_EQ(name->text(), u"Abc");
    QTest::keyClick(name, Qt::Key_Escape);
    settle();
    EXPECT_TRUE(stored(QStringLiteral("Speed")).found);

    const int marks = host.views.marks;
    const int last = g().Rows() - 1;
    click(last, col::Name);
    ASSERT_TRUE(name->isVisible());
    QTest::keyClick(name, '.');
    settle();
    EXPECT_EQ(name->text(), QString()) << "nothing typed";
    EXPECT_EQ(g().Rows(), last + 2) << "the member is begun";
    EXPECT_EQ(g().TextMatrix(last, col::Usage), u"Local");
    EXPECT_EQ(g().TextMatrix(last, col::DataType), u"DINT");
    EXPECT_EQ(host.views.marks, marks) << "nothing marked";
    QTest::keyClicks(name, QStringLiteral("Lvl"));
    QTest::keyClick(name, Qt::Key_Return);
    settle();
    EXPECT_TRUE(stored(QStringLiteral("Lvl")).found);

    const QString first = g().TextMatrix(1, col::Name).trimmed();
    click(1, col::Name);
    ASSERT_TRUE(name->isVisible());
    QTest::keyClicks(name, QStringLiteral("Abf"));
    QTest::keyClick(name, Qt::Key_Up);
    settle();
    EXPECT_TRUE(name->isVisible()) << "the editor stays";
    EXPECT_EQ(name->text(), u"Abf");
    EXPECT_EQ(g().Row(), 1);
    EXPECT_FALSE(stored(QStringLiteral("Abf")).found) << "nothing stored";
    QTest::keyClick(name, Qt::Key_Escape);
    settle();
    EXPECT_TRUE(stored(first).found);
    EXPECT_EQ(g().TextMatrix(1, col::Name).trimmed(), first);
}

TEST_F(EditCellEditors, DescriptionEditorHoldsTheMembersOwnText)
{
    const int speed = rowOf(QStringLiteral("Speed"));
    click(speed, col::Description);
    auto *text = qobject_cast<QPlainTextEdit *>(editor(EditorKind::Description));
    ASSERT_TRUE(text && text->isVisible());
    EXPECT_EQ(text->toPlainText(), u"Set point");
    settle();
    save("aoiedit-description-open.png");
    // Left unchanged: nothing stored, but the definition is marked all the
    // same, as every way out but Escape marks it.
    g().setFocus(Qt::MouseFocusReason);
    settle();
    EXPECT_FALSE(text->isVisible());
    EXPECT_EQ(host.views.marks, 1);
    EXPECT_FALSE(sim.FileChgd);
    // Escape after typing stores nothing.
    click(speed, col::Description);
    QTest::keyClicks(text, QStringLiteral(" more"));
    const int marksBeforeEscape = host.views.marks;
    EXPECT_GT(marksBeforeEscape, 1) << "typing marks";
    QTest::keyClick(text, Qt::Key_Escape);
    settle();
    EXPECT_EQ(stored(QStringLiteral("Speed")).description, u"Set point");
    EXPECT_EQ(host.views.marks, marksBeforeEscape) << "Escape itself marks nothing";
    // Two lines, left by Ctrl+Enter.
    click(speed, col::Description);
    text->selectAll();
    QTest::keyClicks(text, QStringLiteral("one"));
    QTest::keyClick(text, Qt::Key_Return);
    QTest::keyClicks(text, QStringLiteral("two"));
    QTest::keyClick(text, Qt::Key_Return, Qt::ControlModifier);
    settle();
    EXPECT_EQ(stored(QStringLiteral("Speed")).description, u"one\ntwo");
    EXPECT_EQ(g().TextMatrix(rowOf(QStringLiteral("Speed")), col::Description), u"Drive one\ntwo")
        << "the cell shows the instruction's description, then the member's own";
    // The box opens on the member's own text again: the instruction's is
    // never stored with it.
    click(rowOf(QStringLiteral("Speed")), col::Description);
    EXPECT_EQ(text->toPlainText(), u"one\ntwo");
    g().setFocus(Qt::MouseFocusReason);
    settle();
    EXPECT_EQ(stored(QStringLiteral("Speed")).description, u"one\ntwo");
    EXPECT_EQ(g().TextMatrix(rowOf(QStringLiteral("Speed")), col::Description), u"Drive one\ntwo");
}

TEST_F(EditCellEditors, UsageChoiceMovesTheMemberAndARefusalChangesNothing)
{
    click(rowOf(QStringLiteral("Ratio")), col::Usage);
    auto *usage = qobject_cast<QComboBox *>(editor(EditorKind::Usage));
    ASSERT_TRUE(usage && usage->isVisible());
    EXPECT_EQ(usage->currentText(), u"Input Parameter");
    const int marks = host.views.marks;
    usage->setCurrentIndex(0);
    emit usage->activated(0);
    settle();
    EXPECT_TRUE(stored(QStringLiteral("Ratio")).local);
    EXPECT_GT(host.views.marks, marks) << "a parameter made a local tag marks the definition changed";
    EXPECT_EQ(g().TextMatrix(rowOf(QStringLiteral("Ratio")), col::Usage), u"Local");

    // A TIMER local tag cannot become an Input.
    sim.Types.AOITags.insert(sim.Types.AOITags.end() - 1,
                             editfixture::tag(QStringLiteral("Motor"), QStringLiteral("Delay"), QStringLiteral("TIMER")));
    window.PrepareAOI();
    settle();
    const int delay = rowOf(QStringLiteral("Delay"));
    click(delay, col::Usage);
    dialogs.expectBox(platform::kAppTitle, QStringLiteral("Failed to set tag TIMER data type. Name is invalid."));
    usage->setCurrentIndex(1);
    emit usage->activated(1);
    settle();
    EXPECT_TRUE(stored(QStringLiteral("Delay")).local);
    EXPECT_EQ(g().TextMatrix(delay, col::Usage), u"Local");
}

} // namespace

namespace {

// A local array's entry stands for its elements with "{...}", as the store
// writes it: a usage picked for it takes that for no value (it was refused
// as "Value '{...}' is not a valid DINT").
TEST_F(EditCellEditors, ALocalArrayPickedInOutBecomesAnInOutParameter)
{
    for (AOITagRow &r : sim.Types.AOITags)
        if (r[aoitagfield::Owner] == u"Motor" && r[aoitagfield::Name] == u"Counts")
            r[aoitagfield::Value] = QStringLiteral("{...}");
    window.PrepareAOI();
    settle();
    const int counts = rowOf(QStringLiteral("Counts"));
    const QPoint cell = g().viewport()->mapTo(&window, QPoint{g().ColPos(col::Usage) / 15 + 8, g().RowPos(counts) / 15 + 9});
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, cell);
    settle();
    auto *usage = qobject_cast<QComboBox *>(editor(EditorKind::Usage));
    ASSERT_TRUE(usage && usage->view()->isVisible());
    QWidget *popup = usage->view()->window();
    const QRect item = usage->view()->visualRect(usage->model()->index(usage->findText(QStringLiteral("InOut Parameter")), 0));
    QTest::mouseClick(popup->windowHandle(), Qt::LeftButton, {}, usage->view()->viewport()->mapTo(popup, item.center()));
    settle();
    EXPECT_EQ(dialogs.pending(), 0);
    const aoi::MemberFill now = stored(QStringLiteral("Counts"));
    EXPECT_FALSE(now.local);
    EXPECT_EQ(now.usage, u"InOut");
    EXPECT_EQ(now.dataType, u"DINT[4]");
    EXPECT_EQ(g().TextMatrix(rowOf(QStringLiteral("Counts")), col::Usage), u"InOut");
}

TEST_F(EditCellEditors, RightClicksShowTheMenusAndHandTheChoiceOver)
{
    platform::ScriptedPopupPresenter menus;
    std::vector<std::pair<QString, int>> chosen;
    window.setMenuCommands([&chosen](const QString &menu, int item) { chosen.emplace_back(menu, item); });
    const auto rightClick = [this](int row, int column) {
        const QPoint p{g().ColPos(column) / 15 + std::max(2, g().ColWidth(column) / 30), g().RowPos(row) / 15 + 9};
        QTest::mousePress(g().viewport(), Qt::RightButton, {}, p);
        QTest::mouseRelease(g().viewport(), Qt::RightButton, {}, p);
        QApplication::processEvents();
    };
    // A data cell before any row header: the menu names that cell's row.
    menus.dismiss();
    rightClick(rowOf(QStringLiteral("Speed")), col::Usage);
    ASSERT_EQ(menus.shown().size(), 1u);
    EXPECT_EQ(menus.shown()[0].menu, kRowMenu);
    EXPECT_EQ(menus.shown()[0].captions[0], u"Monitor \"Speed\"");
    EXPECT_TRUE(menus.shown()[0].enabled[rowitem::Cut]);
    EXPECT_EQ(session.MenuType, u"Cell2");
    // The row header names the row; a data cell's menu names its own row,
    // the row its commands act on, never the last row header's.
    menus.choose(rowitem::Copy);
    rightClick(rowOf(QStringLiteral("Cfg")), 0);
    ASSERT_EQ(menus.shown().size(), 2u);
    EXPECT_EQ(menus.shown()[1].captions[2], u"Edit \"MotorCfg\" Data Type");
    EXPECT_EQ(session.MenuType, u"Col0");
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0], std::make_pair(kRowMenu, int(rowitem::Copy)));
    menus.dismiss();
    rightClick(rowOf(QStringLiteral("EnableIn")), col::Description);
    EXPECT_EQ(menus.shown()[2].captions[0], u"Monitor \"EnableIn\"");
    EXPECT_FALSE(menus.shown()[2].enabled[rowitem::Cut]) << "the system rows copy nothing";
    // The column header: its check marks.
    g().setColWidth(col::Style, 0);
    menus.dismiss();
    rightClick(0, col::Name);
    ASSERT_EQ(menus.shown().size(), 4u);
    EXPECT_EQ(menus.shown()[3].menu, kTopMenu);
    EXPECT_EQ(session.MenuType, u"Row0");
}

TEST_F(EditCellEditors, MarkerMenusDropTheSelectionAndSetGoTo)
{
    host.showCommands = true;
    platform::ScriptedPopupPresenter menus;
    // A marker's menu opens at the form point 50 pixels right and 10 down
    // from the release's place within the marker, whatever row it marks.
    QPoint menuAt;
    const auto rightClickOn = [this, &menuAt](const QLabel &marker) {
        const QPoint p = marker.geometry().center();
        menuAt = window.mapToGlobal(p - marker.geometry().topLeft() + QPoint(50, 10));
        QTest::mousePress(g().viewport(), Qt::RightButton, {}, p);
        QTest::mouseRelease(g().viewport(), Qt::RightButton, {}, p);
        settle();
    };
    // The current-row marker: the row its press selected is clear again
    // before the menu shows, and Go To is off.
    const int speed = rowOf(QStringLiteral("Speed"));
    click(speed, col::Description);
    ASSERT_TRUE(window.darkMarker().isVisibleTo(&g()));
    bool selectedInMenu = true;
    window.setMenuCommands([&](const QString &, int) { selectedInMenu = window.selection().RowMarked; });
    menus.choose(rowitem::Monitor);
    rightClickOn(window.darkMarker());
    ASSERT_EQ(menus.shown().size(), 1u);
    EXPECT_EQ(menus.shown()[0].captions[0], u"Monitor \"Speed\"");
    EXPECT_EQ(menus.shown()[0].globalPos, menuAt);
    EXPECT_FALSE(menus.shown()[0].enabled[rowitem::GoTo]);
    EXPECT_FALSE(selectedInMenu);
    EXPECT_NE(backAt(speed, 0), 1);
    // The new-row pencil: Go To on, the pencils hidden while the menu is
    // open and back once it closes.
    ASSERT_NE(window.shownPencil(), NewRowPencil::None);
    QLabel &pencil = window.newRowMarker(window.shownPencil());
    std::optional<NewRowPencil> inMenu;
    window.setMenuCommands([&](const QString &, int) {
        inMenu = window.shownPencil();
        selectedInMenu = window.selection().RowMarked;
    });
    menus.choose(rowitem::OpenDefinition);
    rightClickOn(pencil);
    ASSERT_EQ(menus.shown().size(), 2u);
    EXPECT_EQ(menus.shown()[1].captions[0], u"Monitor \"\"");
    EXPECT_EQ(menus.shown()[1].globalPos, menuAt);
    EXPECT_TRUE(menus.shown()[1].enabled[rowitem::GoTo]);
    EXPECT_EQ(inMenu, NewRowPencil::None);
    EXPECT_FALSE(selectedInMenu);
    EXPECT_NE(window.shownPencil(), NewRowPencil::None);
    // The grid's own row-header menu is unchanged: its row stays selected.
    menus.dismiss();
    const QPoint header{g().ColPos(0) / 15 + 2, g().RowPos(speed) / 15 + 2};
    QTest::mousePress(g().viewport(), Qt::RightButton, {}, header);
    QTest::mouseRelease(g().viewport(), Qt::RightButton, {}, header);
    settle();
    ASSERT_EQ(menus.shown().size(), 3u);
    EXPECT_TRUE(window.selection().RowMarked);
}

TEST_F(EditCellEditors, MarkerMenusOfferTheTrendAndKeepTheOtherStates)
{
    host.showCommands = true;
    platform::ScriptedPopupPresenter menus;
    const auto rightClickAt = [this](QPoint p) {
        QTest::mousePress(g().viewport(), Qt::RightButton, {}, p);
        QTest::mouseRelease(g().viewport(), Qt::RightButton, {}, p);
        settle();
    };
    const auto header = [this](int row) { return QPoint{g().ColPos(0) / 15 + 2, g().RowPos(row) / 15 + 2}; };
    const int enableIn = rowOf(QStringLiteral("EnableIn")), cfg = rowOf(QStringLiteral("Cfg"));
    // The grid's own menu on EnableIn: a built-in row takes no Cut.
    click(cfg, col::Description);
    rightClickAt(header(enableIn));
    ASSERT_EQ(menus.shown().size(), 1u);
    EXPECT_FALSE(menus.shown()[0].enabled[rowitem::Cut]);
    // The current-row marker of Cfg, a MotorCfg: its trend, not the data
    // type's editor, and Cut as the last menu left it.
    click(cfg, col::Description);
    ASSERT_TRUE(window.darkMarker().isVisibleTo(&g()));
    rightClickAt(window.darkMarker().geometry().center());
    ASSERT_EQ(menus.shown().size(), 2u);
    EXPECT_EQ(menus.shown()[1].captions[rowitem::TrendOrEdit], u"Trend \"Cfg\"");
    EXPECT_FALSE(menus.shown()[1].enabled[rowitem::Cut]);
    EXPECT_FALSE(menus.shown()[1].enabled[rowitem::GoTo]);
    // The grid's own menu on Cfg opens the type and enables Cut.
    click(enableIn, col::Description);
    rightClickAt(header(cfg));
    ASSERT_EQ(menus.shown().size(), 3u);
    EXPECT_EQ(menus.shown()[2].captions[rowitem::TrendOrEdit], u"Edit \"MotorCfg\" Data Type");
    EXPECT_TRUE(menus.shown()[2].enabled[rowitem::Cut]);
    // The new-row pencil keeps that Cut: chosen, it says why and takes no
    // row.
    const std::size_t rows = session.rows.size();
    dialogs.expectBox(platform::kAppTitle,
                      QStringLiteral("The new-tag row holds no tag yet: there is nothing to cut, copy or delete."));
    menus.choose(rowitem::Cut);
    ASSERT_NE(window.shownPencil(), NewRowPencil::None);
    rightClickAt(window.newRowMarker(window.shownPencil()).geometry().center());
    ASSERT_EQ(menus.shown().size(), 4u);
    EXPECT_EQ(menus.shown()[3].captions[rowitem::TrendOrEdit], u"Trend \"\"");
    EXPECT_TRUE(menus.shown()[3].enabled[rowitem::Cut]);
    EXPECT_TRUE(menus.shown()[3].enabled[rowitem::GoTo]);
    dialogs.verifyAllShown();
    EXPECT_EQ(session.rows.size(), rows);
}

} // namespace

namespace {

TEST_F(EditCellEditors, SelectDataTypeStoresOnOkAndCancelDoesNothing)
{
    const auto clickPicker = [this](int row) {
        const QPoint p{(g().ColPos(col::DataType) + g().ColWidth(col::DataType)) / 15 - 4, g().RowPos(row) / 15 + 9};
        QTest::mousePress(g().viewport(), Qt::LeftButton, {}, p);
        QTest::mouseRelease(g().viewport(), Qt::LeftButton, {}, p);
        QApplication::processEvents();
    };
    QString picked;
    dialogs.expectModal(QStringLiteral("ddlg"), [&picked](QDialog &d) {
        auto &picker = static_cast<ddlg &>(d);
        picked = picker.ListDataT()->currentItem() ? picker.ListDataT()->currentItem()->text() : QString();
        const auto found = picker.ListDataT()->findItems(QStringLiteral("DINT"), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        picker.ListDataT()->setCurrentItem(found[0]);
        emit picker.ListDataT()->itemClicked(found[0]);
        picker.OKButton()->click();
    });
    clickPicker(rowOf(QStringLiteral("Ratio")));
    settle();
    EXPECT_EQ(picked, u"REAL") << "opens on the row's type";
    const aoi::MemberFill f = stored(QStringLiteral("Ratio"));
    EXPECT_EQ(f.dataType, u"DINT");
    EXPECT_EQ(f.style, u"Decimal");
    EXPECT_EQ(g().TextMatrix(rowOf(QStringLiteral("Ratio")), col::DataType), u"DINT");

}

// The dialog on screen, its buttons clicked: on an InOut array parameter
// the dimensions are a parameter's (Dim 1 and Dim 2 open on Pt[2,2,2]);
// Cancel on the empty last row says the new tag has no name yet and starts
// it, Local and Decimal with an empty type, storing nothing.
TEST_F(EditCellEditors, SelectDataTypeOnScreenTakesTheRowsUsageAndCancelOnTheLastRowStartsALocalTag)
{
    using testsupport::OnScreenModals;
    const auto clickPicker = [this](int row) {
        const QPoint p{(g().ColPos(col::DataType) + g().ColWidth(col::DataType)) / 15 - 4, g().RowPos(row) / 15 + 9};
        OnScreenModals::click(*g().viewport(), p);
        QApplication::processEvents();
    };
    std::vector<bool> spinsOpen;
    QString typeShown;
    {
        OnScreenModals screen;
        screen.when(QStringLiteral("ddlg"), [&](QWidget &w) {
            auto &picker = static_cast<ddlg &>(w);
            typeShown = picker.txtDataT()->text();
            for (int n = 0; n < 3; ++n)
                spinsOpen.push_back(picker.spin(n)->isEnabled());
            OnScreenModals::click(*picker.CancelButton());
        });
        clickPicker(rowOf(QStringLiteral("Cube")));
        settle();
        EXPECT_EQ(screen.stepsLeft(), 0);
    }
    EXPECT_EQ(typeShown, u"Pt[2,2,2]");
    EXPECT_EQ(spinsOpen, (std::vector<bool>{true, true, true})) << "an InOut parameter's dimensions, not a local tag's";

    const int rows = g().Rows();
    const std::size_t tags = sim.Types.AOITags.size();
    {
        OnScreenModals screen;
        screen.expectBox(QStringLiteral("Varnholt"), QStringLiteral("Failed to create a new tag. Name is invalid."));
        screen.when(QStringLiteral("ddlg"), [](QWidget &w) { OnScreenModals::click(*static_cast<ddlg &>(w).CancelButton()); });
        clickPicker(rows - 1);
        settle();
        EXPECT_EQ(screen.stepsLeft(), 0);
    }
    EXPECT_EQ(g().Rows(), rows + 1) << "a new empty last row below the one started";
    EXPECT_EQ(g().TextMatrix(rows - 1, col::Usage), u"Local");
    EXPECT_EQ(g().TextMatrix(rows - 1, col::Style), u"Decimal");
    EXPECT_EQ(g().TextMatrix(rows - 1, col::DataType), QString());
    EXPECT_EQ(sim.Types.AOITags.size(), tags) << "nothing stored before the row has a name";
}

// A Local array row's picker has its dimensions open as a parameter's are:
// Dim 1 opens above Dim 0 = 4, and the two-dimension type typed there is
// the local tag's on OK, as a project file may hold it.
TEST_F(EditCellEditors, ALocalArraysPickerOpensDim1AndStoresASecondDimension)
{
    using testsupport::OnScreenModals;
    const int counts = rowOf(QStringLiteral("Counts"));
    ASSERT_GT(counts, 0);
    ASSERT_EQ(g().TextMatrix(counts, col::Usage).trimmed(), u"Local");
    bool dim1Open = false, dim1BoxOpen = false;
    QString dim0, typed;
    {
        OnScreenModals screen;
        screen.when(QStringLiteral("ddlg"), [&](QWidget &w) {
            auto &picker = static_cast<ddlg &>(w);
            dim0 = picker.txtDim(0)->text();
            dim1Open = picker.spin(1)->isEnabled();
            dim1BoxOpen = picker.txtDim(1)->isEnabled();
            OnScreenModals::click(*picker.txtDim(1));
            OnScreenModals::key(*picker.txtDim(1), Qt::Key_End);
            OnScreenModals::key(*picker.txtDim(1), Qt::Key_Backspace);
            OnScreenModals::key(*picker.txtDim(1), Qt::Key_2);
            typed = picker.txtDataT()->text();
            OnScreenModals::click(*picker.OKButton());
        });
        const QPoint p{(g().ColPos(col::DataType) + g().ColWidth(col::DataType)) / 15 - 4, g().RowPos(counts) / 15 + 9};
        OnScreenModals::click(*g().viewport(), p);
        settle();
        EXPECT_EQ(screen.stepsLeft(), 0);
    }
    EXPECT_EQ(dim0, u"4");
    EXPECT_TRUE(dim1Open) << "Dim 1's spin";
    EXPECT_TRUE(dim1BoxOpen) << "Dim 1's box";
    EXPECT_EQ(typed, u"DINT[2,4]");
    QString dims;
    for (const AOITagRow &r : sim.Types.AOITags)
        if (r[aoitagfield::Owner] == u"Motor" && r[aoitagfield::Name] == u"Counts")
            dims = r[aoitagfield::Dimensions];
    EXPECT_EQ(dims, u"2 4") << "stored as a file holds it";
    EXPECT_EQ(g().TextMatrix(rowOf(QStringLiteral("Counts")), col::DataType), u"DINT[2,4]");
}

TEST_F(EditCellEditors, EscapeDropsOnlyThePendingRow)
{
    const int last = g().Rows() - 1;
    const QString rowAbove = g().TextMatrix(last - 1, col::Name);
    g().setFocus();
    g().setRow(last);
    g().setCol(col::Name);
    QTest::keyClick(&g(), 'Q');
    QLineEdit *name = line(EditorKind::Name);
    ASSERT_TRUE(name->isVisible());
    EXPECT_EQ(g().TextMatrix(last, col::Usage), u"Local");
    QTest::keyClick(name, Qt::Key_Escape);
    settle();
    EXPECT_FALSE(name->isVisible());
    QTest::keyClick(&g(), Qt::Key_Escape);
    settle();
    EXPECT_EQ(g().Rows(), last + 1);
    EXPECT_EQ(g().TextMatrix(last - 1, col::Name), rowAbove) << "no real row is removed";
    EXPECT_EQ(g().TextMatrix(last, col::Usage), QString()) << "one empty last line";
    EXPECT_FALSE(window.selection().NewRowBegun);
    EXPECT_FALSE(stored(QStringLiteral("Q")).found);
    // A second Escape changes nothing.
    QTest::keyClick(&g(), Qt::Key_Escape);
    settle();
    EXPECT_EQ(g().Rows(), last + 1);
}

} // namespace

namespace {

TEST_F(EditCellEditors, TypeChangeClosesTheRowAndNoDescriptionBelowLevelOne)
{
    const int arr = rowOf(QStringLiteral("Arr"));
    ASSERT_TRUE(window.toggleRow(arr).opened);
    EXPECT_EQ(g().TextMatrix(arr, col::Mark), u"1O");
    // An element row's Description is white and its editor opens; what it
    // shows is its array's, so a changed text is refused with the reason
    // and nothing is stored. Left unchanged it passes without a word.
    EXPECT_EQ(backAt(arr + 1, col::Description), kWhite);
    EXPECT_EQ(backAt(arr + 1, col::DataType), kGrey);
    click(arr + 1, col::Description);
    auto *text = qobject_cast<QPlainTextEdit *>(editor(EditorKind::Description));
    ASSERT_TRUE(text && text->isVisible());
    g().setFocus(Qt::MouseFocusReason);
    settle();
    EXPECT_FALSE(text->isVisible());
    click(arr + 1, col::Description);
    ASSERT_TRUE(text->isVisible());
    QTest::keyClicks(text, QStringLiteral("first"));
    dialogs.expectBox(platform::kAppTitle, QStringLiteral("The description of Arr[0] was not changed: the row shows "
                                                          "the description of Arr. Change it on the row of Arr."));
    click(rowOf(QStringLiteral("Ratio")), col::Name);
    settle();
    dialogs.verifyAllShown();
    ASSERT_FALSE(dialogs.boxes().isEmpty());
    EXPECT_EQ(dialogs.boxes().last().helpTopic, platform::help::kAboutAddOnInstructions.page)
        << "the refusal's Help tells of the member rows' descriptions";
    EXPECT_FALSE(text->isVisible()) << "the refusal leaves no editor behind";
    QTest::keyClick(line(EditorKind::Name), Qt::Key_Escape);
    settle();
    // The next Description pressed opens on its own row with its own text,
    // not the refused one under Arr[0].
    const int speed = rowOf(QStringLiteral("Speed"));
    click(speed, col::Description);
    ASSERT_TRUE(text->isVisible());
    EXPECT_EQ(text->toPlainText(), u"Set point");
    EXPECT_LE(std::abs(text->geometry().top() - (g().RowPos(speed) + g().RowHeight(speed)) / 15), 2)
        << "it hangs below the pressed row";
    QTest::keyClick(text, Qt::Key_Escape);
    settle();
    for (int r = arr + 1; r <= arr + 4; ++r)
        EXPECT_EQ(backAt(r, col::Description), kWhite) << "row " << r << " after the refusal";
    EXPECT_EQ(stored(QStringLiteral("Arr")).description, QString());
    EXPECT_EQ(g().TextMatrix(arr + 1, col::Description), u"Drive ") << "the array row's cell";
    EXPECT_FALSE(sim.FileChgd);
    click(arr, col::DataType);
    QLineEdit *type = line(EditorKind::DataType);
    ASSERT_TRUE(type->isVisible());
    type->selectAll();
    QTest::keyClicks(type, QStringLiteral("REAL"));
    QTest::keyClick(type, Qt::Key_Return);
    settle();
    const int now = rowOf(QStringLiteral("Arr"));
    EXPECT_EQ(g().TextMatrix(now, col::DataType), u"REAL");
    EXPECT_EQ(g().TextMatrix(now, col::Mark), u"1N") << "nothing left to open";
    EXPECT_FALSE(g().TextMatrix(now + 1, col::Name).contains(u'[')) << "the element rows went with the old type";
    EXPECT_EQ(stored(QStringLiteral("Arr")).style, u"Float");
}

} // namespace

namespace {

// A type stored while the press that left its editor opens another one:
// the row shows whether it opens at once, not only once the grid is filled
// again after that editor.
TEST_F(EditCellEditors, TypeStoredOnAPressShowsItsExpanderAtOnce)
{
    struct Case {
        const char *member, *type, *mark;
        bool picture;
    } cases[] = {
        {"Run", "INT", "1C", true},
        {"Speed", "BOOL", "1N", false},
    };
    for (const Case &c : cases) {
        const QString member = QString::fromLatin1(c.member);
        click(rowOf(member), col::DataType);
        QLineEdit *type = line(EditorKind::DataType);
        ASSERT_TRUE(type->isVisible()) << c.member;
        type->selectAll();
        QTest::keyClicks(type, QString::fromLatin1(c.type));
        click(rowOf(QStringLiteral("Ratio")), col::Name);
        settle();
        ASSERT_TRUE(line(EditorKind::Name)->isVisible()) << "the press opened the Ratio row's editor";
        EXPECT_EQ(stored(member).dataType, QString::fromLatin1(c.type));
        const int row = rowOf(member);
        EXPECT_EQ(g().TextMatrix(row, col::Mark), QString::fromLatin1(c.mark)) << c.member;
        EXPECT_EQ(!pictureAt(row, col::Name).isNull(), c.picture) << c.member;
        QTest::keyClick(line(EditorKind::Name), Qt::Key_Escape);
        settle();
        EXPECT_EQ(g().TextMatrix(rowOf(member), col::Mark), QString::fromLatin1(c.mark)) << "after the fill";
    }
}

TEST_F(EditCellEditors, PressOnAnotherRowStoresTheEditorsOwnRow)
{
    click(rowOf(QStringLiteral("Speed")), col::Name);
    QLineEdit *name = line(EditorKind::Name);
    QTest::keyClicks(name, QStringLiteral("Velocity"));
    click(rowOf(QStringLiteral("Ratio")), col::Description);
    settle();
    EXPECT_TRUE(stored(QStringLiteral("Velocity")).found);
    EXPECT_TRUE(stored(QStringLiteral("Ratio")).found) << "the pressed row is not the one stored";
    EXPECT_FALSE(stored(QStringLiteral("Speed")).found);
}

TEST_F(EditCellEditors, KeyExitsMoveAsTheKeySays)
{
    struct Case {
        const char *label;
        EditorKind kind;
        int column;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int rowStep; // the current row after the exit, from the edited row
        int columnAfter;
        bool closes;
    } cases[] = {
        {"name Tab", EditorKind::Name, col::Name, Qt::Key_Tab, {}, 0, col::Usage, true},
        {"name Enter", EditorKind::Name, col::Name, Qt::Key_Return, {}, 1, col::Name, true},
        {"name Up", EditorKind::Name, col::Name, Qt::Key_Up, {}, -1, col::Name, true},
        {"type Right at the end", EditorKind::DataType, col::DataType, Qt::Key_Right, {}, 0, col::Style, true},
        {"type Left inside", EditorKind::DataType, col::DataType, Qt::Key_Left, {}, 0, col::DataType, false},
        {"type Shift+Tab", EditorKind::DataType, col::DataType, Qt::Key_Backtab, Qt::ShiftModifier, 0, col::Usage,
         true},
    };
    for (const Case &c : cases) {
        const int row = rowOf(QStringLiteral("Speed"));
        click(row, c.column);
        QLineEdit *edit = line(c.kind);
        ASSERT_TRUE(edit->isVisible()) << c.label;
        edit->setCursorPosition(c.key == Qt::Key_Left ? 2 : int(edit->text().size()));
        QTest::keyClick(edit, c.key, c.mods);
        settle();
        EXPECT_EQ(edit->isVisible(), !c.closes) << c.label;
        EXPECT_EQ(g().Row(), row + c.rowStep) << c.label;
        EXPECT_EQ(g().Col(), c.columnAfter) << c.label;
        if (!c.closes)
            QTest::keyClick(edit, Qt::Key_Escape);
        settle();
        EXPECT_EQ(stored(QStringLiteral("Speed")).dataType, u"DINT") << c.label;
    }
    EXPECT_FALSE(sim.FileChgd) << "exits without a change store nothing";
}

} // namespace

namespace {

// The usage and style lists walked down the rows with Enter: each Enter
// stores the row the list stood on and drops the list down again on the
// next row, holding that row's own value.
class EditListWalk : public EditCellEditors {
protected:
    QComboBox *list(EditorKind kind) { return qobject_cast<QComboBox *>(editor(kind)); }
    static bool dropped(QComboBox *box) { return box->isVisible() && box->view()->isVisible(); }
    // An Enter in the dropped-down list, on the entry count entries below
    // the highlighted one.
    void enterInList(QComboBox *box, int down = 0)
    {
        for (int i = 0; i < down; ++i)
            QTest::keyClick(box->view(), Qt::Key_Down);
        QTest::keyClick(box->view(), Qt::Key_Return);
        settle();
    }
    void pick(QComboBox *box, const QString &entry)
    {
        const QModelIndex index = box->model()->index(box->findText(entry), 0);
        ASSERT_TRUE(index.isValid()) << entry.toStdString();
        QAbstractItemView *view = box->view();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
        settle();
    }
    // The window with the dropped-down list drawn where it stands.
    void saveWithList(QComboBox *box, const char *file)
    {
        QPixmap shot = window.grab();
        QWidget *popup = box->view()->window();
        if (popup->isVisible()) {
            QPainter painter(&shot);
            painter.drawPixmap(window.mapFromGlobal(popup->mapToGlobal(QPoint())), popup->grab());
        }
        EXPECT_TRUE(shot.save(QDir::current().filePath(QString::fromLatin1(file))));
    }
    [[nodiscard]] QRect usageCell(int row) const
    {
        const FlexGrid &grid = const_cast<EditListWalk *>(this)->g();
        return {grid.ColPos(col::Usage) / 15, grid.RowPos(row) / 15, grid.ColWidth(col::Usage) / 15,
                grid.RowHeight(row) / 15};
    }
};

TEST_F(EditListWalk, UsageEnterStoresTheRowAndDropsTheListOnTheNextRow)
{
    const int ratio = rowOf(QStringLiteral("Ratio"));
    const int run = rowOf(QStringLiteral("Run"));
    ASSERT_EQ(run, ratio + 1);
    click(ratio, col::Usage);
    QComboBox *usage = list(EditorKind::Usage);
    ASSERT_TRUE(dropped(usage));
    EXPECT_EQ(usage->view()->window()->width(), AOIEditEditors::kUsageListWidth);
    EXPECT_GT(AOIEditEditors::kUsageListWidth, usage->width()) << "the list is wider than its cell";
    EXPECT_LE(usage->view()->sizeHintForColumn(0), usage->view()->viewport()->width()) << "every entry reads whole";

    enterInList(usage, 1); // Input Parameter to Output Parameter
    EXPECT_EQ(stored(QStringLiteral("Ratio")).usage, u"Output");
    ASSERT_TRUE(dropped(usage)) << "the list goes on to the next row still open";
    EXPECT_EQ(usage->currentText(), u"Local Tag") << "the next row's own usage, not the choice above";
    EXPECT_EQ(g().Row(), run);
    EXPECT_EQ(g().Col(), col::Usage);
    EXPECT_EQ(session.EditRow, run);
    const QRect cell = usageCell(run);
    EXPECT_EQ(usage->x(), cell.x() - 2);
    EXPECT_EQ(usage->y(), cell.y() - 1);
    EXPECT_EQ(usage->width(), cell.width() + 4);
    EXPECT_EQ(usage->view()->window()->width(), AOIEditEditors::kUsageListWidth);
    EXPECT_EQ(g().TextMatrix(ratio, col::Usage), u"Output");
    saveWithList(usage, "aoiedit-usage-next-row.png");

    // A pick on the next row stores that row and keeps the list there with
    // the focus; the row above keeps its own.
    pick(usage, QStringLiteral("Input Parameter"));
    EXPECT_TRUE(usage->isVisible()) << "a pick leaves the list open on its row";
    EXPECT_EQ(QApplication::focusWidget(), usage);
    EXPECT_EQ(g().Row(), run);
    EXPECT_EQ(g().Col(), col::Usage);
    const aoi::MemberFill f = stored(QStringLiteral("Run"));
    EXPECT_FALSE(f.local);
    EXPECT_EQ(f.usage, u"Input");
    EXPECT_EQ(stored(QStringLiteral("Ratio")).usage, u"Output");
    QTest::keyClick(usage, Qt::Key_Tab);
    settle();
    EXPECT_FALSE(usage->isVisible());
    EXPECT_EQ(g().Col(), col::DataType);
    // The grid is filled again from the tables once the list has closed.
    EXPECT_EQ(g().TextMatrix(rowOf(QStringLiteral("Run")), col::Usage), u"Input");
    EXPECT_EQ(g().TextMatrix(rowOf(QStringLiteral("Ratio")), col::Usage), u"Output");
    EXPECT_EQ(host.views.definitions, 2);
}

TEST_F(EditListWalk, GridIsFilledAgainOnceTheWalkingListCloses)
{
    const int ratio = rowOf(QStringLiteral("Ratio"));
    click(ratio, col::Usage);
    QComboBox *usage = list(EditorKind::Usage);
    enterInList(usage, 1);
    ASSERT_TRUE(dropped(usage));
    EXPECT_EQ(session.rows[std::size_t(ratio - 1)].text[col::Usage], u"Input") << "no fill under the open list";
    // Left on the next row without a change: the fill that waited runs.
    QTest::keyClick(usage->view(), Qt::Key_Escape);
    QTest::keyClick(usage, Qt::Key_Escape);
    settle();
    EXPECT_FALSE(usage->isVisible());
    EXPECT_EQ(session.rows[std::size_t(rowOf(QStringLiteral("Ratio")) - 1)].text[col::Usage], u"Output");
    EXPECT_EQ(stored(QStringLiteral("Run")).usage, u"Local") << "Escape stores nothing on the row it stood on";
}

TEST_F(EditListWalk, UsageListClosesOnTheLastMemberAndBeforeAReadOnlyCell)
{
    struct Case {
        const char *label;
        const char *name;
        int rowStep; // where the current cell is left, from the edited row
    } cases[] = {
        {"the last member: no member is begun by walking", "V", 0},
        {"EnableIn below: its usage is read-only", "Cube", 1},
    };
    for (const Case &c : cases) {
        const int row = rowOf(QString::fromLatin1(c.name));
        click(row, col::Usage);
        QComboBox *usage = list(EditorKind::Usage);
        ASSERT_TRUE(dropped(usage)) << c.label;
        // Enter on the box itself, its list closed.
        QTest::keyClick(usage->view(), Qt::Key_Escape);
        settle();
        ASSERT_TRUE(usage->isVisible() && !usage->view()->isVisible()) << c.label;
        QTest::keyClick(usage, Qt::Key_Return);
        settle();
        EXPECT_FALSE(usage->isVisible()) << c.label;
        EXPECT_EQ(g().Row(), row + c.rowStep) << c.label;
        EXPECT_EQ(g().Col(), col::Usage) << c.label;
        if (c.rowStep == 0) {
            EXPECT_TRUE(g().CellPicture().isNull()) << "no picker button where the list closed: " << c.label;
        }
    }
    EXPECT_FALSE(sim.FileChgd) << "an Enter on an unchanged usage stores nothing";
}

// The usage list's keys, the list folded: I and O choose an entry and the
// list stays open on its row; the arrows, Tab and Shift+Tab leave it for the
// cell they name; Escape closes it where it stands.
TEST_F(EditListWalk, UsageListKeysChooseOrLeaveAsTheKeySays)
{
    struct Case {
        const char *label;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        bool staysOpen;
        int rowStep, columnAfter;
        const char *stored; // Ratio's usage afterwards
    };
    const Case cases[] = {
        {"O", Qt::Key_O, {}, true, 0, col::Usage, "Output"},
        {"I", Qt::Key_I, {}, true, 0, col::Usage, "Input"},
        {"Left", Qt::Key_Left, {}, false, 0, col::Name, "Input"},
        {"Right", Qt::Key_Right, {}, false, 0, col::DataType, "Input"},
        {"Tab", Qt::Key_Tab, {}, false, 0, col::DataType, "Input"},
        {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, false, 0, col::Name, "Input"},
        {"Up", Qt::Key_Up, {}, false, -1, col::Usage, "Input"},
        {"Down", Qt::Key_Down, {}, false, 1, col::Usage, "Input"},
        {"Escape", Qt::Key_Escape, {}, false, 0, col::Usage, "Input"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        const int ratio = rowOf(QStringLiteral("Ratio"));
        click(ratio, col::Usage);
        QComboBox *usage = list(EditorKind::Usage);
        ASSERT_TRUE(dropped(usage));
        QTest::keyClick(usage->view(), Qt::Key_Escape);
        settle();
        ASSERT_TRUE(usage->isVisible());
        QTest::keyClick(usage, c.key, c.mods);
        settle();
        EXPECT_EQ(usage->isVisible(), c.staysOpen);
        EXPECT_EQ(g().Row(), ratio + c.rowStep);
        EXPECT_EQ(g().Col(), c.columnAfter);
        EXPECT_EQ(stored(QStringLiteral("Ratio")).usage, QString::fromLatin1(c.stored));
        if (c.staysOpen) {
            EXPECT_EQ(QApplication::focusWidget(), usage);
            EXPECT_EQ(g().TextMatrix(ratio, col::Usage), QString::fromLatin1(c.stored));
            QTest::keyClick(usage, Qt::Key_Escape);
            settle();
            EXPECT_FALSE(usage->isVisible());
        }
    }
}

// Up on the first row has no row to go to: the list steps its own
// selection, which chooses that entry as a pick does, and stays open;
// Escape then closes it, the choice kept.
TEST_F(EditListWalk, UpOnTheFirstRowChoosesInTheListThatStaysOpen)
{
    const int first = 1;
    const QString name = g().TextMatrix(first, col::Name).trimmed();
    click(first, col::Usage);
    QComboBox *usage = list(EditorKind::Usage);
    QTest::keyClick(usage->view(), Qt::Key_Escape);
    settle();
    const int index = usage->currentIndex();
    ASSERT_GT(index, 0);
    const QString above = usage->itemText(index - 1);
    const QString aboveUsage = above.section(u' ', 0, 0); // "Local Tag" stands for "Local"
    QTest::keyClick(usage, Qt::Key_Up);
    settle();
    EXPECT_TRUE(usage->isVisible()) << "no row above: the list stays";
    EXPECT_EQ(usage->currentIndex(), index - 1) << "the list steps its own selection";
    EXPECT_EQ(g().Row(), first);
    EXPECT_EQ(g().TextMatrix(first, col::Usage), aboveUsage);
    EXPECT_EQ(stored(name).usage, aboveUsage) << "the entry stepped to is chosen";
    QTest::keyClick(usage, Qt::Key_Escape);
    settle();
    EXPECT_FALSE(usage->isVisible());
    EXPECT_EQ(stored(name).usage, aboveUsage) << "Escape keeps what was chosen";
    EXPECT_TRUE(sim.FileChgd);
}

// A style's letter in the dropped-down list chooses it at once, as a click
// on it does: the cell shows it, the tables hold it, and the list stays
// dropped with it highlighted, so Escape or a click elsewhere afterwards
// keeps it. A letter the row's list has no style of changes nothing.
TEST_F(EditListWalk, AStyleLetterInTheDroppedListChoosesAtOnce)
{
    struct Case {
        const char *member;
        char letter;
        const char *style; // the cell and the tables afterwards
        bool leaveByClick; // else Escape, then a click elsewhere
    };
    const Case cases[] = {
        {"Ratio", 'e', "Exponential", false}, {"Ratio", 'd', "Float", true}, {"Ratio", 'F', "Float", false},
        {"Speed", 'h', "Hex", true},          {"Speed", 'O', "Octal", false}, {"Speed", 'f', "Decimal", false},
        {"Speed", 'x', "Decimal", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.member) + " " + c.letter);
        const QString member = QString::fromLatin1(c.member);
        const QString style = QString::fromLatin1(c.style);
        // Each case starts from the member's own style.
        const bool real = member == u"Ratio";
        for (AOIParRow &r : sim.Types.AOIPars)
            if (r[parfield::Owner] == u"Motor" && r[parfield::Name] == member)
                r[parfield::Radix] = real ? QStringLiteral("Float") : QStringLiteral("Decimal");
        window.PrepareAOI();
        settle();
        const int row = rowOf(member);
        click(row, col::Style);
        QComboBox *box = list(EditorKind::Style);
        ASSERT_TRUE(dropped(box));
        QTest::keyClick(box->view(), c.letter);
        settle();
        EXPECT_TRUE(dropped(box)) << "the list stays dropped";
        EXPECT_EQ(g().TextMatrix(row, col::Style), style);
        EXPECT_EQ(stored(member).style, style);
        EXPECT_EQ(box->currentText(), style);
        EXPECT_EQ(box->view()->currentIndex().data().toString(), style) << "highlighted";
        if (!c.leaveByClick)
            QTest::keyClick(box->view(), Qt::Key_Escape);
        click(rowOf(QStringLiteral("Run")), col::Name);
        settle();
        EXPECT_FALSE(box->isVisible());
        EXPECT_EQ(stored(member).style, style) << "leaving the list keeps the choice";
        EXPECT_EQ(g().TextMatrix(rowOf(member), col::Style), style);
    }
}

// Left and Right in the dropped-down list leave it as they leave the closed
// box: the highlighted style is stored and the Data Type or Description
// cell of the row is current.
TEST_F(EditListWalk, LeftAndRightInTheDroppedListStoreAndLeave)
{
    const struct {
        Qt::Key key;
        int column;
    } cases[] = {{Qt::Key_Left, col::DataType}, {Qt::Key_Right, col::Description}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.column);
        for (AOIParRow &r : sim.Types.AOIPars)
            if (r[parfield::Owner] == u"Motor" && r[parfield::Name] == u"Speed")
                r[parfield::Radix] = QStringLiteral("Decimal");
        window.PrepareAOI();
        settle();
        const int speed = rowOf(QStringLiteral("Speed"));
        click(speed, col::Style);
        QComboBox *box = list(EditorKind::Style);
        ASSERT_TRUE(dropped(box));
        QTest::keyClick(box->view(), Qt::Key_Down); // Decimal to Hex
        QTest::keyClick(box->view(), c.key);
        settle();
        EXPECT_FALSE(box->isVisible());
        EXPECT_EQ(stored(QStringLiteral("Speed")).style, u"Hex");
        EXPECT_EQ(g().Row(), speed);
        EXPECT_EQ(g().Col(), c.column);
        EXPECT_TRUE(g().hasFocus());
    }
}

TEST_F(EditListWalk, StyleEnterWalksDownToTheNewRowLine)
{
    const int run = rowOf(QStringLiteral("Run"));
    const int speed = rowOf(QStringLiteral("Speed"));
    ASSERT_EQ(speed, run + 1);
    click(run, col::Style);
    QComboBox *style = list(EditorKind::Style);
    ASSERT_TRUE(dropped(style));
    const QString runStyle = style->currentText();
    ASSERT_EQ(runStyle, u"Decimal");
    enterInList(style, 1); // Decimal to Hex
    EXPECT_EQ(stored(QStringLiteral("Run")).style, u"Hex");
    ASSERT_TRUE(dropped(style));
    EXPECT_EQ(g().Row(), speed);
    EXPECT_EQ(session.EditRow, speed);
    EXPECT_EQ(style->currentText(), u"Decimal") << "Speed's own style";
    EXPECT_EQ(g().TextMatrix(run, col::Style), u"Hex");
    saveWithList(style, "aoiedit-style-next-row.png");

    // T1 below is a TIMER, whose style is read-only: the list closes there.
    QTest::keyClick(style->view(), Qt::Key_Escape);
    QTest::keyClick(style, Qt::Key_Return);
    settle();
    EXPECT_FALSE(style->isVisible());
    EXPECT_EQ(g().Row(), speed + 1);
    EXPECT_EQ(g().Col(), col::Style);
    EXPECT_EQ(stored(QStringLiteral("Speed")).style, u"Decimal");

    // From the last member the list goes on to the new-row line, where
    // Enter stores nothing and begins nothing.
    sim.Types.AOITags.insert(sim.Types.AOITags.end() - 1,
                             editfixture::tag(QStringLiteral("Motor"), QStringLiteral("Zed"), QStringLiteral("DINT")));
    window.PrepareAOI();
    settle();
    const int rows = g().Rows();
    const int zed = rowOf(QStringLiteral("Zed"));
    ASSERT_EQ(zed, rows - 2);
    click(zed, col::Style);
    enterInList(style);
    ASSERT_TRUE(dropped(style));
    EXPECT_EQ(g().Row(), rows - 1);
    EXPECT_EQ(style->count(), 6) << "a row with no type yet is offered every style";
    QTest::keyClick(style->view(), Qt::Key_Escape);
    QTest::keyClick(style, Qt::Key_Return);
    settle();
    EXPECT_TRUE(style->isVisible());
    EXPECT_EQ(g().Rows(), rows);
    EXPECT_FALSE(window.selection().NewRowBegun);
}

} // namespace

namespace {

// A row begun on the new-row line by a usage, style or type has no name
// yet: a press on another row is refused with the reason, and the editor
// that began the row opens on it again with the focus, its column current;
// the name given there afterwards stores the row with what was chosen.
TEST_F(EditCellEditors, ABegunRowCannotBeLeftBeforeItHasAName)
{
    struct Case {
        const char *label;
        int column;
        EditorKind kind;
        const char *choice; // a list entry, or the type typed
        const char *name, *usage, *style, *type;
    };
    const Case cases[] = {
        {"usage", col::Usage, EditorKind::Usage, "Output Parameter", "Flow", "Output", "Decimal", "DINT"},
        {"style", col::Style, EditorKind::Style, "Hex", "Mask", "Local", "Hex", "DINT"},
        // Float is offered on the new-row line; the list that opens again on
        // the begun DINT row gives it way to the DINT's Decimal.
        {"style Float", col::Style, EditorKind::Style, "Float", "Gain", "Local", "Decimal", "DINT"},
        {"type", col::DataType, EditorKind::DataType, "REAL", "Level", "Local", "Float", "REAL"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        const int last = g().Rows() - 1;
        click(last, c.column);
        QWidget *opened = editor(c.kind);
        ASSERT_TRUE(opened && opened->isVisible());
        if (auto *list = qobject_cast<QComboBox *>(opened)) {
            const int index = list->findText(QString::fromLatin1(c.choice));
            ASSERT_GE(index, 0);
            const QModelIndex entry = list->model()->index(index, 0);
            QAbstractItemView *view = list->view();
            ASSERT_TRUE(view->isVisible());
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(entry).center());
            settle();
            ASSERT_TRUE(window.selection().NewRowBegun);
        } else {
            QTest::keyClicks(opened, QString::fromLatin1(c.choice));
        }
        const int begun = last;

        dialogs.expectBox(platform::kAppTitle, QStringLiteral("Failed to create a new tag. Name is invalid."));
        click(rowOf(QStringLiteral("Speed")), col::Description);
        settle();
        dialogs.verifyAllShown();
        ASSERT_TRUE(window.selection().NewRowBegun);
        EXPECT_EQ(g().TextMatrix(begun, col::Usage), QString::fromLatin1(c.usage));
        EXPECT_FALSE(editor(EditorKind::Description)->isVisible()) << "the press did not leave the row";
        {
            // Read without a cell change of the grid's own, which shows the glyph.
            aoi::InternalMoveGuard still(window.selection().InternalMove);
            EXPECT_TRUE(pictureAt(rowOf(QStringLiteral("Speed")), col::Description).isNull())
                << "the pressed cell keeps no button glyph";
        }
        EXPECT_FALSE(line(EditorKind::Name)->isVisible());
        ASSERT_TRUE(opened->isVisible()) << "the editor that began the row is back";
        QWidget *focus = QApplication::focusWidget();
        auto *list = qobject_cast<QComboBox *>(opened);
        EXPECT_TRUE(focus == opened || (list && focus == list->view()))
            << (focus ? focus->metaObject()->className() : "none");
        EXPECT_EQ(g().Row(), begun);
        EXPECT_EQ(g().Col(), c.column);

        // Named from its own Name cell, which the press may go to.
        if (list)
            list->hidePopup();
        click(begun, col::Name);
        QLineEdit *name = line(EditorKind::Name);
        ASSERT_TRUE(name->isVisible());
        QTest::keyClicks(name, QString::fromLatin1(c.name));
        QTest::keyClick(name, Qt::Key_Return);
        settle();
        const aoi::MemberFill made = stored(QString::fromLatin1(c.name));
        EXPECT_TRUE(made.found);
        EXPECT_EQ(made.usage, QString::fromLatin1(c.usage));
        EXPECT_EQ(made.style, QString::fromLatin1(c.style));
        EXPECT_EQ(made.dataType, QString::fromLatin1(c.type));
        EXPECT_FALSE(window.selection().NewRowBegun);
    }
}

} // namespace

namespace {

// A stored edit fills the grid again from the tables; the rows the student
// had opened stay open, so a style chosen for an array shows in its open
// element rows and the bits opened below an element are still there.
TEST_F(EditCellEditors, RowsOpenBeforeAStoredEditStayOpen)
{
    const int counts = rowOf(QStringLiteral("Counts"));
    ASSERT_TRUE(window.toggleRow(counts).opened);
    ASSERT_TRUE(window.toggleRow(rowOf(QStringLiteral("Counts[1]"))).opened);
    click(counts, col::Style);
    auto *style = qobject_cast<QComboBox *>(editor(EditorKind::Style));
    ASSERT_TRUE(style && style->isVisible());
    const int hex = style->findText(QStringLiteral("Hex"));
    ASSERT_GE(hex, 0);
    style->setCurrentIndex(hex);
    emit style->activated(hex);
    settle();
    click(rowOf(QStringLiteral("Run")), col::Name); // the list closes; the grid is filled again
    settle();
    EXPECT_EQ(stored(QStringLiteral("Counts")).style, u"Hex");
    const int now = rowOf(QStringLiteral("Counts"));
    EXPECT_EQ(g().TextMatrix(now, col::Mark), u"1O");
    for (int i = 0; i < 4; ++i) {
        const int element = rowOf(QStringLiteral("Counts[%1]").arg(i));
        ASSERT_GT(element, 0) << i;
        EXPECT_EQ(g().TextMatrix(element, col::Style), u"Hex") << i;
    }
    EXPECT_GT(rowOf(QStringLiteral("Counts[1].31")), 0) << "the opened element keeps its bits";
}

} // namespace

namespace {

// Tab and Shift+Tab on the grid walk the five shown columns only: the
// hidden filler, mark and key columns are never current.
TEST_F(EditCellEditors, TabAndShiftTabWalkOnlyTheShownColumns)
{
    const int last = g().Rows() - 1;
    const int speed = rowOf(QStringLiteral("Speed"));
    struct Case {
        const char *label;
        int row, column;
        bool shift;
        int rowAfter, columnAfter;
    } cases[] = {
        {"Tab on Style", speed, col::Style, false, speed, col::Description},
        {"Tab on Description goes to the next row's Name", speed, col::Description, false, speed + 1, col::Name},
        {"Tab on the new-row line's Description goes to row 1", last, col::Description, false, 1, col::Name},
        {"Shift+Tab on Usage", speed, col::Usage, true, speed, col::Name},
        {"Shift+Tab on a Name goes to the row above's Description", speed, col::Name, true, speed - 1,
         col::Description},
        {"Shift+Tab on row 1's Name goes to the new-row line's Description", 1, col::Name, true, last,
         col::Description},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        g().setFocus();
        g().setRow(c.row);
        g().setCol(c.column);
        if (c.shift)
            QTest::keyClick(&g(), Qt::Key_Backtab, Qt::ShiftModifier);
        else
            QTest::keyClick(&g(), Qt::Key_Tab);
        settle();
        EXPECT_EQ(g().Row(), c.rowAfter);
        EXPECT_EQ(g().Col(), c.columnAfter);
        EXPECT_EQ(QApplication::focusWidget(), &g()) << "the grid keeps the keys";
    }
    // Row 1 is scrolled to the top by the wrap.
    g().setRow(last);
    g().setCol(col::Description);
    QTest::keyClick(&g(), Qt::Key_Tab);
    EXPECT_EQ(g().TopRow(), 1);
}

// A character that opens an editor, typed on the grid or into an open
// editor, marks the definition window before anything is stored; one that
// opens nothing on the new-row line marks nothing.
TEST_F(EditCellEditors, TypingMarksTheDefinitionBeforeAnythingIsStored)
{
    struct Case {
        const char *label;
        int column;
        bool newRowLine;
        char key;
        bool clickFirst; // type into the editor a click opened
        int marks;
    } cases[] = {
        {"a letter on a Data Type cell", col::DataType, false, 'x', false, 1},
        {"a letter on a Usage cell", col::Usage, false, 'x', false, 1},
        {"a letter into the open name editor", col::Name, false, 'x', true, 1},
        {"a letter into the open description editor", col::Description, false, 'x', true, 1},
        {"a hyphen on the new-row line", col::Name, true, '-', false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        host.views.marks = 0;
        const int row = c.newRowLine ? g().Rows() - 1 : rowOf(QStringLiteral("Speed"));
        if (c.clickFirst) {
            click(row, c.column);
            EXPECT_EQ(host.views.marks, 0) << "opening the editor marks nothing";
            QWidget *open = QApplication::focusWidget();
            ASSERT_TRUE(open && open != &g());
            QTest::keyClick(open, c.key);
        } else {
            g().setFocus();
            g().setRow(row);
            g().setCol(c.column);
            QTest::keyClick(&g(), c.key);
        }
        settle();
        EXPECT_EQ(host.views.marks, c.marks);
        EXPECT_FALSE(sim.FileChgd) << "nothing is stored yet";
        EXPECT_EQ(stored(QStringLiteral("Speed")).dataType, u"DINT");
        if (QWidget *open = QApplication::focusWidget(); open && open != &g()) {
            // Escape would store what the type editor holds: it gets its
            // own type back first.
            if (open == line(EditorKind::DataType)) {
                line(EditorKind::DataType)->setText(QStringLiteral("DINT"));
                emit line(EditorKind::DataType)->textEdited(QStringLiteral("DINT"));
            }
            QTest::keyClick(open, Qt::Key_Escape);
        }
        settle();
        if (window.selection().NewRowBegun) {
            g().setFocus();
            QTest::keyClick(&g(), Qt::Key_Escape);
            settle();
        }
    }
}

// A character no editor takes, typed on the new-row line, begins a member
// there with its defaults and opens nothing; one Escape takes it out.
TEST_F(EditCellEditors, ARefusedCharacterBeginsTheRowAndOneEscapeDropsIt)
{
    for (const char key : {'-', '.', '#', '('}) {
        SCOPED_TRACE(std::string(1, key));
        const int last = g().Rows() - 1;
        g().setFocus();
        g().setRow(last);
        g().setCol(col::Name);
        QTest::keyClick(&g(), key);
        settle();
        ASSERT_EQ(g().Rows(), last + 2) << "a further new-row line";
        EXPECT_EQ(g().TextMatrix(last, col::Usage), u"Local");
        EXPECT_EQ(g().TextMatrix(last, col::DataType), u"DINT");
        EXPECT_EQ(g().TextMatrix(last, col::Style), u"Decimal");
        EXPECT_FALSE(line(EditorKind::Name)->isVisible()) << "no editor opens";
        EXPECT_EQ(QApplication::focusWidget(), &g());
        QTest::keyClick(&g(), Qt::Key_Escape);
        settle();
        EXPECT_EQ(g().Rows(), last + 1) << "one Escape drops the begun row";
        EXPECT_EQ(g().TextMatrix(last, col::Usage), QString());
        EXPECT_FALSE(window.selection().NewRowBegun);
    }
}

// A row begun on the new-row line and left without a name, with no editor
// open (a hyphen begins it and opens none), asks for its name when the
// grid loses the focus, and the name editor waits on that row.
TEST_F(EditCellEditors, LeavingTheGridWithABegunUnnamedRowAsksForItsName)
{
    QLineEdit elsewhere(&window);
    elsewhere.move(900, 450);
    elsewhere.show();
    const int last = g().Rows() - 1;
    g().setFocus();
    g().setRow(last);
    g().setCol(col::Name);
    QTest::keyClick(&g(), '-');
    settle();
    ASSERT_TRUE(window.selection().NewRowBegun);
    ASSERT_FALSE(line(EditorKind::Name)->isVisible());
    dialogs.expectBox(platform::kAppTitle, QStringLiteral("Failed to create a new tag. Tag name is empty."));
    QTest::mouseClick(&elsewhere, Qt::LeftButton);
    settle();
    dialogs.verifyAllShown();
    ASSERT_FALSE(dialogs.boxes().isEmpty());
    EXPECT_EQ(dialogs.boxes().last().helpTopic, aoi::kTopicCreate);
    EXPECT_TRUE(line(EditorKind::Name)->isVisible()) << "the name editor waits on the begun row";
    EXPECT_EQ(g().Row(), last);
    EXPECT_EQ(g().TextMatrix(last, col::Usage), u"Local") << "the begun row stays";
}

// Escape in the type editor closes it and leaves it as a click elsewhere
// does: a type the check takes is stored with its style; one it refuses is
// refused with the reason and nothing is stored.
TEST_F(EditCellEditors, EscapeInTheTypeEditorStoresWhatItHolds)
{
    struct Case {
        const char *typed;
        const char *box; // the refusal, or nullptr
        const char *type, *style;
    } cases[] = {
        {"REAL", nullptr, "REAL", "Float"},
        {"zzq", "Failed to set tag zzq data type. Data type could not be found.", "REAL", "Float"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        const int speed = rowOf(QStringLiteral("Speed"));
        click(speed, col::DataType);
        QLineEdit *type = line(EditorKind::DataType);
        ASSERT_TRUE(type->isVisible());
        type->selectAll();
        QTest::keyClicks(type, QString::fromLatin1(c.typed));
        type->setText(QString::fromLatin1(c.typed)); // no completion
        emit type->textEdited(type->text());
        if (c.box)
            dialogs.expectBox(platform::kAppTitle, QString::fromLatin1(c.box));
        QTest::keyClick(type, Qt::Key_Escape);
        settle();
        dialogs.verifyAllShown();
        EXPECT_FALSE(type->isVisible());
        EXPECT_EQ(stored(QStringLiteral("Speed")).dataType, QString::fromLatin1(c.type));
        EXPECT_EQ(stored(QStringLiteral("Speed")).style, QString::fromLatin1(c.style));
        EXPECT_EQ(g().TextMatrix(rowOf(QStringLiteral("Speed")), col::DataType), QString::fromLatin1(c.type));
    }
}

// The type a typed data type gives its row follows the whole base type,
// as in the definition window: a structure whose name holds INT has none.
TEST_F(EditCellEditors, ATypedTypesStyleFollowsTheWholeType)
{
    editfixture::addType(sim.Types, QStringLiteral("MYINTDATA"), {{"A", "DINT", ""}});
    struct Case {
        const char *typed, *style;
    } cases[] = {{"MYINTDATA", ""}, {"dint", "Decimal"}, {"REAL", "Float"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        click(rowOf(QStringLiteral("Cube")), col::DataType);
        QLineEdit *type = line(EditorKind::DataType);
        ASSERT_TRUE(type->isVisible());
        type->setText(QString::fromLatin1(c.typed));
        emit type->textEdited(type->text());
        QTest::keyClick(type, Qt::Key_Return);
        settle();
        EXPECT_EQ(stored(QStringLiteral("Cube")).style, QString::fromLatin1(c.style));
    }
}

// A refused type editor the student no longer sees (hidden by a right
// click's menu on another row) holds nothing: typing on the new-row line's
// Data Type then begins that row there, and its Enter stores nothing on
// the refused row.
TEST_F(EditCellEditors, AHiddenRefusedEditorNeverStoresOnItsOldRow)
{
    platform::ScriptedPopupPresenter menus;
    const int speed = rowOf(QStringLiteral("Speed"));
    click(speed, col::DataType);
    QLineEdit *type = line(EditorKind::DataType);
    type->setText(QStringLiteral("zzq"));
    emit type->textEdited(type->text());
    dialogs.expectBox(platform::kAppTitle, QStringLiteral("Failed to set tag zzq data type. Data type could not be found."));
    click(rowOf(QStringLiteral("Ratio")), col::Name);
    settle();
    dialogs.verifyAllShown();
    ASSERT_TRUE(type->isVisible()) << "the refused text stays with the student";
    EXPECT_EQ(type->text(), u"zzq");
    // Hidden behind the editor's back.
    type->hide();
    settle();
    const int last = g().Rows() - 1;
    g().setFocus();
    g().setRow(last);
    g().setCol(col::DataType);
    QTest::keyClick(&g(), 't');
    settle();
    ASSERT_TRUE(type->isVisible());
    EXPECT_TRUE(type->text().startsWith(u't', Qt::CaseInsensitive)) << type->text().toStdString();
    EXPECT_LE(std::abs(type->geometry().top() - g().RowPos(last) / 15), 2) << "over the new-row line";
    type->setText(QStringLiteral("INT"));
    emit type->textEdited(type->text());
    QTest::keyClick(type, Qt::Key_Tab);
    settle();
    EXPECT_EQ(stored(QStringLiteral("Speed")).dataType, u"DINT") << "the refused row keeps its type";
    EXPECT_EQ(g().TextMatrix(last, col::DataType), u"INT");
}

// The repaint after a selection, and the one after an Escape that drops a
// begun row, give every cell the fill's colour: a Style on which no list
// opens stays grey, and a press on it opens nothing.
TEST_F(EditCellEditors, RepaintsKeepReadOnlyStylesGrey)
{
    struct Way {
        const char *label;
        std::function<void()> repaint;
    } ways[] = {
        {"a selection cleared by a press",
         [this] {
             // A row header selects; a press on a cell clears it by a repaint.
             click(rowOf(QStringLiteral("Ratio")), 0);
             click(rowOf(QStringLiteral("Ratio")), col::Description);
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
         }},
        {"a begun row dropped by Escape",
         [this] {
             click(g().Rows() - 1, col::Name);
             QTest::keyClick(&g(), 'Q');
             QTest::keyClick(line(EditorKind::Name), Qt::Key_Escape);
             settle();
             QTest::keyClick(&g(), Qt::Key_Escape);
         }},
    };
    for (const Way &way : ways) {
        SCOPED_TRACE(way.label);
        const int rows = g().Rows();
        way.repaint();
        settle();
        ASSERT_EQ(g().Rows(), rows) << "the begun row is gone again";
        const int cfg = rowOf(QStringLiteral("Cfg"));
        const int enableIn = rowOf(QStringLiteral("EnableIn"));
        struct Case {
            const char *label;
            int row, column, back;
        } cases[] = {
            {"a structure's Style", cfg, col::Style, kGrey},
            {"a TIMER's Style", rowOf(QStringLiteral("T1")), col::Style, kGrey},
            {"a local structure's Style", rowOf(QStringLiteral("Loc")), col::Style, kGrey},
            {"an array parameter's Style", rowOf(QStringLiteral("Arr")), col::Style, kGrey},
            {"a DINT's Style", rowOf(QStringLiteral("Speed")), col::Style, kWhite},
            {"a structure's Data Type", cfg, col::DataType, kWhite},
            {"EnableIn's Style", enableIn, col::Style, kGrey},
            {"EnableIn's Usage", enableIn, col::Usage, kGrey},
        };
        for (const Case &c : cases)
            EXPECT_EQ(backAt(c.row, c.column), c.back) << c.label;
        for (const QString name : {QStringLiteral("Loc"), QStringLiteral("T1")}) {
            click(rowOf(name), col::Style);
            EXPECT_FALSE(editor(EditorKind::Style)->isVisible()) << qPrintable(name);
            EXPECT_TRUE(pictureAt(rowOf(name), col::Style).isNull()) << "no list button on " << qPrintable(name);
        }
    }
}

// A right click inside the description editor shows the row menu of the
// editor's own row, named and enabled for it.
TEST_F(EditCellEditors, RightClickInTheDescriptionEditorShowsItsRowsMenu)
{
    platform::ScriptedPopupPresenter menus;
    window.setMenuCommands([](const QString &, int) {});
    // A menu shown for another row before.
    menus.dismiss();
    const QPoint ratio{g().ColPos(col::Usage) / 15 + 5, g().RowPos(rowOf(QStringLiteral("Ratio"))) / 15 + 9};
    QTest::mousePress(g().viewport(), Qt::RightButton, {}, ratio);
    QTest::mouseRelease(g().viewport(), Qt::RightButton, {}, ratio);
    settle();
    struct Case {
        const char *member;
        bool cut; // the row can be cut
    } cases[] = {{"Speed", true}, {"EnableIn", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.member);
        click(rowOf(QString::fromLatin1(c.member)), col::Description);
        auto *text = qobject_cast<QPlainTextEdit *>(editor(EditorKind::Description));
        ASSERT_TRUE(text && text->isVisible());
        menus.dismiss();
        const std::size_t before = menus.shown().size();
        QTest::mousePress(text->viewport(), Qt::RightButton, {}, QPoint(10, 10));
        QTest::mouseRelease(text->viewport(), Qt::RightButton, {}, QPoint(10, 10));
        settle();
        ASSERT_EQ(menus.shown().size(), before + 1);
        EXPECT_EQ(menus.shown().back().captions[0], QStringLiteral("Monitor \"%1\"").arg(QString::fromLatin1(c.member)));
        EXPECT_EQ(menus.shown().back().enabled[rowitem::Cut], c.cut);
        EXPECT_FALSE(menus.shown().back().enabled[rowitem::Paste]) << "nothing was copied";
        QTest::keyClick(text, Qt::Key_Escape);
        settle();
    }
}

} // namespace

namespace {

// A press refused because a begun row has no name shows its box during
// the press, and the box takes the release: the next click, on the begun
// row's own Name cell, opens the name editor there all the same.
TEST_F(EditCellEditors, AClickAfterARefusedPressWhoseReleaseTheBoxTookOpensItsEditor)
{
    const int last = g().Rows() - 1;
    click(last, col::DataType);
    QLineEdit *type = line(EditorKind::DataType);
    ASSERT_TRUE(type->isVisible());
    QTest::keyClicks(type, QStringLiteral("REAL"));
    ASSERT_TRUE(window.selection().NewRowBegun);
    dialogs.expectBox(platform::kAppTitle, QStringLiteral("Failed to create a new tag. Name is invalid."));
    const int speed = rowOf(QStringLiteral("Speed"));
    QTest::mousePress(g().viewport(), Qt::LeftButton, {},
                      {g().ColPos(col::Name) / 15 + 40, g().RowPos(speed) / 15 + 9});
    settle();
    dialogs.verifyAllShown();
    // No release: the box had it. The begun row's Name is clicked next.
    click(last, col::Name);
    QLineEdit *name = line(EditorKind::Name);
    ASSERT_TRUE(name->isVisible()) << "the name editor opens on the begun row";
    EXPECT_FALSE(editor(EditorKind::Usage)->isVisible());
    QTest::keyClicks(name, QStringLiteral("Level"));
    QTest::keyClick(name, Qt::Key_Return);
    settle();
    const aoi::MemberFill made = stored(QStringLiteral("Level"));
    EXPECT_TRUE(made.found);
    EXPECT_EQ(made.dataType, u"REAL");
}

} // namespace

namespace {

// A row that Select Data Type began on the new-row line takes its name and
// its type in either order: named while its type is still empty (the
// dialog cancelled), the member is made with the type every begun row
// starts with, DINT, which its cell then shows, and the name stays; given
// a type first, the name stores the member with that type. Either way a
// type typed afterwards is stored too.
TEST_F(EditCellEditors, ARowBegunBySelectDataTypeTakesNameAndTypeInEitherOrder)
{
    struct Case {
        const char *label;
        const char *picked; // the dialog's choice; nullptr: Cancel
        const char *name;
        const char *typeMade, *styleMade;
        const char *typedAfter, *typeAfter;
    };
    const Case cases[] = {
        {"cancelled, then named", nullptr, "Foo", "DINT", "Decimal", "INT", "INT"},
        {"type picked, then named", "REAL", "Gauge", "REAL", "Float", "DINT", "DINT"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        const int begun = g().Rows() - 1;
        const QPoint picker{(g().ColPos(col::DataType) + g().ColWidth(col::DataType)) / 15 - 4,
                            g().RowPos(begun) / 15 + 9};
        dialogs.expectModal(QStringLiteral("ddlg"), [&c](QDialog &d) {
            auto &dialog = static_cast<ddlg &>(d);
            if (!c.picked) {
                dialog.CancelButton()->click();
                return;
            }
            const auto found = dialog.ListDataT()->findItems(QString::fromLatin1(c.picked), Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1);
            dialog.ListDataT()->setCurrentItem(found[0]);
            emit dialog.ListDataT()->itemClicked(found[0]);
            dialog.OKButton()->click();
        });
        // Cancel says the row has no name yet; a type picked begins it quietly.
        if (!c.picked)
            dialogs.expectBox(platform::kAppTitle, QStringLiteral("Failed to create a new tag. Name is invalid."));
        QTest::mousePress(g().viewport(), Qt::LeftButton, {}, picker);
        QTest::mouseRelease(g().viewport(), Qt::LeftButton, {}, picker);
        settle();
        dialogs.verifyAllShown();
        ASSERT_TRUE(window.selection().NewRowBegun);
        ASSERT_EQ(g().TextMatrix(begun, col::Usage), u"Local");
        EXPECT_EQ(g().TextMatrix(begun, col::DataType), c.picked ? QString::fromLatin1(c.picked) : QString());

        // The name first typed on the begun row; no message may come.
        click(begun, col::Name);
        QLineEdit *name = line(EditorKind::Name);
        ASSERT_TRUE(name->isVisible());
        QTest::keyClicks(name, QString::fromLatin1(c.name));
        QTest::keyClick(name, Qt::Key_Return);
        settle();
        dialogs.verifyAllShown();
        const aoi::MemberFill made = stored(QString::fromLatin1(c.name));
        ASSERT_TRUE(made.found) << "the typed name is kept";
        EXPECT_TRUE(made.local);
        EXPECT_EQ(made.dataType, QString::fromLatin1(c.typeMade));
        EXPECT_EQ(made.style, QString::fromLatin1(c.styleMade));
        EXPECT_FALSE(window.selection().NewRowBegun);
        const int row = rowOf(QString::fromLatin1(c.name));
        ASSERT_GT(row, 0);
        EXPECT_EQ(g().TextMatrix(row, col::DataType), QString::fromLatin1(c.typeMade)) << "the cell shows what is stored";

        // Then the type, typed into its cell.
        click(row, col::DataType);
        QLineEdit *type = line(EditorKind::DataType);
        ASSERT_TRUE(type->isVisible());
        type->selectAll();
        QTest::keyClick(type, Qt::Key_Delete);
        QTest::keyClicks(type, QString::fromLatin1(c.typedAfter));
        QTest::keyClick(type, Qt::Key_Return);
        settle();
        dialogs.verifyAllShown();
        EXPECT_EQ(stored(QString::fromLatin1(c.name)).dataType, QString::fromLatin1(c.typeAfter));
    }
}

} // namespace
