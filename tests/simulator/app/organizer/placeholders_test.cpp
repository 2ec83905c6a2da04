// The dialogs without function, as one table, and Motion Direct Commands.

#include "simulator/app/organizer/frmmotio.h"
#include "simulator/app/organizer/placeholders.h"

#include "platform/controls/treeview.h"
#include "platform/forms/formregistry.h"
#include "platform/forms/wheelhook.h"
#include "simulator/state/simulator.h"
#include "tests/support/scripteddialogs.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QPushButton>
#include <QTest>
#include <QWheelEvent>

#include <vector>

#include <gtest/gtest.h>

namespace varnholt {
namespace {

TEST(Placeholders, TheNineteenMembers)
{
    const auto &members = placeholderMembers();
    ASSERT_EQ(members.size(), 19u);
    const struct {
        const char *form;
        const char *caption;
        ButtonLayout layout;
        const char *buttons;
        const char *helpFile;
        const char *topic;
    } expected[] = {
        {"frmNewSTR", "String: New String", ButtonLayout::Row, "OK Cancel Help", "RU5000.chm", "/ru5000/HIDR_HELP_UDT.htm"},
        {"frmNewMG", "New Tag", ButtonLayout::Column, "OK Cancel Help", "RU5000.chm", "/ru5000/Create_a_Tag.htm"},
        {"frmNewCS", "New Tag", ButtonLayout::Column, "OK Cancel Help", "RU5000.chm", "/ru5000/Create_a_Tag.htm"},
        {"frmNewE", "New Equipment Phase", ButtonLayout::Column, "OK Cancel Help", "RU5000.chm",
         "ru5000/Create_an_Equipment_Phase.htm"},
        {"frmEquipPh", "Equipment Phase Monitor", ButtonLayout::None, "", "", ""},
        {"frmTransl", "REZuzer 5000 Translation Tool", ButtonLayout::Column, "Exit Help", "l5kxlate.chm",
         "l5kxlate/Overview_of_REZuzer_5000_Translation_Tool.htm"},
        {"frmPageS", "Page Setup", ButtonLayout::Row, "OK Cancel Help", "RU5000.chm", "ru5000/Configure_Page_Setup.htm"},
        {"frmSelRe", "Select Recent Communications Path", ButtonLayout::Column, "Close Help", "RU5000.chm",
         "ru5000/Select_a_Recent_Communications_Path_and_Apply_it_to_Your_Project.htm"},
    };
    for (const auto &e : expected) {
        SCOPED_TRACE(e.form);
        const PlaceholderMember *m = placeholderMember(QString::fromLatin1(e.form));
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->caption, QString::fromLatin1(e.caption));
        EXPECT_EQ(m->layout, e.layout);
        EXPECT_EQ(m->buttons.join(u' '), QString::fromLatin1(e.buttons));
        EXPECT_EQ(m->helpFile, QString::fromLatin1(e.helpFile));
        EXPECT_EQ(m->helpTopic, QString::fromLatin1(e.topic));
    }
    // Eight "New Tag" windows, each a name of its own.
    QStringList names;
    for (const PlaceholderMember &m : members)
        names << m.form;
    EXPECT_EQ(names.removeDuplicates(), 0);
    EXPECT_EQ(std::count_if(members.begin(), members.end(), [](const PlaceholderMember &m) { return m.caption == u"New Tag"; }),
              8);
}

// Every member: caption, size, buttons in their layout, Help recorded, a
// second opening raising the same window, and every way out closing it.
TEST(Placeholders, EveryMemberOpensOnceClosesEveryWayAndOffersItsHelp)
{
    Simulator sim;
    const auto programs = sim.ProgData.size();
    for (const PlaceholderMember &m : placeholderMembers()) {
        SCOPED_TRACE(m.form.toStdString());
        testsupport::ScriptedDialogs dialogs;
        platform::FormRegistry forms;
        QWidget *window = showPlaceholder(forms, m.form, nullptr);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->windowTitle(), m.caption);
        EXPECT_EQ(window->objectName(), m.form);
        EXPECT_EQ(window->size(), QSize(m.widthTwips / 15, m.heightTwips / 15));
        EXPECT_EQ(showPlaceholder(forms, m.form, nullptr), window);
        EXPECT_EQ(forms.loadedNames(), QStringList{m.form});

        QList<QPushButton *> buttons = window->findChildren<QPushButton *>();
        EXPECT_EQ(buttons.size(), m.buttons.size());
        if (buttons.size() > 1) {
            // A row shares one top; a column one left edge.
            const bool row = buttons[0]->y() == buttons[1]->y();
            EXPECT_EQ(row, m.layout == ButtonLayout::Row);
        }
        for (QPushButton *b : buttons)
            EXPECT_TRUE(window->rect().contains(b->geometry())) << b->text().toStdString();
        if (!m.helpFile.isEmpty()) {
            window->findChild<QPushButton *>(QStringLiteral("cmdHelp"))->click();
            ASSERT_EQ(dialogs.helpRequests().size(), 1);
            EXPECT_EQ(dialogs.helpRequests()[0].helpFile, m.helpFile);
            EXPECT_EQ(dialogs.helpRequests()[0].topic, m.helpTopic);
            EXPECT_TRUE(window->isVisible());
        }
        // Every other button closes; so do Escape and the close box.
        QStringList ways;
        for (const QString &caption : m.buttons)
            if (caption != u"Help")
                ways << caption;
        ways << QStringLiteral("Escape") << QStringLiteral("close box");
        for (const QString &way : ways) {
            QWidget *w = showPlaceholder(forms, m.form, nullptr);
            if (way == u"Escape") {
                // Also while a button has the focus.
                const QList<QPushButton *> own = w->findChildren<QPushButton *>();
                QTest::keyClick(own.isEmpty() ? w : static_cast<QWidget *>(own[0]), Qt::Key_Escape);
            } else if (way == u"close box")
                w->close();
            else
                w->findChild<QPushButton *>(QStringLiteral("cmd") + way)->click();
            EXPECT_FALSE(forms.isLoaded(m.form)) << way.toStdString();
        }
        forms.deleteUnloaded();
        // OK made nothing: no table grew and nothing is marked changed.
        EXPECT_FALSE(sim.FileChgd);
        EXPECT_EQ(sim.ProgData.size(), programs);
    }
}

