#pragma once
// The raw data image of Add-On Instruction data: a definition's default
// data, an instruction-typed tag's current data, and the structured values
// inside either (TIMER, COUNTER, CONTROL, arrays, data types, instructions,
// module types), at any depth. The image is the text of a tag's or a
// definition's raw Data in the project and component files; its length is
// the size the definition window and AOIDefns field 16 show.
//
// One builder (ImageBuilder) walks the layout of aoilayout.h over a row
// source: the definition's rows (AOIPars, AOITags), one instance's rows
// (AOIProps, AOIInstanceTags) or the records of a tag of a data type loaded
// from the tag database (udttagdata.h). Every value is imaged from its own rows,
// found by member name and element subscript through the stored-row
// navigator (blocknav.h); a member without rows takes its type's default
// (0, or the definition's default inside an instruction), and so does an
// array without element rows; an array whose rows hold some but fewer
// elements than its dimensions is refused. The tables are only read.
//
// A definition's default image (CalcBytesAOI, and its local tags alone)
// is the layout of its definition: a parameter of a structured type takes
// no bytes there and only closes the open word, and an instruction-typed
// value in it, at any depth, is that instruction's own default image,
// whatever member rows the local tag holds. The image of one value
// (valueAt, the local tag's own default data) and an instance's image take
// the rows they are given, but an instance keeps its definition's layout
// for a parameter of a structured type: one of a data type adds no bytes
// (and leaves the size "??", the image still built), one of an instruction
// type is that instruction's default image, whatever records lie below it.
//
// Every result is a value: the whole image, or the first member that
// could not be imaged and why (then no image at all, and the size "??").
// A type that contains itself, one no table knows and a value that has no
// bytes of its type are such failures.

#include "simulator/aoi/aoiimagebytes.h"
#include "simulator/aoi/aoilayout.h"
#include "simulator/aoi/blocknav.h"
#include "simulator/state/projecttables.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace varnholt::aoi {

struct [[nodiscard]] ImageResult {
    std::vector<std::uint8_t> bytes;
    QString error; // what could not be imaged and why; empty when built
    // Built, but a member's bytes are left out of it (an instance's
    // parameter of a data type), so its length is no size.
    bool sizeUndetermined = false;

    [[nodiscard]] bool ok() const { return error.isEmpty(); }
    // The byte count in decimal digits, "??" when no image was built or
    // its size is undetermined.
    [[nodiscard]] QString sizeText() const
    {
        return ok() && !sizeUndetermined ? QString::number(bytes.size()) : QStringLiteral("??");
    }
    // The image text (empty when no image was built).
    [[nodiscard]] QString text() const { return ok() ? imageText(bytes) : QString(); }
};

// The instance records of the open project by instruction and tag text, so
// that a save of many instruction tags finds each tag's rows at once. The
// instruction and the tag text are compared exactly, letter case counting:
// "Tag[2]" takes only the rows of Tag[2], never those of "tag[2]" or
// "Tag[ 2]".
class InstanceRecords {
public:
    InstanceRecords(const TextTable<23> &AOIProps, const TextTable<15> &AOIInstanceTags);

    struct Rows {
        std::vector<std::size_t> parameters; // AOIProps rows, table order
        std::vector<std::size_t> localTags;  // AOIInstanceTags rows of each local tag's own row
    };
    // The rows of the tag (or element) tagText of the instruction aoi; null
    // when it has none.
    [[nodiscard]] const Rows *of(const QString &aoi, const QString &tagText) const;

    const TextTable<23> &props;
    const TextTable<15> &tags;

private:
    QHash<QString, Rows> m_index;
};

// Where one value lies in an image: its first byte, a BOOL's bit in that
// byte (-1 for a value of whole bytes), the bytes of a value of whole
// bytes, and whether those are a REAL's.
struct ValuePlace {
    std::size_t offset = 0;
    int bit = -1;
    int width = 0;
    bool real = false;
};
// The instance records whose values an instance's image holds, each with
// where its value lies: AOIInstanceTags rows, in the order the image takes
// them (a TIMER's members with its whole record, so not always row order).
using ValuePlaces = std::vector<std::pair<std::size_t, ValuePlace>>;

