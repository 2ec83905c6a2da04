// The Define Tag Filter dialog driven as the student does: through the
// scripted dialog provider, with the main window's summary box and tag grid
// counted.

#include "simulator/tags/windows/tagfilter/showdlg.h"
#include "simulator/state/simulator.h"
#include "platform/forms/wheelhook.h"
#include "tests/support/helppages.h"
#include "tests/support/scripteddialogs.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace varnholt::testing {
namespace {

using C = FilterCategory;

class Host : public TagFilterHost {
public:
    void showFilterSummary(const QString &text) override { summaries << text; }
    void refreshVisibleTagGrid() override { ++refreshes; }
    QStringList summaries;
    int refreshes = 0;
};

class ShowdlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        UDTRow pump{};
        pump[udtfield::Name] = QStringLiteral("Pump");
        sim.Types.UDTData.push_back(pump);
    }
    // Opens the dialog, lets drive act on it, and says whether OK applied.
    bool run(const std::function<void(Showdlg &)> &drive)
    {
        dialogs.emplace();
        dialogs->expectModal(QStringLiteral("Showdlg"), [&](QDialog &w) { drive(static_cast<Showdlg &>(w)); });
        const bool ok = ShowTagFilter(sim, host, nullptr);
        dialogs->verifyAllShown();
        return ok;
    }
    static QTreeWidgetItem *typeItem(Showdlg &d, C c, const QString &text)
    {
        const FilterCategoryState &s = d.model().category(c);
        for (int n = s.Start + 1; n < s.Start + s.Count; ++n)
            if (d.model().nodes()[std::size_t(n)].text == text)
                return d.itemOfNode(n);
        return nullptr;
    }
    // Filter On "Can Be Forced", the last item, chosen with the keyboard.
    static void chooseCanBeForced(Showdlg &d)
    {
        d.cmbFilter->setFocus();
        QTest::keyClick(d.cmbFilter, Qt::Key_End);
        EXPECT_EQ(d.cmbFilter->currentText(), QStringLiteral("Can Be Forced"));
    }
    static void tick(Showdlg &d, C c, const QString &text)
    {
        d.itemOfNode(d.model().category(c).Start)->setExpanded(true);
        QTreeWidgetItem *item = typeItem(d, c, text);
        ASSERT_NE(item, nullptr);
        item->setCheckState(0, Qt::Checked); // as a click on the box does
    }

    Simulator sim;
    Host host;
    std::optional<testsupport::ScriptedDialogs> dialogs;
};

TEST_F(ShowdlgTest, OkPutsTheFilterInForceShowsItsSummaryAndRebuildsOnce)
{
    EXPECT_TRUE(run([](Showdlg &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Define Tag Filter"));
        EXPECT_EQ(d.cmbFilter->currentText(), QStringLiteral("<all>"));
        EXPECT_FALSE(d.cmdClear->isEnabled());
        tick(d, C::Predefined, QStringLiteral("DINT"));
        tick(d, C::UserDefined, QStringLiteral("Pump"));
        EXPECT_TRUE(d.cmdClear->isEnabled());
        chooseCanBeForced(d);
        QTest::mouseClick(d.OKButton, Qt::LeftButton);
    }));
    EXPECT_EQ(sim.ShowFilter, (TagFilter{true, {"Pump", "DINT"}}));
    EXPECT_EQ(host.summaries, QStringList{"Pump, DINT"});
    EXPECT_EQ(host.refreshes, 1);

    // Reopened: the types ticked again and the list on "<all>", so OK
    // without a new choice applies the types alone.
    EXPECT_TRUE(run([](Showdlg &d) {
        EXPECT_EQ(d.cmbFilter->currentText(), QStringLiteral("<all>"));
        EXPECT_EQ(typeItem(d, C::Predefined, QStringLiteral("DINT"))->checkState(0), Qt::Checked);
        EXPECT_EQ(typeItem(d, C::Predefined, QStringLiteral("INT"))->checkState(0), Qt::Unchecked);
        EXPECT_TRUE(d.cmdClear->isEnabled());
        QTest::mouseClick(d.OKButton, Qt::LeftButton);
    }));
    EXPECT_EQ(sim.ShowFilter, (TagFilter{false, {"Pump", "DINT"}}));
    EXPECT_EQ(host.summaries.last(), QStringLiteral("Pump, DINT"));

    // Clear Filter, Can Be Forced with no type ticked, OK: no filter at all,
    // "Show All", the grid rebuilt.
    EXPECT_TRUE(run([](Showdlg &d) {
        QTest::mouseClick(d.cmdClear, Qt::LeftButton);
        EXPECT_FALSE(d.cmdClear->isEnabled());
        chooseCanBeForced(d);
        QTest::mouseClick(d.OKButton, Qt::LeftButton);
    }));
    EXPECT_TRUE(sim.ShowFilter.isEmpty());
    EXPECT_EQ(host.summaries.last(), QStringLiteral("Show All"));
    EXPECT_EQ(host.refreshes, 3);
}