TEST(Placeholders, TwoMembersOpenTogetherAndCloseEachByItself)
{
    platform::FormRegistry forms;
    QWidget *page = showPlaceholder(forms, QStringLiteral("frmPageS"), nullptr);
    QWidget *print = showPlaceholder(forms, QStringLiteral("frmPrOpt"), nullptr);
    EXPECT_NE(page, print);
    page->close();
    EXPECT_FALSE(forms.isLoaded(QStringLiteral("frmPageS")));
    EXPECT_TRUE(forms.isLoaded(QStringLiteral("frmPrOpt")));
    EXPECT_EQ(showPlaceholder(forms, QStringLiteral("frmNone"), nullptr), nullptr);
}

TEST(Placeholders, PicturesOfEachButtonLayout)
{
    platform::FormRegistry forms;
    for (const char *form : {"frmPageS", "frmNewMG", "frmEquipPh"}) {
        QWidget *w = showPlaceholder(forms, QString::fromLatin1(form), nullptr);
        ASSERT_TRUE(w->grab().save(QDir::current().filePath(QStringLiteral("placeholder-%1.png").arg(QString::fromLatin1(form)))));
    }
}

TEST(MotionDirectCommands, FourGroupsOfTwentyTwoCommandsExpandedWithTheFirstSelected)
{
    testsupport::ScriptedDialogs dialogs;
    platform::FormRegistry forms;
    frmMotio &w = showMotionCommands(forms, nullptr, true);
    platform::TreeView &tree = w.commandTree();
    EXPECT_EQ(w.windowTitle(), u"Motion Direct Commands");
    ASSERT_TRUE(w.grab().save(QDir::current().filePath(QStringLiteral("motiondirectcommands.png"))));
    ASSERT_EQ(tree.count(), 26);
    QStringList groups;
    int commands = 0;
    for (int i = 1; i <= tree.count(); ++i) {
        const platform::NodeId n = tree.node(i);
        EXPECT_EQ(tree.key(n), tree.text(n));
        if (tree.parent(n) == 0) {
            groups << tree.text(n);
            EXPECT_TRUE(tree.isExpanded(n));
            EXPECT_EQ(tree.image(n), 1);
        } else {
            ++commands;
            EXPECT_EQ(tree.image(n), 3);
        }
    }
    EXPECT_EQ(groups, (QStringList{"Motion State", "Motion Move", "Motion Group", "Motion Event"}));
    EXPECT_EQ(commands, 22);
    EXPECT_EQ(tree.text(tree.selectedNode()), u"Motion State");
    EXPECT_EQ(tree.text(tree.child(tree.node(QStringLiteral("Motion Event")))), u"MAW");

    // A second opening keeps the tree as the student left it.
    tree.setExpanded(tree.node(QStringLiteral("Motion Move")), false);
    tree.select(tree.node(QStringLiteral("MRP")));
    EXPECT_EQ(&showMotionCommands(forms, nullptr, true), &w);
    EXPECT_FALSE(tree.isExpanded(tree.node(QStringLiteral("Motion Move"))));

    w.findChild<QPushButton *>(QStringLiteral("cmdHelp"))->click();
    ASSERT_EQ(dialogs.helpRequests().size(), 1);
    EXPECT_TRUE(dialogs.helpRequests()[0].topic.startsWith(u"ru5000/Configure_a_Motion_Direct_Command_("));
    QTest::keyClick(&tree, Qt::Key_Escape);
    EXPECT_FALSE(forms.isLoaded(QStringLiteral("frmMotio")));
    forms.deleteUnloaded();

    // Opened again: built afresh.
    frmMotio &again = showMotionCommands(forms, nullptr, true);
    EXPECT_TRUE(again.commandTree().isExpanded(again.commandTree().node(QStringLiteral("Motion Move"))));
    EXPECT_EQ(again.commandTree().text(again.commandTree().selectedNode()), u"Motion State");
}

