#include "simulator/aoi/aoireader.h"

#include "simulator/aoi/aoiimage.h"
#include "simulator/aoi/aoipropsplan.h"
#include "simulator/aoi/blocknav.h"
#include "simulator/aoi/aoivalues.h"
#include "simulator/aoi/localtagsread.h"
#include "simulator/aoi/newaoi.h"
#include "simulator/tags/names/namerules.h"
#include "simulator/tags/valuetext/flagtext.h"
#include "simulator/tags/valuetext/heldvalue.h"
#include "simulator/tags/values/typedvalue.h"
#include "simulator/tags/typetables/typesizes.h"

#include <QSet>
#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace varnholt {

namespace {

using platform::xml::Node;
using platform::xml::NodeKind;


std::vector<Node> elementChildren(const Node &node)
{
    std::vector<Node> out;
    for (Node c = node.firstChild(); c; c = c.nextSibling())
        if (c.kind() == NodeKind::Element)
            out.push_back(c);
    return out;
}

// The first child that carries content: an element, or the text of a
// default value held in compact form. Comments are passed over.
Node firstContentChild(const Node &node)
{
    for (Node c = node.firstChild(); c; c = c.nextSibling())
        if (c.kind() == NodeKind::Element || c.kind() == NodeKind::Text || c.kind() == NodeKind::CData)
            return c;
    return {};
}

bool isElementNamed(const Node &node, QStringView upper)
{
    return node.kind() == NodeKind::Element && node.name().toUpper() == upper;
}

template <std::size_t W>
bool isEmptyRow(const TextRow<W> &row)
{
    for (const QString &f : row)
        if (!f.isEmpty())
            return false;
    return true;
}

// Attributes into fields by upper-cased name, in document order.
struct FieldOf {
    const char16_t *upper;
    std::size_t field;
};

template <std::size_t W, std::size_t N>
void storeAttributes(const Node &node, TextRow<W> &row, const FieldOf (&fields)[N])
{
    for (const auto &[name, value] : node.attributes()) {
        const QString upper = name.toUpper();
        for (const FieldOf &f : fields)
            if (upper == QStringView(f.upper))
                row[f.field] = value;
    }
}

// Where a read stopped and why.
struct Failure {
    QString element;
    QString reason;
};

// The one walk over an AddOnInstructionDefinitions element.
class DefinitionWalk {
public:
    DefinitionWalk(AOIReadTarget target, const TypeTables &known, AOIDefinitionTables &out,
                   const Node &definitions, const platform::xml::Document *source)
        : m_target(target), m_out(out), m_source(source)
    {
        for (const char16_t *builtIn : {u"BOOL", u"SINT", u"INT", u"DINT", u"REAL", u"TIMER", u"COUNTER",
                                        u"CONTROL", u"PID"})
            m_types.insert(QString::fromUtf16(builtIn), QString::fromUtf16(builtIn));
        auto addNames = [this](const auto &table) {
            for (std::size_t i = 1; i < table.size(); ++i)
                if (!table[i][table.kKeyField].isEmpty() && !m_types.contains(table[i][table.kKeyField].toUpper()))
                    m_types.insert(table[i][table.kKeyField].toUpper(), table[i][table.kKeyField]);
        };
        for (const Node &d : elementChildren(definitions))
            if (isElementNamed(d, u"ADDONINSTRUCTIONDEFINITION"))
                for (const auto &[name, value] : d.attributes())
                    if (name.toUpper() == u"NAME" && !value.isEmpty() && !m_types.contains(value.toUpper()))
                        m_types.insert(value.toUpper(), value);
        addNames(known.UDTData);
        if (target == AOIReadTarget::Import) {
            addNames(known.UDTImpData);
            addNames(known.AOIDefns);
        }
    }

    bool run(const Node &definitions, QString *importedName)
    {
        for (const Node &child : elementChildren(definitions))
            if (isElementNamed(child, u"ADDONINSTRUCTIONDEFINITION") && !readDefinition(child, importedName))
                return false;
        checkInstanceMembers();
        return true;
    }

    std::optional<Failure> failure;
    QStringList warnings;
    // The raw default images of local tags: instruction, tag, the image's
    // text and where it stands.
    struct PlainDefault {
        QString aoi, tag, image, where;
    };
    std::vector<PlainDefault> plainDefaults;

private:
    bool project() const { return m_target == AOIReadTarget::Project; }

    bool fail(const QString &reason)
    {
        failure = Failure{m_where.join(u", ") + placeOf(m_at.empty() ? Node() : m_at.back()), reason};
        return false;
    }

    // " (line 12, column 1)" for a node of the file read; empty when the
    // file's positions are not known.
    QString placeOf(const Node &node) const
    {
        const std::optional<platform::xml::Position> at = m_source ? m_source->positionOf(node) : std::nullopt;
        return at ? QStringLiteral(" (line %1, column %2)").arg(at->line).arg(at->column) : QString();
    }

    // A yes/no attribute in the tables' form, "true" or "false", however the
    // file spells it ("True", "1"), so that every reader of the tables reads
    // it alike. A text that is neither stays as read, which every reader
    // takes as not set, and the student is told.
    void flagField(QString &field, const char16_t *attribute, const Node &at)
    {
        if (field.isEmpty())
            return;
        if (const std::optional<bool> flag = readFlagText(field)) {
            field = flagText(*flag);
            return;
        }
        warnings << QStringLiteral("%1%2: %3 is '%4', which is neither true nor false; it is read as false.")
                        .arg(m_where.join(u", "), placeOf(at), QString::fromUtf16(attribute), field);
    }

