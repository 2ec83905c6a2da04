#pragma once
// The Tag elements of the project file: alias tags, the atomic types (REAL,
// BOOL, SINT, INT, DINT, single and arrays) and TIMER, COUNTER and CONTROL.
//
// A writer reads the tag's rows from the tag database (by bound parameters),
// computes the whole element first and appends it only when it is complete:
// a tag it cannot write leaves nothing in the file and comes back with its
// reason, so the save can name it. Writers never change the tag database.

#include "platform/db/database.h"
#include "platform/xml/xmldocument.h"
#include "simulator/aoi/aoiimagebytes.h"
#include "simulator/files/project/xmlwrite.h"

#include <QString>

#include <map>
#include <optional>

#include <cstdint>
#include <vector>

namespace varnholt {

// One Table00 row as the tag writers take it, with its data type split.
struct TagRowArgs {
    QString FrontPart; // the data type without subscripts
    QString Dimx, Dimy, Dimz; // the subscript texts; all empty for a single tag
    QString TagName;
    QString Value0;
    QString ForceMask0;
    QString Style0;
    QString DataType0; // as stored, with its brackets
    QString Description0;
    QString AliasFor0;
    QString Attributes0; // the attributes kept from the tag's file, keptTagAttributes' lines
};

// The attributes of a file's Tag that the tag database keeps in a column of
// their own as the file has them, to be written back (PLCMappingFile,
// PLC2Mapping, ProgrammaticallySendEventTrigger, Unicast, UnicastPermitted).
bool isKeptTagAttribute(QStringView name);
// Adds the kept attributes ("Name=value" lines) to a Tag element.
void addKeptTagAttributes(XmlBuilder &out, platform::xml::Node &tag, const QString &attributes);

// Splits DataType0 into FrontPart and the three dimension texts: "DINT[2,3]"
// gives "DINT", "2", "3", ""; "DINT[2 3 4]" gives "2", "3", "4".
void splitDataType(TagRowArgs &args);

// The shape of an array tag: its dimension count (1 to 3; 0 when the texts
// give none) and its sizes. Sizes are 64-bit: no array is too large.
struct ArrayShape {
    bool isArray = false;
    int dims = 0;
    std::int64_t x = 0, y = 0, z = 0;
    std::int64_t elementCount() const;
    // "2 3" for the Tag, "2,3" for the decorated Array.
    QString dimensions(QChar separator) const;
    // Index text ("[1,2]") of element n in visiting order (first subscript
    // slowest); empty when the shape has no dimensions.
    QString indexText(std::int64_t n) const;
};
ArrayShape arrayShape(const TagRowArgs &args);

// What a tag writer needs besides the tag: the database and the scope whose
// member rows it reads ("CONTRFLAGX45BZ" or a program's name).
struct TagSource {
    platform::db::Database &db;
    QString scope;
};

struct [[nodiscard]] TagWriteResult {
    bool ok = true;
    QString reason; // why the tag is not in the file
    static TagWriteResult failure(const QString &why) { return {false, why}; }
};

// The Radix an alias's Tag element carries: its own style, "Decimal" when it
// has none; none at all for an alias of a structure or an array of them,
// which shows no style, as its target's own Tag element carries none (empty:
// no attribute).
QString aliasRadix(const TagRowArgs &args);

TagWriteResult WriteAliasTagXML(XmlBuilder &out, platform::xml::Node tags, const TagRowArgs &args);
TagWriteResult WriteRealTagXML(XmlBuilder &out, platform::xml::Node tags, const TagRowArgs &args, const TagSource &src);
TagWriteResult WriteBoolTagXML(XmlBuilder &out, platform::xml::Node tags, const TagRowArgs &args, const TagSource &src);
TagWriteResult WriteIntegerTagXML(XmlBuilder &out, platform::xml::Node tags, const TagRowArgs &args,
                                  const TagSource &src);
// An atomic value (BOOL, SINT, INT, DINT, REAL) as a project file holds it:
// the Value text and its image, lowest byte first ("01", "2C 01",
// "00 00 80 3F"). A value of its type is written in style (the text the
// next open makes of it, so that a later save writes the same), no value as
// the default 0 in style, and a text the type cannot hold as it stands,
// kept as the file had it, imaged as the value the program runs it as.
// Nothing for the marks of the tag database that are no value at all ("?"
// where a value could not be kept, "{...}" of a structure).
struct FileValue {
    QString text;
    QString bytes;
};
std::optional<FileValue> fileValue(const QString &value, const QString &style, const QString &dataType);

// A value text its type holds as it stands (readTypedValue,
// simulator/tags/values/typedvalue.h, which reads what the student types): a
// text that is not one was kept from the file as read.
bool holdsAsWritten(const QString &value, const QString &dataType);

// The text of a value of its type in style as the file writes it: the
// style's text, or, where the style shows fewer digits than the value has
// (a REAL below 1E-8 in "Float"), the shortest text of the value itself.
QString valueInFileStyle(const QString &value, const QString &style, const QString &dataType);
// False when the text of value in style is another value (the REAL case above).
bool styleKeepsValue(const QString &value, const QString &style, const QString &dataType);

// TIMER, COUNTER and CONTROL: the members of each element are matched by
// their paths, so a missing row changes only its own member.
// The four bytes of a REAL, lowest first ("00 00 80 3F").
QString realBytes(double value);
// recordImageBytes (aoiimagebytes.h) is the 12-byte image of one TIMER,
// COUNTER or CONTROL value these writers and the instruction images share.

TagWriteResult SetTimer(XmlBuilder &out, platform::xml::Node tags, const TagRowArgs &args, const TagSource &src);
TagWriteResult SetCounter(XmlBuilder &out, platform::xml::Node tags, const TagRowArgs &args, const TagSource &src);
TagWriteResult SetControl(XmlBuilder &out, platform::xml::Node tags, const TagRowArgs &args, const TagSource &src);

} // namespace varnholt
