/*
 * Drives the trend properties dialog with synthesised mouse and key events and direct widget
 * calls, then checks what the widgets show, what reaches the trend's record and what reaches the
 * shared settings in sim.TrendView. A fixture seeds one trend with two pens and one with none, and
 * openTrendProperties runs the dialog modally while a callback queued beforehand operates it. Any
 * message box, colour chooser or font chooser must therefore be queued before the action that
 * raises it. Several tests open the dialog repeatedly on the same simulator and registry, because
 * trigger tabs, template ticks and the XY Plot option outlive one opening.
 */
#include "simulator/process/windows/trendwindow/frmtrpr.h"
#include "simulator/process/windows/trendwindow/spinedit.h"

#include "platform/forms/formregistry.h"
#include "platform/gfx/fonts.h"
#include "simulator/process/trends/timeaxis.h"
#include "simulator/process/trends/trendclip.h"
#include "simulator/process/trends/viewtriggers.h"
#include "simulator/state/simulator.h"
#include "simulator/process/trends/sampler.h"
#include "simulator/process/trends/trendtables.h"
#include "simulator/process/trends/viewsettings.h"
#include "simulator/process/windows/trendwindow/newtrendpages.h"
#include "tests/support/onscreenmodals.h"
#include "tests/support/scripteddialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QScrollBar>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace varnholt;
using platform::MsgAnswer;

namespace {

// GoogleTest builds a fresh fixture for each test, so nothing set in one test reaches the next.
// Within a test, sim and forms persist over repeated open() calls, and the tests on retained state
// depend on that.
class TrendPropsWindow : public ::testing::Test {
protected:
    // Declared before forms and dialogs, so it is destroyed after them: members go in reverse
    // order, and the dialogs opened through the registry work on this simulator.
    Simulator sim;
    testsupport::ScriptedDialogs dialogs;
    platform::FormRegistry forms;
    // Names passed to reloadChart, in call order. Comparing it with a one-element list checks both
    // the name and that the chart was reloaded exactly once. The callback must be installed on the
    // dialog first, which open() does.
    QStringList reloaded;

