/*
 * Wraps one SQLite connection so that callers exchange QString values and Status results instead
 * of raw handles and return codes. SQL text goes through cached(), which compiles it or finds it
 * already compiled; the parameters are then bound, and runToEnd() steps the statement to its end,
 * copies the rows out and resets it for the next use. Statements from prepare() belong to the
 * caller instead and can be bound and run repeatedly. Failures are turned into a Status right
 * after the failing call, because the connection remembers just its latest error. While a progress
 * tick runs, cached() and prepare() refuse work, as another statement is then halfway through.
 * Transactions are savepoints and can therefore nest.
 */
#include "platform/db/database.h"

#include "platform/db/collation.h"

#include <QAnyStringView>

#include <sqlite3.h>

#include <array>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

#include <sys/resource.h>
#include <sys/stat.h>

namespace platform::db {

namespace {

// Keeps the cache small: a fixed set of lookups and loaders reuse a few dozen
// texts; anything beyond is a caller building SQL per call and gains nothing.
constexpr int kMaxCachedStatements = 128;
// Doubles as a signal: exec() compares the error text from cached() with this one to decide
// whether to run the SQL as a script.
constexpr const char *kSeveralStatements = "more than one statement";

// The session's file-size limit (ulimit -f) when the database file or its
// journal has reached it; a write past it fails with EFBIG, of which SQLite
// keeps no reason but "disk I/O error".
std::optional<qint64> fileSizeLimitReached(sqlite3 *db)
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return std::nullopt;
    const char *main = sqlite3_db_filename(db, "main");
    // In-memory and temporary databases have no file name, so no file of theirs can have met the
    // limit.
    if (!main || !*main)
        return std::nullopt;
    const qint64 cap = qint64(limit.rlim_cur);
    constexpr qint64 kLargestWrite = 65536; // a page, or a journal's header and page
    // The main file and both kinds of journal are tried, as the failed write may have gone to any
    // of them. With a cap of 1048576 bytes, a file of 983040 still has room for exactly one
    // largest write and is passed over; one byte more and the cap is returned. A journal that does
    // not exist fails stat() and is skipped.
    for (const char *suffix : {"", "-journal", "-wal"}) {
        struct stat st {};
        if (::stat((std::string(main) + suffix).c_str(), &st) == 0 && qint64(st.st_size) + kLargestWrite > cap)
            return cap;
    }
    return std::nullopt;
}

// Builds the Status for the latest failure on this connection. Call it before anything else uses
// the connection, since a later call replaces the message and codes read here. The extended code
// is kept in full; its low byte is the primary code, so a failed write, 778, gives 778 & 0xff =
// 10, which is SQLITE_IOERR.
Status lastFailure(sqlite3 *db)
{
    if (!db)
        return Status::failure(kNotOpenReason);
    QString reason = QString::fromUtf8(sqlite3_errmsg(db));
    const int code = sqlite3_extended_errcode(db);
    // "disk I/O error" alone does not say why.
    if ((code & 0xff) == SQLITE_IOERR) {
        if (const std::optional<qint64> cap = fileSizeLimitReached(db))
            reason += QStringLiteral(": the database file has reached the largest file this session may write (%1 "
                                     "bytes, File too large)")
                          .arg(*cap);
        else if (const int system = sqlite3_system_errno(db); system != 0)
            reason += QStringLiteral(" (%1)").arg(QString::fromLocal8Bit(std::strerror(system)));
    }
    Status failed = Status::failure(reason);
    failed.code = code;
    return failed;
}

// Indexes that use this collation are stored in the database file in this order. If
// compareTagTextUtf8() came to order texts differently, indexes in existing files would no longer
// match it until rebuilt.
int collationCallback(void *, int lengthA, const void *a, int lengthB, const void *b)
{
    return compareTagTextUtf8(static_cast<const char *>(a), lengthA, static_cast<const char *>(b), lengthB);
}

int bindValue(sqlite3_stmt *stmt, int index, const Value &value)
{
    if (std::holds_alternative<std::nullptr_t>(value))
        return sqlite3_bind_null(stmt, index);
    if (const auto *i = std::get_if<std::int64_t>(&value))
        return sqlite3_bind_int64(stmt, index, *i);
    if (const auto *d = std::get_if<double>(&value))
        return sqlite3_bind_double(stmt, index, *d);
    const QByteArray utf8 = std::get<QString>(value).toUtf8();
    // SQLITE_TRANSIENT makes SQLite take its own copy, which is needed because utf8 is destroyed
    // on return.
    return sqlite3_bind_text(stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

Status bindList(sqlite3 *db, sqlite3_stmt *stmt, std::initializer_list<Value> params)
{
    const int expected = sqlite3_bind_parameter_count(stmt);
    // SQLite reports the highest parameter number, not the number of places it appears: a
    // statement using ?1 twice expects one value. A wrong count is refused here, as a parameter
    // left unbound would silently be read as NULL.
    if (int(params.size()) != expected)
        return Status::failure(QStringLiteral("statement takes %1 parameters, %2 given").arg(expected).arg(params.size()));
    int index = 1;
    for (const Value &value : params) {
        if (bindValue(stmt, index++, value) != SQLITE_OK)
            return lastFailure(db);
    }
    return Status::success();
}

QString columnText(sqlite3_stmt *stmt, int column)
{
    // The stored text is UTF-8: one conversion here, none inside SQLite.
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, column));
    // The length is asked after the text, because fetching the text may convert the column to
    // UTF-8 and the byte count must be that of the converted form.
    const int bytes = sqlite3_column_bytes(stmt, column);
    if (!text)
        return QString();
    return QString::fromUtf8(text, bytes);
}

} // namespace

