#include "simulator/ladder/search/findall/findall.h"

#include "simulator/ladder/model/rungtext.h"
#include "simulator/state/progfields.h"
#include "simulator/state/simulator.h"
#include "simulator/state/stagingrecords.h"
#include "simulator/state/tablefields.h"

#include <QHash>
#include <QSet>

#include <array>

namespace varnholt {

namespace {

// An empty field never holds the text.
bool holds(const QString &field, const QString &text)
{
    return !field.isEmpty() && field.contains(text, Qt::CaseSensitive);
}

// The lines of one run: one header per container before its first hit, each
// path listed once per container, and hits counted as they are added (a
// search text holding "Found:" must not count the opening line).
class ResultWriter {
public:
    explicit ResultWriter(const QString &opening) { m_lines << opening; }

    void setContainer(const QString &container)
    {
        if (container != m_container)
            m_headerWritten = false;
        m_container = container;
    }
    void restartHeaders() { m_headerWritten = false; }
    void hit(const QString &path)
    {
        if (m_seen.contains(m_container + u'\n' + path))
            return;
        m_seen.insert(m_container + u'\n' + path);
        if (!m_headerWritten)
            m_lines << QStringLiteral("Searching through %1 tags...").arg(m_container);
        m_headerWritten = true;
        m_lines << QStringLiteral("Found:  %1, %2").arg(m_container, path);
        ++m_hits;
    }
    QStringList close(qsizetype searched)
    {
        m_lines << QStringLiteral("Complete  -  %1 occurrence(s) found  -  %2 tag(s) searched.").arg(m_hits).arg(searched);
        return m_lines;
    }

private:
    QStringList m_lines;
    QString m_container;
    bool m_headerWritten = false;
    QSet<QString> m_seen;
    qsizetype m_hits = 0;
};

// A record below a tag's own record, with its full path from the tag.
struct BlockRow {
    QString path;       // from the root name: Tank1[0], Motor.Cfg.Max
    QString memberName; // the record's own name; empty on an element
};

// The depth of a member record: "UDTMember2" is 1 (a direct member or
// element of the tag), "UDTMember3" 2 and so on; an unmarked element record
// is 1. 0: the record names no place of its own.
int depthOf(const TagDataRecord &t, const TagData2Record &u)
{
    if (t.Depth.startsWith(QLatin1String("UDTMember")) && t.Depth.size() > 9) {
        bool ok = false;
        const int n = t.Depth.mid(9).toInt(&ok);
        return ok && n >= 2 ? n - 1 : 0;
    }
    return u.Index.isEmpty() ? 0 : 1;
}

// The rows of the block of the tag at first (records up to the next named
// one), with paths under root: each depth marker extends the path of the
// level above it by the element index or "." and the member name.
std::vector<BlockRow> blockRows(const StagingRecords &s, std::size_t first, const QString &root)
{
    std::vector<BlockRow> rows;
    std::vector<QString> levels{root};
    const auto row = [&](const TagDataRecord &t, const TagData2Record &u) {
        const int depth = depthOf(t, u);
        const QString step = !u.Index.isEmpty() ? u.Index
                             : u.MemberName.isEmpty() ? QString()
                                                      : QStringLiteral(".") + u.MemberName;
        if (depth == 0 || step.isEmpty() || std::size_t(depth) > levels.size())
            return true;
        levels.resize(std::size_t(depth));
        levels.push_back(levels.back() + step);
        rows.push_back({levels.back(), u.MemberName});
        return true;
    };
    std::size_t i = first + 1;
    for (; i < s.readable() && s.TagData[i].Name.isEmpty(); ++i)
        row(s.TagData[i], s.TagData2[i]);
    // The tag's element run, after its block (before the spare, which adds
    // no row).
    if (const ElementRun *run = s.TagData[first].Run.get())
        run->visit(row);
    return rows;
}

// The first record of each name, for the aliases' targets.
QHash<QString, std::size_t> firstRecords(const StagingRecords &s)
{
    QHash<QString, std::size_t> first;
    for (std::size_t i = 1; i < s.readable(); ++i)
        if (!s.TagData[i].Name.isEmpty())
            first.insert(s.TagData[i].Name, std::min(first.value(s.TagData[i].Name, i), i));
    return first;
}

// One rule for every tag: a tag whose name holds the text lists itself and
// every path below it; otherwise each path whose own member name holds the
// text is listed. An alias lists the paths of its target under its own name.
qsizetype searchStaging(const StagingRecords &s, const QString &text, const QString &controllerName, ResultWriter &out)
{
    qsizetype searched = 0;
    const QHash<QString, std::size_t> first = firstRecords(s);
    for (std::size_t i = 1; i < s.readable(); ++i) {
        const TagDataRecord &t = s.TagData[i];
        // The student knows the controller's tags by the project's name.
        if (const QString &scope = s.TagData2[i].Scope; !scope.isEmpty())
            out.setContainer(scope == kControllerScope ? controllerName : scope);
        if (t.Name.isEmpty())
            continue;
        ++searched;
        std::vector<BlockRow> rows = blockRows(s, i, t.Name);
        if (!t.AliasFor.isEmpty()) {
            const auto target = first.constFind(t.AliasFor);
            rows = target != first.constEnd() ? blockRows(s, *target, t.Name) : std::vector<BlockRow>{};
        }
        const bool whole = holds(t.Name, text);
        if (whole)
            out.hit(t.Name);
        for (const BlockRow &row : rows)
            if (whole || holds(row.memberName, text))
                out.hit(row.path);
    }
    return searched;
}

bool hasLocalTags(const TypeTables &types, const QString &aoi)
{
    for (std::size_t i = 1; i < types.AOITags.size(); ++i)
        if (types.AOITags[i][aoitagfield::Owner] == aoi)
            return true;
    return false;
}

// Which parameters of an Add-On Instruction are listed: after its local
// tags, all of them when its name holds the text; an instruction without
// local tags lists only those whose own name holds it.
enum class ParameterMatch { InstructionOrOwnName, OwnNameOnly };

void parameterHits(const TypeTables &types, const QString &aoi, const QString &text, ResultWriter &out,
                   ParameterMatch match)
{
    out.setContainer(aoi);
    const bool everyParameter = match == ParameterMatch::InstructionOrOwnName && holds(aoi, text);
    for (std::size_t i = 1; i < types.AOIPars.size(); ++i) {
        const AOIParRow &p = types.AOIPars[i];
        if (p[parfield::Owner] == aoi && (everyParameter || holds(p[parfield::Name], text)))
            out.hit(p[parfield::Name]);
    }
}

// The path of each AOITags row, from the rows each structured local tag or
// member takes (three levels of remaining-row count and name).
class LocalTagPaths {
public:
    explicit LocalTagPaths(const TypeTables &types) : m_types(types) {}