    // Leaves "Tank Level" with a stored sample period of 5000 and two pens, and "Other" with
    // neither. Tests use "Other" wherever a trend without pens is needed.
    TrendPropsWindow()
    {
        sim.ProjectName = QStringLiteral("Line1");
        TrendTables t(sim);
        t.appendRecord(QStringLiteral("Tank Level"));
        t.appendRecord(QStringLiteral("Other"));
        (*t.record(QStringLiteral("Tank Level")))[trendfield::SamplePeriod] = QStringLiteral("5000");
        // The order here fixes the pen numbers used below: Line1\Tank_Level becomes pen 0, grid
        // row 0 and first list entry, and Line1\Inflow becomes pen 1. Swapping the two would break
        // the row and penTag indexes in most pen and trigger checks.
        for (const char *tag : {"Line1\\Tank_Level", "Line1\\Inflow"}) {
            (void)t.AddToList(QString::fromLatin1(tag), QStringLiteral("Tank Level"));
            (void)t.AddPenToTrendData(QString::fromLatin1(tag), QStringLiteral("Tank Level"));
        }
    }
    // Looks the record up anew on each call, so a check sees what is committed at that moment. The
    // result is dereferenced without a test, so the trend must still be called "Tank Level"; after
    // a rename the tests ask TrendExists instead.
    TrendRow &rec() { return *TrendTables(sim).record(QStringLiteral("Tank Level")); }
    // Queues the callback first and only then opens the dialog, because openTrendProperties does
    // not return until the dialog is closed. Checks inside drive therefore see the live dialog,
    // and checks after open() see what closing it left behind. With no page given, the choice of
    // the first page is left to the dialog.
    void open(const std::function<void(frmTrPr &)> &drive, std::optional<TrendPage> page = std::nullopt)
    {
        dialogs.expectModal(QStringLiteral("frmTrPr"), [&](QDialog &d) {
            auto &dlg = static_cast<frmTrPr &>(d);
            // Set before drive runs, so that an Apply or OK made by the test is already recorded.
            dlg.reloadChart = [&](const QString &t) { reloaded << t; };
            drive(dlg);
            // A drive that pressed OK or Cancel has closed the dialog already. One that merely
            // returns, also after a failed ASSERT, leaves it open, and rejecting it here ends the
            // modal run and drops edits that were not applied.
            if (dlg.isVisible())
                dlg.reject();
        });
        (void)openTrendProperties(forms, sim, nullptr, QStringLiteral("Tank Level"), page);
    }
};

// A press on a check box's or option's box, as the student clicks it.
void clickBox(QAbstractButton *button)
{
    // Aims 6 pixels from the left edge at mid-height, where the indicator is drawn. The centre of
    // the widget would not do: a check box wider than its caption ignores presses on the empty
    // area beyond the text.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

// A list's entry chosen from the keyboard, the list having the focus.
void choose(QComboBox *list, int index)
{
    // Steps down only: from -1, index 0 takes one key and index 3 takes four, and each step fires
    // the list's change handling as it would for a user. An index at or below the current one
    // sends nothing. The index must exist in the list and the list must be enabled, since the loop
    // ends only when the entry is reached.
    list->setFocus();
    while (list->currentIndex() < index)
        QTest::keyClick(list, Qt::Key_Down);
}

// The colour a colour box shows.
QColor colourOfBox(const QPushButton *box)
{
    // The swatch is a plain push button that carries its colour in a dynamic property. Without
    // that property the result is an invalid QColor, which equals none of the colours compared
    // below.
    return box->property("colour").value<QColor>();
}

// A press on a tab of the tab strip.
void clickTab(frmTrPr &dlg, TrendPage page)
{
    // Relies on the tabs standing in the order of the TrendPage values. The dialog may refuse to
    // leave the current page, so callers that care check page() or the message box afterwards.
    QTest::mouseClick(dlg.TabStrip2, Qt::LeftButton, {}, dlg.TabStrip2->tabRect(int(page)).center());
}

// The stored period is in milliseconds and is split into number and unit on loading: 5000 is shown
// as 5 with "Second(s)".
TEST_F(TrendPropsWindow, ScreenshotsOfEveryPage)
{
    open([](frmTrPr &dlg) {
        EXPECT_EQ(dlg.windowTitle(), "Trend Properties - Tank Level");
        EXPECT_EQ(dlg.txtSampleP->text(), "5");
        EXPECT_EQ(dlg.cmbSampleP->currentText(), "Second(s)");
        EXPECT_TRUE(dlg.optXYP->isEnabled()) << "the trend has pens";
        EXPECT_EQ(dlg.cmbXaxisP->count(), 2);
        for (int k = 0; k < kTrendPages; ++k) {
            // showPage can refuse, so its result is asserted before the page is pictured. An
            // ASSERT inside a callback returns from the callback alone; the test itself continues
            // after open().
            ASSERT_TRUE(dlg.showPage(TrendPage(k)));
            EXPECT_EQ(dlg.TabStrip2->currentIndex(), k);
            EXPECT_EQ(dlg.pages->currentIndex(), k);
            // Writes trend-properties-0.png and so on to the working directory. The check covers
            // only that the file could be saved, not what the picture shows.
            EXPECT_TRUE(dlg.grab().save(QDir::current().filePath(QStringLiteral("trend-properties-%1.png").arg(k))));
        }
    });
}

// "XY Plot" waits for a trend with a pen; once one was opened it stays
// selectable while the dialog lives, for a trend without pens too, and the
// choice is kept.
TEST_F(TrendPropsWindow, XYPlotStaysSelectableOnceATrendWithPensWasOpened)
{
    // Unlike the fixture's open(), this helper does not close a dialog left open, so each drive
    // has to end with Cancel or OK. It also takes the trend's name, and verifyAllShown after each
    // round makes a dialog that did not come up fail there instead of at the end.
    const auto openTrend = [&](const char *trend, const std::function<void(frmTrPr &)> &drive) {
        dialogs.expectModal(QStringLiteral("frmTrPr"), [&](QDialog &d) { drive(static_cast<frmTrPr &>(d)); });
        (void)openTrendProperties(forms, sim, nullptr, QString::fromLatin1(trend), TrendPage::General);
        dialogs.verifyAllShown();
    };
    // The order of the four openings is the test itself: "Other" must come before any trend with
    // pens has been opened, or the option would be enabled already and the first check would fail.
    openTrend("Other", [](frmTrPr &dlg) {
        EXPECT_FALSE(dlg.optXYP->isEnabled()) << "no trend with a pen yet";
        QTest::mouseClick(dlg.cmdCxl, Qt::LeftButton);
    });
    openTrend("Tank Level", [](frmTrPr &dlg) {
        EXPECT_TRUE(dlg.optXYP->isEnabled());
        QTest::mouseClick(dlg.cmdCxl, Qt::LeftButton);
    });
    openTrend("Other", [](frmTrPr &dlg) {
        EXPECT_TRUE(dlg.optXYP->isEnabled()) << "stays selectable";
        EXPECT_TRUE(dlg.lblXaxisP->isEnabled());
        // Selected for a trend without pens, and committed with OK; the last opening then reads
        // the choice back from sim.TrendView.
        clickBox(dlg.optXYP);
        EXPECT_TRUE(dlg.optXYP->isChecked());
        EXPECT_TRUE(dlg.cmbXaxisP->isEnabled());
        QTest::mouseClick(dlg.cmdOK, Qt::LeftButton);
    });
    EXPECT_TRUE(sim.TrendView.xyPlot) << "the choice is kept";
    openTrend("Other", [](frmTrPr &dlg) {
        EXPECT_TRUE(dlg.optXYP->isChecked());
        QTest::mouseClick(dlg.cmdCxl, Qt::LeftButton);
    });
}

// Pairs one refused and one accepted attempt in the same opening to show that Apply is all or
// nothing: the checks run before the first write.
TEST_F(TrendPropsWindow, RefusedApplyShowsTheFailingPageAndOkStaysOpen)
{
    open([&](frmTrPr &dlg) {
        // A valid edit on another page than the faulty one. If Apply wrote page by page, this text
        // would reach the record before the period is refused.
        dlg.txtDesc->setPlainText(QStringLiteral("changed"));
        dlg.cmbSampleP->setCurrentText(QStringLiteral("Minute(s)"));
        // 31 minutes is refused and 30 is accepted further down, so the limit is tested from both
        // sides.
        dlg.txtSampleP->setText(QStringLiteral("31"));
        dialogs.expectBox(QStringLiteral("Varnholt"), kPeriodTooLong, platform::MsgButtons::OK,
                          platform::MsgIcon::Exclamation, MsgAnswer::OK);
        dlg.cmdOK->click();
        EXPECT_TRUE(dlg.isVisible()) << "OK closes only after a successful Apply";
        EXPECT_EQ(dlg.page(), TrendPage::Sampling);
        EXPECT_TRUE(rec()[trendfield::Description].isEmpty()) << "nothing written";
        dlg.txtSampleP->setText(QStringLiteral("30"));
        dlg.cmbChartR->setCurrentText(QStringLiteral("Octal"));
        dlg.cmdOK->click();
        EXPECT_FALSE(dlg.isVisible());
    });
    // 30 minutes are stored in milliseconds: 30 x 60 x 1000 = 1800000.
    EXPECT_EQ(rec()[trendfield::SamplePeriod], "1800000");
    EXPECT_EQ(rec()[trendfield::Description], "changed");
    EXPECT_EQ(sim.TrendView.chartRadix, "Octal");
    // One entry only: the refused attempt did not reload the chart.
    EXPECT_EQ(reloaded, QStringList{QStringLiteral("Tank Level")});
}

TEST_F(TrendPropsWindow, CancelAndEscapeDropTheEditsAndRenameFollowsTheRule)
{
    // Three ways to leave without applying: the Cancel button, Escape sent to the dialog, and
    // Escape sent to the edit inside a spin field. The last needs its own case because the focused
    // child gets the key first and has to let it through.
    for (const int way : {0, 1, 2}) {
        open([&](frmTrPr &dlg) {
            dlg.txtDesc->setPlainText(QStringLiteral("dropped"));
            dlg.cmbChartR->setCurrentText(QStringLiteral("Hexadecimal"));
            dlg.chkDispPB->setChecked(false);
            if (way == 0) {
                dlg.cmdCxl->click();
            } else if (way == 1) {
                QTest::keyClick(&dlg, Qt::Key_Escape);
            } else {
                // Escape typed in the X-Axis tab's Time span box closes the dialog too.
                clickTab(dlg, TrendPage::XAxis);
                dlg.txtTimeSp->box->setFocus();
                QTest::keyClick(dlg.txtTimeSp->box, Qt::Key_Escape);
                EXPECT_FALSE(dlg.isVisible());
            }
        });
        // Checked after every round, so a way of closing that commits is caught in its own round
        // and not hidden by the next one.
        EXPECT_TRUE(rec()[trendfield::Description].isEmpty());
        EXPECT_EQ(sim.TrendView.chartRadix, "Decimal") << "the chart reads committed settings only";
    }
    // A further opening reads the widgets themselves. The record and settings are already known to
    // be unchanged; this shows that the cancelled edits do not linger in the form either.
    open([&](frmTrPr &dlg) {
        EXPECT_EQ(dlg.cmbChartR->currentText(), "Decimal");
        EXPECT_TRUE(dlg.chkDispPB->isChecked()) << "the progress bar box's cancelled edit is dropped too";
        // "Other" exists in the fixture, so the rename is refused, ApplyClick returns false and
        // the dialog turns to the Name page. The second name is free; the same dialog then goes on
        // under it, as its title shows.
        dlg.txtName->setText(QStringLiteral("Other"));
        dialogs.expectBox(QStringLiteral("Varnholt"), QStringLiteral("Failed to create trend 'Other'.\r\nIt already exists."),
                          platform::MsgButtons::OK, platform::MsgIcon::Question, MsgAnswer::OK);
        EXPECT_FALSE(dlg.ApplyClick());
        EXPECT_EQ(dlg.page(), TrendPage::Name);
        dlg.txtName->setText(QStringLiteral("Tank 2"));
        EXPECT_TRUE(dlg.ApplyClick());
        EXPECT_EQ(dlg.windowTitle(), "Trend Properties - Tank 2");
    });
    EXPECT_TRUE(TrendExists(sim, QStringLiteral("Tank 2")));
    EXPECT_FALSE(TrendExists(sim, QStringLiteral("Tank Level")));
    // The reload is given the new name, and neither the three cancelled rounds nor the refused
    // rename added an entry.
    EXPECT_EQ(reloaded, QStringList{QStringLiteral("Tank 2")});
}

// A press on a grid cell (row -1: the header) as the student makes it.
void pressCell(QTableWidget *grid, int row, int column, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    // The header is a widget of its own with its own viewport, so its presses cannot go through
    // the grid. The x is the section's left edge in the viewport plus half its width. This branch
    // does not scroll, so the column has to be in view already.
    if (row < 0) {
        QHeaderView *h = grid->horizontalHeader();
        const QPoint at(h->sectionViewportPosition(column) + h->sectionSize(column) / 2, h->height() / 2);
        QTest::mouseClick(h->viewport(), Qt::LeftButton, mods, at);
        return;
    }
    // visualItemRect is in viewport coordinates, so an off-screen cell would put the click outside
    // the viewport. Scrolling first also has an effect of its own: an editor open over a cell that
    // moves out of view is closed by it. The item must exist.
    grid->scrollToItem(grid->item(row, column));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, mods, grid->visualItemRect(grid->item(row, column)).center());
}

// Goes through the editors of the pens grid in one opening, so later steps run on what earlier
// ones left. The final record checks therefore expect the last value written to each cell.
TEST_F(TrendPropsWindow, PensTabEditsEachAttributeWithItsEditor)
{
    open(
        [&](frmTrPr &dlg) {
            // Rows are pens. The columns used below are 0 pen number, 1 tag, 2 colour, 3 visible,
            // 4 width, 5 the cmbPType list, 6 style, 7 marker, 8 minimum, 9 maximum, 10
            // engineering units, 11 description, 12 the cmbLower list and 13 the cmbUpper list.
            // Visible, colour and style also have a control per row, indexed like the rows.
            QTableWidget *grid = dlg.MSFlexGrid1;
            ASSERT_EQ(grid->rowCount(), 2);
            EXPECT_EQ(grid->item(1, 1)->text(), "Line1\\Inflow");
            EXPECT_EQ(dlg.txtVisible[1]->text(), " On");

            // Min and Max take any text as typed; Enter commits and hides.
            for (auto [column, box] : {std::pair{8, dlg.txtMinPA}, std::pair{9, dlg.txtMaxPA}}) {
                SCOPED_TRACE(column);
                pressCell(grid, 1, column);
                ASSERT_TRUE(box->isVisible());
                // Selects the old text so that the typed text replaces it. The trailing blank in
                // "abc " is deliberate: it shows that the cell takes the text untrimmed.
                QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(box, QStringLiteral("abc "));
                EXPECT_EQ(box->text(), "abc ") << "letters are typed into the box";
                QTest::keyClick(box, Qt::Key_Return);
                EXPECT_FALSE(box->isVisible());
                EXPECT_EQ(grid->item(1, column)->text(), "abc ") << "unchanged and unchecked";
            }
            // Reopening the editor loads it from the cell, so the text committed a moment ago
            // comes back, blank included.
            pressCell(grid, 1, 8);
            EXPECT_EQ(dlg.txtMinPA->text(), "abc ");
            dlg.txtMinPA->setText(QStringLiteral("2.5"));
            QTest::keyClick(dlg.txtMinPA, Qt::Key_Return);
            EXPECT_EQ(grid->item(1, 8)->text(), "2.5");

            // A text box opens without the keys; a click into it takes them,
            // and a press on the grid keeps what was typed.
            dlg.show();
            // QApplication::focusWidget() is null while no window of the application is active, so
            // the focus checks below mean nothing until the activation has gone through.
            dlg.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
            // One editor to try: its grid column, the line edit that opens there, and the text to
            // type.
            struct Typed {
                int column;
                QLineEdit *box;
                const char *typed;
            };
            for (const Typed &t : {Typed{9, dlg.txtMaxPA, "250"}, Typed{8, dlg.txtMinPA, "-4"},
                                   Typed{10, dlg.txtEngU, "gal"}, Typed{11, dlg.txtDescPA, "inlet"}}) {
                SCOPED_TRACE(t.column);
                pressCell(grid, 1, t.column);
                ASSERT_TRUE(t.box->isVisible());
                EXPECT_NE(QApplication::focusWidget(), t.box) << "the opened box does not take the keys";
                EXPECT_FALSE(t.box->hasSelectedText());
                // Pressed close to the left edge, which lies inside the box however narrow its
                // column is.
                QTest::mouseClick(t.box, Qt::LeftButton, {}, QPoint(2, t.box->height() / 2));
                ASSERT_EQ(QApplication::focusWidget(), t.box) << "a click into the box gives it the keys";
                QTest::keyClick(t.box, Qt::Key_A, Qt::ControlModifier);
                // Sent to whichever widget holds the focus, not to the box by name, so the text
                // arrives only if the click really moved the keys there.
                QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(t.typed));
                // A press on another cell has to commit the open editor. This cell's own editor is
                // the width list of row 0; it opens without changing the value, which is why row 0
                // still reads "1" further down.
                pressCell(grid, 0, 4);
                EXPECT_FALSE(t.box->isVisible());
                EXPECT_EQ(grid->item(1, t.column)->text(), QString::fromLatin1(t.typed));
            }
            // The lists are chosen from: a press leaves the keys where they were.
            pressCell(grid, 1, 5);
            ASSERT_TRUE(dlg.cmbPType->isVisible());
            EXPECT_NE(QApplication::focusWidget(), dlg.cmbPType);

            // Width through its list.
            pressCell(grid, 1, 4);
            ASSERT_TRUE(dlg.cmbPWidth->isVisible());
            EXPECT_EQ(dlg.cmbPWidth->currentText(), "1");
            // Each key writes to the cell at once, without Enter: the width goes from 1 to 2 and
            // then to 3 while the list stays open.
            QTest::keyClick(dlg.cmbPWidth, Qt::Key_Down);
            QTest::keyClick(dlg.cmbPWidth, Qt::Key_Down);
            EXPECT_EQ(grid->item(1, 4)->text(), "3");
            EXPECT_EQ(grid->item(0, 4)->text(), "1") << "only the pressed row changes";

            // Description opens trimmed; a press elsewhere commits it as it loses the focus.
            pressCell(grid, 0, 11);
            ASSERT_TRUE(dlg.txtDescPA->isVisible());
            dlg.txtDescPA->setText(QStringLiteral("main tank"));
            // The focus event is delivered straight to the box, so the commit on losing focus is
            // tested without depending on where the focus would actually go.
            QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
            QApplication::sendEvent(dlg.txtDescPA, &out);
            EXPECT_EQ(grid->item(0, 11)->text(), "main tank");

            // Visible toggles twice; colour chosen and cancelled.
            dlg.txtVisible[0]->click();
            // The button's caption and the cell's text are two forms of one value: " On" and "
            // Off" with a leading blank on the button, "true" and "false" in the grid.
            EXPECT_EQ(dlg.txtVisible[0]->text(), " Off");
            EXPECT_EQ(grid->item(0, 3)->text(), "false");
            dlg.txtVisible[0]->click();
            EXPECT_EQ(grid->item(0, 3)->text(), "true");
            dialogs.expectColor(QColor(255, 0, 0));
            dlg.txtColor[0]->click();
            // The colour is stored with red in the lowest byte: QColor(255, 0, 0) becomes 00FF at
            // the end of the number, not FF0000. The choosers test has the other end, where blue
            // 128 gives 0x800000.
            EXPECT_EQ(grid->item(0, 2)->text(), "16#0000_00FF");
            dialogs.expectColor(std::nullopt);
            dlg.txtColor[0]->click();
            EXPECT_EQ(grid->item(0, 2)->text(), "16#0000_00FF") << "cancelled: nothing changes";

            // Style: the picture opens the picture list; a choice writes its number.
            dlg.picRStyle[0]->click();
            ASSERT_TRUE(dlg.ImgCStyle->isVisible());
            // One step from the first picture to the second, so the cell receives the number 1.
            QTest::keyClick(dlg.ImgCStyle, Qt::Key_Down);
            EXPECT_FALSE(dlg.ImgCStyle->isVisible()) << "a choice closes the picture list";
            EXPECT_EQ(grid->item(0, 6)->text(), "1");

            // The Marker list open over its cell, for the picture.
            pressCell(grid, 0, 7);
            ASSERT_TRUE(dlg.cmbMarker->isVisible());
            EXPECT_EQ(dlg.cmbMarker->currentText(), "None");
            EXPECT_TRUE(dlg.grab().save(QDir::current().filePath(QStringLiteral("trend-properties-pens-editing.png"))));

            // A list scrolled out of view goes and does not come back.
            pressCell(grid, 1, 12);
            ASSERT_TRUE(dlg.cmbLower->isVisible());
            // Column 12 lies far to the right, so moving the bar to 0 takes its cell out of view.
            // Scrolling back afterwards shows that the list was closed for good and not just
            // covered.
            grid->horizontalScrollBar()->setValue(0);
            EXPECT_FALSE(dlg.cmbLower->isVisible());
            grid->horizontalScrollBar()->setValue(grid->horizontalScrollBar()->maximum());
            EXPECT_FALSE(dlg.cmbLower->isVisible());
            EXPECT_EQ(dlg.MSFlexGrid2->columnCount(), 8);
            EXPECT_EQ(dlg.MSFlexGrid2->horizontalHeaderItem(7)->text(), "Eng. Units");
            dlg.cmdOK->click();
        },
        TrendPage::Pens);
    namespace pf = trendfield::pen;
    // penTag(n) is the key of pen n and a suffix names one attribute, so grid row 1 is read back
    // as penTag(1). The minimum is -4 because "abc " and 2.5 were replaced in the same cell before
    // OK.
    EXPECT_EQ(rec()[trendfield::penTag(1) + pf::Min], "-4");
    EXPECT_EQ(rec()[trendfield::penTag(1) + pf::Width], "3");
    EXPECT_EQ(rec()[trendfield::penTag(1) + pf::Max], "250");
    EXPECT_EQ(rec()[trendfield::penTag(1) + pf::EngUnits], "gal");
    EXPECT_EQ(rec()[trendfield::penTag(1) + pf::Description], "inlet");
    EXPECT_EQ(rec()[trendfield::penTag(0) + pf::Description], "main tank");
    EXPECT_EQ(rec()[trendfield::penTag(0) + pf::Color], "16#0000_00FF");
    EXPECT_EQ(rec()[trendfield::penTag(0) + pf::Style], "1");
}

