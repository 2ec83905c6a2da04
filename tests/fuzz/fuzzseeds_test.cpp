// The fuzz targets' checks over their seeds and every fixture of their
// kind, in every test run: each project file the open takes saves, and its
// saved file opens as the same project and saves to the same bytes; each
// .RSL text project and each component file the import takes does the same
// in the project it lands in. A seed added to tests/fuzz/seeds is covered at
// once, so a shape the fuzzing found stays found.

#include "tests/fuzz/fuzzchecks.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>

namespace varnholt {
namespace {

QString source(const QString &relative) { return QStringLiteral(VARNHOLT_SOURCE_FOLDER "/") + relative; }

// Every file under the folders (their subfolders too) whose name ends in one
// of the suffixes, case ignored, in name order.
QStringList filesUnder(const QStringList &folders, const QStringList &suffixes)
{
    QStringList out;
    for (const QString &folder : folders) {
        QDirIterator it(source(folder), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            for (const QString &suffix : suffixes)
                if (path.endsWith(suffix, Qt::CaseInsensitive))
                    out << path;
        }
    }
    out.sort();
    return out;
}

void checkEach(const QStringList &files, const std::function<QString(const QByteArray &)> &check)
{
    ASSERT_FALSE(files.isEmpty());
    for (const QString &path : files) {
        SCOPED_TRACE(path.toStdString());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString broke = check(f.readAll());
        EXPECT_TRUE(broke.isEmpty()) << broke.toStdString();
    }
}

TEST(FuzzSeeds, EveryProjectFileTheOpenTakesSavesAndOpensAgainAsTheSameProject)
{
    checkEach(filesUnder({u"tests/fuzz/seeds/project"_qs, u"tests/fixtures/projects"_qs, u"tests/fixtures/aoi"_qs,
                          u"tests/fixtures/saving"_qs, u"labs"_qs},
                         {u".V5X"_qs, u".L5X"_qs}),
              fuzz::checkProjectFile);
}

TEST(FuzzSeeds, EveryTextProjectTheImportTakesSavesAndOpensAgain)
{
    checkEach(filesUnder({u"tests/fuzz/seeds/rsl"_qs, u"tests/fixtures/rsl"_qs}, {u".RSL"_qs}), fuzz::checkRslFile);
}

TEST(FuzzSeeds, EveryComponentTheImportTakesLeavesAProjectThatSavesAndOpensAgain)
{
    checkEach(filesUnder({u"tests/fuzz/seeds/component"_qs, u"tests/fixtures/l5x"_qs}, {u".L5X"_qs, u".V5X"_qs}),
              fuzz::checkComponentFile);
}

} // namespace
} // namespace varnholt
