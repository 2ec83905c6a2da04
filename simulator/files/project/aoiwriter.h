#pragma once
// The Add-On Instruction definitions of the open project as
// AddOnInstructionDefinition elements: attributes, texts, parameters with
// plain and decorated default data, local tags, routines with their rungs
// and, in component files, what a definition depends on. The writers only
// read the tables; a value that cannot be converted is written as its
// type's default and named in the problems the caller reports.

#include "platform/xml/xmldocument.h"
#include "simulator/aoi/aoiimage.h"
#include "simulator/files/project/udtwriter.h"
#include "simulator/files/project/xmlwrite.h"
#include "simulator/state/projecttables.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace varnholt {

// Where the default images of structured local tags come from.
class LocalTagImages {
public:
    virtual ~LocalTagImages() = default;
    // The default image of the whole local tag (arrays included) whose own
    // row is row of AOITags, or why it cannot be built.
    virtual aoi::ImageResult localTagImage(const TypeTables &tables, std::size_t row) = 0;
};

// The images the definition's own rows give (aoiimage.h); with running
// tables (runningTypeTables, structuredtagwriter.h) the rows of those,
// which hold the same rows with the values they run as.
class DefinitionImages : public LocalTagImages {
public:
    aoi::ImageResult localTagImage(const TypeTables &tables, std::size_t row) override
    {
        const TypeTables &imaged = m_running ? *m_running : tables;
        return aoi::ImageBuilder(imaged).valueAt(imaged.AOITags, row);
    }
    void useRunning(const TypeTables *running) { m_running = running; }

private:
    const TypeTables *m_running = nullptr;
};

// The byte text of one atomic value as default data holds it, least
// significant byte first ("0A 00 00 00"; a REAL's bytes each followed by a
// blank; a BOOL "00" or "01"); none when the text is no value of the type.
std::optional<QString> atomicValueBytes(QStringView type, const QString &value);
// The bytes of a default its type cannot hold, kept from the file as it
// stands (the text is written back): those of the value it runs as. None
// for a value of its type and for the marks that are no value at all.
std::optional<QString> keptDefaultBytes(QStringView type, const QString &value);

struct AOIWriteContext {
    XmlBuilder &out;
    const TypeTables &tables;
    LocalTagImages &images;
    QStringList &problems; // "MyAOI, parameter Speed: ..."
    // The AOIRouts rows of the empty-rung placeholders written as ";".
    std::vector<std::size_t> emptyRungRows{};
    // The AOITags rows of atomic local tags without a Radix, written with
    // their type's default one.
    std::vector<std::size_t> defaultRadixRows{};
};

// The rung rows of routs among rows that still hold the empty-rung
// placeholder get the text ";" and the rung number "0", as the file that
// was written has them, so the table and the file agree. Returns the rows
// changed.
std::size_t StoreEmptyRungs(AOIRoutTable &routs, const std::vector<std::size_t> &rows);

// The local tag rows among rows that still have no Radix get the one the
// file was written with ("Float" for a REAL, "Decimal" for the other atomic
// types), so the local tag grids show what the file holds. Returns the rows
// changed.
[[nodiscard]] std::size_t StoreDefaultRadixes(AOITagTable &tags, const std::vector<std::size_t> &rows);

// What the definition of AOIDefns row uses, the data types first: each
// local tag's type once per local tag, in table order; then the types of its
// parameters and the instructions its routines call that no local tag
// names, once each. Its own name is never one.
[[nodiscard]] std::vector<TypeDependency> AOIDependencies(const TypeTables &tables, std::size_t row);

// The definition of AOIDefns row as one element appended to parent,
// followed by a line break; Use="Target" first when target, the
// Dependencies element only when !project.
void AOIToXML(AOIWriteContext &ctx, std::size_t row, bool target, bool project, platform::xml::Node parent);

// The LocalTags element of the definition named aoi, appended to
// definition with its line break (nothing when AOITags has no rows).
void writeLocalTags(AOIWriteContext &ctx, const QString &aoi, platform::xml::Node definition);

// The AddOnInstructionDefinitions section, appended to controller (the
// caller adds the line break after it).
void ExportAOIs(AOIWriteContext &ctx, platform::xml::Node controller);

} // namespace varnholt
