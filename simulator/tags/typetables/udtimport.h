#pragma once
// Import Data Type: a data type component file read into the import tables
// and handed to the import configuration window, which merges it into the
// project.

#include "platform/xml/xmldocument.h"
#include "simulator/state/projecttables.h"

#include <QString>
#include <QStringList>

class QWidget;

namespace varnholt {

// The window that reviews an import and merges it (importedName: the type
// the file was exported for; fileName: the file, which its log names;
// owner: the Owner of the file's root, which the tag export names next).
class UDTImportWindow {
public:
    virtual ~UDTImportWindow() = default;
    virtual void show(const QString &importedName, const QString &fileName, const QString &owner) = 0;
};

// The reader of an import file's AddOnInstructionDefinitions into the
// instruction import tables (AOIImpDefns, AOIImpPars, AOIImpTags,
// AOIImpRouts). A data type file exported with an instruction member carries
// the instruction as well. Returns why the definitions could not be taken,
// empty when they were read.
class AOIImportReader {
public:
    virtual ~AOIImportReader() = default;
    virtual QString DoAOIImport(const platform::xml::Node &definitions, TypeTables &tables) = 0;
};

// Reads no instructions: for an import of data types alone, where the
// instruction import tables stay as the import emptied them and an
// instruction member of an imported type is sized "??". The organizer's
// Import Data Type passes the instruction reader itself.
class AOIImportReaderStandIn : public AOIImportReader {
public:
    QString DoAOIImport(const platform::xml::Node &, TypeTables &) override
    {
        ++calls;
        return QString();
    }
    int calls = 0;
};

struct [[nodiscard]] UDTImportLoad {
    bool ok = false;
    QString importedName; // the file's TargetName, else its first type
    QString owner;        // the root's Owner
};

// Reads the component file at path into UDTImpData (emptied first) and
// stores the sizes of what it holds. A file that cannot be read, that holds
// no data type export, or whose types cannot be taken is told to the
// student through the dialog provider (owner over the box) and gives no
// import. The open project's header is never touched.
// Every import table is emptied first, so nothing of an earlier import
// stays. The AddOnInstructionDefinitions go to aoiReader.
UDTImportLoad LoadXMLUDTImport(const QString &path, TypeTables &tables, AOIImportReader &aoiReader,
                               QWidget *owner = nullptr);
UDTImportLoad LoadXMLUDTImport(const QString &path, TypeTables &tables, QWidget *owner = nullptr);

// The Import Data Type command: asks for the file in folder, loads it, and
// on success shows the import window.
void ImportUDT(TypeTables &tables, const QString &folder, UDTImportWindow &window, QWidget *owner = nullptr);
// The same with the instruction reader for the file's definitions.
void ImportUDT(TypeTables &tables, const QString &folder, UDTImportWindow &window, AOIImportReader &aoiReader,
               QWidget *owner = nullptr);

} // namespace varnholt
