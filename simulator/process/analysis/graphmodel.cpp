/*
 * Runs one look at a window's log and turns the outcome into what the window shows. ReadDataLog
 * lets the reader take in new bytes, then sets the failure text and refresh interval, and calls
 * readDone if rows came in. The caption and print note are composed on demand from that failure
 * text and the reader's skipped count.
 */
#include "simulator/process/analysis/graphmodel.h"

#include "shared/worlddata.h"

namespace varnholt::analysis {

QString GraphModel::logPath(const GraphFamily &family, const QString &projFilePath)
{
    return shared::worldDataFile(projFilePath, family.digits);
}

bool GraphModel::refreshWanted(const QString &recordBitValue, bool scanning)
{
    return scanning && recordBitValue == u"1";
}

LogRead GraphModel::ReadDataLog(const QString &projFilePath)
{
    LogRead result;
    // A call made from within readDone ends here, so the rows cannot change while the charts take
    // them.
    if (m_reading) {
        result.kind = LogRead::Kind::Unchanged;
        return result;
    }
    m_reading = true;
    // Clears the flag even when the read or readDone throws; left set, it would turn every later
    // look away.
    struct Clear {
        bool &flag;
        ~Clear() { flag = false; }
    } clear{m_reading};
    result = m_reader.read(logPath(family(), projFilePath));
    switch (result.kind) {
    case LogRead::Kind::Failed:
        // A log too long to be measured keeps the interval it had; one that
        // failed further on waits as long as its length asks.
        m_failure = result.error;
        if (result.measuredBytes >= 0)
            m_intervalMs = refreshIntervalMs(family(), result.measuredBytes);
        break;
    case LogRead::Kind::Appended:
    case LogRead::Kind::Replaced:
    case LogRead::Kind::Unchanged:
        // An unchanged log also clears an earlier failure.
        m_failure.clear();
        m_intervalMs = refreshIntervalMs(family(), m_reader.logBytes());
        break;
    // The interval and any earlier failure text stay as they were.
    case LogRead::Kind::Missing:
    case LogRead::Kind::NoLog: break;
    }
    if (readDone && (result.kind == LogRead::Kind::Appended || result.kind == LogRead::Kind::Replaced))
        readDone(result);
    return result;
}

QString GraphModel::caption() const
{
    // A failure hides the skipped count.
    QString text = family().caption;
    if (!m_failure.isEmpty())
        return text + QStringLiteral(" - not read: ") + m_failure;
    const std::int64_t skipped = m_reader.skippedLines();
    if (skipped == 1)
        text += QStringLiteral(" - 1 line of the log could not be read");
    else if (skipped > 1)
        text += QStringLiteral(" - %1 lines of the log could not be read").arg(skipped);
    return text;
}

QString GraphModel::printNote() const
{
    if (!m_failure.isEmpty())
        return QStringLiteral("The log was not read: ") + m_failure;
    const std::int64_t skipped = m_reader.skippedLines();
    if (skipped == 1)
        return QStringLiteral("1 line of the log could not be read and is not in the graphs.");
    if (skipped > 1)
        return QStringLiteral("%1 lines of the log could not be read and are not in the graphs.").arg(skipped);
    return {};
}

} // namespace varnholt::analysis
