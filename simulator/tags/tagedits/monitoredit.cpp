#include "simulator/tags/tagedits/monitoredit.h"

#include "platform/dialogs/dialogs.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/db/schema.h"
#include "simulator/tags/valuetext/showvalue.h"
#include "simulator/tags/valuetext/valuereader.h"
#include "simulator/tags/valuetext/valuetypes.h"
#include "simulator/tags/values/tagtables.h"
#include "simulator/tags/values/typedvalue.h"
#include "simulator/tags/values/valueaccess.h"


#include <optional>

namespace varnholt {

using platform::db::Database;
using platform::db::Status;
using platform::db::Transaction;

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QString quoted(const QString &tag) { return u'"' + tag + u'"'; }

} // namespace

namespace {

// What to type in a row shown in a radix style, for an entry that is no number.
QString styleHint(const QString &style)
{
    if (style == u"Hex")
        return QStringLiteral("A hexadecimal value is typed with 16# in front, such as 16#1F.");
    if (style == u"Octal")
        return QStringLiteral("An octal value is typed with 8# in front, such as 8#17.");
    if (style == u"Binary")
        return QStringLiteral("A binary value is typed with 2# in front, such as 2#0101.");
    return {};
}

EditMessage valueRefusal(const QString &tag, const QString &cause)
{
    return {QStringLiteral("Failed to set tag ") + quoted(tag) + QStringLiteral(" value.") + kCrLf + cause,
            QStringLiteral("Tag Value")};
}



// A tag's own row is found by its path; the scope, written "+ProgName", is
// kept out of the index choice: on the levels below the elements SQLite
// would otherwise take the scope index and read every row of the scope for
// one tag.
QString typeByPathSql(const TagTable &t)
{
    return QStringLiteral("SELECT %1 AS dt FROM %2 WHERE +%3 = ? AND %4 = ?")
        .arg(t.column(u"DataType"), t.table, t.column(u"ProgName"), t.pathColumn);
}

QString setByPathSql(const TagTable &t, QStringView stem)
{
    return QStringLiteral("UPDATE %1 SET %2 = ? WHERE +%3 = ? AND %4 = ?")
        .arg(t.table, t.column(stem), t.column(u"ProgName"), t.pathColumn);
}

// The elements of an array, by their parent.
constexpr const char *kElementsSql = "SELECT Col1 FROM Table01 WHERE +ProgName1 = ? AND PrevCol0 = ?";
constexpr const char *kRestyleElementsSql = "UPDATE Table01 SET Style1 = ? WHERE +ProgName1 = ? AND PrevCol0 = ?";

} // namespace

namespace {

// A radix entry as the number it stands for in the tag's type: a bit
// pattern of a whole-number type's width (16#FF in a SINT is -1), the whole
// number its digits spell in a REAL (16#FFFF_FFFF is 4294967295); nothing
// for any other entry or one the type cannot hold.
std::optional<QString> radixEntryAsNumber(const QString &entry, const QString &dataType)
{
    const QString trimmed = entry.trimmed();
    if (!readsTypedValues(dataType)
        || !(trimmed.startsWith(u"16#") || trimmed.startsWith(u"8#") || trimmed.startsWith(u"2#")))
        return std::nullopt;
    const TypedValue typed = readTypedValue(trimmed, ValueHolder::of(dataType));
    if (typed.refusal != TypedRefusal::None)
        return std::nullopt;
    if (dataType == u"REAL")
        return QString::number(typed.value, 'g', 17);
    return QString::number(static_cast<qint64>(typed.value));
}

} // namespace

ValueCheck CheckValueEntry(const QString &tag, const QString &entry, const QString &style, const QString &dataType)
{
    ValueCheck check;
    // An entry the tag cannot hold as typed is refused with its reason: a
    // decimal entry is the value itself (never wrapped round, rounded or
    // turned into 0); a radix entry is a bit pattern of the type's width
    // (16#FFFF_FFFF is a DINT's -1).
    if (readsTypedValues(dataType)) {
        ValueHolder holder = ValueHolder::of(dataType);
        holder.numberHint = styleHint(style);
        const TypedValue typed = readTypedValue(entry, holder);
        switch (typed.refusal) {
        case TypedRefusal::None:
            break;
        case TypedRefusal::RealOverflow:
        case TypedRefusal::RealTooSmall:
            check.OutOfRange = true;
            check.shown = entry;
            check.message = {QStringLiteral("Failed to set tag ") + quoted(tag) + QStringLiteral(" Value.") + kCrLf
                                 + typed.reason,
                             QStringLiteral("New Tag Value")};
            return check;
        default: {
            // What the value text's own test refuses (a value outside the
            // type's range once read as a two's complement, a BOOL neither 0
            // nor 1) is "Value string invalid.", followed by what the type
            // holds; the rest (a fraction for a whole-number type, a value
            // the two's complement would turn into another, a text that is
            // no number) gets its reason alone.
            QString type = dataType;
            bool invalid = false, beyondReal = false;
            ShowValue(entry, style, type).applyTo(invalid, beyondReal);
            check.BadValue = true;
            check.message =
                valueRefusal(tag, invalid ? QStringLiteral("Value string invalid. ") + typed.reason : typed.reason);
            return check;
        }
        }
    }
    QString type = dataType;
    // A REAL takes the number a radix entry spells, not its bit pattern.
    const QString shownEntry = dataType == u"REAL" ? radixEntryAsNumber(entry, dataType).value_or(entry) : entry;
    const ShowValueResult r = ShowValue(shownEntry, style, type);
    r.applyTo(check.BadValue, check.OutOfRange);
    check.shown = r.text;
    if (check.BadValue) {
        check.message = valueRefusal(tag, QStringLiteral("Value string invalid."));
    } else if (check.OutOfRange) {
        check.message = {QStringLiteral("Failed to set tag ") + quoted(tag) + QStringLiteral(" Value.") + kCrLf
                             + QStringLiteral("Floating point overflow occurred."),
                         QStringLiteral("New Tag Value")};
    } else {
        check.accepted = true;
    }
    return check;
}