    // A default value its type cannot hold stays as the file has it (a save
    // writes it back) and runs as the value the type holds for it; the
    // student is told where it stands.
    void checkDefault(const QString &text, const QString &type, const Node &at)
    {
        if (text.isEmpty() || text == u"{...}")
            return;
        const TypedValue read = readTypedValue(text, ValueHolder::of(type));
        if (read.accepted())
            return;
        // The REAL overflow's reason names no text.
        const QString quoted = u'\'' + text.trimmed() + u'\'';
        const QString reason = read.reason.contains(quoted) ? read.reason : quoted + u": "_qs + read.reason;
        const QString held = valueInType(text, type);
        warnings << QStringLiteral("%1%2: the default %3 It runs as %4, and a save keeps the file's text.")
                        .arg(m_where.join(u", "), placeOf(at), reason, held.isEmpty() ? u"0"_qs : held);
    }

    // The members of a local tag's default whose type is an instruction of
    // the file, once every definition is read: a member of another type
    // than the instruction gives its parameter takes the parameter's, and
    // the student is told, so the default keeps the instruction's shape.
    void checkInstanceMembers()
    {
        for (const auto &[r, node] : m_instanceMembers) {
            std::size_t own = r;
            while (own > 0 && m_out.tags[own][aoitagfield::Owner].isEmpty())
                --own;
            const AOITagRow &localTag = m_out.tags[own];
            AOITagRow &member = m_out.tags[r];
            for (const AOIParRow &p : m_out.pars) {
                if (p[parfield::Owner] != localTag[aoitagfield::DataType]
                    || p[parfield::Name] != member[aoitagfield::Name])
                    continue;
                const bool atomic = p[parfield::DataType] == u"BOOL" || p[parfield::DataType] == u"SINT"
                                    || p[parfield::DataType] == u"INT" || p[parfield::DataType] == u"DINT"
                                    || p[parfield::DataType] == u"REAL";
                if (atomic && p[parfield::Dimensions].isEmpty() && !member[aoitagfield::DataType].isEmpty()
                    && member[aoitagfield::DataType] != p[parfield::DataType]) {
                    warnings << QStringLiteral("AddOnInstructionDefinition '%1', LocalTag '%2', member '%3'%4: %5 is "
                                               "not the data type of the parameter %3 of %6; it is read as %7.")
                                    .arg(localTag[aoitagfield::Owner], localTag[aoitagfield::Name],
                                         member[aoitagfield::Name], placeOf(node), member[aoitagfield::DataType],
                                         p[parfield::Owner], p[parfield::DataType]);
                    member[aoitagfield::DataType] = p[parfield::DataType];
                }
                break;
            }
        }
    }

    // The usage in its own spelling ("Input", "Output", "InOut"), as every
    // reader of the tables compares it.
    static void canonicalUsage(QString &usage)
    {
        for (const char16_t *known : {u"Input", u"Output", u"InOut"})
            if (usage.compare(QStringView(known), Qt::CaseInsensitive) == 0)
                usage = QString::fromUtf16(known);
    }

    bool checkName(const QString &name, const QString &what)
    {
        const std::optional<NameRule> broken = firstBrokenFormRule(name);
        if (!broken)
            return true;
        if (*broken == NameRule::Empty)
            return fail(QStringLiteral("A %1 has no name.").arg(what));
        return fail(QStringLiteral("The %1 name '%2' can't be used. %3").arg(what, name, nameRuleText(*broken, what)));
    }

    // Whole numbers from 0 to the bound, one to three, apart by blanks or
    // commas; empty for a scalar.
    bool checkDimensions(const QString &dims, const QString &whose)
    {
        if (dims.trimmed().isEmpty())
            return true;
        static const QRegularExpression kSplit(QStringLiteral("[\\s,]+"));
        const QStringList parts = dims.trimmed().split(kSplit, Qt::SkipEmptyParts);
        bool ok = parts.size() <= 3;
        for (const QString &p : parts) {
            bool number = false;
            const int n = p.toInt(&number);
            ok = ok && number && n >= 0 && n <= kMaxAOIDimension;
        }
        if (ok)
            return true;
        return fail(QStringLiteral("The dimensions '%1' of %2 are not a size this program can hold (at most 3 "
                                   "dimensions of 0 to %3).")
                        .arg(dims, whose)
                        .arg(kMaxAOIDimension));
    }

    // A type the file spells in another letter case than a known type is
    // stored in the known spelling, so every lookup by exact name finds it.
    void canonical(QString &type) const
    {
        const auto it = m_types.constFind(type.toUpper());
        if (it != m_types.constEnd())
            type = *it;
    }

    void systemDescription(AOITagRow &row) const
    {
        if (!project())
            return;
        if (row[aoitagfield::Name] == u"EnableIn")
            row[aoitagfield::Description] = kEnableInText;
        else if (row[aoitagfield::Name] == u"EnableOut")
            row[aoitagfield::Description] = kEnableOutText;
    }

