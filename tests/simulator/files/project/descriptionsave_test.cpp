// A description typed in Monitor Tags, with the project running or not, is
// in the file its save writes and back after the project is opened again;
// one the project cannot keep (a member of an instruction's tag, whose
// description every open takes from its parameter) is refused where it is
// typed, with the reason, and nothing of it is stored.

#include "tests/simulator/files/project/roundtripfixture.h"

#include "platform/controls/flexgrid.h"
#include "simulator/editing/windows/monitortags/fvwindow.h"
#include "simulator/tags/views/fillmodel.h"
#include "simulator/tags/db/schema.h"
#include "tests/support/projectfixture.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

namespace varnholt::testing {
namespace {

const QDateTime kNow(QDate(2026, 12, 16), QTime(9, 30, 5));

class DescriptionSave : public ProjectRoundTrip {
protected:
    DescriptionSave() : ProjectRoundTrip(QStringLiteral("NoData"), kNow) {}

    // The description stored for path in the controller's tags.
    static QString stored(Simulator &sim, const QString &path)
    {
        for (int level = 0; level <= 4; ++level) {
            const TagTable &t = tagTable(level);
            const platform::db::Rows rows = sim.conn.query(
                QStringLiteral("SELECT %1 AS d FROM %2 WHERE %3 = ?1 AND %4 = ?2")
                    .arg(t.column(u"Description"), t.table, t.pathColumn, t.column(u"ProgName")),
                {path, kControllerScope});
            if (rows && !rows.empty())
                return rows.rows.front()[u"d"];
        }
        return QStringLiteral("<no row>");
    }
};

int rowOf(MonitorTagsView &v, const QString &path)
{
    for (int r = 1; r < v.monitorGrid->Rows(); ++r)
        if (v.monitorGrid->TextMatrix(r, fvcol::Name).trimmed() == path)
            return r;
    return -1;
}

// The point of the grid's cell, in the view, a few pixels into it.
QPoint cellPoint(MonitorTagsView &v, int row, int col, int intoCell)
{
    platform::FlexGrid &g = *v.monitorGrid;
    return g.viewport()->mapTo(&v, QPoint(platform::FlexGrid::toPixels(g.ColPos(col)) + intoCell,
                                          platform::FlexGrid::toPixels(g.RowPos(row)) + 9));
}

// A row's plus picture clicked, so its members show.
void expand(MonitorTagsView &v, const QString &path)
{
    const int r = rowOf(v, path);
    ASSERT_GT(r, 0) << path.toStdString();
    platform::FlexGrid &g = *v.monitorGrid;
    g.setRow(r);
    g.setCol(fvcol::Name);
    const int width = g.CellPicture().width();
    ASSERT_GT(width, 0) << path.toStdString() << " shows no picture";
    QTest::mouseClick(v.windowHandle(), Qt::LeftButton, {}, cellPoint(v, r, fvcol::Name, width - 4));
    QCoreApplication::processEvents();
}

// The Description cell of path clicked, its text replaced by typing and
// ended with the two Enters the editor takes (the first breaks the line).
void typeDescription(MonitorTagsView &v, const QString &path, const QString &text)
{
    const int r = rowOf(v, path);
    ASSERT_GT(r, 0) << path.toStdString();
    QTest::mouseClick(v.windowHandle(), Qt::LeftButton, {}, cellPoint(v, r, fvcol::Description, 20));
    QCoreApplication::processEvents();
    ASSERT_FALSE(v.txtDescription->isHidden()) << "no description editor on " << path.toStdString();
    QTest::keyClick(v.txtDescription, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(v.txtDescription, text);
    QTest::keyClick(v.txtDescription, Qt::Key_Return);
    QTest::keyClick(v.txtDescription, Qt::Key_Return);
    QCoreApplication::processEvents();
}

TEST_F(DescriptionSave, TypedDescriptionsAreSavedAndReopenedOrRefusedWhereTyped)
{
    for (const bool online : {false, true}) {
        SCOPED_TRACE(online ? "Online" : "Offline");
        auto p = std::make_unique<RoundTripProject>();
        open(*p, projectFixture(QStringLiteral("keeps/instances_without_data.V5X")));
        if (HasFatalFailure())
            return;
        p->sim.ScanningIsOn = online;
        const QString memberBefore = stored(p->sim, QStringLiteral("S1.In"));
        {
            MonitorTagsView v(p->sim);
            v.resize(1100, 600);
            v.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&v));
            expand(v, QStringLiteral("P"));
            expand(v, QStringLiteral("S1"));

            // A base tag's and a structure member's descriptions are stored.
            typeDescription(v, QStringLiteral("Raw"), QStringLiteral("Raw count"));
            typeDescription(v, QStringLiteral("P.X"), QStringLiteral("Position across"));
            EXPECT_EQ(stored(p->sim, QStringLiteral("Raw")).trimmed(), QStringLiteral("Raw count"));
            EXPECT_FALSE(stored(p->sim, QStringLiteral("Raw")).contains(u'\r')) << "a line break is a line feed";

            // An instruction's member is refused, by a direct edit and by Replace.
            const QString refusal = QStringLiteral(
                "The description of S1.In was not changed: a member of S1 shows the description of the parameter In "
                "of the Add-On Instruction Scale, which every open gives it again. Change it in the definition of "
                "Scale.");
            dialogs.expectBox(platform::kAppTitle, refusal);
            typeDescription(v, QStringLiteral("S1.In"), QStringLiteral("EditedDirect"));
            EXPECT_EQ(stored(p->sim, QStringLiteral("S1.In")), memberBefore);
            const int inRow = rowOf(v, QStringLiteral("S1.In"));
            ASSERT_GT(inRow, 0);
            EXPECT_FALSE(v.monitorGrid->TextMatrix(inRow, fvcol::Description).contains(u"EditedDirect"));

            dialogs.expectBox(platform::kAppTitle, refusal);
            v.monitorGrid->setRow(inRow);
            v.monitorGrid->setCol(fvcol::Description);
            v.txtSearch->setText(QStringLiteral("Shuts and opens"));
            v.monitorGrid->setText(QStringLiteral("Shuts and opens"));
            EXPECT_EQ(v.ReplaceWith(), ReplaceOutcome::Refused);
            EXPECT_EQ(stored(p->sim, QStringLiteral("S1.In")), memberBefore);
        }

        // The save reads its file back as the project it saved.
        const QByteArray saved = save(*p, QStringLiteral("Saved.V5X"));
        EXPECT_TRUE(saved.contains("Raw count")) << saved.toStdString();
        EXPECT_TRUE(saved.contains("Position across"));
        EXPECT_FALSE(saved.contains("EditedDirect"));
        EXPECT_FALSE(saved.contains("Shuts and opens"));

        RoundTripProject again;
        open(again, folder.filePath(QStringLiteral("Saved.V5X")));
        EXPECT_EQ(stored(again.sim, QStringLiteral("Raw")).trimmed(), QStringLiteral("Raw count"));
        EXPECT_EQ(stored(again.sim, QStringLiteral("P.X")).trimmed(), QStringLiteral("Position across"));
        EXPECT_EQ(stored(again.sim, QStringLiteral("S1.In")), memberBefore);
    }
}

} // namespace
} // namespace varnholt::testing
