#pragma once
// Import Add-On Instruction: an instruction export file checked, its data
// types and definitions read into the import tables, and the import
// configuration window shown to merge them into the project.

#include "simulator/aoi/aoireader.h"
#include "simulator/state/projectheader.h"
#include "simulator/state/prompts/filechecks.h"
#include "simulator/state/projecttables.h"
#include "simulator/tags/typetables/udtimport.h"

#include <QString>
#include <QStringList>

#include <vector>

class QWidget;

namespace varnholt {

// What an import file said of itself besides its components: its own
// header (the open project's header is never touched), the component it
// was exported for and its owner.
struct [[nodiscard]] AOIImportLoad {
    bool ok = false;
    ProjectHeaderRecord header;
    QString importedName; // the root's TargetName, else the first type or definition read
    QString owner;        // the root's Owner
    QString path;         // the file read, which the window's log names
};

// The Import Configuration window that merges an import into the project.
class AOIImportWindow {
public:
    virtual ~AOIImportWindow() = default;
    virtual void show(const AOIImportLoad &load) = 0;
};


// The instruction reader of a data type import: a data type file exported
// with an instruction member carries the instruction as well.
class AOIFileImportReader : public AOIImportReader {
public:
    explicit AOIFileImportReader(AOIImportSizePass &sizes) : m_sizes(sizes) {}
    QString DoAOIImport(const platform::xml::Node &definitions, TypeTables &tables) override;

private:
    AOIImportSizePass &m_sizes;
};

// Reads the instruction export at path into the import tables (every one
// emptied first). A file that cannot be read, that is no instruction export,
// or whose data types or definitions cannot be taken is told to the student
// through the dialog provider (owner over the box) and gives no import.
AOIImportLoad LoadXMLAOIImport(const QString &path, TypeTables &tables, AOIImportSizePass &sizes,
                               QWidget *owner = nullptr);

// The command: asks for the file in folder and tests it with FileExists
// through fs (a failed search asks "File Error": OK searches again, Cancel
// ends the command); a name that is no file there is told; a .V5X or .L5X
// file (any letter case) is loaded, any other refused with the name
// message; a loaded file is handed to window.
void ImportAOI(TypeTables &tables, const QString &folder, AOIImportWindow &window, AOIImportSizePass &sizes,
               QWidget *owner = nullptr, const FileSystemSearch &fs = localFileSystem());

} // namespace varnholt
