#include "simulator/process/analysis/datalog.h"

#include "platform/text/numbertext.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <limits>

namespace varnholt::analysis {

namespace {

std::optional<double> wholeValue(QStringView text)
{
    const std::optional<double> read = platform::text::readPlainNumber(text);
    if (!read || !std::isfinite(*read))
        return std::nullopt;
    const double whole = platform::text::roundHalfEven(*read);
    if (whole < double(std::numeric_limits<std::int32_t>::min()) ||
        whole > double(std::numeric_limits<std::int32_t>::max()))
        return std::nullopt;
    return whole;
}

} // namespace

std::optional<double> readLogValue(NumberReading reading, QStringView text)
{
    if (reading == NumberReading::Whole)
        return wholeValue(text);
    const std::optional<double> read = platform::text::tryVal(text);
    if (!read || !std::isfinite(*read))
        return std::nullopt;
    return *read;
}

std::optional<LogRow> parseLogLine(const GraphFamily &family, QStringView line)
{
    if (family.fields.empty() || int(family.fields.size()) > kMaxFields)
        return std::nullopt;
    LogRow row;
    for (std::size_t i = 0; i < family.fields.size(); ++i) {
        const LogField &f = family.fields[i];
        const qsizetype at = line.indexOf(f.key);
        if (at < 0)
            return std::nullopt;
        const qsizetype start = at + f.key.size();
        qsizetype end = 0; // one past the value text
        if (!f.next.isEmpty()) {
            const qsizetype next = line.indexOf(f.next);
            if (next < 0)
                return std::nullopt;
            // The one character before the next key (its blank) is no part of the value.
            end = next - 1;
        } else if (family.lastEnd == LastValueEnd::LastQuote) {
            end = line.lastIndexOf(u'"');
            if (end < 0)
                return std::nullopt;
        } else {
            end = line.size();
        }
        if (end < start)
            return std::nullopt; // a key missing or out of order
        const QStringView text = start >= line.size() ? QStringView() : line.mid(start, end - start);
        const std::optional<double> value = readLogValue(family.reading, text);
        if (!value)
            return std::nullopt;
        row.values[i] = *value;
    }
    return row;
}

std::vector<platform::ChartCell> chartCells(const GraphFamily &family, const LogRow &row, int chart)
{
    if (chart < 1 || chart > 3)
        return {};
    const std::size_t cells = std::size_t(std::max(1, family.columns[std::size_t(chart - 1)] - 1));
    std::vector<platform::ChartCell> out(cells);
    for (std::size_t i = 0; i < family.fields.size() && i < row.values.size(); ++i) {
        const LogField &f = family.fields[i];
        if (f.chart != chart || f.column < 2 || std::size_t(f.column - 2) >= cells)
            continue;
        out[std::size_t(f.column - 2)] = row.values[i] + (f.plusHundredth ? 0.01 : 0.0);
    }
    return out;
}

QString rowLabel(double time)
{
    return u' ' + QString::number(time / 10, 'f', QLocale::FloatingPointShortest);
}

int refreshIntervalMs(const GraphFamily &family, qint64 logBytes)
{
    double seconds = platform::text::roundHalfEven(double(std::max<qint64>(logBytes, 0)) / 100000.0 + 1);
    if (family.maxIntervalSeconds > 0)
        seconds = std::min(seconds, double(family.maxIntervalSeconds));
    return int(std::min(seconds, double(std::numeric_limits<int>::max() / 1000))) * 1000;
}

std::int64_t labelSpacing(std::int64_t lines)
{
    const std::int64_t doublings = std::clamp<std::int64_t>(lines / 5000, 0, 40);
    return std::int64_t(100) << doublings;
}

void DataLogReader::restart()
{
    m_rows.clear();
    m_skipped = 0;
    m_offset = 0;
    m_size = 0;
    m_known = false;
    m_skipLeadingLF = false;
    m_inLongLine = false;
}

void DataLogReader::takeLine(QStringView line)
{
    if (line.size() > kMaxLineBytes) {
        ++m_skipped;
        return;
    }
    if (std::optional<LogRow> row = parseLogLine(m_family, line))
        m_rows.push_back(*row);
    else
        ++m_skipped;
}

LogRead DataLogReader::read(const QString &path)
{
    LogRead result;
    if (path.isEmpty())
        return result;
    // A log past the cap is refused before its bytes are read.
    const auto look = [&path](qint64 from) { return platform::paths::readFileTail(path, from, kMaxLogBytes - from); };
    const auto tooLarge = [&](LogRead &r) {
        r.kind = LogRead::Kind::Failed;
        r.error = QStringLiteral("the log %1 is larger than any data log (more than %2 bytes).")
                      .arg(path)
                      .arg(kMaxLogBytes);
    };
    platform::paths::TailRead tail = look(m_known ? m_offset : 0);
    if (tail.missing) {
        // A log deleted and written afresh may get the old one's inode: what
        // comes after a gap is always read whole.
        m_lostSight = true;
        result.kind = LogRead::Kind::Missing;
        return result;
    }
    if (tail.size > kMaxLogBytes) {
        tooLarge(result);
        return result;
    }
    if (!tail.ok) {
        result.kind = LogRead::Kind::Failed;
        result.error = tail.error;
        return result;
    }
    bool whole = !m_known;
    if (m_known && (m_lostSight || !(tail.identity == m_identity) || tail.size < m_offset)) {
        restart();
        whole = true;
        tail = look(0);
        if (tail.size > kMaxLogBytes) {
            tooLarge(result);
            return result;
        }
        if (!tail.ok) {
            result.kind = tail.missing ? LogRead::Kind::Missing : LogRead::Kind::Failed;
            result.error = tail.error;
            return result;
        }
    }
    m_lostSight = false;
    const std::size_t before = m_rows.size();
    const std::int64_t skippedBefore = m_skipped;
    m_known = true;
    m_identity = tail.identity;
    m_size = tail.size;

    const QByteArray &bytes = tail.bytes;
    qsizetype pos = 0;
    if (m_skipLeadingLF && !bytes.isEmpty()) {
        if (bytes.front() == '\n')
            pos = 1;
        m_skipLeadingLF = false;
    }
    while (pos < bytes.size()) {
        const qsizetype cr = bytes.indexOf('\r', pos);
        if (cr < 0) {
            // A line still being written; one that outgrows any sample line
            // is given up on here so it is not read again at every look.
            if (bytes.size() - pos > kMaxLineBytes) {
                if (!m_inLongLine)
                    ++m_skipped;
                m_inLongLine = true;
                pos = bytes.size();
            }
            break;
        }
        if (m_inLongLine)
            m_inLongLine = false; // the rest of a line already counted
        else
            takeLine(QString::fromLatin1(bytes.constData() + pos, cr - pos));
        pos = cr + 1;
        if (pos < bytes.size()) {
            if (bytes[pos] == '\n')
                ++pos;
        } else {
            m_skipLeadingLF = true;
        }
    }
    m_offset += pos;

    result.firstNewRow = whole ? 0 : before;
    if (whole)
        result.kind = LogRead::Kind::Replaced;
    else if (m_rows.size() != before || m_skipped != skippedBefore)
        result.kind = LogRead::Kind::Appended;
    else
        result.kind = LogRead::Kind::Unchanged;
    return result;
}

platform::ChartGrid DataLogReader::chartTable(int chart, std::size_t from, std::size_t to) const
{
    platform::ChartGrid grid;
    if (chart < 1 || chart > 3)
        return grid;
    to = std::min(to, m_rows.size());
    from = std::min(from, to);
    grid.labels.reserve(to - from);
    grid.rows.reserve(to - from);
    for (std::size_t r = from; r < to; ++r) {
        const LogRow &row = m_rows[r];
        grid.labels.push_back(rowLabel(row.values[0]));
        std::vector<platform::ChartCell> cellsOfRow = chartCells(m_family, row, chart);
        grid.rows.push_back(std::move(cellsOfRow));
    }
    return grid;
}

} // namespace varnholt::analysis