// Marks are separate from the record: they pick rows of the grid, Delete removes those rows from
// the grid only, and the record changes when the dialog is applied.
TEST_F(TrendPropsWindow, PenMarksChooseWhatDeletePensTakes)
{
    open(
        [&](frmTrPr &dlg) {
            QTableWidget *grid = dlg.MSFlexGrid1;
            pressCell(grid, -1, 5);
            EXPECT_EQ(grid->item(0, 5)->background().color(), QColor(1, 0, 0)) << "the column is marked";
            dlg.cmdDelPen->click();
            EXPECT_EQ(grid->rowCount(), 2) << "a column mark deletes nothing";
            // With Ctrl held, presses on the number column add to the marks instead of replacing
            // them, so both pens are marked now.
            pressCell(grid, 0, 0, Qt::ControlModifier);
            pressCell(grid, 1, 0, Qt::ControlModifier);
            EXPECT_EQ(grid->item(1, 0)->background().color(), QColor(192, 192, 192));
            EXPECT_EQ(grid->item(1, 1)->foreground().color(), QColor(Qt::white));
            // Back to the left edge, so that the picture shows the marked number and tag columns.
            grid->horizontalScrollBar()->setValue(0);
            EXPECT_TRUE(dlg.grab().save(QDir::current().filePath(QStringLiteral("trend-properties-pens-marked.png"))));
            // Scrolled sideways, the pen numbers stay and still take presses.
            grid->horizontalScrollBar()->setValue(grid->horizontalScrollBar()->maximum());
            // A second view laid over the grid keeps the leading columns in place while the grid
            // scrolls. It has its own viewport, so a press on it does not reach the grid by itself
            // and must be handled to change the same marks.
            QTableView *fixed = dlg.penFixedColumns;
            ASSERT_FALSE(fixed->isHidden());
            dlg.show();
            EXPECT_TRUE(dlg.grab().save(QDir::current().filePath(QStringLiteral("trend-properties-pens-scrolled.png"))));
            const QRect number = fixed->visualRect(fixed->model()->index(1, 0));
            QTest::mouseClick(fixed->viewport(), Qt::LeftButton, Qt::ControlModifier, number.center());
            // markedPens counts from 0 while the number shown in the grid counts from 1. Both pens
            // were marked; the Ctrl press on the second row takes index 1 out and leaves index 0.
            EXPECT_EQ(dlg.penMarks.markedPens(), (std::vector<std::size_t>{0})) << "pen 2 unmarked through the fixed columns";
            dlg.cmdDelPen->click();
            // Line1\Tank_Level was the marked pen, so Line1\Inflow moves up to row 0 and is
            // renumbered from 2 to 1.
            ASSERT_EQ(grid->rowCount(), 1);
            EXPECT_EQ(grid->item(0, 1)->text(), "Line1\\Inflow");
            EXPECT_EQ(grid->item(0, 0)->text(), "1");
            EXPECT_EQ(rec()[trendfield::penTag(0)], "Line1\\Tank_Level") << "deleted on Apply only";
            // After this press on the tag column's header Delete takes the remaining pen, whereas
            // after the press on column 5's header it took none. With no rows left the button is
            // disabled.
            pressCell(grid, -1, 1);
            dlg.cmdDelPen->click();
            EXPECT_EQ(grid->rowCount(), 0);
            EXPECT_FALSE(dlg.cmdDelPen->isEnabled());

            // Loading leaves no editor or overlay of what was open before.
            dlg.LoadProps(QStringLiteral("Tank Level"));
            // Both pens are back because the grid is filled from the record, which the two
            // deletions did not touch.
            ASSERT_EQ(grid->rowCount(), 2);
            // Opens an editor over row 0 on purpose, so that loading a trend with no rows at all
            // has something to clear away.
            pressCell(grid, 0, 13);
            ASSERT_TRUE(dlg.cmbUpper->isVisible());
            dlg.LoadProps(QStringLiteral("Other"));
            EXPECT_FALSE(dlg.cmbUpper->isVisible());
            EXPECT_EQ(grid->rowCount(), 0);
            // The per-row controls live in arrays of eight slots. After loading a trend without
            // pens every slot has to be empty, since a leftover control would float over a row
            // that no longer exists.
            for (int i = 0; i < 8; ++i)
                EXPECT_FALSE(dlg.txtColor[std::size_t(i)] || dlg.txtVisible[std::size_t(i)] || dlg.picRStyle[std::size_t(i)]);
            dlg.cmdCxl->click();
        },
        TrendPage::Pens);
    EXPECT_EQ(rec()[trendfield::penTag(1)], "Line1\\Inflow") << "Cancel keeps both pens";
}

TEST_F(TrendPropsWindow, TemplateTicksChangeNothingElse)
{
    open(
        [&](frmTrPr &dlg) {
            // Row 2 is a group of nine options. The count is asserted before item(8) is used,
            // because item() returns null past the end.
            dlg.lstTemplO->setCurrentRow(2);
            ASSERT_EQ(dlg.ListView1->count(), 9);
            EXPECT_EQ(dlg.ListView1->item(8)->checkState(), Qt::Unchecked) << "\"Pens\" is off by default";
            dlg.cmdCheckAll->click();
            EXPECT_EQ(dlg.ListView1->item(8)->checkState(), Qt::Checked);
            // ticked() takes an option number, not a list row: 30 lies beyond the nine rows shown.
            // It asks the tick store behind the list, so the tick has to have reached that store
            // and not only the screen.
            EXPECT_TRUE(dlg.TemplOpts.ticked(30));
            EXPECT_TRUE(dlg.grab().save(QDir::current().filePath(QStringLiteral("trend-properties-template.png"))));
            dlg.chkAllOp->setChecked(true);
            dlg.cmdUncheck->click();
            EXPECT_FALSE(dlg.TemplOpts.ticked(1));
            // A copy, not a reference: rec() returns the live record, and a reference compared
            // with it later would equal itself whatever the buttons did.
            const TrendRow before = rec();
            const TrendViewSettings view = sim.TrendView;
            for (QPushButton *b : {dlg.cmdSaveT, dlg.cmdLoadT, dlg.cmdDelT}) {
                dialogs.expectBox(QStringLiteral("Varnholt"), kNoTemplateFiles, platform::MsgButtons::OK,
                                  platform::MsgIcon::Information, MsgAnswer::OK);
                b->click();
                // Checked inside the loop so that each button has to raise its own box. A silent
                // button would otherwise leave its expectation for the next one to use up.
                EXPECT_EQ(dialogs.pending(), 0) << "a template command says why it does nothing";
            }
            EXPECT_EQ(rec(), before);
            EXPECT_EQ(sim.TrendView.chartRadix, view.chartRadix);
        },
        TrendPage::Template);
}