    void reset()
    {
        m_levels = {};
        m_index.clear();
    }
    QString pathOf(const AOITagRow &row)
    {
        const QString &name = row[aoitagfield::Name];
        if (!row[aoitagfield::Index].isEmpty()) {
            m_index = row[aoitagfield::Index];
            return m_levels[0].name + m_index;
        }
        QString path = name;
        for (int l = 2; l >= 0; --l)
            if (active(l)) {
                path = m_levels[0].name + m_index;
                for (int k = 1; k <= l; ++k)
                    path += u'.' + m_levels[std::size_t(k)].name;
                return path + u'.' + name;
            }
        return path;
    }
    void step(std::size_t rowIndex)
    {
        const AOITagRow &row = m_types.AOITags[rowIndex];
        open(rowIndex, row);
        countDown();
        for (Level &l : m_levels)
            if (l.count == 0)
                l.name.clear();
    }

private:
    struct Level {
        qsizetype count = 0;
        QString name;
    };
    bool active(int l) const { return m_levels[std::size_t(l)].count > 0; }

    void open(std::size_t rowIndex, const AOITagRow &row)
    {
        const QString &type = row[aoitagfield::DataType];
        bool dimsOk = false;
        const qsizetype dims = row[aoitagfield::Dimensions].toLongLong(&dimsOk);
        const bool array = dimsOk && dims > 0;
        qsizetype n = 0;
        if (IsAOI(m_types, type) || IsUDTName(m_types, type))
            n = TypeRowCount(m_types, rowIndex);
        else
            n = PredefRowCount(type);
        if (n > 0) {
            const int l = !active(0) ? 0 : !active(1) ? 1 : 2;
            m_levels[std::size_t(l)] = {n, row[aoitagfield::Name]};
            if (l == 0 && array)
                m_levels[0].count = dims + dims * n;
        } else if (array && isAtomic(type)) {
            m_levels[0] = {dims + 1, row[aoitagfield::Name]};
        }
    }
    static bool isAtomic(const QString &type)
    {
        return type == u"INT" || type == u"DINT" || type == u"SINT" || type == u"BOOL" || type == u"REAL";
    }
    void countDown()
    {
        if (active(2)) {
            if (--m_levels[2].count == 0 && --m_levels[1].count == 0)
                --m_levels[0].count;
        } else if (active(1)) {
            if (--m_levels[1].count == 0)
                --m_levels[0].count;
        } else if (active(0)) {
            --m_levels[0].count;
        }
    }

