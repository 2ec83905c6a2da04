/*
 * Drives the SQLite wrapper against real files in a temporary folder and checks values, bindings,
 * errors, transactions, SQL functions and progress ticks, along with the order given by the
 * TAGTEXT collation. The fixture opens a database with one table T for each test. Tests write
 * through exec or a prepared Statement and read back through query, fetchAll or forEachRow, whose
 * results convert to bool and carry the error text. The collation is tested twice: by calling
 * compareTagText directly, and through SQL on the Name column, where sorting, equality and an
 * index have to agree with it.
 */
#include "platform/db/database.h"

#include "platform/signals/filesizelimit.h"
#include "tests/support/childprocess.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <span>

#include <sys/resource.h>

using namespace platform::db;

namespace {

// GoogleTest builds a new fixture object for each test, so no rows, functions or open transactions
// carry over from one test to the next.
class DatabaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests may take an
        // open db and an existing T for granted.
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(db.open(path(u"t.db"))) << db.lastError().toStdString();
        // Name compares, sorts and is indexed by TAGTEXT, while Val keeps SQLite's plain byte
        // comparison. Tests that look up a row in the wrong case rely on this.
        ASSERT_TRUE(db.exec(QStringLiteral("CREATE TABLE T (Name TEXT COLLATE TAGTEXT, Num INTEGER, Val TEXT)")));
    }
    QString path(QStringView name) const { return m_dir.filePath(name.toString()); }
    // Gives -1 when the query fails, so a missing table can't pass for an empty one. The table
    // name is pasted into the SQL because SQLite can't bind identifiers, so pass only fixed names.
    int count(const QString &table = QStringLiteral("T"))
    {
        const Rows rows = db.query(QStringLiteral("SELECT COUNT(*) AS n FROM %1").arg(table));
        return rows ? rows.rows.at(0)[u"N"].toInt() : -1;
    }

    // Members are destroyed in reverse order, so db goes before the folder that holds its file.
    // Keep this order of declaration.
    QTemporaryDir m_dir;
    Database db;
};

TEST_F(DatabaseTest, RowsReadByColumnNameIgnoringCaseWithNullAsEmptyText)
{
    ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO T VALUES (?, ?, ?)"), {QStringLiteral("Flags"), std::int64_t(7), nullptr}));
    const Rows rows = db.query(QStringLiteral("SELECT Name, Num, Val FROM T"));
    ASSERT_TRUE(rows) << rows.status.error.toStdString();
    ASSERT_EQ(rows.size(), 1u);
    const Row &row = rows.rows[0];
    EXPECT_EQ(row[u"name"], "Flags");
    EXPECT_EQ(row[u"NUM"], "7");
    // Reading by name gives empty text both for NULL and for a column that isn't in the result.
    // Only isNull and has tell these cases apart, which is why they are checked beside it.
    EXPECT_EQ(row[u"Val"], "");
    EXPECT_TRUE(row.isNull(u"VAL"));
    EXPECT_FALSE(row.isNull(u"Name"));
    EXPECT_TRUE(row.has(u"nUm"));
    EXPECT_FALSE(row.has(u"Missing"));
    EXPECT_EQ(row[u"Missing"], "");
    EXPECT_EQ(row.columnCount(), 3);
    // Columns count from 0 here, so 1 is Num, whereas bind counts parameters from 1.
    EXPECT_EQ(row.at(1), "7");
}

TEST_F(DatabaseTest, EmptyTextIsNotNullAndNumbersReadAsText)
{
    // Num has INTEGER affinity, but SQLite keeps 1.5 as a real because converting it would lose
    // the fraction. It therefore reads back as "1.5".
    ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO T VALUES (?, ?, ?)"), {QString(), 1.5, QStringLiteral("")}));
    ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO T VALUES (?, ?, ?)"), {nullptr, std::int64_t(-5), nullptr}));
    const Rows rows = db.query(QStringLiteral("SELECT Name, Num, Val FROM T ORDER BY rowid"));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_FALSE(rows.rows[0].isNull(u"Name")); // a null QString is the empty text
    EXPECT_FALSE(rows.rows[0].isNull(u"Val"));
    EXPECT_EQ(rows.rows[0][u"Num"], "1.5");
    EXPECT_EQ(rows.rows[1][u"Num"], "-5");
    // "<> ''" lists neither empty texts nor Nulls.
    EXPECT_TRUE(db.query(QStringLiteral("SELECT * FROM T WHERE Name <> ''")).empty());
}

