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

#include <vector>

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

// The data gives some members or elements only (D.O.X of D; in the array
// Q, Q[0].Arr[0].X and Q[2].Arr[1].X): the others are shown too, in their
// types' radixes, with the default the save writes for them.
TEST_F(MembersLeftOut, MonitorTagsShowsEveryMemberOfThePartlyGivenTag)
{
    struct Shown {
        const char *path;
        const char *style;
        const char *value;
    };
    const struct {
        const char *fixture;
        std::vector<const char *> opened;
        std::vector<Shown> rows;
    } cases[] = {
        {"keeps/nested_member_radix.V5X",
         {"D", "D.O"},
         {{"D.O", "", "{...}"},
          {"D.O.X", "Decimal", "1"},
          {"D.O.Y", "Hex", "16#0000"},
          {"D.K", "Octal", "8#00_000_000_000"}}},
        {"keeps/partial_struct_arrays.V5X",
         {"Q", "Q[0]", "Q[0].Arr", "Q[0].Arr[0]", "Q[0].Arr[1]", "Q[2]", "Q[2].Arr", "Q[2].Arr[1]"},
         {{"Q[0].Arr[0].X", "Decimal", "40"},
          {"Q[0].Arr[0].R", "Float", "0.0"},
          {"Q[0].Arr[1].X", "Decimal", "0"},
          {"Q[2].Arr[0]", "", "{...}"},
          {"Q[2].Arr[1].X", "Decimal", "42"},
          {"Q[2].Arr[1].R", "Float", "0.0"}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fixture);
        RoundTripProject p;
        open(p, projectFixture(QString::fromLatin1(c.fixture)));
        if (HasFatalFailure())
            return;
        MonitorTagsView v(p.sim);
        v.resize(1100, 600);
        v.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&v));
        for (const char *path : c.opened) {
            expand(v, QString::fromLatin1(path));
            if (HasFatalFailure())
                return;
        }
        for (const Shown &m : c.rows) {
            SCOPED_TRACE(m.path);
            const int r = rowOf(v, QString::fromLatin1(m.path));
            if (r < 1) {
                ADD_FAILURE() << "no row";
                continue;
            }
            EXPECT_EQ(v.monitorGrid->TextMatrix(r, fvcol::Style).trimmed(), QString::fromLatin1(m.style));
            EXPECT_EQ(v.monitorGrid->TextMatrix(r, fvcol::Value).trimmed(), QString::fromLatin1(m.value));
        }
    }
}

} // namespace
} // namespace varnholt::testing