// Fills the members of Row directly; the free runToEnd() below forwards to it, so that callers
// need not name this struct.
struct RowAccess {
    static Rows runToEnd(sqlite3 *db, sqlite3_stmt *stmt);
};

namespace {
Rows runToEnd(sqlite3 *db, sqlite3_stmt *stmt) { return RowAccess::runToEnd(db, stmt); }
} // namespace

// Steps a statement to its end, collecting rows; leaves it reset.
Rows RowAccess::runToEnd(sqlite3 *db, sqlite3_stmt *stmt)
{
    Rows result;
    std::shared_ptr<const QStringList> names;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const int count = sqlite3_column_count(stmt);
        // The column names are read once, at the first row, and shared by all rows of the result.
        // A result without rows therefore carries no names at all.
        if (!names) {
            QStringList list;
            list.reserve(count);
            for (int c = 0; c < count; ++c)
                list.append(QString::fromUtf8(sqlite3_column_name(stmt, c)));
            names = std::make_shared<const QStringList>(std::move(list));
        }
        Row row;
        row.m_names = names;
        row.m_values.reserve(count);
        row.m_nulls.reserve(count);
        for (int c = 0; c < count; ++c) {
            // The type is read before the text, since it is no longer defined once SQLite has
            // converted the value. The flag is kept separately because NULL and an empty text both
            // end up as an empty QString.
            const bool null = sqlite3_column_type(stmt, c) == SQLITE_NULL;
            row.m_nulls.push_back(null);
            row.m_values.append(null ? QString() : columnText(stmt, c));
        }
        result.rows.push_back(std::move(row));
    }
    // The failure is read before the statement is reset. Rows gathered before an error are
    // dropped, so a caller gets the complete result or none of it.
    result.status = rc == SQLITE_DONE ? Status::success() : lastFailure(db);
    if (!result.status)
        result.rows.clear();
    // A statement that is not reset keeps its read lock, and a cached one would carry its old
    // parameters into the next use.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return result;
}

// Compares the primary code, so that the detailed variants count too: 779, a corrupt index, gives
// 779 & 0xff = 11, which is SQLITE_CORRUPT.
bool Status::isDamagedFile() const
{
    const int primary = code & 0xff;
    return !ok && (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB);
}

// ---- Row -------------------------------------------------------------------

