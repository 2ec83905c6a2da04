// The Alias Selection picker driven by presses and keys on its grid.

#include "simulator/ladder/windows/tagpickerwindow/adlg.h"

#include "simulator/ladder/windows/tagpickerwindow/pickergrid.h"
#include "tests/simulator/tags/views/tagviewsfixture.h"

#include <QTableView>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

namespace varnholt::testing {
namespace {

using namespace varnholt::tagpicker;

class AdlgTest : public TagViewsFixture {
protected:
    // The grid row (from 0) of path in scope.
    static int rowOf(adlg &a, const QString &path, const QString &scope)
    {
        const auto &rows = a.tree().rows();
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].path == path && rows[i].scope == scope)
                return int(i);
        return -1;
    }
    // A press on the expander picture of the row's Name cell.
    static void pressPicture(adlg &a, int row)
    {
        const QRect cell = a.MSFlexGrid1->visualRect(a.MSFlexGrid1->model()->index(row, pickcol::Name));
        QTest::mouseClick(a.MSFlexGrid1->viewport(), Qt::LeftButton, {}, QPoint(cell.left() + 5, cell.center().y()));
    }
};

TEST_F(AdlgTest, APictureOpensOnePathInEveryScopeAndTheDeepestSaysWhyItStaysShut)
{
    PickerOpen open;
    adlg a(db, open, nullptr);
    a.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&a));
    const int program = rowOf(a, QStringLiteral("Counter"), kProg);
    ASSERT_GE(program, 0);
    pressPicture(a, program);
    EXPECT_EQ(clicked(0, QStringLiteral("Counter"), kProg), QStringLiteral("88"));
    EXPECT_EQ(clicked(0, QStringLiteral("Counter")), QStringLiteral("88")) << "the controller's Counter opens too";
    EXPECT_GE(rowOf(a, QStringLiteral("Counter.0"), kControllerScope), 0);
    EXPECT_EQ(a.tree().currentRow(), program + 1) << "the row pressed stays current";

    // Down to the fourth level: its row shows its picture, and a press on it
    // opens nothing and says why.
    for (const char *path : {"Deep", "Deep.A", "Deep.A.B", "Deep.A.B.C"})
        pressPicture(a, rowOf(a, QLatin1String(path), kControllerScope));
    const int deepest = rowOf(a, QStringLiteral("Deep.A.B.C.D"), kControllerScope);
    ASSERT_GE(deepest, 0);
    EXPECT_EQ(a.MSFlexGrid1->model()->index(deepest, pickcol::Name).data(kPickerPictureRole).toString(),
              QStringLiteral("PLUS20W"));
    const int rows = a.MSFlexGrid1->model()->rowCount();
    pressPicture(a, deepest);
    EXPECT_EQ(a.MSFlexGrid1->model()->rowCount(), rows);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("The bits of Deep.A.B.C.D are not listed here: type the bit after "
                                               "its name (Deep.A.B.C.D.0)."));
    a.close();
}

} // namespace
} // namespace varnholt::testing