TEST_F(DatabaseTest, QuotesAndSqlTextStayData)
{
    // Each text would change or break the statement if it were pasted into the SQL. The last one
    // also checks that non-ASCII letters and a line break come back unchanged.
    const QStringList hostile = {QStringLiteral("O'Brien"), QStringLiteral("'; DROP TABLE Table00; --"),
                                 QStringLiteral("Robert'); DELETE FROM T; --"), QStringLiteral("\"x\" OR 1=1"),
                                 QStringLiteral("Grüße\r\nzweite Zeile")};
    // Gives the DROP TABLE text a real target, so running it as SQL would show in the last check.
    ASSERT_TRUE(db.exec(QStringLiteral("CREATE TABLE Table00 (Tagname TEXT)")));
    for (const QString &text : hostile)
        ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO T (Name) VALUES (?)"), {text}));
    for (const QString &text : hostile) {
        SCOPED_TRACE(text.toStdString());
        const Rows rows = db.query(QStringLiteral("SELECT Name FROM T WHERE Name = ?"), {text});
        ASSERT_TRUE(rows);
        // Exactly one match also shows that the OR 1=1 text was compared as a value, since a
        // condition that is true for each row would have returned them all.
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows.rows[0][u"Name"], text);
    }
    EXPECT_EQ(count(), hostile.size());
    EXPECT_EQ(count(QStringLiteral("Table00")), 0); // still there
}

TEST_F(DatabaseTest, FailuresCarrySqliteReason)
{
    const Status bad = db.exec(QStringLiteral("INSERT INTO Nowhere VALUES (1)"));
    EXPECT_FALSE(bad);
    EXPECT_TRUE(bad.error.contains(u"Nowhere")) << bad.error.toStdString();

    // One placeholder and an empty list: the missing value is an error and isn't quietly taken as
    // NULL.
    const Status wrongCount = db.exec(QStringLiteral("INSERT INTO T (Name) VALUES (?)"), {});
    EXPECT_FALSE(wrongCount);
    EXPECT_TRUE(wrongCount.error.contains(u"parameters")) << wrongCount.error.toStdString();

    const Rows rows = db.query(QStringLiteral("SELECT Nothing FROM T"));
    EXPECT_FALSE(rows);
    EXPECT_FALSE(rows.status.error.isEmpty());

    // A failed prepare hands back an invalid Statement, and the reason is read from the
    // connection's lastError.
    EXPECT_FALSE(db.prepare(QStringLiteral("SELEKT")).isValid());
    EXPECT_FALSE(db.lastError().isEmpty());

    // Never opened, so both calls have to come back as failures instead of reaching SQLite without
    // a connection.
    Database closed;
    EXPECT_FALSE(closed.exec(QStringLiteral("SELECT 1")));
    EXPECT_FALSE(closed.query(QStringLiteral("SELECT 1")));
}

// Under a file-size limit (ulimit -f) a write past it fails and says why,
// as a full disk does, instead of the program being ended by SIGXFSZ in
// the middle of its write. A child process takes the limit.
TEST_F(DatabaseTest, AWritePastTheFileSizeLimitFailsWithItsReason)
{
    const QString file = path(u"limited.db");
    const std::optional<std::string> told = testsupport::runInChild([&] {
        // Has to come before the writes: by default SIGXFSZ ends the process, and the child would
        // then have no text to hand back.
        platform::failWritesPastTheFileSizeLimit();
        // The first value is the soft limit, the one the system enforces: 64 * 1024 = 65536 bytes,
        // the number the expected message quotes.
        const rlimit limit{64 * 1024, RLIM_INFINITY};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return std::string("no limit");
        Database limited;
        if (!limited.open(file) || !limited.exec(QStringLiteral("CREATE TABLE B (V TEXT)")))
            return std::string("no database");
        // 1000 rows of 4000 characters come to about 4 MB, far past 65536 bytes, so the loop is
        // bound to meet the limit. With no transaction open, each INSERT commits by itself and
        // reaches the file at once.
        const QString row(4000, u'x');
        for (int i = 0; i < 1000; ++i)
            if (const Status s = limited.exec(QStringLiteral("INSERT INTO B VALUES (?)"), {row}); !s)
                return s.error.toStdString();
        // None of the early return texts contains the expected wording, so a child that stops for
        // another reason fails the checks below and its text is printed.
        return std::string("every write passed");
    });
    ASSERT_TRUE(told.has_value()) << "the child was ended, as SIGXFSZ ends it";
    // This is the system's own wording for the error EFBIG. The next check wants the explanation
    // with the limit in bytes as well, so both parts have to be in the message.
    EXPECT_NE(told->find("File too large"), std::string::npos) << *told;
    EXPECT_NE(told->find("the database file has reached the largest file this session may write (65536 bytes"),
              std::string::npos)
        << *told;
}

