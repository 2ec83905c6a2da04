// A structured tag whose data gives some of its members only: Monitor Tags
// shows every member its data type has, as the save writes them, each left
// out with its type's default in its type's radix.

#include "tests/simulator/files/project/roundtripfixture.h"

#include "platform/controls/flexgrid.h"
#include "simulator/editing/windows/monitortags/fvwindow.h"
#include "simulator/tags/views/fillmodel.h"
#include "tests/support/projectfixture.h"

#include <QCoreApplication>
#include <QTest>

namespace varnholt::testing {
namespace {

const QDateTime kNow(QDate(2027, 1, 2), QTime(11, 0, 0));

class MembersLeftOut : public ProjectRoundTrip {
protected:
    MembersLeftOut() : ProjectRoundTrip(QStringLiteral("NestedRadix"), kNow) {}
};

int rowOf(MonitorTagsView &v, const QString &path)
{
    for (int r = 1; r < v.monitorGrid->Rows(); ++r)
        if (v.monitorGrid->TextMatrix(r, fvcol::Name).trimmed() == path)
            return r;
    return -1;
}

// A row's plus picture clicked with the mouse, so its members show.
void expand(MonitorTagsView &v, const QString &path)
{
    const int r = rowOf(v, path);
    ASSERT_GT(r, 0) << path.toStdString();
    platform::FlexGrid &g = *v.monitorGrid;
    g.setRow(r);
    g.setCol(fvcol::Name);
    const int width = g.CellPicture().width();
    ASSERT_GT(width, 0) << path.toStdString() << " shows no plus";
    const QPoint at = g.viewport()->mapTo(&v, QPoint(platform::FlexGrid::toPixels(g.ColPos(fvcol::Name)) + width - 4,
                                                     platform::FlexGrid::toPixels(g.RowPos(r)) + 9));
    QTest::mouseClick(v.windowHandle(), Qt::LeftButton, {}, at);
    QCoreApplication::processEvents();
}

// The file gives D.O.X only: D.O.Y and D.K are shown too, in their types'
// radixes, with the default the save writes for them.
TEST_F(MembersLeftOut, MonitorTagsShowsEveryMemberOfThePartlyGivenTag)
{
    RoundTripProject p;
    open(p, projectFixture(QStringLiteral("keeps/nested_member_radix.V5X")));
    if (HasFatalFailure())
        return;
    MonitorTagsView v(p.sim);
    v.resize(1100, 600);
    v.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&v));
    expand(v, QStringLiteral("D"));
    expand(v, QStringLiteral("D.O"));

    const struct {
        const char *path;
        const char *style;
    } members[] = {{"D.O", ""}, {"D.O.X", "Decimal"}, {"D.O.Y", "Hex"}, {"D.K", "Octal"}};
    for (const auto &m : members) {
        SCOPED_TRACE(m.path);
        const int r = rowOf(v, QString::fromLatin1(m.path));
        ASSERT_GT(r, 0) << "no row";
        EXPECT_EQ(v.monitorGrid->TextMatrix(r, fvcol::Style).trimmed(), QString::fromLatin1(m.style));
    }
    EXPECT_EQ(v.monitorGrid->TextMatrix(rowOf(v, QStringLiteral("D.O.X")), fvcol::Value).trimmed(), QStringLiteral("1"));
    EXPECT_EQ(v.monitorGrid->TextMatrix(rowOf(v, QStringLiteral("D.O.Y")), fvcol::Value).trimmed(), QStringLiteral("16#0000"));
    EXPECT_EQ(v.monitorGrid->TextMatrix(rowOf(v, QStringLiteral("D.K")), fvcol::Value).trimmed(), QStringLiteral("8#00_000_000_000"));
}

} // namespace
} // namespace varnholt::testing
