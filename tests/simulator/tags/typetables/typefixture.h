/*
 * Turns short text specs into the rows that the table tests load, and turns tables back into text
 * for comparison. A spec such as "DINT, BOOL*2" is parsed by members, given a header by udtRows
 * and appended by addUDT, while parameter, tag and definition rows are built one at a time and
 * appended by the tests. dump takes a snapshot to compare before and after a query, and
 * shapeFaults gathers what the tables report about themselves.
 */
#pragma once
// Small builders of data type and Add-On Instruction rows for the table
// tests: a type or a definition from a short member list.

#include "simulator/state/projecttables.h"

#include <QString>
#include <QStringList>

#include <ostream>
#include <vector>

// GoogleTest finds PrintTo through the namespace of its argument, so the overloads must stand in
// the namespace of Qt's own types, which these macros open if Qt was built with one.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList &list, std::ostream *os)
{
    *os << '{' << list.join(QStringLiteral(", ")).toStdString() << '}';
}
QT_END_NAMESPACE

namespace typetest {

using namespace varnholt;

// A member spec: "DINT", "BOOL[10]", "BOOL*8" (eight BOOL members).
struct Member {
    QString type;
    // Kept as text and not converted here, so a test can hand an unusable dimension such as "4x"
    // on to the code under test.
    QString dims;
};

inline std::vector<Member> members(const QString &spec)
{
    std::vector<Member> out;
    for (QString part : spec.split(u',', Qt::SkipEmptyParts)) {
        part = part.trimmed();
        int repeat = 1;
        if (const qsizetype star = part.indexOf(u'*'); star >= 0) {
            // The count is cut off before the bracket is looked for, so "BOOL[4]*2" gives two
            // members BOOL with the dimension 4. A count that is no number reads as 0 and adds no
            // member.
            repeat = part.mid(star + 1).toInt();
            part = part.left(star);
        }
        Member m{part, QStringLiteral("0")};
        if (const qsizetype open = part.indexOf(u'['); open >= 0) {
            m.type = part.left(open);
            // The 2 takes off both brackets, so the closing one must end the text: "DINT[4x]" has
            // 8 characters and its bracket at 4, which leaves 2 characters from position 5, "4x".
            m.dims = part.mid(open + 1, part.size() - open - 2);
        }
        for (int i = 0; i < repeat; ++i)
            out.push_back(m);
    }
    return out;
}

// The rows of data type name: its header, then one member row per member
// (named M0, M1 ...).
inline std::vector<UDTRow> udtRows(const QString &name, const QString &spec, const QString &size = QString())
{
    // The header is a row of its own with no member name, so an empty spec still gives a type, one
    // without members.
    std::vector<UDTRow> rows(1);
    rows[0][udtfield::Name] = name;
    rows[0][udtfield::ByteSize] = size;
    int i = 0;
    for (const Member &m : members(spec)) {
        UDTRow r;
        r[udtfield::MemberName] = QStringLiteral("M%1").arg(i++);
        r[udtfield::DataType] = m.type;
        r[udtfield::Dimensions] = m.dims;
        r[udtfield::Radix] = QStringLiteral("Decimal");
        r[udtfield::Hidden] = QStringLiteral("false");
        rows.push_back(r);
    }
    return rows;
}

inline void addUDT(UDTTable &table, const QString &name, const QString &spec, const QString &size = QString())
{
    table.appendRows(udtRows(name, spec, size));
}

inline AOIParRow parRow(const QString &aoi, const QString &name, const QString &type, const QString &dims,
                        const QString &usage)
{
    AOIParRow r;
    r[parfield::Owner] = aoi;
    r[parfield::Name] = name;
    r[parfield::DataType] = type;
    r[parfield::Dimensions] = dims;
    r[parfield::Usage] = usage;
    return r;
}

inline AOITagRow tagRow(const QString &aoi, const QString &name, const QString &type, const QString &dims)
{
    AOITagRow r;
    r[aoitagfield::Owner] = aoi;
    r[aoitagfield::Name] = name;
    r[aoitagfield::DataType] = type;
    r[aoitagfield::Dimensions] = dims;
    return r;
}

inline AOIDefnRow defnRow(const QString &name, const QString &size = QString())
{
    AOIDefnRow r;
    r[defnfield::Name] = name;
    r[defnfield::ByteSize] = size;
    return r;
}

// Every table, for checking that a query changed none of them.
inline QStringList dump(const TypeTables &t)
{
    QStringList out;
    const auto add = [&out](const char *name, const auto &table) {
        // Row 0 is included and the row number is part of the text, so a moved, added or removed
        // row shows as well as a changed field.
        for (std::size_t i = 0; i < table.size(); ++i)
            out.append(QString::fromLatin1(name) + u' ' + QString::number(i) + u' '
                       + QStringList(table[i].begin(), table[i].end()).join(u'|'));
    };
    add("UDTData", t.UDTData);
    add("UDTImpData", t.UDTImpData);
    add("AOIDefns", t.AOIDefns);
    add("AOIImpDefns", t.AOIImpDefns);
    add("AOIPars", t.AOIPars);
    add("AOIImpPars", t.AOIImpPars);
    add("AOITags", t.AOITags);
    add("AOIImpTags", t.AOIImpTags);
    add("AOIRouts", t.AOIRouts);
    add("UDTClip", t.UDTClip);
    add("AOIParsClip", t.AOIParsClip);
    add("AOITagsClip", t.AOITagsClip);
    add("AOIRoutsClip", t.AOIRoutsClip);
    add("ProgDataClip", t.ProgDataClip);
    // This is a single row and not a table, so its fields are joined directly, without a name or
    // number.
    out.append(QStringList(t.AOIDefnClip.begin(), t.AOIDefnClip.end()).join(u'|'));
    return out;
}

// The shape fault of every table, empty when all keep their shape.
inline QString shapeFaults(const TypeTables &t)
{
    QStringList faults;
    const auto check = [&faults](const char *name, const auto &table) {
        const QString f = table.shapeFault();
        if (!f.isEmpty())
            faults.append(QString::fromLatin1(name) + QStringLiteral(": ") + f);
    };
    check("UDTData", t.UDTData);
    check("UDTImpData", t.UDTImpData);
    check("AOIDefns", t.AOIDefns);
    check("AOIPars", t.AOIPars);
    check("AOITags", t.AOITags);
    check("AOIRouts", t.AOIRouts);
    check("UDTClip", t.UDTClip);
    check("AOIParsClip", t.AOIParsClip);
    check("AOITagsClip", t.AOITagsClip);
    check("AOIRoutsClip", t.AOIRoutsClip);
    check("ProgDataClip", t.ProgDataClip);
    return faults.join(u"; ");
}

} // namespace typetest
