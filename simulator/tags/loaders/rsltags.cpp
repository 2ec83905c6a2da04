/*
 * Builds the staging records for the tags of an imported project, from its data files and symbols.
 * An array tag is a base record followed by its element records, and in a structured file each
 * element is followed by its member records. Element and member records carry no tag name, so only
 * their place after the base record ties them to it. One appender is handed through all the
 * builders and keeps that order. The input is changed on the way: word tables get their default
 * texts and repeated symbols their new names.
 */
#include "simulator/tags/loaders/rsltags.h"

#include "simulator/state/simulator.h"

namespace varnholt {

namespace {

// Hands out staging records one after another. The constructor already grows the arrays once, so
// the first next() uses that record and only later calls grow again. Three records and finish()
// make four growths, the last being the spare.
class RecordAppender {
public:
    explicit RecordAppender(StagingRecords &staging) : m_staging(staging) { m_index = m_staging.grow(); }

    // The record being written; the next call moves on to a new one.
    std::pair<TagDataRecord &, TagData2Record &> next()
    {
        if (m_started)
            m_index = m_staging.grow();
        m_started = true;
        return {m_staging.TagData[m_index], m_staging.TagData2[m_index]};
    }
    // Leaves the arrays ending with an empty spare record.
    void finish()
    {
        if (m_started)
            m_staging.grow();
    }

private:
    StagingRecords &m_staging;
    std::size_t m_index = 0;
    // Whether the record made by the constructor has been handed out; while it has not, that
    // record itself is the spare and finish() adds none.
    bool m_started = false;
};

// The element count goes into both records as text. With words set, the base record carries the
// element type and radix and no value; otherwise it carries the structure mark as its value.
void baseRecord(RecordAppender &out, const QString &name, const QString &type, const QString &count,
                const QString &radix, const QString &scope, bool words)
{
    auto [t, u] = out.next();
    t.Name = name;
    t.DataType = type;
    t.Dimensions = count;
    t.Radix = radix;
    t.Depth = QStringLiteral("UDTMember");
    u.MemberDims = count;
    u.Scope = scope;
    if (words) {
        u.MemberType = type;
        u.MemberRadix = radix;
    } else {
        u.Value = kStructValue;
    }
}

// A null value marks the element of a structure: its own value stays unset and the member records
// after it hold the values.
void elementRecord(RecordAppender &out, int index, const QString *value)
{
    auto [t, u] = out.next();
    t.Depth = QStringLiteral("UDTMember2");
    u.Index = u'[' + QString::number(index) + u']';
    if (value)
        u.Value = *value;
}

// The entry at the upper bound becomes no element: four entries have upper bound 3 and give
// elements 0 to 2. The floor of 0 means that even an empty table yields element 0.
int lastElement(int upperBound) { return std::max(upperBound - 1, 0); }

void wordFile(RecordAppender &out, const QString &name, const QString &type, const QString &radix, QStringList &table,
              const QString &emptyValue)
{
    // Taken before the table is filled up below, so an empty table is declared with count "0"
    // although one element follows.
    const int ub = int(table.size()) - 1;
    baseRecord(out, name, type, QString::number(std::max(ub, 0)), radix, kRslProgram, true);
    if (table.isEmpty())
        table.append(QString());
    for (int j = 0; j <= lastElement(ub); ++j) {
        if (j >= table.size())
            table.append(QString());
        // The default is written into the caller's table as well as into the record.
        if (table[j].isEmpty())
            table[j] = emptyValue;
        elementRecord(out, j, &table[j]);
    }
}

// An upper bound of 128 gives the count "128" and elements 0 to 127, each "0".
void zeroWords(RecordAppender &out, const QString &name, const QString &radix, const QString &scope, int ub)
{
    baseRecord(out, name, QStringLiteral("INT"), QString::number(ub), radix, scope, true);
    const QString zero = QStringLiteral("0");
    for (int j = 0; j <= lastElement(ub); ++j)
        elementRecord(out, j, &zero);
}

enum class MemberValue { Zero, Preset, Accumulator };

struct MemberSpec {
    const char *name;
    const char *type;
    MemberValue value;
};

// The record's text at j, "0" when there is none.
QString valueAt(const QStringList &values, int j)
{
    const QString v = j < values.size() ? values[j] : QString();
    return v.isEmpty() ? QStringLiteral("0") : v;
}

// presets sizes the file (its upper bound); accumulators may be shorter.
void structureFile(RecordAppender &out, const QString &name, const QString &type, const QStringList &presets,
                   const QStringList &accumulators, std::initializer_list<MemberSpec> members)
{
    const int ub = int(presets.size()) - 1;
    baseRecord(out, name, type, QString::number(std::max(ub, 0)), QString(), kRslProgram, false);
    // Three presets give the count "2" and elements 0 and 1. With five members that makes 1 + 2 *
    // (1 + 5) = 13 records.
    for (int j = 0; j <= lastElement(ub); ++j) {
        elementRecord(out, j, nullptr);
        for (const MemberSpec &m : members) {
            auto [t, u] = out.next();
            t.Depth = QStringLiteral("UDTMember3");
            u.MemberName = QString::fromLatin1(m.name);
            u.MemberType = QString::fromLatin1(m.type);
            u.MemberRadix = QStringLiteral("Decimal");
            // An accumulator list shorter than the presets reads as "0" past its end.
            u.Value = m.value == MemberValue::Preset        ? valueAt(presets, j)
                      : m.value == MemberValue::Accumulator ? valueAt(accumulators, j)
                                                            : QStringLiteral("0");
        }
    }
}

// Two symbols of one name: the earlier takes "_" and the later's position.
void aliasRecords(RecordAppender &out, std::vector<RslDataFiles::Symbol> &symbols)
{
    // Starts at 1 because entry 0 is no symbol.
    for (std::size_t k = 1; k < symbols.size(); ++k) {
        if (symbols[k].alias.isEmpty())
            continue;
        QString name = symbols[k].alias;
        bool seen = false;
        // The first match sets seen, the second renames. With "Fill" at 2 and 5, the pass for 2
        // meets itself, then 5, and becomes "Fill_5"; the pass for 5 then meets only itself and
        // stays "Fill". With a third at 7, entry 5 becomes "Fill_7" in its turn, so the last one
        // keeps the plain name.
        for (std::size_t l = 1; l < symbols.size(); ++l) {
            if (symbols[l].alias != name)
                continue;
            if (seen) {
                name += u'_' + QString::number(l);
                // Stored back so that later passes no longer match the old name.
                symbols[k].alias = name;
                // The search goes on under the new name, which has not been met yet.
                seen = false;
            } else {
                seen = true;
            }
        }
        auto [t, u] = out.next();
        t.Name = name;
        t.TagType = QStringLiteral("Alias");
        t.AliasFor = symbols[k].address;
        t.Radix = QStringLiteral("Decimal");
        t.Depth = QStringLiteral("UDTMember");
        u.MemberRadix = QStringLiteral("Decimal");
        u.Scope = kRslProgram;
    }
}

} // namespace

void RSLTags(StagingRecords &staging, RslDataFiles &files)
{
    RecordAppender out(staging);
    const QString decimal = QStringLiteral("Decimal"), binary = QStringLiteral("Binary");
    wordFile(out, QStringLiteral("B3"), QStringLiteral("INT"), binary, files.BinaryB3, QStringLiteral("0"));
    using V = MemberValue;
    structureFile(out, QStringLiteral("C5"), QStringLiteral("COUNTER"), files.CounterC5PRE, files.CounterC5ACC,
                  {{"PRE", "DINT", V::Preset}, {"ACC", "DINT", V::Accumulator}, {"CU", "BOOL", V::Zero},
                   {"CD", "BOOL", V::Zero}, {"DN", "BOOL", V::Zero}, {"OV", "BOOL", V::Zero}, {"UN", "BOOL", V::Zero}});
    wordFile(out, QStringLiteral("F8"), QStringLiteral("REAL"), QStringLiteral("Float"), files.FloatF8,
             QStringLiteral("0.0"));
    wordFile(out, QStringLiteral("N7"), QStringLiteral("INT"), decimal, files.IntegerN7, QStringLiteral("0"));
    // No member of this structure takes an accumulator, so the empty list is never read.
    structureFile(out, QStringLiteral("R6"), QStringLiteral("CONTROL"), files.ControlR6LEN, {},
                  {{"LEN", "DINT", V::Preset}, {"POS", "DINT", V::Zero}, {"EN", "BOOL", V::Zero},
                   {"EU", "BOOL", V::Zero}, {"DN", "BOOL", V::Zero}, {"EM", "BOOL", V::Zero}, {"ER", "BOOL", V::Zero},
                   {"UL", "BOOL", V::Zero}, {"IN", "BOOL", V::Zero}, {"FD", "BOOL", V::Zero}});
    zeroWords(out, QStringLiteral("S"), decimal, kRslProgram, files.StatusSUpperBound);
    {
        // A single word, not an array: with a value but no index or member name, this one record
        // is the whole tag.
        auto [t, u] = out.next();
        t.Name = QStringLiteral("S24");
        t.DataType = QStringLiteral("INT");
        t.Radix = decimal;
        t.Depth = QStringLiteral("UDTMember");
        u.MemberType = QStringLiteral("INT");
        u.MemberRadix = decimal;
        u.Value = QStringLiteral("0");
        u.Scope = kRslProgram;
    }
    structureFile(out, QStringLiteral("T4"), QStringLiteral("TIMER"), files.TimerT4PRE, files.TimerT4ACC,
                  {{"PRE", "DINT", V::Preset}, {"ACC", "DINT", V::Accumulator}, {"EN", "BOOL", V::Zero},
                   {"TT", "BOOL", V::Zero}, {"DN", "BOOL", V::Zero}});
    aliasRecords(out, files.Symbols);
    // These two belong to the controller scope, while the tags and aliases before them belong to
    // the program.
    zeroWords(out, QStringLiteral("I"), binary, kControllerScope, files.InputWordsUpperBound);
    zeroWords(out, QStringLiteral("O"), binary, kControllerScope, files.OutputWordsUpperBound);
    // Comes last, since a record appended afterwards would follow the spare one.
    out.finish();
}

} // namespace varnholt
