#include "simulator/files/project/rslreader.h"

#include "simulator/ladder/instructionset/mnemonics.h"
#include "simulator/ladder/model/rungtext.h"
#include "simulator/state/progfields.h"
#include "simulator/tags/valuetext/heldvalue.h"
#include "simulator/tags/valuetext/l5xformat.h"
#include "simulator/tags/values/typedvalue.h"

#include <QLocale>
#include <QRegularExpression>

#include <map>

namespace varnholt {

namespace {

// Lines of the text; a line ends at CR LF, or at a CR or an LF alone: a
// file saved on a machine whose editor writes bare LF reads as the CR LF
// file reads.
QStringList linesOf(const QString &text)
{
    QStringList lines;
    qsizetype pos = 0;
    while (pos < text.size()) {
        qsizetype end = pos;
        while (end < text.size() && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        lines.append(text.mid(pos, end - pos));
        if (end >= text.size())
            break;
        pos = end + (text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n' ? 2 : 1);
    }
    return lines;
}

// Why L5XFormat refused an operand, in the words of the import's report.
QString conversionRefusal(const L5XFormatResult &r)
{
    switch (r.error) {
    case L5XFormatError::HashAfterColon:
        return QStringLiteral("its \"#\" stands after the colon, where it must stand before it");
    case L5XFormatError::SlashBeforeMemberOnly:
        return QStringLiteral("its bit \"/\" stands before a member, where the bit would be lost");
    case L5XFormatError::None:
        break;
    }
    return {};
}

bool isRungLine(const QString &line) { return line.startsWith(u"SOR,"); }
bool isCommentLine(const QString &line) { return line.contains(u"RCM,") && !line.contains(u"SOR,"); }

// The module addresses of the fixed chassis, in the order they must be tried
// (an address with its bit or channel before the bare word).
const std::vector<std::pair<QString, QString>> &moduleAddresses()
{
    static const std::vector<std::pair<QString, QString>> table{
        {"I:1/", "Local:1:I.Data."},     {"O:2/", "Local:2:O.Data."},     {"I:3/", "Local:3:I.Data."},
        {"O:4/", "Local:4:O.Data."},     {"I:5/", "Local:5:I.Data."},     {"O:6/", "Local:6:O.Data."},
        {"I:7/", "Local:7:I.Ch0Data."},  {"I:7.Ch0", "Local:7:I.Ch0Data."}, {"I:7.Ch1", "Local:7:I.Ch1Data."},
        {"I:7.Ch2", "Local:7:I.Ch2Data."}, {"I:7.Ch3", "Local:7:I.Ch3Data."}, {"O:8/", "Local:8:O.Ch0Data."},
        {"O:8.Ch0", "Local:8:O.Ch0Data."}, {"O:8.Ch1", "Local:8:O.Ch1Data."}, {"O:8.Ch2", "Local:8:O.Ch2Data."},
        {"O:8.Ch3", "Local:8:O.Ch3Data."}, {"I:1", "Local:1:I.Data"},     {"O:2", "Local:2:O.Data"},
        {"I:3", "Local:3:I.Data"},       {"O:4", "Local:4:O.Data"},       {"I:5", "Local:5:I.Data"},
        {"O:6", "Local:6:O.Data"},       {"I:7", "Local:7:I.Ch0Data"},    {"O:8", "Local:8:O.Ch0Data"},
    };
    return table;
}

QString withModuleTags(QString text)
{
    for (const auto &[from, to] : moduleAddresses())
        text.replace(from, to);
    return text;
}

// A program file line "FILE,LAD 2" or "FILE,SBR 13": the kind and the whole number.
struct ProgramFile {
    QString name;
    int number = -1;
};

ProgramFile programFileOf(const QString &line)
{
    static const QRegularExpression form(QStringLiteral("FILE,(\\w{3}) (\\d+)"));
    const QRegularExpressionMatch m = form.match(line);
    if (!m.hasMatch())
        return {};
    bool ok = false;
    const int number = m.captured(2).toInt(&ok);
    return {m.captured(1) + QString::number(number), ok ? number : -1};
}

// Subroutine files are called as "U:<number>"; each call names the routine
// made of that file (file 2 is the main ladder "LAD2").
QString withRoutineNames(const QString &line, const std::map<int, QString> &routines)
{
    static const QRegularExpression call(QStringLiteral("U:(\\d+)"));
    QString out;
    qsizetype last = 0;
    auto it = call.globalMatch(line);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const int number = m.captured(1).toInt();
        const auto found = routines.find(number);
        const QString name = found != routines.end() ? found->second
                             : number == 2           ? QStringLiteral("LAD2")
                                                     : QStringLiteral("SBR%1").arg(number);
        out += line.mid(last, m.capturedStart() - last) + name;
        last = m.capturedEnd();
    }
    out += line.mid(last);
    out.replace(QStringLiteral("OSR,"), QStringLiteral("ONS,"));
    return out;
}

QString symbolName(QString name)
{
    for (QChar &c : name)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'_')
            c = u'_';
    while (name.contains(QStringLiteral("__")))
        name.replace(QStringLiteral("__"), QStringLiteral("_"));
    return name;
}

// The last operand of every token equal to a symbol's address becomes its name.
QString withSymbols(const QString &line, const std::vector<RslSymbol> &symbols)
{
    QStringList tokens = line.split(u' ');
    for (QString &token : tokens) {
        const qsizetype comma = token.lastIndexOf(u',');
        const QString operand = token.mid(comma + 1);
        for (std::size_t i = 1; i < symbols.size(); ++i)
            if (!symbols[i].rawAddress.isEmpty() && operand == symbols[i].rawAddress) {
                token = token.left(comma + 1) + symbols[i].alias;
                break;
            }
    }
    return tokens.join(u' ');
}

// Whole numbers a 64-bit integer holds; beyond them a cast has no defined result.
bool fitsInt64(double v)
{
    return v > -9.2e18 && v < 9.2e18;
}

// A PID word as a 16-bit register holds it: above 32767 it was written
// unsigned, so 65535 reads -1; a larger number keeps its low 16 bits and
// one no integer holds reads 0.
std::int16_t wordOf(double v)
{
    if (!fitsInt64(v))
        return 0;
    const double w = v > 32767 ? v - 65536 : v;
    if (w > -32769 && w < 32768)
        return static_cast<std::int16_t>(w);
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<qint64>(w) & 0xffff));
}