    bool readDefinition(const Node &d, QString *importedName)
    {
        static const FieldOf kFields[] = {
            {u"NAME", 0},           {u"USE", 1},           {u"REVISION", 2},          {u"REVISIONEXTENSION", 3},
            {u"VENDOR", 4},         {u"EXECUTEPRESCAN", 5}, {u"EXECUTEPOSTSCAN", 6},  {u"EXECUTEENABLEINFALSE", 7},
            {u"CREATEDDATE", 8},    {u"CREATEDBY", 9},     {u"EDITEDDATE", 10},       {u"EDITEDBY", 11},
            {u"SOFTWAREREVISION", 12}};
        AOIDefnRow row{};
        storeAttributes(d, row, kFields);
        row[defnfield::CreatedDate] = AOIDateText(row[defnfield::CreatedDate]);
        row[defnfield::EditedDate] = AOIDateText(row[defnfield::EditedDate]);
        const QString name = row[defnfield::Name];
        m_where = {QStringLiteral("AddOnInstructionDefinition '%1'").arg(name)};
        m_at = {d};
        if (!checkName(name, QStringLiteral("instruction")))
            return false;
        flagField(row[defnfield::ExecutePrescan], u"ExecutePrescan", d);
        flagField(row[defnfield::ExecutePostscan], u"ExecutePostscan", d);
        flagField(row[defnfield::ExecuteEnableInFalse], u"ExecuteEnableInFalse", d);
        if (importedName && importedName->isEmpty())
            *importedName = name;
        m_out.defns.push_back(row);
        const std::size_t defRow = m_out.defns.size() - 1;
        const std::size_t parStart = m_out.pars.size();
        for (const Node &child : elementChildren(d)) {
            const QString upper = child.name().toUpper();
            if (upper == u"DESCRIPTION")
                m_out.defns[defRow][defnfield::Description] = child.text();
            else if (upper == u"REVISIONNOTE")
                m_out.defns[defRow][defnfield::RevisionNote] = child.text();
            else if (upper == u"ADDITIONALHELPTEXT")
                m_out.defns[defRow][defnfield::HelpText] = child.text();
            else if (upper == u"PARAMETERS") {
                if (!readParameters(child, name))
                    return false;
                enableParameters(name, parStart);
            } else if (upper == u"LOCALTAGS") {
                if (!readLocalTags(child, name))
                    return false;
            } else if (upper == u"ROUTINES") {
                if (!readRoutines(child, name))
                    return false;
            }
        }
        return true;
    }

    bool readParameters(const Node &parameters, const QString &aoi)
    {
        static const FieldOf kFields[] = {{u"NAME", 1},     {u"DATATYPE", 2}, {u"DIMENSIONS", 4}, {u"USAGE", 7},
                                          {u"RADIX", 5},    {u"REQUIRED", 6}, {u"VISIBLE", 9},
                                          {u"EXTERNALACCESS", parfield::ExternalAccess}};
        for (const Node &p : elementChildren(parameters)) {
            if (!isElementNamed(p, u"PARAMETER"))
                continue;
            AOIParRow row{};
            row[parfield::Owner] = aoi;
            storeAttributes(p, row, kFields);
            m_where.push_back(QStringLiteral("Parameter '%1'").arg(row[parfield::Name]));
            m_at.push_back(p);
            if (!checkName(row[parfield::Name], QStringLiteral("parameter"))
                || !checkDimensions(row[parfield::Dimensions],
                                    QStringLiteral("parameter '%1'").arg(row[parfield::Name])))
                return false;
            canonical(row[parfield::DataType]);
            canonicalUsage(row[parfield::Usage]);
            flagField(row[parfield::Required], u"Required", p);
            flagField(row[parfield::Visible], u"Visible", p);
            // A call passes every InOut parameter its tag: it is required
            // whatever the file says, and each call's operands count it so.
            if (row[parfield::Usage] == u"InOut" && row[parfield::Required] != u"true") {
                if (row[parfield::Required] == u"false")
                    warnings << QStringLiteral("%1%2: an InOut parameter is always required; its Required \"false\" is "
                                               "read as true.")
                                    .arg(m_where.join(u", "), placeOf(p));
                row[parfield::Required] = QStringLiteral("true");
            }
            for (const Node &child : elementChildren(p)) {
                if (isElementNamed(child, u"DESCRIPTION"))
                    row[parfield::Description] = child.text();
                else if (isElementNamed(child, u"DEFAULTDATA"))
                    parameterDefault(child, row);
            }
            m_where.pop_back();
            m_at.pop_back();
            m_out.pars.push_back(row);
        }
        return true;
    }

    // The decorated default of a single value. Its own DataType and Radix
    // decide how its Value is read wherever they stand among its
    // attributes, so a file that lists Value first still has its ASCII
    // literal decoded.
    void parameterDefault(const Node &dd, AOIParRow &row)
    {
        if (dd.attributes().empty())
            return; // the raw image of the data; the decorated form follows
        static const FieldOf kFields[] = {{u"FORMAT", 10}, {u"LENGTH", 11}};
        storeAttributes(dd, row, kFields);
        const Node value = firstContentChild(dd);
        if (!isElementNamed(value, u"DATAVALUE"))
            return;
        static const FieldOf kValue[] = {{u"DATATYPE", 2}, {u"RADIX", 5}, {u"FORCEVALUE", 13}};
        storeAttributes(value, row, kValue);
        canonical(row[parfield::DataType]);
        for (const auto &[name, text] : value.attributes())
            if (name.toUpper() == u"VALUE")
                storeValue(row, text);
        checkDefault(row[parfield::Value], row[parfield::DataType], value);
    }

