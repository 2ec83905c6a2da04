// The write-back's writer leaves every row as EnterValue leaves it: two tag
// databases with the same rows, one stored into value by value through
// EnterValue, the other through one RunValueWriter, compared row by row and
// column by column after every value. The rows are the shapes the writer
// treats apart: bit rows in the index's order and out of it, of another
// scope, of a "(C)" path, in another letter case, missing, holding no bit;
// words without bits; bits of a word; aliases of a word, of a bit and of a
// controller tag from a program.

#include "valuesfixture.h"

#include "simulator/tags/db/schema.h"
#include "simulator/tags/values/dbvalues.h"

#include <QRegularExpression>

#include <memory>

namespace varnholt::testing {
namespace {

const QString kCtrl = kControllerScope;
const QString kPump = QStringLiteral("Pump");

// One tag database and the simulator that stores into it.
struct Store {
    Simulator sim;

    Store()
    {
        EXPECT_TRUE(sim.conn.open(QStringLiteral(":memory:")));
        EXPECT_TRUE(createTagSchema(sim.conn));
        ResetTagTables(sim.Tags);
    }

    void row(int level, const QString &path, const QString &scope, const QString &type, const QString &value,
             const QString &parent = {}, const QString &base = {})
    {
        const TagTable &t = tagTable(level);
        QStringList columns{t.pathColumn, t.column(u"ProgName"), t.column(u"DataType")};
        std::vector<platform::db::Value> values{path, scope, type};
        const auto optional = [&](const QString &column, const QString &text) {
            if (text.isNull())
                return;
            columns << column;
            values.push_back(text);
        };
        optional(t.column(u"Value"), value);
        optional(t.column(u"Name"), path.section(u'.', -1));
        if (level > 0)
            optional(t.parentColumn(), parent);
        if (level == 0)
            optional(t.column(u"BaseTag"), base);
        QStringList marks;
        for (qsizetype i = 0; i < columns.size(); ++i)
            marks << QStringLiteral("?");
        platform::db::Statement insert = sim.conn.prepare(
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(t.table, columns.join(u','), marks.join(u',')));
        ASSERT_TRUE(insert.isValid()) << sim.conn.lastError().toStdString();
        for (std::size_t i = 0; i < values.size(); ++i)
            insert.bind(int(i) + 1, values[i]);
        ASSERT_TRUE(insert.execute());
    }

    // An integer at level and its bit rows one level down, bit 0 first or,
    // reversed, bit 31 first; bits listed in skip have no row.
    void word(int level, const QString &path, const QString &scope, const QString &type, int width,
              const QString &parent = {}, bool reversed = false, std::initializer_list<int> skip = {},
              const QString &base = {})
    {
        row(level, path, scope, type, QStringLiteral("0"), parent, base);
        for (int i = 0; i < width; ++i) {
            const int n = reversed ? width - 1 - i : i;
            if (std::find(skip.begin(), skip.end(), n) == skip.end())
                row(level + 1, path + u'.' + QString::number(n), scope, QStringLiteral("BOOL"), QStringLiteral("0"),
                    path);
        }
    }

