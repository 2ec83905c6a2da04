/*
 * Draws a snapshot of a widget onto one page, either on a printer or in a PDF built in memory.
 * printFormOrSavePdf and printFormOrPdf look for a default printer first and take the PDF way only
 * when there is none, while saveFormAsPdf goes there directly. Both ways end in paintForm, which
 * is handed a QPagedPaintDevice and so need not know which of the two it draws on. A PrintOutcome
 * travels back up through the callers: done, cancelled with no error text, or failed with one.
 */
#include "platform/print/printform.h"

#include "platform/dialogs/dialogs.h"
#include "platform/paths/atomicfile.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QWidget>

namespace platform {

namespace {

// Paints the form's image centred and scaled into the device's page.
bool paintForm(QWidget &form, QPagedPaintDevice &device)
{
    const QPixmap image = form.grab();
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const QRect page = painter.viewport();
    QSize size = image.size();
    // The smaller of the two ratios wins: an 800 x 600 image on a 1200 x 1600 page becomes 1200 x
    // 900. A small image is enlarged in the same way.
    size.scale(page.size(), Qt::KeepAspectRatio);
    // The spare width is split between both sides, while the spare height is all left below the
    // image.
    const QRect target(page.left() + (page.width() - size.width()) / 2, page.top(), size.width(), size.height());
    painter.drawPixmap(target, image);
    return painter.end();
}

} // namespace

PrintOutcome printFormOn(QWidget &form, QPrinter &printer)
{
    if (!paintForm(form, printer))
        return {false, false, QStringLiteral("The printer could not start the print job.")};
    return {true, false, {}};
}

PrintOutcome printForm(QWidget &form)
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return {false, false, kNoPrinterText};
    QPrinter printer(info, QPrinter::HighResolution);
    return printFormOn(form, printer);
}

namespace {

// printForm only returns its error text, so the message box is added here and the same outcome is
// passed on.
PrintOutcome printOrTell(QWidget &form)
{
    PrintOutcome done = printForm(form);
    if (!done)
        MsgBox(done.error, MsgButtons::OK, MsgIcon::Exclamation);
    return done;
}

// Declared ahead of its body, because printFormOrSavePdf calls it before the definition at the
// end.
PrintOutcome writePdf(QWidget &form, const QString &path);

// The save dialog for a form's PDF, titled as the caller's menu item says.
FileDialogRequest pdfFileRequest(QWidget &form, const QString &title, const QString &proposedName)
{
    FileDialogRequest where;
    where.title = title;
    where.filters = {QStringLiteral("PDF Files (*.pdf)|*.pdf")};
    where.defaultExtension = QStringLiteral("pdf");
    where.fileName = proposedName;
    where.owner = &form;
    return where;
}

} // namespace

PrintOutcome printFormOrSavePdf(QWidget &form, const QString &proposedName)
{
    if (!QPrinterInfo::defaultPrinter().isNull())
        return printOrTell(form);
    MessageBoxRequest instead;
    instead.text = kNoPrinterText + QStringLiteral(" Save as PDF… instead?");
    instead.buttons = MsgButtons::YesNo;
    instead.icon = MsgIcon::Question;
    instead.owner = &form;
    if (dialogs().messageBox(instead) != MsgAnswer::Yes)
        return {false, true, {}};
    const auto chosen = dialogs().saveFile(pdfFileRequest(form, QStringLiteral("Save as PDF…"), proposedName));
    if (!chosen)
        return {false, true, {}};
    MessageBoxRequest replace;
    replace.text = chosen->path + QStringLiteral(" already exists.\nDo you want to replace it?");
    replace.buttons = MsgButtons::YesNo;
    replace.icon = MsgIcon::Exclamation;
    replace.owner = &form;
    // The existence test comes first, so the question is put only when there is a file to replace.
    if (QFileInfo::exists(chosen->path) && dialogs().messageBox(replace) != MsgAnswer::Yes)
        return {false, true, {}};
    return writePdf(form, chosen->path);
}

PrintOutcome printFormOrPdf(QWidget &form, const QString &proposedName, const QString &folder)
{
    if (!QPrinterInfo::defaultPrinter().isNull())
        return printOrTell(form);
    return saveFormAsPdf(form, proposedName, folder);
}

PrintOutcome saveFormAsPdf(QWidget &form, const QString &proposedName, const QString &folder)
{
    // The same save dialog as the printed listings, which asks before a
    // file is replaced.
    FileDialogRequest where = pdfFileRequest(form, QStringLiteral("Save as PDF"), proposedName);
    where.initialFolder = folder;
    where.overwritePrompt = true;
    const auto chosen = dialogs().saveFile(where);
    if (!chosen)
        return {false, true, {}, {}};
    return writePdf(form, chosen->path);
}

namespace {

PrintOutcome writePdf(QWidget &form, const QString &path)
{
    // The whole PDF is built in memory first, so a drawing that fails leaves whatever stands at
    // path untouched.
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    {
        // The writer lives in a block of its own, so it is gone and has finished its output before
        // bytes is read.
        QPdfWriter pdf(&bytes);
        // Set before painting starts, since the resolution decides how many device pixels the page
        // has and so the rectangle paintForm works out.
        pdf.setResolution(150);
        if (!paintForm(form, pdf)) {
            MsgBox(QStringLiteral("The PDF file could not be drawn."), MsgButtons::OK, MsgIcon::Exclamation);
            return {false, false, QStringLiteral("The PDF file could not be drawn."), {}};
        }
    }
    const paths::WriteStatus written = paths::writeFileAtomically(path, bytes.data());
    if (!written) {
        const QString text = QStringLiteral("Cannot save ") + path + QStringLiteral(": ") + written.error;
        MsgBox(text, MsgButtons::OK, MsgIcon::Exclamation);
        return {false, false, text, {}};
    }
    return {true, false, {}, path};
}

} // namespace

} // namespace platform
