#include "platform/dialogs/dialogs.h"
#include "simulator/mainwindow/frmvarnholt.h"
#include "simulator/state/simulator.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(platform::kAppTitle);
    varnholt::Simulator sim;
    varnholt::frmVarnholt window(sim);
    window.show();
    return QApplication::exec();
}
