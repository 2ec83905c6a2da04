/*
 * Drives the modal type picker with real mouse and key events and checks what it hands over. A
 * test first queues a script with expectModal, then opens the dialog, mostly through the fixture's
 * show. That call returns only once the script has closed the window, so the script has to end
 * with a button, a key or a double click that does so. The outcome is read in two places: the
 * return value says whether a type was taken, and the receiver's offered list says which text it
 * was given.
 */
#include "simulator/state/simulator.h"
#include "simulator/tags/windows/typedialog/ddlg.h"
#include "simulator/tags/windows/typedialog/updown.h"
#include "tests/simulator/tags/datatypes/recordingreceiver.h"
#include "tests/support/helppages.h"
#include "tests/support/scripteddialogs.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace varnholt;
using testsupport::ScriptedDialogs;
using varnholt::testing::RecordingReceiver;

namespace {

// A script is handed a plain QDialog, so it goes through this cast to reach the picker's own boxes
// and buttons.
ddlg &asDialog(QDialog &window)
{
    auto *dialog = qobject_cast<ddlg *>(&window);
    EXPECT_NE(dialog, nullptr);
    return *dialog;
}

// Returns null when no entry has exactly this text, so a caller has to check the result before it
// asks for the item's rectangle. With duplicates the first one wins.
QListWidgetItem *itemNamed(ddlg &dialog, const QString &name)
{
    const QList<QListWidgetItem *> found = dialog.ListDataT()->findItems(name, Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.first();
}

class SelectDataTypeWindow : public ::testing::Test {
protected:
    // A row with nothing but a name is enough for the list to offer the type; the picker needs no
    // members for that.
    SelectDataTypeWindow()
    {
        UDTRow mixer;
        mixer[udtfield::Name] = QStringLiteral("Mixer");
        sim.Types.UDTData.push_back(mixer);
    }
    // Returns true only after the receiver has taken a type, false after Cancel, Escape or a
    // refusal. The position and the wish to preselect the current type are fixed here, and the
    // first test checks both in the opened window.
    bool show(const QString &type, TypeUsage usage = TypeUsage::Other)
    {
        SelectDataTypeRequest request;
        request.typeText = type;
        request.usage = usage;
        // Only a pointer goes into the request. The receiver is a fixture member, so it outlives
        // the blocking call and can still be read after it.
        request.receiver = &receiver;
        request.position = QPoint(40, 30);
        request.selectCurrentType = true;
        return showSelectDataType(sim.Types, request);
    }

    Simulator sim;
    ScriptedDialogs dialogs;
    RecordingReceiver receiver;
};

// DINT[4] is taken apart on opening: DINT is marked in the list and 4 goes into Dim 0. One press
// on the upper spin button makes it 5, the text is put together again as DINT[5], and that is what
// OK offers.
TEST_F(SelectDataTypeWindow, OKHandsTheTypeOverAndCloses)
{
    dialogs.expectModal("ddlg", [](QDialog &window) {
        ddlg &dialog = asDialog(window);
        EXPECT_EQ(window.windowTitle(), "Select Data Type");
        EXPECT_EQ(window.pos(), QPoint(40, 30));
        EXPECT_EQ(window.size(), QSize(394, 261));
        EXPECT_EQ(dialog.ListDataT()->count(), 9) << "the project's Mixer is listed";
        EXPECT_EQ(dialog.ListDataT()->currentItem()->text(), "DINT") << "the current type is selected";
        EXPECT_EQ(dialog.txtDataT()->text(), "DINT[4]");
        EXPECT_EQ(dialog.txtDim(0)->text(), "4");
        QTest::mouseClick(dialog.spin(0)->upButton(), Qt::LeftButton);
        EXPECT_EQ(dialog.txtDataT()->text(), "DINT[5]");
        QTest::mouseClick(dialog.OKButton(), Qt::LeftButton);
    });
    EXPECT_TRUE(show("DINT[4]"));
    EXPECT_EQ(receiver.offered, QStringList{"DINT[5]"});
}

// The single click swaps only the type's name and keeps the dimension, so TIMER[3] becomes
// Mixer[3]. No OK button is pressed here: the double click alone has to hand the type over and
// close the window.
TEST_F(SelectDataTypeWindow, DoubleClickInTheListChoosesThatType)
{
    dialogs.expectModal("ddlg", [](QDialog &window) {
        ddlg &dialog = asDialog(window);
        QListWidgetItem *item = itemNamed(dialog, "Mixer");
        ASSERT_NE(item, nullptr);
        // The rectangle is in the coordinates of the list's viewport, so the clicks have to be
        // sent to the viewport and not to the list itself.
        const QRect rect = dialog.ListDataT()->visualItemRect(item);
        QTest::mouseClick(dialog.ListDataT()->viewport(), Qt::LeftButton, {}, rect.center());
        EXPECT_EQ(dialog.txtDataT()->text(), "Mixer[3]");
        QTest::mouseDClick(dialog.ListDataT()->viewport(), Qt::LeftButton, {}, rect.center());
    });
    EXPECT_TRUE(show("TIMER[3]"));
    EXPECT_EQ(receiver.offered, QStringList{"Mixer[3]"});
}

// Both scripts are queued before the first opening and are used up in order, one for each call of
// show: the first presses Cancel, the second Escape.
TEST_F(SelectDataTypeWindow, CancelAndEscapeHandNothingOver)
{
    dialogs.expectModal("ddlg", [](QDialog &window) {
        QTest::mouseClick(asDialog(window).CancelButton(), Qt::LeftButton);
    });
    dialogs.expectModal("ddlg", [](QDialog &window) { QTest::keyClick(&window, Qt::Key_Escape); });
    EXPECT_FALSE(show("DINT"));
    EXPECT_FALSE(show("DINT"));
    EXPECT_TRUE(receiver.offered.isEmpty());
}

// The key goes to the window and not to a button, so OK has to be its default. The blanks around
// INT are gone from what the receiver is offered.
TEST_F(SelectDataTypeWindow, EnterIsOK)
{
    dialogs.expectModal("ddlg", [](QDialog &window) { QTest::keyClick(&window, Qt::Key_Return); });
    EXPECT_TRUE(show(" INT "));
    EXPECT_EQ(receiver.offered, QStringList{"INT"});
}

// The request is recorded by the scripted dialogs, so its file and topic can be read after the
// window has closed. Visibility is checked right after the click because Help must not end the
// dialog.
TEST_F(SelectDataTypeWindow, HelpAsksForItsTopic)
{
    dialogs.expectModal("ddlg", [](QDialog &window) {
        ddlg &dialog = asDialog(window);
        QTest::mouseClick(dialog.cmdHelp(), Qt::LeftButton);
        EXPECT_TRUE(window.isVisible());
        QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    });
    show("DINT");
    ASSERT_EQ(dialogs.helpRequests().size(), 1);
    EXPECT_EQ(dialogs.helpRequests().at(0).helpFile, "RU5000.chm");
    EXPECT_EQ(dialogs.helpRequests().at(0).topic, "/ru5000/Select_Data_Type.htm");
}

// Help shows a page of its own in the help window, not a box saying help is
// not available; the dialog stays open.
TEST_F(SelectDataTypeWindow, HelpShowsItsPageInTheHelpWindow)
{
    // The click runs inside helpShownBy, which gives back the title of the help window it brought
    // up. Cancel is still needed afterwards, or show would not return.
    dialogs.expectModal("ddlg", [](QDialog &window) {
        ddlg &dialog = asDialog(window);
        EXPECT_EQ(testsupport::helpShownBy("RU5000/ru5000/Select_Data_Type.htm",
                                           [&] { QTest::mouseClick(dialog.cmdHelp(), Qt::LeftButton); })
                      .toStdString(),
                  "Varnholt Help - Select Data Type");
        EXPECT_TRUE(window.isVisible());
        QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    });
    show("DINT");
}

// A dimension no tag may have is refused where it is typed, with the rule
// the open and the save hold every tag to, not later by the editor.
TEST_F(SelectDataTypeWindow, ADimensionBelowOneIsRefusedWithTheRuleOfDimensions)
{
    // One input is negative, the other has a zero ahead of a valid 5, so a single bad dimension is
    // enough to refuse the whole text.
    for (const char *typed : {"DINT[-4]", "DINT[0,5]"}) {
        dialogs.expectModal("ddlg", [this, typed](QDialog &window) {
            ddlg &dialog = asDialog(window);
            // The box is announced from inside the script because it comes up while the picker is
            // still open, and before the click on OK that raises it. Its text quotes the input as
            // it was typed.
            dialogs.expectBox(platform::kAppTitle, QStringLiteral("Failed to set the data type \"%1\". Each array "
                                                                  "dimension must be a whole number from 1 to 32767.")
                                                       .arg(QLatin1String(typed)));
            // The box opens with DINT in it; selecting all of it makes the typed text replace that
            // instead of being added to it.
            dialog.txtDataT()->selectAll();
            QTest::keyClicks(dialog.txtDataT(), typed);
            QTest::mouseClick(dialog.OKButton(), Qt::LeftButton);
            EXPECT_TRUE(window.isVisible()) << typed;
            EXPECT_EQ(dialog.txtDataT()->text(), typed);
            EXPECT_TRUE(receiver.offered.isEmpty()) << typed;
            QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
        });
        EXPECT_FALSE(show("DINT")) << typed;
        // Asked inside the loop, so a box that never came is reported for the input that should
        // have raised it.
        dialogs.verifyAllShown();
    }
}

// 32737 lies within the general limit of 32767 for a dimension but is one above the 32736 elements
// allowed for BOOL, so it is the BOOL rule that refuses it. After the refusal nothing has been
// offered and the text stands as typed.
TEST_F(SelectDataTypeWindow, ARefusedTypeKeepsTheDialogOpenWithTheStudentsText)
{
    dialogs.expectModal("ddlg", [this](QDialog &window) {
        ddlg &dialog = asDialog(window);
        // This malformed text is only typed, not confirmed with OK; the selection below replaces
        // it before the click.
        QTest::keyClicks(dialog.txtDataT(), "]x[", Qt::NoModifier);
        dialogs.expectBox(platform::kAppTitle,
                          "Failed to set the data type \"BOOL[32737]\". A BOOL array holds at most 32736 elements.");
        dialog.txtDataT()->selectAll();
        QTest::keyClicks(dialog.txtDataT(), "BOOL[32737]");
        QTest::mouseClick(dialog.OKButton(), Qt::LeftButton);
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(dialog.txtDataT()->text(), "BOOL[32737]");
        EXPECT_TRUE(receiver.offered.isEmpty());
        QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    });
    EXPECT_FALSE(show("DINT"));
}

TEST_F(SelectDataTypeWindow, AReceiverThatRefusesKeepsTheDialogOpen)
{
    // Constructed with false, the receiver turns down what it is offered but still records it,
    // which lets the script see the offer and the open window side by side.
    RecordingReceiver refusing(false);
    dialogs.expectModal("ddlg", [&refusing](QDialog &window) {
        ddlg &dialog = asDialog(window);
        QTest::mouseClick(dialog.OKButton(), Qt::LeftButton);
        EXPECT_TRUE(window.isVisible());
        // The offer carries the type's proper spelling, TIMER, while the text box keeps the lower
        // case the user typed.
        EXPECT_EQ(refusing.offered, QStringList{"TIMER"});
        EXPECT_EQ(dialog.txtDataT()->text(), "timer") << "the student's text stays";
        QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    });
    // The request is built by hand because show would pass the fixture's accepting receiver.
    // Position and preselection stay at their defaults.
    SelectDataTypeRequest request;
    request.typeText = QStringLiteral("timer");
    request.receiver = &refusing;
    EXPECT_FALSE(showSelectDataType(sim.Types, request));
}

// Dim 1 opens only once Dim 0 holds a number. Typing 12 gives DINT[12], the Up key DINT[13], and
// one step in Dim 1 gives DINT[1,13]: the higher box is written in front of the lower one.
TEST_F(SelectDataTypeWindow, TypingAndArrowKeysInTheDimensionBoxes)
{
    dialogs.expectModal("ddlg", [](QDialog &window) {
        ddlg &dialog = asDialog(window);
        QLineEdit *dim0 = dialog.txtDim(0);
        EXPECT_FALSE(dialog.txtDim(1)->isEnabled());
        dim0->setFocus();
        dim0->selectAll();
        QTest::keyClicks(dim0, "12");
        EXPECT_EQ(dialog.txtDataT()->text(), "DINT[12]");
        // The type text is rebuilt after each digit. If that moved the caret in the dimension box,
        // the next digit would land in the wrong place.
        EXPECT_EQ(dim0->cursorPosition(), 2) << "typing goes on undisturbed";
        EXPECT_TRUE(dialog.txtDim(1)->isEnabled());
        QTest::keyClick(dim0, Qt::Key_Up);
        EXPECT_EQ(dialog.txtDataT()->text(), "DINT[13]");
        // After a step the whole number is selected, so the next digit typed replaces it.
        EXPECT_EQ(dim0->selectedText(), "13");
        QTest::mouseClick(dialog.spin(1)->upButton(), Qt::LeftButton);
        EXPECT_EQ(dialog.txtDataT()->text(), "DINT[1,13]");
        QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    });
    show("DINT");
}

// Only the box with the focus shows a text cursor: the numbers the rules
// select in the other boxes, open or greyed, leave none behind, so the
// student sees one place where a key types. Each box without the focus
// draws as a box of its own text that never had the focus.
TEST_F(SelectDataTypeWindow, OnlyTheFocusedDimensionBoxShowsACursor)
{
    dialogs.expectModal("ddlg", [](QDialog &window) {
        ddlg &dialog = asDialog(window);
        // Compares each unfocused box, pixel by pixel, with a fresh line edit given the same
        // parent, geometry, margins, palette, text and state. Any cursor or selection left behind
        // shows up as a difference.
        const auto noCursorOutsideTheFocus = [&](const char *step) {
            // Pending focus changes and repaints have to be done first, or the pictures would show
            // the state before the step.
            QApplication::processEvents();
            for (int n = 0; n < 3; ++n) {
                QLineEdit *box = dialog.txtDim(n);
                if (window.focusWidget() == box)
                    continue;
                QLineEdit plain(box->parentWidget());
                plain.setGeometry(box->geometry());
                plain.setTextMargins(box->textMargins());
                plain.setPalette(box->palette());
                plain.setText(box->text());
                // setText moves the cursor to the end, so the position is copied only after the
                // text.
                plain.setCursorPosition(box->cursorPosition());
                plain.setEnabled(box->isEnabled());
                plain.show();
                EXPECT_EQ(box->grab().toImage(), plain.grab().toImage()) << step << ": Dim " << n;
            }
        };
        noCursorOutsideTheFocus("opened");
        QTest::mouseClick(dialog.spin(0)->upButton(), Qt::LeftButton);
        // The comparison that follows means something only if the click had its effect and moved
        // the focus, so the script stops here otherwise.
        ASSERT_EQ(dialog.txtDataT()->text(), "DINT[1]");
        ASSERT_TRUE(dialog.txtDim(0)->hasFocus());
        noCursorOutsideTheFocus("Dim 0 up");
        QTest::mouseClick(dialog.spin(1)->upButton(), Qt::LeftButton);
        ASSERT_EQ(dialog.txtDataT()->text(), "DINT[1,1]");
        noCursorOutsideTheFocus("Dim 1 up");
        QTest::mouseClick(dialog.spin(0)->downButton(), Qt::LeftButton);
        QTest::mouseClick(dialog.spin(0)->downButton(), Qt::LeftButton);
        noCursorOutsideTheFocus("Dim 0 down to 0");
        QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    });
    show("DINT");
}

// With the default usage a plain DINT opens with Dim 0 ready for a number. For an output parameter
// the box and its spin buttons are both closed, so no array can be entered through them.
TEST_F(SelectDataTypeWindow, OutputParameterOpensWithDim0Closed)
{
    dialogs.expectModal("ddlg", [](QDialog &window) {
        ddlg &dialog = asDialog(window);
        EXPECT_FALSE(dialog.txtDim(0)->isEnabled());
        EXPECT_FALSE(dialog.spin(0)->isEnabled());
        QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    });
    show("DINT", TypeUsage::OutputParameter);
}

TEST_F(SelectDataTypeWindow, Screenshot)
{
    dialogs.expectModal("ddlg", [](QDialog &window) {
        ddlg &dialog = asDialog(window);
        // All three dimensions are given in the text, so all three boxes have to be open from the
        // start.
        for (int n = 0; n < 3; ++n)
            EXPECT_TRUE(dialog.txtDim(n)->isEnabled()) << n;
        EXPECT_EQ(dialog.txtDataT()->text(), "DINT[2,3,5]");
        const QImage shot = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QString path = QDir::current().filePath("select-data-type.png");
        EXPECT_TRUE(shot.save(path)) << path.toStdString();
        // Every second pixel in both directions is enough for this check: an empty picture would
        // give one colour, not four.
        QSet<QRgb> colours;
        for (int y = 0; y < shot.height(); y += 2)
            for (int x = 0; x < shot.width(); x += 2)
                colours.insert(shot.pixel(x, y));
        EXPECT_GE(colours.size(), 4) << "the picture is not blank";
        QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    });
    show("DINT[2,3,5]");
}

} // namespace

namespace {

// BOOL comes without a dimension, so only Dim 0 is open and the other two have to show the closed
// colour.
TEST_F(SelectDataTypeWindow, ClosedFieldsAreGreyed)
{
    dialogs.expectModal("ddlg", [](QDialog &window) {
        ddlg &dialog = asDialog(window);
        const QImage shot = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_TRUE(shot.save(QDir::current().filePath("select-data-type-closed.png")));
        // Samples a point six pixels in from the left edge at half height, inside the frame. mapTo
        // turns it into window coordinates, which are those of the picture.
        const auto inside = [&](QLineEdit *box) {
            return QColor(shot.pixel(box->mapTo(&window, QPoint(6, box->height() / 2))));
        };
        EXPECT_EQ(inside(dialog.txtDim(1)), QColor(200, 200, 200));
        EXPECT_EQ(inside(dialog.txtDim(2)), QColor(200, 200, 200));
        EXPECT_NE(inside(dialog.txtDim(0)), QColor(200, 200, 200));
        QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    });
    show("BOOL");
}

} // namespace
