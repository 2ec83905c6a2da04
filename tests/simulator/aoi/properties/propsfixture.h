#pragma once
// One instance V1 of the instruction Valve with a parameter of every kind
// the properties grid meets, its tags in a tag database on disk, and the
// definition defaults of Valve and of Pump (whose Speed must never answer
// for Valve's).
//   EnableIn BOOL Input (hidden)      Speed DINT Input 12
//   Done BOOL Output 1                Level REAL InOut bound to T1 (2.5)
//   Spare DINT InOut "?"              Num DINT InOut "5" (a number, no tag)
//   Tmr TIMER InOut bound to Tm       Arr DINT[3] Input
//   Rec Recipe Input                  Small SINT Input 5
// and rows the fill must leave out: Valve's own row, Speed of group "[2]",
// Speed of another instance V2.

#include "simulator/aoi/properties/propsdialog.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/db/schema.h"
#include "simulator/tags/values/tagtables.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>

inline void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }

namespace propsfixture {

using namespace varnholt;
using namespace varnholt::aoi::props;

inline const QString kCtrl = QStringLiteral("CONTRFLAGX45BZ");

class PropsFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sim.conn.open(m_folder.filePath("Tags.mdb")));
        ASSERT_TRUE(createTagSchema(sim.conn));
        ResetTagTables(sim.Tags);
        tag(0, "V1", "Valve", "", "", "Feed valve");
        tag(1, "V1.Speed", "DINT", "12", "V1");
        tag(1, "V1.Done", "BOOL", "1", "V1");
        tag(1, "V1.Small", "SINT", "5", "V1");
        tag(0, "T1", "REAL", "2.5");
        tag(0, "Tm", "TIMER", "");
        const char *members[][3] = {{"PRE", "DINT", "500"}, {"ACC", "DINT", "7"}, {"EN", "BOOL", "1"},
                                    {"TT", "BOOL", "0"}, {"DN", "BOOL", "0"}};
        for (const auto &m : members)
            tag(1, QStringLiteral("Tm.") + m[0], m[1], m[2], "Tm");
        tag(0, "Other", "DINT", "0");

        prop("", "Valve", "", "", "", "V1");
        prop("EnableIn", "BOOL", "Input", "false", "", "V1", "", "1");
        prop("Speed", "DINT", "Input", "true", "", "V1", "", "12");
        prop("Done", "BOOL", "Output", "true", "", "V1", "", "1");
        prop("Level", "REAL", "InOut", "true", "T1", "V1");
        prop("Spare", "DINT", "InOut", "true", "?", "V1");
        prop("Num", "DINT", "InOut", "true", "5", "V1");
        prop("Tmr", "TIMER", "InOut", "true", "Tm", "V1");
        prop("Arr", "DINT", "Input", "true", "", "V1", "", "", "3");
        prop("Rec", "Recipe", "Input", "true", "", "V1");
        prop("Small", "SINT", "Input", "true", "", "V1", "", "5");
        prop("Speed", "DINT", "Input", "true", "", "V1", "[2]", "40");
        prop("Speed", "DINT", "Input", "true", "", "V2", "", "41");
        sim.AOIProps.back()[propfield::Radix] = QString(); // V2's row: no style, so nothing looks alike
        sim.AOIProps.push_back({});

        par("Pump", "Speed", "DINT", "77");
        par("Valve", "Speed", "DINT", "99");
        par("Valve", "Done", "BOOL", "0");
        par("Valve", "Small", "SINT", "3");
        sim.Types.AOIPars.push_back({});
    }

    void tag(int level, const QString &path, const QString &type, const QString &value,
             const QString &parent = QString(), const QString &description = QString())
    {
        const TagTable &t = tagTable(level);
        std::map<QString, QString> columns{{t.pathColumn, path}, {t.column(u"ProgName"), kCtrl},
                                           {t.column(u"DataType"), type}, {t.column(u"Value"), value},
                                           {t.column(u"Name"), path.section(u'.', -1)}};
        if (level > 0)
            columns[t.parentColumn()] = parent;
        if (!description.isEmpty())
            columns[t.column(u"Description")] = description;
        QStringList names, marks;
        for (const auto &[name, v] : columns) {
            names << name;
            marks << QStringLiteral("?");
        }
        platform::db::Statement insert = sim.conn.prepare(
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(t.table, names.join(u','), marks.join(u',')));
        ASSERT_TRUE(insert.isValid()) << sim.conn.lastError().toStdString();
        int i = 1;
        for (const auto &[name, v] : columns)
            insert.bind(i++, v);
        ASSERT_TRUE(insert.execute());
    }

    QString stored(int level, const QString &path)
    {
        const TagTable &t = tagTable(level);
        const auto rows = sim.conn.query(
            QStringLiteral("SELECT %1 AS v FROM %2 WHERE %3 = ?").arg(t.column(u"Value"), t.table, t.pathColumn), {path});
        return rows.rows.empty() ? QStringLiteral("<no row>") : rows.rows[0][u"v"];
    }

    void prop(const QString &name, const QString &type, const QString &usage, const QString &visible,
              const QString &value, const QString &instance, const QString &group = QString(),
              const QString &current = QString(), const QString &dims = QString())
    {
        TextRow<23> r;
        r[propfield::Aoi] = QStringLiteral("Valve");
        r[propfield::Member] = name;
        r[propfield::DataType] = type;
        r[propfield::Description] = name.isEmpty() ? QString() : name + QStringLiteral(" of the valve");
        r[propfield::Dimensions] = dims;
        r[propfield::Radix] = type == u"REAL" ? QStringLiteral("Float") : QStringLiteral("Decimal");
        r[propfield::Usage] = usage;
        r[propfield::Visible] = visible;
        r[propfield::Value] = value;
        r[propfield::Instance] = instance;
        r[propfield::Index] = group;
        r[propfield::Current] = current;
        sim.AOIProps.push_back(r);
    }

    void par(const QString &aoi, const QString &name, const QString &type, const QString &value)
    {
        AOIParRow r;
        r[parfield::Owner] = aoi;
        r[parfield::Name] = name;
        r[parfield::DataType] = type;
        r[parfield::Radix] = QStringLiteral("Decimal");
        r[parfield::Value] = value;
        sim.Types.AOIPars.push_back(r);
    }

    PropsOpening opening() const { return {QStringLiteral("Valve"), QStringLiteral("V1"), 3, kCtrl}; }

    // The grid row whose trimmed name is name; 0 when none.
    static int rowOf(const ParamGrid &g, const QString &name)
    {
        for (int r = 1; r <= g.lastRow(); ++r)
            if (g.row(r).trimmedName() == name)
                return r;
        return 0;
    }

    testsupport::TempFolder m_folder;
    Simulator sim;
};

} // namespace propsfixture