ValueCommit CommitValue(Simulator &sim, const QString &scope, const QString &tag, const QString &entry,
                        const QString &style, const QString &dataType)
{
    ValueCommit commit;
    if (entry.isEmpty())
        return commit;
    commit.check = CheckValueEntry(tag, entry, style, dataType);
    if (!commit.check.accepted) {
        commit.outcome = CommitOutcome::Refused;
        commit.message = commit.check.message;
        return commit;
    }
    // A radix entry of a whole-number type is a bit pattern of the tag's
    // width: 16#FF in a SINT is -1, and the value stored (and saved) is -1,
    // never the 255 the digits make without the width.
    const QString stored = radixEntryAsNumber(entry, dataType).value_or(entry);
    commit.message = StoreValueEntry(sim, scope, tag, stored);
    commit.outcome = commit.message.isEmpty() ? CommitOutcome::Stored : CommitOutcome::Declined;
    return commit;
}

EditMessage StoreValueEntry(Simulator &sim, const QString &scope, const QString &tag, const QString &entry)
{
    // The view shows one scope's tags: the value goes to the tag of that
    // scope (or the controller's it shows), whichever program the scan is in.
    const ScopeSwap shown(sim.Tags, scope);
    const WriteOutcome outcome = WriteTagValue(sim, tag, entry.trimmed());
    if (outcome.stored())
        return {};
    return valueRefusal(tag, writeRefusalText(outcome));
}

EditMessage CheckForceMask(const QString &dataType, const QString &mask)
{
    if (dataType == u"REAL" && mask.contains(u"2#"))
        return {QStringLiteral("Force mask can't be entered using a binary radix."), platform::kAppTitle, true};
    return {};
}

QString ForceMaskToCommit(const QString &mask)
{
    return (mask.isEmpty() || mask == u" ") ? QStringLiteral(".") : mask;
}

bool UsesRealStyles(const QString &dataType) { return dataType.trimmed().left(4).toUpper() == u"REAL"; }

bool IsStyleOfType(const QString &style, const QString &dataType)
{
    if (UsesRealStyles(dataType))
        return style == u"Float" || style == u"Exponential";
    for (const char *s : {"Binary", "Octal", "Decimal", "Hex"})
        if (style == QLatin1String(s))
            return true;
    return false;
}

bool isAcceptedStyle(const QString &style)
{
    for (const char *s : {"Binary", "Decimal", "Hex", "Octal", "Exponential", "Float"})
        if (style == QLatin1String(s))
            return true;
    return false;
}

