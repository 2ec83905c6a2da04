// The status bar, the tab strip, the image combo and the image list.

#include "platform/controls/imagecombo.h"
#include "platform/controls/imagelist.h"
#include "platform/controls/statusbar.h"
#include "platform/controls/tabstrip.h"

#include <QComboBox>
#include <QSignalSpy>
#include <QTabBar>
#include <QToolButton>
#include <QTest>

#include <gtest/gtest.h>

namespace platform {
namespace {

// The ladder view's five panels.
void addLadderPanels(StatusBar &bar)
{
    // ASSERT_TRUE returns from this helper only, not from the calling test, which would run on
    // with fewer panels. That is why a test that relies on the layout checks the count itself.
    ASSERT_TRUE(bar.add("LHSPanel", "Ready", 664, PanelBevel::None));
    ASSERT_TRUE(bar.add("RungNo", "", 120, PanelBevel::Inset));
    ASSERT_TRUE(bar.add("APP", "APP", 36, PanelBevel::Inset));
    ASSERT_TRUE(bar.add("VER", "VER", 36, PanelBevel::Inset));
    // Positions count from 1, so 4 is "VER", the panel added on the line before; the call has to
    // follow that add.
    ASSERT_TRUE(bar.setPanelEnabled(4, false));
    ASSERT_TRUE(bar.add("RHSPanel", "", 100, PanelBevel::Inset));
}

TEST(StatusBarPanels, AreAddressedByKeyAndPosition)
{
    StatusBar bar;
    addLadderPanels(bar);
    ASSERT_EQ(bar.count(), 5);
    // "RungNo" starts with empty text. The new text goes in by key and is read back both by key
    // and as panel 2, which shows that the two ways of addressing reach the same panel.
    ASSERT_TRUE(bar.setText("RungNo", "Rung 5 of 5"));
    EXPECT_EQ(bar.text("RungNo"), "Rung 5 of 5");
    EXPECT_EQ(bar.panel(2)->text, "Rung 5 of 5");
    EXPECT_EQ(bar.panel("LHSPanel")->bevel, PanelBevel::None);
    EXPECT_EQ(bar.panel("LHSPanel")->width, 664);
    EXPECT_FALSE(bar.panel("VER")->enabled);
    EXPECT_EQ(bar.indexOf("RHSPanel"), 5);
    // Panels follow each other left to right.
    EXPECT_LT(bar.panelRect(1).right(), bar.panelRect(2).left());
    EXPECT_EQ(bar.panelRect(2).width(), 120);
}

TEST(StatusBarPanels, RefusalsLeaveThePanelsAlone)
{
    StatusBar bar;
    addLadderPanels(bar);
    // The refused add carries another text and width than the stored panel, so the empty text read
    // back below proves that it did not overwrite "RungNo".
    EXPECT_EQ(bar.add("RungNo", "again", 10, PanelBevel::Raised).error, ControlError::DuplicateKey);
    EXPECT_EQ(bar.setText("Missing", "x").error, ControlError::NoSuchKey);
    // With five panels, 6 is the first position past the end.
    EXPECT_EQ(bar.setText(6, "x").error, ControlError::IndexOutOfRange);
    EXPECT_EQ(bar.remove("Missing").error, ControlError::NoSuchKey);
    EXPECT_EQ(bar.count(), 5);
    EXPECT_EQ(bar.text("RungNo"), QString());
    // An unknown key reads as an empty string, just as "RungNo" does with its empty text, so
    // text() alone cannot tell a missing panel from a blank one.
    EXPECT_EQ(bar.text("Missing"), QString());
}

TEST(StatusBarPanels, RemovingRenumbersAndTheTagViewsRebuildFromEmpty)
{
    StatusBar bar;
    addLadderPanels(bar);
    // Taking out panel 1 moves "RungNo" from position 2 to 1. Positions held across a removal go
    // stale, while keys still find their panel.
    ASSERT_TRUE(bar.remove(1));
    EXPECT_EQ(bar.indexOf("RungNo"), 1);
    // clear() must release the keys as well as the panels, or the two adds below would be refused
    // as duplicates.
    bar.clear();
    ASSERT_TRUE(bar.add("RHSPanel", "", 100, PanelBevel::Inset));
    // The last argument is the position to insert at. "LHSPanel" takes position 1 and pushes
    // "RHSPanel", added first, to position 2.
    ASSERT_TRUE(bar.add("LHSPanel", "Enter a value", 800, PanelBevel::None, 1));
    EXPECT_EQ(bar.panel(1)->key, "LHSPanel");
    EXPECT_EQ(bar.panel(2)->key, "RHSPanel");
}

TEST(StatusBarPanels, SimpleStyleKeepsThePanels)
{
    StatusBar bar;
    addLadderPanels(bar);
    // The simple text is held apart from the panels, so switching to Simple and back to Normal
    // must bring back all five.
    bar.setStyle(StatusBarStyle::Simple);
    bar.setSimpleText("not found");
    EXPECT_EQ(bar.simpleText(), "not found");
    bar.setStyle(StatusBarStyle::Normal);
    EXPECT_EQ(bar.count(), 5);
}

TEST(TabStripTabs, AreKeyedWithToolTipsAndRaiseClickOnEveryChange)
{
    TabStrip strip;
    // The spy is connected before the first add, so it would also catch a click raised when the
    // first tab becomes the selected one.
    QSignalSpy clicks(&strip, &TabStrip::click);
    for (const char *group : {"Favorites", "Add-On", "Alarms", "Bit"})
        ASSERT_TRUE(strip.add(group, group, QStringLiteral("Element Group: ") + group));
    EXPECT_EQ(clicks.count(), 0) << "adding tabs is not a change of tab";
    EXPECT_EQ(strip.selectedIndex(), 1);
    EXPECT_EQ(strip.tab("Bit")->toolTip, "Element Group: Bit");
    EXPECT_EQ(strip.add("Bit", "Bit").error, ControlError::DuplicateKey);
    EXPECT_EQ(strip.count(), 4);

    // Selecting from code does raise click here as long as the tab changes, unlike
    // ImageCombo::select(), which stays silent.
    ASSERT_TRUE(strip.select("Alarms"));
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(strip.selectedTab()->caption, "Alarms");
    // "Alarms" is the third of the four tabs, so position 3 names the tab that is already selected
    // and the count stays at 1.
    ASSERT_TRUE(strip.select(3));
    EXPECT_EQ(clicks.count(), 1) << "the same tab again is no change";
    EXPECT_EQ(strip.select(9).error, ControlError::IndexOutOfRange);
    EXPECT_EQ(strip.select("Debug").error, ControlError::NoSuchKey);
}

TEST(TabStripTabs, AHandlerMaySelectTheTabBackFromInsideClick)
{
    TabStrip strip;
    for (const char *tab : {"General", "Triggers", "Pens"})
        EXPECT_TRUE(strip.add(tab, tab));
    int previous = 1;
    int runs = 0;
    // The handler runs twice for one select(2). The first run sees tab 2 and selects tab 1, which
    // raises click again before the inner select() returns; that second run sees tab 1 and stores
    // it. The first run then stores 1 as well, so runs ends at 2 and previous at 1.
    QObject::connect(&strip, &TabStrip::click, [&] {
        ++runs;
        // The strip has to change its selected index before it raises click, because the handler
        // reads the new tab from selectedIndex().
        if (strip.selectedIndex() == 2) { // a trigger tab that refuses to be left for
            EXPECT_TRUE(strip.select(previous));
        }
        previous = strip.selectedIndex();
    });
    EXPECT_TRUE(strip.select(2));
    EXPECT_EQ(strip.selectedIndex(), 1);
    EXPECT_EQ(runs, 2);
}

// More tabs than the strip's width holds: a click on a tab, whole or cut
// by the edge, never moves the strip, so the next click at the same place
// hits the same tab; the arrows step it one tab at a time, and a tab chosen
// from code comes into view.
// A click on the tab already selected changes nothing, so it raises no
// Click; it tells of itself apart, and a click that changes the tab raises
// only Click.
TEST(TabStripTabs, AClickOnTheSelectedTabIsToldApart)
{
    TabStrip strip;
    ASSERT_TRUE(strip.add(QStringLiteral("M"), QStringLiteral("Monitor Tags")));
    ASSERT_TRUE(strip.add(QStringLiteral("E"), QStringLiteral("Edit Tags")));
    strip.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&strip));
    // The strip holds a QTabBar, and mouse events have to go to that child. Its tabs count from 0
    // while the strip counts from 1, so tabRect(0) below belongs to strip tab 1.
    auto *bar = strip.findChild<QTabBar *>();
    ASSERT_TRUE(bar);
    QSignalSpy clicks(&strip, &TabStrip::click);
    QSignalSpy again(&strip, &TabStrip::currentTabClicked);
    ASSERT_EQ(strip.selectedIndex(), 1);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_EQ(again.count(), 1);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    EXPECT_EQ(strip.selectedIndex(), 2);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(again.count(), 1);
    // This moves from tab 2 to tab 1, a real change of selection, yet currentTabClicked stays at 1
    // because no mouse was involved.
    ASSERT_TRUE(strip.select(1));
    EXPECT_EQ(again.count(), 1) << "a selection from code is no click on the tab";
}

