/*
 * Exercises a Toolbar through its button list, its layout and its mouse input. Buttons are
 * addressed by key or by a position counted from 1, and separators take positions too. Edits
 * return a ControlStatus, and a refused edit must leave the buttons as they were. The pixel
 * rectangles from buttonRect() serve the layout checks and also give the points at which the mouse
 * tests click, so a layout error can show up as a failed click test. Positions sent with mouse
 * events are in twips, 15 to the pixel.
 */
#include "platform/controls/imagelist.h"
#include "platform/controls/toolbar.h"

#include <QApplication>
#include <QHelpEvent>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

namespace platform {
namespace {

// The default size equals that of the image list in the geometry test; a picture of another size
// would not fit that list.
QImage swatch(QColor color, QSize size = QSize(24, 20))
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

// The palette's Favorites tab: the common head, a separator, five buttons.
void addFavorites(Toolbar &bar)
{
    for (const char *key : {"Rung", "Branch", "Branch Level"})
        ASSERT_TRUE(bar.add(key, key, key));
    // The button must already exist, as an unknown key is refused. With three buttons, one
    // separator and five more, the bar ends up with nine entries.
    ASSERT_TRUE(bar.setButtonEnabled("Branch Level", false));
    ASSERT_TRUE(bar.addSeparator());
    for (const char *key : {"XIC", "XIO", "OTE", "OTU", "OTL"})
        ASSERT_TRUE(bar.add(key, key, key));
}

TEST(ToolbarButtons, AreAddressedByKeyAndPosition)
{
    Toolbar bar;
    addFavorites(bar);
    ASSERT_EQ(bar.count(), 9);
    EXPECT_EQ(bar.button(3)->key, "Branch Level");
    EXPECT_FALSE(bar.button(3)->enabled);
    EXPECT_EQ(bar.button(4)->style, ButtonStyle::Separator);
    // A separator has an empty key, so it can be reached only by position.
    EXPECT_TRUE(bar.button(4)->key.isEmpty());
    EXPECT_EQ(bar.indexOf("XIC"), 5);
    // Keys are compared with regard to case, and 0 is the answer for a key that is not there.
    EXPECT_EQ(bar.indexOf("xic"), 0);
    EXPECT_EQ(bar.button("OTL")->toolTip, "OTL");
    EXPECT_EQ(bar.button(10), nullptr);
    EXPECT_EQ(bar.button(0), nullptr);
}

// One edit tried on a fresh Favorites bar. For a refused edit, keysAfter is the unchanged list, so
// the same comparison also proves that nothing was altered.
struct EditCase {
    const char *name;
    std::function<ControlStatus(Toolbar &)> edit;
    ControlError error;
    QStringList keysAfter; // separators show as "-"
};

QStringList keysOf(const Toolbar &bar)
{
    QStringList keys;
    for (int i = 1; i <= bar.count(); ++i)
        keys << (bar.button(i)->style == ButtonStyle::Separator ? QStringLiteral("-") : bar.button(i)->key);
    return keys;
}

TEST(ToolbarButtons, EditsFollowTheAddressingRules)
{
    const QStringList favorites{"Rung", "Branch", "Branch Level", "-", "XIC", "XIO", "OTE", "OTU", "OTL"};
    // The bar starts with nine entries, so 11 lies beyond even position 10, the place right after
    // the last one. The second separator is accepted because empty keys do not count as
    // duplicates.
    const EditCase cases[] = {
        {"RepeatedKeyIsRefused", [](Toolbar &b) { return b.add("XIC", "XIC", "XIC"); }, ControlError::DuplicateKey,
         favorites},
        {"SecondSeparatorIsFine", [](Toolbar &b) { return b.addSeparator(); }, ControlError::None,
         favorites + QStringList{"-"}},
        {"InsertAtPositionShifts", [](Toolbar &b) { return b.add("NEW", "NEW", "NEW", 1); }, ControlError::None,
         QStringList{"NEW"} + favorites},
        {"InsertPastTheEndIsRefused", [](Toolbar &b) { return b.add("NEW", "NEW", "NEW", 11); },
         ControlError::IndexOutOfRange, favorites},
        {"RemoveByKeyRenumbers", [](Toolbar &b) { return b.remove("Branch"); }, ControlError::None,
         QStringList{"Rung", "Branch Level", "-", "XIC", "XIO", "OTE", "OTU", "OTL"}},
        {"RemoveMissingKey", [](Toolbar &b) { return b.remove("SQC"); }, ControlError::NoSuchKey, favorites},
        {"RemoveOutOfRange", [](Toolbar &b) { return b.remove(0); }, ControlError::IndexOutOfRange, favorites},
        {"EnableMissingKey", [](Toolbar &b) { return b.setButtonEnabled("SQC", true); }, ControlError::NoSuchKey,
         favorites},
    };
    for (const EditCase &c : cases) {
        SCOPED_TRACE(c.name);
        Toolbar bar;
        addFavorites(bar);
        const ControlStatus status = c.edit(bar);
        EXPECT_EQ(status.error, c.error) << status.message.toStdString();
        EXPECT_EQ(keysOf(bar), c.keysAfter);
    }
}

TEST(ToolbarGeometry, ButtonsStandSideBySideAndReadInTwips)
{
    // The toolbar is given a plain pointer to this list. Declaring the list first means that it is
    // destroyed after the bar.
    ImageList glyphs(QSize(24, 20));
    EXPECT_TRUE(glyphs.add("XIC", swatch(Qt::blue)));
    Toolbar bar;
    bar.setImageList(&glyphs);
    addFavorites(bar);
    int x = bar.buttonRect(1).left();
    for (int i = 1; i <= bar.count(); ++i) {
        SCOPED_TRACE(i);
        const QRect r = bar.buttonRect(i);
        EXPECT_EQ(r.left(), x);
        // QRect::right() is the last pixel inside the rectangle, so the next button starts one
        // further on: a button from 0 with width 30 ends at 29, and its neighbour starts at 30.
        x = r.right() + 1;
        EXPECT_EQ(bar.buttonAt(r.center()), i);
        const QRectF t = bar.buttonRectTwips(i);
        // One pixel is 15 twips, so a button 30 pixels wide reads as 450.
        EXPECT_DOUBLE_EQ(t.left(), r.left() * 15.0);
        EXPECT_DOUBLE_EQ(t.width(), r.width() * 15.0);
        EXPECT_DOUBLE_EQ(t.height(), r.height() * 15.0);
    }
    // The button must be larger than its 24 by 20 picture in both directions, leaving room around
    // it. Entry 4, the separator, is narrower than a button.
    EXPECT_GT(bar.buttonRect(1).width(), 24);
    EXPECT_GT(bar.buttonRect(1).height(), 20);
    EXPECT_LT(bar.buttonRect(4).width(), bar.buttonRect(1).width());
    EXPECT_TRUE(bar.buttonRect(10).isEmpty());
}

TEST(ToolbarGeometry, APlaceholderLeavesAGapForAnotherControl)
{
    Toolbar bar;
    EXPECT_TRUE(bar.add("Redo", "Redo", "Redo"));
    ToolbarButton gap;
    gap.style = ButtonStyle::Placeholder;
    gap.placeholderWidth = 150;
    ASSERT_TRUE(bar.add(gap));
    EXPECT_TRUE(bar.add("FindPrev", "FindPrev", "Find Previous"));
    EXPECT_EQ(bar.buttonRect(2).width(), 150);
    EXPECT_EQ(bar.buttonRect(3).left(), bar.buttonRect(2).right() + 1);
    // Hiding the gap gives up its 150 pixels, and entry 3 moves up against entry 1. The hidden
    // entry keeps its position, so "FindPrev" is still number 3.
    ASSERT_TRUE(bar.setButtonVisible(2, false));
    EXPECT_TRUE(bar.buttonRect(2).isEmpty());
    EXPECT_EQ(bar.buttonRect(3).left(), bar.buttonRect(1).right() + 1);
}

class ToolbarClicks : public ::testing::Test {
protected:
    void SetUp() override
    {
        addFavorites(bar);
        // The size hint is taken after the buttons are added, so the bar is sized for all nine and
        // the centres used by clickOn() fall inside it.
        bar.resize(bar.sizeHint());
        bar.show();
    }