StyleCommit CommitStyle(Simulator &sim, const QString &scope, const QString &tag, const QString &pickerText,
                        const QString &prevCellText)
{
    StyleCommit commit;
    QString style = pickerText.trimmed();
    if (style.isEmpty())
        style = prevCellText.trimmed();
    if (style.isEmpty())
        return commit;
    const auto refuse = [&] {
        commit.outcome = CommitOutcome::Refused;
        commit.message = {QStringLiteral("Failed to set tag ") + quoted(tag) + QStringLiteral(" Style.") + kCrLf
                              + QStringLiteral("Style could not be found."),
                          QStringLiteral("New Tag")};
        return commit;
    };
    if (!isAcceptedStyle(style))
        return refuse();
    commit.style = style;
    Database &db = sim.conn;
    Transaction tx(db);
    Status status = tx.beginStatus();
    QStringList listed; // paths entering the style list once the transaction holds
    for (int level = 0; status.ok && level <= 4; ++level) {
        const TagTable &t = tagTable(level);
        const auto rows = db.query(typeByPathSql(t), {scope, tag});
        status = rows.status;
        if (!status.ok || rows.empty())
            continue;
        // The type's own list decides: the transaction is left unwritten.
        if (!IsStyleOfType(style, rows.rows[0][u"dt"]))
            return refuse();
        const bool array = level == 0 && rows.rows[0][u"dt"].contains(u'[');
        status = db.exec(setByPathSql(t, u"Style"), {style, scope, tag});
        if (status.ok && array) {
            status = db.exec(setByPathSql(t, u"Value"), {QStringLiteral(""), scope, tag});
            commit.arrayRestyled = true;
        }
        listed << tag;
    }
    if (status.ok && commit.arrayRestyled) {
        const auto elements = db.query(QString::fromLatin1(kElementsSql), {scope, tag});
        status = elements.status;
        if (status.ok)
            status = db.exec(QString::fromLatin1(kRestyleElementsSql), {style, scope, tag});
        for (const auto &row : elements.rows)
            listed << row[u"Col1"];
    }
    if (status.ok)
        status = tx.commit();
    if (!status.ok) {
        commit.outcome = CommitOutcome::Declined;
        commit.status = status;
        commit.message = databaseFailure(status);
        commit.arrayRestyled = false;
        return commit;
    }
    // The style list entry of the restyled tag's own scope, whichever
    // program the tables were last set to.
    ScopeSwap swap(sim.Tags, scope);
    for (const QString &path : listed)
        AddToListOfStyles(sim.Tags, path, style);
    commit.outcome = CommitOutcome::Stored;
    return commit;
}

namespace {

// The text with each line break as the program keeps it, a line feed: a
// project file read back gives every CR LF and lone CR as one, so a
// description stored otherwise would not be the one its save reads back.
QString withLineFeedBreaks(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

} // namespace

EditMessage DescriptionRefusal(Simulator &sim, const QString &scope, const QString &tag)
{
    const QString path = tag.trimmed();
    qsizetype rootEnd = 0;
    while (rootEnd < path.size() && path[rootEnd] != u'.' && path[rootEnd] != u'[')
        ++rootEnd;
    // The tag itself and its elements keep descriptions of their own.
    const qsizetype member = path.indexOf(u'.', rootEnd);
    if (rootEnd == 0 || member < 0)
        return {};
    const QString root = path.left(rootEnd);
    const platform::db::Rows rows = sim.conn.query(
        QStringLiteral("SELECT DataType0 FROM Table00 WHERE Tagname = ?1 AND ProgName0 IN (?2, ?3) "
                       "ORDER BY ProgName0 = ?2 DESC LIMIT 1"),
        {root, scope, kControllerScope});
    if (!rows || rows.empty())
        return {};
    const QString type = rows.rows.front()[u"DataType0"].section(u'[', 0, 0);
    if (!IsAOI(sim.Types, type))
        return {};
    // A member of an instruction's tag shows the description of its
    // parameter, which every open gives it again.
    const QString parameter = path.mid(member + 1).section(u'.', 0, 0).section(u'[', 0, 0);
    return {QStringLiteral("The description of %1 was not changed: a member of %2 shows the description of the "
                           "parameter %3 of the Add-On Instruction %4, which every open gives it again. Change it "
                           "in the definition of %4.")
                .arg(path, root, parameter, type),
            platform::kAppTitle};
}

Status SetDescriptionInDB(Database &db, const QString &scope, const QString &tag, const QString &text)
{
    const QString stored = withLineFeedBreaks(text);
    Transaction tx(db);
    Status status = tx.beginStatus();
    for (int level = 0; status.ok && level <= 4; ++level) {
        const TagTable &t = tagTable(level);
        status = db.exec(setByPathSql(t, u"Description"), {stored, scope, tag});
    }
    if (status.ok)
        status = tx.commit();
    return status;
}

bool DescriptionKeys::keyPress(int keyAscii)
{
    if (keyAscii != 13) {
        DescrEnterOnce = false;
        return false;
    }
    if (DescrEnterOnce) {
        DescrEnterOnce = false;
        return true;
    }
    DescrEnterOnce = true;
    return false;
}

bool descriptionEditorAbove(int row, int rows) { return !(row < rows - 5); }

EditMessage databaseFailure(const Status &status)
{
    return {QStringLiteral("The tag database could not be changed.") + kCrLf + status.error, platform::kAppTitle};
}

QStringList MonitorEditStatementTexts()
{
    QStringList texts{QString::fromLatin1(kElementsSql), QString::fromLatin1(kRestyleElementsSql)};
    for (int level = 0; level <= 4; ++level) {
        const TagTable &t = tagTable(level);
        texts << typeByPathSql(t) << setByPathSql(t, u"Style") << setByPathSql(t, u"Value")
              << setByPathSql(t, u"Description");
    }
    return texts;
}

} // namespace varnholt
