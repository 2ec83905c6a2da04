#pragma once
// The data of a tag of a user-defined data type for the project file: the
// tag and every row beneath it read from the tag database (or, when the
// database holds none, built from the type's definition with its default
// values), the raw data image of those records, and the staged parameter
// rows of an instruction-typed tag with the members of their structure
// types.
//
// The image is built by the one instruction image builder (aoiimage.h): the
// loaded records are its third row source beside the definition's rows and
// an instance's records, so a tag of a data type is packed exactly as the
// same type is inside an instruction, and a file read back gives the same
// bytes. Everything is returned as a value; an image built for the state
// also leaves the rows it was built from in the state's ImagedRows, for the
// table dumps.

#include "platform/db/database.h"
#include "simulator/aoi/aoiimage.h"
#include "simulator/state/imagedrows.h"
#include "simulator/state/projecttables.h"

#include <QString>

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

namespace varnholt::aoi {

// How deep a record lies, as the staged rows of instruction instances mark
// their nested structures too: the text order is the depth order, the
// empty marker first.
inline constexpr char kDepthMarker[] = "UDTMember";
// The depth a marker gives a staged row or record: "UDTMember" 0 (a tag's
// own row in a program), "UDTMember2" 1 ...; nullopt for no marker of depth.
[[nodiscard]] std::optional<int> markerDepth(const QString &marker);

// One loaded row: the tag (or the element or member loaded), or a row
// beneath it.
struct UDTTagRecord {
    QString name;        // the last component of the row's path ("Speed", "PRE", "Arr[3]")
    QString dims;        // the element count of an array ("10", "2,3"); empty for a single value
    QString type;        // the data type without its dimensions
    QString style;       // display radix
    QString subscript;   // an element row's subscript ("[3]"); empty otherwise
    QString value;
    QString forceMask;
    QString description;
    QString scope;       // the tag's own record only: its program, or the controller's mark
    QString marker;      // the depth marker
    int depth = 0;       // 0 the loaded tag itself, 1 the rows directly beneath it, ...
};

struct [[nodiscard]] UDTTagData {
    std::vector<UDTTagRecord> records; // the tag first, then the rows beneath it, depth first
    QString error;                     // why the tag could not be loaded; empty when loaded

