/*
 * Prints a small label widget through the platform's form printing and checks the outcome and the
 * PDF left on disk. The first test hands over a QPrinter already set to write a PDF, so it needs
 * no installed printer. The other two cover the paths taken when there is none, and feed the
 * dialogs from a script made before the call that opens them. Each result is a PrintOutcome, where
 * a cancelled run is marked apart from a plain failure.
 */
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
    // The character after /Page matters: a bare "/Type /Page" would also match the page tree's
    // "/Type /Pages" and count one too many.
    EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page "), 1);
}

TEST(PrintForm, WithoutAPrinterTheErrorAndTheOfferToSaveAPdf)
{
    // With a default printer the calls below could really print instead of taking the path under
    // test, so the test is skipped.
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "a printer is installed here";
    QLabel form(QStringLiteral("Trend - T"));
    form.resize(200, 80);
    EXPECT_EQ(platform::printForm(form).error, platform::kNoPrinterText);

    testsupport::TempFolder folder;
    const QString target = folder.path() + QStringLiteral("/T.pdf");
    {
        // Each script has its own block, so its object is gone before the next one is made.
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
        // The target was written by the block above, so the same call now meets an existing file
        // and a third box follows the save dialog.
        dialogs.expectBoxContaining(platform::kAppTitle, QStringLiteral("Save as PDF"), platform::MsgAnswer::Yes)
            .expectSaveFile(target)
            .expectBoxContaining(platform::kAppTitle, QStringLiteral("already exists"), platform::MsgAnswer::No);
        const platform::PrintOutcome kept = platform::printFormOrSavePdf(form, QStringLiteral("T.pdf"));
        // Answering No counts as a cancel: ok is false, but cancelled tells the caller that
        // nothing went wrong.
        EXPECT_FALSE(kept.ok);
        EXPECT_TRUE(kept.cancelled);
    }
}

// Without a printer a window's Print goes straight to the save dialog, as
// the printed listings do; that dialog asks before replacing a file.
TEST(PrintForm, WithoutAPrinterStraightToThePdfLikeTheListings)
{
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "a printer is installed here";
    QLabel form(QStringLiteral("Batch2 World Analysis"));
    form.resize(200, 80);
    testsupport::TempFolder folder;
    const QString target = folder.path() + QStringLiteral("/Graphs.pdf");
    {
        testsupport::ScriptedDialogs dialogs;
        // No message box is scripted here, unlike for printFormOrSavePdf, because the save dialog
        // is the first thing to appear.
        dialogs.expectSaveFile(target);
        const platform::PrintOutcome saved = platform::printFormOrPdf(form, QStringLiteral("Graphs.pdf"), folder.path());
        EXPECT_TRUE(saved.ok) << saved.error.toStdString();
        EXPECT_EQ(dialogs.pending(), 0);
        // An ASSERT, since the lines below index the first request.
        ASSERT_EQ(dialogs.fileRequests().size(), 1);
        EXPECT_EQ(dialogs.fileRequests()[0].title, "Save as PDF");
        EXPECT_TRUE(dialogs.fileRequests()[0].overwritePrompt);
        EXPECT_EQ(dialogs.fileRequests()[0].fileName, "Graphs.pdf");
        EXPECT_EQ(dialogs.fileRequests()[0].initialFolder, folder.path()) << "the student's folder, not the program's";
    }
    QFile pdf(target);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.readAll().startsWith("%PDF"));
    testsupport::ScriptedDialogs dialogs;
    // An empty optional plays the student closing the save dialog without choosing a file.
    dialogs.expectSaveFile(std::nullopt);
    const platform::PrintOutcome cancelled = platform::printFormOrPdf(form, QStringLiteral("Graphs.pdf"), folder.path());
    EXPECT_TRUE(cancelled.cancelled);
}

} // namespace
