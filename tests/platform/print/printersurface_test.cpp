// The page surface over a recording page backend: page breaks, page
// numbers, print columns, jobs and failures, checked call by call.

#include "platform/gfx/recordingbackend.h"
#include "platform/print/printersurface.h"
#include "tests/support/scripteddialogs.h"

#include <gtest/gtest.h>

#include <cmath>

using platform::LineEnd;
using platform::PrinterSurface;
using platform::RecordingBackend;

namespace {

// A 600 dpi page with a printable area of 4800 x 1000 pixels.
class PrinterSurfaceTest : public ::testing::Test {
protected:
    PrinterSurfaceTest()
    {
        auto backend = std::make_unique<RecordingBackend>(QSize(4800, 1000), 600.0, 1100.0);
        m_log = backend.get();
        m_printer = std::make_unique<PrinterSurface>(std::move(backend));
        m_printer->setFont({QStringLiteral("Arial"), 10, 400, false});
    }

    QStringList calls() const { return m_log->calls(); }
    // The calls that put text down, as "x,y text".
    QStringList texts() const
    {
        QStringList out;
        for (const QString &c : m_log->calls()) {
            if (c.startsWith(QStringLiteral("text ")))
                out << c.section(QLatin1Char(' '), 1, 1) + QLatin1Char(' ') + c.section(QLatin1Char('"'), 1, 1);
            else if (c.startsWith(QStringLiteral("newpage")) || c == QStringLiteral("endjob"))
                out << c;
        }
        return out;
    }
    int column(int n) const { return int(std::floor((n - 1) * m_printer->averageCharWidth() + 0.5)); }

    RecordingBackend *m_log = nullptr;
    std::unique_ptr<PrinterSurface> m_printer;
};

} // namespace

TEST_F(PrinterSurfaceTest, PrintColumnsLineUpAndAPassedColumnContinuesOnTheNextLine)
{
    PrinterSurface &p = *m_printer;
    const int line = int(p.TextHeight("X"));
    p.print("Name", LineEnd::No);
    p.tab(32);
    p.print("Value", LineEnd::No);
    p.tab(64);
    p.print("Data Type");
    p.print("A_tag_name_that_is_far_too_long_for_its_column", LineEnd::No);
    p.tab(32);
    p.print("0", LineEnd::No);
    p.tab(64);
    p.print("DINT");
    EXPECT_EQ(texts(), QStringList({
                           QStringLiteral("0,0 Name"),
                           QStringLiteral("%1,0 Value").arg(column(32)),
                           QStringLiteral("%1,0 Data Type").arg(column(64)),
                           QStringLiteral("0,%1 A_tag_name_that_is_far_too_long_for_its_column").arg(line),
                           QStringLiteral("%1,%2 0").arg(column(32)).arg(2 * line),
                           QStringLiteral("%1,%2 DINT").arg(column(64)).arg(2 * line),
                       }));
}

TEST_F(PrinterSurfaceTest, TextBelowThePageBottomStartsAPageOfItsOwnAtTheSameColumn)
{
    PrinterSurface &p = *m_printer;
    const int line = int(p.TextHeight("X"));
    const int perPage = 1000 / line;
    for (int i = 1; i <= perPage; ++i)
        p.print(QStringLiteral("Row %1").arg(i));
    EXPECT_EQ(p.page(), 1);
    p.tab(10);
    p.print("Next");
    EXPECT_EQ(p.page(), 2);
    const QStringList t = texts();
    ASSERT_GE(t.size(), 3);
    EXPECT_EQ(t.at(t.size() - 3), QStringLiteral("0,%1 Row %2").arg((perPage - 1) * line).arg(perPage));
    EXPECT_EQ(t.at(t.size() - 2), QStringLiteral("newpage 2"));
    EXPECT_EQ(t.last(), QStringLiteral("%1,0 Next").arg(column(10)));
    EXPECT_EQ(p.CurrentY(), line);
}