namespace {
// Letter case is ignored, and where two columns share a name the first one wins. A row without
// names has no columns to find.
int findColumn(const std::shared_ptr<const QStringList> &names, QStringView column)
{
    if (!names)
        return -1;
    for (int i = 0; i < names->size(); ++i) {
        if (QStringView(names->at(i)).compare(column, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}
} // namespace

// A missing column and a NULL both read as an empty text; has() and isNull() tell them apart.
QString Row::value(QStringView column) const
{
    const int i = findColumn(m_names, column);
    return i < 0 ? QString() : m_values.at(i);
}

// A column that does not exist counts as NULL.
bool Row::isNull(QStringView column) const
{
    const int i = findColumn(m_names, column);
    return i < 0 || m_nulls[std::size_t(i)];
}

bool Row::isNullAt(int index) const
{
    return index < 0 || std::size_t(index) >= m_nulls.size() || m_nulls[std::size_t(index)];
}

bool Row::has(QStringView column) const { return findColumn(m_names, column) >= 0; }

int Row::columnCount() const { return int(m_values.size()); }

QString Row::at(int index) const
{
    return index >= 0 && index < m_values.size() ? m_values.at(index) : QString();
}

// ---- Statement -------------------------------------------------------------

Statement::Statement(Statement &&other) noexcept
    : m_db(std::exchange(other.m_db, nullptr)),
      m_stmt(std::exchange(other.m_stmt, nullptr)),
      m_bindStatus(std::move(other.m_bindStatus)),
      m_texts(std::move(other.m_texts))
{
}

// The old statement is finalised before m_texts is replaced, because its bound parameters may
// still point into those buffers. For the same reason the buffers travel together with the
// statement that was bound to them.
Statement &Statement::operator=(Statement &&other) noexcept
{
    if (this != &other) {
        if (m_stmt)
            sqlite3_finalize(m_stmt);
        m_db = std::exchange(other.m_db, nullptr);
        m_stmt = std::exchange(other.m_stmt, nullptr);
        m_bindStatus = std::move(other.m_bindStatus);
        m_texts = std::move(other.m_texts);
    }
    return *this;
}

Statement::~Statement()
{
    if (m_stmt)
        sqlite3_finalize(m_stmt);
}

namespace {

// Writes the UTF-8 form of text into buffer, keeping the buffer's storage
// when the text is plain ASCII (tag paths and values nearly always are).
void toUtf8Into(const QString &text, QByteArray &buffer)
{
    const qsizetype size = text.size();
    buffer.resize(size);
    const QChar *from = text.constData();
    char *to = buffer.data();
    for (qsizetype i = 0; i < size; ++i) {
        // The first non-ASCII character abandons the byte-by-byte copy and converts the whole text
        // again. For "Tür" the buffer starts with 3 bytes, "T" is copied, then "ü" replaces it
        // with the 4-byte UTF-8 form.
        if (from[i].unicode() >= 0x80) {
            buffer = text.toUtf8();
            return;
        }
        to[i] = char(from[i].unicode());
    }
}

} // namespace

// The first failure sticks: later binds are skipped, and the next execute(), fetchAll() or
// forEachRow() reports it without running the statement. This lets callers chain binds and check
// one status at the end.
Statement &Statement::bind(int index, const Value &value)
{
    if (!m_stmt) {
        m_bindStatus = Status::failure(QStringLiteral("statement not prepared"));
        return *this;
    }
    if (!m_bindStatus)
        return *this;
    int rc;
    const auto *text = std::get_if<QString>(&value);
    // The index is checked here because it also selects the buffer in m_texts. One that is out of
    // range goes on to bindValue(), where SQLite refuses it and the refusal becomes the bind
    // status. The buffer must outlive the run, as SQLITE_STATIC makes SQLite read it in place.
    if (text && index >= 1 && index <= sqlite3_bind_parameter_count(m_stmt)) {
        if (m_texts.size() < std::size_t(index))
            m_texts.resize(std::size_t(index));
        QByteArray &buffer = m_texts[std::size_t(index - 1)];
        toUtf8Into(*text, buffer);
        // constData() of an empty array is still a valid pointer, so an empty
        // text stays an empty text and never becomes Null.
        rc = sqlite3_bind_text(m_stmt, index, buffer.constData(), int(buffer.size()), SQLITE_STATIC);
    } else {
        rc = bindValue(m_stmt, index, value);
    }
    if (rc != SQLITE_OK)
        m_bindStatus = lastFailure(m_db);
    return *this;
}

// Values are numbered from 1. Unlike bindList(), a short list is not refused: the remaining
// parameters keep what they had, which is NULL after a run. A value too many fails as an index out
// of range.
Statement &Statement::bindAll(std::initializer_list<Value> values)
{
    int index = 1;
    for (const Value &value : values)
        bind(index++, value);
    return *this;
}

Status Statement::execute()
{
    if (!m_stmt)
        return Status::failure(QStringLiteral("statement not prepared"));
    if (!m_bindStatus) {
        // Copied first, since reset() sets m_bindStatus back to success. Reporting the failure
        // thus also clears it, and the statement can be bound afresh.
        const Status failed = m_bindStatus;
        reset();
        return failed;
    }
    // Rows a statement returns anyway are stepped over, not collected.
    int rc;
    while ((rc = sqlite3_step(m_stmt)) == SQLITE_ROW) {
    }
    const Status status = rc == SQLITE_DONE ? Status::success() : lastFailure(m_db);
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
    return status;
}

Rows Statement::fetchAll()
{
    if (!m_stmt)
        return Rows{Status::failure(QStringLiteral("statement not prepared")), {}};
    if (!m_bindStatus) {
        Rows failed{m_bindStatus, {}};
        reset();
        return failed;
    }
    return runToEnd(m_db, m_stmt);
}

// Hands over the rows one at a time without collecting them. The cursor reads whatever row the
// statement stands on, so it is of use only during the visit, and visit must not bind, reset or
// run this same statement. Rows already visited stay visited if a later step fails, so the
// returned status decides whether the set was complete.
Status Statement::forEachRow(const std::function<void(const RowCursor &)> &visit)
{
    if (!m_stmt)
        return Status::failure(QStringLiteral("statement not prepared"));
    if (!m_bindStatus) {
        const Status failed = m_bindStatus;
        reset();
        return failed;
    }
    const RowCursor cursor(m_stmt);
    int rc;
    while ((rc = sqlite3_step(m_stmt)) == SQLITE_ROW)
        visit(cursor);
    const Status status = rc == SQLITE_DONE ? Status::success() : lastFailure(m_db);
    reset();
    return status;
}

int RowCursor::columnCount() const { return sqlite3_column_count(m_stmt); }

bool RowCursor::isNull(int index) const { return sqlite3_column_type(m_stmt, index) == SQLITE_NULL; }

QString RowCursor::text(int index) const { return isNull(index) ? QString() : columnText(m_stmt, index); }

// Compares in place, without building a QString for the column. A NULL holds no text, not even an
// empty one. The length test rejects cheaply: "abc" has 3 units, so a column of 2 bytes cannot
// match, while "ü" has 1 unit and 2 bytes and goes on to the real comparison.
bool RowCursor::holds(int index, const QString &text) const
{
    const auto *bytes = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, index));
    const int size = sqlite3_column_bytes(m_stmt, index);
    // A UTF-8 text never has fewer bytes than its UTF-16 form has units.
    if (!bytes || size < text.size())
        return false;
    return QAnyStringView::compare(QUtf8StringView(bytes, size), QStringView(text)) == 0;
}

// Also forgets a failed bind. The result of sqlite3_reset() is ignored because it merely repeats
// the failure of the last step.
void Statement::reset()
{
    if (m_stmt) {
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
    }
    m_bindStatus = Status::success();
}

// ---- Database --------------------------------------------------------------

Database::~Database() { close(); }

Status Database::open(const QString &path)
{
    // Before the library starts, once: SQLite's memory statistics take a lock
    // around every allocation of every statement, and nothing here reads them.
    // Once the library has started the call changes nothing, which is harmless.
    static const bool noMemoryStatistics = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;
    (void)noMemoryStatistics;
    // Whatever was open is closed first, so a failed open leaves this object closed rather than on
    // the previous database.
    close();
    sqlite3 *db = nullptr;
    const QByteArray file = path.toUtf8();
    const int rc = sqlite3_open_v2(file.constData(), &db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    // SQLite usually hands back a connection even when opening fails. It holds the error message
    // and must still be closed; without one, the text comes from the result code alone.
    // SQLITE_OPEN_NOMUTEX means that two threads must not use the connection at the same time.
    if (rc != SQLITE_OK) {
        Status failed = db ? lastFailure(db) : Status::failure(QString::fromUtf8(sqlite3_errstr(rc)));
        sqlite3_close_v2(db);
        return failed;
    }
    sqlite3_extended_result_codes(db, 1);
    // Collations belong to the connection, so this one is registered on every open. m_db is set
    // only afterwards, so an open database always knows its collation.
    if (sqlite3_create_collation_v2(db, kTagCollation, SQLITE_UTF8, nullptr, collationCallback, nullptr) != SQLITE_OK) {
        Status failed = lastFailure(db);
        sqlite3_close_v2(db);
        return failed;
    }
    m_db = db;
    m_path = path;
    return Status::success();
}

void Database::close()
{
    clearCache();
    if (m_db)
        sqlite3_close_v2(m_db); // statements still held by callers keep it alive until finalised
    m_db = nullptr;
    m_functions.clear();
    m_path.clear();
}

// Finalises every cached statement, which leaves pointers obtained from cached() dangling.
void Database::clearCache()
{
    for (sqlite3_stmt *stmt : std::as_const(m_cache))
        sqlite3_finalize(stmt);
    m_cache.clear();
}

// Returns the compiled statement for this text, or null with the reason in status. The cache keeps
// ownership, and the next call may empty it, so the pointer is for immediate use. Cached
// statements are idle between calls because exec() and query() run them to the end and reset them
// before returning.
sqlite3_stmt *Database::cached(const QString &sql, Status &status)
{
    if (!m_db) {
        status = lastFailure(nullptr);
        return nullptr;
    }
    // The tick is called from inside a running statement. Running another here could even reset
    // that very statement if the text were the same.
    if (m_inTick) {
        status = Status::failure(QStringLiteral("the database is busy with a long change"));
        return nullptr;
    }
    if (sqlite3_stmt *stmt = m_cache.value(sql, nullptr)) {
        status = Status::success();
        return stmt;
    }
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt *stmt = nullptr;
    const char *tail = nullptr;
    if (sqlite3_prepare_v3(m_db, text.constData(), int(text.size()), SQLITE_PREPARE_PERSISTENT, &stmt, &tail) != SQLITE_OK) {
        status = lastFailure(m_db);
        return nullptr;
    }
    // Blank text or a lone comment compiles without error but yields no statement.
    if (!stmt) {
        status = Status::failure(QStringLiteral("no statement in SQL text"));
        return nullptr;
    }
    // Only blanks may follow the first statement: "SELECT 1; " passes, "SELECT 1; SELECT 2" does
    // not. A comment after the semicolon counts as more text too.
    if (tail && QByteArray(tail).trimmed().size() > 0) {
        sqlite3_finalize(stmt);
        status = Status::failure(QString::fromLatin1(kSeveralStatements));
        return nullptr;
    }
    // The cache is emptied as a whole: the 129th text finalises the 128 before it. This happens
    // before the insert, so the statement about to be returned survives.
    if (m_cache.size() >= kMaxCachedStatements)
        clearCache();
    m_cache.insert(sql, stmt);
    status = Status::success();
    return stmt;
}

// Tries the text as one cached statement first and falls back to a script only when cached() found
// further text and no parameters were given. Any other refusal is returned as it is.
Status Database::exec(const QString &sql, std::initializer_list<Value> params)
{
    if (!m_db)
        return lastFailure(nullptr);
    Status status;
    if (sqlite3_stmt *stmt = cached(sql, status)) {
        status = bindList(m_db, stmt, params);
        if (!status) {
            // Clears the values bound before the failure, since the statement stays in the cache.
            sqlite3_clear_bindings(stmt);
            return status;
        }
        return runToEnd(m_db, stmt).status;
    }
    if (params.size() != 0 || status.error != QLatin1String(kSeveralStatements))
        return status;
    // A script of several statements without parameters (the schema): run in turn.
    const QByteArray text = sql.toUtf8();
    const char *next = text.constData();
    const char *end = text.constData() + text.size();
    // Each round compiles from where the last one stopped. A failure ends the script, but the
    // statements before it stay in effect unless the caller wrapped the script in a transaction.
    while (next < end) {
        sqlite3_stmt *stmt = nullptr;
        const char *tail = nullptr;
        if (sqlite3_prepare_v2(m_db, next, int(end - next), &stmt, &tail) != SQLITE_OK)
            return lastFailure(m_db);
        next = tail;
        if (!stmt)
            continue; // blanks or a comment after the last statement
        const Status ran = runToEnd(m_db, stmt).status;
        sqlite3_finalize(stmt);
        if (!ran)
            return ran;
    }
    return Status::success();
}

// Takes a single statement; a script is refused here. An empty result and a failure both come
// without rows, so the status has to be checked.
Rows Database::query(const QString &sql, std::initializer_list<Value> params)
{
    Status status;
    sqlite3_stmt *stmt = cached(sql, status);
    if (!stmt)
        return Rows{status, {}};
    status = bindList(m_db, stmt, params);
    if (!status) {
        sqlite3_clear_bindings(stmt);
        return Rows{status, {}};
    }
    return runToEnd(m_db, stmt);
}

// The statement is not cached and belongs to the caller, even beyond close(). On failure an empty
// Statement is returned, whose runs report that it is not prepared; when SQLite refused the text,
// lastError() has the reason.
Statement Database::prepare(const QString &sql)
{
    if (!m_db || m_inTick)
        return {};
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v3(m_db, text.constData(), int(text.size()), SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return {};
    }
    return Statement(m_db, stmt);
}

QString Database::lastError() const
{
    return m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : kNotOpenReason;
}

namespace {

// Sizes the argument array in callTextFunction(). defineFunction() refuses larger counts, which
// keeps the index there within bounds.
constexpr int kMaxFunctionArgs = 8;

struct FunctionSlot {
    TextFunction function;
    std::string result; // kept between calls, so a steady result length allocates nothing
};

// Called by SQLite for each use of a defined function. One NULL argument makes the result NULL
// without calling the function. The views point into SQLite's own memory, so the function must not
// keep them after it returns.
void callTextFunction(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    auto *slot = static_cast<FunctionSlot *>(sqlite3_user_data(context));
    std::array<QByteArrayView, kMaxFunctionArgs> args;
    for (int i = 0; i < argc; ++i) {
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) {
            sqlite3_result_null(context);
            return;
        }
        const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(argv[i]));
        if (!text) {
            sqlite3_result_error_nomem(context);
            return;
        }
        args[std::size_t(i)] = QByteArrayView(text, sqlite3_value_bytes(argv[i]));
    }
    slot->result.clear(); // keeps the room
    slot->function(std::span<const QByteArrayView>(args.data(), std::size_t(argc)), slot->result);
    // SQLite has to copy the result, as the next call overwrites the slot's string.
    sqlite3_result_text(context, slot->result.data(), int(slot->result.size()), SQLITE_TRANSIENT);
}

void destroyFunctionSlot(void *slot) { delete static_cast<FunctionSlot *>(slot); }

} // namespace

