#pragma once
// Tables of a small project with Add-On Instructions for the definition
// window's tests: Mixer (parameters of every kind, local tags of arrays, a
// structure and plain types, two scan-mode routines), Pump (a local tag of
// a data type that holds a Mixer) and Valve (no local tags, a revision
// without "."), and the data type Recipe.

#include "simulator/state/projecttables.h"

#include <QString>

#include <ostream>

// Failure messages show texts as texts.
inline void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }

namespace deffixture {

using varnholt::AOIDefnRow;
using varnholt::AOIParRow;
using varnholt::AOIRoutRow;
using varnholt::AOITagRow;
using varnholt::TypeTables;
using varnholt::UDTRow;

inline AOIParRow par(const QString &aoi, const QString &name, const QString &type, const QString &usage,
                     const QString &dims = QString(), const QString &radix = QStringLiteral("Decimal"),
                     const QString &required = QStringLiteral("false"), const QString &visible = QStringLiteral("false"),
                     const QString &value = QStringLiteral("0"), const QString &description = QString())
{
    AOIParRow r;
    r[0] = aoi;
    r[1] = name;
    r[2] = type;
    r[3] = description;
    r[4] = dims;
    r[5] = radix;
    r[6] = required;
    r[7] = usage;
    r[9] = visible;
    r[12] = value;
    return r;
}

inline AOITagRow tag(const QString &aoi, const QString &name, const QString &type, const QString &dims = QStringLiteral("0"),
                     const QString &radix = QStringLiteral("Decimal"), const QString &value = QStringLiteral("0"),
                     const QString &description = QString())
{
    AOITagRow r;
    r[0] = aoi;
    r[3] = name;
    r[4] = type;
    r[5] = dims;
    r[6] = radix;
    r[7] = description;
    r[10] = value;
    return r;
}

inline AOIDefnRow defn(const QString &name, const QString &revision)
{
    AOIDefnRow d;
    d[0] = name;
    d[2] = revision;
    d[3] = QStringLiteral("beta");
    d[4] = QStringLiteral("Brenmark");
    d[5] = QStringLiteral("true");
    d[6] = QStringLiteral("false");
    d[7] = QStringLiteral("false");
    d[8] = QStringLiteral("2024-01-02T03:04:05.266Z");
    d[9] = QStringLiteral("LAB\\ann");
    d[10] = QStringLiteral("2024-02-03T04:05:06.266Z");
    d[11] = QStringLiteral("LAB\\bob");
    d[13] = QStringLiteral("Mixes\ntwo lines");
    d[14] = QStringLiteral("first\nsecond");
    d[15] = QStringLiteral("extended help");
    return d;
}

inline AOIRoutRow routine(const QString &aoi, const QString &mode)
{
    AOIRoutRow r;
    r[0] = aoi;
    r[1] = aoi + u'_' + mode;
    r[2] = QStringLiteral("RLL");
    return r;
}

inline TypeTables tables()
{
    TypeTables t;
    const QString mixer = QStringLiteral("Mixer"), pump = QStringLiteral("Pump"), valve = QStringLiteral("Valve");
    AOIDefnRow v = defn(valve, QStringLiteral("7"));
    v[5] = QStringLiteral("false");
    t.AOIDefns.appendRows({defn(mixer, QStringLiteral("2.5")), defn(pump, QStringLiteral("1.0")), v});
    const QString in = QStringLiteral("Input"), out = QStringLiteral("Output"), io = QStringLiteral("InOut");
    const QString yes = QStringLiteral("true"), no = QStringLiteral("false");
    t.AOIPars.appendRows({
        par(mixer, QStringLiteral("EnableIn"), QStringLiteral("BOOL"), in, {}, QStringLiteral("Decimal"), no, no,
            QStringLiteral("1")),
        par(mixer, QStringLiteral("EnableOut"), QStringLiteral("BOOL"), out, {}, QStringLiteral("Decimal"), no, no),
        par(mixer, QStringLiteral("Speed"), QStringLiteral("DINT"), in, {}, QStringLiteral("Hex"), yes, no,
            QStringLiteral("255"), QStringLiteral("rpm")),
        par(mixer, QStringLiteral("Ref"), QStringLiteral("DINT"), io, {}, QStringLiteral("Hex")),
        par(mixer, QStringLiteral("Table"), QStringLiteral("DINT"), io, QStringLiteral("2 3")),
        par(mixer, QStringLiteral("Gain"), QStringLiteral("REAL"), io, {}, QStringLiteral("Float")),
        par(mixer, QStringLiteral("Done"), QStringLiteral("BOOL"), out, {}, QStringLiteral("Decimal"), no, yes),
        par(mixer, QStringLiteral("Delay"), QStringLiteral("TIMER"), io, {}, QString()),
        par(pump, QStringLiteral("EnableIn"), QStringLiteral("BOOL"), in),
        par(pump, QStringLiteral("EnableOut"), QStringLiteral("BOOL"), out),
        par(valve, QStringLiteral("EnableIn"), QStringLiteral("BOOL"), in),
        par(valve, QStringLiteral("EnableOut"), QStringLiteral("BOOL"), out),
    });
    t.AOITags.appendRows({
        tag(mixer, QStringLiteral("Flags"), QStringLiteral("BOOL"), QStringLiteral("32")),
        tag(mixer, QStringLiteral("Hold"), QStringLiteral("TIMER")),
        tag(mixer, QStringLiteral("Count"), QStringLiteral("DINT"), QStringLiteral("0"), QStringLiteral("Decimal"),
            QStringLiteral("5"), QStringLiteral("parts")),
        tag(mixer, QStringLiteral("Grid"), QStringLiteral("DINT"), QStringLiteral("2 3")),
        tag(pump, QStringLiteral("Batch"), QStringLiteral("Recipe")),
    });
    t.AOIRouts.appendRows({routine(mixer, QStringLiteral("Logic")), routine(mixer, QStringLiteral("Prescan")),
                           routine(mixer, QStringLiteral("Postscan")), routine(pump, QStringLiteral("Logic"))});
    UDTRow recipe;
    recipe[0] = QStringLiteral("Recipe");
    UDTRow member;
    member[4] = QStringLiteral("Unit");
    member[5] = mixer;
    member[6] = QStringLiteral("0");
    t.UDTData.push_back(recipe);
    t.UDTData.push_back(member);
    return t;
}

} // namespace deffixture
