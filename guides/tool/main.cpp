// guidebook: builds a guide of the Help menu from its source. Usage:
//   guidebook <source> <pictures folder> <output PDF>
//   guidebook --check <source> <pictures folder>
// The pictures folder holds the screenshot tools' pictures of the program.
// Prints "<source>:<line>: <fault>" for every fault of the source (a picture
// not made, a chapter with no content, an example rung that does not scan,
// an instruction of the scan the reference leaves out) and ends with 1;
// nothing is written then.

#include "guides/make/guidebook.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    // Drawing and printing need no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    QStringList args = app.arguments();
    const bool check = args.size() == 4 && args[1] == QLatin1String("--check");
    if (check)
        args.removeAt(1);
    if (args.size() != (check ? 3 : 4)) {
        err << "usage: guidebook <source> <pictures folder> <output PDF> | guidebook --check <source> <pictures folder>\n";
        return 2;
    }
    QFile file(args[1]);
    if (!file.open(QIODevice::ReadOnly)) {
        err << args[1] << ": " << file.errorString() << "\n";
        return 1;
    }
    const guides::SourceRead read = guides::readGuideSource(QString::fromUtf8(file.readAll()), args[1]);
    QStringList faults = read.faults;
    guides::BuiltGuide built = guides::buildGuide(read.guide, args[2], args[1]);
    faults += built.faults;
    for (const QString &fault : faults)
        err << fault << "\n";
    if (!faults.isEmpty())
        return 1;
    if (check)
        return 0;
    if (const QString fault = guides::writePdf(built, args[3]); !fault.isEmpty()) {
        err << "guidebook: " << fault << "\n";
        return 1;
    }
    return 0;
}
