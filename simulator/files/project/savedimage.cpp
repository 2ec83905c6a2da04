#include "simulator/files/project/savedimage.h"

#include "platform/text/storabletext.h"
#include "simulator/files/project/aoipars.h"
#include "simulator/files/project/tagwriter.h"
#include "simulator/state/progfields.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/db/tagpath.h"
#include "simulator/tags/valuetext/bitpatterns.h"
#include "simulator/tags/valuetext/heldvalue.h"

#include <QRegularExpression>

#include <algorithm>
#include <functional>
#include <optional>
#include <span>

namespace varnholt {

namespace {

// At most this many differences are named: the first say what went wrong.
constexpr qsizetype kNamedDifferences = 12;

bool isAtomic(const QString &type)
{
    return type == u"BOOL" || type == u"SINT" || type == u"INT" || type == u"DINT" || type == u"REAL";
}

QString pathKey(const QString &path) { return canonicalTagPath(path).toCaseFolded(); }

// The text as a file holds it: the text itself, shared, when it holds only
// characters no file refuses (nearly every text), else storableText's.
QString storable(const QString &text)
{
    for (const QChar c : text)
        if (const char16_t u = c.unicode(); u < 0x20 || u == 0x7f || u >= 0xd800)
            return platform::text::storableText(text);
    return text;
}

// A hash of the path's key (pathKey) without making it; nothing for a path
// of characters beyond ASCII, whose letters may fold into others.
std::optional<std::size_t> pathKeyHash(QStringView path)
{
    std::size_t h = 1469598103934665603ull;
    if (!walkAsciiTagPathKey(path, [&h](char16_t u) { h = (h ^ u) * 1099511628211ull; }))
        return std::nullopt;
    return h;
}

// A description as a file gives it back: its reader takes every CR LF and
// lone CR as a line feed.
QString storableDescription(const QString &text)
{
    QString out = storable(text);
    if (out.contains(u'\r')) {
        out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        out.replace(u'\r', u'\n');
    }
    return out;
}

QString savedTagKey(const QString &scope, const QString &name) { return scope + u'\n' + name.toCaseFolded(); }

// The dimensions as one text of numbers, whatever their separators.
QString dimsKey(const QString &dims)
{
    // Most are one number or none.
    if (std::all_of(dims.cbegin(), dims.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return dims == u"0" ? QString() : dims;
    static const QRegularExpression kSep(QStringLiteral("[\\s,]+"));
    QStringList parts = dims.split(kSep, Qt::SkipEmptyParts);
    if (parts.size() == 1 && parts.front() == u"0")
        parts.clear();
    return parts.join(u',');
}

QString shown(const QString &comparable)
{
    if (comparable.startsWith(u"kept:"))
        return u'\'' + comparable.mid(5) + u'\'';
    return comparable;
}

QString scopeName(const QString &scope)
{
    return scope == kControllerScope ? QStringLiteral("the controller") : QStringLiteral("the program '%1'").arg(scope);
}

// The rung text as the file keeps it (an empty rung is ";").
QString rungKey(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed == u"ZQH();")
        return QStringLiteral(";");
    return text;
}

// A value of a tag of the staging records read back: its path, its type
// and its text as the file gives them.
struct ReadValue {
    QString path, type, text;
};

int levelOf(const QString &depth)
{
    if (!depth.startsWith(u"UDTMember"))
        return -1;
    const QStringView n = QStringView(depth).mid(9);
    return n.isEmpty() ? 0 : n.toInt() - 1;
}

// The values of the records below the tag of record tag (its block ending at
// end, then its element run), in the order they stand: each record's path
// follows the last record one level up (its depth marker "UDTMember2" is one
// level below the tag), an element by its subscript, a member by a point and
// its name.
void readRecordValues(const StagingRecords &s, std::size_t tag, std::size_t end, const QString &tagType,
                      std::vector<ReadValue> &out)
{
    const TagDataRecord &own = s.TagData[tag];
    // (path, type) by level; the tag's own at 0.
    std::vector<std::pair<QString, QString>> at{{own.Name, tagType}};
    const auto take = [&](const TagDataRecord &t, const TagData2Record &u) {
        const int level = levelOf(t.Depth);
        if (level < 1 || std::size_t(level) > at.size())
            return true;
        at.resize(std::size_t(level));
        const auto &[parent, parentType] = at.back();
        const QString path = u.Index.isEmpty() ? parent + u'.' + u.MemberName : parent + u.Index;
        // An element takes its array's type; a member its own.
        const QString type = !u.MemberType.isEmpty() ? u.MemberType : parentType;
        at.push_back({path, type});
        // An array member's own record holds its elements, no value.
        const bool array = !dimsKey(u.MemberDims).isEmpty();
        if (isAtomic(type) && u.Value != kStructValue && !array)
            out.push_back({path, type, u.Value});
        return true;
    };
    for (std::size_t r = tag + 1; r < end; ++r)
        take(s.TagData[r], s.TagData2[r]);
    if (const ElementRun *run = own.Run.get())
        run->visit(take);
}

// The values of the tag of record tag, appended to out: those of the
// records below it, then a single atomic tag's own.
void readValues(const StagingRecords &s, std::size_t tag, std::size_t end, std::vector<ReadValue> &out)
{
    const TagDataRecord &own = s.TagData[tag];
    const TagData2Record &ownU = s.TagData2[tag];
    const QString tagType = !ownU.MemberType.isEmpty() ? ownU.MemberType : own.DataType;
    // A tag without records below its own (a single tag, nearly every one)
    // has no paths to follow.
    if (end > tag + 1 || own.Run)
        readRecordValues(s, tag, end, tagType, out);
    // A single atomic tag holds its value on its own record.
    if (isAtomic(tagType) && dimsKey(own.Dimensions).isEmpty() && !ownU.Value.isNull())
        out.push_back({own.Name, tagType, ownU.Value});
}

} // namespace

QString SavedImage::comparable(const QString &text, const QString &type)
{
    if (!isAtomic(type))
        return text;
    QString value = text.trimmed().isEmpty() ? QStringLiteral("0") : text;
    // A character literal of an ASCII style is the number it spells.
    if (value.startsWith(u'\'') && type != u"REAL" && type != u"BOOL")
        value = asciiRadixValue(value, type);
    if (!holdsAsWritten(value, type))
        return QStringLiteral("kept:") + text;
    const QString runs = valueInType(value, type);
    // A REAL's sign of zero is its own.
    if (type == u"REAL" && runs == u"0" && value.trimmed().startsWith(u'-'))
        return QStringLiteral("-0");
    return runs;
}

void SavedImage::reserveTags(std::size_t more)
{
    // At least doubled, so that the scopes of many programs, each reserving
    // its few tags, do not move the whole image once each.
    if (const std::size_t needed = m_tags.size() + more; needed > m_tags.capacity())
        m_tags.reserve(std::max(needed, 2 * m_tags.capacity()));
}

namespace {

// True when every character of the text is of one byte (Latin-1).
bool oneByte(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x100; });
}

} // namespace