    static void storeValue(AOIParRow &row, const QString &text)
    {
        if (row[parfield::Radix] != u"ASCII"
            || (row[parfield::DataType] != u"DINT" && row[parfield::DataType] != u"INT"
                && row[parfield::DataType] != u"SINT")) {
            row[parfield::Value] = text;
            return;
        }
        // The number the literal spells; the parameter keeps its ASCII
        // style, which the save writes the literal in again.
        row[parfield::Value] = asciiRadixValue(text, row[parfield::DataType]);
    }

    // Each definition has its EnableIn and EnableOut with their defaults
    // (files carry no default data for them); an import that lacks them
    // gets them ahead of the definition's own parameters.
    void enableParameters(const QString &aoi, std::size_t parStart)
    {
        bool hasIn = false;
        bool hasOut = false;
        for (std::size_t i = parStart; i < m_out.pars.size(); ++i) {
            AOIParRow &p = m_out.pars[i];
            if (p[parfield::Name] == u"EnableIn") {
                hasIn = true;
                if (p[parfield::Value].isEmpty())
                    p[parfield::Value] = QStringLiteral("1");
            } else if (p[parfield::Name] == u"EnableOut") {
                hasOut = true;
                if (p[parfield::Value].isEmpty())
                    p[parfield::Value] = QStringLiteral("0");
            }
        }
        if (project())
            return;
        auto systemRow = [&aoi](bool in) { return systemParameter(aoi, in); };
        if (!hasIn)
            m_out.pars.insert(m_out.pars.begin() + std::ptrdiff_t(parStart), systemRow(true));
        if (!hasOut)
            m_out.pars.insert(m_out.pars.begin() + std::ptrdiff_t(parStart + 1), systemRow(false));
    }

    bool readLocalTags(const Node &localTags, const QString &aoi)
    {
        static const FieldOf kFields[] = {{u"NAME", 3},
                                          {u"DATATYPE", 4},
                                          {u"DIMENSIONS", 5},
                                          {u"RADIX", 6},
                                          {u"EXTERNALACCESS", aoitagfield::ExternalAccess}};
        for (const Node &t : elementChildren(localTags)) {
            if (!isElementNamed(t, u"LOCALTAG"))
                continue;
            AOITagRow row{};
            row[aoitagfield::Owner] = aoi;
            storeAttributes(t, row, kFields);
            m_where.push_back(QStringLiteral("LocalTag '%1'").arg(row[aoitagfield::Name]));
            m_at.push_back(t);
            if (!checkName(row[aoitagfield::Name], QStringLiteral("local tag"))
                || !checkDimensions(row[aoitagfield::Dimensions],
                                    QStringLiteral("local tag '%1'").arg(row[aoitagfield::Name])))
                return false;
            canonical(row[aoitagfield::DataType]);
            m_out.tags.push_back(row);
            const std::size_t tagRow = m_out.tags.size() - 1;
            bool anyDefault = false;
            for (const Node &child : elementChildren(t)) {
                if (isElementNamed(child, u"DESCRIPTION")) {
                    // Always the tag's own row, wherever the element stands.
                    m_out.tags[tagRow][aoitagfield::Description] = child.text();
                    systemDescription(m_out.tags[tagRow]);
                } else if (isElementNamed(child, u"DEFAULTDATA")) {
                    anyDefault = true;
                    if (!tagDefault(child, tagRow))
                        return false;
                }
            }
            if (!anyDefault)
                giveTypeDefault(m_out.tags[tagRow]);
            m_where.pop_back();
            m_at.pop_back();
        }
        return true;
    }

    // A local tag the file gives no DefaultData at all holds its type's
    // default, as a tag without data does: a single value of an atomic type 0 (the
    // rest, arrays and structures, take their defaults where no row holds
    // a value), so the definition's image and every save can write it.
    static void giveTypeDefault(AOITagRow &row)
    {
        const QString &type = row[aoitagfield::DataType];
        const QString dims = row[aoitagfield::Dimensions].trimmed();
        const bool atomic = type == u"BOOL" || type == u"SINT" || type == u"INT" || type == u"DINT" || type == u"REAL";
        if (atomic && (dims.isEmpty() || dims == u"0") && row[aoitagfield::Value].isEmpty())
            row[aoitagfield::Value] = type == u"REAL" ? QStringLiteral("0.0") : QStringLiteral("0");
    }

