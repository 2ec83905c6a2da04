#pragma once
// The trend tables seen by name: a thin view over Simulator::COTree's
// TrendData and ListofTrends (the tables stay there), with the record's named
// fields, pen registration, the pen description, the rename and the deletion
// of a pen. Every entry of a trend name goes through trendNameProblem.

#include "simulator/state/organizerstate.h"
#include "simulator/state/trendstate.h"

#include <QString>

#include <optional>

namespace varnholt {

class Simulator;

// The marker list of the pens grid, position 0 to 83.
QString markerName(int position);
// Position of a marker name in that list; nullopt for a text not in it.
std::optional<int> markerPosition(const QString &name);

// Colour of each legend slot, and so of a new pen in that slot (0x00BBGGRR).
ColorNumber slotColor(int slot);
// A colour text ("255", "16#0000_00FF") as a colour number; nullopt when it
// is not one (blank, not a number, outside 24 bits).
std::optional<ColorNumber> readColorNumber(const QString &text);

// Why a trend name cannot be taken, in the student's terms; nullopt when it
// can. The rule: not blank, no "/", "\" or control character, not "." or
// "..", no leading "<" (that marks a quick trend); blanks inside are fine.
std::optional<QString> trendNameProblem(const QString &name);

// Where the sample log of a trend lives: "<trend>_1.txt" in the project
// folder, "Trend001.txt" for a quick trend; nullopt when the name cannot be
// a file name there.
std::optional<QString> trendLogPath(const QString &projectFolder, const QString &trendName);

// Tells the student that a trend holds eight pens at most: the box a ninth
// pen gets, from the tag page or from a file being read.
void showEightPenLimit();

// What AddToList did.
enum class [[nodiscard]] PenListing : std::uint8_t { Added, FilledPlaceholder, AlreadyListed, BlankTrend, Full };

class TrendTables {
public:
    explicit TrendTables(Simulator &sim);

    TrendTable &records();
    std::vector<TrendPenRow> &rows();

    // Index of the first record named exactly name; one past the end when none.
    std::size_t find(const QString &name) const;
    TrendRow *record(const QString &name);
    const TrendRow *record(const QString &name) const;

    // Registers (trend, tag) in the trend list: a blank tag makes the trend's
    // placeholder row, the first tag fills it. Trend names are exact, tags
    // compare ignoring case: "t1" beside "T1" is a trend of its own, which
    // the New Trend wizard lets the student make, so its pens are its own
    // and it is listed. A ninth pen of a trend is refused with
    // showEightPenLimit.
    PenListing AddToList(const QString &tagName, const QString &trendIn);
    // Puts tagName into the first free pen slot of the trend's record with the
    // defaults of a new pen. False when nothing was stored.
    [[nodiscard]] bool AddPenToTrendData(const QString &tagName, const QString &trendIn);

    // The description of the trend's pen of that tag; empty when none.
    QString PenDescription(const QString &trendName, const QString &tag) const;

    // Gives every record and list row named oldName the name newName.
    void rename(const QString &oldName, const QString &newName);

    // Removes the trend's pen of that tag: later pens move up a slot, its
    // list row goes (or, the trend's only row, keeps the trend with no tag).
    void DeletePen(const QString &tagNameIn, const QString &trendIn);

    // Appends an empty record named name; returns its index.
    std::size_t appendRecord(const QString &name);

private:
    Simulator &m_sim;
};

} // namespace varnholt
