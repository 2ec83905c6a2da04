#pragma once
// Import Data Type: a data type component file read into the import tables
// and handed to the import configuration window, which merges it into the
// project.

#include "simulator/state/projecttables.h"

#include <QString>
#include <QStringList>

class QWidget;

namespace varnholt {

// The window that reviews an import and merges it (importedName: the type
// the file was exported for).
class UDTImportWindow {
public:
    virtual ~UDTImportWindow() = default;
    virtual void show(const QString &importedName) = 0;
};

// Stand-in until the data type import configuration window arrives: records
// the type it was shown for.
class UDTImportWindowStandIn : public UDTImportWindow {
public:
    void show(const QString &importedName) override { shown.append(importedName); }
    QStringList shown;
};

struct [[nodiscard]] UDTImportLoad {
    bool ok = false;
    QString importedName; // the file's TargetName, else its first type
};

// Reads the component file at path into UDTImpData (emptied first) and
// stores the sizes of what it holds. A file that cannot be read, that holds
// no data type export, or whose types cannot be taken is told to the
// student through the dialog provider (owner over the box) and gives no
// import. The open project's header is never touched.
UDTImportLoad LoadXMLUDTImport(const QString &path, TypeTables &tables, QWidget *owner = nullptr);

// The Import Data Type command: asks for the file in folder, loads it, and
// on success shows the import window.
void ImportUDT(TypeTables &tables, const QString &folder, UDTImportWindow &window, QWidget *owner = nullptr);

} // namespace varnholt