    void clickOn(int index, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(&bar, button, {}, bar.buttonRect(index).center());
    }

    Toolbar bar;
};

TEST_F(ToolbarClicks, ALiveButtonRaisesButtonClickWithItsKey)
{
    QSignalSpy clicks(&bar, &Toolbar::buttonClick);
    QSignalSpy downs(&bar, &Toolbar::mouseDown);
    clickOn(6);
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks[0][0].toString(), "XIO");
    EXPECT_EQ(clicks[0][1].toInt(), 6);
    ASSERT_EQ(downs.count(), 1);
    const QPoint centre = bar.buttonRect(6).center();
    // The signal's arguments are read by place: 0 is the button number, 1 for the left one, and 2
    // and 3 are the pointer's x and y in twips.
    EXPECT_EQ(downs[0][0].toInt(), 1);
    EXPECT_DOUBLE_EQ(downs[0][2].toDouble(), centre.x() * 15.0);
    EXPECT_DOUBLE_EQ(downs[0][3].toDouble(), centre.y() * 15.0);
}

TEST_F(ToolbarClicks, DisabledButtonsSeparatorsAndRightClicksRaiseNoButtonClick)
{
    QSignalSpy clicks(&bar, &Toolbar::buttonClick);
    QSignalSpy downs(&bar, &Toolbar::mouseDown);
    clickOn(3);                   // "Branch Level", built disabled
    clickOn(4);                   // the separator
    clickOn(5, Qt::RightButton);  // "XIC" with the right button
    EXPECT_EQ(clicks.count(), 0);
    // mouseDown reports the press itself, whatever lies under it, so all three presses count
    // although none leads to a buttonClick.
    EXPECT_EQ(downs.count(), 3); // the palette still sees every press
}

TEST_F(ToolbarClicks, PressAndReleaseOnDifferentButtonsIsNoClick)
{
    QSignalSpy clicks(&bar, &Toolbar::buttonClick);
    // The press on "XIC" and the release on "XIO" count for neither; a click needs both on the
    // same button.
    QTest::mousePress(&bar, Qt::LeftButton, {}, bar.buttonRect(5).center());
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, bar.buttonRect(6).center());
    EXPECT_EQ(clicks.count(), 0);
}

