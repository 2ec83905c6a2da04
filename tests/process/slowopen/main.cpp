// A program that opens a file slowly, as the simulator opens a large
// project: its window shows "No project is open" and "Reading FILE ..."
// and stands still; ms later its title names the file and, when asked, its
// picture shows the file too (else the picture stays as it was).
//
//   slow_open_standin FILE MS shows|keeps

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QTimer>

#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4 || (args[3] != u"shows" && args[3] != u"keeps")) {
        std::fprintf(stderr, "usage: slow_open_standin FILE MS shows|keeps\n");
        return 2;
    }
    const QString name = QFileInfo(args[1]).fileName();
    QLabel window(QStringLiteral("No project is open\nReading %1 ...").arg(name));
    window.setAlignment(Qt::AlignCenter);
    window.setStyleSheet(QStringLiteral("background: white; color: black; font-size: 24px"));
    window.setWindowTitle(QStringLiteral("Varnholt"));
    window.setGeometry(100, 100, 500, 300);
    window.show();
    QTimer::singleShot(args[2].toInt(), Qt::PreciseTimer, &window, [&window, &name, shows = args[3] == u"shows"] {
        window.setWindowTitle(QStringLiteral("Varnholt - %1").arg(name));
        if (shows) {
            window.setText(QStringLiteral("%1: 3 programs, 40 rungs").arg(name));
            window.setStyleSheet(QStringLiteral("background: #dde; color: black; font-size: 24px"));
        }
    });
    return QApplication::exec();
}
