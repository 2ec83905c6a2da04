// Alias and atomic tag elements; the frame every Tag element shares.

#include "simulator/files/project/tagwriter.h"
#include "simulator/files/project/tagwriterframe.h"
#include "simulator/files/project/savedimage.h"

#include "platform/text/numbertext.h"
#include "simulator/tags/db/schema.h"
#include "simulator/tags/db/tagpath.h"
#include "simulator/files/project/projectreader.h"
#include "simulator/tags/valuetext/bitpatterns.h"
#include "simulator/tags/valuetext/showvalue2.h"
#include "simulator/tags/valuetext/valuetypes.h"
#include "simulator/tags/valuetext/heldvalue.h"
#include "simulator/tags/values/typedvalue.h"

#include <cfloat>
#include <cmath>
#include <limits>

namespace varnholt {

using platform::xml::Node;

// Splits "DINT[2,3,4]" into FrontPart DINT and the dimensions 2, 3 and 4. The dimensions stay text
// and may keep blanks, as Dimz does for "2, 3, 4"; dimValue trims them later.
void splitDataType(TagRowArgs &a)
{
    a.FrontPart = a.DataType0;
    // Cleared before the early returns, so a type without brackets keeps no dimensions from an
    // earlier use of the same arguments.
    a.Dimx.clear();
    a.Dimy.clear();
    a.Dimz.clear();
    const qsizetype open = a.DataType0.indexOf(u'[');
    if (open < 0)
        return;
    a.FrontPart = a.DataType0.left(open);
    const qsizetype close = a.DataType0.indexOf(u']');
    // Without a closing bracket the type name is still cut at the opening one, and the tag counts
    // as a single value.
    if (close < 0)
        return;
    const QString bracket = a.DataType0.mid(open + 1, close - open - 1);
    a.Dimx = bracket;
    if (const qsizetype comma = bracket.indexOf(u','); comma >= 0) {
        a.Dimx = bracket.left(comma).trimmed();
        a.Dimy = bracket.mid(comma + 1).trimmed();
        if (const qsizetype c2 = a.Dimy.indexOf(u','); c2 >= 0) {
            a.Dimz = a.Dimy.mid(c2 + 1);
            a.Dimy = a.Dimy.left(c2);
        }
    }
    // Dimensions may also be parted by blanks. After a comma split Dimx holds one number and no
    // blank, so this step is for text such as "2 3 4", which the comma step left whole in Dimx.
    if (const qsizetype blank = a.Dimx.indexOf(u' '); blank >= 0) {
        const qsizetype b = bracket.indexOf(u' ');
        a.Dimx = bracket.left(b).trimmed();
        a.Dimy = bracket.mid(b + 1).trimmed();
        if (const qsizetype b2 = a.Dimy.indexOf(u' '); b2 >= 0) {
            a.Dimz = a.Dimy.mid(b2 + 1);
            a.Dimy = a.Dimy.left(b2);
        }
    }
}

namespace {

// Anything that is not a positive whole number becomes 0, which arrayShape reads as a missing
// dimension.
std::int64_t dimValue(const QString &text)
{
    bool ok = false;
    const qlonglong v = text.trimmed().toLongLong(&ok);
    return ok && v > 0 ? v : 0;
}

} // namespace

// isArray comes from the text and dims from the numbers, so they can disagree: "DINT[x]" is an
// array with dims 0. Callers test both before they write dimensions or an index.
ArrayShape arrayShape(const TagRowArgs &a)
{
    ArrayShape s;
    s.isArray = !a.Dimx.isEmpty() || !a.Dimy.isEmpty() || !a.Dimz.isEmpty();
    if (!s.isArray)
        return s;
    s.x = dimValue(a.Dimx);
    s.y = dimValue(a.Dimy);
    s.z = dimValue(a.Dimz);
    // The dimensions must be filled from the left. With x 2, y 0 and z 3 no case fits, and dims
    // stays 0.
    if (s.x >= 1 && s.y >= 1 && s.z >= 1)
        s.dims = 3;
    else if (s.z == 0 && s.x >= 1 && s.y >= 1)
        s.dims = 2;
    else if (s.y == 0 && s.z == 0 && s.x >= 1)
        s.dims = 1;
    return s;
}

// Missing dimensions count as 1, so [4] has 4 elements and [2,3] has 6. A missing x gives 0.
std::int64_t ArrayShape::elementCount() const
{
    return x * std::max<std::int64_t>(y, 1) * std::max<std::int64_t>(z, 1);
}

// The separator differs by place: the Tag element lists its dimensions with blanks ("2 3"), the
// Array element with commas ("2,3").
QString ArrayShape::dimensions(QChar separator) const
{
    QString out = QString::number(x);
    if (dims >= 2)
        out += separator + QString::number(y);
    if (dims >= 3)
        out += separator + QString::number(z);
    return dims == 0 ? QString() : out;
}

// Turns a running number into an index with the last dimension moving fastest. For [2,3,4] and n =
// 18: k = 18 % 4 = 2, j = 4 % 3 = 1, i = 18 / 12 = 1, which gives "[1,1,2]". The member rows are
// looked up by this text, so its form must match the stored paths.
QString ArrayShape::indexText(std::int64_t n) const
{
    if (dims == 0)
        return {};
    const std::int64_t ny = std::max<std::int64_t>(y, 1), nz = std::max<std::int64_t>(z, 1);
    const std::int64_t k = n % nz, j = (n / nz) % ny, i = n / (ny * nz);
    QString out = u'[' + QString::number(i);
    if (dims >= 2)
        out += u',' + QString::number(j);
    if (dims >= 3)
        out += u',' + QString::number(k);
    return out + u']';
}

// ---- shared frame -------------------------------------------------------

static QString pathKey(QStringView path) { return canonicalTagPath(path).toCaseFolded(); }

// The unary "+" keeps the planner off the index on scope and sort key, which
// would walk every row of the scope for each tag: level 1 goes by the parent
// index, level 2 (the members of an array's elements) by the path index
// (rowsUnderAncestorSql; its base tag column has no index, and with the
// scope kept out a lookup by it read the whole table for each tag).
QString memberRowsSql(int level)
{
    // The column aliases give both levels the same result names, so readMemberRows needs one
    // reading loop. The scope is bound first and the tag name second, the order in which the query
    // call passes them.
    const TagTable &t = tagTable(level);
    return QStringLiteral("SELECT %1 AS path, %2 AS descr, %3 AS value, %4 AS style FROM %5 "
                          "WHERE %6 AND +%7 = ?1 ORDER BY +%8")
        .arg(t.pathColumn, t.column(u"Description"), t.column(u"Value"), t.column(u"Style"), t.table,
             rowsUnderAncestorSql(t, 0, 2), t.column(u"ProgName"), t.column(u"Name"));
}

// Reads the rows below one tag with a single query. Any level other than 1 uses the level 2
// statement. A failure is left in error with no rows, and the caller must test it, since an empty
// result alone does not tell the two apart.
MemberRows readMemberRows(const TagSource &src, int level, const QString &tagName)
{
    // Built once and kept, since the text depends on the level alone and this runs for tag after
    // tag.
    static const QString kLevel1 = memberRowsSql(1);
    static const QString kLevel2 = memberRowsSql(2);
    MemberRows out;
    platform::db::Rows rows = src.db.query(level == 1 ? kLevel1 : kLevel2, {src.scope, tagName});
    if (!rows) {
        out.error = rows.status.error;
        return out;
    }
    out.rows.reserve(rows.size());
    // NULL is recorded beside the value because the text alone does not show whether a value was
    // stored.
    for (const platform::db::Row &r : rows.rows)
        out.rows.push_back({r[u"path"], r[u"descr"], r[u"value"], r[u"style"], r.isNull(u"value")});
    // The map holds positions instead of pointers, so a copied or moved MemberRows still finds its
    // own rows.
    for (std::size_t i = 0; i < out.rows.size(); ++i)
        out.byPath.emplace(pathKey(out.rows[i].path), i);
    return out;
}

// Looks up by the same canonical, case-folded key the map was filled with, so spelling in another
// case still matches. The pointer leads into rows and is good while this object lives unchanged.
const MemberRow *MemberRows::find(const QString &path) const
{
    const auto it = byPath.find(pathKey(path));
    return it == byPath.end() ? nullptr : &rows[it->second];
}

bool isKeptTagAttribute(QStringView name)
{
    return name == u"PLCMappingFile" || name == u"PLC2Mapping" || name == u"ProgrammaticallySendEventTrigger"
           || name == u"Unicast" || name == u"UnicastPermitted";
}

// Takes one "name=value" per line. A line without "=" or with nothing before it is dropped, as is
// a name not on the list. The first "=" splits, so the value may hold more of them.
void addKeptTagAttributes(XmlBuilder &out, Node &tag, const QString &attributes)
{
    for (QStringView line : QStringView(attributes).split(u'\n', Qt::SkipEmptyParts)) {
        const qsizetype equals = line.indexOf(u'=');
        if (equals > 0 && isKeptTagAttribute(line.left(equals)))
            out.attribute(tag, line.left(equals).toString(), line.mid(equals + 1).toString());
    }
}

// Opens the element and returns it for the caller to fill. The order of the calls is the order of
// the attributes and children in the file: kept attributes after Radix, the description before any
// data.
Node startTag(XmlBuilder &out, Node tags, const TagRowArgs &a, const ArrayShape &shape, bool withRadix)
{
    out.crlf(tags);
    Node tag = out.element(tags, u"Tag"_qs,
                           {{u"Name"_qs, a.TagName},
                            {u"TagType"_qs, a.AliasFor0.isEmpty() ? u"Base"_qs : u"Alias"_qs},
                            {u"DataType"_qs, a.FrontPart}});
    // An array whose dimensions could not be read gets no Dimensions attribute, since dimensions()
    // would give an empty text.
    if (shape.isArray && shape.dims > 0)
        out.attribute(tag, u"Dimensions"_qs, shape.dimensions(u' '));
    if (withRadix)
        out.attribute(tag, u"Radix"_qs, a.Style0);
    addKeptTagAttributes(out, tag, a.Attributes0);
    out.crlf(tag);
    if (!a.Description0.isEmpty()) {
        out.cdataBlock(out.element(tag, u"Description"_qs), a.Description0);
        out.crlf(tag);
    }
    return tag;
}

// This Data element has no Format attribute, which sets it apart from the Decorated one beside it.
void hexDataElement(XmlBuilder &out, Node tag, const QString &hex)
{
    out.text(out.element(tag, u"Data"_qs), hex);
    out.crlf(tag);
}

// Writes the frame and leaves the content to the callback, which gets the parent node and the
// element's number. A single tag calls it once with 0 and ignores count.
void decoratedDataElement(XmlBuilder &out, Node tag, const QString &dataType, const ArrayShape &shape,
                          std::int64_t count, const std::function<void(Node parent, std::int64_t n)> &structure)
{
    Node data = out.element(tag, u"Data"_qs, {{u"Format"_qs, u"Decorated"_qs}});
    if (!shape.isArray) {
        structure(data, 0);
        out.crlf(data);
        return;
    }
    Node array = out.element(data, u"Array"_qs, {{u"DataType"_qs, dataType}});
    if (shape.dims > 0)
        out.attribute(array, u"Dimensions"_qs, shape.dimensions(u','));
    out.crlf(array);
    out.crlf(data);
    for (std::int64_t n = 0; n < count; ++n) {
        Node element = out.element(array, u"Element"_qs);
        if (shape.dims > 0)
            out.attribute(element, u"Index"_qs, shape.indexText(n));
        out.crlf(element);
        structure(element, n);
        out.crlf(element);
        out.crlf(array);
        // Written as they come, as an atomic array's elements are.
        if (n % 1024 == 1023)
            out.flush(array);
    }
}

namespace {

// ---- atomic types -------------------------------------------------------

// Everything an atomic Tag element shows, computed before any node is made.
struct AtomicContent {
    // Stays empty for a BOOL array; the Data element is written all the same.
    QString hex;
    std::vector<std::pair<QString, QString>> comments; // operand, text
    std::vector<QString> values; // one for a single tag, else one per element
};

// Cannot refuse anything: each value was checked and converted before this call, so a rejected tag
// leaves no half-made element behind. For a single tag, values must hold one entry, because
// front() is read without a test.
void emitAtomic(XmlBuilder &out, Node tags, const TagRowArgs &a, const ArrayShape &shape, const AtomicContent &c)
{
    Node tag = startTag(out, tags, a, shape, true);
    // An empty Comments element is not written.
    if (!c.comments.empty()) {
        Node comments = out.element(tag, u"Comments"_qs);
        out.crlf(comments);
        for (const auto &[operand, text] : c.comments) {
            out.cdataBlock(out.element(comments, u"Comment"_qs, {{u"Operand"_qs, operand}}), text);
            out.crlf(comments);
        }
        out.crlf(tag);
    }
    hexDataElement(out, tag, c.hex);
    Node data = out.element(tag, u"Data"_qs, {{u"Format"_qs, u"Decorated"_qs}});
    if (!shape.isArray) {
        out.element(data, u"DataValue"_qs,
                    {{u"DataType"_qs, a.FrontPart}, {u"Radix"_qs, a.Style0}, {u"Value"_qs, c.values.front()}});
    } else {
        Node array = out.element(data, u"Array"_qs, {{u"DataType"_qs, a.FrontPart}});
        if (shape.dims > 0)
            out.attribute(array, u"Dimensions"_qs, shape.dimensions(u','));
        out.attribute(array, u"Radix"_qs, a.Style0);
        out.crlf(array);
        // The position in values is the element's running number, so the values must have been
        // added in visiting order.
        for (std::size_t n = 0; n < c.values.size(); ++n) {
            Node element = out.element(array, u"Element"_qs);
            if (shape.dims > 0)
                out.attribute(element, u"Index"_qs, shape.indexText(std::int64_t(n)));
            out.attribute(element, u"Value"_qs, c.values[n]);
            out.crlf(array);
            // A save writes a large array's elements as they come, not
            // after the whole array stands in its document.
            if (n % 1024 == 1023)
                out.flush(array);
        }
    }
    out.crlf(data);
    out.crlf(tag);
}

// The Comment elements: every row below the tag with a description that is
// not blank, its operand from the first "[" (arrays) or "." (bits).
void collectComments(XmlBuilder &out, const MemberRows &rows, QChar operandStart, AtomicContent &c)
{
    for (const MemberRow &r : rows.rows) {
        if (r.description.trimmed().isEmpty())
            continue;
        // The operand is the path from that character on: "Speed[3]" gives "[3]", "Status.5" gives
        // ".5". A path without it gives an empty operand.
        const qsizetype at = r.path.indexOf(operandStart);
        c.comments.emplace_back(at < 0 ? QString() : r.path.mid(at), r.description);
        // The image is optional: without one the comment goes to the file alone.
        if (SavedImage *image = out.image())
            image->comment(c.comments.back().first, r.description);
    }
}

// The value written for path, as the project holds it.
void tellValue(XmlBuilder &out, const QString &path, const QString &type, const QString &value)
{
    if (SavedImage *image = out.image())
        image->value(path, type, value);
}

// The element rows of an array in visiting order, matched by path; the
// reason names the first element without a row.
TagWriteResult elementRows(const MemberRows &rows, const TagRowArgs &a, const ArrayShape &shape,
                           std::vector<const MemberRow *> &out)
{
    // Failure and absence are told apart so that the user learns whether the database or the tag's
    // own rows are at fault.
    if (!rows.error.isEmpty())
        return TagWriteResult::failure(QStringLiteral("the tag database did not answer: ") + rows.error);
    if (rows.rows.empty())
        return TagWriteResult::failure(QStringLiteral("its elements have no rows in the tag database"));
    const std::int64_t count = shape.elementCount();
    out.reserve(std::size_t(count));
    for (std::int64_t n = 0; n < count; ++n) {
        const MemberRow *row = nullptr;
        // With dimensions, the path decides and the order of the rows does not matter. Without
        // them there is no index to look up, so rows are taken in the order of the query.
        if (shape.dims > 0) {
            row = rows.find(a.TagName + shape.indexText(n));
        } else if (std::size_t(n) < rows.rows.size()) {
            row = &rows.rows[std::size_t(n)];
        }
        if (!row)
            return TagWriteResult::failure(QStringLiteral("the element %1 has no row in the tag database")
                                               .arg(a.TagName + shape.indexText(n)));
        // These pointers lead into rows, which the caller must keep alive and unchanged while it
        // uses them.
        out.push_back(row);
    }
    return {};
}

} // namespace

// Gives the four bytes lowest first: 1.0 has the bits 3F800000 and becomes "00 00 80 3F".
QString realBytes(double value)
{
    // The REAL the value is stored as: 3.40282347E+38 is the largest, not
    // an infinity.
    float f;
    // NaN is tested first because it compares false with everything and would otherwise end as
    // minus infinity. A value nearestReal has no REAL for becomes the infinity of its sign.
    if (std::isnan(value))
        f = std::numeric_limits<float>::quiet_NaN();
    else if (const std::optional<float> held = nearestReal(value))
        f = *held;
    else
        f = value > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
    const QString d = RealBitsAsHex(f);
    return d.mid(6, 2) + u' ' + d.mid(4, 2) + u' ' + d.mid(2, 2) + u' ' + d.mid(0, 2);
}


// Asks whether the type takes the text as it stands. fileValue uses this to choose between
// formatting a value and passing its text through.
bool holdsAsWritten(const QString &value, const QString &dataType)
{
    return readTypedValue(value, ValueHolder::of(dataType)).accepted();
}

// Formats the value in the style, reads it back and compares both as REAL values. A style that
// shows too few digits fails here. Other types are not tested and count as kept.
bool styleKeepsValue(const QString &value, const QString &style, const QString &dataType)
{
    if (dataType != u"REAL")
        return true;
    return valueInType(valueTextInStyle(value, style.isEmpty() ? QStringLiteral("Decimal") : style, dataType),
                       dataType)
           == valueInType(value, dataType);
}

// Three cases in order: integer character literals, a REAL its style would damage, and the plain
// styled text. The second is met by REAL alone, since styleKeepsValue answers true for other
// types.
QString valueInFileStyle(const QString &value, const QString &style, const QString &dataType)
{
    // An integer shown as "ASCII" is written as the character literal the
    // reader decodes ("'$00$00$00A'" for 65).
    if (style == u"ASCII" && (dataType == u"SINT" || dataType == u"INT" || dataType == u"DINT"))
        return dataType == u"SINT" ? SintToL5X(value) : dataType == u"INT" ? IntToL5X(value) : DintToL5X(value);
    // Nine digits give every single-precision value back, and keep the
    // smallest one above the least magnitude a value text may hold.
    if (!styleKeepsValue(value, style, dataType))
        return QString::number(
            double(nearestReal(platform::text::readPlainNumber(valueInType(value, dataType)).value_or(0.0)).value_or(0)),
            'g', 9);
    return valueTextInStyle(value, style.isEmpty() ? QStringLiteral("Decimal") : style, dataType);
}

// Gives the text shown in the decorated data and the bytes of the raw image from one held value.
// Without a result the text stands for no value at all, and the callers turn that into a failure
// of the whole tag.
std::optional<FileValue> fileValue(const QString &value, const QString &style, const QString &dataType)
{
    if (value == kStructValue || value == u"?" || value == u"??")
        return std::nullopt;
    // An empty value is a valid one and is written as 0.
    const QString text = value.isEmpty() ? QStringLiteral("0") : value;
    // runs is the value the bytes are made from. It parts from the written text when the type does
    // not take that text as it stands.
    QString runs = text;
    FileValue out;
    if (holdsAsWritten(text, dataType)) {
        out.text = valueInFileStyle(text, style, dataType);
    } else {
        // The text goes out as held, while the bytes come from what valueInType makes of it, or
        // from 0 if that is empty.
        out.text = text;
        runs = valueInType(text, dataType);
        if (runs.isEmpty())
            runs = QStringLiteral("0");
    }
    if (dataType == u"REAL") {
        out.bytes = realBytes(platform::text::readPlainNumber(valueInType(runs, dataType)).value_or(0.0));
    } else if (dataType == u"BOOL") {
        // A BOOL fills a whole byte, and anything other than "1" after conversion counts as off.
        out.bytes = valueInType(runs, dataType) == u"1" ? QStringLiteral("01") : QStringLiteral("00");
    } else {
        const std::optional<QString> bytes = dataType == u"SINT" ? SintToHexByte(runs)
                                             : dataType == u"INT" ? IntToHexBytes(runs)
                                                                  : DintToHexBytes(runs);
        out.bytes = bytes.value_or(QString());
    }
    return out;
}

QString aliasRadix(const TagRowArgs &a)
{
    // The alias set-up copies the target's data type; a target it could not
    // type keeps the plain default.
    const QString &t = a.FrontPart;
    // An empty type is not taken for a structure, so an alias without a known type still gets a
    // radix. For a type such as TIMER the result is empty, and the caller leaves the attribute
    // out.
    const bool structure = !t.isEmpty() && t != u"REAL" && t != u"BOOL" && t != u"SINT" && t != u"INT" && t != u"DINT";
    if (structure)
        return {};
    return a.Style0.isEmpty() ? u"Decimal"_qs : a.Style0;
}

// Builds its own element instead of using startTag, because an alias carries neither data type nor
// dimensions here, and no data. It has no failing case.
TagWriteResult WriteAliasTagXML(XmlBuilder &out, Node tags, const TagRowArgs &a)
{
    out.crlf(tags);
    Node tag = out.element(tags, u"Tag"_qs, {{u"Name"_qs, a.TagName}, {u"TagType"_qs, u"Alias"_qs}});
    if (const QString radix = aliasRadix(a); !radix.isEmpty())
        out.attribute(tag, u"Radix"_qs, radix);
    out.attribute(tag, u"AliasFor"_qs, a.AliasFor0);
    addKeptTagAttributes(out, tag, a.Attributes0);
    // The line breaks belong to the description: without one the element stays free of content.
    if (!a.Description0.isEmpty()) {
        out.crlf(tag);
        out.cdataBlock(out.element(tag, u"Description"_qs), a.Description0);
        out.crlf(tag);
    }
    return {};
}

// Checks and converts every value before emitAtomic makes the first node. The array branch reads
// the element rows, puts them in index order, and builds image and text side by side in one loop.
TagWriteResult WriteRealTagXML(XmlBuilder &out, Node tags, const TagRowArgs &a, const TagSource &src)
{
    const ArrayShape shape = arrayShape(a);
    AtomicContent c;
    if (!shape.isArray) {
        const std::optional<FileValue> v = fileValue(a.Value0, a.Style0, a.FrontPart);
        if (!v)
            return TagWriteResult::failure(QStringLiteral("its value '%1' is no REAL").arg(a.Value0));
        // The image gets the value as the project holds it, not the styled text that goes into the
        // file.
        tellValue(out, a.TagName, a.FrontPart, a.Value0);
        HexImage hex;
        hex.add(v->bytes);
        c.hex = hex.text();
        c.values.push_back(v->text);
    } else {
        const MemberRows rows = readMemberRows(src, 1, a.TagName);
        std::vector<const MemberRow *> elements;
        // Stands before the comments are collected, so an array with a missing element adds none
        // to the saved image.
        if (TagWriteResult found = elementRows(rows, a, shape, elements); !found.ok)
            return found;
        collectComments(out, rows, u'[', c);
        ArrayImage image(a.FrontPart, elements.size());
        for (const MemberRow *row : elements) {
            // Elements are formatted in the tag's style, not their row's own, because the Array
            // element states one Radix for all of them.
            const std::optional<FileValue> v = fileValue(row->value, a.Style0, a.FrontPart);
            if (!v)
                return TagWriteResult::failure(
                    QStringLiteral("the value '%1' of %2 is no REAL").arg(row->value, row->path));
            tellValue(out, row->path, a.FrontPart, row->value);
            image.addElement(v->bytes);
            c.values.push_back(v->text);
        }
        c.hex = image.text();
    }
    emitAtomic(out, tags, a, shape, c);
    return {};
}

TagWriteResult WriteBoolTagXML(XmlBuilder &out, Node tags, const TagRowArgs &a, const TagSource &src)
{
    const ArrayShape shape = arrayShape(a);
    AtomicContent c;
    if (!shape.isArray) {
        const std::optional<FileValue> v = fileValue(a.Value0, a.Style0, a.FrontPart);
        if (!v)
            return TagWriteResult::failure(QStringLiteral("its value '%1' is no BOOL").arg(a.Value0));
        tellValue(out, a.TagName, a.FrontPart, a.Value0);
        // One byte is already the whole image, so it is used without a HexImage.
        c.hex = v->bytes;
        c.values.push_back(v->text);
    } else {
        const MemberRows rows = readMemberRows(src, 1, a.TagName);
        // BOOL arrays are one-dimensional: the decorated data lists the
        // first dimension only, and the image stays empty.
        ArrayShape first = shape;
        // With y and z at 0 the element count is x, and the paths looked up have one index, such
        // as "[5]".
        first.y = first.z = 0;
        first.dims = first.x >= 1 ? 1 : 0;
        std::vector<const MemberRow *> elements;
        if (TagWriteResult found = elementRows(rows, a, first, elements); !found.ok)
            return found;
        collectComments(out, rows, u'[', c);
        // The bytes fileValue computes are not used here; its text fills the decorated data, and
        // an unreadable value still stops the tag.
        for (const MemberRow *row : elements) {
            const std::optional<FileValue> v = fileValue(row->value, a.Style0, a.FrontPart);
            if (!v)
                return TagWriteResult::failure(
                    QStringLiteral("the value '%1' of %2 is no BOOL").arg(row->value, row->path));
            tellValue(out, row->path, a.FrontPart, row->value);
            c.values.push_back(v->text);
        }
    }
    emitAtomic(out, tags, a, shape, c);
    return {};
}

// Serves the integer types SINT, INT and DINT; FrontPart selects the conversion and appears in the
// messages.
TagWriteResult WriteIntegerTagXML(XmlBuilder &out, Node tags, const TagRowArgs &a, const TagSource &src)
{
    const ArrayShape shape = arrayShape(a);
    AtomicContent c;
    // Read before the branch because both need rows: a single integer for its bit comments, an
    // array for its elements. The error is therefore tested here, since the single tag does not
    // pass through elementRows.
    const MemberRows rows = readMemberRows(src, 1, a.TagName);
    if (!rows.error.isEmpty())
        return TagWriteResult::failure(QStringLiteral("the tag database did not answer: ") + rows.error);
    if (!shape.isArray) {
        // The bit rows carry only the bit comments: a tag without them is
        // written with its value alone.
        collectComments(out, rows, u'.', c);
        const std::optional<FileValue> v = fileValue(a.Value0, a.Style0, a.FrontPart);
        if (!v)
            return TagWriteResult::failure(QStringLiteral("its value '%1' is no %2").arg(a.Value0, a.FrontPart));
        tellValue(out, a.TagName, a.FrontPart, a.Value0);
        HexImage hex;
        hex.add(v->bytes);
        c.hex = hex.text();
        c.values.push_back(v->text);
    } else {
        std::vector<const MemberRow *> elements;
        if (TagWriteResult found = elementRows(rows, a, shape, elements); !found.ok)
            return found;
        collectComments(out, rows, u'[', c);
        // The image is told the type and the number of elements at the start, then takes them in
        // index order.
        ArrayImage image(a.FrontPart, elements.size());
        for (const MemberRow *row : elements) {
            const std::optional<FileValue> v = fileValue(row->value, a.Style0, a.FrontPart);
            if (!v)
                return TagWriteResult::failure(
                    QStringLiteral("the value '%1' of %2 is no %3").arg(row->value, row->path, a.FrontPart));
            tellValue(out, row->path, a.FrontPart, row->value);
            image.addElement(v->bytes);
            c.values.push_back(v->text);
        }
        c.hex = image.text();
    }
    emitAtomic(out, tags, a, shape, c);
    return {};
}

} // namespace varnholt