    const TypeTables &m_types;
    std::array<Level, 3> m_levels{};
    QString m_index;
};

// Local tags: a local tag whose name holds the text lists all its rows;
// otherwise a row whose own name holds it is listed. After each Add-On
// Instruction's local tags come its parameters.
qsizetype searchLocalTags(const TypeTables &types, const QString &text, ResultWriter &out)
{
    qsizetype searched = 0;
    LocalTagPaths paths(types);
    QString aoi;
    bool tagListed = false; // the current local tag's name holds the text
    const std::size_t rows = types.AOITags.size();
    for (std::size_t i = 1; i < rows; ++i) {
        const AOITagRow &row = types.AOITags[i];
        const bool starts = !row[aoitagfield::Owner].isEmpty();
        if (starts && !aoi.isEmpty() && row[aoitagfield::Owner] != aoi)
            parameterHits(types, aoi, text, out, ParameterMatch::InstructionOrOwnName);
        if (starts) {
            ++searched;
            paths.reset();
            aoi = row[aoitagfield::Owner];
            out.setContainer(aoi);
            tagListed = holds(row[aoitagfield::Name], text);
        }
        const QString path = paths.pathOf(row);
        if (!aoi.isEmpty() && (tagListed || holds(row[aoitagfield::Name], text)) && !path.isEmpty())
            out.hit(path);
        paths.step(i);
    }
    if (!aoi.isEmpty())
        parameterHits(types, aoi, text, out, ParameterMatch::InstructionOrOwnName);
    return searched;
}

qsizetype searchParameters(const TypeTables &types, const QString &text, ResultWriter &out)
{
    qsizetype searched = 0;
    QStringList done;
    for (std::size_t i = 1; i < types.AOIPars.size(); ++i) {
        const QString &aoi = types.AOIPars[i][parfield::Owner];
        if (aoi.isEmpty())
            continue;
        ++searched;
        if (done.contains(aoi) || hasLocalTags(types, aoi))
            continue;
        done << aoi;
        parameterHits(types, aoi, text, out, ParameterMatch::OwnNameOnly);
    }
    return searched;
}

} // namespace

int PredefRowCount(const QString &dataType)
{
    if (dataType == u"TIMER")
        return 6;
    if (dataType == u"COUNTER")
        return 8;
    if (dataType == u"CONTROL")
        return 11;
    return 0;
}

int TypeRowCount(const TypeTables &types, std::size_t row)
{
    if (row >= types.AOITags.size())
        return 1;
    const QString &type = types.AOITags[row][aoitagfield::DataType];
    if (IsAOI(types, type)) {
        int n = 0;
        for (std::size_t i = 1; i < types.AOIPars.size(); ++i)
            n += types.AOIPars[i][parfield::Owner] == type ? 1 : 0;
        return n > 0 ? n : 1;
    }
    for (std::size_t h = 1; h < types.UDTData.size(); ++h) {
        if (types.UDTData[h][udtfield::Name] != type || type.isEmpty())
            continue;
        int n = 1;
        for (std::size_t i = h + 1; i < types.UDTData.size() && types.UDTData[i][udtfield::Name].isEmpty()
                                    && !types.UDTData[i][udtfield::MemberName].isEmpty();
             ++i)
            ++n;
        return n;
    }
    return 1;
}

std::optional<QStringList> DoSearch(const StagingRecords &tags, const TypeTables &types, const QString &TagName,
                                    const QString &controllerName)
{
    if (TagName.trimmed().isEmpty())
        return std::nullopt;
    ResultWriter out(QStringLiteral("Searching for %1 . . .").arg(TagName));
    qsizetype searched = searchStaging(tags, TagName, controllerName, out);
    out.restartHeaders();
    searched += searchParameters(types, TagName, out);
    out.restartHeaders();
    searched += searchLocalTags(types, TagName, out);
    return out.close(searched);
}

// ---- routines ----

namespace {

// True when every ")" closes an earlier "(" and none stays open: only then
// does each instruction's operand list end where the student wrote it.
bool parenthesesPair(const QString &text)
{
    int depth = 0;
    for (const QChar c : text) {
        if (c == u'(')
            ++depth;
        else if (c == u')' && --depth < 0)
            return false;
    }
    return depth == 0;
}

// The text between an instruction's "(" and its own ")".
QString operandListOf(const QString &rung, const TextInstruction &instr)
{
    const int open = int(rung.indexOf(u'(', instr.mnemonicStart + instr.mnemonicLength));
    int depth = 0;
    for (int i = open; i < int(rung.size()); ++i) {
        if (rung[i] == u'(')
            ++depth;
        else if (rung[i] == u')' && --depth == 0)
            return rung.mid(open + 1, i - open - 1);
    }
    return {};
}

struct RoutineLabel {
    QString owner; // the program or the Add-On Instruction
    QString name;
};

// "AOI_Valve_Ctl_Prescan" is the routine Prescan of the instruction
// Valve_Ctl; a name without a further "_" is a program's own routine.
RoutineLabel labelOf(const QString &program, const QString &routine)
{
    if (routine.startsWith(QLatin1String("AOI_"))) {
        const qsizetype last = routine.lastIndexOf(u'_');
        if (last > 3)
            return {routine.mid(4, last - 4), routine.mid(last + 1)};
    }
    return {program, routine};
}

// An empty text is held by every operand that holds anything, and equals
// only an empty one.
bool operandMatches(QStringView operand, const QString &text, bool wholeWord)
{
    if (wholeWord)
        return operand.compare(text, Qt::CaseInsensitive) == 0;
    return !operand.isEmpty() && operand.contains(text, Qt::CaseInsensitive);
}

} // namespace

QStringList FindRoutTags(const ProgTable &progData, const QString &TagName, bool matchWholeWord)
{
    QStringList lines{QStringLiteral("Searching for \"%1\" . . .").arg(TagName)};
    QString program;
    RoutineLabel label;
    bool headerWritten = false;
    qsizetype found = 0;
    qsizetype routines = 0;
    const auto header = [&] {
        if (!headerWritten)
            lines << QStringLiteral("Searching through %1 - %2").arg(label.owner, label.name);
        headerWritten = true;
    };
    for (const ProgRow &row : progData) {
        if (!row[progfield::ProgName].isEmpty())
            program = row[progfield::ProgName];
        if (!row[progfield::RoutName].isEmpty()) {
            ++routines;
            label = labelOf(program, row[progfield::RoutName]);
            headerWritten = false;
        }
        const QString &rung = row[progfield::RungText];
        if (rung.isEmpty())
            continue;
        const QString number = row[progfield::RungNumber];
        if (!parenthesesPair(rung)) {
            header();
            lines << QStringLiteral("Skipped:  Rung  %1,  its parentheses do not pair").arg(number);
            continue;
        }
        for (const TextInstruction &instr : walkInstructions(rung)) {
            for (std::size_t k = 0; k < instr.operands.size(); ++k) {
                const auto [start, length] = instr.operands[k];
                if (!operandMatches(QStringView(rung).mid(start, length), TagName, matchWholeWord))
                    continue;
                const QString mnemonic = rung.mid(instr.mnemonicStart, instr.mnemonicLength);
                header();
                lines << QStringLiteral("Found:  Rung  %1,  %2,  Operand  %3:  %2(%4)")
                             .arg(number, mnemonic)
                             .arg(k)
                             .arg(operandListOf(rung, instr));
                ++found;
            }
        }
    }
    lines << QStringLiteral("Complete  -  %1 occurrence(s) found  -  %2 routine(s) searched.").arg(found).arg(routines);
    return lines;
}

QString replaceAllOpeningLine(const QString &findText, const QString &replaceText)
{
    return QStringLiteral("Replacing  \"%1\"  with  \"%2\" . . .").arg(findText, replaceText);
}

QString replaceAllClosingLine(int founds, int routines)
{
    return QStringLiteral("Complete  -  %1 occurrence(s) found,  %1 occurrence(s) replaced - %2 routine(s) searched.")
        .arg(founds)
        .arg(routines);
}

} // namespace varnholt
