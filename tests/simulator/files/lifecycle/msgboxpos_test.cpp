#include "simulator/state/prompts/msgboxpos.h"
#include "simulator/files/lifecycle/projectlifecycle.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace varnholt {
namespace {

using platform::MsgButtons;
using platform::MsgIcon;

TEST(MsgBoxPos, PlacesTheBoxAtAnOffsetOrCentredOnItsOwner)
{
    QWidget owner;
    const auto offset = msgBoxPosRequest("Save?", MsgButtons::YesNo, MsgIcon::Question, {}, &owner);
    EXPECT_EQ(offset.title, u"Varnholt");
    EXPECT_EQ(offset.owner, &owner);
    EXPECT_EQ(offset.offsetX, 100);
    EXPECT_EQ(offset.offsetY, 80);
    EXPECT_TRUE(offset.foreground);

    const auto centred = msgBoxPosRequest("Save?", MsgButtons::OK, MsgIcon::None, "Title", &owner, BoxAxis::center(), {80});
    EXPECT_FALSE(centred.offsetX.has_value());
    EXPECT_EQ(centred.offsetY, 80);

    // Without an owner the box goes where the system puts it.
    const auto plain = msgBoxPosRequest("Save?", MsgButtons::OK, MsgIcon::None, {}, nullptr);
    EXPECT_FALSE(plain.offsetX.has_value());
    EXPECT_EQ(plain.owner, nullptr);
}

TEST(UnloadAllForms, ListsTheSecondaryWindowsOnly)
{
    const QStringList &names = unloadAllFormsList();
    EXPECT_EQ(names.size(), 91);
    EXPECT_EQ(names.first(), u"adlg");
    EXPECT_EQ(names.last(), u"Showdlg");
    QStringList unique = names;
    EXPECT_EQ(unique.removeDuplicates(), 0);
    for (const char *kept : {"frmVarnholt", "frmCOTree", "et", "fv", "frmIO", "frmFileN"})
        EXPECT_FALSE(names.contains(QLatin1String(kept))) << kept;
}

} // namespace
} // namespace varnholt
