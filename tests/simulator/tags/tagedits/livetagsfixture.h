#pragma once
// The tag views' fixture, copied into a database file the simulator's
// connection opens, with the tags registered in the running program's tables:
// what the Monitor Tags edits write through and read back.

#include "simulator/tags/views/fillmodel.h"
#include "simulator/tags/values/tagtables.h"
#include "simulator/tags/values/valueaccess.h"
#include "tests/simulator/tags/views/tagviewsfixture.h"
#include "tests/support/tempfolder.h"

namespace varnholt::testing {

class LiveTagsFixture : public TagViewsFixture {
protected:
    void SetUp() override
    {
        TagViewsFixture::SetUp();
        base(kControllerScope, "Small", "SINT", "3", "Decimal");
        base(kControllerScope, "Hexy", "DINT", "255", "Hex");
        const QString path = m_folder.filePath("Tags.mdb");
        ASSERT_TRUE(db.vacuumInto(path));
        db.close();
        ASSERT_TRUE(db.open(path));
        ASSERT_TRUE(sim.conn.open(path));
        registerLive();
    }

    // The running program's tables, afresh.
    void registerLive()
    {
        ResetTagTables(sim.Tags);
        sim.ScanningIsOn = true;
        for (const auto &[name, type, value] : std::vector<std::tuple<const char *, const char *, const char *>>{
                 {"Counter", "DINT", "5"}, {"Small", "SINT", "3"}, {"Hexy", "DINT", "255"}, {"real1", "REAL", "1.5"},
                 {"Arr", "DINT[3]", "0"}}) {
            AddToListOfDTs(sim.Tags, QString::fromLatin1(name), QString::fromLatin1(type));
            ASSERT_TRUE(AddArrayTag(sim.Tags, QString::fromLatin1(name), QString::fromLatin1(value)));
        }
    }

    QString live(const QString &tag)
    {
        QString t = tag;
        return LookUpVal(sim, t);
    }

    testsupport::TempFolder m_folder;
    Simulator sim;
};

} // namespace varnholt::testing