TEST_F(DatabaseTest, DamagedFileIsToldApartFromOtherFailures)
{
    // The counterexample: a missing table is a failure, but it says nothing about the state of the
    // file.
    EXPECT_FALSE(db.exec(QStringLiteral("SELECT * FROM Nowhere")).isDamagedFile());
    QFile garbage(path(u"garbage.db"));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    // 4096 bytes of 'x' don't begin with SQLite's file header, so the first read of the file finds
    // that it isn't a database.
    garbage.write(QByteArray(4096, 'x'));
    garbage.close();
    Database other;
    ASSERT_TRUE(other.open(path(u"garbage.db"))); // SQLite reads lazily
    // Reading the schema table forces SQLite to load the first page, which is where the damage
    // comes to light.
    const Status status = other.exec(QStringLiteral("SELECT * FROM sqlite_master"));
    EXPECT_FALSE(status);
    EXPECT_TRUE(status.isDamagedFile()) << status.error.toStdString();
}

TEST_F(DatabaseTest, OpenFailsWithReasonWhereNoFileCanBeMade)
{
    Database other;
    // SQLite creates a missing file but not a missing folder, so this open can't succeed.
    const Status status = other.open(path(u"missing-folder/t.db"));
    EXPECT_FALSE(status);
    EXPECT_FALSE(status.error.isEmpty());
    EXPECT_FALSE(other.isOpen());
}

TEST_F(DatabaseTest, PreparedStatementRebindsForEveryRow)
{
    Statement insert = db.prepare(QStringLiteral("INSERT INTO T (Name, Num) VALUES (?1, ?2)"));
    ASSERT_TRUE(insert.isValid());
    // The same statement runs five times, so execute has to leave it ready for new values. The
    // rows are R0 to R4 with Num 0 to 4.
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(insert.bindAll({QStringLiteral("R%1").arg(i), std::int64_t(i)}).execute());
    Statement select = db.prepare(QStringLiteral("SELECT Num FROM T WHERE Name = ?"));
    ASSERT_TRUE(select.isValid());
    // Runs backwards through the rows, so a value left over from the previous round would give the
    // wrong Num.
    for (int i = 4; i >= 0; --i) {
        const Rows rows = select.bind(1, QStringLiteral("r%1").arg(i)).fetchAll(); // case ignored
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows.rows[0][u"Num"].toInt(), i);
    }
    // A failed bind is reported by the run, not swallowed.
    EXPECT_FALSE(select.bind(9, QStringLiteral("x")).fetchAll());
    EXPECT_TRUE(select.bind(1, QStringLiteral("R1")).fetchAll()); // and cleared afterwards

    Statement moved = std::move(select);
    // Ownership passes with the move, and the source is read again on purpose: it has to report
    // itself invalid.
    EXPECT_TRUE(moved.isValid());
    EXPECT_FALSE(select.isValid());
}

// Bound texts are held by the statement until it runs: temporaries may go
// before execute, a shorter text after a longer one leaves nothing behind,
// and non-ASCII and empty texts keep their exact value (empty is not Null).
TEST_F(DatabaseTest, BoundTextsSurviveTheirSourceAndRebinding)
{
    Statement insert = db.prepare(QStringLiteral("INSERT INTO T (Name, Num, Val) VALUES (?1, ?2, ?3)"));
    ASSERT_TRUE(insert.isValid());
    // The third text is split into two literals because the letter e is a hex digit and would
    // otherwise be read as part of the \x9f escape.
    const struct {
        const char *name;
        const char *val; // nullptr: bind Null
    } rows[] = {
        {"A long first name for the buffer", "x"},
        {"B", ""},
        {"C", "Stra\xc3\x9f" "e \xe2\x82\xac"},
        {"D", nullptr},
        {"E", "plain"},
    };
    for (int i = 0; i < int(std::size(rows)); ++i) {
        insert.bind(1, QString::fromUtf8(rows[i].name)); // a temporary, gone before execute
        // The loop index goes into Num so that the SELECT below can return the rows in the order
        // of this array.
        insert.bind(2, std::int64_t(i));
        // Both branches are wrapped in Value because the two sides of the conditional need a
        // common type.
        insert.bind(3, rows[i].val ? Value(QString::fromUtf8(rows[i].val)) : Value(nullptr));
        ASSERT_TRUE(insert.execute());
    }
    const Rows stored = db.query(QStringLiteral("SELECT Name, Val, Val IS NULL AS missing FROM T ORDER BY Num"));
    ASSERT_EQ(stored.size(), std::size(rows)) << stored.status.error.toStdString();
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].name);
        EXPECT_EQ(stored.rows[i][u"Name"], QString::fromUtf8(rows[i].name));
        // IS NULL yields 0 or 1, read as text. For row B, with an empty Val, it has to be "0", and
        // for row D "1".
        EXPECT_EQ(stored.rows[i][u"missing"], rows[i].val ? u"0" : u"1");
        if (rows[i].val) {
            EXPECT_EQ(stored.rows[i][u"Val"], QString::fromUtf8(rows[i].val));
        }
    }
    // A statement that returns rows runs to its end under execute too.
    Statement select = db.prepare(QStringLiteral("SELECT Name FROM T WHERE Num > ?"));
    EXPECT_TRUE(select.bind(1, std::int64_t(0)).execute());
    // Only row E has Num above 3. One row here also shows that the execute before it left the
    // statement ready to start again.
    EXPECT_EQ(select.bind(1, std::int64_t(3)).fetchAll().size(), 1u);
}