    // Every column of every row of the six tables, in row order.
    QStringList dump()
    {
        QStringList lines;
        for (int level = 0; level < kTagLevelCount; ++level) {
            const TagTable &t = tagTable(level);
            const auto rows = sim.conn.query(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(t.table));
            EXPECT_TRUE(rows) << rows.status.error.toStdString();
            for (const auto &r : rows.rows) {
                QStringList cells;
                for (int c = 0; c < r.columnCount(); ++c)
                    cells << (r.isNullAt(c) ? QStringLiteral("<null>") : r.at(c));
                lines << t.table + u':' + cells.join(u'|');
            }
        }
        return lines;
    }
};

// The same rows in both databases.
void fill(Store &s)
{
    s.word(0, "D", kCtrl, "DINT", 32);
    s.word(0, "D", kPump, "DINT", 32); // the program's own D
    s.word(0, "Rev", kCtrl, "DINT", 32, {}, true);
    s.word(0, "Gaps", kCtrl, "DINT", 32, {}, false, {0, 7, 31});
    s.word(0, "S", kCtrl, "SINT", 8);
    s.word(0, "I", kCtrl, "INT", 16);
    s.row(0, "W", kCtrl, "DINT", "3"); // no bit rows
    s.row(0, "Arr", kCtrl, "DINT[2]", "");
    s.word(1, "Arr[0]", kCtrl, "DINT", 32, "Arr");
    s.word(1, "Arr[1]", kCtrl, "DINT", 32, "Arr");
    s.row(0, "M", kCtrl, "DINT[2,2]", "");
    s.word(1, "M[1,1]", kCtrl, "DINT", 32, "M");
    s.row(0, "T", kCtrl, "TIMER", "");
    s.word(1, "T.ACC", kCtrl, "DINT", 32, "T");
    s.row(1, "T.EN", kCtrl, "BOOL", "0", "T");
    s.word(0, "Case", kCtrl, "DINT", 32); // stored as "Case", written as "CASE"
    s.word(0, "X", kPump, "DINT", 32);
    s.word(0, "X(C)", kPump, "DINT", 32);
    s.row(0, "B", kCtrl, "BOOL", "0");
    // Bits that hold no bit: Null, "??", "".
    ASSERT_TRUE(s.sim.conn.exec("UPDATE Table01 SET Value1 = NULL WHERE Col1 = 'D.5' AND ProgName1 = ?", {kCtrl}));
    ASSERT_TRUE(s.sim.conn.exec("UPDATE Table01 SET Value1 = '?" "?' WHERE Col1 = 'D.6' AND ProgName1 = ?", {kCtrl}));
    ASSERT_TRUE(s.sim.conn.exec("UPDATE Table01 SET Value1 = '' WHERE Col1 = 'D.30' AND ProgName1 = ?", {kCtrl}));
    // Aliases: of the word D, of its bit 3, and from the program of the
    // controller's W.
    s.word(0, "A", kCtrl, "DINT", 32, {}, false, {}, "D");
    s.row(0, "AB", kCtrl, "BOOL", "0", {}, "D.3");
    s.row(0, "PW", kPump, "DINT", "0", {}, "W(C)");
}

struct Case {
    const char *value;
    const char *name;
    const char *type;
    QString scope;
};

TEST(RunValueWriter, LeavesEveryRowAsEnterValueDoes)
{
    Store one;
    Store batch;
    fill(one);
    fill(batch);
    ASSERT_EQ(one.dump(), batch.dump());
    const QStringList before = batch.dump();
    auto writer = std::make_unique<RunValueWriter>(batch.sim);
    ASSERT_TRUE(writer->status()) << writer->status().error.toStdString();

    const Case cases[] = {
        {"5", "D", "DINT", kCtrl},
        {"-1", "D", "DINT", kPump},
        {"16#8000_0001", "Rev", "DINT", kCtrl},
        {"-2147483648", "Gaps", "DINT", kCtrl},
        {"-3", "S", "SINT", kCtrl},
        {"40000", "I", "INT", kCtrl},
        {"12", "W", "DINT", kCtrl},
        {"65535", "Arr[1]", "DINT", kCtrl},
        {"7", "M[1, 1]", "DINT", kCtrl},
        {"100", "T.ACC", "DINT", kCtrl},
        {"1", "T.EN", "BOOL", kCtrl},
        {"9", "CASE", "DINT", kCtrl},
        {"6", "X", "DINT", kPump},
        {"1", "D.31", "BOOL", kCtrl},
        {"0", "D.0", "BOOL", kCtrl},
        {"1", "B", "BOOL", kCtrl},
        {"2.5", "D", "DINT", kCtrl}, // no integer text: bits of 2.5 as a DINT
        {"?", "Arr[0]", "DINT", kCtrl},
        {"11", "Nowhere", "DINT", kCtrl},
        {"1", "Nowhere.3", "BOOL", kCtrl},
        {"77", "A", "DINT", kCtrl}, // the alias carries the value onto D
        {"1", "AB", "BOOL", kCtrl},
        {"21", "W", "DINT", kCtrl},
        {"4", "PW", "DINT", kPump},
        {"5", "D", "DINT", kCtrl}, // again: only the changed bits move
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.name) + " = " + c.value + " in " + c.scope.toStdString());
        const QString value = QString::fromLatin1(c.value);
        const QString name = QString::fromLatin1(c.name);
        const QString type = QString::fromLatin1(c.type);
        const auto entered = EnterValue(one.sim, value, name, type, c.scope);
        const auto put = writer->put(value, name, type, c.scope);
        EXPECT_EQ(entered.ok, put.ok) << put.error.toStdString();
        const QStringList want = one.dump();
        const QStringList got = batch.dump();
        ASSERT_EQ(want.size(), got.size());
        for (qsizetype i = 0; i < want.size(); ++i)
            EXPECT_EQ(got[i].toStdString(), want[i].toStdString()) << "row " << i;
    }
    EXPECT_NE(batch.dump(), before);
}