// The function is registered as deterministic: it must give the same result for the same
// arguments, because SQLite may reuse one result instead of calling again. A negative count, which
// SQLite reads as any number of arguments, is refused.
Status Database::defineFunction(const char *name, int argCount, TextFunction function)
{
    if (!m_db)
        return lastFailure(nullptr);
    if (argCount < 0 || argCount > kMaxFunctionArgs || !function)
        return Status::failure(QStringLiteral("function %1 takes 0 to %2 arguments")
                                   .arg(QString::fromUtf8(name))
                                   .arg(kMaxFunctionArgs));
    auto *slot = new FunctionSlot{std::move(function), {}};
    // SQLite owns the slot from here on, on failure too (it calls the destructor).
    if (sqlite3_create_function_v2(m_db, name, argCount, SQLITE_UTF8 | SQLITE_DETERMINISTIC, slot, callTextFunction,
                                   nullptr, nullptr, destroyFunctionSlot) != SQLITE_OK)
        return lastFailure(m_db);
    m_functions.insert(QByteArray(name));
    return Status::success();
}

// Calls tick about every that many virtual machine steps while a statement runs; an empty function
// or a count of 0 or less removes it. The handler belongs to the open connection and open()
// installs none, so set the tick after opening. The handler holds this object's address.
void Database::setProgressTick(int opcodes, std::function<void()> tick)
{
    m_progressTick = std::move(tick);
    if (!m_db)
        return;
    if (!m_progressTick || opcodes <= 0) {
        sqlite3_progress_handler(m_db, 0, nullptr, nullptr);
        return;
    }
    sqlite3_progress_handler(
        m_db, opcodes,
        [](void *self) {
            auto *db = static_cast<Database *>(self);
            // Makes cached() and prepare() refuse for the length of the tick, as SQLite does not
            // allow its connection to be used from a progress handler.
            db->m_inTick = true;
            db->m_progressTick();
            db->m_inTick = false;
            return 0; // go on: a tick never stops the statement
        },
        this);
}

