/*
 * Builds rows for the import tests and reads them back as text. Side sends a builder's rows either
 * to the project tables or to their import counterparts, and repeated calls on one TypeTables add
 * up, because the builders append. A header row carries the name; the default data, rungs or
 * members below it leave the owner and name fields blank, so row order alone ties them to it.
 * ProgTable has its own pair: programs lays out the rows and progRoutines reads the routine order
 * back. The dumps turn whole tables into string lists, so one comparison covers all fields and a
 * failure prints line by line.
 */
#pragma once
// Small builders of Add-On Instruction and data type rows for the import
// kit's tests: an instruction from a short list of parameters, local tags
// and routines into the project tables or the import tables, a data type
// from its members, a program table, and dumps of every table for
// comparing whole results.

#include "simulator/state/progfields.h"
#include "simulator/state/projecttables.h"

#include <QString>
#include <QStringList>

#include <ostream>
#include <vector>

// GoogleTest finds a PrintTo by argument-dependent lookup, so the overloads have to stand in the
// namespace of the Qt types. The macros open that namespace also where Qt is built inside one of
// its own.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}
// One item per line, so that a failed comparison of two row lists can be read row against row.
inline void PrintTo(const QStringList &list, std::ostream *os)
{
    *os << "{\n  " << list.join(QStringLiteral("\n  ")).toStdString() << "\n}";
}
QT_END_NAMESPACE

