#include "simulator/process/windows/modulewindows/worlddata.h"

#include "platform/dialogs/dialogs.h"
#include "platform/forms/formlayout.h"

namespace varnholt::modulewindows {

using platform::formlayout::twips;

namespace {

QString missing(const char *world, const char *run)
{
    return QStringLiteral("Can't find %1 World data file for this Lab Project. Please Run the %2 World.")
        .arg(QLatin1String(world), QLatin1String(run));
}

QRect place(int row, int column)
{
    return twips(column == 0 ? 9600 : 10680, 1560 + 600 * row, 855, 495);
}

} // namespace

const std::array<WorldDataButton, 8> &worldDataButtons()
{
    static const std::array<WorldDataButton, 8> buttons{{
        {"cmdAir", "AirComp Data", "002", "frmAir", missing("AirComp", "Air Compressor"), place(0, 0)},
        {"cmdAirComp2", "AirComp2 Data", "013", "frmAirPD", missing("AirComp2", "Air Compressor 2"), place(0, 1)},
        {"cmdBatch", "Batch Data", "011", "frmBatch", missing("Batch", "Batch"), place(1, 0)},
        {"cmdBatch2", "Batch2 Data", "012", "frmBatch2", missing("Batch2", "Batch2"), place(1, 1)},
        {"cmdDual", "compressorpair Data", "003", "frmDual", missing("compressorpair", "Dual Air Compressor"),
         place(2, 0)},
        {"cmdSilo", "Silo Data", "005", "frmSilo", missing("Silo", "Silo"), place(2, 1)},
        {"cmdValve", "Valve Data", "014", "frmValvG", missing("Valve", "Valve"), place(3, 0)},
        {"cmdWind", "Wind Data", "015", "frmWind", missing("Wind", "Wind"), place(3, 1)},
    }};
    return buttons;
}

std::optional<QString> worldLogPath(const QString &projFilePath, const QString &digits)
{
    QString file = shared::worldDataFile(projFilePath, digits);
    if (file.isEmpty())
        return std::nullopt;
    return file;
}

void worldDataClick(const WorldDataButton &button, const QString &projFilePath, const WorldLogPathFn &logPath,
                    const AnalysisOpener &open, const FileSystemSearch &fs)
{
    const std::optional<QString> path = logPath ? logPath(projFilePath, button.digits) : std::nullopt;
    if (!path)
        return;
    if (FileExists(*path, fs)) {
        if (open)
            open(button.window);
        return;
    }
    platform::MsgBox(button.message);
}

} // namespace varnholt::modulewindows
