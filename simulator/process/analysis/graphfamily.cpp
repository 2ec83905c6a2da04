/*
 * Builds the constant table that tells the log reader and the charts how each world's log line is
 * laid out and shown. Small helpers make the fields and the common part of a row; makeFamilies
 * then sets what differs, and copies an earlier row where two windows share a layout. The table is
 * made once, at the first graphFamilies() call, and does not change afterwards, so graphFamily can
 * hand out pointers into it and a DataLogReader can keep a reference to its row.
 */
#include "simulator/process/analysis/graphfamily.h"

namespace varnholt::analysis {

namespace {

QString missing(const char *world, const char *run)
{
    return QStringLiteral("Can't find %1 World data file for this Lab Project. Please Run the %2 World.")
        .arg(QLatin1String(world), QLatin1String(run));
}

LogField field(const char *key, const char *next, int chart, int column, bool plus = false)
{
    return {QString::fromLatin1(key), QString::fromLatin1(next), chart, column, plus};
}

// Shared by the two air compressor rows and the dual one; a change here shows in all three
// windows.
const std::array<QString, 3> kAirTitles{QStringLiteral("Pressure (psi)"), QStringLiteral("RPM"),
                                        QStringLiteral("CFM (IN/OUT)")};
const std::array<QString, 3> kBatchTitles{QStringLiteral("Temperature (°C)"), QStringLiteral("Heat (Joules)"),
                                          QStringLiteral("Volume (Liters)")};

// Both CFM values go to chart 3, in columns 2 and 4. No field fills column 3 there, so the chart
// needs the default width of 4.
std::vector<LogField> airFields()
{
    return {field("Time=", "P=", 0, 2), field("P=", "RPM=", 1, 2), field("RPM=", "CFMin=", 2, 2, true),
            field("CFMin=", "CFMout", 3, 2), field("CFMout=", "", 3, 4)};
}

std::vector<LogField> batchFields()
{
    return {field("Time=", "Temp=", 0, 2),     field("Temp=", "Heat=", 1, 2, true), field("Heat=", "Depth=", 2, 2),
            field("Depth=", "Yellow=", 3, 2), field("Yellow=", "Blue=", 3, 3),     field("Blue=", "", 3, 4)};
}

// What is not passed here keeps its default: whole-number reading, the last value running to the
// line end, table widths 2, 2 and 4, no interval cap, and bad lines skipped and counted.
GraphFamily family(const char *window, const char *caption, const char *digits, const char *bit, bool print,
                   std::array<QString, 3> titles, QString message)
{
    GraphFamily f;
    f.window = QString::fromLatin1(window);
    f.caption = QString::fromLatin1(caption);
    f.digits = QString::fromLatin1(digits);
    f.recordBit = QString::fromLatin1(bit);
    f.printButton = print;
    f.yTitles = std::move(titles);
    f.missingMessage = std::move(message);
    return f;
}

std::vector<GraphFamily> makeFamilies()
{
    // The windows that held their refresh interval in 16 bits never wait
    // longer than 32 s; the others keep growing by a second per 100,000 bytes.
    std::vector<GraphFamily> all;
    GraphFamily air = family("frmAir", "AirComp World Analysis", "002",
                    "Local:2:O.Data.2", false, kAirTitles, missing("AirComp", "Air Compressor"));
    air.fields = airFields();
    all.push_back(air);

    // Copied after the fields are set, so it takes over the keys, titles, caption and record bit.
    // Moving the copy above that assignment would leave this row without fields.
    GraphFamily airPD = air;
    airPD.window = QStringLiteral("frmAirPD");
    airPD.digits = QStringLiteral("013");
    airPD.printButton = true;
    airPD.missingMessage = missing("AirComp2", "Air Compressor 2");
    // A log of 5,000,000 bytes asks for 1 + 50 = 51 s: this window waits 32 s, frmAir the full 51.
    airPD.maxIntervalSeconds = 32;
    all.push_back(airPD);

    GraphFamily batch = family("frmBatch", "Batch World Analysis", "011",
                      "Local:2:O.Data.5", false, kBatchTitles, missing("Batch", "Batch"));
    batch.fields = batchFields();
    batch.liquidVolumes = true;
    all.push_back(batch);

    GraphFamily batch2 = batch;
    batch2.window = QStringLiteral("frmBatch2");
    batch2.caption = QStringLiteral("Batch2 World Analysis");
    batch2.digits = QStringLiteral("012");
    batch2.printButton = true;
    batch2.missingMessage = missing("Batch2", "Batch2");
    batch2.maxIntervalSeconds = 32;
    all.push_back(batch2);

    GraphFamily dual = family("frmDual", "compressorpair World Analysis",
                     "003", "Local:2:O.Data.2", false, kAirTitles,
                     missing("compressorpair", "Dual Air Compressor"));
    dual.fields = {field("Time=", "P=", 0, 2),           field("P=", "RPM1=", 1, 2),
                   field("RPM1=", "RPM2=", 2, 2, true),  field("RPM2=", "CFMin1", 2, 3, true),
                   field("CFMin1=", "CFMin2=", 3, 2),    field("CFMin2=", "CFMout", 3, 3),
                   field("CFMout=", "", 3, 4)};
    // Two RPM series share chart 2, in columns 2 and 3, so the default width of 2 would be too
    // narrow for it.
    dual.columns = {2, 4, 4};
    all.push_back(dual);

    GraphFamily silo = family("frmSilo", "Silo World Analysis", "005",
                     "Local:2:O.Data.2", false,
                     {QStringLiteral("Box Weight (lbs)"), QStringLiteral("Accumulated Weight (lbs)"),
                      QStringLiteral("Flow On")},
                     missing("Silo", "Silo"));
    // The flow is chart 3's one series, yet it stands in column 4; narrowing that chart's table
    // would cut it off.
    silo.fields = {field("Time=", "BoxWeight=", 0, 2), field("BoxWeight=", "AccWeight=", 1, 2, true),
                   field("AccWeight=", "Flow", 2, 2, true), field("Flow=", "", 3, 4, true)};
    all.push_back(silo);

    GraphFamily valve = family("frmValvG", "Valve World Analysis", "014",
                      "Local:2:O.Data.0", true,
                      {QStringLiteral("Flow (liters/sec)"), QStringLiteral("Total Volume (liters)"),
                       QStringLiteral("Valve Position (0-10)")},
                      missing("Valve", "Valve"));
    // The valve model writes fractions, and whole-number reading would round a flow of 0.42 to 0.
    valve.reading = NumberReading::Lenient;
    // Each valve line is wrapped in double quotes, so the closing one follows the Posn value and
    // must not count as part of it.
    valve.lastEnd = LastValueEnd::LastQuote;
    valve.fields = {field("Time=", "Flow=", 0, 2), field("Flow=", "Vol=", 1, 2), field("Vol=", "Posn=", 2, 2, true),
                    field("Posn=", "", 3, 4)};
    valve.maxIntervalSeconds = 32;
    // The cap above also sets the longest log taken: 3,150,000 bytes ask for 32.5 s, which rounds
    // half to even to 32, and one more byte would pass it.
    valve.wholeOrNothing = true;
    all.push_back(valve);

    GraphFamily wind = family("frmWind", "Wind World Analysis", "015",
                     "Local:2:O.Data.1", true,
                     {QStringLiteral("Power (kW)"), QStringLiteral("RPM (*100)"), QStringLiteral("Pitch (*100)")},
                     missing("Wind", "Wind"));
    wind.fields = {field("Time=", "Pout=", 0, 2), field("Pout=", "RPM=", 1, 2, true), field("RPM=", "Pitch=", 2, 2),
                   field("Pitch=", "", 3, 2)};
    // The pitch is the one series of chart 3, so its table is narrowed from the default 4 to the
    // labels and one column.
    wind.columns = {2, 2, 2};
    wind.maxIntervalSeconds = 32;
    wind.wholeOrNothing = true;
    all.push_back(wind);
    return all;
}

} // namespace

const std::vector<GraphFamily> &graphFamilies()
{
    static const std::vector<GraphFamily> all = makeFamilies();
    return all;
}

const GraphFamily *graphFamily(const QString &window)
{
    // The name must match exactly, case included; an empty one finds no row.
    for (const GraphFamily &f : graphFamilies())
        if (f.window == window)
            return &f;
    return nullptr;
}

} // namespace varnholt::analysis
