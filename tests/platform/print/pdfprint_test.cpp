// Printing onto a PDF printer and reading the pages back with pdftotext.

#include "platform/print/printerbackend.h"
#include "platform/print/printersurface.h"
#include "tests/support/waits.h"

#include <QDir>
#include <QFile>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <utility>

using platform::LineEnd;
using platform::PrinterSurface;

namespace {

class PdfPrintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (m_pdftotext.isEmpty())
            GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
        ASSERT_TRUE(m_dir.isValid());
    }

    std::unique_ptr<PrinterSurface> pdfPrinter(const QString &fileName)
    {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setPageSize(QPageSize(QPageSize::Letter));
        printer->setOutputFileName(fileName);
        return platform::printerSurfaceFor(std::move(printer));
    }

    // The text of every page, in page order.
    QStringList pages(const QString &pdf, bool layout = false)
    {
        QStringList args;
        if (layout)
            args << QStringLiteral("-layout");
        args << pdf << QStringLiteral("-");
        QProcess process;
        process.start(m_pdftotext, args);
        EXPECT_TRUE(process.waitForFinished(testsupport::waitLeftMs()));
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        QStringList result = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\f'));
        if (!result.isEmpty() && result.last().trimmed().isEmpty())
            result.removeLast();
        return result;
    }

    QString m_pdftotext;
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(PdfPrintTest, ListingLongerThanAPageBreaksByItselfAndCountsPagesAcrossListings)
{
    const QString file = m_dir.filePath(QStringLiteral("listing.pdf"));
    auto printer = pdfPrinter(file);
    PrinterSurface &p = *printer;
    p.setFont({QStringLiteral("Arial"), 10, 700, false});
    p.print(QStringLiteral("Tanks - Project Tag Listing"), LineEnd::No);
    p.setCurrentX(p.printableWidth() - p.TextWidth(QStringLiteral("Page 1")) - 100);
    p.print(QStringLiteral("Page %1").arg(p.page()));
    p.setFontBold(false);

    const int line = int(p.TextHeight(QStringLiteral("X")));
    const int perPage = int(p.printableHeight()) / line;
    const int rows = 2 * perPage + 5; // with the header line: three pages
    for (int i = 1; i <= rows; ++i)
        p.print(QStringLiteral("Tag%1").arg(i, 3, 10, QLatin1Char('0')));
    EXPECT_EQ(p.page(), 3);
    p.newPage();
    p.print(QStringLiteral("Second listing page %1").arg(p.page()));
    p.endJob();
    ASSERT_TRUE(p.ok()) << p.errorText().toStdString();
    EXPECT_EQ(p.page(), 1);

    const QStringList text = pages(file);
    ASSERT_EQ(text.size(), 4);
    EXPECT_TRUE(text.at(0).contains(QStringLiteral("Tanks - Project Tag Listing")));
    EXPECT_TRUE(text.at(0).contains(QStringLiteral("Page 1")));
    const QString lastOfFirst = QStringLiteral("Tag%1").arg(perPage - 1, 3, 10, QLatin1Char('0'));
    const QString firstOfSecond = QStringLiteral("Tag%1").arg(perPage, 3, 10, QLatin1Char('0'));
    EXPECT_TRUE(text.at(0).contains(lastOfFirst));
    EXPECT_FALSE(text.at(0).contains(firstOfSecond));
    EXPECT_TRUE(text.at(1).trimmed().startsWith(firstOfSecond)) << text.at(1).left(40).toStdString();
    EXPECT_TRUE(text.at(2).contains(QStringLiteral("Tag%1").arg(rows, 3, 10, QLatin1Char('0'))));
    EXPECT_TRUE(text.at(3).contains(QStringLiteral("Second listing page 4")));

    // Kept for a reviewer to look at, beside the test's working folder.
    const QString kept = QDir::current().filePath(QStringLiteral("printer-demo.pdf"));
    QFile::remove(kept);
    EXPECT_TRUE(QFile::copy(file, kept));
}

