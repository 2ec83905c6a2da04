#pragma once
// Definitions for the instance record tests, built row by row as the
// definition reader stores them: Valve (EnableIn, EnableOut, Start BOOL,
// Level REAL InOut; local tags Tmr TIMER, Cnt COUNTER with its members in
// another order than the reader's, Arr DINT[3], Cfg of the data type
// Settings with a TIMER member), Pump (one Input), and Outer with a local
// tag Inner1 of the instruction Inner.

#include "simulator/aoi/aoiprops.h"
#include "simulator/state/simulator.h"

#include <QStringList>

namespace varnholt::testing {

class DefinitionBuilder {
public:
    explicit DefinitionBuilder(TypeTables &t) : m_t(t) {}

    void definition(const QString &name)
    {
        AOIDefnRow row{};
        row[defnfield::Name] = name;
        m_t.AOIDefns.insert(m_t.AOIDefns.end() - 1, row);
    }
    void par(const QString &aoi, const QString &name, const QString &type, const QString &usage, bool required,
             bool visible, const QString &def)
    {
        AOIParRow row{};
        row[parfield::Owner] = aoi, row[parfield::Name] = name, row[parfield::DataType] = type, row[parfield::Usage] = usage, row[parfield::Value] = def;
        row[parfield::Required] = required ? QStringLiteral("true") : QStringLiteral("false");
        row[parfield::Visible] = visible ? QStringLiteral("true") : QStringLiteral("false");
        m_t.AOIPars.insert(m_t.AOIPars.end() - 1, row);
    }
    // A local tag's own row (owner set) or, with owner empty, a member or element row.
    void tag(const QString &owner, const QString &name, const QString &type, const QString &dims = {},
             const QString &value = {}, const QString &index = {}, const QString &radix = {})
    {
        AOITagRow row{};
        row[aoitagfield::Owner] = owner, row[aoitagfield::Name] = name, row[aoitagfield::DataType] = type, row[aoitagfield::Dimensions] = dims, row[aoitagfield::Radix] = radix, row[aoitagfield::Value] = value,
        row[aoitagfield::Index] = index;
        m_t.AOITags.insert(m_t.AOITags.end() - 1, row);
    }
    void timerMembers(const QString &pre)
    {
        tag({}, QStringLiteral("PRE"), QStringLiteral("DINT"), {}, pre, {}, QStringLiteral("Decimal"));
        tag({}, QStringLiteral("ACC"), QStringLiteral("DINT"), {}, QStringLiteral("0"), {}, QStringLiteral("Decimal"));
        for (const char *m : {"EN", "TT", "DN"})
            tag({}, QString::fromLatin1(m), QStringLiteral("BOOL"), {}, QStringLiteral("0"));
    }
    void udt(const QString &name, const std::vector<std::pair<QString, QString>> &members)
    {
        UDTRow head{};
        head[udtfield::Name] = name;
        m_t.UDTData.push_back(head);
        for (const auto &[m, type] : members) {
            UDTRow row{};
            row[udtfield::MemberName] = m, row[udtfield::DataType] = type;
            m_t.UDTData.push_back(row);
        }
    }

private:
    TypeTables &m_t;
};

inline void closeTables(TypeTables &t)
{
    for (auto *table : {&t.AOIDefns})
        if (table->size() < 2)
            table->emplace_back();
    if (t.AOIPars.size() < 2)
        t.AOIPars.emplace_back();
    if (t.AOITags.size() < 2)
        t.AOITags.emplace_back();
}

inline void valveTypes(TypeTables &t)
{
    closeTables(t);
    DefinitionBuilder b(t);
    b.udt(QStringLiteral("Settings"), {{QStringLiteral("Speed"), QStringLiteral("DINT")},
                                       {QStringLiteral("T"), QStringLiteral("TIMER")}});
    b.definition(QStringLiteral("Valve"));
    b.par(QStringLiteral("Valve"), QStringLiteral("EnableIn"), QStringLiteral("BOOL"), QStringLiteral("Input"), false,
          false, QStringLiteral("1"));
    b.par(QStringLiteral("Valve"), QStringLiteral("EnableOut"), QStringLiteral("BOOL"), QStringLiteral("Output"),
          false, false, QStringLiteral("0"));
    b.par(QStringLiteral("Valve"), QStringLiteral("Start"), QStringLiteral("BOOL"), QStringLiteral("Input"), true,
          true, QStringLiteral("0"));
    b.par(QStringLiteral("Valve"), QStringLiteral("Level"), QStringLiteral("REAL"), QStringLiteral("InOut"), true,
          true, {});
    b.tag(QStringLiteral("Valve"), QStringLiteral("Tmr"), QStringLiteral("TIMER"));
    b.timerMembers(QStringLiteral("500"));
    // The definition window writes a COUNTER's members in an order of its own.
    b.tag(QStringLiteral("Valve"), QStringLiteral("Cnt"), QStringLiteral("COUNTER"));
    b.tag({}, QStringLiteral("ACC"), QStringLiteral("DINT"), {}, QStringLiteral("2"), {}, QStringLiteral("Hex"));
    b.tag({}, QStringLiteral("PRE"), QStringLiteral("DINT"), {}, QStringLiteral("7"), {}, QStringLiteral("Decimal"));
    b.tag({}, QStringLiteral("UN"), QStringLiteral("BOOL"), {}, QStringLiteral("1"));
    for (const char *m : {"OV", "DN", "CD", "CU"})
        b.tag({}, QString::fromLatin1(m), QStringLiteral("BOOL"), {}, QStringLiteral("0"));
    b.tag(QStringLiteral("Valve"), QStringLiteral("Arr"), QStringLiteral("DINT"), QStringLiteral("3"));
    for (int e = 0; e < 3; ++e)
        b.tag({}, {}, {}, {}, QString::number(10 + e), QStringLiteral("[%1]").arg(e));
    b.tag(QStringLiteral("Valve"), QStringLiteral("Cfg"), QStringLiteral("Settings"));
    b.tag({}, QStringLiteral("Speed"), QStringLiteral("DINT"), {}, QStringLiteral("5"));
    b.tag({}, QStringLiteral("T"), QStringLiteral("TIMER"));
    b.timerMembers(QStringLiteral("100"));

    b.definition(QStringLiteral("Pump"));
    b.par(QStringLiteral("Pump"), QStringLiteral("Speed"), QStringLiteral("DINT"), QStringLiteral("Input"), true, true,
          QStringLiteral("3"));
}

// Inner (EnableIn, EnableOut, In1, Out1; local tags T1 TIMER and Arr
// DINT[2]) and Outer, whose local tag Inner1 is an Inner with the stored
// defaults of its members; dims gives Inner1 dimensions.
inline void nestedTypes(TypeTables &t, const QString &dims = {})
{
    closeTables(t);
    DefinitionBuilder b(t);
    b.definition(QStringLiteral("Inner"));
    b.par(QStringLiteral("Inner"), QStringLiteral("EnableIn"), QStringLiteral("BOOL"), QStringLiteral("Input"), false,
          false, QStringLiteral("1"));
    b.par(QStringLiteral("Inner"), QStringLiteral("EnableOut"), QStringLiteral("BOOL"), QStringLiteral("Output"),
          false, false, QStringLiteral("0"));
    b.par(QStringLiteral("Inner"), QStringLiteral("In1"), QStringLiteral("DINT"), QStringLiteral("Input"), true, true,
          QStringLiteral("0"));
    b.par(QStringLiteral("Inner"), QStringLiteral("Out1"), QStringLiteral("DINT"), QStringLiteral("Output"), false,
          true, QStringLiteral("0"));
    b.tag(QStringLiteral("Inner"), QStringLiteral("T1"), QStringLiteral("TIMER"));
    b.timerMembers(QStringLiteral("250"));
    b.tag(QStringLiteral("Inner"), QStringLiteral("Arr"), QStringLiteral("DINT"), QStringLiteral("2"));
    b.tag({}, {}, {}, {}, QStringLiteral("4"), QStringLiteral("[0]"));
    b.tag({}, {}, {}, {}, QStringLiteral("5"), QStringLiteral("[1]"));
    b.definition(QStringLiteral("Outer"));
    b.par(QStringLiteral("Outer"), QStringLiteral("EnableIn"), QStringLiteral("BOOL"), QStringLiteral("Input"), false,
          false, QStringLiteral("1"));
    b.tag(QStringLiteral("Outer"), QStringLiteral("Inner1"), QStringLiteral("Inner"), dims);
    const int elements = dims.isEmpty() ? 0 : dims.toInt();
    auto members = [&](const QString &in1) {
        b.tag({}, QStringLiteral("EnableIn"), QStringLiteral("BOOL"), {}, QStringLiteral("1"));
        b.tag({}, QStringLiteral("EnableOut"), QStringLiteral("BOOL"), {}, QStringLiteral("0"));
        b.tag({}, QStringLiteral("In1"), QStringLiteral("DINT"), {}, in1);
        b.tag({}, QStringLiteral("Out1"), QStringLiteral("DINT"), {}, {});
    };
    if (elements == 0)
        members(QStringLiteral("9"));
    for (int e = 0; e < elements; ++e) {
        b.tag({}, {}, {}, {}, {}, QStringLiteral("[%1]").arg(e));
        members(QString::number(20 + e));
    }
}

// The lines one to a line, so a failure shows the rows that differ.
inline std::string text(const QStringList &lines) { return (lines.join(u'\n') + u'\n').toStdString(); }

// One line per record row: the fields the readers take, "|" between them.
// only: the rows of that type alone (the spare left out then).
inline QStringList propLines(const TextTable<23> &t, const QString &only = {})
{
    using namespace aoi::propfield;
    QStringList lines;
    for (std::size_t i = 1; i < t.size(); ++i) {
        const auto &r = t[i];
        if (!only.isEmpty() && r[Aoi] != only)
            continue;
        lines << QStringList{r[Aoi], r[Instance], r[Member], r[DataType], r[Value], r[Usage], r[Required],
                             r[Visible], r[Index], r[Depth]}
                     .join(u'|');
    }
    return lines;
}

inline QStringList tagLines(const TextTable<15> &t)
{
    using namespace aoi::instfield;
    QStringList lines;
    for (std::size_t i = 1; i < t.size(); ++i) {
        const auto &r = t[i];
        lines << QStringList{r[Aoi], r[Instance], r[Block], r[Path], r[DataType], r[Value], r[Radix], r[Index]}
                     .join(u'|');
    }
    return lines;
}

} // namespace varnholt::testing