TEST(TabStripTabs, AClickedTabStaysUnderThePointer)
{
    TabStrip strip;
    // Twenty-nine long captions cannot fit in the 300 pixels set below, which forces the arrows to
    // appear.
    for (int i = 1; i <= 29; ++i)
        ASSERT_TRUE(strip.add(QString::number(i), QStringLiteral("Element group %1").arg(i)));
    strip.resize(300, strip.sizeHint().height());
    strip.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&strip));
    auto *bar = strip.findChild<QTabBar *>();
    ASSERT_TRUE(bar);
    // Gives the zero-based QTabBar index under a point in strip coordinates, or -1 where another
    // widget, such as an arrow, or no tab lies there. The childAt() test matters because tabAt()
    // by itself knows nothing of what covers the bar.
    const auto tabUnder = [&](QPoint p) { return strip.childAt(p) == bar ? bar->tabAt(bar->mapFrom(&strip, p)) : -1; };
    int clicked = 0;
    // Samples the strip every 5 pixels, so a wide tab is hit several times and a tab near the edge
    // is hit too. At width 300 that makes 60 points, from 2 to 297.
    for (int x = 2; x < strip.width(); x += 5) {
        const QPoint p(x, strip.height() / 2);
        const int under = tabUnder(p);
        if (under < 0)
            continue;
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->mapFrom(&strip, p));
        ++clicked;
        // The bar's index becomes a strip position by adding 1: bar index 4 must be selected as
        // tab 5.
        EXPECT_EQ(strip.selectedIndex(), under + 1) << x;
        EXPECT_EQ(tabUnder(p), under) << "the strip moved under the pointer at " << x;
    }
    // Guards against a loop that skipped nearly every point and so checked almost nothing.
    EXPECT_GT(clicked, 20);
    const int first = tabUnder(QPoint(2, strip.height() / 2));
    EXPECT_EQ(first, 0) << "nothing clicked scrolled the strip";

    auto *right = strip.findChild<QToolButton *>(QStringLiteral("tabStripRight"));
    auto *left = strip.findChild<QToolButton *>(QStringLiteral("tabStripLeft"));
    ASSERT_TRUE(right && left);
    EXPECT_TRUE(right->isVisible() && left->isVisible());
    EXPECT_FALSE(left->isEnabled()) << "nothing to the left yet";
    QTest::mouseClick(right, Qt::LeftButton);
    QTest::mouseClick(right, Qt::LeftButton);
    // Two clicks on the right arrow bring bar index 2 to the left edge, so each step moves by one
    // tab whatever its width. The left click below returns to index 1.
    EXPECT_EQ(tabUnder(QPoint(2, strip.height() / 2)), 2) << "two tabs a step each";
    QTest::mouseClick(left, Qt::LeftButton);
    EXPECT_EQ(tabUnder(QPoint(2, strip.height() / 2)), 1);

    // Tab 29 is bar index 28. Unlike a mouse click, a selection from code may scroll the strip,
    // since the chosen tab can lie outside the view.
    ASSERT_TRUE(strip.select(29));
    bool shown = false;
    for (int x = 2; x < strip.width(); x += 5)
        shown = shown || tabUnder(QPoint(x, strip.height() / 2)) == 28;
    EXPECT_TRUE(shown) << "the tab chosen from code came into view";
}