// The current value of the tag a parameter is bound to ("GoBit" typed as
// the operand of a call's input): an instance record holds the argument
// there, not a value.
using ArgumentValue = std::function<QString(const QString &argument)>;

// True when a record's value text names a tag rather than holding a value
// (a number in any radix, or "?" / "??" for none known).
[[nodiscard]] bool namesBoundTag(const QString &recordValue);

// Builds images over the tables it is given; keeps the layouts and type
// members it has read, so one builder serves a whole save.
class ImageBuilder {
public:
    explicit ImageBuilder(const TypeTables &tables, DefinitionSource source = DefinitionSource::Project);

    // The default image of the definition aoi, in its definition's layout
    // (above); a name without rows gives an image of no bytes.
    ImageResult definition(const QString &aoi);
    // The local tag section alone of the definition aoi.
    ImageResult definitionLocalTags(const QString &aoi);
    // The value whose own row is row of table (a table of the AOITags
    // layout): its own type and dimensions, or type ("TIMER", "DINT[5]")
    // for a row that holds none (an element row).
    ImageResult valueAt(const TextTable<15> &table, std::size_t row, const QString &type = QString());
    // The value whose rows a caller has already read as a tree over table
    // (a table of the AOITags layout): the loaded records of a tag of a
    // data type. where names the value in an error.
    ImageResult valueOfTree(const TextTable<15> &table, const StoredNode &root, const QString &where);
    // The image of the instruction-typed tag or element tagText from its
    // instance records; none when the tag has no records at all. A
    // parameter bound to a tag takes that tag's value from argumentValue
    // (0 without one). With places, the same walk names where each value
    // it took from a local-tag record lies (a record of a value type: a
    // BOOL, SINT, INT, DINT or REAL, alone, an element or a member).
    std::optional<ImageResult> instance(const InstanceRecords &records, const QString &aoi, const QString &tagText,
                                        const ArgumentValue &argumentValue = {}, ValuePlaces *places = nullptr);

    struct Context;

private:
    class Values;
    class DefinitionValues;
    class InstanceValues;
    class NestedValues;

    const AOIDataLayout &layoutOf(const QString &aoi, DefinitionSource source);
    const std::optional<std::vector<StoredMember>> &membersOf(const QString &type);
    std::optional<DefinitionSource> aoiSource(const QString &type) const;

    bool aoiImage(Context &ctx, const AOIDataLayout &layout, Values &values, bool localTagsOnly,
                  const QString &where);
    bool value(Context &ctx, const QString &type, const QString &dims, const StoredNode *node,
               const TextTable<15> *table, const QString &where);
    bool arrayValue(Context &ctx, const QString &type, const QString &dims, const StoredNode *node,
                    const TextTable<15> *table, const QString &where);
    bool structure(Context &ctx, const QString &type, const StoredNode *node, const TextTable<15> *table,
                   const QString &where);

    const TypeTables &m_tables;
    DefinitionSource m_source;
    std::map<std::pair<int, QString>, std::unique_ptr<AOIDataLayout>> m_layouts;
    std::map<QString, std::optional<std::vector<StoredMember>>> m_members;
};

// The entry points under the definition window's names. Each builds its
// image afresh and gives it back; nothing is left in a shared buffer.
//
// The default image of the definition aoi (the definition window's size
// line, AOIDefns field 16, the definition writers). The nested levels image
// an instruction-typed member by the same builder.
ImageResult CalcBytesAOI(const TypeTables &tables, const QString &aoi,
                         DefinitionSource source = DefinitionSource::Project);