void SavedImage::Values::push(QStringView tag, const QString &path, const QString &type, const QString &text)
{
    auto kind = std::size_t(std::find(m_types.begin(), m_types.end(), type) - m_types.begin());
    if (kind == m_types.size())
        m_types.push_back(type);
    std::uint16_t flags = 0;
    QStringView rest(path);
    if (rest.startsWith(tag))
        rest = rest.mid(tag.size());
    else
        flags |= kWhole;
    // A type beyond the room of its number (never a save's: a few atomic
    // types) and the texts of other characters stand whole on their own.
    if (kind > kTypeMask || !oneByte(rest) || !oneByte(text)) {
        // Its path, a line break (which no path as a file holds it has), its type.
        m_wide.push_back({m_kinds.size(), {path + u'\n' + type, text}});
        const auto end = std::uint32_t(m_bytes.size());
        m_ends.insert(m_ends.end(), {end, end});
        m_kinds.push_back(kWide);
        return;
    }
    m_bytes += rest.toLatin1();
    m_ends.push_back(std::uint32_t(m_bytes.size()));
    m_bytes += text.toLatin1();
    m_ends.push_back(std::uint32_t(m_bytes.size()));
    m_kinds.push_back(std::uint16_t(kind) | flags);
}

void SavedImage::Values::squeeze()
{
    m_bytes.squeeze();
    m_ends.shrink_to_fit();
    m_kinds.shrink_to_fit();
}

