/*
 * Supplies the tables that the monitor tests run on, built in memory row by row. Small builders
 * make one row each, and fillMixer strings them together into definitions, parameters, local tags,
 * instance records and the context selector. Position carries meaning: member rows follow their
 * owner's row, and tests reach them by offset. Call fillMixer once on a fresh Simulator and select
 * afterwards, because fillMixer appends to most tables and sets the selection back to the
 * definition.
 */
#pragma once
// The instruction Mixer ("Pump control") with a parameter and a local tag
// of every kind the monitor grid shows, two instances (Mix1 with its
// counter bound to C5, Mixes[2] with none) and the data-context selector
// over them; a value layer that answers live values from a map, records
// what it was asked and can be told to fail.

#include "simulator/aoi/monitor/valuesource.h"
#include "simulator/state/simulator.h"

#include <QString>

#include <map>
#include <utility>
#include <ostream>
#include <stdexcept>
#include <vector>

// Lets GoogleTest print a QString readably in failure messages. It stands in the global namespace
// because GoogleTest finds PrintTo through the namespace of the argument's type; inside
// monitorfixture it would not be found for QString.
inline void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }

namespace monitorfixture {

using namespace varnholt;

// The owner is fixed to Mixer, so a parameter of another instruction needs its Owner changed
// afterwards. A radix left out becomes Decimal; pass an empty QString for a row without a style.
inline AOIParRow par(const QString &name, const QString &type, const QString &usage, const QString &value,
                     const QString &radix = QStringLiteral("Decimal"), const QString &dims = QString(),
                     const QString &description = QString())
{
    AOIParRow r;
    r[parfield::Owner] = QStringLiteral("Mixer");
    r[parfield::Name] = name;
    r[parfield::DataType] = type;
    r[parfield::Description] = description;
    r[parfield::Dimensions] = dims;
    r[parfield::Radix] = radix;
    r[parfield::Usage] = usage;
    r[parfield::Value] = value;
    return r;
}

// A local tag's own row (owner set) or one of its element or member rows.
inline AOITagRow tag(const QString &owner, const QString &name, const QString &type, const QString &value,
                     const QString &radix = QStringLiteral("Decimal"), const QString &dims = QStringLiteral("0"),
                     const QString &element = QString(), const QString &description = QString())
{
    AOITagRow r;
    r[aoitagfield::Owner] = owner;
    r[aoitagfield::Name] = name;
    r[aoitagfield::DataType] = type;
    r[aoitagfield::Dimensions] = dims;
    r[aoitagfield::Radix] = radix;
    r[aoitagfield::Description] = description;
    r[aoitagfield::Value] = value;
    r[aoitagfield::Index] = element;
    return r;
}

// Starts from a parameter row and adds the instance. Dimensions and description are not passed on,
// so Vals has its "2 3" in the definition row and nothing there in an instance record.
inline AOIParRow prop(const QString &instance, const QString &name, const QString &type, const QString &usage,
                      const QString &value, const QString &radix = QStringLiteral("Decimal"),
                      const QString &occurrence = QString())
{
    AOIParRow r = par(name, type, usage, value, radix);
    r[propfield::Instance] = instance;
    r[parfield::Index] = occurrence;
    return r;
}

// The name is stored as a full path: Mix1 and Rec.Level give Mix1.Rec.Level, which is what a
// lookup by path has to match. An empty owner marks a member row, as in tag().
inline AOITagRow instanceTag(const QString &owner, const QString &instance, const QString &name, const QString &type,
                             const QString &value, const QString &radix = QStringLiteral("Decimal"),
                             const QString &dims = QStringLiteral("0"), const QString &element = QString())
{
    AOITagRow r = tag(owner, instance + u'.' + name, type, value, radix, dims, element);
    r[instfield::Instance] = instance;
    return r;
}

// Appends five rows in the fixed order PRE, ACC, EN, TT, DN, all without an owner. With the
// element row in front, one timer element takes six rows; adding or moving a member shifts the
// offsets that tests count by.
inline void addTimerMembers(std::vector<AOITagRow> &rows, const QString &pre, const QString &acc)
{
    rows.push_back(tag(QString(), QStringLiteral("PRE"), QStringLiteral("DINT"), pre));
    rows.push_back(tag(QString(), QStringLiteral("ACC"), QStringLiteral("DINT"), acc, QStringLiteral("Hex")));
    for (const char *bit : {"EN", "TT", "DN"})
        rows.push_back(tag(QString(), QString::fromLatin1(bit), QStringLiteral("BOOL"), QStringLiteral("0")));
}

// Fills sim with Mixer, its instances and the selector (entry 1 the
// definition, 2 Mix1, 3 Mixes[2]); the definition is selected.
inline void fillMixer(Simulator &sim)
{
    auto &t = sim.Types;
    // The data type Tank: Level REAL, Alarm BOOL.
    UDTRow tank{};
    tank[udtfield::Name] = QStringLiteral("Tank");
    t.UDTData.push_back(tank);
    // These rows hold no type name. Nothing but their place behind the Tank row ties them to it.
    for (const auto &[name, type] : {std::pair{"Level", "REAL"}, std::pair{"Alarm", "BOOL"}}) {
        UDTRow member{};
        member[udtfield::MemberName] = QString::fromLatin1(name);
        member[udtfield::DataType] = QString::fromLatin1(type);
        t.UDTData.push_back(member);
    }
    AOIDefnRow mixer{};
    mixer[defnfield::Name] = QStringLiteral("Mixer");
    mixer[defnfield::Description] = QStringLiteral("Pump control");
    AOIDefnRow valve{};
    valve[defnfield::Name] = QStringLiteral("Valve");
    t.AOIDefns.push_back(mixer);
    t.AOIDefns.push_back(valve);
    // The empty row ends the table. The parameter, local tag and instance tag tables get one as
    // well, and rows added later have to go in front of it.
    t.AOIDefns.push_back({});

    t.AOIPars.push_back(par(QStringLiteral("EnableIn"), QStringLiteral("BOOL"), QStringLiteral("Input"), QStringLiteral("1")));
    t.AOIPars.push_back(par(QStringLiteral("EnableOut"), QStringLiteral("BOOL"), QStringLiteral("Output"), QStringLiteral("0")));
    t.AOIPars.push_back(par(QStringLiteral("Start"), QStringLiteral("BOOL"), QStringLiteral("Input"), QStringLiteral("1"),
                            QStringLiteral("Decimal"), QString(), QStringLiteral("Start button")));
    // Hex here, while the instance records of Speed have an empty style, so a test can tell whose
    // style was changed.
    t.AOIPars.push_back(par(QStringLiteral("Speed"), QStringLiteral("DINT"), QStringLiteral("Input"), QStringLiteral("1500"),
                            QStringLiteral("Hex"), QString(), QStringLiteral("Speed set point")));
    t.AOIPars.push_back(par(QStringLiteral("Cnt"), QStringLiteral("COUNTER"), QStringLiteral("InOut"), QStringLiteral("0"),
                            QString()));
    // Two by three elements counted from zero, so Vals[1,2] is the last one. The single value "0"
    // stands for the whole array; no element rows exist.
    t.AOIPars.push_back(par(QStringLiteral("Vals"), QStringLiteral("REAL"), QStringLiteral("Output"), QStringLiteral("0"),
                            QString(), QStringLiteral("2 3")));
    t.AOIPars.push_back({});

    // Collected in a plain vector first because addTimerMembers appends to one. Counted from the
    // own row of Tmr, [0] is at 1 with its PRE at 2, and [1] is at 7 with its PRE at 8.
    std::vector<AOITagRow> rows;
    rows.push_back(tag(QStringLiteral("Mixer"), QStringLiteral("Acc"), QStringLiteral("DINT"), QStringLiteral("?"), QString()));
    rows.push_back(tag(QStringLiteral("Mixer"), QStringLiteral("Tmr"), QStringLiteral("TIMER"), QString(), QString(),
                       QStringLiteral("2")));
    rows.push_back(tag(QString(), QString(), QStringLiteral("TIMER"), QString(), QString(), QStringLiteral("0"),
                       QStringLiteral("[0]")));
    addTimerMembers(rows, QStringLiteral("100"), QStringLiteral("7"));
    rows.push_back(tag(QString(), QString(), QStringLiteral("TIMER"), QString(), QString(), QStringLiteral("0"),
                       QStringLiteral("[1]")));
    addTimerMembers(rows, QStringLiteral("200"), QStringLiteral("9"));
    // One row for the tag and one for each member, so Level is at offset 1 and Alarm at 2. The
    // structure's own row has no value.
    rows.push_back(tag(QStringLiteral("Mixer"), QStringLiteral("Rec"), QStringLiteral("Tank"), QString(), QString()));
    rows.push_back(tag(QString(), QStringLiteral("Level"), QStringLiteral("REAL"), QStringLiteral("2.5"), QStringLiteral("Float")));
    rows.push_back(tag(QString(), QStringLiteral("Alarm"), QStringLiteral("BOOL"), QStringLiteral("1")));
    for (const AOITagRow &r : rows)
        t.AOITags.push_back(r);
    t.AOITags.push_back({});

    auto &props = sim.AOIProps;
    // Both instances get the same six parameters in the definition's order. They differ in two:
    // Mix1 has Speed 2000 and Cnt bound to C5, Mixes[2] has "?" in both places.
    for (const QString &instance : {QStringLiteral("Mix1"), QStringLiteral("Mixes[2]")}) {
        const bool first = instance == u"Mix1";
        props.push_back(prop(instance, QStringLiteral("EnableIn"), QStringLiteral("BOOL"), QStringLiteral("Input"), QStringLiteral("1")));
        props.push_back(prop(instance, QStringLiteral("EnableOut"), QStringLiteral("BOOL"), QStringLiteral("Output"), QStringLiteral("0")));
        props.push_back(prop(instance, QStringLiteral("Start"), QStringLiteral("BOOL"), QStringLiteral("Input"), QStringLiteral("0")));
        props.push_back(prop(instance, QStringLiteral("Speed"), QStringLiteral("DINT"), QStringLiteral("Input"),
                             first ? QStringLiteral("2000") : QStringLiteral("?"), QString()));
        props.push_back(prop(instance, QStringLiteral("Cnt"), QStringLiteral("COUNTER"), QStringLiteral("InOut"),
                             first ? QStringLiteral("C5") : QStringLiteral("?"), QString()));
        props.push_back(prop(instance, QStringLiteral("Vals"), QStringLiteral("REAL"), QStringLiteral("Output"), QStringLiteral("0")));
    }

    // The instances hold fewer rows than the definition on purpose. Mix1 has Acc, Tmr without
    // elements, and Rec with Level but no Alarm; Mixes[2] has Acc alone, which gives tests a local
    // tag that an instance lacks.
    auto &inst = sim.AOIInstanceTags;
    inst.push_back(instanceTag(QStringLiteral("Mixer"), QStringLiteral("Mix1"), QStringLiteral("Acc"), QStringLiteral("DINT"),
                               QStringLiteral("42"), QString()));
    inst.push_back(instanceTag(QStringLiteral("Mixer"), QStringLiteral("Mix1"), QStringLiteral("Tmr"), QStringLiteral("TIMER"),
                               QString(), QString(), QStringLiteral("2")));
    inst.push_back(instanceTag(QStringLiteral("Mixer"), QStringLiteral("Mix1"), QStringLiteral("Rec"), QStringLiteral("Tank"),
                               QString(), QString()));
    inst.push_back(instanceTag(QString(), QStringLiteral("Mix1"), QStringLiteral("Rec.Level"), QStringLiteral("REAL"),
                               QStringLiteral("7.25"), QStringLiteral("Float")));
    inst.push_back(instanceTag(QStringLiteral("Mixer"), QStringLiteral("Mixes[2]"), QStringLiteral("Acc"), QStringLiteral("DINT"),
                               QStringLiteral("-3"), QStringLiteral("Decimal")));
    inst.push_back({});

    auto &lad = sim.Routines;
    // Element 0 is a blank record, so real records count from 1. The selector entries below are
    // laid out the same way.
    lad.AOIInstances.assign(1, AOICallRecord{});
    AOICallRecord mix1;
    mix1.AOIName = QStringLiteral("Mixer");
    mix1.TagName = QStringLiteral("Mix1");
    AOICallRecord mixes;
    mixes.AOIName = QStringLiteral("Mixer");
    mixes.TagName = QStringLiteral("Mixes[2]");
    lad.AOIInstances.push_back(mix1);
    lad.AOIInstances.push_back(mixes);
    lad.DataContext.entries.assign(1, DataContextEntry{});
    lad.DataContext.entries.push_back({QStringLiteral("Mixer <definition>"), QString(), 1});
    lad.DataContext.entries.push_back({QStringLiteral("Mix1 (MainProgram)"), QStringLiteral("a001"), 2});
    lad.DataContext.entries.push_back({QStringLiteral("Mixes[2] (MainProgram)"), QStringLiteral("a002"), 2});
    lad.DataContext.selected = 1;
}

// The numbers are indexes into the selector entries pushed by fillMixer. Reordering those entries
// without changing the enum would still compile and select the wrong context.
enum class Context { Definition = 1, Mix1 = 2, Mixes2 = 3 };
inline void select(Simulator &sim, Context c) { sim.Routines.DataContext.selected = int(c); }

// Finds items in the tables as the stand-in does; live values from a map
// ("0" for a path it does not hold, as the value access reads one).
class FakeValues : public MonitorValueSource {
public:
    explicit FakeValues(Simulator &sim) : m_tables(sim) {}
    std::optional<MonitorItem> find(const DataContext &context, const QString &aoi, const QString &path) override
    {
        return m_tables.find(context, aoi, path);
    }
    QString liveValue(const QString &tagPath) override
    {
        // Logged before the failure test, so a request that throws is in the list too. Repeated
        // requests are kept, in the order they came.
        asked.push_back(tagPath);
        if (tagPath == failOn)
            throw std::runtime_error("value layer failed");
        // Uses find and not the index operator, which would insert an empty entry for an unknown
        // path and change the map by reading it.
        const auto it = live.find(tagPath);
        return it == live.end() ? QStringLiteral("0") : it->second;
    }
    std::map<QString, QString> live;
    std::vector<QString> asked;
    QString failOn;

private:
    AOIValuesSource m_tables;
};

} // namespace monitorfixture