TEST_F(PdfPrintTest, PrintColumnsComeOutAligned)
{
    const QString file = m_dir.filePath(QStringLiteral("columns.pdf"));
    auto printer = pdfPrinter(file);
    PrinterSurface &p = *printer;
    p.setFont({QStringLiteral("Arial"), 10, 400, false});
    const QStringList names = {QStringLiteral("Start"), QStringLiteral("Tmr"), QStringLiteral("Motor_Running_Feedback"),
                               QStringLiteral("X")};
    for (const QString &name : names) {
        p.print(name, LineEnd::No);
        p.tab(32);
        p.print(QStringLiteral("DINT"), LineEnd::No);
        p.tab(64);
        p.print(QStringLiteral("Decimal"));
    }
    p.endJob();
    ASSERT_TRUE(p.ok()) << p.errorText().toStdString();

    const QStringList text = pages(file, true);
    ASSERT_EQ(text.size(), 1);
    QList<qsizetype> typeColumns;
    QList<qsizetype> styleColumns;
    for (const QString &l : text.first().split(QLatin1Char('\n'))) {
        if (!l.contains(QStringLiteral("DINT")))
            continue;
        typeColumns << l.indexOf(QStringLiteral("DINT"));
        styleColumns << l.indexOf(QStringLiteral("Decimal"));
    }
    ASSERT_EQ(typeColumns.size(), names.size()) << text.first().toStdString();
    for (int i = 1; i < typeColumns.size(); ++i) {
        EXPECT_EQ(typeColumns.at(i), typeColumns.first()) << text.first().toStdString();
        EXPECT_EQ(styleColumns.at(i), styleColumns.first()) << text.first().toStdString();
    }
    EXPECT_GT(typeColumns.first(), QStringLiteral("Motor_Running_Feedback").size());
}

TEST_F(PdfPrintTest, AJobLeftOpenReachesThePrinterWhenTheProgramEnds)
{
    const QString file = m_dir.filePath(QStringLiteral("open.pdf"));
    {
        auto printer = pdfPrinter(file);
        printer->print(QStringLiteral("Left open"));
        printer->newPage();
        printer->print(QStringLiteral("Still open"));
    }
    const QStringList text = pages(file);
    ASSERT_EQ(text.size(), 2);
    EXPECT_TRUE(text.at(1).contains(QStringLiteral("Still open")));
}

TEST_F(PdfPrintTest, APrinterThatCannotStartTheJobReportsItAndPrintsNothing)
{
    const QString file = m_dir.filePath(QStringLiteral("no/such/folder/out.pdf"));
    auto printer = pdfPrinter(file);
    printer->print(QStringLiteral("Lost"));
    EXPECT_FALSE(printer->ok());
    EXPECT_TRUE(printer->errorText().contains(file)) << printer->errorText().toStdString();
    printer->endJob();
    EXPECT_FALSE(QFile::exists(file));
}

namespace {

// A printer whose next new page fails once, as one that runs out of paper.
class PrinterFailingOnce : public QPrinter {
public:
    PrinterFailingOnce() : QPrinter(QPrinter::HighResolution) {}
    bool newPage() override
    {
        if (std::exchange(m_fail, false))
            return false;
        return QPrinter::newPage();
    }

private:
    bool m_fail = true;
};

} // namespace

TEST_F(PdfPrintTest, AfterAFailedPageTheNextListingStandsAloneOnItsOwnPage)
{
    const QString file = m_dir.filePath(QStringLiteral("failed.pdf"));
    auto device = std::make_unique<PrinterFailingOnce>();
    device->setOutputFormat(QPrinter::PdfFormat);
    device->setPageSize(QPageSize(QPageSize::Letter));
    device->setOutputFileName(file);
    auto printer = platform::printerSurfaceFor(std::move(device));
    PrinterSurface &p = *printer;
    p.setFont({QStringLiteral("Arial"), 10, 400, false});

    p.print(QStringLiteral("First listing"));
    p.newPage();
    EXPECT_FALSE(p.ok());
    EXPECT_EQ(p.page(), 1);
    p.endJob();
    p.clearError();

    p.print(QStringLiteral("Second listing"));
    p.endJob();
    ASSERT_TRUE(p.ok()) << p.errorText().toStdString();
    const QStringList text = pages(file);
    ASSERT_EQ(text.size(), 1);
    EXPECT_TRUE(text.first().contains(QStringLiteral("Second listing")));
    EXPECT_FALSE(text.first().contains(QStringLiteral("First listing"))) << text.first().toStdString();
}

TEST_F(PdfPrintTest, PageGeometryIsInDevicePixels)
{
    auto printer = pdfPrinter(m_dir.filePath(QStringLiteral("geometry.pdf")));
    const double dpi = printer->dotsPerInch();
    EXPECT_GE(dpi, 300);
    EXPECT_NEAR(printer->paperHeight(), 11.0 * dpi, 1.0) << "Letter paper is 11 inches tall";
    EXPECT_LT(printer->printableHeight(), printer->paperHeight());
    EXPECT_NEAR(printer->twipsPerPixelY(), 1440.0 / dpi, 1e-9);
}