// A word above 32767 was written unsigned; one too large for any integer is
// left as read (tableValue tells it and reads it as 0).
QString tableWord(const QString &line)
{
    bool ok = false;
    const double v = line.trimmed().toDouble(&ok);
    if (ok && v > 32767 && fitsInt64(v))
        return QString::number(static_cast<qint64>(v) - 65536);
    return line;
}

// A value of the data file named file (B3, N7, F8) at element as the tag
// loader takes it. A word of the bit or integer file is a 16-bit register,
// written unsigned above 32767: 32768 to 65535 are its negative values
// (65535 is -1), taken without a word. One that is no value of its type as
// written (a fraction, a number beyond a word, a text that is no number) is
// told with its file and element and read as the value it runs as, so that
// every save can write it.
QString tableValue(const QString &line, bool integer, const QString &file, qsizetype element, QStringList &problems)
{
    const QString text = line.trimmed();
    if (text.isEmpty())
        return line; // no value: the loader gives the type's default
    const QString type = integer ? QStringLiteral("INT") : QStringLiteral("REAL");
    const TypedValue typed = readTypedValue(text, ValueHolder::of(type));
    if (typed.accepted())
        return text;
    bool whole = false;
    if (const int word = text.toInt(&whole); integer && whole && word >= 0 && word <= 65535)
        return tableWord(text);
    QString runs = valueInType(integer ? tableWord(text) : text, type);
    if (runs.isEmpty())
        runs = integer ? QStringLiteral("0") : QStringLiteral("0.0");
    problems.append(QStringLiteral("%1:%2: %3 It is read as %4.").arg(file).arg(element).arg(typed.reason, runs));
    return runs;
}