    bool tagDefault(const Node &dd, std::size_t tagRow)
    {
        if (dd.attributes().empty()) {
            // The raw image; the decorated form follows, and the image is
            // held against the image of what it reads (plainDefaults).
            plainDefaults.push_back({m_out.tags[tagRow][aoitagfield::Owner], m_out.tags[tagRow][aoitagfield::Name],
                                     dd.text().trimmed(), m_where.join(u", ") + placeOf(dd)});
            return true;
        }
        static const FieldOf kFields[] = {{u"FORMAT", 8}, {u"LENGTH", 9}};
        storeAttributes(dd, m_out.tags[tagRow], kFields);
        const Node value = firstContentChild(dd);
        if (value.kind() != NodeKind::Element)
            return true;
        const QString upper = value.name().toUpper();
        if (upper != u"DATAVALUE" && upper != u"ARRAY" && upper != u"STRUCTURE")
            return true;
        // A later decorated default replaces the rows of an earlier one.
        m_out.tags.resize(tagRow + 1);
        AOITagRow &row = m_out.tags[tagRow];
        if (upper == u"DATAVALUE") {
            static const FieldOf kValue[] = {{u"DATATYPE", 4}, {u"RADIX", 6}, {u"VALUE", 10}, {u"FORCEVALUE", 11}};
            storeAttributes(value, row, kValue);
            canonical(row[aoitagfield::DataType]);
            checkDefault(row[aoitagfield::Value], row[aoitagfield::DataType], value);
            return true;
        }
        if (upper == u"ARRAY") {
            static const FieldOf kArray[] = {
                {u"DATATYPE", 4}, {u"DIMENSIONS", 5}, {u"RADIX", 6}, {u"VALUE", 10}, {u"FORCEVALUE", 11}};
            storeAttributes(value, row, kArray);
            canonical(row[aoitagfield::DataType]);
            const QString elementType = row[aoitagfield::DataType];
            if (!checkDimensions(row[aoitagfield::Dimensions], QStringLiteral("its default value")))
                return false;
            if (zeroDefault(value, elementType, row[aoitagfield::Dimensions]))
                return true;
            const std::size_t elements = m_out.tags.size();
            if (!readElements(value, 1, elementType))
                return false;
            dropDefaultElements(tagRow, elements, elementType);
            return true;
        }
        static const FieldOf kStructure[] = {{u"DATATYPE", 4}};
        storeAttributes(value, row, kStructure);
        canonical(row[aoitagfield::DataType]);
        return readMembers(value, 1);
    }

    // The elements of an Array or ArrayMember of elementType; an element
    // holding a structure is followed by the rows of its members.
    // The rows stand in subscript order whatever order the file lists the
    // elements in, so that each element keeps the value of its own Index.
    bool readElements(const Node &array, int depth, const QString &elementType)
    {
        static const FieldOf kFields[] = {{u"INDEX", 12}, {u"VALUE", 10}, {u"FORCEVALUE", 11}};
        const std::size_t first = m_out.tags.size();
        std::vector<ElementBlock> blocks;
        for (const Node &e : elementChildren(array)) {
            if (!isElementNamed(e, u"ELEMENT"))
                continue;
            blocks.push_back({m_out.tags.size(), 0, {}});
            AOITagRow row{};
            storeAttributes(e, row, kFields);
            checkDefault(row[aoitagfield::Value], elementType, e);
            if (!isEmptyRow(row))
                m_out.tags.push_back(row);
            if (!row[aoitagfield::Value].isEmpty() && row[aoitagfield::Value] != u"{...}")
                continue;
            const Node structure = firstContentChild(e);
            if (structure.kind() == NodeKind::Element && !readMembers(structure, depth + 1))
                return false;
        }
        inSubscriptOrder(first, blocks);
        return true;
    }

    static bool isValueType(const QString &type)
    {
        return type == u"BOOL" || type == u"SINT" || type == u"INT" || type == u"DINT" || type == u"REAL";
    }

    // The element rows of a local array of a value type from first on, when
    // they are every element of its dimensions, each at its type's default
    // (no forced value, no description): none is kept, as a file that gives
    // no default data keeps none, and every instance takes its elements'
    // records from the type (aoipropsplan.h). A saved default of a long
    // array so opens as the file that gave none: no row per element in the
    // definition, its image and every save derived from the type. One
    // element of another value keeps them all.
    void dropDefaultElements(std::size_t tagRow, std::size_t first, const QString &type)
    {
        if (!project() || !isValueType(type) || first >= m_out.tags.size() || tagRow + 1 != first
            || m_out.tags[tagRow][aoitagfield::DataType] != type)
            return;
        const QStringList subscripts = aoi::elementNames(QString(), m_out.tags[tagRow][aoitagfield::Dimensions]);
        if (std::size_t(subscripts.size()) != m_out.tags.size() - first)
            return;
        for (std::size_t i = first; i < m_out.tags.size(); ++i) {
            const AOITagRow &e = m_out.tags[i];
            if (aoi::normalisedIndex(e[aoitagfield::Index]) != subscripts[qsizetype(i - first)]
                || !e[aoitagfield::ForceValue].isEmpty() || !e[aoitagfield::Description].isEmpty()
                || valueInType(e[aoitagfield::Value], type) != u"0")
                return;
            for (std::size_t f = 0; f < e.size(); ++f)
                if (f != aoitagfield::Index && f != aoitagfield::Value && !e[f].isEmpty())
                    return;
        }
        m_out.tags.resize(first);
    }

    // What dropDefaultElements leaves, without a row made first: an Array
    // of a value type that lists every element of its dimensions once, in
    // subscript order, with its Index and a Value of 0 ("0.0" for a REAL)
    // alone, as a save writes a default of zeros. A saved default of a long
    // array so reads in the time of its XML alone; anything else is read
    // row by row.
    bool zeroDefault(const Node &array, const QString &type, const QString &dims) const
    {
        if (!project() || !isValueType(type))
            return false;
        const QStringList subscripts = aoi::elementNames(QString(), dims);
        if (subscripts.size() == 1 && subscripts.front().isEmpty())
            return false;
        const QByteArrayView zero = type == u"REAL" ? QByteArrayView("0.0") : QByteArrayView("0");
        // The names and values compared as the file's own bytes: no text is
        // made per element.
        qsizetype next = 0;
        for (Node e = array.firstChild(); e; e = e.nextSibling()) {
            if (e.kind() == NodeKind::Comment || e.kind() == NodeKind::Text)
                continue;
            if (e.kind() != NodeKind::Element || e.firstChild() || next >= subscripts.size())
                return false;
            const platform::xml::Attribute index = e.firstAttribute();
            const platform::xml::Attribute value = index ? index.next() : platform::xml::Attribute();
            if (e.nameUtf8() != QByteArrayView("Element") || !value || value.next() || index.name() != "Index"
                || !sameAscii(index.value(), subscripts[next]) || value.name() != "Value" || value.value() != zero)
                return false;
            ++next;
        }
        return next == subscripts.size();
    }

