#pragma once
// Loading the live settings from a trend's record: the window-free half of
// the Trend Properties dialog's LoadProps and FillPenGrid. The pens, the
// names, the sample period and the start moment come from the record (blank
// pen fields and a blank period get their defaults, written back into the
// record); every display setting stays as it was.

#include "simulator/state/organizerstate.h"
#include "simulator/state/trendstate.h"

#include <QDateTime>

namespace varnholt {

class Simulator;

// The pens grid rows of a record, defaults written into the record's blank
// fields of used slots.
std::vector<TrendPenSettings> FillPenGrid(TrendRow &record);

// Splits a period in milliseconds into the number and unit the dialog shows:
// from 60000 up, minutes for a multiple of 60000 and milliseconds otherwise;
// below that, seconds for a multiple of 1000 from 1000 up, else milliseconds.
struct PeriodText {
    QString value;
    QString unit;
};
PeriodText periodText(const QString &milliseconds);

// Fills settings.TrendName and the loaded fields from the record named name;
// without such a record the pens are emptied and the name box set. now is
// the start moment of the display.
void LoadProps(Simulator &sim, TrendViewSettings &settings, const QString &name, const QDateTime &now);

} // namespace varnholt