int rungNumberOf(const QString &line)
{
    const qsizetype blank = line.indexOf(u' ');
    return line.mid(4, blank < 0 ? -1 : blank - 4).toInt();
}

// The data files of an imported project and the elements each holds: the
// word files 128, the structure files one less than their record lists.
struct DataFileSize {
    const char *file;
    int elements;
};
constexpr DataFileSize kDataFileSizes[] = {
    {"B3", kRslTableSlots - 1}, {"N7", kRslTableSlots - 1},      {"F8", kRslTableSlots - 1},
    {"T4", kRslTimerRecords - 1}, {"C5", kRslCounterRecords - 1}, {"R6", kRslControlRecords - 1},
};

// Addresses of elements that their data file does not hold, as written
// ("T4:9999"), each once and in the order met.
class OutOfRangeAddresses {
public:
    void scan(const QString &text)
    {
        static const QRegularExpression address(QStringLiteral("(?:^|[, ])#?(B3|N7|F8|T4|C5|R6):(\\d+)"));
        auto it = address.globalMatch(text);
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            const QString file = m.captured(1);
            bool ok = false;
            const qint64 element = m.captured(2).toLongLong(&ok);
            for (const DataFileSize &size : kDataFileSizes)
                if (file == QLatin1String(size.file) && (!ok || element >= size.elements)) {
                    const QString written = file + u':' + m.captured(2);
                    if (m_seen.contains(written))
                        continue;
                    m_seen.append(written);
                    if (m_seen.size() <= kListed)
                        m_problems.append(QStringLiteral("%1 lies beyond the data file %2, which holds %2:0 to %2:%3.")
                                              .arg(written, file)
                                              .arg(size.elements - 1));
                }
        }
    }
    QStringList problems() const
    {
        QStringList out = m_problems;
        if (m_seen.size() > kListed)
            out.append(QStringLiteral("%1 more addresses lie beyond their data files.").arg(m_seen.size() - kListed));
        return out;
    }

private:
    static constexpr qsizetype kListed = 12;
    QStringList m_seen;
    QStringList m_problems;
};

} // namespace

QString rebuildRungText(const QStringList &elements)
{
    // A rung of no instruction is stored as the empty rung.
    if (std::all_of(elements.begin(), elements.end(), [](const QString &e) { return e.isEmpty(); }))
        return QStringLiteral(";");
    return JoinElements(elements).text;
}

RslDataFiles RslProject::dataFiles() const
{
    RslDataFiles files;
    // The word files are always 128 words, whatever the tables held: a word
    // the file did not give is 0.
    const auto padded = [](QStringList table) {
        while (table.size() < kRslTableSlots)
            table.append(QString());
        return table;
    };
    files.BinaryB3 = padded(BitB3);
    files.IntegerN7 = padded(IntegerN7);
    files.FloatF8 = padded(FloatF8);
    const auto field = [](const std::vector<RslPresetRecord> &records, std::int32_t RslPresetRecord::*member) {
        QStringList out;
        for (const RslPresetRecord &r : records)
            out.append(QString::number(r.*member));
        return out;
    };
    files.TimerT4PRE = field(presets.TimerT4, &RslPresetRecord::count);
    files.TimerT4ACC = field(presets.TimerT4, &RslPresetRecord::acc);
    files.CounterC5PRE = field(presets.CounterC5, &RslPresetRecord::count);
    files.CounterC5ACC = field(presets.CounterC5, &RslPresetRecord::acc);
    files.ControlR6LEN = field(presets.ControlR6, &RslPresetRecord::count);
    files.Symbols.push_back({});
    for (std::size_t i = 1; i < Symbols.size(); ++i)
        files.Symbols.push_back({Symbols[i].alias, Symbols[i].address});
    return files;
}

