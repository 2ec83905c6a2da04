#pragma once
// Reading a world's data log for its graph window. A world appends one line
// per sample ("Time=125 P=92 RPM=240 ...", ended by CR LF) while the ladder
// program holds its record bit on; the reader keeps what it has read and at
// each look reads only the bytes appended since, so a refresh costs the same
// for a short and a long log. A log that shrank or was replaced (a world
// that restarts its log deletes it and writes afresh) is read again whole.
//
// The logs come from programs outside the simulator (and anything of the
// user's may write there), so every line is checked. Most windows skip and
// count a line whose keys are missing or out of order, whose value is no
// number or outside 32 bits, or that is longer than any sample line, and
// draw the rest. The valve and wind windows (GraphFamily::wholeOrNothing)
// take a log whole or not at all: such a line, more than 32,767 lines or a
// log too long for a refresh every 32 s abandons the read with the reason,
// and what they show stays the last log read whole. Their look at the
// appended bytes takes them in only when the whole log would read, so it
// ends as a whole read of the log would. Text after the last CR is a line
// still being written and waits for the next look.

#include "simulator/process/analysis/graphfamily.h"

#include "platform/chart/chartgrid.h"
#include "platform/paths/filetail.h"

#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace varnholt::analysis {

inline constexpr int kMaxFields = 8;
// Far longer than any sample line a world writes.
inline constexpr qint64 kMaxLineBytes = 1024;
// Over half a day of samples at ten a second; a larger file is no data log
// (and its three charts would hold some hundreds of megabytes).
inline constexpr qint64 kMaxLogBytes = 32LL * 1024 * 1024;

// The most lines a whole-or-nothing log holds (its count is 16 bits).
inline constexpr std::int64_t kMaxWholeLines = 32767;

// One sample: the values of the fields in line order (Time first), as read
// (the + 0.01 of some series is added in the chart tables).
struct LogRow {
    std::array<double, kMaxFields> values{};
};

// The value of one value text, or nullopt when the line cannot be read
// (whole numbers in 16 bits for a whole-or-nothing family, else 32).
std::optional<double> readLogValue(const GraphFamily &family, QStringView text);
// One line cut into its fields by the family's keys; nullopt for a line
// that cannot be read, and then problem (when given) says why, as words
// that follow "line 12 " ("has no \"Flow=\"").
std::optional<LogRow> parseLogLine(const GraphFamily &family, QStringView line, QString *problem = nullptr);
// The cells of a row in chart 1 to 3 (its columns 2 on, + 0.01 added where
// the family says).
std::vector<platform::ChartCell> chartCells(const GraphFamily &family, const LogRow &row, int chart);
// The X label of a row: a blank and the time in seconds (Time / 10), shortest form.
QString rowLabel(double time);

// The refresh interval for a log of that many bytes: a second, and one more
// per 100,000 bytes (rounded half to even), capped where the family says.
int refreshIntervalMs(const GraphFamily &family, qint64 logBytes);
// The longest log a whole-or-nothing family reads: one more byte would make
// its refresh interval pass the family's cap (3,150,000 bytes for 32 s).
qint64 longestWholeLogBytes(const GraphFamily &family);
// How many rows apart the X labels stand: 100, doubling every 5,000 lines.
std::int64_t labelSpacing(std::int64_t lines);

struct [[nodiscard]] LogRead {
    enum class Kind {
        NoLog,     // no project, so no log name
        Missing,   // no log file (now); what was read stays shown
        Unchanged, // nothing new
        Appended,  // rows from firstNewRow on are new
        Replaced,  // the log was read again whole: every row is new
        Failed,    // the log could not be read; error says why
    };
    Kind kind = Kind::NoLog;
    std::size_t firstNewRow = 0;
    QString error;
    // The log's length when the read got as far as measuring it (the
    // refresh interval follows it, a failed read's too); -1 before that.
    qint64 measuredBytes = -1;
};

class DataLogReader {
public:
    explicit DataLogReader(const GraphFamily &family) : m_family(family) {}

    // Looks at the log at path (empty: no log) and takes in what is new.
    LogRead read(const QString &path);

    const GraphFamily &family() const { return m_family; }
    const std::vector<LogRow> &rows() const { return m_rows; }
    std::int64_t skippedLines() const { return m_skipped; }
    // Every complete line read, the skipped ones included.
    std::int64_t lineCount() const { return std::int64_t(m_rows.size()) + m_skipped; }
    qint64 logBytes() const { return m_size; }

    // The table a chart is handed (rows from..to of the log), column 1 the
    // labels and the further columns its series.
    platform::ChartGrid chartTable(int chart, std::size_t from, std::size_t to) const;
    platform::ChartGrid chartTable(int chart) const { return chartTable(chart, 0, m_rows.size()); }

private:
    void restart();
    void takeLine(QStringView line);
    LogRead readWholeOrNothing(const QString &path);

    const GraphFamily &m_family;
    std::vector<LogRow> m_rows;
    std::int64_t m_skipped = 0;
    qint64 m_offset = 0; // bytes taken in: the start of the next line
    qint64 m_size = 0;
    platform::paths::FileIdentity m_identity;
    bool m_known = false;          // a file has been read
    bool m_skipLeadingLF = false;  // the last look ended between CR and LF
    bool m_inLongLine = false;     // inside a line past kMaxLineBytes
    bool m_lostSight = false;      // the log was missing at a look since the last read
    bool m_skipOneByte = false;    // whole-or-nothing: the last read ended at a CR, whose
                                   // following character (its LF) is not yet read
};

} // namespace varnholt::analysis
