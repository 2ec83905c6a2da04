/*
 * Builds tag, parameter and definition rows in memory and appends them to the tables of a
 * TypeTables. Local tags are a flat list in which order carries the nesting: a tag row names its
 * owner, and the element and member rows after it belong to it by position alone. fill() is the
 * entry point; it gets each instruction's tags from instructionTags(), which chains the Rows
 * builder calls. The imported and project tables receive separate sets of values.
 */
#pragma once
// Import tables for the property view tests: two imported instructions,
// Mixer and Drive, that share local tag names (a TIMER, a DINT array with a
// missing element, a two-dimensional TIMER array), Mixer with an InOut
// TIMER parameter and a two-dimensional local DINT; the project's own Mixer
// with other values for the Data Compare side.

#include "simulator/state/projecttables.h"

#include <QString>

#include <vector>

namespace propstest {

using namespace varnholt;

// Each builder method appends to rows and returns the same object, so a chain of calls reads in
// stored order. Reordering the calls changes which tag or element a row belongs to.
struct Rows {
    std::vector<AOITagRow> rows;

    Rows &tag(const QString &aoi, const QString &name, const QString &type, const QString &dims = {},
              const QString &radix = QStringLiteral("Decimal"), const QString &value = {}, const QString &descr = {})
    {
        AOITagRow r{};
        r[aoitagfield::Owner] = aoi;
        r[aoitagfield::Name] = name;
        r[aoitagfield::DataType] = type;
        r[aoitagfield::Dimensions] = dims;
        r[aoitagfield::Radix] = radix;
        r[aoitagfield::Description] = descr;
        r[aoitagfield::Value] = value;
        rows.push_back(r);
        return *this;
    }
    // An element row sets just Index and Value, with no owner, name or type. For a structured
    // element the value stays empty and its member rows follow.
    Rows &element(const QString &index, const QString &value = {})
    {
        AOITagRow r{};
        r[aoitagfield::Value] = value;
        r[aoitagfield::Index] = index;
        rows.push_back(r);
        return *this;
    }
    // A member row has neither owner nor index, so it must come directly after the tag or element
    // it describes, or after a sibling member.
    Rows &member(const QString &name, const QString &type, const QString &value, const QString &radix = QStringLiteral("Decimal"))
    {
        AOITagRow r{};
        r[aoitagfield::Name] = name;
        r[aoitagfield::DataType] = type;
        r[aoitagfield::Radix] = radix;
        r[aoitagfield::Value] = value;
        rows.push_back(r);
        return *this;
    }
    // The five members of a TIMER in stored order.
    Rows &timer(int pre, int acc, bool dn)
    {
        // EN is fixed at 1 and TT at 0; only PRE, ACC and DN vary between timers.
        return member(QStringLiteral("PRE"), QStringLiteral("DINT"), QString::number(pre))
            .member(QStringLiteral("ACC"), QStringLiteral("DINT"), QString::number(acc))
            .member(QStringLiteral("EN"), QStringLiteral("BOOL"), QStringLiteral("1"))
            .member(QStringLiteral("TT"), QStringLiteral("BOOL"), QStringLiteral("0"))
            .member(QStringLiteral("DN"), QStringLiteral("BOOL"), dn ? QStringLiteral("1") : QStringLiteral("0"));
    }
};

// The description is derived from the names, for example "Speed of Mixer". Required and Visible
// are stored as text, not as booleans.
inline AOIParRow parameter(const QString &aoi, const QString &name, const QString &type, const QString &value,
                           const QString &usage = QStringLiteral("Input"), const QString &dims = {},
                           const QString &radix = QStringLiteral("Decimal"))
{
    AOIParRow r{};
    r[parfield::Owner] = aoi;
    r[parfield::Name] = name;
    r[parfield::DataType] = type;
    r[parfield::Description] = name + QStringLiteral(" of ") + aoi;
    r[parfield::Dimensions] = dims;
    r[parfield::Radix] = radix;
    r[parfield::Required] = QStringLiteral("true");
    r[parfield::Usage] = usage;
    r[parfield::Visible] = QStringLiteral("false");
    r[parfield::Value] = value;
    return r;
}

inline AOIDefnRow definition(const QString &name)
{
    AOIDefnRow d{};
    d[defnfield::Name] = name;
    d[defnfield::Revision] = QStringLiteral("1.0");
    return d;
}

// One instruction's local tags; base shifts the values so each copy differs.
inline Rows instructionTags(const QString &aoi, int base, bool withMissingElement)
{
    Rows r;
    r.tag(aoi, QStringLiteral("T"), QStringLiteral("TIMER"), {}, QStringLiteral("Decimal"), {}, QStringLiteral("a timer")).timer(base + 1000, base, true);
    r.tag(aoi, QStringLiteral("Arr"), QStringLiteral("DINT"), QStringLiteral("5"), QStringLiteral("Hex"));
    // With base 100 and the gap requested, the rows are [0]=100, [1]=101, [2]=102 and [4]=104. The
    // declared dimension stays 5, so the index text is the sole sign that [3] is absent.
    for (int i = 0; i < 5; ++i)
        if (!(withMissingElement && i == 3))
            r.element(QStringLiteral("[%1]").arg(i), QString::number(base + i));
    // The array's own row keeps a radix no style is named; its members keep theirs.
    r.tag(aoi, QStringLiteral("TA"), QStringLiteral("TIMER"), QStringLiteral("2 3"), QStringLiteral("NullType"));
    // The last index runs fastest. With base 100, [1,2] gets PRE 112, ACC 0 and DN 1, because 1 +
    // 2 is odd.
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 3; ++j)
            r.element(QStringLiteral("[%1,%2]").arg(i).arg(j)).timer(base + 10 * i + j, 0, (i + j) % 2 == 1);
    r.tag(aoi, QStringLiteral("M"), QStringLiteral("DINT"), QStringLiteral("2 3"));
    // Values count up in row order: with base 100, [0,0] is 100 and [1,2] is 105.
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 3; ++j)
            r.element(QStringLiteral("[%1,%2]").arg(i).arg(j), QString::number(base + 3 * i + j));
    return r;
}