    [[nodiscard]] bool ok() const { return error.isEmpty(); }
    // Loaded with something to image: the tag's own record at least.
    [[nodiscard]] bool hasData() const { return ok() && !records.empty(); }
};

// The tag, element or member tagText of the user-defined type typeName (no
// dimensions) in scope (a program name or the controller's mark), with every
// row beneath it from Table00 to Table04, depth first, each parent's rows
// in the order they were stored; bit rows of integers are left out. When
// the database holds no row of tagText in that scope, the records come from
// the type's definition (udtTagDataFromDefinitions). A database failure or
// more rows than a tag may have gives no records and the reason.
UDTTagData LoadTagFromDB(platform::db::Database &db, const TypeTables &types, const QString &TagText,
                         const QString &TypeName, const QString &scope);

// The loaded records as UDTTagData rows (udttagfield), from row 0, then one
// empty row.
[[nodiscard]] TextTable<14> udtTagDataRows(const UDTTagData &data);

// The texts of LoadTagFromDB's lookups, for the check that each finds its
// rows by path or parent, never by reading a scope.
QStringList UDTTagDataStatementTexts();

// The records of a tag of typeName with its type's default values: the tag,
// each member, an array member's element records, and beneath a TIMER,
// COUNTER, CONTROL, instruction or data type value the records of its
// members. No records when typeName is no data type of the project.
UDTTagData udtTagDataFromDefinitions(const TypeTables &types, const QString &TagText, const QString &TypeName);

// The raw data image of the loaded tag (its first record), its size being
// the byte count; no image and the member at fault when a value has no
// bytes of its type, an array's records hold fewer elements than it has, or
// a type is unknown.
ImageResult HandleUDTTag(const TypeTables &types, const UDTTagData &data);

// The member writers over the loaded records: the TIMER, COUNTER or CONTROL,
// or the array, whose own record is record p, from the records beneath it
// (members taken by name, elements in order, the element count from the
// record's own dimensions).
ImageResult ImageTimerTag(const TypeTables &types, const UDTTagData &data, std::size_t p);
ImageResult ImageCounterTag(const TypeTables &types, const UDTTagData &data, std::size_t p);
ImageResult ImageControlTag(const TypeTables &types, const UDTTagData &data, std::size_t p);
ImageResult ImageBoolArrayTag(const TypeTables &types, const UDTTagData &data, std::size_t p);
ImageResult ImageSintArrayTag(const TypeTables &types, const UDTTagData &data, std::size_t p);
ImageResult ImageIntArrayTag(const TypeTables &types, const UDTTagData &data, std::size_t p);
ImageResult ImageDintArrayTag(const TypeTables &types, const UDTTagData &data, std::size_t p);
ImageResult ImageRealArrayTag(const TypeTables &types, const UDTTagData &data, std::size_t p);
ImageResult ImageTimerArrayTag(const TypeTables &types, const UDTTagData &data, std::size_t p);
ImageResult ImageCounterArrayTag(const TypeTables &types, const UDTTagData &data, std::size_t p);
ImageResult ImageControlArrayTag(const TypeTables &types, const UDTTagData &data, std::size_t p);

// The parameter rows of one instruction instance staged for the project
// file (AOIPars row shape), each structure row followed by the members of
// its type.
struct [[nodiscard]] UDTParData {
    std::vector<AOIParRow> rows;
    QString error;
};
// The staged rows as the UDTParData table: from row 0, then one empty row.
[[nodiscard]] TextTable<23> udtParDataRows(const UDTParData &data);

// The current value of a tag path (LookUpVal in the program).
using ValueLookup = std::function<QString(const QString &path)>;

// The rows of AOIProps from StartRow on that belong to the same instance
// tag: every row but those without a type and the InOut ones; behind a
// structure row marked one to four levels deep the members of its data type
// (their values looked up as instance.parameter.member) and, unless the next
// row lies a level deeper, the local tags of its instruction. A value
// written in a radix, copied or looked up, is given in decimal: the row's
// radix keeps the student's style.
UDTParData FillUDTParData(const TypeTables &types, const TextTable<23> &AOIProps, std::size_t StartRow,
                          const ValueLookup &lookUp);

// The image of a tag or element for the project file, with the rows the
// structured tags writer writes its members from: the loaded records of a
// tag of a user-defined type, or the staged parameter rows of a tag of an
// instruction type.
struct [[nodiscard]] UDTInstanceImage {
    ImageResult image;
    UDTTagData tagData; // the records the image was built from (UDTTagData)
    UDTParData parData; // the instance's staged parameter rows (UDTParData)
};
// With kept, the loaded records replace kept->UDTTagData (only the empty
// row when none could be loaded).
UDTInstanceImage CalcBytesInstance(platform::db::Database &db, const TypeTables &types, const QString &scope,
                                   const QString &type, const QString &tagText, ImagedRows *kept = nullptr);

// The image of the tag or element tagText of the instruction aoi from its
// instance records, with its parameter rows staged by FillUDTParData from
// the instance's first row that is no InOut parameter (a member looked up
// through lookUp). Nullopt when the tag has no instance records, and then
// kept is left as it was; otherwise the staged rows replace
// kept->UDTParData.
std::optional<UDTInstanceImage> CalcBytesInstance(ImageBuilder &builder, const InstanceRecords &records,
                                                  const TypeTables &types, const QString &aoi,
                                                  const QString &tagText, const ValueLookup &lookUp,
                                                  ImagedRows *kept = nullptr);

} // namespace varnholt::aoi
