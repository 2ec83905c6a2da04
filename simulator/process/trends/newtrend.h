#pragma once
// The New Trend wizard without its windows: the General page's name check,
// period box and Finish (a new trend, or in rename mode a name for the quick
// trend being closed), and the tag page's pen list with its Finish (wizard)
// and OK (Add/Configure Tags). The list itself never writes the trend
// tables: Finish and OK do, and the page's Remove in Add/Configure Tags.

#include "simulator/ladder/tagpicker/pickertree.h"
#include "platform/dialogs/helptopics.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace varnholt {

class Simulator;

inline const QString kNewTrendHelpFile = QString(platform::help::kRU5000);
inline const QString kNewTrendGeneralTopic = platform::help::kNewTrendGeneral.page;
inline const QString kNewTrendTagsTopic = platform::help::kNewTrendTags.page;
inline const QString kPeriodUnits[3] = {QStringLiteral("Millisecond(s)"), QStringLiteral("Second(s)"),
                                       QStringLiteral("Minute(s)")};
inline constexpr int kPeriodBoxMax = 32767;
inline constexpr int kMaxTrendPens = 8;

// The period box when it is left: a value above 32767 becomes 32767, and one
// below 1 (0, or the box emptied) becomes 1, so no trend samples every 0 ms.
int periodBoxValue(const QString &text);
// What the period box says when it is left with a number it cannot keep
// (the number it becomes, and why); nullopt when the number stays.
[[nodiscard]] std::optional<QString> periodBoxNote(const QString &text);
// Up and Down in the period box: one more or less within 1 to 32767.
QString periodBoxStep(const QString &text, int delta);
// Only digits are typed into the period box.
bool periodBoxAccepts(QChar typed);

// The sample period in milliseconds as the record keeps it.
QString wizardPeriodMs(const QString &value, const QString &unit);

// Why a new trend cannot take name (trimmed): "Name is invalid." for a blank
// name, the trend name rule's reason (the name also names the sample log),
// "It already exists." for the exact name of a trend; nullopt when it can.
std::optional<QString> newTrendProblem(const Simulator &sim, const QString &name);
// "Failed to create trend 'X'." CR LF reason.
QString newTrendFailure(const QString &name, const QString &reason);

// What the General page holds.
struct NewTrendGeneral {
    QString name;
    QString description;
    QString period = QStringLiteral("100");
    QString unit = kPeriodUnits[0];
};

// Appends the trend's placeholder pen row and its record (name, sample
// period, description) and marks the project changed.
void CreateTrend(Simulator &sim, const NewTrendGeneral &page);

// Rename mode: the quick trend quickName (its record and pen rows only,
// never another quick trend's) takes newName; the project is marked changed.
void renameQuickTrend(Simulator &sim, const QString &quickName, const QString &newName);

// The tag page's pen list: at most eight pen tag texts ("Scope\Path").
class TrendPenList {
public:
    enum class [[nodiscard]] Add : std::uint8_t { Added, AlreadyListed, Full, NotTrendable };

    const QStringList &entries() const { return m_entries; }
    void setEntries(QStringList entries) { m_entries = std::move(entries); }
    // The Add button's order (listed, full, type) or the double click's
    // (full, listed, type). Full shows "Only 8 tags can be trended at a time.".
    Add add(const QString &penTag, const QString &dataType, bool limitFirst = false);
    // Every entry equal to penTag ignoring case goes; the trend is untouched.
    void remove(const QString &penTag);
    bool listed(const QString &penTag) const { return m_entries.contains(penTag.trimmed()); }

private:
    QStringList m_entries;
};

// "Line1\Tank_Level": the scope item's text, a backslash and the path.
QString penTagText(const QString &scopeText, const QString &rowName);

// Wizard Finish: the trend with the General page's fields and the listed
// pens; the failure message when the name cannot be taken (nothing written).
std::optional<QString> finishNewTrend(Simulator &sim, const QString &trendName, const NewTrendGeneral &page,
                                      const TrendPenList &pens);
// Add/Configure OK: pens of the trend that are no longer listed go, listed
// ones are added in the first free slots; pens that stay keep their settings.
void applyTrendPens(Simulator &sim, const QString &trendName, const TrendPenList &pens);

} // namespace varnholt

namespace varnholt {

// The scope items of the tag page: the project's name, then every program.
QStringList tagPageScopes(const Simulator &sim);
// What the tag page's grid lists for the scope item at index: the
// controller's tags for the first item (the project), and for any program
// item the program-scope tags of every program alike. A row's pen names
// the row's own program (rowPenTag), whichever program item was chosen.
tagpicker::PickerQuery tagPageQuery(const Simulator &sim, int scopeIndex);
// The pen tag text of a grid row, named by the row's own scope (the
// project's name for controller scope).
QString rowPenTag(const Simulator &sim, const tagpicker::PickerRow &row);

} // namespace varnholt
