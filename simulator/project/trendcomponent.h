#pragma once
// One trend as a component file: Export Trend writes it, Import Trend reads
// it into the trend tables and opens the imported trend.

#include "platform/xml/xmldocument.h"
#include "simulator/state/organizerstate.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace varnholt {

class Simulator;

// The window that shows a trend (its caption "Trend - <name>").
class TrendOpener {
public:
    virtual ~TrendOpener() = default;
    // Shows the trend of that name and brings its window to the front.
    virtual void LoadTrend(const QString &trendName) = 0;
};

// STAND-IN until the trend window takes the imported trend: records the
// names it was asked to show.
class TrendOpenerStandIn : public TrendOpener {
public:
    void LoadTrend(const QString &trendName) override { opened << trendName; }
    QStringList opened;
};

// The component file document of one trend record, or the reason it could
// not be built.
struct [[nodiscard]] TrendExportDocument {
    platform::xml::Document doc;
    QString error;
};
TrendExportDocument BuildTrendExport(const TrendRow &trend, const QString &projectName, const QDateTime &now);

// True for a component or project file name: ".V5X" or ".L5X" as its
// suffix, in any case.
bool isComponentFileName(const QString &path);

enum class [[nodiscard]] ComponentFileOutcome : std::uint8_t { Done, Cancelled, NotDone };

// Export Trend: the save dialog proposes "<trend>.V5X" in the project
// folder; the chosen file is written atomically. A name without ".V5X" or
// ".L5X", the open project's own file and a failed write are told to the
// student; an existing file is replaced only when the student agrees.
ComponentFileOutcome ExportTrend(const Simulator &sim, const QString &trendName, QWidget *owner = nullptr,
                                 const QDateTime &now = QDateTime::currentDateTime());

// What the envelope check found.
struct [[nodiscard]] TrendImportLoad {
    bool ok = false;
    QString LatestTrend;
};

// Reads the trend component file at path into the trend tables: a file
// that is no trend export is told (with its Help topic); a file that does
// not parse, a root without children or another kind of component adds
// nothing silently; a trend whose name cannot be taken is refused with a
// message; a taken name gives the first free name, told in a message.
TrendImportLoad LoadXMLTrendImport(Simulator &sim, const QString &path, QWidget *owner = nullptr);

// Import Trend: the open dialog, the file checks, the read, then the
// imported trend shown and the organizer rebuilt (rebuildTree).
ComponentFileOutcome ImportTrend(Simulator &sim, TrendOpener &window, const std::function<void()> &rebuildTree,
                                 QWidget *owner = nullptr);

} // namespace varnholt
