// The program's instruction table: each mnemonic one row, found by its
// stored spelling, with an executor. A second row for a mnemonic would
// shadow the first one without a word.

#include "simulator/ladder/executors/instructiontable.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace varnholt::testing {
namespace {

TEST(InstructionTable, EveryMnemonicHasOneRow)
{
    const InstructionTable table = makeInstructionTable();
    std::set<std::string> seen;
    for (const InstructionInfo &row : instructionRows()) {
        const QString mnemonic = QLatin1String(row.mnemonic);
        EXPECT_TRUE(seen.insert(canonicalMnemonic(mnemonic).toStdString()).second) << row.mnemonic << " twice";
        EXPECT_NE(row.exec, nullptr) << row.mnemonic;
        EXPECT_EQ(table.find(mnemonic), &row) << row.mnemonic;
    }
    EXPECT_NE(table.find(QLatin1String(kAOICallEntry)), nullptr);
    EXPECT_EQ(table.find(QStringLiteral("MSG")), nullptr);
}

} // namespace
} // namespace varnholt::testing