    // Whether the file's UTF-8 bytes are the text ascii, which holds ASCII
    // alone (a subscript): then they are its characters byte for byte.
    static bool sameAscii(QByteArrayView bytes, const QString &ascii)
    {
        if (bytes.size() != ascii.size())
            return false;
        for (qsizetype i = 0; i < bytes.size(); ++i)
            if (char16_t(static_cast<unsigned char>(bytes[i])) != ascii[i].unicode())
                return false;
        return true;
    }

    // One element's rows (its own and its members'), from begin to the
    // next element's begin, and its subscripts.
    struct ElementBlock {
        std::size_t begin = 0;
        std::size_t end = 0;
        std::vector<qulonglong> subscripts;
    };

    // "[2]" or "[1,0]" as its numbers; nullopt for any other text.
    static std::optional<std::vector<qulonglong>> subscriptsOf(const QString &index)
    {
        const QString text = index.trimmed();
        if (!text.startsWith(u'[') || !text.endsWith(u']'))
            return std::nullopt;
        std::vector<qulonglong> out;
        for (const QString &part : text.mid(1, text.size() - 2).split(u',')) {
            bool ok = false;
            out.push_back(part.trimmed().toULongLong(&ok));
            if (!ok)
                return std::nullopt;
        }
        return out;
    }

    // Orders the element blocks read from first on by their subscripts (row-major,
    // as the rows of an array stand); a list with an Index that is no
    // subscript stays as the file gives it, for the checks that refuse it.
    void inSubscriptOrder(std::size_t first, std::vector<ElementBlock> &blocks)
    {
        for (std::size_t b = 0; b < blocks.size(); ++b)
            blocks[b].end = b + 1 < blocks.size() ? blocks[b + 1].begin : m_out.tags.size();
        std::erase_if(blocks, [](const ElementBlock &block) { return block.begin == block.end; });
        for (ElementBlock &block : blocks) {
            const std::optional<std::vector<qulonglong>> subs = subscriptsOf(m_out.tags[block.begin][aoitagfield::Index]);
            if (!subs)
                return;
            block.subscripts = *subs;
        }
        const auto bySubscripts = [](const ElementBlock &a, const ElementBlock &b) { return a.subscripts < b.subscripts; };
        if (std::is_sorted(blocks.begin(), blocks.end(), bySubscripts))
            return;
        std::stable_sort(blocks.begin(), blocks.end(), bySubscripts);
        std::vector<AOITagRow> ordered;
        ordered.reserve(m_out.tags.size() - first);
        for (const ElementBlock &block : blocks)
            for (std::size_t i = block.begin; i < block.end; ++i)
                ordered.push_back(std::move(m_out.tags[i]));
        for (std::size_t i = 0; i < ordered.size(); ++i)
            m_out.tags[first + i] = std::move(ordered[i]);
    }

    // The members of a Structure or StructureMember at any depth up to the
    // bound, each followed by its own members.
    bool readMembers(const Node &structure, int depth)
    {
        if (depth > kMaxDefaultDataDepth)
            return fail(QStringLiteral("Its default value is nested more than %1 levels deep.").arg(kMaxDefaultDataDepth));
        for (const Node &m : elementChildren(structure)) {
            const QString upper = m.name().toUpper();
            AOITagRow row{};
            if (upper == u"DATAVALUEMEMBER") {
                static const FieldOf kFields[] = {
                    {u"NAME", 3}, {u"DATATYPE", 4}, {u"RADIX", 6}, {u"VALUE", 10}, {u"FORCEVALUE", 11}};
                storeAttributes(m, row, kFields);
                if (!checkName(row[aoitagfield::Name], QStringLiteral("member")))
                    return false;
                canonical(row[aoitagfield::DataType]);
                systemDescription(row);
                checkDefault(row[aoitagfield::Value], row[aoitagfield::DataType], m);
                if (depth == 1)
                    m_instanceMembers.emplace_back(m_out.tags.size(), m);
                m_out.tags.push_back(row);
            } else if (upper == u"ARRAYMEMBER") {
                static const FieldOf kFields[] = {{u"NAME", 3},
                                          {u"DATATYPE", 4},
                                          {u"DIMENSIONS", 5},
                                          {u"RADIX", 6},
                                          {u"EXTERNALACCESS", aoitagfield::ExternalAccess}};
                storeAttributes(m, row, kFields);
                if (!checkName(row[aoitagfield::Name], QStringLiteral("member"))
                    || !checkDimensions(row[aoitagfield::Dimensions],
                                        QStringLiteral("member '%1'").arg(row[aoitagfield::Name])))
                    return false;
                canonical(row[aoitagfield::DataType]);
                m_out.tags.push_back(row);
                if (!readElements(m, depth, row[aoitagfield::DataType]))
                    return false;
            } else if (upper == u"STRUCTUREMEMBER") {
                static const FieldOf kFields[] = {{u"NAME", 3}, {u"DATATYPE", 4}};
                storeAttributes(m, row, kFields);
                if (!checkName(row[aoitagfield::Name], QStringLiteral("member")))
                    return false;
                canonical(row[aoitagfield::DataType]);
                m_out.tags.push_back(row);
                if (!readMembers(m, depth + 1))
                    return false;
            }
        }
        return true;
    }

