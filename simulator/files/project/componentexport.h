#pragma once
// One data type or one Add-On Instruction of the open project written as a
// component file: the component with every data type and instruction it
// uses as context, each written after the components it uses, the exported
// one last. The bytes are built once in memory and the file is replaced
// atomically, so a failure never leaves a cut or half-written file.
//
// The envelope (declaration, root, Controller, context containers) is
// shared with the other component files (the trend export builds its file
// with the same functions).

#include "platform/xml/xmldocument.h"
#include "simulator/files/project/xmlwrite.h"
#include "simulator/state/projecttables.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace varnholt {

class Simulator;

// What the root element of a component file says of its content.
struct ComponentFileHeader {
    QString targetName;
    QString targetType; // "DataType", "AddOnInstructionDefinition", "Trend"
    // Instruction files only: "<Revision> <RevisionExtension>" and the
    // definition's edited date as stored.
    std::optional<QString> targetRevision;
    std::optional<QString> targetLastEdited;
    QString projectName; // the Controller's Name
    QDateTime now;       // ExportDate
    // The data type file starts its first container right after the
    // Controller start tag; the others put a line break there.
    bool lineBreakInController = true;
};

// The document of a component file being built.
struct ComponentFile {
    platform::xml::Document doc;
    platform::xml::Node root;
    platform::xml::Node controller;
};

// The document with its declaration, root element and Controller.
[[nodiscard]] ComponentFile beginComponentFile(XmlBuilder &out, const ComponentFileHeader &header);
// A context container (Use="Context") appended to controller, its content
// starting with a line break. The caller fills it, then closes it.
[[nodiscard]] platform::xml::Node openContextContainer(XmlBuilder &out, ComponentFile &file, const QString &name);
void closeContextContainer(XmlBuilder &out, ComponentFile &file);
// The finished file's bytes: byte-order mark, declaration, the document,
// CR LF after the root's end tag. Nothing when a document operation failed
// (the builder's error says which).
[[nodiscard]] std::optional<QByteArray> finishComponentFile(XmlBuilder &out, ComponentFile &file);

// The context an exported component needs, in the order the file lists it:
// header rows of UDTData and rows of AOIDefns, each once, every component
// after those it uses (members, parameters, local tags, called
// instructions), the exported component itself left out.
struct ComponentContext {
    std::vector<std::size_t> dataTypes;
    std::vector<std::size_t> instructions;
};
[[nodiscard]] ComponentContext UDTContext(const TypeTables &tables, std::size_t headerRow);
[[nodiscard]] ComponentContext AOIContext(const TypeTables &tables, std::size_t row);

struct ComponentExportInput {
    const TypeTables &tables;
    QString projectName;
    QDateTime now;
};

struct [[nodiscard]] ComponentBytes {
    QByteArray bytes;
    QString error;        // why no file can be written; empty on success
    QStringList problems; // values written as their type's default
    std::vector<std::size_t> emptyRungRows; // AOIRouts rows written as the empty rung (StoreEmptyRungs)
    std::vector<std::size_t> defaultRadixRows; // AOITags rows written with their default Radix (StoreDefaultRadixes)
    explicit operator bool() const { return error.isEmpty(); }
};

// The component file of the data type whose header row of UDTData is
// headerRow, and of the instruction of AOIDefns row.
ComponentBytes MakeUDTExport(const ComponentExportInput &input, std::size_t headerRow);
ComponentBytes MakeAOIExport(const ComponentExportInput &input, std::size_t row);

// What the student's chosen path means for a component file.
struct ComponentPathCheck {
    QString path;    // the path to write (".V5X" added to a name without extension)
    QString refusal; // the message when the path is refused; empty when accepted
    bool extensionAdded = false;
};
// A file name that contains ".V5X" or ".L5X" anywhere, in any letter case,
// is accepted ("plant.L5X.bak" too), a name without extension gets ".V5X",
// the open project's own file is refused.
[[nodiscard]] ComponentPathCheck checkComponentPath(const QString &chosen, const QString &openProjectPath);

// The file name the save dialog proposes: name + ".V5X", made one safe path
// component.
[[nodiscard]] QString proposedComponentFileName(const QString &name);

enum class ComponentExportOutcome { NotFound, Cancelled, Refused, Failed, Written };

// What every component export shares: the save dialog titled title in the
// open project's folder proposing name's file, the path checks, build()
// for the file's bytes, and one atomic write. Every refusal and failure is
// told to the student.
[[nodiscard]] ComponentExportOutcome runComponentExport(Simulator &sim, const QString &name, const QString &title,
                                                        QWidget *owner, const std::function<ComponentBytes()> &build);

// The commands: look the component up by its exact name, ask for the file
// (folder of the open project, the component's name proposed), build and
// write it. Every refusal and failure is told to the student; a component
// of another kind, or none, ends the command without a word.
[[nodiscard]] ComponentExportOutcome ExportUDT(Simulator &sim, const QString &name, QWidget *owner = nullptr,
                                               const QDateTime &now = QDateTime::currentDateTime());
[[nodiscard]] ComponentExportOutcome ExportAOI(Simulator &sim, const QString &name, QWidget *owner = nullptr,
                                               const QDateTime &now = QDateTime::currentDateTime());

} // namespace varnholt