// Beside the arrows the strip shows whole tabs only, at any width and after
// any step: a tab cut at the edge reads as another word.
TEST(TabStripTabs, OnlyWholeTabsShowBesideTheArrows)
{
    TabStrip strip;
    // The captions differ in length, so the tab edges fall at uneven distances and a strip that
    // scrolled by a fixed number of pixels would soon cut one.
    for (const char *caption : {"Favorites", "Add-On", "Alarms", "Bit", "Timer/Counter", "Input/Output", "Compare",
                                "Compute/Math", "Move/Logical", "File/Misc.", "File/Shift", "Sequencer"})
        ASSERT_TRUE(strip.add(QString::fromLatin1(caption), QString::fromLatin1(caption)));
    strip.show();
    auto *bar = strip.findChild<QTabBar *>();
    auto *right = strip.findChild<QToolButton *>(QStringLiteral("tabStripRight"));
    ASSERT_TRUE(bar && right);
    for (const int width : {300, 433, 517, 640}) {
        SCOPED_TRACE(width);
        strip.resize(width, strip.sizeHint().height());
        // Each layout is checked before the arrow is clicked, so the checks cover zero, one and
        // two steps at this width.
        for (int step = 0; step < 3; ++step) {
            const QWidget *clip = bar->parentWidget();
            ASSERT_TRUE(right->isVisible());
            EXPECT_LE(clip->geometry().right(), right->geometry().left()) << "the arrows cover no tab";
            for (int i = 0; i < bar->count(); ++i) {
                // tabRect() is in the bar's own coordinates. The bar moves inside its parent when
                // the strip scrolls, so adding its position gives the place within the visible
                // part.
                const QRect tab = bar->tabRect(i).translated(bar->pos());
                // A tab passes when it ends inside the visible part or starts beyond it. With a
                // visible width of 200, a tab from 150 to 199 passes, one from 200 on passes as
                // hidden, and one from 190 to 240 fails.
                EXPECT_TRUE(tab.right() < clip->width() || tab.left() >= clip->width())
                    << bar->tabText(i).toStdString() << " is cut at the edge after " << step << " steps";
            }
            QTest::mouseClick(right, Qt::LeftButton);
        }
        // Only one of the three steps right is taken back, so the strip is not deliberately reset
        // before the next width is tried.
        QTest::mouseClick(strip.findChild<QToolButton *>(QStringLiteral("tabStripLeft")), Qt::LeftButton);
    }
}