// A click on a list's row, as the student makes it.
void clickRow(QListWidget *list, int row)
{
    // Clicks the middle of the row, not its check mark. The row must be in view, since the
    // rectangle is taken in viewport coordinates without scrolling.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

// Every opening of the dialog shows "Display tab" on the Template page,
// whichever group was shown when it was last closed; the ticks stay.
TEST_F(TrendPropsWindow, TemplatePageOpensOnTheDisplayGroupAndKeepsTheTicks)
{
    open(
        [&](frmTrPr &dlg) {
            EXPECT_EQ(dlg.lstTemplO->currentRow(), 1);
            ASSERT_EQ(dlg.ListView1->count(), 20);
            EXPECT_EQ(dlg.ListView1->item(7)->text(), "Scroll Mode");
            // A click in the middle of the row is enough to take the tick off; the pointer need
            // not hit the mark itself.
            clickRow(dlg.ListView1, 7);
            EXPECT_EQ(dlg.ListView1->item(7)->checkState(), Qt::Unchecked);
            clickRow(dlg.lstTemplO, 2);
            ASSERT_EQ(dlg.ListView1->count(), 9);
            EXPECT_EQ(dlg.ListView1->item(8)->text(), "Pens");
            QTest::mouseClick(dlg.cmdCxl, Qt::LeftButton);
            EXPECT_FALSE(dlg.isVisible());
        },
        TrendPage::Template);
    // Opened without naming a page: the group list is set on every opening, not only when the
    // Template page is asked for.
    open([&](frmTrPr &dlg) {
        EXPECT_EQ(dlg.lstTemplO->currentRow(), 1) << "\"Display tab\" is selected anew";
        ASSERT_EQ(dlg.ListView1->count(), 20);
        EXPECT_EQ(dlg.ListView1->item(7)->checkState(), Qt::Unchecked) << "the tick left stays";
        // The neighbouring row still has its tick, so the click in the first opening changed that
        // one option alone.
        EXPECT_EQ(dlg.ListView1->item(8)->checkState(), Qt::Checked);
        clickRow(dlg.lstTemplO, 3);
        ASSERT_EQ(dlg.ListView1->count(), 9);
        EXPECT_EQ(dlg.ListView1->item(4)->checkState(), Qt::Unchecked) << "\"Start Time\" is off by default";
    });
}

// An x over the character at index as the box draws it: where a click
// first puts the caret after that character's middle.
int segmentX(QLineEdit *box, int index)
{
    // Measured pixel by pixel instead of computed, because character widths depend on the font. In
    // " 9:59:59 PM" index 1 is the hour digit, index 4 the second minute digit and index 7 the
    // second digit of the seconds, so these three indexes pick the three segments.
    for (int x = 0; x < box->width(); ++x)
        if (box->cursorPositionAt(QPoint(x, box->height() / 2)) > index)
            return x;
    // Reached only when no position passes the index, as with text shorter than expected; the
    // click then lands at the right edge.
    return box->width() - 1;
}

// "Start time" is written in the time format chosen: "24-hour" chosen on the
// Display tab and applied, the box shows the 24-hour clock the next time the
// dialog is loaded, and its hour steps through 0 to 23.
TEST_F(TrendPropsWindow, StartTimeFollowsTheTimeFormatChosen)
{
    open(
        [&](frmTrPr &dlg) {
            EXPECT_EQ(dlg.cmbTimeF->currentText(), "Use system time setting");
            const QString shown = dlg.txtStartT->text();
            // Compares with the system's own setting instead of a fixed layout, so the check holds
            // on 12-hour and 24-hour machines alike.
            EXPECT_EQ(shown.endsWith(u'M'), systemUses12Hour()) << shown.toStdString();
            clickTab(dlg, TrendPage::Display);
            dlg.cmbTimeF->setFocus();
            // "24-hour" is the entry just before "Use system time setting", so one step up reaches
            // it.
            QTest::keyClick(dlg.cmbTimeF, Qt::Key_Up);
            ASSERT_EQ(dlg.cmbTimeF->currentText(), "24-hour");
            QTest::mouseClick(dlg.cmdOK, Qt::LeftButton);
        },
        TrendPage::Display);
    ASSERT_EQ(sim.TrendView.timeFormat, "24-hour");
    open([&](frmTrPr &dlg) {
        dlg.show();
        dlg.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
        clickBox(dlg.chkAllowS);
        clickTab(dlg, TrendPage::XAxis);
        QLineEdit *time = dlg.txtStartT;
        // Read after the dialog has filled its box, so the clock may have passed a full hour in
        // between. (hour + 23) % 24 is the hour before, also across midnight: a box filled at
        // 23:59:59 and checked at hour 0 gives (0 + 23) % 24 = 23.
        const QTime now = QTime::currentTime();
        // Hours are padded with a blank to two places, so the 24-hour layout has 8 characters, as
        // in " 0:00:00". A blank and AM or PM bring the 12-hour layout to 11.
        ASSERT_EQ(time->text().size(), 8) << time->text().toStdString();
        EXPECT_FALSE(time->text().contains(u'M'));
        const int hour = time->text().left(2).trimmed().toInt();
        EXPECT_TRUE(hour == now.hour() || hour == (now.hour() + 23) % 24) << time->text().toStdString();
        EXPECT_EQ(time->text(), StartTimeEditor::layout(dlg.startTime.value(), false));
        // 23 typed into the hour, then Up: 0, no AM/PM to carry into.
        QTest::mouseClick(time, Qt::LeftButton, {}, QPoint(segmentX(time, 1), time->height() / 2));
        // Two digits fill the hour segment. Up then wraps within the segment from 23 to 0 and
        // leaves the minutes alone.
        QTest::keyClick(time, Qt::Key_2);
        QTest::keyClick(time, Qt::Key_3);
        EXPECT_EQ(time->text().left(3), "23:");
        QTest::keyClick(time, Qt::Key_Up);
        EXPECT_EQ(time->text().left(3), " 0:");
        EXPECT_EQ(dlg.startTime.value().hour(), 0);
    });
    // Back on the 12-hour clock.
    sim.TrendView.timeFormat = QStringLiteral("12-hour (AM/PM)");
    // The format was written straight into the settings this time, so this opening shows that the
    // box takes its layout from them when the dialog is loaded.
    open([&](frmTrPr &dlg) {
        EXPECT_EQ(dlg.txtStartT->text().size(), 11);
        EXPECT_TRUE(dlg.txtStartT->text().endsWith(u'M'));
    });
}

// The start boxes driven as the student does: the pointer picks a segment,
// keys type and step it, leaving a box completes it, and the calendar drops
// down under the date box.
TEST_F(TrendPropsWindow, StartDateAndTimeEditedSegmentBySegment)
{
    // Fixed here so that the segment positions and the texts expected below do not depend on the
    // machine's own clock setting.
    sim.TrendView.timeFormat = QStringLiteral("12-hour (AM/PM)");
    open(
        [&](frmTrPr &dlg) {
            dlg.show();
            dlg.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
            QLineEdit *date = dlg.txtStartD, *time = dlg.txtStartT;
            EXPECT_FALSE(date->isEnabled()) << "not while scrolling is allowed";
            clickTab(dlg, TrendPage::Display);
            // Clears the tick that allows scrolling, which is what enables the start boxes;
            // without it the clicks and keys below would meet disabled widgets.
            clickBox(dlg.chkAllowS);
            clickTab(dlg, TrendPage::XAxis);
            ASSERT_TRUE(date->isVisible());
            ASSERT_TRUE(date->isEnabled());
            // The 12-hour clock chosen: its layout with AM/PM.
            ASSERT_EQ(time->text().size(), 11);
            EXPECT_TRUE(time->text().endsWith(u"AM") || time->text().endsWith(u"PM")) << time->text().toStdString();

            // 9:59:59 PM typed segment by segment.
            QTest::mouseClick(time, Qt::LeftButton, {}, QPoint(segmentX(time, 1), time->height() / 2));
            // A single digit followed by Right is a complete hour: 9 is kept and the minutes are
            // selected. Minutes and seconds get both their digits.
            QTest::keyClick(time, Qt::Key_9);
            QTest::keyClick(time, Qt::Key_Right);
            QTest::keyClick(time, Qt::Key_5);
            QTest::keyClick(time, Qt::Key_9);
            QTest::keyClick(time, Qt::Key_Right);
            QTest::keyClick(time, Qt::Key_5);
            QTest::keyClick(time, Qt::Key_9);
            QTest::keyClick(time, Qt::Key_Right);
            // The box starts from the current time, so the last segment may be either. Up is sent
            // only for AM, because it swaps the two and would turn a PM into AM.
            if (time->text().endsWith(u"AM"))
                QTest::keyClick(time, Qt::Key_Up);
            ASSERT_EQ(time->text(), " 9:59:59 PM");
            EXPECT_EQ(time->selectedText(), "PM");
            // Minutes Up: no carry into the hour.
            QTest::mouseClick(time, Qt::LeftButton, {}, QPoint(segmentX(time, 4), time->height() / 2));
            EXPECT_EQ(time->selectedText(), "59");
            // 59 wraps to 00 inside the minutes and the hour stays at 9: each segment steps on its
            // own.
            QTest::keyClick(time, Qt::Key_Up);
            EXPECT_EQ(time->text(), " 9:00:59 PM");
            // 4, Shift, 7 into the seconds: Shift completes the 4 as 04, and
            // the 7 then follows it.
            QTest::mouseClick(time, Qt::LeftButton, {}, QPoint(segmentX(time, 7), time->height() / 2));
            QTest::keyClick(time, Qt::Key_4);
            QTest::keyClick(time, Qt::Key_Shift, Qt::ShiftModifier);
            QTest::keyClick(time, Qt::Key_7, Qt::ShiftModifier);
            EXPECT_EQ(time->text(), " 9:00:47 PM");
            QTest::keyClick(time, Qt::Key_A);
            EXPECT_EQ(time->text(), " 9:00:47 PM") << "letters type nothing";
            // The AM/PM segment swaps with the spin bar's arrows.
            QTest::mouseClick(time, Qt::LeftButton, {}, QPoint(time->width() - 30, time->height() / 2));
            // The press 30 pixels from the right edge still selects the AM/PM segment. Only the
            // selection is checked; the text stays as it was.
            EXPECT_EQ(time->selectedText(), "PM");
            // A one-digit minute is completed when the box is left.
            QTest::mouseClick(time, Qt::LeftButton, {}, QPoint(segmentX(time, 4), time->height() / 2));
            // The single 7 is shown with a blank, " 9: 7:47 PM", while the segment is still being
            // typed. It becomes 07 only when the box loses the focus, which the click on the date
            // box causes.
            QTest::keyClick(time, Qt::Key_7);
            EXPECT_EQ(time->text(), " 9: 7:47 PM");

            // The date box: the press moves the focus, which completes the time.
            QTest::mouseClick(date, Qt::LeftButton, {}, QPoint(segmentX(date, 1), date->height() / 2));
            EXPECT_EQ(time->text(), " 9:07:47 PM");
            ASSERT_TRUE(date->hasFocus());
            // 1 into the month, a press on the day and 5: the press dropped the 1.
            QTest::keyClick(date, Qt::Key_1);
            // The press starts the day segment afresh, so the 5 is taken as the day and does not
            // join the 1 typed before it.
            QTest::mouseClick(date, Qt::LeftButton, {}, QPoint(segmentX(date, 4), date->height() / 2));
            QTest::keyClick(date, Qt::Key_5);
            EXPECT_EQ(date->text().left(6), " 1/ 5/");
            // The year 1985 is held at the calendar's first day.
            QTest::mouseClick(date, Qt::LeftButton, {}, QPoint(segmentX(date, 9), date->height() / 2));
            EXPECT_EQ(date->selectedText().size(), 4);
            for (const Qt::Key k : {Qt::Key_1, Qt::Key_9, Qt::Key_8})
                QTest::keyClick(date, k);
            // Three digits are not a year yet, so the text is left unfinished and padded with a
            // blank, and no range is applied.
            EXPECT_EQ(date->text(), " 1/ 5/ 198");
            QTest::keyClick(date, Qt::Key_5);
            // The fourth digit completes the year, and only now is the date checked. 5 January
            // 1985 lies before the first day allowed, so the whole date becomes 1 January 1992:
            // the day changes along with the year.
            EXPECT_EQ(date->text(), " 1/ 1/1992");
            // The focus coming back selects the month.
            time->setFocus(Qt::TabFocusReason);
            date->setFocus(Qt::TabFocusReason);
            EXPECT_EQ(date->selectedText(), "1");
            // The month wraps from 1 to 12 without carrying, so the year stays 1992 where plain
            // date arithmetic would reach December 1991.
            QTest::keyClick(date, Qt::Key_Down);
            EXPECT_EQ(date->text(), "12/ 1/1992");

            // The calendar opens on today, whatever the box holds.
            QTest::mouseClick(dlg.picStartD, Qt::LeftButton);
            ASSERT_TRUE(dlg.MonthView1->isVisible());
            // The box holds a day in 1992 at this point, so opening on today cannot come from the
            // box's value.
            EXPECT_EQ(dlg.MonthView1->selectedDate(), QDate::currentDate());
            EXPECT_TRUE(dlg.grab().save(QDir::current().filePath(QStringLiteral("trend-properties-calendar.png"))));
            // Sent to the widget that has the focus, as a real key would be. The dialog must stay
            // open here, although Escape in the Time span box closes it.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            EXPECT_FALSE(dlg.MonthView1->isVisible()) << "Escape closes the calendar only";
            EXPECT_TRUE(dlg.isVisible());
            QTest::mouseClick(dlg.picStartD, Qt::LeftButton);
            // A press without a release: the calendar has to close on the press itself, not on a
            // completed click.
            QTest::mousePress(dlg.fraDispOpt, Qt::LeftButton, {}, QPoint(6, 40)); // beside the calendar
            EXPECT_FALSE(dlg.MonthView1->isVisible()) << "a press on Display options closes it";
            // The 15th of this month clicked in the calendar.
            QTest::mouseClick(dlg.picStartD, Qt::LeftButton);
            // QCalendarWidget draws its days in an internal table view, which can be reached only
            // by searching its children. The click has to go to that view's viewport.
            auto *view = dlg.MonthView1->findChild<QTableView *>();
            ASSERT_TRUE(view);
            // The cell is looked up by its text because the row and column of a given day shift
            // with the weekday the month begins on.
            QModelIndex fifteenth;
            for (int r = 0; r < view->model()->rowCount() && !fifteenth.isValid(); ++r)
                for (int c = 0; c < view->model()->columnCount(); ++c)
                    if (view->model()->index(r, c).data().toString() == u"15")
                        fifteenth = view->model()->index(r, c);
            ASSERT_TRUE(fifteenth.isValid());
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(fifteenth).center());
            // The expected date is built from today, since the calendar was opened on the current
            // month.
            const QDate picked(QDate::currentDate().year(), QDate::currentDate().month(), 15);
            EXPECT_EQ(date->text(), StartDateEditor::layout(picked));
            EXPECT_FALSE(dlg.MonthView1->isVisible());
            QTest::mouseClick(dlg.cmdApply, Qt::LeftButton);
            // Date and time are stored as one value. 9:07:47 PM becomes 21:07:47, and the time
            // typed earlier has come through all the date editing unchanged.
            EXPECT_EQ(sim.TrendView.start, QDateTime(picked, QTime(21, 7, 47)));
        },
        TrendPage::XAxis);
}