TEST_F(ShowdlgTest, CancelEscapeAndCloseBoxChangeNothing)
{
    sim.ShowFilter = TagFilter{false, {"BOOL"}};
    const std::function<void(Showdlg &)> closers[] = {
        [](Showdlg &d) { d.CancelButton->click(); },
        [](Showdlg &d) {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(d.TreeView1, &escape);
        },
        [](Showdlg &d) { d.close(); },
    };
    for (const auto &close : closers) {
        EXPECT_FALSE(run([&](Showdlg &d) {
            d.cmdClear_Click();
            d.cmbFilter_Click(int(FilterOn::CanBeForced));
            EXPECT_TRUE(platform::isMouseWheelHooked(d));
            close(d);
            // The window keeps its wheel hook to the end; it goes with the window.
            EXPECT_TRUE(platform::isMouseWheelHooked(d));
        }));
        EXPECT_EQ(sim.ShowFilter, (TagFilter{false, {"BOOL"}}));
    }
    EXPECT_TRUE(host.summaries.isEmpty());
    EXPECT_EQ(host.refreshes, 0);
}

TEST_F(ShowdlgTest, PicturesMarkWholeCategoriesAndHelpAsksForItsTopic)
{
    EXPECT_FALSE(run([this](Showdlg &d) {
        QTreeWidgetItem *predefined = d.itemOfNode(d.model().category(C::Predefined).Start);
        const auto picture = [&] {
            return predefined->icon(0).pixmap(11, 11).toImage().convertToFormat(QImage::Format_RGB32);
        };
        EXPECT_EQ(picture(), categoryPicture(CategoryPicture::Def).toImage().convertToFormat(QImage::Format_RGB32));
        // A press on the picture selects the category...
        d.show();
        d.TreeView1->scrollToItem(predefined);
        QTest::mouseClick(d.TreeView1->viewport(), Qt::LeftButton, {},
                          d.TreeView1->pictureRect(predefined).center());
        EXPECT_EQ(picture(), categoryPicture(CategoryPicture::All).toImage().convertToFormat(QImage::Format_RGB32));
        EXPECT_EQ(typeItem(d, C::Predefined, QStringLiteral("TIMER"))->checkState(0), Qt::Checked);
        EXPECT_TRUE(d.cmdClear->isEnabled());
        // ...one box cleared makes it Some, and no row stays highlighted.
        predefined->setExpanded(true);
        typeItem(d, C::Predefined, QStringLiteral("SINT"))->setCheckState(0, Qt::Unchecked);
        EXPECT_EQ(picture(), categoryPicture(CategoryPicture::Some).toImage().convertToFormat(QImage::Format_RGB32));
        EXPECT_EQ(d.TreeView1->currentItem(), nullptr);

        d.cmdHelp->click();
        ASSERT_EQ(dialogs->helpRequests().size(), 1);
        EXPECT_EQ(dialogs->helpRequests()[0].helpFile, QStringLiteral("RU5000.chm"));
        EXPECT_EQ(dialogs->helpRequests()[0].topic, QStringLiteral("/ru5000/Define_Tag_Filtering.htm"));
        EXPECT_TRUE(d.isVisible()); // help leaves the dialog open
        d.reject();
    }));
}

// Help shows a page of its own in the help window and leaves the dialog open.
TEST_F(ShowdlgTest, HelpShowsItsPageInTheHelpWindow)
{
    EXPECT_FALSE(run([](Showdlg &d) {
        d.show();
        EXPECT_EQ(testsupport::helpShownBy(QStringLiteral("RU5000/ru5000/Define_Tag_Filtering.htm"),
                                           [&] { QTest::mouseClick(d.cmdHelp, Qt::LeftButton); })
                      .toStdString(),
                  "Varnholt Help - Define Tag Filter");
        EXPECT_TRUE(d.isVisible());
        d.reject();
    }));
}

TEST_F(ShowdlgTest, Screenshot)
{
    run([](Showdlg &d) {
        d.itemOfNode(d.model().category(C::Predefined).Start)->setExpanded(true);
        tick(d, C::Predefined, QStringLiteral("BOOL"));
        tick(d, C::Predefined, QStringLiteral("TIMER"));
        d.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(d.TreeView1->currentItem(), nullptr);
        const QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/tagfilter.png");
        EXPECT_TRUE(d.grab().save(path));
        d.reject();
    });
}

} // namespace
} // namespace varnholt::testing