TEST(TabStripTabs, CaptionsCarryTheChangedMark)
{
    TabStrip strip;
    EXPECT_TRUE(strip.add("Parameters", "Parameters"));
    // Only the caption gains the mark. The key stays "Parameters", so the lookup by key below
    // still finds the tab.
    ASSERT_TRUE(strip.setCaption(1, strip.caption(1) + "*"));
    EXPECT_EQ(strip.caption(1), "Parameters*");
    EXPECT_EQ(strip.tab("Parameters")->caption, "Parameters*");
    EXPECT_EQ(strip.setCaption(2, "x").error, ControlError::IndexOutOfRange);
}

class ImageComboTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // All three items have an empty key, which does not count as a duplicate; these tests
        // address them by position alone.
        ASSERT_TRUE(combo.add("", "Valve <definition>"));
        ASSERT_TRUE(combo.add("", "V1 (MainProgram)"));
        ASSERT_TRUE(combo.add("", "V2 (MainProgram)"));
        // Keys and list choices are sent to the QComboBox inside the control. If it is missing,
        // the fatal assertion in SetUp keeps the test body from running with a null pointer.
        inner = combo.findChild<QComboBox *>();
        ASSERT_NE(inner, nullptr);
    }

    ImageCombo combo;
    // Belongs to combo, which deletes it along with its other children, so the fixture must not.
    QComboBox *inner = nullptr;
};

TEST_F(ImageComboTest, StartsWithNothingSelectedAndCodeSelectsSilently)
{
    QSignalSpy clicks(&combo, &ImageCombo::click);
    // Position 0 means that nothing is selected. It holds here although three items are present,
    // so adding must not select the first one.
    EXPECT_EQ(combo.selectedIndex(), 0);
    EXPECT_EQ(combo.text(), QString());
    ASSERT_TRUE(combo.select(1));
    EXPECT_EQ(combo.text(), "Valve <definition>");
    // Inserting before the selection keeps the same item selected.
    ASSERT_TRUE(combo.add("", "V0 (MainProgram)", 0, 1));
    EXPECT_EQ(combo.text(), "Valve <definition>");
    // The new item goes in at position 1 and moves the selected one from 1 to 2. The index follows
    // the item, not the other way round.
    EXPECT_EQ(combo.selectedIndex(), 2);
    EXPECT_EQ(combo.select(9).error, ControlError::IndexOutOfRange);
    // Zero is accepted as a request to clear the selection, whereas 9 is out of range.
    ASSERT_TRUE(combo.select(0));
    EXPECT_EQ(combo.text(), QString());
    EXPECT_EQ(clicks.count(), 0);
}

