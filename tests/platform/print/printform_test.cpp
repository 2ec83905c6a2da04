#include "platform/print/printform.h"

#include "tests/support/scripteddialogs.h"
#include "tests/support/tempfolder.h"

#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QPrinterInfo>

#include <gtest/gtest.h>

namespace {

TEST(PrintForm, OnePageOnAPdfPrinter)
{
    testsupport::TempFolder folder;
    QLabel form(QStringLiteral("Trend - T"));
    form.resize(300, 120);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString out = folder.path() + QStringLiteral("/form.pdf");
    printer.setOutputFileName(out);
    const platform::PrintOutcome done = platform::printFormOn(form, printer);
    ASSERT_TRUE(done.ok) << done.error.toStdString();
    QFile pdf(out);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page "), 1);
}

TEST(PrintForm, WithoutAPrinterTheErrorAndTheOfferToSaveAPdf)
{
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "a printer is installed here";
    QLabel form(QStringLiteral("Trend - T"));
    form.resize(200, 80);
    EXPECT_EQ(platform::printForm(form).error, platform::kNoPrinterText);

    testsupport::TempFolder folder;
    const QString target = folder.path() + QStringLiteral("/T.pdf");
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.expectBoxContaining(platform::kAppTitle, QStringLiteral("Save as PDF"), platform::MsgAnswer::Yes)
            .expectSaveFile(target);
        const platform::PrintOutcome saved = platform::printFormOrSavePdf(form, QStringLiteral("T.pdf"));
        EXPECT_TRUE(saved.ok) << saved.error.toStdString();
    }
    QFile pdf(target);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.readAll().startsWith("%PDF"));
    pdf.close();
    {
        // An existing file is replaced only after the student agrees.
        testsupport::ScriptedDialogs dialogs;
        dialogs.expectBoxContaining(platform::kAppTitle, QStringLiteral("Save as PDF"), platform::MsgAnswer::Yes)
            .expectSaveFile(target)
            .expectBoxContaining(platform::kAppTitle, QStringLiteral("already exists"), platform::MsgAnswer::No);
        const platform::PrintOutcome kept = platform::printFormOrSavePdf(form, QStringLiteral("T.pdf"));
        EXPECT_FALSE(kept.ok);
        EXPECT_TRUE(kept.cancelled);
    }
}

} // namespace