namespace importtest {

using namespace varnholt;

// Chooses the table set a builder writes to; the same instruction can be added once to each side
// to set up a collision.
enum class Side { Project, Import };

// The builders take their fields in order, the later ones optional.
struct Par {
    // The constructor is not explicit, so a test can write a braced list and stop after the last
    // field it cares about; a name alone gives a DINT with the value 0.
    Par(QString name_ = {}, QString type_ = QStringLiteral("DINT"), QString dims_ = {}, QString descr_ = {},
        QString value_ = QStringLiteral("0"))
        : name(std::move(name_)), type(std::move(type_)), dims(std::move(dims_)), descr(std::move(descr_)),
          value(std::move(value_))
    {
    }
    QString name;
    QString type;
    QString dims;
    QString descr;
    QString value;
};

// A row of a local tag's default data below its first row.
struct DataRow {
    // The value comes first because it is the field a data row nearly always needs; what is left
    // out stays an empty field in the table.
    DataRow(QString value_ = {}, QString index_ = {}, QString type_ = {}, QString radix_ = {})
        : value(std::move(value_)), index(std::move(index_)), type(std::move(type_)), radix(std::move(radix_))
    {
    }
    QString value;
    QString index;
    QString type;
    QString radix;
};

struct Tag {
    Tag(QString name_ = {}, QString type_ = QStringLiteral("DINT"), QString dims_ = {}, QString descr_ = {},
        QString value_ = QStringLiteral("0"), std::vector<DataRow> rows_ = {}, QString radix_ = QStringLiteral("Decimal"))
        : name(std::move(name_)), type(std::move(type_)), dims(std::move(dims_)), descr(std::move(descr_)),
          value(std::move(value_)), rows(std::move(rows_)), radix(std::move(radix_))
    {
    }
    QString name;
    QString type;
    QString dims;
    QString descr;
    QString value;
    // Become rows directly below the tag's own row, in this order. The tag's first row holds
    // value, so a tag with two entries here takes three table rows.
    std::vector<DataRow> rows;
    QString radix;
};

struct Rout {
    Rout(QString own_ = QStringLiteral("Logic"), QStringList rungs_ = {QStringLiteral("NOP();")}, QString descr_ = {},
         QString count_ = {})
        : own(std::move(own_)), rungs(std::move(rungs_)), descr(std::move(descr_)), count(std::move(count_))
    {
    }
    // The routine's name without its instruction: addAOI stores Logic of Mix as Mix_Logic.
    QString own;
    QStringList rungs;
    QString descr;
    QString count; // empty: the number of rungs
};

struct AOI {
    // Without a routine list the instruction gets one Logic routine with a single NOP rung. An
    // instruction with no routines needs an explicit empty list.
    AOI(QString name_ = {}, std::vector<Par> pars_ = {}, std::vector<Tag> tags_ = {},
        std::vector<Rout> routs_ = {Rout{}}, QString descr_ = {})
        : name(std::move(name_)), pars(std::move(pars_)), tags(std::move(tags_)), routs(std::move(routs_)),
          descr(std::move(descr_))
    {
    }
    QString name;
    std::vector<Par> pars;
    std::vector<Tag> tags;
    std::vector<Rout> routs;
    QString descr;
};

// Appends one definition row, then the parameters, local tags and routines, each gathered into one
// batch for its table. Nothing looks for an instruction of the same name, so adding a name twice
// to one side leaves two sets of rows.
inline void addAOI(TypeTables &t, Side side, const AOI &a)
{
    const bool imp = side == Side::Import;
    AOIDefnRow d{};
    d[defnfield::Name] = a.name;
    d[defnfield::Revision] = QStringLiteral("1.0");
    d[defnfield::Description] = a.descr;
    (imp ? t.AOIImpDefns : t.AOIDefns).appendRows({d});
    std::vector<AOIParRow> pars;
    for (const Par &p : a.pars) {
        AOIParRow r{};
        r[parfield::Owner] = a.name;
        r[parfield::Name] = p.name;
        r[parfield::DataType] = p.type;
        r[parfield::Description] = p.descr;
        r[parfield::Dimensions] = p.dims;
        r[parfield::Radix] = QStringLiteral("Decimal");
        r[parfield::Usage] = QStringLiteral("Input");
        r[parfield::Value] = p.value;
        pars.push_back(r);
    }
    // An instruction without parameters leaves the table untouched instead of appending an empty
    // batch; tags and routines are treated alike.
    if (!pars.empty())
        (imp ? t.AOIImpPars : t.AOIPars).appendRows(pars);
    std::vector<AOITagRow> tags;
    for (const Tag &g : a.tags) {
        AOITagRow r{};
        r[aoitagfield::Owner] = a.name;
        r[aoitagfield::Name] = g.name;
        r[aoitagfield::DataType] = g.type;
        r[aoitagfield::Dimensions] = g.dims;
        r[aoitagfield::Radix] = g.radix;
        r[aoitagfield::Description] = g.descr;
        r[aoitagfield::Value] = g.value;
        tags.push_back(r);
        for (const DataRow &e : g.rows) {
            // Owner and Name stay blank: the row belongs to the nearest named tag above it, so it
            // must be pushed right after that tag.
            AOITagRow c{};
            c[aoitagfield::DataType] = e.type;
            c[aoitagfield::Radix] = e.radix;
            c[aoitagfield::Value] = e.value;
            c[aoitagfield::Index] = e.index;
            tags.push_back(c);
        }
    }
    if (!tags.empty())
        (imp ? t.AOIImpTags : t.AOITags).appendRows(tags);
    std::vector<AOIRoutRow> routs;
    for (const Rout &r : a.routs) {
        AOIRoutRow h{};
        h[routfield::Owner] = a.name;
        h[routfield::Name] = a.name + u'_' + r.own;
        h[routfield::Type] = QStringLiteral("RLL");
        // A given count is stored as it stands, even if it differs from the rungs that follow.
        // Otherwise three rungs give "3".
        h[routfield::RungCount] = r.count.isEmpty() ? QString::number(r.rungs.size()) : r.count;
        h[routfield::Description] = r.descr;
        routs.push_back(h);
        // Numbering starts again at 0 in each routine, so three rungs are numbered 0, 1 and 2.
        int n = 0;
        for (const QString &text : r.rungs) {
            AOIRoutRow g{};
            g[routfield::RungText] = text;
            g[routfield::RungType] = QStringLiteral("N");
            g[routfield::RungNumber] = QString::number(n++);
            routs.push_back(g);
        }
    }
    if (!routs.empty())
        (imp ? t.AOIImpRouts : t.AOIRouts).appendRows(routs);
}

struct Member {
    Member(QString name_ = {}, QString type_ = QStringLiteral("DINT"), QString dims_ = {},
           QString radix_ = QStringLiteral("Decimal"), QString descr_ = {})
        : name(std::move(name_)), type(std::move(type_)), dims(std::move(dims_)), radix(std::move(radix_)),
          descr(std::move(descr_))
    {
    }
    QString name;
    QString type;
    QString dims;
    QString radix;
    QString descr;
};

// Writes the data type's row and then one row per member. Member rows fill MemberName and leave
// Name blank, which is how a lookup by Name can tell the two kinds apart.
inline void addUDT(TypeTables &t, Side side, const QString &name, const std::vector<Member> &members,
                   const QString &descr = QString())
{
    // The header row exists from the start, so even a data type without members appends one row
    // and needs no check for an empty batch.
    std::vector<UDTRow> rows(1);
    rows[0][udtfield::Name] = name;
    rows[0][udtfield::Description] = descr;
    for (const Member &m : members) {
        UDTRow r{};
        r[udtfield::MemberName] = m.name;
        r[udtfield::DataType] = m.type;
        r[udtfield::Dimensions] = m.dims;
        r[udtfield::Radix] = m.radix;
        r[udtfield::MemberDescription] = m.descr;
        rows.push_back(r);
    }
    (side == Side::Import ? t.UDTImpData : t.UDTData).appendRows(rows);
}

// ProgData of the programs given, each with its routines (one rung each),
// ending with the empty record the reader leaves.
inline ProgTable programs(const std::vector<std::pair<QString, QStringList>> &progs)
{
    using namespace progfield;
    ProgTable table;
    for (const auto &[name, routines] : progs) {
        ProgRow p{};
        p[ProgName] = name;
        // The first routine given counts as the main one, and it still gets its own row below.
        p[MainRoutine] = routines.isEmpty() ? QStringLiteral("<none>") : routines.front();
        table.push_back(p);
        for (const QString &r : routines) {
            ProgRow routine{};
            routine[RoutName] = r;
            routine[RoutType] = QStringLiteral("RLL");
            routine[RungCount] = QStringLiteral("1");
            table.push_back(routine);
            ProgRow rung{};
            rung[RungText] = QStringLiteral("NOP();");
            rung[RungType] = QStringLiteral("N");
            rung[RungNumber] = QStringLiteral("0");
            table.push_back(rung);
        }
    }
    // Added even when no programs are given, so the table never comes back without a row.
    table.push_back(ProgRow{});
    return table;
}

// One line per row: its number and its non-empty fields.
template <std::size_t W>
QStringList dumpTable(const QString &title, const TextTable<W> &table)
{
    QStringList lines{title + QStringLiteral(" (%1 rows)").arg(table.size())};
    for (std::size_t i = 0; i < table.size(); ++i) {
        // Fields are printed by their index, not their name, so expected texts such as "13=0"
        // depend on the order of the field list. Line breaks are escaped on a copy of the text,
        // which keeps one table row on one line.
        QStringList fields;
        for (std::size_t f = 0; f < W; ++f)
            if (!table[i][f].isEmpty())
                fields << QStringLiteral("%1=%2").arg(f).arg(QString(table[i][f]).replace(u'\n', QStringLiteral("\\n")).replace(u'\r', QStringLiteral("\\r")));
        // The field texts are filled in last, so a percent sign inside them is not taken for a
        // placeholder. A blank row prints as its number and a colon.
        lines << QStringLiteral("%1: %2").arg(i).arg(fields.join(QStringLiteral(" | ")));
    }
    return lines;
}

// Every data type and instruction table, project and import.
inline QStringList dumpAll(const TypeTables &t)
{
    // The order of the tables is fixed and each begins with its title, so two dumps taken before
    // and after an operation differ exactly where a table changed.
    return dumpTable(u"UDTData"_qs, t.UDTData) + dumpTable(u"AOIDefns"_qs, t.AOIDefns)
           + dumpTable(u"AOIPars"_qs, t.AOIPars) + dumpTable(u"AOITags"_qs, t.AOITags)
           + dumpTable(u"AOIRouts"_qs, t.AOIRouts) + dumpTable(u"UDTImpData"_qs, t.UDTImpData)
           + dumpTable(u"AOIImpDefns"_qs, t.AOIImpDefns) + dumpTable(u"AOIImpPars"_qs, t.AOIImpPars)
           + dumpTable(u"AOIImpTags"_qs, t.AOIImpTags) + dumpTable(u"AOIImpRouts"_qs, t.AOIImpRouts);
}

// The shape faults of every table, empty when all keep their shape.
inline QString shapeFaults(const TypeTables &t)
{
    QStringList faults;
    // Generic, because the tables have different row widths and so different types.
    const auto check = [&faults](const char *name, const auto &table) {
        if (const QString f = table.shapeFault(); !f.isEmpty())
            faults << QString::fromLatin1(name) + QStringLiteral(": ") + f;
    };
    check("UDTData", t.UDTData);
    check("AOIDefns", t.AOIDefns);
    check("AOIPars", t.AOIPars);
    check("AOITags", t.AOITags);
    check("AOIRouts", t.AOIRouts);
    check("UDTImpData", t.UDTImpData);
    check("AOIImpDefns", t.AOIImpDefns);
    check("AOIImpPars", t.AOIImpPars);
    check("AOIImpTags", t.AOIImpTags);
    check("AOIImpRouts", t.AOIImpRouts);
    return faults.join(u"; ");
}

// The routine names of ProgData in table order, each prefixed by its program.
inline QStringList progRoutines(const ProgTable &table)
{
    using namespace progfield;
    QStringList out;
    // Carries the latest program name down to the routine rows, which hold none themselves. Rung
    // rows and the final empty row have neither name and are passed over.
    QString program;
    for (const ProgRow &r : table) {
        if (!r[ProgName].isEmpty())
            program = r[ProgName];
        else if (!r[RoutName].isEmpty())
            out << program + u'/' + r[RoutName];
    }
    return out;
}

} // namespace importtest
