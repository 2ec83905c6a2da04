/*
 * Turns a log file of keyed text lines into rows of numbers, and those rows into chart cells and
 * labels. DataLogReader follows a growing file: a look reads from the stored offset, parses the
 * lines that have ended in CR and moves the offset past them. Identity, size and a gap in sight
 * tell it when the file must be read from the start again. Families marked wholeOrNothing take a
 * stricter path, where one bad line fails the look and leaves the rows as they were; other
 * families count bad lines and go on.
 */
#include "simulator/process/analysis/datalog.h"

#include "platform/text/numbertext.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <limits>

namespace varnholt::analysis {

namespace {

// The range is tested after rounding, and halves go to the even neighbour. With sixteen bits
// 32767.4 becomes 32767 and passes, 32767.5 becomes 32768 and is refused, and -32768.5 becomes
// -32768 and passes.
std::optional<double> wholeValue(QStringView text, bool sixteenBits)
{
    const std::optional<double> read = platform::text::readPlainNumber(text);
    if (!read || !std::isfinite(*read))
        return std::nullopt;
    const double whole = platform::text::roundHalfEven(*read);
    const double low = sixteenBits ? double(std::numeric_limits<std::int16_t>::min())
                                   : double(std::numeric_limits<std::int32_t>::min());
    const double high = sixteenBits ? double(std::numeric_limits<std::int16_t>::max())
                                    : double(std::numeric_limits<std::int32_t>::max());
    if (whole < low || whole > high)
        return std::nullopt;
    return whole;
}

// A key and its value text as a message quotes them: the value trimmed,
// and cut short when long.
QString quoted(const QString &key, QStringView text)
{
    constexpr qsizetype kShown = 24;
    const QStringView trimmed = text.trimmed();
    if (trimmed.size() <= kShown)
        return u'"' + key + trimmed.toString() + u'"';
    return u'"' + key + trimmed.left(kShown).toString() + QStringLiteral("...\"");
}

// Seconds of refresh for a log of that many bytes, before any cap.
double uncappedSeconds(qint64 logBytes)
{
    // Negative sizes count as 0 and give 1 second. 150000 bytes give 2.5, rounded to the even 2;
    // 250000 give 3.5, rounded to 4.
    return platform::text::roundHalfEven(double(std::max<qint64>(logBytes, 0)) / 100000.0 + 1);
}

} // namespace

// The family picks the reading: whole numbers within a 16 or 32 bit range, or any finite number.
// Infinity and NaN are refused in both.
std::optional<double> readLogValue(const GraphFamily &family, QStringView text)
{
    if (family.reading == NumberReading::Whole)
        return wholeValue(text, family.wholeOrNothing);
    const std::optional<double> read = platform::text::tryVal(text);
    if (!read || !std::isfinite(*read))
        return std::nullopt;
    return *read;
}

// A value is the text between its key and the next one. With key "A=" and next key "B=", the line
// "A=12 B=7" gives start 2 and next 5, so end is 4 and the text is "12". On failure the reason
// goes to problem, worded to follow a line number, and no partial row is returned.
std::optional<LogRow> parseLogLine(const GraphFamily &family, QStringView line, QString *problem)
{
    const auto fail = [problem](QString why) -> std::optional<LogRow> {
        if (problem)
            *problem = std::move(why);
        return std::nullopt;
    };
    // Field i is written to row.values[i], so the field count has to be bounded before the loop.
    if (family.fields.empty() || int(family.fields.size()) > kMaxFields)
        return fail(QStringLiteral("is of a log this window has no keys for"));
    if (line.isEmpty())
        return fail(QStringLiteral("is empty"));
    LogRow row;
    for (std::size_t i = 0; i < family.fields.size(); ++i) {
        const LogField &f = family.fields[i];
        // Each search begins at the start of the line and takes the first match, so a key that
        // also occurs earlier in the line would be found there.
        const qsizetype at = line.indexOf(f.key);
        if (at < 0)
            return fail(QStringLiteral("has no \"%1\"").arg(f.key));
        const qsizetype start = at + f.key.size();
        qsizetype end = 0; // one past the value text
        if (!f.next.isEmpty()) {
            const qsizetype next = line.indexOf(f.next);
            if (next < 0)
                return fail(QStringLiteral("has no \"%1\"").arg(f.next));
            // The one character before the next key (its blank) is no part of the value.
            end = next - 1;
            if (end < start) // keys out of order
                return fail(QStringLiteral("has \"%1\" before the value of \"%2\"").arg(f.next, f.key));
        } else if (family.lastEnd == LastValueEnd::LastQuote) {
            // The last quote of the whole line closes the value; if it lies before the value, the
            // line is refused.
            end = line.lastIndexOf(u'"');
            if (end < start)
                return fail(QStringLiteral("has no closing double quote after \"%1\"").arg(f.key));
        } else {
            end = line.size();
        }
        // end is never below start here. That matters because mid() takes a negative length as "to
        // the end of the text".
        const QStringView text = start >= line.size() ? QStringView() : line.mid(start, end - start);
        const std::optional<double> value = readLogValue(family, text);
        if (!value) {
            if (family.reading == NumberReading::Whole)
                return fail(QStringLiteral("has %1, no whole number from %2 to %3")
                                .arg(quoted(f.key, text))
                                .arg(family.wholeOrNothing ? std::numeric_limits<std::int16_t>::min()
                                                           : std::numeric_limits<std::int32_t>::min())
                                .arg(family.wholeOrNothing ? std::numeric_limits<std::int16_t>::max()
                                                           : std::numeric_limits<std::int32_t>::max()));
            return fail(QStringLiteral("has %1, no number a graph can draw").arg(quoted(f.key, text)));
        }
        row.values[i] = *value;
    }
    return row;
}

// Columns count from 1 and cell 0 belongs to column 2. A chart with 4 columns has 3 cells: column
// 2 fills cell 0, column 4 fills cell 2, and column 5 is left out. Cells that no field fills keep
// their default value.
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

// The time is divided by ten and written with as few decimals as it needs: 125 gives " 12.5" and
// 120 gives " 12".
QString rowLabel(double time)
{
    return u' ' + QString::number(time / 10, 'f', QLocale::FloatingPointShortest);
}

// With a cap of 10 seconds, 2000000 bytes give 21 seconds, cut to 10, so 10000 ms. The second
// limit applies to families without a cap and keeps the product within int.
int refreshIntervalMs(const GraphFamily &family, qint64 logBytes)
{
    double seconds = uncappedSeconds(logBytes);
    if (family.maxIntervalSeconds > 0)
        seconds = std::min(seconds, double(family.maxIntervalSeconds));
    return int(std::min(seconds, double(std::numeric_limits<int>::max() / 1000))) * 1000;
}

// The largest size whose uncapped interval still rounds to the cap. For cap 32 the first guess of
// 3150000 bytes gives 32.5, which rounds to 32 and stands. For cap 5 the guess of 450000 gives
// 5.5, which rounds to 6, so one byte is taken off.
qint64 longestWholeLogBytes(const GraphFamily &family)
{
    const int cap = family.maxIntervalSeconds > 0 ? family.maxIntervalSeconds : 32;
    // Half a second past the cap rounds to it when the cap is even.
    qint64 bytes = qint64((cap - 0.5) * 100000.0);
    while (bytes > 0 && uncappedSeconds(bytes) > cap)
        --bytes;
    return bytes;
}

std::int64_t labelSpacing(std::int64_t lines)
{
    // The spacing starts at 100 and doubles with every full 5000 lines: 4999 lines give 100, 5000
    // give 200 and 12000 give 400. The clamp keeps the shift from going negative or overflowing.
    const std::int64_t doublings = std::clamp<std::int64_t>(lines / 5000, 0, 40);
    return std::int64_t(100) << doublings;
}

// Clearing m_known makes the next look start at byte 0. The old identity and m_skipOneByte may
// stay, since neither is consulted until a later look has set it again.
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

// Each line handed in adds either one row or one to m_skipped, so read() can tell from the two
// counts that something arrived.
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
    if (m_family.wholeOrNothing)
        return readWholeOrNothing(path);
    // A log past the cap is refused before its bytes are read.
    const auto look = [&path](qint64 from) { return platform::paths::readFileTail(path, from, kMaxLogBytes - from); };
    const auto tooLarge = [&](LogRead &r) {
        r.kind = LogRead::Kind::Failed;
        r.error = QStringLiteral("the log %1 is larger than any data log (more than %2 bytes).")
                      .arg(path)
                      .arg(kMaxLogBytes);
    };
    // The offset stands just after the last line taken in, so an unfinished line is read again
    // from its beginning.
    platform::paths::TailRead tail = look(m_known ? m_offset : 0);
    if (tail.missing) {
        // A log deleted and written afresh may get the old one's inode: what
        // comes after a gap is always read whole.
        m_lostSight = true;
        result.kind = LogRead::Kind::Missing;
        return result;
    }
    // Tested before ok, so a log that is too big gets its own message.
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
    // Another identity, a size below the offset or an earlier gap each mean the stored offset may
    // not fit this file.
    if (m_known && (m_lostSight || !(tail.identity == m_identity) || tail.size < m_offset)) {
        restart();
        whole = true;
        tail = look(0);
        if (tail.size > kMaxLogBytes) {
            tooLarge(result);
            return result;
        }
        // The restart has already dropped the old rows, so a failure here leaves the reader empty
        // and the next look begins at 0.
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
    // The last look ended exactly on a CR. Its LF, if there is one, comes first now and would
    // otherwise become part of the next line.
    if (m_skipLeadingLF && !bytes.isEmpty()) {
        if (bytes.front() == '\n')
            pos = 1;
        m_skipLeadingLF = false;
    }
    // For "a\r\nb\r\nc" this takes "a" and "b" and stops with pos at 6, leaving "c" for a later
    // look.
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
    // Only the bytes consumed are counted, not all that were read.
    m_offset += pos;

    // After a whole read every row is new, so the caller starts again from row 0. Lines that were
    // merely skipped still make the look an Appended one.
    result.firstNewRow = whole ? 0 : before;
    if (whole)
        result.kind = LogRead::Kind::Replaced;
    else if (m_rows.size() != before || m_skipped != skippedBefore)
        result.kind = LogRead::Kind::Appended;
    else
        result.kind = LogRead::Kind::Unchanged;
    result.measuredBytes = m_size;
    return result;
}

// The one member a failed look may change is m_lostSight, set when the file is missing so that the
// next look reads it whole.
LogRead DataLogReader::readWholeOrNothing(const QString &path)
{
    // What is taken in changes only when the whole log reads: a failed look
    // leaves the rows, the offset and what is known of the file as they
    // were, so the next look meets the same bytes and the same line again,
    // as a whole read would.
    LogRead result;
    const qint64 longest = longestWholeLogBytes(m_family);
    bool whole = !m_known || m_lostSight;
    // On failure the lambda has already filled result, so the callers only need to return it.
    const auto look = [&](qint64 from) -> std::optional<platform::paths::TailRead> {
        platform::paths::TailRead tail = platform::paths::readFileTail(path, from, std::max<qint64>(longest - from, 0));
        if (tail.missing) {
            // A log deleted and written afresh may get the old one's inode:
            // what comes after a gap is always read whole.
            m_lostSight = true;
            result.kind = LogRead::Kind::Missing;
            return std::nullopt;
        }
        if (tail.size > longest) {
            result.kind = LogRead::Kind::Failed;
            result.error = QStringLiteral("the log is longer than %1 bytes, too long to be read again every %2 seconds.")
                               .arg(QLocale(QLocale::English).toString(longest))
                               .arg(m_family.maxIntervalSeconds > 0 ? m_family.maxIntervalSeconds : 32);
            return std::nullopt;
        }
        if (!tail.ok) {
            result.kind = LogRead::Kind::Failed;
            result.error = tail.error;
            return std::nullopt;
        }
        return tail;
    };
    std::optional<platform::paths::TailRead> tail = look(whole ? 0 : m_offset);
    if (!tail)
        return result;
    if (!whole && (!(tail->identity == m_identity) || tail->size < m_offset)) {
        whole = true;
        tail = look(0);
        if (!tail)
            return result;
    }
    // Set before the lines are checked, so a look that fails on its content still reports the size
    // it measured.
    result.measuredBytes = tail->size;

    // The complete lines: each ends at a CR, and the character after the
    // CR (its LF) is no part of the next line.
    const QByteArray &bytes = tail->bytes;
    struct Span {
        qsizetype from;
        qsizetype length;
    };
    std::vector<Span> lines;
    qsizetype pos = 0;
    // True when the last look ended on a CR. Unlike read(), this path skips the following byte
    // whatever it is.
    bool skipOne = whole ? false : m_skipOneByte;
    if (skipOne && !bytes.isEmpty()) {
        pos = 1;
        skipOne = false;
    }
    // For "ab\r\ncd\r" the spans are {0, 2} and {4, 2}; pos ends at 7, the end of the bytes, so
    // the skip is carried over to the next look. Text after the last CR is left unread.
    for (qsizetype cr = bytes.indexOf('\r', pos); cr >= 0; cr = bytes.indexOf('\r', pos)) {
        lines.push_back({pos, cr - pos});
        pos = cr + 1;
        if (pos < bytes.size())
            ++pos;
        else
            skipOne = true;
    }
    // On this path each line gives exactly one row, so the rows kept are also the number of lines
    // before the new ones.
    const std::size_t kept = whole ? 0 : m_rows.size();
    const std::int64_t total = std::int64_t(kept + lines.size());
    if (total > kMaxWholeLines) {
        result.kind = LogRead::Kind::Failed;
        result.error = QStringLiteral("the log has more than %1 lines.").arg(QLocale(QLocale::English).toString(kMaxWholeLines));
        return result;
    }
    // Reached only when no rows are kept either; a later look that finds no new line has a total
    // above 0 and ends as Unchanged.
    if (total == 0) {
        result.kind = LogRead::Kind::Failed;
        result.error = QStringLiteral("the log has no complete line yet (each line ends with CR LF).");
        return result;
    }
    std::vector<LogRow> fresh;
    fresh.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        QString problem;
        const QString line = QString::fromLatin1(bytes.constData() + lines[i].from, lines[i].length);
        std::optional<LogRow> row = parseLogLine(m_family, line, &problem);
        if (!row) {
            result.kind = LogRead::Kind::Failed;
            result.error = QStringLiteral("line %1 %2.").arg(kept + i + 1).arg(problem);
            return result;
        }
        fresh.push_back(*row);
    }

    // All lines have parsed and nothing below can refuse the log. Rows, offset, skip flag and
    // identity change together because the next look relies on them as one set.
    if (whole)
        m_rows = std::move(fresh);
    else
        m_rows.insert(m_rows.end(), fresh.begin(), fresh.end());
    m_offset = (whole ? 0 : m_offset) + pos;
    m_skipOneByte = skipOne;
    m_identity = tail->identity;
    m_size = tail->size;
    m_known = true;
    m_lostSight = false;
    result.firstNewRow = kept;
    if (whole)
        result.kind = LogRead::Kind::Replaced;
    else
        result.kind = lines.empty() ? LogRead::Kind::Unchanged : LogRead::Kind::Appended;
    return result;
}

// Gives the rows from "from" up to but not including "to", one label for each. Bounds past the end
// are cut back: with 10 rows, 12 to 20 becomes 10 to 10 and the grid is empty.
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
        // The label comes from the family's first field, whichever chart is asked for.
        grid.labels.push_back(rowLabel(row.values[0]));
        std::vector<platform::ChartCell> cellsOfRow = chartCells(m_family, row, chart);
        grid.rows.push_back(std::move(cellsOfRow));
    }
    return grid;
}

} // namespace varnholt::analysis
