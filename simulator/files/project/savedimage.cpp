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

namespace varnholt {

namespace {

// At most this many differences are named: the first say what went wrong.
constexpr qsizetype kNamedDifferences = 12;

bool isAtomic(const QString &type)
{
    return type == u"BOOL" || type == u"SINT" || type == u"INT" || type == u"DINT" || type == u"REAL";
}

QString pathKey(const QString &path) { return canonicalTagPath(path).toCaseFolded(); }

QString savedTagKey(const QString &scope, const QString &name) { return scope + u'\n' + name.toCaseFolded(); }

// The dimensions as one text of numbers, whatever their separators.
QString dimsKey(const QString &dims)
{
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

// The values of a tag of the staging records read back, by path: each
// record's path follows the last record one level up (its depth marker
// "UDTMember2" is one level below the tag), an element by its subscript, a
// member by a point and its name.
struct StagedTag {
    std::size_t record = 0;
    QHash<QString, QString> values; // path key -> comparable value
};

int levelOf(const QString &depth)
{
    if (!depth.startsWith(u"UDTMember"))
        return -1;
    const QString n = depth.mid(9);
    return n.isEmpty() ? 0 : n.toInt() - 1;
}

void readValues(const StagingRecords &s, std::size_t tag, std::size_t end, StagedTag &out)
{
    const TagDataRecord &own = s.TagData[tag];
    const TagData2Record &ownU = s.TagData2[tag];
    // (path, type) by level; the tag's own at 0.
    const QString tagType = !ownU.MemberType.isEmpty() ? ownU.MemberType : own.DataType;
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
            out.values.insert(pathKey(path), SavedImage::comparable(u.Value, type));
        return true;
    };
    for (std::size_t r = tag + 1; r < end; ++r)
        take(s.TagData[r], s.TagData2[r]);
    if (const ElementRun *run = own.Run.get())
        run->visit(take);
    // A single atomic tag holds its value on its own record.
    if (isAtomic(tagType) && dimsKey(own.Dimensions).isEmpty() && !ownU.Value.isNull())
        out.values.insert(pathKey(own.Name), SavedImage::comparable(ownU.Value, tagType));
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

void SavedImage::beginTag(const QString &scope, const QString &name, const QString &type, const QString &dims,
                          const QString &radix, const QString &description, const QString &aliasFor,
                          const QString &attributes)
{
    // Every text as a file holds it: without the characters no well-formed
    // file may hold, which the document leaves out.
    using platform::text::storableText;
    m_tags.push_back({scope, storableText(name), storableText(type), dims, storableText(radix), storableText(description),
                      storableText(aliasFor), storableText(attributes), {}, {}});
}

void SavedImage::value(const QString &path, const QString &type, const QString &text)
{
    if (!m_tags.empty())
        m_tags.back().values.emplace_back(pathKey(platform::text::storableText(path)),
                                          comparable(platform::text::storableText(text), type));
}

void SavedImage::comment(const QString &operand, const QString &text)
{
    if (!m_tags.empty())
        m_tags.back().comments.emplace_back(pathKey(platform::text::storableText(operand)),
                                            platform::text::storableText(text));
}

void SavedImage::rung(const QString &program, const QString &routine, const QString &text, const QString &comment)
{
    using platform::text::storableText;
    m_rungs.push_back({storableText(program), storableText(routine),
                       rungKey(storableText(m_calls ? m_calls->ConvertAOIPars(text) : text)), storableText(comment)});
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
            return platform::text::storableText(row[f]);
        QStringList fieldsOf;
        for (const QString &field : row)
            fieldsOf << field;
        return form(platform::text::storableText(row[f]), f, fieldsOf);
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

QStringList SavedImage::differences(const Simulator &readBack) const
{
    QStringList out;
    const StagingRecords &s = readBack.TagStaging;
    QHash<QString, std::size_t> staged; // tag key -> its record
    std::vector<std::size_t> starts;
    for (std::size_t r = 1; r < s.readable(); ++r)
        if (!s.TagData[r].Name.isEmpty()) {
            staged.insert(savedTagKey(s.TagData2[r].Scope, s.TagData[r].Name), r);
            starts.push_back(r);
        }
    QHash<std::size_t, std::size_t> endOf;
    for (std::size_t i = 0; i < starts.size(); ++i)
        endOf.insert(starts[i], i + 1 < starts.size() ? starts[i + 1] : s.readable());

    QSet<QString> saved;
    for (const Tag &t : m_tags) {
        if (out.size() >= kNamedDifferences)
            break;
        const QString key = savedTagKey(t.scope, t.name);
        saved.insert(key);
        const QString tag = QStringLiteral("The tag '%1' of %2").arg(t.name, scopeName(t.scope));
        const auto it = staged.constFind(key);
        if (it == staged.cend()) {
            out << tag + QStringLiteral(" is not in the file read back.");
            continue;
        }
        const TagDataRecord &r = s.TagData[*it];
        const TagData2Record &u = s.TagData2[*it];
        if (!t.aliasFor.isEmpty() || !r.AliasFor.isEmpty()) {
            if (t.aliasFor != r.AliasFor.get())
                out << tag + QStringLiteral(": its alias for '%1' reads back as '%2'.").arg(t.aliasFor, r.AliasFor.get());
        } else if (t.type.compare(r.DataType, Qt::CaseInsensitive) != 0 || dimsKey(t.dims) != dimsKey(r.Dimensions)) {
            out << tag + QStringLiteral(": its data type %1 reads back as %2.")
                             .arg(dimsKey(t.dims).isEmpty() ? t.type : t.type + u'[' + dimsKey(t.dims) + u']',
                                  dimsKey(r.Dimensions).isEmpty() ? r.DataType
                                                                  : r.DataType + u'[' + dimsKey(r.Dimensions) + u']');
            continue;
        }
        if (t.description != r.Description.get())
            out << tag + QStringLiteral(": its description reads back otherwise.");
        if (!t.radix.isEmpty() && t.radix != r.Radix.get())
            out << tag + QStringLiteral(": its style %1 reads back as %2.").arg(t.radix, r.Radix.get());
        if (t.attributes != r.KeptAttributes.get())
            out << tag + QStringLiteral(": its attributes from its file (%1) read back as (%2).")
                             .arg(t.attributes, r.KeptAttributes.get());
        // The comments of its elements, members and bits.
        std::vector<std::pair<QString, QString>> comments;
        for (const auto &[operand, text] : u.CommentPairs)
            comments.emplace_back(pathKey(operand), text);
        std::vector<std::pair<QString, QString>> mine = t.comments;
        std::sort(comments.begin(), comments.end());
        std::sort(mine.begin(), mine.end());
        if (comments != mine)
            out << tag + QStringLiteral(": the descriptions of its elements or bits read back otherwise.");
        // Its values.
        StagedTag read;
        readValues(s, *it, endOf.value(*it), read);
        QSet<QString> written;
        for (const auto &[path, value] : t.values) {
            written.insert(path);
            const auto v = read.values.constFind(path);
            if (v == read.values.cend())
                out << tag + QStringLiteral(": the value %1 of %2 is not in the file read back.").arg(shown(value), path);
            else if (*v != value)
                out << tag + QStringLiteral(": %1 was saved as %2 and reads back as %3.").arg(path, shown(value), shown(*v));
            if (out.size() >= kNamedDifferences)
                break;
        }
        for (auto v = read.values.cbegin(); v != read.values.cend() && out.size() < kNamedDifferences; ++v)
            if (!written.contains(v.key()))
                out << tag + QStringLiteral(": the file read back gives %1 the value %2, which the project does not hold.")
                                 .arg(v.key(), shown(v.value()));
    }
    for (auto it = staged.cbegin(); it != staged.cend() && out.size() < kNamedDifferences; ++it)
        if (!saved.contains(it.key()))
            out << QStringLiteral("The file read back holds the tag '%1' of %2, which the project does not.")
                       .arg(s.TagData[*it].Name, scopeName(s.TagData2[*it].Scope));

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
