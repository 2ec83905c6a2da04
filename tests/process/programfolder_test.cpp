// The built programs as the simulator finds them: the world programs are
// started from the simulator's own folder by name, and its help is read
// from beside it. A program built anywhere else cannot be started by
// I/O Worlds; help left behind leaves every Help button telling the
// student the page is missing.

#include "platform/dialogs/help.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

QDir programFolder()
{
    return QFileInfo(QStringLiteral(VARNHOLT_PROGRAM)).absoluteDir();
}

TEST(ProgramFolder, EveryProgramStandsInTheBinFolderOfTheBuildTree)
{
    EXPECT_EQ(programFolder().dirName(), QStringLiteral("bin"));
    for (const char *name : {"varnholt", "pressureloop"}) {
        const QFileInfo program(programFolder().filePath(QString::fromLatin1(name)));
        EXPECT_TRUE(program.isFile() && program.isExecutable()) << name << " is not in " << programFolder().path().toStdString();
    }
}

TEST(ProgramFolder, HelpIsCopiedBesideTheSimulator)
{
    EXPECT_TRUE(programFolder().exists(QStringLiteral("DURoduv.ch2")));
    const platform::HelpTarget page =
        platform::resolveHelp(programFolder().path(), QStringLiteral("DURoduv.chm"),
                              QStringLiteral("REZuzer_5000_Software_Instruction_Set.htm"), 0);
    EXPECT_FALSE(page.path.isEmpty()) << page.message.toStdString();
}

} // namespace