SavedImage::Value SavedImage::Values::at(std::size_t i, QStringView tag) const
{
    const std::uint16_t kind = m_kinds[i];
    if (kind & kWide) {
        const auto it = std::lower_bound(m_wide.begin(), m_wide.end(), i,
                                         [](const auto &w, std::size_t n) { return w.first < n; });
        const QString &pathAndType = it->second.first;
        const qsizetype cut = pathAndType.lastIndexOf(u'\n');
        const QStringView whole(pathAndType);
        return {QStringView(), whole.left(cut), whole.mid(cut + 1), QStringView(it->second.second)};
    }
    const std::uint32_t begin = i == 0 ? 0 : m_ends[2 * i - 1];
    const std::uint32_t pathEnd = m_ends[2 * i], textEnd = m_ends[2 * i + 1];
    const char *bytes = m_bytes.constData();
    return {kind & kWhole ? QStringView() : tag, QLatin1StringView(bytes + begin, qsizetype(pathEnd - begin)),
            QStringView(m_types[kind & kTypeMask]), QLatin1StringView(bytes + pathEnd, qsizetype(textEnd - pathEnd))};
}

void SavedImage::squeeze()
{
    m_values.squeeze();
    m_comments.shrink_to_fit();
}

std::size_t SavedImage::valuesEnd(std::size_t tag) const
{
    return tag + 1 < m_tags.size() ? m_tags[tag + 1].values : m_values.size();
}

std::size_t SavedImage::commentsEnd(std::size_t tag) const
{
    return tag + 1 < m_tags.size() ? m_tags[tag + 1].comments : m_comments.size();
}

void SavedImage::beginTag(const QString &scope, const QString &name, const QString &type, const QString &dims,
                          const QString &radix, const QString &description, const QString &aliasFor,
                          const QString &attributes)
{
    // Every text as a file holds it: without the characters no well-formed
    // file may hold, which the document leaves out.
    m_tags.push_back({scope, storable(name), storable(type), dims, storable(radix), storableDescription(description),
                      storable(aliasFor), storable(attributes), m_values.size(), m_comments.size()});
}

void SavedImage::value(const QString &path, const QString &type, const QString &text)
{
    // Kept as given: the comparison makes it comparable only where the file
    // reads back another text.
    if (!m_tags.empty())
        m_values.push(m_tags.back().name, storable(path), type, storable(text));
}

void SavedImage::comment(const QString &operand, const QString &text)
{
    if (!m_tags.empty())
        m_comments.emplace_back(pathKey(storable(operand)), storableDescription(text));
}

void SavedImage::rung(const QString &program, const QString &routine, const QString &text, const QString &comment)
{
    m_rungs.push_back({storable(program), storable(routine),
                       rungKey(storable(m_calls ? m_calls->ConvertAOIPars(text) : text)), storable(comment)});
}

void SavedImage::types(const Simulator &project)
{
    m_types = project.Types;
    m_typesTaken = true;
    m_calls.emplace(project);
}

namespace {

// The fields of a definition table a save writes and the reader reads back
// as they were, compared row by row.
// The text of a field as a save writes it: a definition's scan-mode flag
// not set is "false", an atomic local tag without a radix has its type's.
using FieldForm = std::function<QString(const QString &, std::size_t field, const QStringList &row)>;

template <class Table>
void compareRows(const Table &saved, const Table &read, std::initializer_list<std::size_t> fields,
                 const QString &what, std::size_t nameField, QStringList &out, std::optional<std::size_t> ownField = {},
                 const FieldForm &form = {})
{
    // Only the rows with ownField set, when given (a local tag's own rows:
    // the rows of its default's elements stand for those the definition
    // keeps, and a save writes every element).
    std::vector<const typename Table::value_type *> a, b;
    for (std::size_t i = 1; i < saved.dataEnd(); ++i)
        if (!ownField || !saved[i][*ownField].isEmpty())
            a.push_back(&saved[i]);
    for (std::size_t i = 1; i < read.dataEnd(); ++i)
        if (!ownField || !read[i][*ownField].isEmpty())
            b.push_back(&read[i]);
    // The rows of one owner together, in their order (the file holds each
    // instruction's entries under its definition).
    if (ownField) {
        const auto byOwner = [&](const auto *x, const auto *y) { return (*x)[*ownField] < (*y)[*ownField]; };
        std::stable_sort(a.begin(), a.end(), byOwner);
        std::stable_sort(b.begin(), b.end(), byOwner);
    }
    if (a.size() != b.size()) {
        out << QStringLiteral("The %1 hold %2 rows in the project and %3 in the file read back.")
                   .arg(what)
                   .arg(a.size())
                   .arg(b.size());
        return;
    }
    const auto written = [&](const auto &row, std::size_t f) {
        if (!form)
            return storable(row[f]);
        QStringList fieldsOf;
        for (const QString &field : row)
            fieldsOf << field;
        return form(storable(row[f]), f, fieldsOf);
    };
    for (std::size_t i = 0; i < a.size(); ++i)
        for (const std::size_t f : fields)
            if (written(*a[i], f) != written(*b[i], f)) {
                out << QStringLiteral("The %1, row %2 ('%3'): field %4 was saved as '%5' and reads back as '%6'.")
                           .arg(what)
                           .arg(i + 1)
                           .arg((*a[i])[nameField])
                           .arg(f)
                           .arg(written(*a[i], f), written(*b[i], f));
                return;
            }
}

} // namespace