TEST_F(PrinterSurfaceTest, LinesAndBoxesBelowThePageDoNotBreakIt)
{
    PrinterSurface &p = *m_printer;
    p.setCurrentY(p.paperHeight() - 100);
    p.line({0, p.paperHeight() - 100}, {4700, p.paperHeight() - 100});
    p.filledBox({0, 990}, {4700, 1050}, QColor(180, 180, 180));
    EXPECT_EQ(p.page(), 1);
    EXPECT_FALSE(calls().join('\n').contains(QStringLiteral("newpage")));
}

TEST_F(PrinterSurfaceTest, NewPageAndEndOfJobNumberPagesAndResetThePosition)
{
    PrinterSurface &p = *m_printer;
    p.print("Page one", LineEnd::No);
    p.newPage();
    EXPECT_EQ(p.page(), 2);
    EXPECT_EQ(QPointF(p.CurrentX(), p.CurrentY()), QPointF(0, 0));
    p.setForeColor(QColor(0, 0, 255));
    p.setFontSize(8);
    p.print("Page two", LineEnd::No);
    p.endJob();
    EXPECT_EQ(p.page(), 1);
    EXPECT_EQ(QPointF(p.CurrentX(), p.CurrentY()), QPointF(0, 0));
    p.print("Next job");
    p.endJob();
    p.endJob(); // nothing printed since: no empty job
    EXPECT_EQ(calls(), QStringList({
                           QStringLiteral("text 0,0 \"Page one\" Arial 10 400 #000000"),
                           QStringLiteral("newpage 2"),
                           QStringLiteral("text 0,0 \"Page two\" Arial 8 400 #0000ff"),
                           QStringLiteral("endjob"),
                           QStringLiteral("text 0,0 \"Next job\" Arial 8 400 #0000ff"),
                           QStringLiteral("endjob"),
                       }))
        << "font and colour carry over into the next job";
}

TEST_F(PrinterSurfaceTest, AFailedJobIsDiscardedAndTheNextListingStandsAlone)
{
    PrinterSurface &p = *m_printer;
    p.print("First listing");
    m_log->failNextOutput(QStringLiteral("printer switched off"));
    p.newPage();
    EXPECT_FALSE(p.ok());
    EXPECT_EQ(p.errorText(), QStringLiteral("printer switched off"));
    EXPECT_EQ(p.page(), 1) << "the failed job's pages are gone";
    p.print("Lost");
    p.line({0, 0}, {10, 10});
    p.endJob();

    p.clearError();
    EXPECT_TRUE(p.ok());
    p.print("Second listing");
    p.endJob();
    EXPECT_EQ(calls(), QStringList({QStringLiteral("text 0,0 \"First listing\" Arial 10 400 #000000"),
                                    QStringLiteral("abortjob"),
                                    QStringLiteral("text 0,0 \"Second listing\" Arial 10 400 #000000"),
                                    QStringLiteral("endjob")}))
        << "the second listing is a job of its own, not painted over the failed page";
}

TEST_F(PrinterSurfaceTest, PaperHeightAndTwipsComeFromThePrinter)
{
    EXPECT_EQ(m_printer->paperHeight(), 1100);
    EXPECT_EQ(m_printer->printableWidth(), 4800);
    EXPECT_EQ(m_printer->printableHeight(), 1000);
    EXPECT_DOUBLE_EQ(m_printer->twipsPerPixelY(), 2.4);
}

TEST(PrintSpoolerError, IsShownThroughTheDialogProviderWithWarningAndHelp)
{
    testsupport::ScriptedDialogs dialogs;
    dialogs.expectBox(QStringLiteral("Varnholt"), QStringLiteral("Print spooler error. Unable to start the print job."),
                      platform::MsgButtons::OK, platform::MsgIcon::Exclamation, platform::MsgAnswer::OK);
    platform::showSpoolerError();
    ASSERT_EQ(dialogs.boxes().size(), 1);
    EXPECT_EQ(dialogs.boxes().first().helpFile, QStringLiteral("RU5000.chm"));
}