TEST_F(ImageComboTest, OnlyAChoiceFromTheListRaisesClick)
{
    QSignalSpy clicks(&combo, &ImageCombo::click);
    EXPECT_TRUE(combo.select(1));
    combo.show();
    QTest::keyClick(inner, Qt::Key_Down);
    EXPECT_EQ(combo.selectedIndex(), 2);
    EXPECT_EQ(clicks.count(), 0) << "arrow keys are the window's own business";
    // Emitting the inner signal imitates a pick from the open list. Its index counts from 0, so 2
    // is the third entry; the emission by itself does not move the QComboBox's current item.
    emit inner->activated(2); // the student picks the third entry
    EXPECT_EQ(clicks.count(), 1);
}

TEST_F(ImageComboTest, KeyDownCanSwallowEnterAndArrows)
{
    EXPECT_TRUE(combo.select(1));
    combo.show();
    QList<int> codes;
    // The key code arrives by reference, and setting it to 0 tells the control to drop the key.
    // This has to happen before the QComboBox handles it, or Down would move the selection from 1
    // to 2.
    QObject::connect(&combo, &ImageCombo::keyDown, [&](int &code, int) {
        codes << code;
        code = 0;
    });
    QTest::keyClick(inner, Qt::Key_Return);
    QTest::keyClick(inner, Qt::Key_Down);
    // Handlers receive 13 for Return and 40 for Down, not the Qt::Key values that were sent.
    EXPECT_EQ(codes, QList<int>({13, 40}));
    EXPECT_EQ(combo.selectedIndex(), 1);
}

TEST(ImageListEntries, MaskKeysAndSizesFollowTheRules)
{
    ImageList list(QSize(4, 2), QColor(192, 192, 192));
    QImage picture(4, 2, QImage::Format_RGB32);
    // The whole picture is filled with the mask colour and then one pixel is made red. RGB32 holds
    // no transparency of its own, so the clear corner pixel can only come from the mask.
    picture.fill(QColor(192, 192, 192));
    picture.setPixelColor(1, 1, Qt::red);
    ASSERT_TRUE(list.add("XIC", picture));
    EXPECT_EQ(list.image("XIC").pixelColor(0, 0).alpha(), 0) << "the mask colour is transparent";
    EXPECT_EQ(list.image(1).pixelColor(1, 1), QColor(Qt::red));
    EXPECT_EQ(list.add("XIC", picture).error, ControlError::DuplicateKey);
    // Five pixels wide does not fit the list's fixed size of 4 by 2, and the null image below is
    // refused with the same error.
    EXPECT_EQ(list.add("Big", QImage(5, 2, QImage::Format_RGB32)).error, ControlError::InvalidArgument);
    EXPECT_EQ(list.add("Empty", QImage()).error, ControlError::InvalidArgument);
    ASSERT_TRUE(list.add("", picture));
    // Only "XIC" and the picture without a key were taken; the three refused adds left no entry
    // behind.
    EXPECT_EQ(list.count(), 2);
    EXPECT_EQ(list.key(2), QString());
    EXPECT_TRUE(list.image("Nope").isNull());
    EXPECT_TRUE(list.image(3).isNull());
    ASSERT_TRUE(list.remove("XIC"));
    EXPECT_EQ(list.indexOf("XIC"), 0);
    EXPECT_EQ(list.count(), 1);
}

TEST(ImageListEntries, TheFirstPictureFixesTheSizeOnlyWhenItIsTaken)
{
    ImageList list;
    // Position 5 lies past the end of an empty list. Had this refused add still recorded 3 by 3 as
    // the list's size, the 16 by 16 picture below would be refused.
    EXPECT_EQ(list.add("A", QImage(3, 3, QImage::Format_RGB32), 5).error, ControlError::IndexOutOfRange);
    EXPECT_TRUE(list.imageSize().isEmpty());
    ASSERT_TRUE(list.add("A", QImage(16, 16, QImage::Format_RGB32)));
    EXPECT_EQ(list.imageSize(), QSize(16, 16));
}

} // namespace
} // namespace platform
