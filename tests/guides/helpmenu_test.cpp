// The guides the build writes into the program folder open from the Help
// menu of the built program, through the desktop's opener.

#include "platform/dialogs/qtdialogs.h"
#include "simulator/app/mainwindow/frmvarnholt.h"
#include "simulator/app/mainwindow/mainmenuswindow.h"
#include "simulator/state/simulator.h"
#include "tests/support/scripteddialogs.h"

#include <QAction>
#include <QFile>
#include <QProcess>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// The pages pdfinfo counts; 0 when it cannot read the file.
int pagesOf(const QString &path)
{
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {path});
    if (!info.waitForFinished(30000) || info.exitCode() != 0)
        return 0;
    for (const QString &line : QString::fromUtf8(info.readAllStandardOutput()).split(u'\n'))
        if (line.startsWith(QLatin1String("Pages:")))
            return line.mid(6).trimmed().toInt();
    return 0;
}

TEST(HelpMenuGuides, EachGuideItemOpensTheBuiltGuideOfTheProgramFolder)
{
    const QString folder = QStringLiteral(VARNHOLT_PROGRAM_FOLDER);
    varnholt::Simulator sim;
    varnholt::frmVarnholt window(sim);
    testsupport::ScriptedDialogs scripted;
    platform::QtDialogProvider provider;
    provider.setProgramFolder(folder);
    QList<QUrl> opened;
    provider.setUrlOpener([&opened](const QUrl &url) {
        opened.append(url);
        return true;
    });
    const struct {
        int item;
        const char *caption;
        const char *file;
        int fewestPages;
    } guides[] = {
        {3, "REZuzer 5000 Instruction Set", "REZuzer5000.pdf", 30},
        {4, "Varnholt User Guide", "VarnholtUserGuide.pdf", 15},
    };
    for (const auto &g : guides) {
        SCOPED_TRACE(g.file);
        QAction *item = window.mainMenus().item(QStringLiteral("mnu_Help"), g.item);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->text(), QString::fromUtf8(g.caption));
        // The menu asks the desktop for the document by name; the program's
        // own provider finds it in the program folder and hands it to the
        // opener. A guide it could not find would be told in a box, which
        // the scripted dialogs do not expect.
        const int asked = int(scripted.documentRequests().size());
        item->trigger();
        ASSERT_EQ(scripted.documentRequests().size(), asked + 1);
        opened.clear();
        provider.openDocument(scripted.documentRequests().last(), &window);
        scripted.verifyAllShown();
        ASSERT_EQ(opened.size(), 1);
        const QString path = folder + u'/' + QString::fromUtf8(g.file);
        EXPECT_EQ(opened.at(0), QUrl::fromLocalFile(path));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.read(5) == "%PDF-");
        EXPECT_GE(pagesOf(path), g.fewestPages);
    }
}

} // namespace
