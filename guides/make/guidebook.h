#pragma once
// A guide of the Help menu built from its source: every picture of the
// program it shows, every example rung scanned on the simulator's engine
// and drawn Online as the ladder view draws it, and the pages written as
// one document, printed to PDF.
//
//   guides::BuiltGuide built = guides::buildGuide(read.guide, screensFolder);
//   if (built.ok()) fault = guides::writePdf(built, "VarnholtUserGuide.pdf");
//
// The build refuses (names, each with its source line) a picture the
// screenshot tools did not take, a chapter or section with nothing in it, an
// example rung that does not scan; and in the instruction reference (a guide
// with instruction sections) an instruction the scan runs that has no
// section, a section of one it does not run, and a section whose example
// does not use its instruction.

#include "guides/make/guidesource.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace guides {

struct [[nodiscard]] BuiltGuide {
    QString title;
    QString html;                                  // the pages; pictures named guide:<n>
    QStringList chapters;                          // their titles, as the contents lists them
    // Where html's contents go: one row a chapter, its title and its page.
    static constexpr const char *kContentsMark = "<!--contents-->";
    std::vector<std::pair<QString, QImage>> images; // name, picture
    QStringList faults;
    bool ok() const { return faults.isEmpty(); }
};

BuiltGuide buildGuide(const GuideSource &source, const QString &screensFolder, const QString &origin);

// Writes the guide as an A4 PDF with numbered pages and the contents with
// each chapter's page; the fault, or empty.
[[nodiscard]] QString writePdf(const BuiltGuide &guide, const QString &path);

// The mnemonics the scan runs, in the instruction table's order.
QStringList instructionsTheScanRuns();
// The instructions the editor offers that the scan does not run: mnemonic
// and the name the element list gives it.
std::vector<std::pair<QString, QString>> instructionsNotRun();

} // namespace guides
