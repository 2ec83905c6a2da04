#pragma once
// Printing into a PDF file where the desktop has no printer: the student is
// asked where to save it ("Save as PDF", through the dialog provider, which
// asks before replacing a file); the pages go into a temporary file beside
// it, put in place only when the job has finished.
//
//   if (!platform::printerInstalled()) {
//       auto pdf = platform::PdfSave::ask(QStringLiteral("Tanks.pdf"), folder, owner);
//       if (!pdf) return;                  // Cancel
//       ...print on pdf->surface(), end the job...
//       if (const QString why = pdf->commit(); !why.isEmpty()) ...tell the student...
//   }

#include "platform/print/printersurface.h"

#include <memory>
#include <optional>

namespace platform {

// True when the desktop has a printer to print on.
[[nodiscard]] bool printerInstalled();

class PdfSave {
public:
    // Asks where to save, the dialog opened in folder (the student's
    // working folder); nothing when the student cancels.
    [[nodiscard]] static std::optional<PdfSave> ask(const QString &proposedName, const QString &folder,
                                                    QWidget *owner);
    // Prints into a PDF file at path (tests call this directly).
    explicit PdfSave(const QString &path);

    PrinterSurface &surface() { return *m_surface; }
    QString path() const { return m_path; }
    // Moves the finished file into place; the reason, in the student's
    // terms, when that fails (empty on success).
    [[nodiscard]] QString commit();
    // Drops the temporary file of a job that did not finish.
    void discard();

private:
    QString m_path;
    QString m_partPath;
    std::unique_ptr<PrinterSurface> m_surface;
};

} // namespace platform