TEST_F(DatabaseTest, RepeatedQueryTextSeesNewParametersAndNewRows)
{
    // The same text is run before the rows exist, after they are added and with another value.
    // Neither an old result nor an old parameter may show through.
    const QString sql = QStringLiteral("SELECT Num FROM T WHERE Name = ?");
    EXPECT_TRUE(db.query(sql, {QStringLiteral("A")}).empty());
    ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO T (Name, Num) VALUES ('A', 1), ('B', 2)")));
    EXPECT_EQ(db.query(sql, {QStringLiteral("A")}).rows.at(0)[u"Num"], "1");
    EXPECT_EQ(db.query(sql, {QStringLiteral("B")}).rows.at(0)[u"Num"], "2");
    // Counts the rows of the two-row INSERT; the SELECTs run since then leave the number alone.
    EXPECT_EQ(db.changes(), 2);
}

TEST_F(DatabaseTest, RowsHandedOutOneAtATimeReadLikeListedRows)
{
    struct Case {
        const char *name;
        std::int64_t num;
        const char *val; // nullptr: NULL
    };
    // Neighbouring Val texts are chosen to trip a comparison with the previous row: a repeat, a
    // shorter text that begins the longer one (Dec after Decimal), NULL, a non-ASCII repeat and an
    // empty text after a full one.
    const Case cases[] = {{"a", 1, "Decimal"}, {"b", 2, "Decimal"}, {"c", 3, "Dec"},     {"d", 4, nullptr},
                          {"e", 5, "F\xc3\xbcll"}, {"f", 6, "F\xc3\xbcll"}, {"g", 7, "Fall"}, {"h", 8, ""}};
    Statement insert = db.prepare(QStringLiteral("INSERT INTO T VALUES (?, ?, ?)"));
    for (const Case &c : cases) {
        insert.bind(1, QString::fromUtf8(c.name)).bind(2, c.num);
        insert.bind(3, c.val ? Value(QString::fromUtf8(c.val)) : Value(nullptr));
        ASSERT_TRUE(insert.execute());
    }
    const QString sql = QStringLiteral("SELECT Name, Num, Val FROM T ORDER BY Name");
    const Rows listed = db.query(sql);
    Statement st = db.prepare(sql);
    std::size_t n = 0;
    QString previous; // the previous row's Val, as a reader keeping one copy would hold it
    const Status status = st.forEachRow([&](const RowCursor &row) {
        // ASSERT returns from this lambda only, not from the test. It keeps a surplus row from
        // indexing past the end of listed.
        ASSERT_LT(n, listed.size());
        const Row &expected = listed.rows[n];
        SCOPED_TRACE(expected.at(0).toStdString());
        EXPECT_EQ(row.columnCount(), 3);
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(row.isNull(c), expected.isNullAt(c));
            EXPECT_EQ(row.text(c), expected.at(c));
        }
        // holds says yes exactly when the text is the same, and never for NULL.
        EXPECT_EQ(row.holds(2, previous), !row.isNull(2) && row.text(2) == previous);
        EXPECT_FALSE(row.holds(0, QStringLiteral("zz")));
        // Updated after the check, so holds compares with the row before. Row b finds "Decimal"
        // again and says yes; row c has "Dec" and says no; row d is NULL and says no.
        previous = row.text(2);
        ++n;
    });
    EXPECT_TRUE(status) << status.error.toStdString();
    // The row checks can't notice a loop that ends early, so the number of rows is compared too.
    EXPECT_EQ(n, listed.size());

    Statement broken = db.prepare(QStringLiteral("SELECT Name FROM T WHERE Num = ?"));
    // The failed bind is kept until the run, which then fails before handing out a row.
    // ADD_FAILURE would report a call.
    broken.bind(7, std::int64_t(1)); // no such parameter
    EXPECT_FALSE(broken.forEachRow([](const RowCursor &) { ADD_FAILURE(); }));
    EXPECT_FALSE(Statement().forEachRow([](const RowCursor &) {}));
}