TEST_F(TrendPropsWindow, TriggerTabsCheckOnLeavingAndStayAsTheyStandForEveryTrend)
{
    open(
        [&](frmTrPr &dlg) {
            TriggerTab &t = dlg.startTab;
            EXPECT_FALSE(t.tag->isEnabled());
            // Taking "No Trigger" off fills in the starting choices, a target value and 100
            // samples, but no tag. That is why leaving the tab is refused next.
            t.noTrigger->setChecked(false);
            EXPECT_TRUE(t.tag->isEnabled());
            EXPECT_TRUE(t.optValue->isChecked());
            EXPECT_EQ(t.samples->text(), "100");
            dialogs.expectBox(QStringLiteral("Varnholt"),
                              QStringLiteral("Failed to modify trend properties\r\nTag cannot be empty."),
                              platform::MsgButtons::OK, platform::MsgIcon::Exclamation, MsgAnswer::OK);
            // Leaving the tab checks it. A refusal has to hold back both the logical page and the
            // widget stack; if just one of them moved, the strip and the content would disagree.
            EXPECT_FALSE(dlg.showPage(TrendPage::Sampling));
            EXPECT_EQ(dlg.page(), TrendPage::StartTrigger);
            EXPECT_EQ(dlg.pages->currentIndex(), int(TrendPage::StartTrigger));
            t.tag->setCurrentIndex(0);
            // Entry 3 is "less than", which the condition text below shows as "<".
            t.operation->setCurrentIndex(3);
            t.targetValue->setText(QStringLiteral("20"));
            EXPECT_EQ(t.condition->text(), "Line1\\Tank_Level < 20");
            EXPECT_TRUE(t.andButton->isEnabled());
            EXPECT_TRUE(dlg.grab().save(QDir::current().filePath(QStringLiteral("trend-properties-start-trigger.png"))));
            ASSERT_TRUE(dlg.showPage(TrendPage::StopTrigger));
            dlg.stopTab.noTrigger->setChecked(false);
            dlg.stopTab.optTime->setChecked(true);
            EXPECT_TRUE(dlg.stopTab.timeUnit->isEnabled());
            EXPECT_TRUE(dlg.grab().save(QDir::current().filePath(QStringLiteral("trend-properties-stop-trigger.png"))));
            // Put back so that the half-filled stop tab, with no tag chosen, does not make the
            // Apply below fail.
            dlg.stopTab.noTrigger->setChecked(true);
            EXPECT_TRUE(dlg.ApplyClick());
        },
        TrendPage::StartTrigger);
    EXPECT_EQ(rec()[trendfield::StartTriggerType], "Event Trigger");
    EXPECT_FALSE(sim.TrendView.noStartTrigger);
    // The tabs belong to no trend: another trend finds them as they were,
    // its tag lists holding its own pens (none), so the tag has no choice,
    // and the start tab, left in use without a tag, says so.
    dialogs.expectBox(QStringLiteral("Varnholt"), QStringLiteral("Failed to modify trend properties\r\nTag cannot be empty."),
                      platform::MsgButtons::OK, platform::MsgIcon::Exclamation, MsgAnswer::OK);
    // Queued by hand because open() always takes "Tank Level". No step in this callback raises the
    // box queued before it; the dialog already stands on the start trigger page when the callback
    // begins.
    dialogs.expectModal(QStringLiteral("frmTrPr"), [&](QDialog &d) {
        auto &dlg = static_cast<frmTrPr &>(d);
        EXPECT_FALSE(dlg.startTab.noTrigger->isChecked());
        EXPECT_EQ(dlg.startTab.tag->count(), 0);
        EXPECT_EQ(dlg.startTab.operation->currentIndex(), 3);
        EXPECT_EQ(dlg.startTab.targetValue->text(), "20");
        EXPECT_EQ(dlg.page(), TrendPage::StartTrigger);
        d.reject();
    });
    (void)openTrendProperties(forms, sim, nullptr, QStringLiteral("Other"));
    // Nothing reads the record back into the tabs.
    rec()[trendfield::StartTriggerType] = QStringLiteral("No Trigger");
    open([&](frmTrPr &dlg) {
        EXPECT_FALSE(dlg.startTab.noTrigger->isChecked());
        EXPECT_EQ(dlg.startTab.tag->currentIndex(), -1);
        // The text is built from the parts that are left. The tag has lost its choice, so its
        // place is empty and the operator and target give " < 20".
        EXPECT_EQ(dlg.startTab.condition->text(), " < 20");
        EXPECT_EQ(dlg.startTab.operation->currentIndex(), 3);
        EXPECT_TRUE(dlg.stopTab.noTrigger->isChecked());
    });
}

// The trigger tabs are the sampler's triggers as they stand: a condition
// set with the mouse and keys acts at once, without Apply, and Cancel
// leaves it in force.
TEST_F(TrendPropsWindow, TheTriggerTabsActAtOnceAndCancelKeepsThem)
{
    // Captured by reference in the reader below, so assigning a new value changes what the next
    // evaluation sees without building the triggers again.
    QString level = QStringLiteral("5");
    // Evaluates against the same simulator the dialog edits, which lets the test see an edit take
    // effect while the dialog is still open. Any tag other than Line1\Tank_Level reads as an empty
    // string.
    ViewTriggers triggers(sim, [&](const QString &tag) { return tag == u"Line1\\Tank_Level" ? level : QString(); });
    open(
        [&](frmTrPr &dlg) {
            TriggerTab &t = dlg.startTab;
            clickBox(t.noTrigger);
            EXPECT_FALSE(sim.TrendView.noStartTrigger) << "cleared on the tab, in use at once";
            choose(t.tag, 0);
            choose(t.operation, 3); // Less Than
            QTest::mouseClick(t.targetValue, Qt::LeftButton);
            QTest::keyClicks(t.targetValue, QStringLiteral("10"));
            // The target is written to the settings as it is typed, with no need to leave the box.
            EXPECT_EQ(sim.TrendView.startTrigger.side.targetValue, "10");
            EXPECT_TRUE(triggers.EvalStart()) << "5 < 10, unapplied";
            // Removes the 0, so the target is 1 at once.
            QTest::keyClick(t.targetValue, Qt::Key_Backspace);
            EXPECT_FALSE(triggers.EvalStart()) << "5 < 1 does not hold";
            clickBox(t.optTime);
            choose(t.timeUnit, 1);
            // With the time option chosen the first member is false and the second holds
            // milliseconds: 1 second x 1000 = 1000.
            EXPECT_EQ(sim.TrendView.preTrigger, (TriggerMargin{false, 1000})) << "1 Second(s) of pre-sampling";
            QTest::mouseClick(dlg.cmdCxl, Qt::LeftButton);
        },
        TrendPage::StartTrigger);
    EXPECT_TRUE(rec()[trendfield::StartTriggerType].isEmpty()) << "Cancel wrote nothing";
    EXPECT_FALSE(sim.TrendView.noStartTrigger) << "Cancel keeps the tabs as they stand";
    // The target left behind is 1, so a level of 0 satisfies the condition after Cancel: 0 < 1.
    // The level of 5 used so far would not.
    level = QStringLiteral("0");
    EXPECT_TRUE(triggers.EvalStart());
    open([&](frmTrPr &dlg) {
        EXPECT_FALSE(dlg.startTab.noTrigger->isChecked());
        EXPECT_EQ(dlg.startTab.condition->text(), "Line1\\Tank_Level < 1");
        EXPECT_EQ(dlg.startTab.timeUnit->currentText(), "Second(s)") << "the unit stays as chosen";
        clickTab(dlg, TrendPage::StartTrigger);
        // Ticks "No Trigger" again. Escape then closes the dialog, and the final check shows that
        // this change survives it just as the earlier ones survived Cancel.
        clickBox(dlg.startTab.noTrigger);
        EXPECT_TRUE(sim.TrendView.noStartTrigger);
        QTest::keyClick(&dlg, Qt::Key_Escape);
    });
    EXPECT_TRUE(sim.TrendView.noStartTrigger);
}

// The condition text follows each choice made on the tab; the AND test's
// "not zero" reads "= !0", the OR one "!= 0".
TEST_F(TrendPropsWindow, TheConditionTextFollowsTheChoicesMadeOnTheTab)
{
    open(
        [&](frmTrPr &dlg) {
            TriggerTab &t = dlg.startTab;
            clickBox(t.noTrigger);
            ASSERT_FALSE(t.noTrigger->isChecked());
            choose(t.tag, 0);
            EXPECT_EQ(t.condition->text(), "Line1\\Tank_Level");
            // Entry 12 is the AND test. Its text is built before there is a target, so the place
            // after AND is empty, and the button for joining conditions stays disabled until
            // something is typed there.
            choose(t.operation, 12);
            EXPECT_EQ(t.condition->text(), "(Line1\\Tank_Level AND ) = !0");
            EXPECT_FALSE(t.andButton->isEnabled()) << "no target yet";
            QTest::mouseClick(t.targetValue, Qt::LeftButton);
            QTest::keyClicks(t.targetValue, QStringLiteral("3"));
            EXPECT_EQ(t.condition->text(), "(Line1\\Tank_Level AND 3) = !0");
            EXPECT_TRUE(t.andButton->isEnabled());
            t.operation->setFocus();
            // Two steps up from entry 12 lead to entry 10, the OR test. The target 3 stays in its
            // box, so the text is rebuilt with it each time.
            QTest::keyClick(t.operation, Qt::Key_Up);
            QTest::keyClick(t.operation, Qt::Key_Up);
            EXPECT_EQ(t.condition->text(), "(Line1\\Tank_Level OR 3) != 0");
        },
        TrendPage::StartTrigger);
}

// Add/Configure Tags clicked on the screen: the pens OK leaves are what both
// trigger tabs list at once, without opening the dialog again.
TEST_F(TrendPropsWindow, AddConfigureTagsRefillsTheTriggerTabsAtOnce)
{
    using testsupport::OnScreenModals;
    QStringList listed;
    OnScreenModals screen;
    // The steps run in the order given, each waiting for the modal window of its name. frmTrPr
    // appears twice because control comes back to the same dialog when the tag page closes, and
    // the third step reads the lists at that moment.
    screen.when(QStringLiteral("frmTrPr"), [](QWidget &w) { OnScreenModals::click(*static_cast<frmTrPr &>(w).cmdAddCT); })
        .when(QStringLiteral("frmNewT2"),
              [](QWidget &w) {
                  auto &page = static_cast<frmNewT2 &>(w);
                  // Both pens are expected, so that the first row is Line1\Tank_Level and
                  // Line1\Inflow is the one left over.
                  ASSERT_EQ(page.lstTags->count(), 2);
                  OnScreenModals::click(*page.lstTags->viewport(),
                                        page.lstTags->visualItemRect(page.lstTags->item(0)).center());
                  OnScreenModals::click(*page.cmdRemove);
                  OnScreenModals::click(*page.cmdOK);
              })
        .when(QStringLiteral("frmTrPr"), [&](QWidget &w) {
            auto &dlg = static_cast<frmTrPr &>(w);
            // Collects four entries: tag and target tag of the start tab, then of the stop tab.
            // The items of each list are joined with a bar, so a list that was not refilled would
            // show both names in one entry and fail the comparison.
            for (const TriggerTab *tab : {&dlg.startTab, &dlg.stopTab})
                for (QComboBox *box : {tab->tag, tab->targetTag}) {
                    QStringList items;
                    for (int i = 0; i < box->count(); ++i)
                        items << box->itemText(i);
                    listed << items.join(u'|');
                }
            OnScreenModals::click(*dlg.cmdCxl);
        });
    (void)openTrendProperties(forms, sim, nullptr, QStringLiteral("Tank Level"), TrendPage::Pens);
    // A step whose window did not come up would not run, and the checks inside it would be skipped
    // without a failure. Zero steps left shows that all three ran.
    EXPECT_EQ(screen.stepsLeft(), 0);
    EXPECT_EQ(listed, QStringList(4, QStringLiteral("Line1\\Inflow")));
}

