#pragma once
// The eight analysis graph windows, one table row each: what a window reads
// (the log's digits beside the project file, its keys in line order, how a
// value is read, where the last one ends) and what it shows (caption, chart
// titles, which table column each value fills). The world programs write
// these logs; the keys and their order are theirs and must not change.

#include <QString>

#include <array>
#include <vector>

namespace varnholt::analysis {

enum class NumberReading {
    Whole,   // a number, blanks around it allowed, rounded half to even into 32 bits
    Lenient, // the number a text begins with; a text without one is 0
};

enum class LastValueEnd {
    LineEnd,   // the last value runs to the end of the line
    LastQuote, // it ends before the line's last double quote (the valve log)
};

// One field of a log line: its key with "=", the text searched to end it
// (empty for the last field), and where the value goes. chart 0 is the
// time column; charts 1 to 3 are the three graphs, column 2 to 4 their series
// (series k is column k + 1).
struct LogField {
    QString key;
    QString next;
    int chart = 0;
    int column = 2;
    bool plusHundredth = false; // drawn as the value + 0.01
};

struct GraphFamily {
    QString window;  // frmAir ... frmWind
    QString caption;
    QString digits;  // the log's extension
    QString recordBit; // the output bit that lets the graph refresh
    bool printButton = false;
    std::array<QString, 3> yTitles;
    QString missingMessage;
    NumberReading reading = NumberReading::Whole;
    LastValueEnd lastEnd = LastValueEnd::LineEnd;
    std::vector<LogField> fields; // in line order, Time first
    std::array<int, 3> columns{2, 2, 4}; // table width of each chart, label column included
    int maxIntervalSeconds = 0;          // 0: the refresh interval has no cap
    // The valve and wind windows take a log whole or not at all: a line
    // that cannot be read (empty, a key missing or out of order, a value
    // that is no number, in whole-number reading one outside 16 bits), more
    // lines than a 16-bit count holds or a log too long for a refresh every
    // maxIntervalSeconds abandons the read, and the charts keep the last
    // log read whole. The other windows skip and count such lines.
    bool wholeOrNothing = false;
    // Chart 3 shows a tank's volumes: the total, then the yellow and the blue
    // liquid, each drawn in its liquid's colour.
    bool liquidVolumes = false;
};

inline const QString kTimeAxisTitle = QStringLiteral("Time (sec)");

// Every window, in the order the toolbar's Print looks for a shown one.
const std::vector<GraphFamily> &graphFamilies();
// The family row of a window name; null for another name.
const GraphFamily *graphFamily(const QString &window);

} // namespace varnholt::analysis