namespace {

// True when the values read back are the project's, one by one in the order
// written: the same path and a value that runs the same (the same text of
// the same type is, without reading it), and no path twice (a second value
// of one path would hide the first, as the open reads them). False sends
// the tag to the comparison by path, which names each difference.
template <class Saved>
bool sameInOrder(const Saved &saved, const std::vector<ReadValue> &read)
{
    if (saved.size() != read.size())
        return false;
    for (std::size_t i = 0; i < saved.size(); ++i) {
        const auto a = saved[i];
        const ReadValue &b = read[i];
        if (!a.pathIs(b.path) && pathKey(a.path()) != pathKey(b.path))
            return false;
        if ((!QAnyStringView::equal(a.text, b.text) || a.type != b.type)
            && SavedImage::comparable(a.text.toString(), a.type.toString()) != SavedImage::comparable(b.text, b.type))
            return false;
    }
    // Every path read is the saved one in its place, so a path saved twice
    // is a path read twice.
    if (read.size() > 1) {
        std::vector<std::size_t> keys;
        keys.reserve(read.size());
        for (const ReadValue &v : read) {
            const std::optional<std::size_t> key = pathKeyHash(v.path);
            if (!key)
                return false;
            keys.push_back(*key);
        }
        std::sort(keys.begin(), keys.end());
        if (std::adjacent_find(keys.begin(), keys.end()) != keys.end())
            return false;
    }
    return true;
}

} // namespace