// Hooked as it loads when the simulator routes the wheel: a turn over the
// command tree goes to the routing; unloaded, the hook is gone.
TEST(MotionDirectCommands, TheWheelIsRoutedWhileItIsLoaded)
{
    testsupport::ScriptedDialogs dialogs;
    std::vector<QWidget *> routed;
    const platform::WheelHandler previous =
        platform::setWheelHandler([&routed](const platform::WheelMessage &m) { routed.push_back(m.window); });
    for (const bool hook : {true, false}) {
        SCOPED_TRACE(hook ? "wheel routed" : "wheel left to the controls");
        platform::FormRegistry forms;
        routed.clear();
        frmMotio &w = showMotionCommands(forms, nullptr, hook);
        EXPECT_EQ(platform::isMouseWheelHooked(w), hook);
        QWidget *port = &w.commandTree();
        const QPoint at(20, 10);
        QWheelEvent turn(QPointF(at), QPointF(port->mapToGlobal(at)), QPoint(), QPoint(0, -120), Qt::NoButton,
                         Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(port, &turn);
        EXPECT_EQ(routed, hook ? std::vector<QWidget *>{&w} : std::vector<QWidget *>{});
        QTest::keyClick(&w.commandTree(), Qt::Key_Escape);
        EXPECT_FALSE(platform::isMouseWheelHooked(w));
        forms.deleteUnloaded();
    }
    platform::setWheelHandler(previous);
}

} // namespace
} // namespace varnholt
