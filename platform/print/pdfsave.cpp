#include "platform/print/pdfsave.h"

#include "platform/dialogs/dialogs.h"
#include "platform/print/printerbackend.h"

#include <QFile>
#include <QFileInfo>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

#include <filesystem>
#include <system_error>

namespace platform {

bool printerInstalled()
{
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

std::optional<PdfSave> PdfSave::ask(const QString &proposedName, const QString &folder, QWidget *owner)
{
    FileDialogRequest request;
    request.title = QStringLiteral("Save as PDF");
    request.filters = {QStringLiteral("PDF Files (*.pdf)|*.pdf")};
    request.defaultExtension = QStringLiteral("pdf");
    request.fileName = proposedName;
    request.initialFolder = folder;
    request.owner = owner;
    request.overwritePrompt = true;
    const auto answer = dialogs().saveFile(request);
    if (!answer)
        return std::nullopt;
    return PdfSave(answer->path);
}

PdfSave::PdfSave(const QString &path)
    : m_path(path)
    , m_partPath(path + QStringLiteral(".part"))
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setPageSize(QPageSize(QPageSize::Letter));
    printer->setOutputFileName(m_partPath);
    printer->setDocName(QFileInfo(path).completeBaseName());
    m_surface = printerSurfaceFor(std::move(printer));
}

QString PdfSave::commit()
{
    std::error_code error;
    std::filesystem::rename(m_partPath.toStdString(), m_path.toStdString(), error);
    if (!error)
        return QString();
    discard();
    return QStringLiteral("The PDF file %1 could not be saved: %2.")
        .arg(QFileInfo(m_path).fileName(), QString::fromStdString(error.message()));
}

void PdfSave::discard()
{
    QFile::remove(m_partPath);
}

} // namespace platform
