#include "simulator/tags/definition/rehome.h"

#include "simulator/tags/db/schema.h"
#include "simulator/tags/definition/reservednames.h"

#include <algorithm>
#include <cstring>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace varnholt {

using platform::db::Status;

namespace {

bool endsBaseName(const QString &text, qsizetype at)
{
    if (at >= text.size())
        return true;
    const QChar c = text.at(at);
    return c == u'.' || c == u'[' || c == u' ';
}

} // namespace

QString exchangeBaseName(const QString &text, const QString &from, const QString &to)
{
    if (from.isEmpty())
        return text.trimmed();
    QString out;
    out.reserve(text.size() + 4 * std::max<qsizetype>(0, to.size() - from.size()));
    qsizetype pos = 0;
    while (pos < text.size()) {
        const qsizetype at = text.indexOf(from, pos, Qt::CaseSensitive);
        if (at < 0)
            break;
        const bool starts = at == 0 || text.at(at - 1) == u' ';
        const qsizetype end = at + from.size();
        if (starts && endsBaseName(text, end)) {
            out += QStringView(text).mid(pos, at - pos);
            out += to;
            pos = end;
        } else {
            out += QStringView(text).mid(pos, at + 1 - pos);
            pos = at + 1;
        }
    }
    out += QStringView(text).mid(pos);
    return out.trimmed();
}

namespace {

// The SQL name of exchangeBaseName on this connection.
constexpr const char *kExchangeFunction = "varnholt_exchange_base_name";

bool isAsciiBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Eight bytes at a time: a rename asks this of every text it moves.
bool allAscii(QByteArrayView bytes)
{
    const char *p = bytes.data();
    qsizetype n = bytes.size();
    std::uint64_t high = 0;
    for (; n >= 8; p += 8, n -= 8) {
        std::uint64_t word;
        std::memcpy(&word, p, 8);
        high |= word;
    }
    for (; n > 0; ++p, --n)
        high |= static_cast<unsigned char>(*p);
    return (high & 0x8080808080808080ULL) == 0;
}

// exchangeBaseName on UTF-8 bytes. Plain ASCII (nearly every tag text) is
// exchanged byte by byte, where a byte is a character; anything else goes
// through the text form, so both give one answer. A rename calls this for
// several columns of every row it moves, so the ASCII path writes straight
// into out, whose room the caller keeps from row to row.
void exchangeBaseNameUtf8(QByteArrayView text, QByteArrayView from, QByteArrayView to, std::string &out)
{
    if (!allAscii(text) || !allAscii(from) || !allAscii(to)) {
        out = exchangeBaseName(QString::fromUtf8(text), QString::fromUtf8(from), QString::fromUtf8(to)).toStdString();
        return;
    }
    const std::string_view in(text.data(), std::size_t(text.size()));
    const std::string_view needle(from.data(), std::size_t(from.size()));
    // Room for every occurrence exchanged; the text is written into it once.
    const std::size_t growth = to.size() > from.size() ? std::size_t(to.size() - from.size()) : 0;
    const std::size_t most = in.size() + (needle.empty() ? 0 : in.size() / needle.size() * growth);
    out.resize(most);
    char *write = out.data();
    const auto copy = [&write](const char *source, std::size_t n) {
        if (n == 0)
            return; // an empty view may carry no address at all
        std::memcpy(write, source, n);
        write += n;
    };
    std::size_t pos = 0;
    if (!needle.empty()) {
        for (std::size_t at = in.find(needle); at != std::string_view::npos; at = in.find(needle, at + 1)) {
            const std::size_t end = at + needle.size();
            const bool starts = at == 0 || in[at - 1] == ' ';
            const bool ends = end >= in.size() || in[end] == '.' || in[end] == '[' || in[end] == ' ';
            if (!starts || !ends || at < pos)
                continue;
            copy(in.data() + pos, at - pos);
            copy(to.data(), std::size_t(to.size()));
            pos = end;
        }
    }
    copy(in.data() + pos, in.size() - pos);
    const char *first = out.data();
    const char *last = write;
    while (first < last && isAsciiBlank(*first))
        ++first;
    while (last > first && isAsciiBlank(last[-1]))
        --last;
    if (first > out.data())
        std::memmove(out.data(), first, std::size_t(last - first));
    out.resize(std::size_t(last - first));
}

Status defineExchange(platform::db::Database &db)
{
    if (db.hasFunction(kExchangeFunction))
        return Status::success();
    return db.defineFunction(kExchangeFunction, 3, [](std::span<const QByteArrayView> args, std::string &result) {
        exchangeBaseNameUtf8(args[0], args[1], args[2], result);
    });
}

} // namespace

Status SetName(platform::db::Database &db, const QString &scope, RenameRequest &request)
{
    if (request.PrevName.isEmpty())
        return Status::success();
    if (request.AliasNameToSet == kAliasTemporaryName)
        request.PrevName = kAliasTemporaryName.toString();
    const QString &from = request.PrevName;
    const QString &to = request.NameToSet;

    const QString rootAfter = exchangeBaseName(from, from, to);
    const Status defined = defineExchange(db);
    if (!defined)
        return defined;
    platform::db::Transaction tx(db);
    if (!tx.beginStatus())
        return tx.beginStatus();
    for (int level = 1; level < kTagLevelCount; ++level) {
        const TagTable &t = tagTable(level);
        const QString root = t.ancestorColumns.first();
        QStringList moved{t.pathColumn};
        moved << t.ancestorColumns << t.column(u"Name");
        // Table and column names come from the schema; names are bound.
        const QString selection =
            QStringLiteral("(%1 = ?1 OR (%2 = ?2 AND %1 = ?3))").arg(root, t.column(u"ProgName"));
        // Moving the rows of a large array rewrites most of the level's
        // index entries: building them again once is cheaper. Counting
        // stops where the answer is known.
        const platform::db::Rows counted = db.query(
            QStringLiteral("SELECT COUNT(*) AS n FROM (SELECT 1 FROM %1 WHERE %2 LIMIT %3)")
                .arg(t.table, selection)
                .arg(kBulkTagRows),
            {kCutMarkerName.toString(), scope, from});
        if (!counted)
            return counted.status;
        const std::int64_t rows = counted.rows.front()[u"n"].toLongLong();
        if (rows == 0)
            continue;
        std::optional<TagIndexSuspension> aside;
        if (rows >= kBulkTagRows) {
            aside.emplace(db, level, level, TagIndexSuspension::DisplayStates::Kept);
            if (!aside->dropStatus())
                return aside->dropStatus();
        }
        QStringList sets;
        for (const QString &c : moved)
            sets << QStringLiteral("%1 = %2(%1, ?3, ?4)").arg(c, QLatin1String(kExchangeFunction));
        // The root column holds the base name itself: spelled as from, it
        // becomes what the rule makes of from (?5), with no call per row.
        sets[moved.indexOf(root)] = QStringLiteral("%1 = CASE WHEN %1 = ?3 COLLATE BINARY THEN ?5 ELSE %2(%1, ?3, ?4) END")
                                        .arg(root, QLatin1String(kExchangeFunction));
        const Status s = db.exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(t.table, sets.join(u", "), selection),
                                 {kCutMarkerName.toString(), scope, from, to, rootAfter});
        if (!s)
            return s;
        if (aside) {
            const Status built = aside->restore();
            if (!built)
                return built;
        }
    }
    return tx.commit();
}

} // namespace varnholt