    bool readRoutines(const Node &routines, const QString &aoi)
    {
        for (const Node &r : elementChildren(routines)) {
            if (!isElementNamed(r, u"ROUTINE"))
                continue;
            AOIRoutRow header{};
            header[routfield::Owner] = aoi;
            header[routfield::RungCount] = QStringLiteral("1");
            QString own;
            for (const auto &[name, value] : r.attributes()) {
                const QString upper = name.toUpper();
                if (upper == u"NAME")
                    own = value;
                else if (upper == u"TYPE")
                    header[routfield::Type] = value;
            }
            m_where.push_back(QStringLiteral("Routine '%1'").arg(own));
            m_at.push_back(r);
            if (!checkName(own, QStringLiteral("routine")))
                return false;
            header[routfield::Name] = aoi + u'_' + own;
            m_out.routs.push_back(header);
            const std::size_t headerRow = m_out.routs.size() - 1;
            bool hasLadder = false;
            for (const Node &child : elementChildren(r))
                hasLadder = hasLadder || isElementNamed(child, u"RLLCONTENT");
            if (!hasLadder) {
                // The empty rung, so that the routine opens in the ladder editor.
                AOIRoutRow rung{};
                rung[routfield::RungText] = QStringLiteral(";");
                rung[routfield::RungType] = QStringLiteral("N");
                rung[routfield::RungNumber] = QStringLiteral("0");
                m_out.routs.push_back(rung);
                if (!header[routfield::Type].isEmpty() && header[routfield::Type].toUpper() != u"RLL")
                    warnings << QStringLiteral("The routine %1 of %2 is written in another language (%3); only ladder "
                                               "routines are loaded, so it holds an empty rung.")
                                    .arg(own, aoi, header[routfield::Type]);
            }
            for (const Node &child : elementChildren(r)) {
                if (isElementNamed(child, u"DESCRIPTION"))
                    m_out.routs[headerRow][routfield::Description] = child.text();
                else if (isElementNamed(child, u"RLLCONTENT"))
                    readRungs(child, headerRow);
            }
            m_where.pop_back();
            m_at.pop_back();
        }
        return true;
    }

    void readRungs(const Node &content, std::size_t headerRow)
    {
        int counted = 0;
        for (const Node &r : elementChildren(content)) {
            AOIRoutRow rung{};
            for (const auto &[name, value] : r.attributes()) {
                const QString upper = name.toUpper();
                if (upper == u"NUMBER")
                    rung[routfield::RungNumber] = value;
                else if (upper == u"TYPE")
                    rung[routfield::RungType] = value;
            }
            if (!rung[routfield::RungNumber].isEmpty())
                m_out.routs[headerRow][routfield::RungCount] = QString::number(++counted);
            for (const Node &child : elementChildren(r)) {
                if (isElementNamed(child, u"COMMENT"))
                    rung[routfield::RungComment] = child.text();
                else if (isElementNamed(child, u"TEXT"))
                    rung[routfield::RungText] = child.text();
            }
            if (!isEmptyRow(rung))
                m_out.routs.push_back(rung);
        }
    }

    AOIReadTarget m_target;
    AOIDefinitionTables &m_out;
    const platform::xml::Document *m_source;
    QHash<QString, QString> m_types; // upper-cased name -> its spelling
    QStringList m_where;
    std::vector<Node> m_at; // the element of each entry of m_where
    // The members of local tags' structured defaults (row of m_out.tags, element).
    std::vector<std::pair<std::size_t, Node>> m_instanceMembers;
};

template <class Table>
void closeTable(Table &table)
{
    if (table.size() > 1)
        table.push_back(typename Table::Row{});
}

} // namespace

QString AOIReadReport::message() const
{
    if (ok)
        return QString();
    return element.isEmpty() ? reason : element + QStringLiteral(": ") + reason;
}


QString AOIDateText(const QString &text)
{
    static const QRegularExpression kFileForm(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}(\\.\\d+)?Z$"));
    if (text.isEmpty() || kFileForm.match(text).hasMatch())
        return text;
    const QLocale c = QLocale::c();
    QDateTime when = c.toDateTime(text, QStringLiteral("ddd MMM dd HH:mm:ss yyyy"));
    if (!when.isValid())
        when = QDateTime::fromString(text, Qt::ISODate);
    if (!when.isValid())
        return text;
    return when.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + QStringLiteral(".266Z");
}

