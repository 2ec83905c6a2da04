/*
 * Turns the table rows of an Add-On Instruction definition into XML. AOIToXML writes the
 * attributes and texts of one definition, then has its parameters, local tags and routines
 * appended in that order, and in component files adds the list AOIDependencies gathers; ExportAOIs
 * runs it over the named definitions of a project. The writers share one AOIWriteContext, whose
 * tables stay unchanged while problems and row numbers collect in it. Once the file is on disk,
 * the caller can hand those row numbers to StoreEmptyRungs and StoreDefaultRadixes, so the rows
 * must not move in between. The loops start at row 1 because row 0 of a table holds no entry.
 */
#include "simulator/files/project/aoiwriter.h"

#include "simulator/ladder/model/rungtext.h"
#include "simulator/files/project/aoipars.h"
#include "simulator/files/project/structuredtagwriter.h"
#include "simulator/files/project/tagwriter.h"
#include "simulator/state/stagingrecords.h"
#include "simulator/state/tablefields.h"
#include "simulator/tags/valuetext/bitpatterns.h"
#include "simulator/tags/valuetext/heldvalue.h"
#include "simulator/tags/typetables/membercounts.h"

#include <functional>

#include "platform/text/numbertext.h"

#include <algorithm>

namespace varnholt {

using platform::xml::Node;

namespace {

// Fields of the rows read.
namespace defn {
// Column numbers within one table row; the gaps are columns this code does not read. They have to
// follow the column order of the tables: a wrong number still compiles and writes one field under
// the attribute name of another.
constexpr std::size_t Name = 0, Revision = 2, RevisionExtension = 3, Vendor = 4, ExecutePrescan = 5,
                      ExecutePostscan = 6, ExecuteEnableInFalse = 7, CreatedDate = 8, CreatedBy = 9, EditedDate = 10,
                      EditedBy = 11, SoftwareRevision = 12, Description = 13, RevisionNote = 14,
                      AdditionalHelpText = 15;
}
namespace par {
constexpr std::size_t Owner = 0, Name = 1, DataType = 2, Description = 3, Dimensions = 4, Radix = 5, Required = 6,
                      Usage = 7, Visible = 9, Default = 12;
}
namespace ltag {
constexpr std::size_t Owner = 0, Name = 3, DataType = 4, Dimensions = 5, Radix = 6, Description = 7, Value = 10,
                      Index = 12;
}
namespace rout {
constexpr std::size_t Owner = 0, Routine = 1, Text = 3, Number = 5, Comment = 7, Description = 8;
}

// Tells whether a type has a byte form and a Radix. The comparison is exact, so "dint" or
// "DINT[4]" is not atomic here.
bool isAtomic(QStringView type)
{
    return type == u"BOOL" || type == u"SINT" || type == u"INT" || type == u"DINT" || type == u"REAL";
}

// Cuts the dimensions off a type name, so "Motor[3]" and "Motor" both give "Motor" and can be
// looked up as one type.
QString baseTypeName(const QString &type)
{
    const qsizetype open = type.indexOf(u'[');
    return (open < 0 ? type : type.left(open)).trimmed();
}

// Blank text and "0" both stand for a single value; "4" or "2,3" is an array.
bool hasDimensions(const QString &dims) { return !dims.trimmed().isEmpty() && dims.trimmed() != u"0"; }

// The byte text of value, or of the type's default (0) with the problem
// noted.
QString bytesOrDefault(AOIWriteContext &ctx, QStringView type, const QString &value, const QString &what)
{
    // The kept bytes are asked for first: they exist only for a text that the type cannot hold as
    // written, and such a text has to keep the value it runs as instead of being reported and
    // replaced by 0.
    if (const std::optional<QString> bytes = keptDefaultBytes(type, value))
        return *bytes;
    if (const std::optional<QString> bytes = atomicValueBytes(type, value))
        return *bytes;
    // The text fits neither way. The export goes on with the bytes of 0, and what (such as
    // "Valve_2, parameter Speed") lets the user find the value in the report.
    ctx.problems << QStringLiteral("%1: its value '%2' is no %3").arg(what, value, type.toString());
    return *atomicValueBytes(type, u"0"_qs);
}

// Appends a child that holds text as CDATA, so characters such as "<" or "&" in descriptions and
// rungs need no escaping. The line break goes into the parent, after the child.
void textElement(XmlBuilder &out, Node parent, const QString &name, const QString &text)
{
    out.cdataBlock(out.element(parent, name), text);
    out.crlf(parent);
}

// Writes one Parameter element: attributes, description, then the default twice, as plain bytes
// and as a decorated value. Both forms have to describe the same value, which is why the fallback
// to 0 is applied to each of them.
void writeParameter(AOIWriteContext &ctx, Node parameters, const AOIParRow &p)
{
    XmlBuilder &out = ctx.out;
    const QString &type = p[par::DataType];
    Node parameter = out.element(parameters, u"Parameter"_qs, {{u"Name"_qs, p[par::Name]}, {u"DataType"_qs, type}});
    // An Input or Output with dimensions (a file may bring one) keeps them
    // as an InOut does.
    if ((p[par::Usage] == u"InOut" && !p[par::Dimensions].isEmpty()) || hasDimensions(p[par::Dimensions]))
        out.attribute(parameter, u"Dimensions"_qs, p[par::Dimensions]);
    out.attribute(parameter, u"Usage"_qs, p[par::Usage]);
    // Only atomic types get a Radix attribute; for another type the column is left out even if it
    // holds text.
    if (isAtomic(type))
        out.attribute(parameter, u"Radix"_qs, p[par::Radix]);
    out.attribute(parameter, u"Required"_qs, p[par::Required]);
    out.attribute(parameter, u"Visible"_qs, p[par::Visible]);
    if (!p[parfield::ExternalAccess].isEmpty())
        out.attribute(parameter, u"ExternalAccess"_qs, p[parfield::ExternalAccess]);
    out.crlf(parameter);
    if (!p[par::Description].isEmpty())
        textElement(out, parameter, u"Description"_qs, p[par::Description]);
    const QString &value = p[par::Default];
    // EnableIn and EnableOut hold 1 and 0 unless their file gave them
    // another default, which is written back.
    const bool standardEnable = (p[par::Name] == u"EnableIn" && value == u"1")
                                || (p[par::Name] == u"EnableOut" && value == u"0");
    // These parameters end after their description, without any DefaultData. The line break still
    // has to be added to the list here, because the one at the end of the function is not reached.
    if (value.isEmpty() || value == kStructValue || standardEnable) {
        out.crlf(parameters);
        return;
    }
    const QString what = QStringLiteral("%1, parameter %2").arg(p[par::Owner], p[par::Name]);
    // The text for the decorated value. It starts as the table has it and is changed below only by
    // the fallback to 0 and by the ASCII form.
    QString stored = value;
    if (isAtomic(type)) {
        // For a DINT of 10 this gives "0A 00 00 00". Trimming removes the blank that follows the
        // last byte of a REAL.
        const QString bytes = bytesOrDefault(ctx, type, value, what).trimmed();
        // The same two conversions as in bytesOrDefault: if both refuse the text, the bytes just
        // made are those of 0, so the decorated value has to become "0" as well.
        if (!atomicValueBytes(type, value) && !keptDefaultBytes(type, value))
            stored = QStringLiteral("0");
        // An array of BOOL gets no plain bytes, only the decorated element. The conversion above
        // has run all the same, so an unusable value is still reported.
        if (!(type == u"BOOL" && hasDimensions(p[par::Dimensions])))
            out.text(out.element(parameter, u"DefaultData"_qs), bytes);
    } else {
        // A type that is not atomic has no byte conversion here; its text goes out as it stands,
        // apart from blanks at the ends.
        out.text(out.element(parameter, u"DefaultData"_qs), value.trimmed());
    }
    out.crlf(parameter);
    Node decorated = out.element(parameter, u"DefaultData"_qs, {{u"Format"_qs, u"Decorated"_qs}});
    // This comes after the fallback, so a replaced "0" is converted too. BOOL and REAL keep their
    // text even with an ASCII radix.
    if (p[par::Radix] == u"ASCII") {
        if (type == u"SINT")
            stored = SintToL5X(stored);
        else if (type == u"INT")
            stored = IntToL5X(stored);
        else if (type == u"DINT")
            stored = DintToL5X(stored);
    }
    out.element(decorated, u"DataValue"_qs,
                {{u"DataType"_qs, type}, {u"Radix"_qs, p[par::Radix]}, {u"Value"_qs, stored}});
    out.crlf(decorated);
    out.crlf(parameter);
    out.crlf(parameters);
}

// The routine name as the file has it: Valve_2_Logic of Valve_2 is Logic.
QString routineName(const QString &stored, const QString &aoi)
{
    // A name that does not hold the definition's name followed by "_" has no prefix to remove and
    // is returned as it is.
    if (!stored.contains(aoi + u'_'))
        return stored;
    return stored.mid(stored.lastIndexOf(u'_') + 1);
}

// Writes the routines of one definition from a flat table in which a header row, the one with a
// routine name, is followed by its rung rows. Only the header's owner is compared; the rung rows
// belong to it by their position alone, so the order of the table carries meaning.
void writeRoutines(AOIWriteContext &ctx, Node definition, const QString &aoi)
{
    XmlBuilder &out = ctx.out;
    const AOIRoutTable &table = ctx.tables.AOIRouts;
    Node routines = out.element(definition, u"Routines"_qs);
    out.crlf(routines);
    std::size_t r = 1;
    while (r < table.size()) {
        const AOIRoutRow &header = table[r];
        // Passes over the rows of other definitions and rows without a routine name, among them
        // rung rows that no header has claimed.
        if (header[rout::Owner] != aoi || header[rout::Routine].isEmpty()) {
            ++r;
            continue;
        }
        Node routine = out.element(routines, u"Routine"_qs,
                                   {{u"Name"_qs, routineName(header[rout::Routine], aoi)}, {u"Type"_qs, u"RLL"_qs}});
        out.crlf(routine);
        if (!header[rout::Description].isEmpty())
            textElement(out, routine, u"Description"_qs, header[rout::Description]);
        Node content = out.element(routine, u"RLLContent"_qs);
        // Rungs are numbered afresh from 0 in the order written. A row without text yields no rung
        // and uses up no number: texts in the first and third of three rows become rungs 0 and 1.
        int number = 0;
        // The rungs follow their header; a row without a rung number (the
        // next header) ends them and is examined next.
        std::size_t c = r + 1;
        for (; c < table.size(); ++c) {
            const AOIRoutRow &row = table[c];
            if (!row[rout::Text].isEmpty()) {
                out.crlf(content);
                Node rung = out.element(content, u"Rung"_qs,
                                        {{u"Number"_qs, QString::number(number++)}, {u"Type"_qs, u"N"_qs}});
                out.crlf(rung);
                if (!row[rout::Comment].isEmpty())
                    textElement(out, rung, u"Comment"_qs, row[rout::Comment]);
                // Only the placeholder of an empty rung is one; a tag ZQH1 is no placeholder.
                const bool placeholder = row[rout::Text].trimmed() == u"ZQH();";
                // The table is read-only here, so only the row number is noted. The row itself
                // changes later through StoreEmptyRungs, once the caller has a written file.
                if (placeholder)
                    ctx.emptyRungRows.push_back(c);
                textElement(out, rung, u"Text"_qs, placeholder ? u";"_qs : row[rout::Text]);
            }
            // The test comes after the text has been written, so a row with text but no number
            // still yields its rung and is then the last of the routine.
            if (row[rout::Number].isEmpty())
                break;
        }
        out.crlf(content);
        out.crlf(routine);
        out.crlf(routines);
        // Goes on at the row that ended the rungs, not behind it, or the next routine's header
        // would be lost. As c is at least r + 1, each pass moves forward and the loop ends.
        r = c;
    }
}

} // namespace

// Fills in the radixes after a save. Each row is checked again instead of relying on the list: a
// row number beyond the table, a Radix set by now or a type that is not atomic is passed over. A
// row listed twice therefore counts once.
std::size_t StoreDefaultRadixes(AOITagTable &tags, const std::vector<std::size_t> &rows)
{
    std::size_t stored = 0;
    for (const std::size_t r : rows) {
        if (r >= tags.size() || !tags[r][aoitagfield::Radix].isEmpty())
            continue;
        const QString &type = tags[r][aoitagfield::DataType];
        if (type != u"BOOL" && type != u"SINT" && type != u"INT" && type != u"DINT" && type != u"REAL")
            continue;
        tags[r][aoitagfield::Radix] = type == u"REAL" ? u"Float"_qs : u"Decimal"_qs;
        ++stored;
    }
    return stored;
}

// Brings the table into line with the written file. Rows that no longer hold the placeholder keep
// their text, so a rung edited since then is not overwritten.
std::size_t StoreEmptyRungs(AOIRoutTable &routs, const std::vector<std::size_t> &rows)
{
    std::size_t stored = 0;
    for (const std::size_t r : rows)
        if (r < routs.size() && routs[r][rout::Text].trimmed() == u"ZQH();") {
            routs[r][rout::Text] = u";"_qs;
            // The number must not stay empty: writeRoutines takes a row without one as the end of
            // the routine.
            routs[r][rout::Number] = u"0"_qs;
            ++stored;
        }
    return stored;
}

// Gives bytes only for an atomic type whose non-empty text the type cannot hold as written. In the
// other cases it returns none, and the caller goes on to atomicValueBytes.
std::optional<QString> keptDefaultBytes(QStringView type, const QString &value)
{
    const QString t = type.toString();
    if (!isAtomic(type) || value.isEmpty() || holdsAsWritten(value, t))
        return std::nullopt;
    if (const std::optional<FileValue> kept = fileValue(value, QString(), t))
        return kept->bytes;
    return std::nullopt;
}

// Converts by type name. The integer types leave the range check to their converters, whose empty
// result is passed on.
std::optional<QString> atomicValueBytes(QStringView type, const QString &value)
{
    if (type == u"SINT")
        return SintToHexByte(value);
    if (type == u"INT")
        return IntToHexBytes(value);
    if (type == u"DINT")
        return DintToHexBytes(value);
    if (type == u"REAL") {
        // A blank REAL counts as 0, while a text that is no number gives none.
        const std::optional<double> number = platform::text::tryVal(value.trimmed().isEmpty() ? u"0"_qs : value);
        if (!number)
            return std::nullopt;
        return realBytes(*number);
    }
    if (type == u"BOOL") {
        // A BOOL is exactly "0" or "1"; "2" or " 1" gives none. The leading zero added below makes
        // the byte "00" or "01".
        if (value != u"0" && value != u"1")
            return std::nullopt;
        return u'0' + value;
    }
    // Any other type gets its text back unchanged, so for such a type the function cannot fail.
    return value;
}

// Collects candidate names first and sorts them into kinds afterwards, because a name alone does
// not tell whether it is a data type or an instruction. Names that are neither, such as DINT or
// XIC, fit no test and drop out. The row has to be a valid row of AOIDefns.
std::vector<TypeDependency> AOIDependencies(const TypeTables &tables, std::size_t row)
{
    const QString aoi = tables.AOIDefns[row][defn::Name];
    // Each local tag names its type once, however many tags share it.
    QStringList local;
    for (std::size_t i = 1; i < tables.AOITags.size(); ++i)
        if (tables.AOITags[i][ltag::Owner] == aoi && !tables.AOITags[i][ltag::DataType].isEmpty())
            local << baseTypeName(tables.AOITags[i][ltag::DataType]);
    // What the parameters and the rungs use beyond that, once each: an
    // import of the file would lack them otherwise.
    QStringList more;
    for (std::size_t i = 1; i < tables.AOIPars.size(); ++i)
        if (tables.AOIPars[i][par::Owner] == aoi)
            more << baseTypeName(tables.AOIPars[i][par::DataType]);
    for (std::size_t i = 1; i < tables.AOIRouts.size(); ++i) {
        if (tables.AOIRouts[i][rout::Owner] != aoi)
            continue;
        const QString &text = tables.AOIRouts[i][rout::Text];
        // A rung that cannot be scanned adds no names; the rest of the routine is still searched.
        if (const auto instructions = scanInstructions(text))
            for (const RungCall &ins : *instructions)
                more << ins.name;
    }
    // A name that belongs to an Add-On Instruction is kept out of the data types, so a local tag
    // of such a type is listed as an instruction instead.
    const auto isType = [&](const QString &name) { return !IsAOI(tables, name) && IsUDTName(tables, name); };
    const auto isInstruction = [&](const QString &name) { return name != aoi && IsAOI(tables, name); };
    std::vector<TypeDependency> found;
    // Lists the names of one kind. With two local tags of type Motor and a parameter of type
    // Motor, Motor is listed twice for the tags and not again for the parameter. A type shared by
    // two parameters alone is listed once, which the search in found takes care of.
    const auto pass = [&](const QString &kind, const std::function<bool(const QString &)> &fits) {
        for (const QString &name : local)
            if (fits(name))
                found.push_back({kind, name});
        for (const QString &name : more)
            if (fits(name) && !local.contains(name)
                && std::find(found.begin(), found.end(), TypeDependency{kind, name}) == found.end())
                found.push_back({kind, name});
    };
    // Two passes over the same names put the data types ahead of the instructions.
    pass(QStringLiteral("DataType"), isType);
    pass(QStringLiteral("AddOnInstructionDefinition"), isInstruction);
    return found;
}

// The order of the calls is the order in the file: attributes, texts, Parameters, LocalTags,
// Routines, Dependencies. The row has to be a valid row of AOIDefns, as it is not checked here.
void AOIToXML(AOIWriteContext &ctx, std::size_t row, bool target, bool project, Node parent)
{
    XmlBuilder &out = ctx.out;
    const AOIDefnRow &d = ctx.tables.AOIDefns[row];
    const QString aoi = d[defn::Name];
    Node definition = out.element(parent, u"AddOnInstructionDefinition"_qs);
    if (target)
        out.attribute(definition, u"Use"_qs, u"Target"_qs);
    out.attribute(definition, u"Name"_qs, aoi);
    out.attribute(definition, u"Revision"_qs, d[defn::Revision]);
    if (!d[defn::RevisionExtension].isEmpty())
        out.attribute(definition, u"RevisionExtension"_qs, d[defn::RevisionExtension]);
    if (!d[defn::Vendor].isEmpty())
        out.attribute(definition, u"Vendor"_qs, d[defn::Vendor]);
    // Written in this order even when empty, unlike RevisionExtension and Vendor above, which are
    // left out when they have no text.
    const std::pair<const char16_t *, std::size_t> always[] = {
        {u"ExecutePrescan", defn::ExecutePrescan}, {u"ExecutePostscan", defn::ExecutePostscan},
        {u"ExecuteEnableInFalse", defn::ExecuteEnableInFalse}, {u"CreatedDate", defn::CreatedDate},
        {u"CreatedBy", defn::CreatedBy}, {u"EditedDate", defn::EditedDate}, {u"EditedBy", defn::EditedBy},
        {u"SoftwareRevision", defn::SoftwareRevision}};
    for (const auto &[name, field] : always) {
        // A definition made with New holds no scan-mode flag until its Scan
        // Modes tab is applied: no flag set is "false", never an empty flag.
        const bool flag = field == defn::ExecutePrescan || field == defn::ExecutePostscan
                          || field == defn::ExecuteEnableInFalse;
        out.attribute(definition, QString::fromUtf16(name),
                      flag && d[field].isEmpty() ? QStringLiteral("false") : d[field]);
    }
    out.crlf(definition);
    for (const auto &[name, field] : {std::pair{u"Description", defn::Description},
                                      std::pair{u"RevisionNote", defn::RevisionNote},
                                      std::pair{u"AdditionalHelpText", defn::AdditionalHelpText}})
        if (!d[field].isEmpty())
            textElement(out, definition, QString::fromUtf16(name), d[field]);
    // The test asks whether the table has any entry, not whether this definition owns one. A
    // definition without parameters in a filled table gets a Parameters element with no Parameter
    // in it.
    if (ctx.tables.AOIPars.size() > 1) {
        Node parameters = out.element(definition, u"Parameters"_qs);
        out.crlf(parameters);
        for (std::size_t i = 1; i < ctx.tables.AOIPars.size(); ++i)
            if (ctx.tables.AOIPars[i][par::Owner] == aoi)
                writeParameter(ctx, parameters, ctx.tables.AOIPars[i]);
        out.crlf(definition);
    }
    writeLocalTags(ctx, aoi, definition);
    if (ctx.tables.AOIRouts.size() > 1)
        writeRoutines(ctx, definition, aoi);
    // In a project file the definitions stand together in one section, so the list is left out
    // there; a component file names what the definition uses.
    if (!project) {
        const std::vector<TypeDependency> dependencies = AOIDependencies(ctx.tables, row);
        if (!dependencies.empty()) {
            // writeRoutines leaves no line break behind its element, so one is needed before
            // Dependencies. Without dependencies the break after this block does that job.
            out.crlf(definition);
            Node list = out.element(definition, u"Dependencies"_qs);
            out.crlf(list);
            for (const TypeDependency &dep : dependencies) {
                out.element(list, u"Dependency"_qs, {{u"Type"_qs, dep.type}, {u"Name"_qs, dep.name}});
                out.crlf(list);
            }
        }
    }
    out.crlf(definition);
    out.crlf(parent);
}

// Writes each named definition with target off and project on, so without Use="Target" and without
// Dependencies.
void ExportAOIs(AOIWriteContext &ctx, Node controller)
{
    Node section = ctx.out.element(controller, u"AddOnInstructionDefinitions"_qs);
    // Without a definition (none read, or every one deleted) the section
    // is one empty element.
    const AOIDefnTable &defns = ctx.tables.AOIDefns;
    // The start is limited by the table's size because begin() + 1 would lie beyond the end of an
    // empty table.
    if (std::none_of(defns.begin() + std::min<std::size_t>(1, defns.size()), defns.end(),
                     [](const AOIDefnRow &d) { return !d[defn::Name].isEmpty(); }))
        return;
    ctx.out.crlf(section);
    // A row whose name is empty stands for a deleted definition and is left out.
    for (std::size_t i = 1; i < ctx.tables.AOIDefns.size(); ++i)
        if (!ctx.tables.AOIDefns[i][defn::Name].isEmpty())
            AOIToXML(ctx, i, false, true, section);
}

} // namespace varnholt
