/*
 * Gives a screenshot tool private folders and turns its live widgets into pictures. runTool sets
 * up the sandbox and the application, checks the command line and hands control to the tool's
 * callback, whose returned text decides the exit code. Within the callback, screenImage grabs a
 * window and paints each other visible top-level widget over it at its screen offset, with framed
 * or drawTitleBand supplying the decoration round dialogs.
 */
#include "viewer/course/screens/kit/screenkit.h"

#include "platform/dialogs/qtdialogs.h"

#include <QApplication>
#include <QColor>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTextStream>
#include <QWidget>

#include <unistd.h>

namespace screenkit {

namespace {

// The colour of the title band and of the frame round a dialog.
const QColor kTitleColour(0x3a, 0x4a, 0x6a);

} // namespace

Sandbox::Sandbox(const QByteArray &tool)
{
    // Each early return leaves m_ok false and the environment untouched; runTool then ends with 1
    // before take runs.
    if (!m_home.isValid())
        return;
    const QDir home(m_home.path());
    // Laid out as a student's home folder, so a picture that shows a folder
    // (New Controller's Create In, scrolled to its end) shows the one a
    // student sees and never the temporary folder's random name.
    const QString data = QStringLiteral("student/.local/share");
    if (!home.mkpath(data) || !home.mkpath(QStringLiteral("run"))
        || !home.mkpath(QStringLiteral("project")))
        return;
    // The XDG rules want the runtime folder open to its owner alone, and Qt warns about wider
    // permissions.
    QFile::setPermissions(home.filePath(QStringLiteral("run")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_DATA_HOME", home.filePath(data).toUtf8());
    qputenv("XDG_CONFIG_HOME", home.filePath(data).toUtf8());
    qputenv("XDG_RUNTIME_DIR", home.filePath(QStringLiteral("run")).toUtf8());
    qunsetenv("APPDATA");
    // The shared words of a simulator a student runs meanwhile are not these.
    qputenv("VARNHOLT_WORD_PREFIX", tool + QByteArray::number(qint64(::getpid())));
    m_ok = true;
}

QString Sandbox::projectFolder() const
{
    return QDir(m_home.path()).filePath(QStringLiteral("project"));
}

void drawTitleBand(QPainter &p, const QRect &band, const QString &title)
{
    p.fillRect(band, kTitleColour);
    p.setPen(Qt::white);
    p.drawText(band.adjusted(8, 0, -8, 0), Qt::AlignVCenter | Qt::AlignLeft, title.trimmed());
}

QImage framed(QWidget &top)
{
    const QImage inside = top.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // One column at each side, the band on top and one row at the foot: a 300x200 widget gives
    // 302x225, its contents starting at (1, 24).
    QImage image(inside.width() + 2, inside.height() + kTitleBand + 1, QImage::Format_RGB32);
    image.fill(kTitleColour);
    QPainter p(&image);
    drawTitleBand(p, QRect(0, 0, image.width(), kTitleBand), top.windowTitle());
    p.drawImage(1, kTitleBand, inside);
    return image;
}

QImage screenImage(QWidget &window, DialogFrame dialogs)
{
    QImage image = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QPainter p(&image);
    const QPoint origin = window.mapToGlobal(QPoint(0, 0));
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top == &window || !top->isVisible())
            continue;
        // Both positions are global, so the difference is the widget's place in the window's
        // picture.
        const QPoint at = top->mapToGlobal(QPoint(0, 0)) - origin;
        auto *dialog = qobject_cast<QDialog *>(top);
        if (dialog && dialogs == DialogFrame::Framed) {
            // Shifted by the frame's left column and band, so the dialog's contents still land
            // exactly on at.
            p.drawImage(at - QPoint(1, kTitleBand), framed(*top));
            continue;
        }
        if (dialog) {
            drawTitleBand(p, QRect(at.x(), at.y() - kTitleBand, dialog->width(), kTitleBand), dialog->windowTitle());
            p.setPen(kTitleColour);
            // drawRect's line runs one pixel past the rectangle's size, so right and bottom need
            // no widening: a 300x200 dialog at (100, 100) is outlined from (99, 75) to (400, 300),
            // just outside its contents.
            p.drawRect(QRect(at, dialog->size()).adjusted(-1, -kTitleBand - 1, 0, 0));
        }
        p.drawPixmap(at, top->grab());
    }
    return image;
}

int runTool(int &argc, char **argv, const char *tool, const QString &usage, int argumentCount, const TakeAll &take)
{
    // The windows need a display, never a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Declared before the application, so it is destroyed after it and the temporary folder
    // outlives every widget.
    const Sandbox sandbox{QByteArray(tool)};
    QApplication app(argc, argv);
    platform::useQtDialogs();
    QTextStream err(stderr);
    const QStringList args = QApplication::arguments();
    // The arguments include the program's name, hence the one more.
    if (args.size() != argumentCount + 1) {
        err << "usage: " << tool << " " << usage << "\n";
        return 2;
    }
    if (!sandbox.ok()) {
        err << tool << ": no folder of its own for the program's data\n";
        return 1;
    }
    const QString fault = take(args, sandbox);
    if (!fault.isEmpty()) {
        err << tool << ": " << fault << "\n";
        return 1;
    }
    return 0;
}

} // namespace screenkit
