// Controller Properties: what it shows, what OK stores and what every other
// way out leaves alone.

#include "simulator/app/mainwindow/controllerprops.h"
#include "simulator/app/mainwindow/frmcontrprops.h"

#include "platform/forms/formregistry.h"
#include "simulator/state/simulator.h"
#include "tests/support/scripteddialogs.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace varnholt {
namespace {

// The project is set up directly in sim, with no file loaded. The registry keeps the dialog
// between calls, so tests ask it whether the form is still loaded, and it is declared after sim so
// that it is destroyed first.
class ControllerProperties : public ::testing::Test {
protected:
    void SetUp() override
    {
        sim.ProjectName = QStringLiteral("Mixer");
        sim.ProjFileName = QStringLiteral("Mixer.V5X");
        sim.ProjFilePath = QStringLiteral("/home/student/Ladders/Mixer.V5X");
        sim.ProjectHeader.Description = QStringLiteral("Batch mixer\nline 2");
        sim.ProjectHeader.ProjectCreationDate = QStringLiteral("Thu Dec 17 22:13:14 2026");
        sim.ProjectHeader.LastModifiedDate = QStringLiteral("Fri Dec 18 08:01:02 2026");
    }
    // The reference is good until the form is closed and deleteUnloaded() has run; after that,
    // call open() again.
    frmContrProps &open() { return showControllerProperties(forms, sim, nullptr); }

    testsupport::ScriptedDialogs dialogs;
    Simulator sim;
    platform::FormRegistry forms;
};

TEST_F(ControllerProperties, ShowsTheProjectAndSavesAPicture)
{
    frmContrProps &w = open();
    EXPECT_EQ(w.windowTitle(), u"Controller Properties");
    EXPECT_EQ(w.lblContrName->text(), u"Mixer");
    EXPECT_EQ(w.lblFileName->text(), u"Mixer.V5X");
    EXPECT_EQ(w.txtFilePath->text(), sim.ProjFilePath);
    EXPECT_TRUE(w.txtFilePath->isReadOnly());
    EXPECT_EQ(w.lblFileCr->text(), sim.ProjectHeader.ProjectCreationDate);
    EXPECT_EQ(w.lblFileEd->text(), sim.ProjectHeader.LastModifiedDate);
    EXPECT_EQ(w.txtContrDesc->document()->blockCount(), 2); // a bare line feed shows as two lines
    ASSERT_TRUE(w.grab().save(QDir::current().filePath(QStringLiteral("controllerproperties.png"))));
    w.cmdHelp->click();
    ASSERT_EQ(dialogs.helpRequests().size(), 1);
    EXPECT_EQ(dialogs.helpRequests()[0].topic, u"ru5000/Edit_Controller_Properties.htm");
}

// The spot that closes the dialog is a place on the face, not a button of
// its own: the window's title bar has the only close box, and the face
// there shows nothing but its ground.
TEST_F(ControllerProperties, TheCloseSpotShowsNoSecondCloseButton)
{
    frmContrProps &w = open();
    auto *face = w.findChild<QWidget *>(QStringLiteral("picContrProps"));
    ASSERT_NE(face, nullptr);
    const QImage shown = face->grab().toImage();
    // QRect's right() and bottom() are inclusive, here 549 and 20, so the loops with <= visit
    // exactly 30 by 17 pixels.
    const QRect spot(520, 4, 30, 17);
    int marked = 0;
    for (int y = spot.top(); y <= spot.bottom(); ++y)
        for (int x = spot.left(); x <= spot.right(); ++x)
            marked += shown.pixelColor(x, y) != QColor(240, 240, 240);
    EXPECT_EQ(marked, 0);
}

TEST_F(ControllerProperties, LineFeedsSurviveOpenAndOkCyclesAndOnlyARealEditMarksTheProject)
{
    // One text has a bare line feed and the other a CR LF. The editor shows neither with a
    // carriage return, yet OK must leave each stored text exactly as it was.
    for (const QString &stored : {QStringLiteral("Batch mixer\nline 2"), QStringLiteral("Read with\r\nCR LF")}) {
        sim.ProjectHeader.Description = stored;
        // Repeating the cycle shows damage that builds up, such as one more carriage return with
        // each OK.
        for (int cycle = 0; cycle < 3; ++cycle) {
            frmContrProps &w = open();
            EXPECT_FALSE(w.txtContrDesc->toPlainText().contains(u'\r'));
            EXPECT_EQ(w.txtContrDesc->document()->blockCount(), 2);
            w.cmdContrPrOK->click();
            // Frees the closed form, so that the next open() begins again from the stored
            // description.
            forms.deleteUnloaded();
            EXPECT_EQ(sim.ProjectHeader.Description, stored) << cycle; // no carriage return added
        }
        // The flag is not reset between the two texts, so this covers every cycle so far. It has
        // to come before the real edit below, which sets it.
        EXPECT_FALSE(sim.FileChgd) << "an untouched description is no change";
    }
    frmContrProps &w = open();
    w.txtContrDesc->setPlainText(QStringLiteral("Edited\nagain"));
    w.cmdContrPrOK->click();
    EXPECT_EQ(sim.ProjectHeader.Description, u"Edited\nagain");
    EXPECT_TRUE(sim.FileChgd);
}

TEST_F(ControllerProperties, CancelEscapeAndTheCloseSpotStoreNothing)
{
    const QString stored = sim.ProjectHeader.Description;
    // The spot begins at x 520 and spans y 4 to 20. The press at (530, 10) is inside it, (530, 30)
    // is below it, and (519, 10) misses it by a single pixel.
    const struct {
        const char *way;
        QPoint press; // on the face; (-1, -1) for the other ways
        bool closes;
    } cases[] = {{"Cancel", {-1, -1}, true}, {"Escape", {-1, -1}, true}, {"spot", {530, 10}, true},
                 {"below the spot", {530, 30}, false}, {"left of the spot", {519, 10}, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.way);
        frmContrProps &w = open();
        // Text that differs from the stored description makes an unwanted store visible in the
        // checks below.
        w.txtContrDesc->setPlainText(QStringLiteral("Not to be kept"));
        // Escape is sent to the description box, where a user would be typing, so the box must not
        // swallow it. The remaining ways send only a mouse press, so the spot has to act on the
        // press without waiting for a release.
        if (QByteArray(c.way) == "Cancel")
            w.cmdContrPrCxl->click();
        else if (QByteArray(c.way) == "Escape")
            QTest::keyClick(w.txtContrDesc, Qt::Key_Escape);
        else
            QTest::mousePress(w.picContrProps, Qt::LeftButton, {}, c.press);
        EXPECT_EQ(forms.isLoaded(QStringLiteral("frmContrProps")), !c.closes);
        EXPECT_EQ(sim.ProjectHeader.Description, stored);
        EXPECT_FALSE(sim.FileChgd);
        // A near miss leaves the dialog open with its edit. It is closed here, after the checks,
        // because another open() would otherwise hand back this same window.
        if (!c.closes)
            w.close();
        forms.deleteUnloaded();
    }
}

TEST_F(ControllerProperties, AnEditSurvivesAnotherOpeningWhileTheDialogIsOpen)
{
    frmContrProps &w = open();
    w.txtContrDesc->setPlainText(QStringLiteral("Half typed"));
    w.activateWindow();
    // Equal addresses show that the second opening returns the existing form. The text check after
    // it shows that the form was not filled again from sim, which would have wiped out the
    // half-typed edit.
    EXPECT_EQ(&open(), &w);
    EXPECT_EQ(w.txtContrDesc->toPlainText(), u"Half typed");
}

} // namespace
} // namespace varnholt