TEST_F(DatabaseTest, TransactionRollsBackUnlessCommittedAndNests)
{
    {
        // The constructor begins the transaction and beginStatus tells whether that worked.
        // Leaving the block without a commit rolls it back.
        Transaction tx(db);
        ASSERT_TRUE(tx.beginStatus());
        EXPECT_TRUE(db.inTransaction());
        ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO T (Name) VALUES ('gone')")));
    }
    EXPECT_EQ(count(), 0);
    EXPECT_FALSE(db.inTransaction());

    {
        Transaction outer(db);
        ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO T (Name) VALUES ('kept')")));
        {
            // Begun inside outer and never committed, so its end undoes its own row and leaves
            // 'kept' in place.
            Transaction inner(db);
            ASSERT_TRUE(inner.beginStatus());
            ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO T (Name) VALUES ('inner dropped')")));
        }
        {
            Transaction inner(db);
            ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO T (Name) VALUES ('inner kept')")));
            ASSERT_TRUE(inner.commit());
            // A second commit has to fail and leave outer open, since outer still has its own
            // commit to make.
            EXPECT_FALSE(inner.commit()); // only once
        }
        ASSERT_TRUE(outer.commit());
    }
    // Of the three rows inserted under outer, 'kept' and 'inner kept' remain.
    EXPECT_EQ(count(), 2);

    ASSERT_TRUE(db.begin());
    ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO T (Name) VALUES ('x')")));
    ASSERT_TRUE(db.rollback());
    ASSERT_TRUE(db.begin());
    ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO T (Name) VALUES ('y')")));
    ASSERT_TRUE(db.commit());
    // The same through direct calls, without a guard: 'x' is rolled back and 'y' committed, so 2
    // becomes 3.
    EXPECT_EQ(count(), 3);
}

TEST_F(DatabaseTest, VacuumIntoWritesACopyAndRefusesAnExistingFile)
{
    ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO T (Name) VALUES ('a''b')")));
    // The quote in the file name has to survive the way into the SQL statement, or the copy would
    // fail or land under another name.
    ASSERT_TRUE(db.vacuumInto(path(u"copy's.db")));
    Database copy;
    ASSERT_TRUE(copy.open(path(u"copy's.db")));
    const Rows rows = copy.query(QStringLiteral("SELECT Name FROM T"));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.rows[0][u"Name"], "a'b");

    QFile busy(path(u"busy.db"));
    ASSERT_TRUE(busy.open(QIODevice::WriteOnly));
    // The content matters: SQLite's VACUUM INTO accepts an existing file if it is empty and
    // refuses it otherwise.
    busy.write("not empty");
    busy.close();
    EXPECT_FALSE(db.vacuumInto(path(u"busy.db")));
}

TEST_F(DatabaseTest, ScriptOfSeveralStatementsRunsInTurn)
{
    // The blanks after the last semicolon must not count as another statement that fails.
    ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO T (Name) VALUES ('1'); INSERT INTO T (Name) VALUES ('2');  ")));
    EXPECT_EQ(count(), 2);
    // Values can be given to a single statement only, so a script of two with a parameter list is
    // refused.
    EXPECT_FALSE(db.exec(QStringLiteral("INSERT INTO T (Name) VALUES (?); SELECT 1"), {QStringLiteral("x")}));
}

// A function defined here sees its arguments' UTF-8 bytes and answers for
// every row a statement touches; Null arguments give Null without a call, and
// a second definition of the name replaces the first.
TEST_F(DatabaseTest, DefinedFunctionRunsOnEveryRowAndNullStaysNull)
{
    int calls = 0;
    const auto joined = [&calls](std::span<const QByteArrayView> args, std::string &result) {
        ++calls;
        // The views carry a length and needn't end in a zero byte, so the text is appended by
        // size.
        result.append(args[0].data(), std::size_t(args[0].size())).append(1, '|').append(args[1].data(), std::size_t(args[1].size()));
    };
    EXPECT_FALSE(db.hasFunction("joined"));
    ASSERT_TRUE(db.defineFunction("joined", 2, joined));
    EXPECT_TRUE(db.hasFunction("joined"));
    ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO T (Name, Val) VALUES ('a', 'x'), ('\u00c4b', 'y'), ('c', NULL)")));
    ASSERT_TRUE(db.exec(QStringLiteral("UPDATE T SET Val = joined(Name, Val)")));
    const Rows rows = db.query(QStringLiteral("SELECT Val FROM T ORDER BY rowid"));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows.rows[0][u"Val"], u"a|x");
    EXPECT_EQ(rows.rows[1][u"Val"], u"\u00c4b|y");
    EXPECT_TRUE(rows.rows[2].isNull(u"Val"));
    // Three rows are updated but the function is called twice: the row with a NULL Val is answered
    // without it.
    EXPECT_EQ(calls, 2);

    ASSERT_TRUE(db.defineFunction("joined", 2, [](std::span<const QByteArrayView>, std::string &result) {
        result = "again";
    }));
    EXPECT_EQ(db.query(QStringLiteral("SELECT joined('p', 'q') AS v")).rows.at(0)[u"v"], u"again");
    EXPECT_FALSE(db.defineFunction("many", 9, joined));
    // The function was defined for two arguments, so a call with one finds no match and the query
    // fails.
    EXPECT_FALSE(db.query(QStringLiteral("SELECT joined('p') AS v")));

    // Closing drops the definitions along with the connection, and a closed database takes no new
    // ones.
    db.close();
    EXPECT_FALSE(db.hasFunction("joined"));
    EXPECT_FALSE(db.defineFunction("joined", 2, joined));
}

