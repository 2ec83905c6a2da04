/*
 * Builds the tables in memory, cell by cell, for tests that load a definition without a project
 * file. Four small builders turn a few texts into one row, with defaults for the cells a test
 * seldom cares about, and tables() gathers those rows into one TypeTables. Rows are tied together
 * by text alone: a parameter, local tag or routine carries its instruction's name in the Owner
 * cell, and a data type cell may name another instruction or data type. tables() returns a new
 * object by value, so a test can change its copy without affecting another test.
 */
#pragma once
// Tables of a small project with Add-On Instructions for the definition
// window's tests: Mixer (parameters of every kind, local tags of arrays, a
// structure and plain types, two scan-mode routines), Pump (a local tag of
// a data type that holds a Mixer) and Valve (no local tags, a revision
// without "."), and the data type Recipe.

#include "simulator/state/projecttables.h"
#include "simulator/state/tablefields.h"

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
namespace aoitagfield = varnholt::aoitagfield;
namespace defnfield = varnholt::defnfield;
namespace parfield = varnholt::parfield;
namespace routfield = varnholt::routfield;
namespace udtfield = varnholt::udtfield;

// Value and description come last, so a row with a description must also spell out dimensions,
// radix, required, visible and value, as Mixer's Speed does. Dimensions default to a null QString
// here, but to "0" in tag().
inline AOIParRow par(const QString &aoi, const QString &name, const QString &type, const QString &usage,
                     const QString &dims = QString(), const QString &radix = QStringLiteral("Decimal"),
                     const QString &required = QStringLiteral("false"), const QString &visible = QStringLiteral("false"),
                     const QString &value = QStringLiteral("0"), const QString &description = QString())
{
    AOIParRow r;
    r[parfield::Owner] = aoi;
    r[parfield::Name] = name;
    r[parfield::DataType] = type;
    r[parfield::Description] = description;
    r[parfield::Dimensions] = dims;
    r[parfield::Radix] = radix;
    r[parfield::Required] = required;
    r[parfield::Usage] = usage;
    r[parfield::Visible] = visible;
    r[parfield::Value] = value;
    return r;
}

// A plain tag has the dimensions "0"; an array lists its sizes with blanks between them, so "2 3"
// is a 2 by 3 array.
inline AOITagRow tag(const QString &aoi, const QString &name, const QString &type, const QString &dims = QStringLiteral("0"),
                     const QString &radix = QStringLiteral("Decimal"), const QString &value = QStringLiteral("0"),
                     const QString &description = QString())
{
    AOITagRow r;
    r[aoitagfield::Owner] = aoi;
    r[aoitagfield::Name] = name;
    r[aoitagfield::DataType] = type;
    r[aoitagfield::Dimensions] = dims;
    r[aoitagfield::Radix] = radix;
    r[aoitagfield::Description] = description;
    r[aoitagfield::Value] = value;
    return r;
}

// Only name and revision vary. The other texts are the same in each definition, so a test that
// looks for leftovers of an earlier load must change one of them first. Prescan is on whether or
// not the instruction has such a routine: Pump keeps the flag with a Logic routine alone.
inline AOIDefnRow defn(const QString &name, const QString &revision)
{
    AOIDefnRow d;
    d[defnfield::Name] = name;
    d[defnfield::Revision] = revision;
    d[defnfield::RevisionExtension] = QStringLiteral("beta");
    d[defnfield::Vendor] = QStringLiteral("Brenmark");
    d[defnfield::ExecutePrescan] = QStringLiteral("true");
    d[defnfield::ExecutePostscan] = QStringLiteral("false");
    d[defnfield::ExecuteEnableInFalse] = QStringLiteral("false");
    d[defnfield::CreatedDate] = QStringLiteral("2024-01-02T03:04:05.266Z");
    d[defnfield::CreatedBy] = QStringLiteral("LAB\\ann");
    d[defnfield::EditedDate] = QStringLiteral("2024-02-03T04:05:06.266Z");
    d[defnfield::EditedBy] = QStringLiteral("LAB\\bob");
    // The line feeds here and in the revision note let a test see which boxes turn them into
    // "\r\n" and which show the stored text.
    d[defnfield::Description] = QStringLiteral("Mixes\ntwo lines");
    d[defnfield::RevisionNote] = QStringLiteral("first\nsecond");
    d[defnfield::HelpText] = QStringLiteral("extended help");
    return d;
}

inline AOIRoutRow routine(const QString &aoi, const QString &mode)
{
    AOIRoutRow r;
    r[routfield::Owner] = aoi;
    // Mixer with Prescan gives "Mixer_Prescan".
    r[routfield::Name] = aoi + u'_' + mode;
    r[routfield::Type] = QStringLiteral("RLL");
    return r;
}

inline TypeTables tables()
{
    TypeTables t;
    const QString mixer = QStringLiteral("Mixer"), pump = QStringLiteral("Pump"), valve = QStringLiteral("Valve");
    AOIDefnRow v = defn(valve, QStringLiteral("7"));
    v[defnfield::ExecutePrescan] = QStringLiteral("false");
    // The order fixes the row numbers the tests use: Mixer is row 1, Pump 2 and Valve 3. Add a new
    // definition at the end, or those constants have to move with it.
    t.AOIDefns.appendRows({defn(mixer, QStringLiteral("2.5")), defn(pump, QStringLiteral("1.0")), v});
    const QString in = QStringLiteral("Input"), out = QStringLiteral("Output"), io = QStringLiteral("InOut");
    const QString yes = QStringLiteral("true"), no = QStringLiteral("false");
    // Pump and Valve have nothing but the two BOOLs EnableIn and EnableOut, which the size test
    // relies on for Valve.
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
    // Batch has the type Recipe, whose member Unit is a Mixer, so Pump depends on Mixer through a
    // data type and not directly.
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
    // The member row does not say which data type it belongs to; it follows the row that names
    // Recipe, so the two must be pushed in this order.
    UDTRow recipe;
    recipe[udtfield::Name] = QStringLiteral("Recipe");
    UDTRow member;
    member[udtfield::MemberName] = QStringLiteral("Unit");
    member[udtfield::DataType] = mixer;
    member[udtfield::Dimensions] = QStringLiteral("0");
    t.UDTData.push_back(recipe);
    t.UDTData.push_back(member);
    return t;
}

} // namespace deffixture