RslProject ReadRSLText(const QString &text, const QDateTime &modified)
{
    RslProject p;
    const QStringList lines = linesOf(text);
    const auto btbl = std::find_if(lines.begin(), lines.end(), [](const QString &l) { return l.startsWith(u"BTBL"); });
    const qsizetype programEnd = btbl - lines.begin();
    if (btbl == lines.end())
        p.problems.append(QStringLiteral("The file has no data tables (no line \"BTBL\")."));

    // Presets first, on the rung lines as written.
    std::map<int, QString> routineNames;
    for (qsizetype i = 0; i < programEnd; ++i) {
        const QString &line = lines[i];
        const ProgramFile file = programFileOf(line);
        if (file.number >= 0)
            routineNames.emplace(file.number, file.name);
        if (!line.contains(u"SOR,"))
            continue;
        const QStringList tokens = line.mid(line.indexOf(u' ') + 1).split(u' ', Qt::SkipEmptyParts);
        for (const QString &token : tokens) {
            if (token.startsWith(u"EOR") || token.startsWith(u"END"))
                break;
            RegisterRSLPresets(p.presets, token);
        }
    }

    p.ProjectCreationDate = QLocale::c().toString(modified, QStringLiteral("ddd MMM dd HH:mm:ss yyyy"));
    p.TaskData.resize(3);
    p.TaskData[0][taskfield::Name] = QStringLiteral("MainTask");
    p.TaskData[0][taskfield::Type] = QStringLiteral("CONTINUOUS");
    p.TaskData[1][taskfield::ScheduledProgram] = kRslProgram;
    p.ProgData.resize(1);
    p.ProgData[0][progfield::ProgName] = kRslProgram;
    p.ProgData[0][progfield::MainRoutine] = QStringLiteral("LAD2");

    OutOfRangeAddresses beyond;
    // Symbols: address, a blank, the name; read up to "DESCRS".
    p.Symbols.push_back({});
    const qsizetype symbolsAt = lines.indexOf(QStringLiteral("SYMBOLS"), 1);
    if (symbolsAt >= 0) {
        for (qsizetype i = symbolsAt + 1; i < lines.size() && !lines[i].startsWith(u"DESCRS"); ++i) {
            const QString line = withModuleTags(lines[i]);
            RslSymbol symbol;
            const qsizetype blank = line.indexOf(u' ');
            if (blank >= 0) {
                symbol.rawAddress = line.left(blank);
                beyond.scan(symbol.rawAddress);
                const L5XFormatResult converted = L5XFormat(symbol.rawAddress);
                symbol.address = converted.text.trimmed();
                // As an element's operand: kept as written, and told.
                if (!converted.ok()) {
                    symbol.address = symbol.rawAddress;
                    p.problems.append(QStringLiteral("The address %1 of symbol %2 could not be converted: %3. "
                                                     "The symbol keeps it as written.")
                                          .arg(symbol.rawAddress, line.mid(blank + 1).trimmed(),
                                               conversionRefusal(converted)));
                }
                symbol.alias = symbolName(line.mid(blank + 1));
            }
            p.Symbols.push_back(symbol);
        }
    }

    // PID tables: numeric lines after each "PIDTBL", up to 26 words a block.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i] != u"PIDTBL")
            continue;
        RslPIDBlock block{};
        int word = 0;
        for (++i; i < lines.size(); ++i) {
            bool ok = false;
            const double v = lines[i].trimmed().toDouble(&ok);
            if (!ok)
                break;
            if (word < kPIDBlockWords)
                block[std::size_t(word)] = wordOf(v);
            ++word;
        }
        --i;
        p.PIDBlocks.push_back(block);
    }

    // Routines and rungs: every program file up to "BTBL".
    qsizetype routineRow = -1;
    qint64 rungCount = 0; // one above the highest rung number, which may be INT_MAX
    bool routineEnded = true;
    auto closeRoutine = [&] {
        if (routineRow < 0)
            return;
        if (!routineEnded)
            p.problems.append(QStringLiteral("Routine %1 has no end marker.").arg(p.ProgData[std::size_t(routineRow)][progfield::RoutName]));
        if (rungCount == 0) {
            ProgRow rung;
            rung[progfield::RungText] = QStringLiteral(";");
            rung[progfield::RungNumber] = QStringLiteral("0");
            p.ProgData.push_back(rung);
            rungCount = 1;
        }
        p.ProgData[std::size_t(routineRow)][progfield::RungCount] = QString::number(rungCount);
    };
    for (qsizetype i = 0; i < programEnd; ++i) {
        const QString &raw = lines[i];
        const ProgramFile file = programFileOf(raw);
        if (file.number >= 0 && !isRungLine(raw)) {
            closeRoutine();
            ProgRow routine;
            routine[progfield::RoutName] = file.name;
            p.ProgData.push_back(routine);
            routineRow = qsizetype(p.ProgData.size()) - 1;
            rungCount = 0;
            routineEnded = false;
            continue;
        }
        if (routineRow < 0 || routineEnded)
            continue;
        if (isCommentLine(raw)) {
            // Comments are the student's words: no address is rewritten in them.
            if (std::size_t(routineRow) + 1 < p.ProgData.size())
                p.ProgData.back()[progfield::RungComment] = raw.mid(raw.indexOf(QStringLiteral("RCM,")) + 4);
            continue;
        }
        if (!isRungLine(raw))
            continue;
        beyond.scan(raw);
        QString line = withSymbols(withModuleTags(withRoutineNames(raw, routineNames)), p.Symbols);
        line.replace(QStringLiteral("S:1/15"), QStringLiteral("ZZFIRSTwwSCANXX"));
        const int n = rungNumberOf(line);
        const QStringList tokens = line.split(u' ', Qt::SkipEmptyParts).mid(1);
        QStringList elements;
        bool rungEnded = false;
        for (const QString &token : tokens) {
            if (token.startsWith(u"EOR")) {
                rungEnded = true;
                break;
            }
            if (token.startsWith(u"END")) {
                routineEnded = true;
                break;
            }
            if (hasTrait(token, MnemonicTrait::BranchMark))
                elements.append(token + u',');
            else if (const L5XFormatResult converted = L5XFormat(token); converted.ok())
                elements.append(converted.text);
            else {
                // Left out, the element would change the rung's logic (a
                // contact gone makes its coil always true): it stays as
                // written, and the report says which operand could not be
                // converted, so the student mends it.
                elements.append(token);
                p.problems.append(QStringLiteral("Rung %1 of %2: the operand %3 of %4 could not be converted: %5. "
                                                 "The element is kept as written.")
                                      .arg(n)
                                      .arg(p.ProgData[std::size_t(routineRow)][progfield::RoutName],
                                           converted.badOperand, token, conversionRefusal(converted)));
            }
        }
        if (routineEnded && elements.isEmpty())
            continue;
        if (!rungEnded && !routineEnded)
            p.problems.append(QStringLiteral("Rung %1 of %2 has no end marker.").arg(n).arg(p.ProgData[std::size_t(routineRow)][progfield::RoutName]));
        ProgRow rung;
        rung[progfield::RungText] = rebuildRungText(elements);
        rung[progfield::RungNumber] = QString::number(n);
        p.ProgData.push_back(rung);
        rungCount = std::max(rungCount, qint64(n) + 1);
    }
    closeRoutine();
    p.ProgData.emplace_back();
    p.problems += beyond.problems();

    // Data tables: B3 up to "NTBL", N7 up to "FTBL", F8 up to "SYMBOLS".
    struct Table {
        QStringList *words;
        const char *end;
        const char *file;
        bool integer;
    };
    const Table tables[] = {{&p.BitB3, "NTBL", "B3", true},
                            {&p.IntegerN7, "FTBL", "N7", true},
                            {&p.FloatF8, "SYMBOLS", "F8", false}};
    qsizetype i = programEnd + 1;
    for (const Table &t : tables) {
        const QString end = QString::fromLatin1(t.end);
        for (; i < lines.size() && !lines[i].startsWith(end); ++i)
            if (t.words->size() < kRslTableSlots)
                t.words->append(
                    tableValue(lines[i], t.integer, QString::fromLatin1(t.file), t.words->size(), p.problems));
        if (i >= lines.size() && btbl != lines.end()) {
            p.problems.append(QStringLiteral("The file ends before the line \"%1\".").arg(end));
            break;
        }
        ++i;
    }
    return p;
}

} // namespace varnholt