QStringList SavedImage::differences(const Simulator &readBack) const
{
    QStringList out;
    const StagingRecords &s = readBack.TagStaging;
    // The tags read back in the order of the file, which is the order the
    // save wrote them in: each saved tag is looked for in its place first,
    // by its key only when it is not there.
    std::vector<std::size_t> starts;
    for (std::size_t r = 1; r < s.readable(); ++r)
        if (!s.TagData[r].Name.isEmpty())
            starts.push_back(r);
    const auto keyOf = [&](std::size_t k) { return savedTagKey(s.TagData2[starts[k]].Scope, s.TagData[starts[k]].Name); };
    std::optional<QHash<QString, std::size_t>> byKey; // tag key -> its place in starts
    std::vector<char> found(starts.size(), 0);

    std::vector<ReadValue> readOfTag; // the values read back of the tag compared, its room kept from tag to tag
    std::size_t compared = 0; // the saved tags compared before the differences named were enough
    for (; compared < m_tags.size() && out.size() < kNamedDifferences; ++compared) {
        const std::size_t i = compared;
        const Tag &t = m_tags[i];
        const TagValues values{m_values, t.name, t.values, valuesEnd(i)};
        const std::span<const std::pair<QString, QString>> tagComments(m_comments.data() + t.comments,
                                                                       commentsEnd(i) - t.comments);
        const auto key = [&] { return savedTagKey(t.scope, t.name); };
        const auto named = [&] { return QStringLiteral("The tag '%1' of %2").arg(t.name, scopeName(t.scope)); };
        std::optional<std::size_t> place;
        if (i < starts.size() && s.TagData2[starts[i]].Scope == t.scope
            && (s.TagData[starts[i]].Name == t.name || keyOf(i) == key())) {
            place = i;
        } else {
            if (!byKey) {
                byKey.emplace();
                for (std::size_t k = 0; k < starts.size(); ++k)
                    byKey->insert(keyOf(k), k);
            }
            if (const auto it = byKey->constFind(key()); it != byKey->cend())
                place = *it;
        }
        if (!place) {
            out << named() + QStringLiteral(" is not in the file read back.");
            continue;
        }
        found[*place] = 1;
        const std::size_t record = starts[*place];
        const TagDataRecord &r = s.TagData[record];
        const TagData2Record &u = s.TagData2[record];
        if (!t.aliasFor.isEmpty() || !r.AliasFor.isEmpty()) {
            if (t.aliasFor != r.AliasFor.get())
                out << named() + QStringLiteral(": its alias for '%1' reads back as '%2'.").arg(t.aliasFor, r.AliasFor.get());
        } else if (t.type.compare(r.DataType, Qt::CaseInsensitive) != 0 || dimsKey(t.dims) != dimsKey(r.Dimensions)) {
            out << named() + QStringLiteral(": its data type %1 reads back as %2.")
                             .arg(dimsKey(t.dims).isEmpty() ? t.type : t.type + u'[' + dimsKey(t.dims) + u']',
                                  dimsKey(r.Dimensions).isEmpty() ? r.DataType
                                                                  : r.DataType + u'[' + dimsKey(r.Dimensions) + u']');
            continue;
        }
        if (t.description != r.Description.get())
            out << named() + QStringLiteral(": its description reads back otherwise.");
        if (!t.radix.isEmpty() && t.radix != r.Radix.get())
            out << named() + QStringLiteral(": its style %1 reads back as %2.").arg(t.radix, r.Radix.get());
        if (t.attributes != r.KeptAttributes.get())
            out << named() + QStringLiteral(": its attributes from its file (%1) read back as (%2).")
                             .arg(t.attributes, r.KeptAttributes.get());
        // The comments of its elements, members and bits.
        if (!tagComments.empty() || !u.CommentPairs.empty()) {
            std::vector<std::pair<QString, QString>> comments;
            for (const auto &[operand, text] : u.CommentPairs)
                comments.emplace_back(pathKey(operand), text);
            std::vector<std::pair<QString, QString>> mine(tagComments.begin(), tagComments.end());
            std::sort(comments.begin(), comments.end());
            std::sort(mine.begin(), mine.end());
            if (comments != mine)
                out << named() + QStringLiteral(": the descriptions of its elements or bits read back otherwise.");
        }
        // Its values.
        readOfTag.clear();
        readValues(s, record, *place + 1 < starts.size() ? starts[*place + 1] : s.readable(), readOfTag);
        if (sameInOrder(values, readOfTag))
            continue;
        QHash<QString, QString> read; // path key -> comparable value; the last of a path stands
        for (const ReadValue &v : readOfTag)
            read.insert(pathKey(v.path), comparable(v.text, v.type));
        QSet<QString> written;
        for (std::size_t k = 0; k < values.size(); ++k) {
            const Value mine = values[k];
            const QString path = pathKey(mine.path()), value = comparable(mine.text.toString(), mine.type.toString());
            written.insert(path);
            const auto v = read.constFind(path);
            if (v == read.cend())
                out << named() + QStringLiteral(": the value %1 of %2 is not in the file read back.").arg(shown(value), path);
            else if (*v != value)
                out << named() + QStringLiteral(": %1 was saved as %2 and reads back as %3.").arg(path, shown(value), shown(*v));
            if (out.size() >= kNamedDifferences)
                break;
        }
        for (auto v = read.cbegin(); v != read.cend() && out.size() < kNamedDifferences; ++v)
            if (!written.contains(v.key()))
                out << named() + QStringLiteral(": the file read back gives %1 the value %2, which the project does not hold.")
                                 .arg(v.key(), shown(v.value()));
    }
    // A tag read back in no saved tag's place may still have the key of one.
    QSet<QString> saved;
    if (std::find(found.begin(), found.end(), 0) != found.end())
        for (std::size_t i = 0; i < compared; ++i)
            saved.insert(savedTagKey(m_tags[i].scope, m_tags[i].name));
    for (std::size_t k = 0; k < starts.size() && out.size() < kNamedDifferences; ++k)
        if (!found[k] && !saved.contains(keyOf(k)))
            out << QStringLiteral("The file read back holds the tag '%1' of %2, which the project does not.")
                       .arg(s.TagData[starts[k]].Name, scopeName(s.TagData2[starts[k]].Scope));

    // The rungs of every routine of the programs, in order.
    std::vector<Rung> rungs;
    QString program, routine;
    for (const ProgRow &row : readBack.ProgData) {
        if (!row[progfield::ProgName].isEmpty()) {
            program = row[progfield::ProgName];
            continue;
        }
        if (!row[progfield::RoutName].isEmpty()) {
            routine = row[progfield::RoutName];
            continue;
        }
        if (row[progfield::RungNumber].isEmpty() && row[progfield::RungText].isEmpty())
            continue;
        rungs.push_back({program, routine, rungKey(row[progfield::RungText]), row[progfield::RungComment]});
    }
    // Calls of instructions in the form the file keeps them.
    if (m_typesTaken) {
        const AOIParConverter calls(readBack);
        for (Rung &rung : rungs)
            rung.text = calls.ConvertAOIPars(rung.text);
    }
    if (rungs.size() != m_rungs.size() && out.size() < kNamedDifferences)
        out << QStringLiteral("The project's routines hold %1 rungs and the file read back %2.")
                   .arg(m_rungs.size())
                   .arg(rungs.size());
    for (std::size_t i = 0; i < std::min(rungs.size(), m_rungs.size()) && out.size() < kNamedDifferences; ++i) {
        const Rung &a = m_rungs[i], &b = rungs[i];
        if (a.program != b.program || a.routine != b.routine || a.text != b.text || a.comment != b.comment) {
            out << QStringLiteral("A rung of the routine '%1' of the program '%2' was saved as \"%3\" and reads back as "
                                  "\"%4\"%5.")
                       .arg(a.routine, a.program, a.text, b.text,
                            a.comment != b.comment ? QStringLiteral(", its comment otherwise") : QString());
            break;
        }
    }

    if (m_typesTaken && out.size() < kNamedDifferences) {
        const TypeTables &read = readBack.Types;
        compareRows(m_types.UDTData, read.UDTData,
                    {udtfield::Name, udtfield::Description, udtfield::MemberName, udtfield::DataType,
                     udtfield::Dimensions, udtfield::Radix, udtfield::MemberDescription},
                    QStringLiteral("data type definitions"), udtfield::Name, out, std::nullopt,
                    [](const QString &text, std::size_t f, const QStringList &) {
                        // A BOOL member is written as a bit of a hidden host.
                        if (f == udtfield::DataType && text == u"BIT")
                            return QStringLiteral("BOOL");
                        if (f == udtfield::Dimensions && text.trimmed() == u"0")
                            return QString();
                        // A member without a radix is written with none ("NullType").
                        if (f == udtfield::Radix && text.isEmpty())
                            return QStringLiteral("NullType");
                        return text;
                    });
        compareRows(m_types.AOIDefns, read.AOIDefns,
                    {defnfield::Name, defnfield::Revision, defnfield::RevisionExtension, defnfield::Vendor,
                     defnfield::ExecutePrescan, defnfield::ExecutePostscan, defnfield::ExecuteEnableInFalse,
                     defnfield::Description, defnfield::RevisionNote, defnfield::HelpText},
                    QStringLiteral("Add-On Instruction definitions"), defnfield::Name, out, std::nullopt,
                    [](const QString &text, std::size_t f, const QStringList &) {
                        const bool flag = f == defnfield::ExecutePrescan || f == defnfield::ExecutePostscan
                                          || f == defnfield::ExecuteEnableInFalse;
                        return flag && text.isEmpty() ? QStringLiteral("false") : text;
                    });
        compareRows(m_types.AOIPars, read.AOIPars,
                    {parfield::Owner, parfield::Name, parfield::DataType, parfield::Description, parfield::Dimensions,
                     parfield::Radix, parfield::Required, parfield::Usage, parfield::Visible, parfield::ExternalAccess},
                    QStringLiteral("Add-On Instruction parameters"), parfield::Name, out, parfield::Owner);
        compareRows(m_types.AOITags, read.AOITags,
                    {aoitagfield::Owner, aoitagfield::Name, aoitagfield::DataType, aoitagfield::Dimensions,
                     aoitagfield::Radix, aoitagfield::Description, aoitagfield::Index, aoitagfield::ExternalAccess},
                    QStringLiteral("Add-On Instruction local tags"), aoitagfield::Name, out, aoitagfield::Owner,
                    [](const QString &text, std::size_t f, const QStringList &row) {
                        if (f != aoitagfield::Radix || !text.isEmpty() || !isAtomic(row[aoitagfield::DataType]))
                            return text;
                        return row[aoitagfield::DataType] == u"REAL" ? QStringLiteral("Float")
                                                                      : QStringLiteral("Decimal");
                    });
    }
    return out.mid(0, kNamedDifferences);
}

} // namespace varnholt