// BEGIN does not nest: it fails while a transaction or savepoint is open. Transaction below works
// at any depth.
Status Database::begin() { return exec(QStringLiteral("BEGIN")); }
Status Database::commit() { return exec(QStringLiteral("COMMIT")); }
Status Database::rollback() { return exec(QStringLiteral("ROLLBACK")); }

// The path is bound as a parameter, so quotes in it need no escaping. SQLite refuses this inside
// an open transaction.
Status Database::vacuumInto(const QString &targetPath)
{
    return exec(QStringLiteral("VACUUM INTO ?1"), {targetPath});
}

std::int64_t Database::changes() const { return m_db ? sqlite3_changes64(m_db) : 0; }

// SQLite leaves autocommit mode for BEGIN and for an outermost savepoint alike, so this is also
// true while a Transaction is open.
bool Database::inTransaction() const { return m_db && !sqlite3_get_autocommit(m_db); }

// ---- Transaction -----------------------------------------------------------

Transaction::Transaction(Database &db) : m_db(db), m_begin(db.exec(QStringLiteral("SAVEPOINT varnholt_tx")))
{
    // Without a savepoint there is nothing to undo, so the destructor must not roll back: with
    // nested transactions it would hit the outer one, which has the same name. SQLite picks the
    // newest savepoint of that name, so inner transactions must end before outer ones.
    m_done = !m_begin.ok;
}

// Undoes whatever was not committed. ROLLBACK TO takes back the changes but leaves the savepoint
// open, so RELEASE has to follow to remove it.
Transaction::~Transaction()
{
    if (m_done)
        return;
    // A destructor has no caller to tell: the failure that brought it here is what is reported.
    (void)m_db.exec(QStringLiteral("ROLLBACK TO varnholt_tx"));
    (void)m_db.exec(QStringLiteral("RELEASE varnholt_tx"));
}

// Releasing the outermost savepoint commits to the file; releasing an inner one just hands its
// changes to the enclosing transaction, which can still undo them. A savepoint that never began is
// reported with its original failure.
Status Transaction::commit()
{
    if (!m_begin)
        return m_begin;
    if (m_done)
        return Status::failure(QStringLiteral("transaction already ended"));
    Status released = m_db.exec(QStringLiteral("RELEASE varnholt_tx"));
    if (released)
        m_done = true; // on failure the destructor still rolls back
    return released;
}

} // namespace platform::db