// A pen removed in Add/Configure Tags has left the trend when the page is
// cancelled: the pens grid no longer lists it, nor does the trend.
TEST_F(TrendPropsWindow, AddConfigureRemoveThenCancelLeavesThePenRemoved)
{
    using testsupport::OnScreenModals;
    // The trend window shows the trend: its chart drops the pen as well.
    LoadProps(sim, sim.TrendView, QStringLiteral("Tank Level"), QDateTime::currentDateTime());
    // Filled from the grid after the tag page has closed, while the properties dialog is still
    // open.
    QStringList gridPens;
    OnScreenModals screen;
    screen
        .when(QStringLiteral("frmTrPr"),
              [&](QWidget &w) {
                  auto &dlg = static_cast<frmTrPr &>(w);
                  // Installed by hand because this test does not go through open(). It has to be
                  // in place before the tag page is opened, as the reload is expected although
                  // both dialogs are cancelled.
                  dlg.reloadChart = [&](const QString &t) { reloaded << t; };
                  OnScreenModals::click(*dlg.cmdAddCT);
              })
        .when(QStringLiteral("frmNewT2"),
              [](QWidget &w) {
                  auto &page = static_cast<frmNewT2 &>(w);
                  ASSERT_EQ(page.lstTags->count(), 2);
                  OnScreenModals::click(*page.lstTags->viewport(),
                                        page.lstTags->visualItemRect(page.lstTags->item(0)).center());
                  OnScreenModals::click(*page.cmdRemove);
                  // The pen was removed just before, and the page is now left by its Cancel
                  // button. The removal is not among the things this undoes.
                  OnScreenModals::click(*page.cmdCxlAdd);
              })
        .when(QStringLiteral("frmTrPr"), [&](QWidget &w) {
            auto &dlg = static_cast<frmTrPr &>(w);
            for (int r = 0; r < dlg.MSFlexGrid1->rowCount(); ++r)
                gridPens << dlg.MSFlexGrid1->item(r, 1)->text();
            OnScreenModals::click(*dlg.cmdCxl);
        });
    (void)openTrendProperties(forms, sim, nullptr, QStringLiteral("Tank Level"), TrendPage::Pens);
    EXPECT_EQ(screen.stepsLeft(), 0);
    EXPECT_EQ(gridPens, QStringList{QStringLiteral("Line1\\Inflow")});
    // The pens close up: Line1\Inflow moves from slot 1 to slot 0 and slot 1 is left empty, so the
    // record has no gap.
    EXPECT_EQ(rec()[trendfield::penTag(0)], "Line1\\Inflow");
    EXPECT_TRUE(rec()[trendfield::penTag(1)].isEmpty());
    EXPECT_EQ(shownPenTags(sim.TrendView), QStringList{QStringLiteral("Line1\\Inflow")});
    EXPECT_EQ(reloaded, QStringList{QStringLiteral("Tank Level")}) << "the trend window draws the pens left";
}

TEST_F(TrendPropsWindow, APenRangeTheWrongWayRoundIsRefusedOnLeavingThePensTab)
{
    open(
        [&](frmTrPr &dlg) {
            QTableWidget *grid = dlg.MSFlexGrid1;
            // The cells accept 50 and then 20 without complaint, because the two are compared only
            // on leaving the tab or on Apply. A check on each cell would get in the way of
            // changing both ends of a range.
            pressCell(grid, 0, 8);
            dlg.txtMinPA->setText(QStringLiteral("50"));
            QTest::keyClick(dlg.txtMinPA, Qt::Key_Return);
            pressCell(grid, 0, 9);
            dlg.txtMaxPA->setText(QStringLiteral("20"));
            QTest::keyClick(dlg.txtMaxPA, Qt::Key_Return);
            dialogs.expectBox(QStringLiteral("Varnholt"),
                              QStringLiteral("Please enter a minimum value less than the maximum value."),
                              platform::MsgButtons::OK, platform::MsgIcon::Exclamation, MsgAnswer::OK);
            EXPECT_FALSE(dlg.showPage(TrendPage::YAxis));
            EXPECT_EQ(dlg.pages->currentIndex(), int(TrendPage::Pens)) << "the pens stay shown to be corrected";
            // Apply refuses it the same way, on the Pens page.
            dialogs.expectBox(QStringLiteral("Varnholt"),
                              QStringLiteral("Please enter a minimum value less than the maximum value."),
                              platform::MsgButtons::OK, platform::MsgIcon::Exclamation, MsgAnswer::OK);
            // The first box was used up by the refused tab change, so Apply needs the second one
            // queued above. It makes the same check itself and does not rely on the page having
            // been left.
            EXPECT_FALSE(dlg.ApplyClick());
            // 50 against 50 is let through, so the refusal needs a minimum above the maximum.
            pressCell(grid, 0, 9);
            dlg.txtMaxPA->setText(QStringLiteral("50"));
            QTest::keyClick(dlg.txtMaxPA, Qt::Key_Return);
            EXPECT_TRUE(dlg.showPage(TrendPage::YAxis)) << "equal ends pass";
        },
        TrendPage::Pens);
}

TEST_F(TrendPropsWindow, ANumberLeftOutsideAFieldsLimitsIsBroughtToTheLimitAndSaidSo)
{
    open(
        [&](frmTrPr &dlg) {
            // A box commits its number when it loses the focus, and focus moves reliably only in
            // an active window.
            dlg.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
            // A click into the box selects its text; Tab leaves it.
            const auto enter = [](SpinEdit *field) {
                QTest::mouseClick(field->box, Qt::LeftButton, {}, QPoint(4, field->box->height() / 2));
                EXPECT_TRUE(field->box->hasFocus());
            };
            const auto leave = [](SpinEdit *field) { QTest::keyClick(field->box, Qt::Key_Tab); };
            const auto typeIn = [&](SpinEdit *field, const QString &typed) {
                // The click selects the old number, so the keys replace it instead of adding to
                // it.
                enter(field);
                QTest::keyClicks(field->box, typed);
            };
            typeIn(dlg.txtMaxPCL, QStringLiteral("500"));
            QTest::keyClick(dlg.txtMaxPCL->box, Qt::Key_Return);
            EXPECT_EQ(dlg.txtMaxPCL->text(), "500") << "Enter does nothing in a spin field";
            // The arrows keep a number of their own, which follows the text only while it is in
            // range. Typing 500 passes through 5, 50 and 500; the first two are within 0 to 80 and
            // the third is not, so the arrows stop at 50.
            EXPECT_EQ(dlg.txtMaxPCL->arrows->spinValue(), 50) << "the last number within the limits";
            dialogs.expectBox(QStringLiteral("Varnholt"),
                              QStringLiteral("Maximum pen caption length should be in the range of (0 - 80). "
                                             "It is set to 80."),
                              platform::MsgButtons::OK, platform::MsgIcon::Exclamation, MsgAnswer::OK);
            // Losing the focus is what triggers the range check, so the box is queued just before
            // this call.
            leave(dlg.txtMaxPCL);
            EXPECT_EQ(dialogs.pending(), 0);
            EXPECT_FALSE(dlg.txtMaxPCL->box->hasFocus());
            EXPECT_EQ(dlg.txtMaxPCL->text(), "80");
            EXPECT_EQ(dlg.txtMaxPCL->arrows->spinValue(), 80);
            enter(dlg.txtMaxPCL);
            leave(dlg.txtMaxPCL); // left again within the limits: nothing more said
            typeIn(dlg.txtMaxPCL, QStringLiteral("25"));
            leave(dlg.txtMaxPCL);
            EXPECT_EQ(dlg.txtMaxPCL->text(), "25") << "a number within the limits is kept without a word";
            enter(dlg.txtMaxPCL);
            // The click has selected the whole text, so one Backspace empties the box. The number
            // that returns on leaving is the one the arrows still hold.
            QTest::keyClick(dlg.txtMaxPCL->box, Qt::Key_Backspace);
            leave(dlg.txtMaxPCL);
            EXPECT_EQ(dlg.txtMaxPCL->text(), "25") << "an emptied box takes its number back";

            ASSERT_TRUE(dlg.showPage(TrendPage::Sampling));
            // Samples starts above its limits: entering and leaving it
            // unchanged brings it to 32767, and says so.
            EXPECT_EQ(dlg.txtSamples->text(), "60000");
            // 60000 is above the top of 32767, so the arrows did not take it over and stand at 0.
            EXPECT_EQ(dlg.txtSamples->arrows->spinValue(), 0);
            enter(dlg.txtSamples);
            dialogs.expectBox(QStringLiteral("Varnholt"),
                              QStringLiteral("Samples should be in the range of (0 - 32767). It is set to 32767."),
                              platform::MsgButtons::OK, platform::MsgIcon::Exclamation, MsgAnswer::OK);
            leave(dlg.txtSamples);
            EXPECT_EQ(dialogs.pending(), 0);
            EXPECT_EQ(dlg.txtSamples->text(), "32767");
            EXPECT_EQ(dlg.txtSamples->arrows->spinValue(), 32767);
            // The sample period stays as typed when left: Apply judges it by
            // its unit. Its arrows still stop at 32767.
            typeIn(dlg.txtSampleP, QStringLiteral("50000"));
            leave(dlg.txtSampleP);
            EXPECT_EQ(dlg.txtSampleP->text(), "50000");
            enter(dlg.txtSampleP);
            // Stepping applies the arrows' range even though leaving the box did not: 50000 drops
            // to 32767, and a second step stays there.
            QTest::keyClick(dlg.txtSampleP->box, Qt::Key_Up);
            EXPECT_EQ(dlg.txtSampleP->text(), "32767");
            QTest::keyClick(dlg.txtSampleP->box, Qt::Key_Up);
            EXPECT_EQ(dlg.txtSampleP->text(), "32767");
            clickBox(dlg.optTimeP);
            // Eleven digits do not fit a 32-bit integer. The number has to be clamped, not wrapped
            // to some small or negative value before the step is taken.
            typeIn(dlg.txtTimeP, QStringLiteral("99999999999"));
            QTest::keyClick(dlg.txtTimeP->box, Qt::Key_Down);
            EXPECT_EQ(dlg.txtTimeP->text(), "32767") << "eleven nines clamp to the upper limit";
            // "No Limit:" holds both sizes as they stand and bounds the
            // number of captures at 3.
            clickBox(dlg.optNoLimit);
            EXPECT_FALSE(dlg.txtSamples->isEnabled());
            EXPECT_FALSE(dlg.txtTimeP->isEnabled());
            EXPECT_EQ(dlg.txtTimeP->text(), "32767");
            EXPECT_EQ(dlg.txtNumberOC->field().high(), 3);
            // Choosing a capture size again brings the upper bound for the number of captures back
            // from 3 to 100.
            clickBox(dlg.optSamples);
            EXPECT_EQ(dlg.txtNumberOC->field().high(), 100);
        },
        TrendPage::Display);
}