namespace {

// A local tag's default is read from its decorated form; an image beside it
// that holds other bytes (a status bit set that the decorated values leave
// clear) would be lost at the first save without a word, so it is told.
template <class PlainDefaults>
void tellDifferentImages(const PlainDefaults &plain, const TypeTables &known, const AOIDefinitionTables &out,
                         QStringList &warnings)
{
    if (plain.empty())
        return;
    TypeTables tables;
    tables.UDTData = known.UDTData;
    tables.AOIDefns = out.defns;
    tables.AOIPars = out.pars;
    tables.AOITags = out.tags;
    aoi::ImageBuilder images(tables);
    for (const auto &p : plain) {
        std::size_t row = 0;
        for (std::size_t i = 1; i < tables.AOITags.size() && !row; ++i)
            if (tables.AOITags[i][aoitagfield::Owner] == p.aoi && tables.AOITags[i][aoitagfield::Name] == p.tag)
                row = i;
        const std::optional<std::vector<std::uint8_t>> given = aoi::imageBytes(p.image);
        if (!row || !given || given->empty())
            continue;
        // An atomic value's image is its value's bytes, element by element:
        // only a structure's (a TIMER's status word and members, a data
        // type's) can hold more than its decorated values.
        const QString &type = tables.AOITags[row][aoitagfield::DataType];
        if (type == u"BOOL" || type == u"SINT" || type == u"INT" || type == u"DINT" || type == u"REAL")
            continue;
        const aoi::ImageResult decorated = images.valueAt(tables.AOITags, row);
        if (decorated.ok() && decorated.bytes != *given)
            warnings << QStringLiteral("%1: its default's data image holds other bytes than its decorated values; the "
                                       "decorated values are read, and a save writes their image.")
                            .arg(p.where);
    }
}

} // namespace

AOIReadReport readAOIDefinitions(const Node &definitions, AOIReadTarget target, const TypeTables &known,
                                 AOIDefinitionTables &out, QString *importedName,
                                 const platform::xml::Document *source)
{
    out = AOIDefinitionTables{};
    QString name = importedName ? *importedName : QString();
    DefinitionWalk walk(target, known, out, definitions, source);
    AOIReadReport report;
    if (!walk.run(definitions, importedName ? &name : nullptr)) {
        out = AOIDefinitionTables{};
        report.ok = false;
        report.element = walk.failure->element;
        report.reason = walk.failure->reason;
        return report;
    }
    report.warnings = walk.warnings;
    // A second definition of a name (in any letter case) would have its
    // routines and parameters taken for the first's at every save.
    QSet<QString> names;
    for (std::size_t i = 1; i < out.defns.size(); ++i) {
        const QString defined = out.defns[i][defnfield::Name]; // a copy: the tables are emptied below
        if (defined.isEmpty())
            continue;
        if (names.contains(defined.toCaseFolded())) {
            out = AOIDefinitionTables{};
            report.ok = false;
            report.element = QStringLiteral("AddOnInstructionDefinition '%1'").arg(defined);
            report.reason = QStringLiteral("An Add-On Instruction of this name is defined before it; instruction names "
                                           "differ in more than letter case.");
            return report;
        }
        names.insert(defined.toCaseFolded());
    }
    closeTable(out.defns);
    closeTable(out.pars);
    closeTable(out.tags);
    closeTable(out.routs);
    if (importedName)
        *importedName = name;
    const qsizetype told = report.warnings.size();
    tellDifferentImages(walk.plainDefaults, known, out, report.warnings);
    report.differentImages = report.warnings.mid(told);
    return report;
}

AOIReadReport DoAOIs(const Node &definitions, TypeTables &tables, AOIRungOperandFill &fill,
                     const platform::xml::Document *source)
{
    AOIDefinitionTables read;
    AOIReadReport report = readAOIDefinitions(definitions, AOIReadTarget::Project, tables, read, nullptr, source);
    if (!report)
        return report;
    tables.AOIDefns = std::move(read.defns);
    tables.AOIPars = std::move(read.pars);
    tables.AOITags = std::move(read.tags);
    tables.AOIRouts = std::move(read.routs);
    fill.FillAOIRungOperandValues(tables);
    return report;
}

AOIReadReport DoAOIImport(const Node &definitions, TypeTables &tables, QString &importedName,
                          AOIImportSizePass &sizes)
{
    tables.AOIImpDefns.clear();
    tables.AOIImpPars.clear();
    tables.AOIImpTags.clear();
    tables.AOIImpRouts.clear();
    AOIDefinitionTables read;
    AOIReadReport report = readAOIDefinitions(definitions, AOIReadTarget::Import, tables, read, &importedName);
    if (!report)
        return report;
    tables.AOIImpDefns = std::move(read.defns);
    tables.AOIImpPars = std::move(read.pars);
    tables.AOIImpTags = std::move(read.tags);
    tables.AOIImpRouts = std::move(read.routs);
    // The rungs as the project reader leaves a definition's: as the file has
    // them (a timer's "?" preset stays "?"; the routines' copies the ladder
    // shows take the default it starts from).
    sizes.run(tables);
    return report;
}

void AOIImportSizes::run(TypeTables &tables)
{
    // Twice: a data type that holds an instruction and an instruction that
    // holds a data type each take the other's size of the first pass.
    for (int pass = 0; pass < 2; ++pass) {
        StoreUDTSizes(tables, TypeSource::Import);
        StoreAOISizes(tables, TypeSource::Import);
    }
}

void StoreAOISizes(TypeTables &tables, TypeSource source)
{
    const bool import = source == TypeSource::Import;
    AOIDefnTable &defns = import ? tables.AOIImpDefns : tables.AOIDefns;
    // Sized first, stored after: every size reads the tables as they were.
    aoi::ImageBuilder builder(tables, import ? aoi::DefinitionSource::Import : aoi::DefinitionSource::Project);
    std::vector<std::pair<std::size_t, QString>> sizes;
    for (std::size_t i = 1; i < defns.dataEnd(); ++i)
        if (!defns[i][defnfield::Name].isEmpty())
            sizes.emplace_back(i, builder.definition(defns[i][defnfield::Name]).sizeText());
    for (const auto &[row, size] : sizes)
        defns[row][defnfield::ByteSize] = size;
}

} // namespace varnholt