inline void fill(TypeTables &t)
{
    t.AOIImpDefns.appendRows({definition(QStringLiteral("Mixer")), definition(QStringLiteral("Drive"))});
    t.AOIImpPars.appendRows({parameter(QStringLiteral("Mixer"), QStringLiteral("Speed"), QStringLiteral("DINT"), QStringLiteral("5")),
                             parameter(QStringLiteral("Mixer"), QStringLiteral("Ref"), QStringLiteral("TIMER"), {},
                                       QStringLiteral("InOut")),
                             parameter(QStringLiteral("Mixer"), QStringLiteral("Gain"), QStringLiteral("REAL"), QStringLiteral("2.5"),
                                       QStringLiteral("Output"), {}, QStringLiteral("Float")),
                             parameter(QStringLiteral("Drive"), QStringLiteral("Gear"), QStringLiteral("INT"), QStringLiteral("7"))});
    Rows mixer = instructionTags(QStringLiteral("Mixer"), 100, true);
    Rows drive = instructionTags(QStringLiteral("Drive"), 500, false);
    // Drive has Speed as a local BOOL tag, while Mixer has Speed as a DINT parameter, so a lookup
    // by name alone would mix them up.
    drive.tag(QStringLiteral("Drive"), QStringLiteral("Speed"), QStringLiteral("BOOL"), {}, QStringLiteral("Decimal"), QStringLiteral("1"));
    // Whole lists are joined end to end, which keeps every element and member row behind its own
    // tag.
    std::vector<AOITagRow> all = mixer.rows;
    all.insert(all.end(), drive.rows.begin(), drive.rows.end());
    t.AOIImpTags.appendRows(all);

    // The project's Mixer: the same names, other values.
    t.AOIDefns.appendRows({definition(QStringLiteral("Mixer"))});
    // Speed is -1 here against 5 in the import, and Gain has no counterpart on this side.
    t.AOIPars.appendRows({parameter(QStringLiteral("Mixer"), QStringLiteral("Speed"), QStringLiteral("DINT"), QStringLiteral("-1")),
                          parameter(QStringLiteral("Mixer"), QStringLiteral("Ref"), QStringLiteral("TIMER"), {},
                                    QStringLiteral("InOut"))});
    // Base 900 makes the numbers differ from the import's base 100, and Arr is complete here, so
    // [3]=903 faces an element the imported Mixer lacks.
    t.AOITags.appendRows(instructionTags(QStringLiteral("Mixer"), 900, false).rows);
}

} // namespace propstest