// "No Trigger" clicked on and off on both tabs: it forgets the condition,
// and what it leaves enabled follows the choices made before.
TEST_F(TrendPropsWindow, NoTriggerForgetsTheConditionAndClearingItStartsAfresh)
{
    open(
        [&](frmTrPr &dlg) {
            // Both tabs go through the same steps with the same expectations, so a difference
            // between them in clearing or enabling shows up under its own trace.
            for (TriggerTab *t : {&dlg.startTab, &dlg.stopTab}) {
                SCOPED_TRACE(t == &dlg.startTab ? "start" : "stop");
                clickTab(dlg, t == &dlg.startTab ? TrendPage::StartTrigger : TrendPage::StopTrigger);
                // Holds only for a fresh simulator: the tabs keep their state between openings,
                // and no step before this one has used them.
                ASSERT_TRUE(t->noTrigger->isChecked());
                EXPECT_FALSE(t->optValue->isChecked()) << "no target is chosen while the trigger is off";
                EXPECT_FALSE(t->optSamples->isChecked());
                for (QWidget *w : std::initializer_list<QWidget *>{t->andButton, t->orButton, t->deleteButton, t->tag,
                                                                   t->targetTag, t->time->box, t->timeUnit})
                    EXPECT_FALSE(w->isEnabled()) << w->metaObject()->className();

                clickBox(t->noTrigger);
                ASSERT_FALSE(t->noTrigger->isChecked());
                EXPECT_TRUE(t->tag->isEnabled());
                EXPECT_EQ(t->tag->currentIndex(), -1);
                EXPECT_TRUE(t->optValue->isChecked());
                EXPECT_TRUE(t->targetValue->isEnabled());
                EXPECT_FALSE(t->targetTag->isEnabled());
                EXPECT_TRUE(t->optSamples->isChecked());
                EXPECT_EQ(t->samples->text(), "100");
                EXPECT_TRUE(t->samples->isEnabled());
                EXPECT_TRUE(t->optTime->isEnabled());
                EXPECT_FALSE(t->optTime->isChecked());
                EXPECT_EQ(t->time->text(), "1");
                EXPECT_FALSE(t->time->box->isEnabled());
                EXPECT_FALSE(t->time->arrows->isEnabled());
                EXPECT_FALSE(t->timeUnit->isEnabled());

                // Builds a complete condition and then switches to a target tag and a time period,
                // so that both alternatives of each option pair have been used before everything
                // is cleared.
                choose(t->tag, 0);
                choose(t->operation, 3);
                QTest::keyClicks(t->targetValue, QStringLiteral("20"));
                ASSERT_EQ(t->condition->text(), "Line1\\Tank_Level < 20");
                EXPECT_TRUE(t->andButton->isEnabled());
                clickBox(t->optTag);
                EXPECT_FALSE(t->targetValue->isEnabled());
                EXPECT_EQ(t->targetValue->text(), "20") << "kept for a return to Target Value:";
                // Entry 1 is Line1\Inflow, the tag that remains in the condition text after
                // clearing.
                choose(t->targetTag, 1);
                clickBox(t->optTime);
                EXPECT_FALSE(t->samples->isEnabled());
                EXPECT_TRUE(t->time->box->isEnabled());
                EXPECT_TRUE(t->time->arrows->isEnabled());
                choose(t->timeUnit, 1);

                // Clearing goes part by part, and the text is rebuilt after each:
                // "Line1\Tank_Level < Line1\Inflow" loses the tag, then the operator, and reads "
                // Line1\Inflow". When the target tag goes as well there is nothing left to build
                // from, so that last text stays on show.
                clickBox(t->noTrigger);
                ASSERT_TRUE(t->noTrigger->isChecked());
                EXPECT_EQ(t->tag->currentIndex(), -1);
                EXPECT_EQ(t->operation->currentIndex(), -1);
                EXPECT_EQ(t->targetValue->text(), "");
                EXPECT_EQ(t->targetTag->currentIndex(), -1);
                EXPECT_EQ(t->timeUnit->currentIndex(), -1) << "the time unit is forgotten on both tabs";
                // Rebuilt after each change: the tag went, then the
                // operation; with nothing left the text stays as it was.
                EXPECT_EQ(t->condition->text(), " Line1\\Inflow");
                EXPECT_EQ(t->samples->text(), "0");
                EXPECT_EQ(t->time->text(), "0");
                EXPECT_FALSE(t->optValue->isChecked());
                EXPECT_FALSE(t->optSamples->isChecked());
                EXPECT_TRUE(t->optTag->isChecked()) << "only the two first choices are cleared";
                EXPECT_TRUE(t->optTime->isChecked());
                for (QWidget *w : std::initializer_list<QWidget *>{t->tag, t->operation, t->optValue, t->targetValue,
                                                                   t->optTag, t->optSamples, t->samples, t->optTime,
                                                                   t->time->arrows, t->andButton, t->orButton})
                    EXPECT_FALSE(w->isEnabled()) << w->metaObject()->className();
                // What the choices enabled stays enabled, emptied.
                EXPECT_TRUE(t->targetTag->isEnabled());
                // The option "Time Period" is still chosen although it is greyed itself, and its
                // box and unit keep the enabling it gave them. Its arrows are in the disabled list
                // above.
                EXPECT_TRUE(t->time->box->isEnabled());
                EXPECT_TRUE(t->timeUnit->isEnabled());
                EXPECT_TRUE(t->deleteButton->isEnabled()) << "the condition's rebuild enables Delete";

                // The time box still takes a period; without a unit it is
                // milliseconds, checked and kept as such.
                t->time->box->setFocus();
                // Selected by hand because the focus is set by code here, with no click to select
                // the text.
                t->time->box->selectAll();
                QTest::keyClicks(t->time->box, QStringLiteral("20000"));
                // With no unit chosen 20000 counts as milliseconds. That is 20 seconds, above the
                // 10 allowed, and the check applies even while "No Trigger" is ticked.
                dialogs.expectBox(QStringLiteral("Varnholt"),
                                  QStringLiteral("Failed to modify trend properties\r\nTime Period should be in the "
                                                 "range of (0 millisecond(s) - 10 Second(s))."),
                                  platform::MsgButtons::OK, platform::MsgIcon::Exclamation, MsgAnswer::OK);
                clickTab(dlg, TrendPage::Sampling);
                EXPECT_EQ(dialogs.pending(), 0);
                // 5000 milliseconds is 5 seconds and passes, which the loop needs: the next round
                // can leave the tab only if its values are accepted.
                t->time->box->selectAll();
                QTest::keyClicks(t->time->box, QStringLiteral("5000"));
            }
            QTest::mouseClick(dlg.cmdApply, Qt::LeftButton);
            EXPECT_EQ(dialogs.pending(), 0);
        },
        TrendPage::StartTrigger);
    EXPECT_EQ(rec()[trendfield::StartTriggerType], "No Trigger");
    EXPECT_EQ(rec()[trendfield::StopTriggerType], "No Trigger");
    // "No Trigger" empties the condition but not the sampling margin, so the period typed
    // afterwards is still stored, with its kind, in the checks that follow.
    EXPECT_EQ(rec()[trendfield::StartOperation], "") << "the forgotten condition is not kept";
    EXPECT_EQ(rec()[trendfield::PreSampleKind], "Time Period");
    EXPECT_EQ(rec()[trendfield::PreSampleAmount], "5000") << "a period without a unit is milliseconds";
}

// The pre- and post-sampling boxes, clicked into and typed over as the
// student does: a click keeps the whole number selected, so typing replaces
// it; Ctrl+A selects it all; a number left above the top takes the top and
// the box says so; an emptied box takes the arrows' number back; a period
// in seconds above 10 is still the tab check's.
TEST_F(TrendPropsWindow, TriggerSamplingBoxesTakeTheirRangeWhenLeft)
{
    open(
        [&](frmTrPr &dlg) {
            dlg.show();
            dlg.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
            // One box to try: the tab, the option that enables the box, the number typed, the text
            // expected after leaving, the caption in the message, and the same limit as a number
            // for the arrows.
            struct Case {
                bool start, bySamples;
                const char *typed, *shown, *caption;
                int top;
            };
            // Grouped by tab on purpose. The first case on each tab switches its trigger on and
            // fills in the condition, and the second finds that done.
            for (const Case &c : {Case{true, true, "1500", "1000", "Samples", 1000},
                                  Case{true, false, "20000", "10000", "Time Period", 10000},
                                  Case{false, true, "1500", "1000", "Samples", 1000},
                                  Case{false, false, "20000", "10000", "Time Period", 10000}}) {
                SCOPED_TRACE(std::string(c.start ? "start " : "stop ") + c.typed);
                TriggerTab &t = c.start ? dlg.startTab : dlg.stopTab;
                clickTab(dlg, c.start ? TrendPage::StartTrigger : TrendPage::StopTrigger);
                // True once per tab. Ticking the box again in the second case would clear the
                // condition and reset the sampling numbers to 0.
                if (t.noTrigger->isChecked()) {
                    clickBox(t.noTrigger);
                    // A whole condition, so that the tab may be left.
                    choose(t.tag, 0);
                    choose(t.operation, 4);
                    QTest::keyClicks(t.targetValue, QStringLiteral("5"));
                }
                clickBox(c.bySamples ? t.optSamples : t.optTime);
                SpinEdit *field = c.bySamples ? t.samples : t.time;
                QLineEdit *box = field->box;
                const QString before = box->text();
                // The starting numbers come from switching the trigger on: 100 samples and a time
                // of 1. Each box is used in one case only, so it still holds them.
                ASSERT_EQ(before, c.bySamples ? "100" : "1");
                // Clicked in the middle of the number: all of it stays selected.
                QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
                ASSERT_TRUE(box->hasFocus());
                EXPECT_EQ(box->selectedText(), before);
                QTest::keyClicks(box, QString::fromLatin1(c.typed));
                EXPECT_EQ(box->text(), QString::fromLatin1(c.typed)) << "typing replaces the number";
                // Ctrl+A selects the whole text again; letters still type nothing.
                QTest::keyClick(box, Qt::Key_Home);
                QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
                EXPECT_EQ(box->selectedText(), QString::fromLatin1(c.typed));
                // The whole text is selected at this point, so a refused character must not delete
                // the selection either.
                QTest::keyClicks(box, QStringLiteral("x-."));
                EXPECT_EQ(box->text(), QString::fromLatin1(c.typed));
                // The selection is still in place, so the number replaces itself. Had it been
                // lost, the box would read 15001500.
                QTest::keyClicks(box, QString::fromLatin1(c.typed));
                // QString::arg fills in every place with the lowest number left: the caption goes
                // into %1, then the limit into both occurrences of %2.
                dialogs.expectBox(QStringLiteral("Varnholt"),
                                  QStringLiteral("%1 should be in the range of (0 - %2). It is set to %2.")
                                      .arg(QString::fromLatin1(c.caption))
                                      .arg(c.top),
                                  platform::MsgButtons::OK, platform::MsgIcon::Exclamation, MsgAnswer::OK);
                QTest::keyClick(box, Qt::Key_Tab);
                EXPECT_FALSE(box->hasFocus());
                EXPECT_EQ(dialogs.pending(), 0);
                EXPECT_EQ(box->text(), QString::fromLatin1(c.shown));
                EXPECT_EQ(field->arrows->spinValue(), c.top) << "the arrows stand at the top";
                // Emptied and left: the arrows' number comes back.
                box->setFocus(Qt::TabFocusReason);
                // Coming in with the Tab key selects the whole number, which is why a single
                // Backspace empties the box.
                EXPECT_EQ(box->selectedText(), QString::fromLatin1(c.shown));
                QTest::keyClick(box, Qt::Key_Backspace);
                EXPECT_EQ(box->text(), "");
                QTest::keyClick(box, Qt::Key_Tab);
                EXPECT_EQ(box->text(), QString::fromLatin1(c.shown));
            }
            // 10000 seconds is in the box's range but not the trigger's.
            TriggerTab &t = dlg.stopTab;
            ASSERT_EQ(dlg.page(), TrendPage::StopTrigger);
            choose(t.timeUnit, 1);
            // The box accepts up to 10000 whatever the unit, but the tab's check converts first:
            // 10000 with "Second(s)" chosen is far above the 10 seconds allowed, so the page
            // cannot be left.
            dialogs.expectBox(QStringLiteral("Varnholt"),
                              QStringLiteral("Failed to modify trend properties\r\nTime Period should be in the "
                                             "range of (0 millisecond(s) - 10 Second(s))."),
                              platform::MsgButtons::OK, platform::MsgIcon::Exclamation, MsgAnswer::OK);
            clickTab(dlg, TrendPage::Sampling);
            EXPECT_EQ(dlg.page(), TrendPage::StopTrigger);
            EXPECT_EQ(dialogs.pending(), 0);
        },
        TrendPage::StopTrigger);
}

