#pragma once
// One analysis graph window without its window: the log it watches, the
// read with its busy flag, the refresh test of its timer, the interval and
// label spacing the last read set, and the caption that tells the student
// when lines were skipped or the log could not be read.

#include "simulator/process/analysis/datalog.h"

#include <QString>

#include <functional>

namespace varnholt::analysis {

class GraphModel {
public:
    explicit GraphModel(const GraphFamily &family) : m_reader(family) {}

    const GraphFamily &family() const { return m_reader.family(); }
    const DataLogReader &reader() const { return m_reader; }

    // The log beside the project file; empty without a project.
    static QString logPath(const GraphFamily &family, const QString &projFilePath);

    // The read of the window: returns at once while a read runs; else reads
    // what was appended and sets the interval and label spacing. The busy
    // flag is cleared on every way out.
    LogRead ReadDataLog(const QString &projFilePath);
    bool ReadingLog() const { return m_reading; }

    // Whether a timer tick reads: the record bit's value is "1" and the
    // controller scans.
    static bool refreshWanted(const QString &recordBitValue, bool scanning);

    int intervalMs() const { return m_intervalMs; }
    std::int64_t labelSpacing() const { return analysis::labelSpacing(std::int64_t(m_reader.rows().size())); }
    // The family's caption, and after it what went wrong with the log.
    QString caption() const;
    // What went wrong with the log, as a sentence for a window printed
    // without being shown, whose caption the student never sees; empty
    // when the last read took every line.
    [[nodiscard]] QString printNote() const;

    // What runs while the busy flag is set (the charts take their rows):
    // the window hands the read's rows on from here.
    std::function<void(const LogRead &)> readDone;

private:
    DataLogReader m_reader;
    bool m_reading = false;
    int m_intervalMs = 1000;
    QString m_failure;
};

} // namespace varnholt::analysis