// An array's own row, a tag's or a structure's member array's, keeps no
// value when the run stores one under its name (the entry the run keeps of
// the element type), by either road; its elements take theirs.
TEST(RunValueWriter, AnArraysOwnRowTakesNoValue)
{
    Store one;
    Store batch;
    for (Store *s : {&one, &batch}) {
        s->row(0, "Arr", kCtrl, "DINT[2]", "");
        s->word(1, "Arr[0]", kCtrl, "DINT", 32, "Arr");
        s->row(0, "St", kCtrl, "Cell", "");
        s->row(1, "St.Counts", kCtrl, "DINT[3]", "", "St");
        s->word(2, "St.Counts[0]", kCtrl, "DINT", 32, "St.Counts");
    }
    const QStringList before = one.dump();
    auto writer = std::make_unique<RunValueWriter>(batch.sim);
    ASSERT_TRUE(writer->status());
    for (const char *name : {"Arr", "St.Counts"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(EnterValue(one.sim, "0", name, "DINT", kCtrl).ok);
        EXPECT_TRUE(writer->put("0", name, "DINT", kCtrl).ok);
    }
    EXPECT_EQ(one.dump(), before);
    EXPECT_EQ(batch.dump(), before);
    EXPECT_TRUE(EnterValue(one.sim, "11", "St.Counts[0]", "DINT", kCtrl).ok);
    EXPECT_NE(one.dump(), before) << "an element takes its value";
}

// A writer made where a table is missing stores nothing and says so; a
// value it is given never reaches a table.
TEST(RunValueWriter, RefusesWhereATableIsMissing)
{
    Store s;
    fill(s);
    ASSERT_TRUE(s.sim.conn.exec(QStringLiteral("DROP TABLE %1").arg(tagTable(4).table)));
    RunValueWriter writer(s.sim);
    EXPECT_FALSE(writer.status());
    EXPECT_FALSE(writer.put("5", "D", "DINT", kCtrl));
    const auto rows = s.sim.conn.query(QStringLiteral("SELECT Value0 AS v FROM Table00 WHERE Tagname = 'D' AND ProgName0 = ?"),
                                       {kCtrl});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.rows[0][u"v"], "0");
}

// Every statement a store runs per value finds its rows through an index
// (the path or parent index, with the scope kept out of the choice, or the
// row id), never by reading a table or a whole scope.
TEST(RunValueWriter, EveryStatementGoesByAnIndex)
{
    Store s;
    fill(s);
    for (const QString &sql : RunValueWriter::statementTexts()) {
        SCOPED_TRACE(sql.toStdString());
        // Unbound parameters stand for Null: the plan does not depend on them.
        platform::db::Statement explain = s.sim.conn.prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + sql);
        ASSERT_TRUE(explain.isValid()) << s.sim.conn.lastError().toStdString();
        const auto rows = explain.fetchAll();
        ASSERT_TRUE(rows) << rows.status.error.toStdString();
        QString plan;
        for (const auto &row : rows.rows)
            plan += row[u"detail"] + u'\n';
        const bool byPath = plan.contains(QRegularExpression(QStringLiteral("USING (COVERING )?INDEX ix_Table0\\d_(Tagname|Col\\d|PrevCol\\d|PCol\\d) ")));
        const bool byRowId = plan.contains(u"USING INTEGER PRIMARY KEY");
        EXPECT_TRUE(byPath || byRowId) << plan.toStdString();
        EXPECT_FALSE(plan.contains(u"SCAN")) << plan.toStdString();
        EXPECT_FALSE(plan.contains(u"ProgName")) << plan.toStdString();
    }
}

} // namespace
} // namespace varnholt::testing
