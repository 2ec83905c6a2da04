#pragma once
// The tag database on SQLite. SQL text is always fixed by the caller; values
// travel only as bound parameters, so no value can change what a statement
// does. Failures come back as values carrying SQLite's reason.

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace platform::db {

// The name of the collation every text column of the tag tables uses: case
// ignored; blank first, then punctuation and symbols, then digits, then letters.
inline constexpr const char *kTagCollation = "TAGTEXT";

// The reason given for any use of a connection that is not open. It reaches
// the student inside the tag views' messages, so it says what happened in
// their terms: start-up could neither open nor make the tag database.
inline const QString kNotOpenReason =
    QStringLiteral("Varnholt could not open its tag database when it started. Close Varnholt and start it again.");

using Value = std::variant<std::nullptr_t, std::int64_t, double, QString>;

struct [[nodiscard]] Status {
    bool ok = false;
    QString error; // SQLite's message when !ok
    int code = 0;  // SQLite's extended result code when !ok; 0 for failures found here
    explicit operator bool() const { return ok; }
    static Status success() { return {true, {}}; }
    static Status failure(QString why) { return {false, std::move(why)}; }
    // The file is no database or is damaged (not merely busy or missing).
    bool isDamagedFile() const;
};

// One result row: texts read by column name, case-insensitive; Null reads as
// the empty text (isNull tells them apart).
class Row {
public:
    QString operator[](QStringView column) const { return value(column); }
    QString value(QStringView column) const;
    bool isNull(QStringView column) const;
    bool isNullAt(int index) const; // true past the last column
    bool has(QStringView column) const;
    int columnCount() const;
    QString at(int index) const;

private:
    friend class Statement;
    friend struct RowAccess; // fills rows inside database.cpp
    std::shared_ptr<const QStringList> m_names;
    QStringList m_values;
    std::vector<bool> m_nulls;
};

struct [[nodiscard]] Rows {
    Status status;
    std::vector<Row> rows;
    explicit operator bool() const { return status.ok; }
    std::size_t size() const { return rows.size(); }
    bool empty() const { return rows.empty(); }
};

// One row of a statement being stepped (Statement::forEachRow), valid only
// inside the visitor: a reader that turns many rows into its own records
// reads each text once, with no row list kept in between.
class RowCursor {
public:
    int columnCount() const;
    bool isNull(int index) const;
    QString text(int index) const;
    // Whether the column holds exactly this text, without converting it: a
    // reader keeps one copy of a text that repeats from row to row.
    bool holds(int index, const QString &text) const;

private:
    friend class Statement;
    explicit RowCursor(sqlite3_stmt *stmt) : m_stmt(stmt) {}
    sqlite3_stmt *m_stmt;
};

// A prepared statement for repeated use (loaders insert many rows with one).
// It must not be used after its Database is closed.
class Statement {
public:
    Statement() = default;
    Statement(Statement &&other) noexcept;
    Statement &operator=(Statement &&other) noexcept;
    ~Statement();

    bool isValid() const { return m_stmt != nullptr; }
    // 1-based positional parameters.
    Statement &bind(int index, const Value &value);
    Statement &bindAll(std::initializer_list<Value> values);
    // Runs a statement that returns no rows, then resets it for the next use.
    Status execute();
    // Runs a query to the end, then resets it.
    Rows fetchAll();
    // Runs a query to the end, handing each row to visit, then resets it.
    Status forEachRow(const std::function<void(const RowCursor &)> &visit);
    void reset();

private:
    friend class Database;
    Statement(sqlite3 *db, sqlite3_stmt *stmt) : m_db(db), m_stmt(stmt) {}
    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_stmt = nullptr;
    Status m_bindStatus = Status::success(); // first failed bind, reported by execute/fetchAll
    // The UTF-8 form of each bound text, one buffer per parameter, kept until
    // the statement has run: SQLite reads them in place instead of copying,
    // and a loader binding the same parameters row after row reuses them.
    std::vector<QByteArray> m_texts;
};

// A rule a statement applies to every row it touches (a tag renamed over a
// whole level), computed in this program once per value, with no round trip
// of rows through it. Each argument arrives as its UTF-8 bytes; the function
// writes the result text into result, which it finds empty (a standard
// string, whose room stays from call to call at no cost per call).
using TextFunction = std::function<void(std::span<const QByteArrayView> args, std::string &result)>;

class Database {
public:
    Database() = default;
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;
    ~Database();

    // Opens the file, creating it when missing, and registers the tag collation.
    Status open(const QString &path);
    void close();
    bool isOpen() const { return m_db != nullptr; }
    QString path() const { return m_path; }

    // exec and query keep the compiled form of each SQL text for reuse, so a
    // lookup repeated with new parameters costs no new compile. A text with
    // several statements (only without parameters) runs them in turn.
    Status exec(const QString &sql, std::initializer_list<Value> params = {});
    Rows query(const QString &sql, std::initializer_list<Value> params = {});
    // A prepared statement; check isValid() (lastError() says why not).
    Statement prepare(const QString &sql);
    QString lastError() const;

    // Defines the SQL function name of argCount text arguments (at most 8)
    // on this connection. A Null argument gives Null without a call; the
    // same arguments always give the same text. Defining a name again
    // replaces it, which needs every statement of the connection at rest.
    Status defineFunction(const char *name, int argCount, TextFunction function);
    bool hasFunction(const char *name) const { return m_functions.contains(QByteArray(name)); }

    Status begin();
    Status commit();
    Status rollback();

    // Calls tick about every `opcodes` steps of SQLite's machine while the
    // statements of this connection run, from inside the running statement
    // (a long change shows its progress); a null tick stops the calls. The
    // tick must not use this connection (SQLite forbids it): it may paint
    // from memory, and a statement it runs on the connection is refused
    // ("busy"). ProgressTicks below sets and clears it.
    void setProgressTick(int opcodes, std::function<void()> tick);

    // Writes a compacted copy of the open database into a new file.
    Status vacuumInto(const QString &targetPath);
    std::int64_t changes() const;
    bool inTransaction() const;

private:
    sqlite3_stmt *cached(const QString &sql, Status &status);
    void clearCache();

    sqlite3 *m_db = nullptr;
    QString m_path;
    QHash<QString, sqlite3_stmt *> m_cache;
    QSet<QByteArray> m_functions;
    std::function<void()> m_progressTick;
    bool m_inTick = false; // the progress tick runs, inside a statement
};

// The progress tick of a connection for the lifetime of the guard.
class ProgressTicks {
public:
    ProgressTicks(Database &db, int opcodes, std::function<void()> tick) : m_db(db)
    {
        m_db.setProgressTick(opcodes, std::move(tick));
    }
    ~ProgressTicks() { m_db.setProgressTick(0, {}); }
    ProgressTicks(const ProgressTicks &) = delete;
    ProgressTicks &operator=(const ProgressTicks &) = delete;

private:
    Database &m_db;
};

// Rolls back unless committed: a loader that stops half-way leaves nothing.
// Built on savepoints, so a Transaction may nest inside another one (a loader
// run inside the fill of all tables); only the outermost commit is durable.
class Transaction {
public:
    explicit Transaction(Database &db);
    ~Transaction();
    Status commit();
    const Status &beginStatus() const { return m_begin; }

private:
    Database &m_db;
    Status m_begin;
    bool m_done = false;
};

// Compares two texts in the tag collation's order (<0, 0, >0).
int compareTagText(QStringView a, QStringView b);

} // namespace platform::db
