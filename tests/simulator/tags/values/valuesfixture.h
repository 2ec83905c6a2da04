#pragma once
// A simulator with a few tags registered in its in-memory tables.

#include "simulator/state/simulator.h"
#include "simulator/tags/values/symbols.h"
#include "simulator/tags/values/tagtables.h"
#include "tests/support/tagdbfixture.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <ostream>

inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace varnholt::testing {

class ValuesFixture : public ::testing::Test {
protected:
    ValuesFixture() { ResetTagTables(sim.Tags); }

    // Registers a tag (type and value entry) in the tables' current scope.
    void tag(const QString &name, const QString &type, const QString &value = QStringLiteral("0"))
    {
        AddToListOfDTs(sim.Tags, name, type);
        ASSERT_TRUE(AddArrayTag(sim.Tags, name, value)) << name.toStdString();
    }

    void timer(const QString &name, int pre, int acc)
    {
        AddToListOfDTs(sim.Tags, name, QStringLiteral("TIMER"));
        ASSERT_TRUE(AddToT4C5R6(sim.Tags, name, QStringLiteral("TIMER"), QString()));
        ASSERT_TRUE(AddToT4C5R6(sim.Tags, name + ".PRE", QStringLiteral("DINT"), QString::number(pre)));
        ASSERT_TRUE(AddToT4C5R6(sim.Tags, name + ".ACC", QStringLiteral("DINT"), QString::number(acc)));
        for (const char *m : {".EN", ".TT", ".DN"})
            ASSERT_TRUE(AddToT4C5R6(sim.Tags, name + m, QStringLiteral("BOOL"), QStringLiteral("0")));
    }

    void alias(const QString &aliasName, QString target) { SetSymbol(sim.Tags.Symbols, target, aliasName); }

    QString read(QString text) { return LookUpValText(text); }
    QString LookUpValText(QString &text);

    Simulator sim;
};

// A tag database file that the fixture's db and the simulator's connection
// both open, for code that reads and writes through the simulator.
class SimulatorDbFixture : public TagDbFixture {
protected:
    void SetUp() override
    {
        const QString path = m_folder.filePath("Tags.mdb");
        ASSERT_TRUE(db.open(path));
        ASSERT_TRUE(createTagSchema(db));
        ASSERT_TRUE(sim.conn.open(path));
        ResetTagTables(sim.Tags);
    }

    testsupport::TempFolder m_folder;
    Simulator sim;
};

} // namespace varnholt::testing