ImageResult CalcBytesNestedAOI(const TypeTables &tables, const QString &aoi);
ImageResult CalcBytesNestedAOI2(const TypeTables &tables, const QString &aoi);
// The local tag section alone (a member of an instruction type inside a
// tag of a data type).
ImageResult CalcBytesAOILTImage(const TypeTables &tables, const QString &aoi);
// The default image of the value of a data type whose own row is TopIndex
// of AOITags (a local tag or a member); the levels below are the same walk.
ImageResult HandleUDT(const TypeTables &tables, std::size_t TopIndex);
ImageResult HandleUDTLevel2(const TypeTables &tables, std::size_t TopIndex);
ImageResult HandleUDTLevel3(const TypeTables &tables, std::size_t TopIndex);
// The same over one instance's local tag rows.
ImageResult HandleUDTInstance(const TypeTables &tables, const TextTable<15> &AOIInstanceTags, std::size_t row);
// The image of the instruction-typed tag or element tagText (the tag, or
// the tag with its element's subscript, "Tag[2]"); none when the tag has
// no instance records.
std::optional<ImageResult> CalcBytesInstance(const TypeTables &tables, const TextTable<23> &AOIProps,
                                             const TextTable<15> &AOIInstanceTags, const QString &type,
                                             const QString &tagText);

// The member image writers: the TIMER, COUNTER or CONTROL, or the array,
// whose own row is row, from the rows that follow it (its dimensions from
// its own row). The LT family reads AOITags, the Instance family one
// instance's rows in AOIInstanceTags; both are the builder's one rule set.
ImageResult ImageTimerLT(const TypeTables &tables, std::size_t row);
ImageResult ImageCounterLT(const TypeTables &tables, std::size_t row);
ImageResult ImageControlLT(const TypeTables &tables, std::size_t row);
ImageResult ImageTimerArrayLT(const TypeTables &tables, std::size_t row);
ImageResult ImageCounterArrayLT(const TypeTables &tables, std::size_t row);
ImageResult ImageControlArrayLT(const TypeTables &tables, std::size_t row);
ImageResult ImageBoolArrayLT(const TypeTables &tables, std::size_t row);
ImageResult ImageRealArrayLT(const TypeTables &tables, std::size_t row);
ImageResult ImageSintArrayLT(const TypeTables &tables, std::size_t row);
ImageResult ImageIntArrayLT(const TypeTables &tables, std::size_t row);
ImageResult ImageDintArrayLT(const TypeTables &tables, std::size_t row);
ImageResult ImageTimerInstance(const TypeTables &tables, const TextTable<15> &AOIInstanceTags, std::size_t row);
ImageResult ImageCounterInstance(const TypeTables &tables, const TextTable<15> &AOIInstanceTags, std::size_t row);
ImageResult ImageControlInstance(const TypeTables &tables, const TextTable<15> &AOIInstanceTags, std::size_t row);
ImageResult ImageTimerArrayInstance(const TypeTables &tables, const TextTable<15> &AOIInstanceTags, std::size_t row);
ImageResult ImageCounterArrayInstance(const TypeTables &tables, const TextTable<15> &AOIInstanceTags,
                                      std::size_t row);
ImageResult ImageControlArrayInstance(const TypeTables &tables, const TextTable<15> &AOIInstanceTags,
                                      std::size_t row);
ImageResult ImageBoolArrayInstance(const TypeTables &tables, const TextTable<15> &AOIInstanceTags, std::size_t row);
ImageResult ImageRealArrayInstance(const TypeTables &tables, const TextTable<15> &AOIInstanceTags, std::size_t row);
ImageResult ImageSintArrayInstance(const TypeTables &tables, const TextTable<15> &AOIInstanceTags, std::size_t row);
ImageResult ImageIntArrayInstance(const TypeTables &tables, const TextTable<15> &AOIInstanceTags, std::size_t row);
ImageResult ImageDintArrayInstance(const TypeTables &tables, const TextTable<15> &AOIInstanceTags, std::size_t row);

} // namespace varnholt::aoi