TEST_F(ToolbarClicks, ADisabledToolbarRaisesNothing)
{
    QSignalSpy clicks(&bar, &Toolbar::buttonClick);
    QSignalSpy downs(&bar, &Toolbar::mouseDown);
    bar.setEnabled(false);
    clickOn(5);
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_EQ(downs.count(), 0);
    bar.setEnabled(true);
    // The same click works again once the bar is enabled, which shows that the silence before came
    // from the disabled state and not from a missed position.
    clickOn(5);
    EXPECT_EQ(clicks.count(), 1);
}

TEST_F(ToolbarClicks, ToolTipsNameTheButtonUnderThePointer)
{
    EXPECT_TRUE(bar.setToolTip(bar.indexOf("XIO"), "Examine If Open"));
    const QPoint at = bar.buttonRect(bar.indexOf("XIO")).center();
    // Sending the help event directly avoids waiting for the hover delay. It carries the point in
    // both bar and screen coordinates.
    QHelpEvent help(QEvent::ToolTip, at, bar.mapToGlobal(at));
    QApplication::sendEvent(&bar, &help);
    EXPECT_EQ(QToolTip::text(), "Examine If Open");
    // QToolTip is shared by the whole application, so the tip is hidden before another test runs.
    QToolTip::hideText();
}

} // namespace
} // namespace platform
