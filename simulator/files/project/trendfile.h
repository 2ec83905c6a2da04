#pragma once
// Trends in files: the Trend element that both project files and trend
// component files carry, its writer and its reader into the trend tables
// (TrendData and ListofTrends of Simulator::COTree).

#include "platform/xml/xmldocument.h"
#include "simulator/files/project/xmlwrite.h"
#include "simulator/state/organizerstate.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace varnholt {

class Simulator;

// A component file marks its trend with Use="Target"; a project file keeps
// the trigger details of an event trigger, which components leave out.
enum class TrendFileForm : std::uint8_t { Project, Component };

// One Trend element appended to parent (the caller adds the line break
// before or after it as its container asks).
void TrendToXML(XmlBuilder &out, platform::xml::Node parent, const TrendRow &trend, TrendFileForm form);

// The Trends section of a project file: every named record in table order.
void writeTrends(XmlBuilder &out, platform::xml::Node trends, const TrendTable &table);

// What a reading of a Trends element did.
struct TrendReadReport {
    QString LatestTrend;   // the name the last trend read was stored under
    QStringList refused;   // one line per trend not stored because its name cannot be taken
    QStringList warnings;  // one line per pen or value passed over and per trend renamed
    QStringList renamed;   // "old -> new" of trends stored under a free name
    int read = 0;          // trends stored
    int pastEight = 0;     // trends with pens past the eighth, which were not read
};

// Appends the trends of one Trends element to the trend tables. A trend
// whose name is not safe is not stored; a trend whose name is taken is
// stored under the first free name; a pen whose tag is not a scope, a
// backslash and a tag name is passed over; a sample period that is no whole
// number of at least 1 is cleared; a pen's Visible is stored as "true" or
// "false", and cleared when it reads as neither. Every such change is a
// line of warnings. A trend with pens past the eighth is
// counted in pastEight: whoever tells the student of the read shows the
// eight-tags box for it (the check of a project file reads the trends too).
[[nodiscard]] TrendReadReport DoTrends(const platform::xml::Node &trends, Simulator &sim);

// Why a pen tag from a file cannot be taken; nullopt when it can.
std::optional<QString> penTagProblem(const QString &tag);

} // namespace varnholt
