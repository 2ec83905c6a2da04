#pragma once
// A window's image on one page: printForm sends it to the default printer
// with no dialog; printFormOrPdf and printFormOrSavePdf are what a window's
// Print command runs, saving a PDF file through the dialog provider when no
// printer is installed.

#include <QString>

class QPrinter;
class QWidget;

namespace platform {

struct [[nodiscard]] PrintOutcome {
    bool ok = false;
    bool cancelled = false; // the student chose not to print or save
    QString error;          // what went wrong, for the student
    QString path = {};      // the PDF file written, when it went to one
    explicit operator bool() const { return ok; }
};

inline const QString kNoPrinterText = QStringLiteral("No printer is installed.");

// The form's image, scaled to fit the printable area keeping its shape.
PrintOutcome printFormOn(QWidget &form, QPrinter &printer);
// On the desktop's default printer; fails with kNoPrinterText when there is none.
PrintOutcome printForm(QWidget &form);
// printForm, or with no printer the offer to save the image as a PDF file
// (asking before an existing file is replaced). Failures are shown to the
// student here; the outcome tells the caller what happened.
PrintOutcome printFormOrSavePdf(QWidget &form, const QString &proposedName);
// printForm, or with no printer straight to the "Save as PDF" dialog, as
// the simulator's printed listings go, opened in folder (the student's
// working folder); failures are shown as above.
PrintOutcome printFormOrPdf(QWidget &form, const QString &proposedName, const QString &folder);
// The form's image as a PDF file, whatever printer there is: the "Save as
// PDF" dialog opened in folder (asking before a file is replaced); the file
// written is in the outcome's path. Failures are shown as above.
PrintOutcome saveFormAsPdf(QWidget &form, const QString &proposedName, const QString &folder);

} // namespace platform