TEST_F(TrendPropsWindow, HelpPerPageAndTheChoosers)
{
    open(
        [&](frmTrPr &dlg) {
            EXPECT_EQ(dlg.page(), TrendPage::YAxis) << "opened on the page asked for";
            // Help is asked for once with the button and once with F1. The requests are recorded
            // in that order, and each page supplies both its own topic and its own help file.
            dlg.cmdHelp->click();
            ASSERT_TRUE(dlg.showPage(TrendPage::Sampling));
            QTest::keyClick(&dlg, Qt::Key_F1);
            ASSERT_EQ(dialogs.helpRequests().size(), 2);
            EXPECT_EQ(dialogs.helpRequests()[0].helpFile, "RODUVI.chm");
            EXPECT_EQ(dialogs.helpRequests()[0].topic, "/RODUVI_DAZ/Set_up_RoduvI_options_in_the_Y-Axis_tab.htm");
            EXPECT_EQ(dialogs.helpRequests()[1].helpFile, "RU5000.chm");
            EXPECT_EQ(dialogs.helpRequests()[1].topic, "/ru5000/Set_up_RoduvI_options_in_the_Sampling_tab.htm");

            // A cancelled chooser comes before an accepted one, for colours and for fonts. If
            // cancelling stored anything, the background checked after the dialog would differ
            // from 0.
            dialogs.expectColor(std::nullopt);
            dlg.picBckgndC->click();
            dialogs.expectColor(QColor(0, 0, 128));
            dlg.picGridCol->click();
            dialogs.expectFont(std::nullopt);
            dlg.cmdFont->click();
            QFont courier(QStringLiteral("Courier"));
            courier.setPointSizeF(12);
            dialogs.expectFont(courier);
            dlg.cmdFont->click();
            // The capture options bound the number of captures.
            dlg.optNoLimit->setChecked(true);
            // "No Limit" lowers the bound to 3 and disables the size. Choosing the time period
            // afterwards has to raise the bound to 100 again and enable its unit.
            EXPECT_EQ(dlg.txtNumberOC->field().high(), 3);
            EXPECT_FALSE(dlg.txtSamples->isEnabled());
            dlg.optTimeP->setChecked(true);
            EXPECT_TRUE(dlg.cmbSizeOEC->isEnabled());
            EXPECT_EQ(dlg.txtNumberOC->field().high(), 100);
            EXPECT_TRUE(dlg.ApplyClick());
        },
        TrendPage::YAxis);
    EXPECT_EQ(sim.TrendView.background, 0x000000u) << "a cancelled chooser changes nothing";
    // Blue 128 lies in the third byte from the right, since red is the lowest: 128 is 0x80, which
    // gives 0x800000.
    EXPECT_EQ(sim.TrendView.xGridColor, 0x800000u);
    EXPECT_EQ(sim.TrendView.font.name, "Courier");
    EXPECT_EQ(sim.TrendView.font.size, 12.0);
    EXPECT_EQ(rec()[trendfield::CaptureSizeType], "Time Period");
    // The size is stored in milliseconds, as the sample period is: 10 x 60 x 1000 = 600000.
    EXPECT_EQ(rec()[trendfield::CaptureSize], "600000") << "10 minutes";
    // The font chooser proposes Arial at the size chosen last, and
    // cancelling it keeps the face chosen before for the chart.
    open([&](frmTrPr &dlg) {
        dialogs.expectFont(std::nullopt);
        QTest::mouseClick(dlg.cmdFont, Qt::LeftButton);
        EXPECT_TRUE(dlg.ApplyClick());
    });
    // Two choosers were offered in the first opening, one cancelled and one accepted, so index 2
    // is the one cancelled just now.
    ASSERT_EQ(dialogs.fontsOffered().size(), 3);
    // Compared through pinnedFamily, the platform's own mapping of the name, so the check does not
    // assume that the family carries the name Arial itself.
    EXPECT_EQ(dialogs.fontsOffered()[2].family(), platform::pinnedFamily(QStringLiteral("Arial")));
    EXPECT_EQ(dialogs.fontsOffered()[2].pointSizeF(), 12.0);
    EXPECT_EQ(sim.TrendView.font.name, "Courier");
}

// The X-Axis and Y-Axis grid settings grey with their captions, and a colour
// box opens its chooser on a click or the space bar, never on Return.
TEST_F(TrendPropsWindow, GridSettingsGreyWithTheirCaptionsAndColourBoxesTakeSpaceOnly)
{
    open(
        [&](frmTrPr &dlg) {
            // Fields, colour box and captions are checked together, so a caption that stays dark
            // beside a greyed field is caught.
            const std::vector<QWidget *> xGrid = {dlg.txtMajorGL, dlg.txtMinorGL, dlg.picGridCol,
                                                  dlg.lblofGridCol, dlg.lblMajorGL, dlg.lblMinorGL};
            for (QWidget *w : xGrid)
                EXPECT_TRUE(w->isEnabled()) << w->metaObject()->className();
            clickBox(dlg.chkDispGL);
            ASSERT_FALSE(dlg.chkDispGL->isChecked());
            for (QWidget *w : xGrid)
                EXPECT_FALSE(w->isEnabled()) << w->metaObject()->className();
            EXPECT_EQ(dlg.lblofGridCol->text(), "Grid color");
            EXPECT_EQ(dlg.lblMajorGL->text(), "Major grid lines");
            EXPECT_EQ(dlg.lblMinorGL->text(), "Minor grid lines");
            EXPECT_EQ(dlg.txtMajorGL->text(), "4") << "the numbers stay";
            clickBox(dlg.chkDispGL);
            for (QWidget *w : xGrid)
                EXPECT_TRUE(w->isEnabled()) << w->metaObject()->className();

            // Return and other keys on the focused swatch do nothing (an
            // unscripted chooser fails the test); Space opens it.
            dlg.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
            // Keys are sent to the swatch while it has the focus. A dialog usually hands an unused
            // Return to its default button, and the check that the dialog is still visible rules
            // that out.
            dlg.picGridCol->setFocus();
            ASSERT_TRUE(dlg.picGridCol->hasFocus());
            for (Qt::Key k : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_A})
                QTest::keyClick(dlg.picGridCol, k);
            EXPECT_TRUE(dlg.isVisible()) << "Return reaches no button of the dialog either";
            EXPECT_TRUE(dialogs.colorsOffered().isEmpty());
            dialogs.expectColor(QColor(255, 0, 0));
            QTest::keyClick(dlg.picGridCol, Qt::Key_Space);
            // The list was empty before, so the three other keys opened nothing and Space opened
            // exactly one chooser.
            EXPECT_EQ(dialogs.colorsOffered().size(), 1);
            EXPECT_EQ(colourOfBox(dlg.picGridCol), QColor(255, 0, 0));

            ASSERT_TRUE(dlg.showPage(TrendPage::YAxis));
            const std::vector<QWidget *> yGrid = {dlg.txtMajGL, dlg.txtMinGL, dlg.picGridColy,
                                                  dlg.lblforGC, dlg.lblMajGLs, dlg.lblMinGLs};
            clickBox(dlg.chkDispGLy);
            for (QWidget *w : yGrid)
                EXPECT_FALSE(w->isEnabled()) << w->metaObject()->className();
            // Isolation ticked and unticked gives the grid fields back, grid
            // lines shown or not; "Display grid lines" keeps its tick.
            clickBox(dlg.chkIsolate);
            // Isolation locks "Display grid lines" and frees the percentage field; taking it off
            // reverses both.
            EXPECT_FALSE(dlg.chkDispGLy->isEnabled());
            EXPECT_TRUE(dlg.txtPercent->isEnabled());
            clickBox(dlg.chkIsolate);
            EXPECT_FALSE(dlg.txtPercent->isEnabled());
            EXPECT_TRUE(dlg.chkDispGLy->isEnabled());
            // From here the grid fields are enabled although the tick that normally governs them
            // is off, a state the following steps rely on.
            EXPECT_FALSE(dlg.chkDispGLy->isChecked());
            for (QWidget *w : yGrid)
                EXPECT_TRUE(w->isEnabled()) << w->metaObject()->className();
            // Pressed twice so that the box ends as it began; only the handling of the change
            // itself could have touched the grid fields.
            clickBox(dlg.chkDispSca);
            clickBox(dlg.chkDispSca);
            EXPECT_TRUE(dlg.txtMajGL->isEnabled()) << "another box changed leaves them as they are";
            // Pressed twice as well, but on the box that governs the fields. Ending unticked now
            // greys them, so they follow that box at the moment it changes and are not worked out
            // again when others do.
            clickBox(dlg.chkDispGLy);
            clickBox(dlg.chkDispGLy);
            for (QWidget *w : yGrid)
                EXPECT_FALSE(w->isEnabled()) << w->metaObject()->className();
            clickBox(dlg.chkDispGLy);
            // The two earlier presses cancelled out, so this one takes the tick off, and the field
            // for decimal places and its caption go with it.
            clickBox(dlg.chkDispSca);
            EXPECT_FALSE(dlg.txtDecPl->isEnabled());
            EXPECT_FALSE(dlg.lblDecPl->isEnabled()) << "\"Decimal places\" greys with its field";
            // Return must open nothing here either: no chooser is queued for it, and the count of
            // two below leaves room only for the one opened by Space.
            dlg.picGridColy->setFocus();
            QTest::keyClick(dlg.picGridColy, Qt::Key_Return);
            dialogs.expectColor(std::nullopt);
            QTest::keyClick(dlg.picGridColy, Qt::Key_Space);
            ASSERT_EQ(dialogs.colorsOffered().size(), 2);
            // The box itself shows QColor(192, 192, 192), so the proposed red can come only from
            // the choice made on the X-Axis tab; the last colour is shared between the boxes.
            EXPECT_EQ(dialogs.colorsOffered()[1], QColor(255, 0, 0)) << "opens on the colour chosen last";
            EXPECT_EQ(colourOfBox(dlg.picGridColy), QColor(192, 192, 192)) << "cancel keeps the box's colour";
        },
        TrendPage::XAxis);
}

} // namespace
