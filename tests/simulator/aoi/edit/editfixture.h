/*
 * Fills a set of type tables with a small, made-up project and finds rows in an edit session
 * prepared from it. The helpers par and tag make one table row each, addType appends a data type,
 * and fillMotor combines the three. Ownership goes partly by position: a data type's members are
 * the rows after its head row, and a stored local tag's members are the rows after that tag, so
 * the order of the appends is part of the data. Once a test has prepared its session, rowNamed and
 * gridRowOf look rows up by name.
 */
#pragma once
// The instruction Motor ("Drive") with a parameter and a local tag of every
// kind the Edit Tags grid lists: the data types MotorCfg (Speed, Ratio,
// Run, Tmr) and Pt (X, Y), the instruction Valve (Input Open, Output Pos,
// InOut Ref, local tag Cnt), arrays of one to three dimensions.

#include "simulator/aoi/edit/editsession.h"
#include "simulator/state/simulator.h"

#include <QString>

#include <ostream>

// Stands outside editfixture on purpose: googletest finds PrintTo by argument-dependent lookup,
// which searches the namespace of QString and not this one. Without it a failed comparison falls
// back on generic printing instead of quoted text.
inline void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }

namespace editfixture {

using namespace varnholt;

// The optional arguments come as radix, dims, description, whereas tag() takes dims before radix.
// All are QStrings, so the compiler accepts a swap; an array parameter without a radix needs an
// explicit QString() first, as Arr has.
inline AOIParRow par(const QString &owner, const QString &name, const QString &type, const QString &usage,
                     const QString &radix = QString(), const QString &dims = QString(),
                     const QString &description = QString())
{
    AOIParRow r;
    r[parfield::Owner] = owner;
    r[parfield::Name] = name;
    r[parfield::DataType] = type;
    r[parfield::Description] = description;
    r[parfield::Dimensions] = dims;
    r[parfield::Radix] = radix;
    r[parfield::Usage] = usage;
    r[parfield::Value] = QStringLiteral("0");
    return r;
}

inline AOITagRow tag(const QString &owner, const QString &name, const QString &type, const QString &dims = QString(),
                     const QString &radix = QString(), const QString &description = QString())
{
    AOITagRow r;
    r[aoitagfield::Owner] = owner;
    r[aoitagfield::Name] = name;
    r[aoitagfield::DataType] = type;
    r[aoitagfield::Dimensions] = dims;
    r[aoitagfield::Radix] = radix;
    r[aoitagfield::Description] = description;
    r[aoitagfield::Value] = QStringLiteral("0");
    return r;
}

// Appends one head row that sets Name, then one row per member that sets MemberName instead. No
// closing row is added, so right after the call UDTData.back() is the last member, and tests rely
// on that to give it dimensions. An empty list leaves the head alone, a type without members.
inline void addType(TypeTables &t, const QString &name,
                    std::initializer_list<std::tuple<const char *, const char *, const char *>> members)
{
    UDTRow head{};
    head[udtfield::Name] = name;
    t.UDTData.push_back(head);
    for (const auto &[member, type, description] : members) {
        UDTRow m{};
        m[udtfield::MemberName] = QString::fromLatin1(member);
        m[udtfield::DataType] = QString::fromLatin1(type);
        m[udtfield::MemberDescription] = QString::fromLatin1(description);
        t.UDTData.push_back(m);
    }
}

inline void fillMotor(TypeTables &t, const QString &aoiDescription = QStringLiteral("Drive"))
{
    addType(t, QStringLiteral("MotorCfg"),
            {{"Speed", "DINT", "Set speed"}, {"Ratio", "REAL", ""}, {"Run", "BOOL", ""}, {"Tmr", "TIMER", ""}});
    addType(t, QStringLiteral("Pt"), {{"X", "REAL", ""}, {"Y", "REAL", ""}});
    AOIDefnRow motor{};
    motor[defnfield::Name] = QStringLiteral("Motor");
    motor[defnfield::Description] = aoiDescription;
    AOIDefnRow valve{};
    valve[defnfield::Name] = QStringLiteral("Valve");
    t.AOIDefns.push_back(motor);
    t.AOIDefns.push_back(valve);

    const QString m = QStringLiteral("Motor");
    const QString in = QStringLiteral("Input");
    t.AOIPars.push_back(par(m, QStringLiteral("EnableIn"), QStringLiteral("BOOL"), in, QStringLiteral("Decimal")));
    t.AOIPars.push_back(par(m, QStringLiteral("EnableOut"), QStringLiteral("BOOL"), QStringLiteral("Output"),
                            QStringLiteral("Decimal")));
    t.AOIPars.push_back(par(m, QStringLiteral("Speed"), QStringLiteral("DINT"), in, QString(), QString(),
                            QStringLiteral("Set point")));
    t.AOIPars.push_back(par(m, QStringLiteral("Arr"), QStringLiteral("DINT"), in, QString(), QStringLiteral("4")));
    t.AOIPars.push_back(par(m, QStringLiteral("Ratio"), QStringLiteral("REAL"), in));
    t.AOIPars.push_back(par(m, QStringLiteral("Flags"), QStringLiteral("SINT"), QStringLiteral("Output"),
                            QStringLiteral("Hex")));
    t.AOIPars.push_back(par(m, QStringLiteral("T1"), QStringLiteral("TIMER"), QStringLiteral("InOut")));
    t.AOIPars.push_back(par(m, QStringLiteral("Cfg"), QStringLiteral("MotorCfg"), QStringLiteral("InOut"),
                            QString(), QString(), QStringLiteral("Motor")));
    t.AOIPars.push_back(par(m, QStringLiteral("V"), QStringLiteral("Valve"), QStringLiteral("InOut")));
    // Dimensions are written with spaces between them: "2 2 2" gives 2 * 2 * 2 = 8 elements.
    t.AOIPars.push_back(par(m, QStringLiteral("Cube"), QStringLiteral("Pt"), QStringLiteral("InOut"), QString(),
                            QStringLiteral("2 2 2")));
    const QString v = QStringLiteral("Valve");
    t.AOIPars.push_back(par(v, QStringLiteral("Open"), QStringLiteral("BOOL"), in));
    t.AOIPars.push_back(par(v, QStringLiteral("Pos"), QStringLiteral("REAL"), QStringLiteral("Output")));
    t.AOIPars.push_back(par(v, QStringLiteral("Ref"), QStringLiteral("DINT"), QStringLiteral("InOut")));
    // A blank row ends the table. Tests that add a parameter overwrite this row through back() and
    // push a new blank one, so it has to stay last.
    t.AOIPars.push_back({});

    t.AOITags.push_back(tag(m, QStringLiteral("Counts"), QStringLiteral("DINT"), QStringLiteral("4")));
    t.AOITags.push_back(tag(m, QStringLiteral("Run"), QStringLiteral("BOOL"), QString(), QString(),
                            QStringLiteral("Running")));
    // A local tag read from a file: its members' rows follow it.
    t.AOITags.push_back(tag(m, QStringLiteral("Loc"), QStringLiteral("MotorCfg")));
    // These rows carry no owner and only their bare names; their place after Loc ties them to it.
    // PRE to DN belong to Tmr in the same way, so a row put in between would change what Loc
    // contains.
    t.AOITags.push_back(tag(QString(), QStringLiteral("Speed"), QStringLiteral("DINT")));
    t.AOITags.push_back(tag(QString(), QStringLiteral("Ratio"), QStringLiteral("REAL")));
    t.AOITags.push_back(tag(QString(), QStringLiteral("Run"), QStringLiteral("BOOL")));
    t.AOITags.push_back(tag(QString(), QStringLiteral("Tmr"), QStringLiteral("TIMER")));
    for (const char *member : {"PRE", "ACC"})
        t.AOITags.push_back(tag(QString(), QString::fromLatin1(member), QStringLiteral("DINT")));
    for (const char *member : {"EN", "TT", "DN"})
        t.AOITags.push_back(tag(QString(), QString::fromLatin1(member), QStringLiteral("BOOL")));
    t.AOITags.push_back(tag(v, QStringLiteral("Cnt"), QStringLiteral("DINT")));
    t.AOITags.push_back({});
}

// Gives the first match, or null. The pointer goes into s.rows, so look it up again after a call
// that adds or removes rows.
inline const aoiedit::EditGridRow *rowNamed(const aoiedit::EditSession &s, const QString &name)
{
    for (const aoiedit::EditGridRow &r : s.rows)
        if (r.name() == name)
            return &r;
    return nullptr;
}

// Counts as the grid does, with the header as row 0: the entry s.rows[3] is grid row 4. That
// leaves 0 free to mean that no row has the name.
inline int gridRowOf(const aoiedit::EditSession &s, const QString &name)
{
    for (std::size_t i = 0; i < s.rows.size(); ++i)
        if (s.rows[i].name() == name)
            return int(i) + 1;
    return 0;
}

} // namespace editfixture