// ---- collation -------------------------------------------------------------

struct OrderCase {
    // Also becomes the last part of the test's name, so it has to be unique and made of letters,
    // digits or underscores.
    const char *name;
    const char *lower;
    const char *higher;
};

class CollationOrder : public ::testing::TestWithParam<OrderCase> {};

// Both directions are checked, because a comparison that always answered "less" would pass the
// first one alone.
TEST_P(CollationOrder, LowerSortsFirst)
{
    const auto &c = GetParam();
    const QString lo = QString::fromUtf8(c.lower);
    const QString hi = QString::fromUtf8(c.higher);
    EXPECT_LT(compareTagText(lo, hi), 0) << c.lower << " vs " << c.higher;
    EXPECT_GT(compareTagText(hi, lo), 0);
}

// Together the cases fix the ranks: blank, then '[', ']', '_', digits, letters, non-ASCII. ASCII
// differs, with digits and capitals before the brackets. A blank ranks lowest so that "T T[00003]"
// follows T directly and precedes T2. ']' sits just above '[' so that the range from DINT up to
// DINT] takes in DINT[5] but not DINT2. Zero-padded subscripts put 00009 before 00010.
INSTANTIATE_TEST_SUITE_P(
    TagText, CollationOrder,
    ::testing::Values(
        OrderCase{"TypeBeforeItsArray", "DINT", "DINT[5]"},
        OrderCase{"ArrayBeforeDigitSuffix", "DINT[5]", "DINT2"},
        OrderCase{"DigitBeforeLetter", "DINT2", "DINTX"},
        OrderCase{"ArrayBelowRangeEnd", "DINT[5]", "DINT]"},
        OrderCase{"RangeEndBelowDigit", "DINT]", "DINT2"},
        OrderCase{"RangeEndBelowUnderscore", "T]", "T_X"},
        OrderCase{"RangeEndBelowLetter", "T]", "TIMER"},
        OrderCase{"BlankBeforePunctuation", "T T[00003]", "T.PRE"},
        OrderCase{"BlankBeforeDigit", "T T[00009]", "T2"},
        OrderCase{"BlankBeforeUnderscore", "T T.PRE", "T_A"},
        OrderCase{"ElementsNumeric", "T T[00009]", "T T[00010]"},
        OrderCase{"ParentBeforeChild", "T T[00003]", "T T[00003] T[00003].PRE"},
        OrderCase{"ChildBeforeNextSibling", "T T[00003] T[00003].PRE T[00003].PRE.05", "T T[00004]"},
        OrderCase{"BitsInOrder", "Flags Flags.05", "Flags Flags.17"},
        OrderCase{"BaseBeforeItsBits", "Flags", "Flags Flags.00"},
        OrderCase{"CaseIgnoredThenNextLetter", "abc", "ABD"},
        OrderCase{"UnderscoreBeforeDigit", "A_", "A0"},
        OrderCase{"LetterBeforeNonAscii", "Z", "Ä1"},
        OrderCase{"ShorterPrefixFirst", "", "A"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(CollationEquality, CaseAndSubscriptBlanksAreIgnored)
{
    // Two texts are equal when they differ only in case, non-ASCII letters included, or in blanks
    // between brackets.
    const std::pair<const char *, const char *> equal[] = {
        {"dint", "DINT"}, {"T[1, 2]", "T[1,2]"}, {"t[1 ,  2, 3].pre", "T[1,2,3].PRE"},
        {"T[00001, 00002]", "T[00001,00002]"}, {"Grüße", "GRÜßE"}, {"", ""}};
    for (const auto &[a, b] : equal) {
        SCOPED_TRACE(std::string(a) + " / " + b);
        EXPECT_EQ(compareTagText(QString::fromUtf8(a), QString::fromUtf8(b)), 0);
    }
    // Blanks outside brackets still count.
    EXPECT_NE(compareTagText(u"T T[1]", u"TT[1]"), 0);
    EXPECT_NE(compareTagText(u"T[1]. PRE", u"T[1].PRE"), 0);
}

// A long statement calls the connection's tick while it runs (a rename paints
// its progress from it); the guard's end stops the calls.
TEST_F(DatabaseTest, ProgressTicksRunInsideAStatementUntilTheGuardEnds)
{
    // Counts 200000 generated rows, which keeps one statement busy without filling a table first.
    const QString counting = QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200000) SELECT count(*) FROM n");
    int ticks = 0;
    {
        const ProgressTicks guard(db, 1000, [&ticks] { ++ticks; });
        ASSERT_TRUE(db.query(counting).status);
        // A loose lower bound, since the exact number depends on how SQLite runs the query.
        EXPECT_GT(ticks, 100);
    }
    // Taken after the guard has ended. The same long query then runs again and must not add to it.
    const int during = ticks;
    ASSERT_TRUE(db.query(counting).status);
    EXPECT_EQ(ticks, during);
}

TEST_F(DatabaseTest, CollationDrivesOrderEqualityAndTypeRanges)
{
    const QStringList types = {QStringLiteral("DINTX"),  QStringLiteral("dint2"), QStringLiteral("DINT[5]"),
                               QStringLiteral("DINT"),   QStringLiteral("TIMER"), QStringLiteral("T_X"),
                               QStringLiteral("T[2,3]"), QStringLiteral("T"),     QStringLiteral("REAL")};
    for (const QString &t : types)
        ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO T (Name) VALUES (?)"), {t}));

    // A failed query gives no rows, so it shows up as a difference from the expected list.
    auto names = [this](const QString &sql, std::initializer_list<Value> params = {}) {
        QStringList out;
        for (const Row &row : db.query(sql, params).rows)
            out << row[u"Name"];
        return out;
    };
    EXPECT_EQ(names(QStringLiteral("SELECT Name FROM T ORDER BY Name")),
              (QStringList{"DINT", "DINT[5]", "dint2", "DINTX", "REAL", "T", "T[2,3]", "T_X", "TIMER"}));
    // The range keeps DINT and DINT[5]. In dint2 and DINTX the character after DINT ranks above
    // ']', so both fall outside.
    EXPECT_EQ(names(QStringLiteral("SELECT Name FROM T WHERE Name >= 'DINT' AND Name < 'DINT]' ORDER BY Name")),
              (QStringList{"DINT", "DINT[5]"}));
    // In SQL || binds tighter than <, so the upper bound is 't]'. T and T[2,3] lie below it; T_X
    // and TIMER lie above.
    EXPECT_EQ(names(QStringLiteral("SELECT Name FROM T WHERE Name >= ?1 AND Name < ?1 || ']' ORDER BY Name"),
                    {QStringLiteral("t")}),
              (QStringList{"T", "T[2,3]"}));
    EXPECT_EQ(names(QStringLiteral("SELECT Name FROM T WHERE Name = ?"), {QStringLiteral("t[2, 3]")}),
              (QStringList{"T[2,3]"}));

    // The same holds through an index.
    ASSERT_TRUE(db.exec(QStringLiteral("CREATE INDEX ix ON T (Name)")));
    // An index stores its keys in the collation's order, so a lookup with other case and extra
    // blanks has to find the same entry.
    EXPECT_EQ(names(QStringLiteral("SELECT Name FROM T WHERE Name = ?"), {QStringLiteral("Dint[ 5 ]")}),
              (QStringList{"DINT[5]"}));
}

TEST(CollationSort, SortKeysListDepthFirst)
{
    // Each key spells out its parents first, separated by blanks. As a blank ranks lowest,
    // everything under T[00003] comes before T[00009].
    QStringList keys = {QStringLiteral("T T[00010]"),
                        QStringLiteral("T2"),
                        QStringLiteral("T T[00003] T[00003].PRE T[00003].PRE.05"),
                        QStringLiteral("T"),
                        QStringLiteral("T T[00003] T[00003].PRE"),
                        QStringLiteral("T T[00009]"),
                        QStringLiteral("T T[00003]"),
                        QStringLiteral("Flags Flags.05"),
                        QStringLiteral("Flags")};
    // std::sort needs a strict order, hence "< 0": with "<= 0" equal texts would break its
    // precondition.
    std::sort(keys.begin(), keys.end(), [](const QString &a, const QString &b) { return compareTagText(a, b) < 0; });
    EXPECT_EQ(keys, (QStringList{"Flags", "Flags Flags.05", "T", "T T[00003]", "T T[00003] T[00003].PRE",
                                 "T T[00003] T[00003].PRE T[00003].PRE.05", "T T[00009]", "T T[00010]", "T2"}));
}

} // namespace

namespace {

// Any order a database index relies on must be a consistent total order,
// whatever the texts: checked on random texts built from the characters that
// take special paths (brackets, blanks, case, underscore, digits, non-ASCII).
TEST(CollationSort, IsAConsistentOrderOnRandomTexts)
{
    const QString alphabet = QStringLiteral("aAbB[] ,_1.9\tä");
    // A fixed seed gives the same texts on each run, so a failing pair can be reproduced.
    std::uint32_t seed = 12345;
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
    QStringList texts;
    for (int i = 0; i < 300; ++i) {
        QString t = i % 3 == 0 ? QStringLiteral("Tank[1, 2].") : QString();
        // The upper bits are used because the low bits of such a generator repeat after short
        // periods. Lengths are 0 to 6, so empty texts occur; each third text adds 12 to 18
        // characters to its prefix.
        const int length = int((next() >> 16) % 7) + (i % 3 == 0 ? 12 : 0); // some past one word
        for (int j = 0; j < length; ++j)
            t += alphabet[int((next() >> 16) % alphabet.size())];
        texts << t;
    }
    auto sameKey = [](const QString &a, const QString &b) {
        // Equal exactly when equal after dropping bracketed blanks and case.
        auto canon = [](const QString &s) {
            QString out;
            // Tracks open brackets. "a[ 1 ]" becomes "a[1]", while "a] b" keeps its blank because
            // an unmatched ']' leaves the depth at 0. After an unclosed '[' blanks are dropped to
            // the end of the text.
            int depth = 0;
            for (QChar c : s) {
                if (c == u'[')
                    ++depth;
                else if (c == u']' && depth > 0)
                    --depth;
                else if (depth > 0 && (c == u' ' || c == u'\t'))
                    continue;
                out += c.toCaseFolded();
            }
            return out;
        };
        return canon(a) == canon(b);
    };
    // Runs over all 300 * 300 pairs, including each text with itself, which has to compare as 0.
    for (const QString &a : texts) {
        for (const QString &b : texts) {
            const int ab = compareTagText(a, b);
            // Stricter than opposite signs: the two results must be exact negatives of each other.
            ASSERT_EQ(ab, -compareTagText(b, a)) << a.toStdString() << " | " << b.toStdString();
            ASSERT_EQ(ab == 0, sameKey(a, b)) << a.toStdString() << " | " << b.toStdString();
        }
    }
    std::sort(texts.begin(), texts.end(), [](const QString &a, const QString &b) { return compareTagText(a, b) < 0; });
    // Compares each text with all later ones, not just its neighbour. A comparison with a < b and
    // b < c but c < a could pass between neighbours and still fail here.
    for (int i = 0; i < texts.size(); ++i) {
        for (int j = i + 1; j < texts.size(); ++j)
            ASSERT_LE(compareTagText(texts[i], texts[j]), 0) << texts[i].toStdString() << " | " << texts[j].toStdString();
    }
}

} // namespace

namespace {

// A progress tick runs inside the statement that ticks: a use of the
// connection from it (a paint that reads a value) is refused as busy instead
// of running inside the statement, which SQLite forbids; the statement runs
// whole, and after it the connection is the caller's again.
TEST_F(DatabaseTest, AProgressTicksUseOfTheConnectionIsRefusedAsBusy)
{
    // Fills 20000 rows so that building the index below takes long enough to tick.
    ASSERT_TRUE(db.exec(QStringLiteral(
        "INSERT INTO T (Name, Num) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
        "SELECT 'Tag' || i, i FROM n")));
    QStringList inTick;
    {
        const ProgressTicks ticks(db, 1000, [&] {
            // Records the error of each refused query. The prepare below leaves a marker only if
            // it got through, so both ways into the connection are covered.
            if (const Rows rows = db.query(QStringLiteral("SELECT 1")); !rows)
                inTick << rows.status.error;
            if (db.prepare(QStringLiteral("SELECT 2")).isValid())
                inTick << QStringLiteral("prepared");
        });
        ASSERT_TRUE(db.exec(QStringLiteral("CREATE INDEX ix_T_Num ON T (Num)")));
    }
    // Shows that a tick ran at all, without which the test would prove nothing. It also guards
    // front(), which must not be called on an empty list.
    ASSERT_FALSE(inTick.isEmpty());
    EXPECT_TRUE(inTick.front().contains(u"busy")) << inTick.front().toStdString();
    EXPECT_FALSE(inTick.contains(QStringLiteral("prepared")));
    EXPECT_EQ(count(), 20000);
    EXPECT_TRUE(db.query(QStringLiteral("SELECT 1")).status);
}

} // namespace
