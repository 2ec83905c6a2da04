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

// Records the names it was asked to show, for the tests; the program shows
// them through the main window's TrendWindowOpener.
class TrendOpenerStandIn : public TrendOpener {
public:
    void LoadTrend(const QString &trendName) override { opened << trendName; }
    QStringList opened;
};

// The component file of one trend record: the shared component envelope
// with the trend in its Trends container.
struct ComponentBytes;
[[nodiscard]] ComponentBytes MakeTrendExport(const TrendRow &trend, const QString &projectName, const QDateTime &now);

enum class [[nodiscard]] ComponentFileOutcome : std::uint8_t { Done, Cancelled, NotDone };

// Export Trend: the component export every component shares (the save
// dialog proposing "<trend>.V5X" in the project folder, the path checks,
// one atomic write, every refusal and failure told to the student).
ComponentFileOutcome ExportTrend(Simulator &sim, const QString &trendName, QWidget *owner = nullptr,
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
