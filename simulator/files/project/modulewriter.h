#pragma once
// The Module elements of the fixed ten-slot chassis in the project file.
//
// Every value is a constant of the module kind: the file carries the fixed
// configuration with zero data, never the running I/O values, forces or the
// channel settings of the analog dialogs (those live in the I/O panel file).
// Nothing reads these elements back; other programs that open the project
// file expect them.

#include "platform/xml/xmldocument.h"
#include "simulator/files/project/xmlwrite.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace varnholt {

// A member of a decorated structure: a value, an array of values or a
// structure of further members.
struct ModuleMember {
    enum class Kind { Value, Array, Structure };
    Kind kind = Kind::Value;
    QString name;
    QString dataType;
    QString radix; // empty for BOOL: no Radix attribute
    QString value;
    QString dimensions;              // Array: "2"
    std::vector<QString> elements;   // Array: element values in index order
    std::vector<ModuleMember> members; // Structure
};

// All constants of one module element.
struct ModuleSpec {
    QString name;
    QString catalogNumber;
    QString productType;
    QString productCode;
    QString major;
    QString slot;
    QString commMethod;
    QString configSize;
    std::vector<std::uint8_t> configImage;
    QString configType;
    std::vector<ModuleMember> configMembers;
    QString connectionName;
    QString rpi;
    QString connectionType; // "Input" or "Output"
    std::vector<std::uint8_t> inputForceImage;
    QString inputType;
    std::vector<ModuleMember> inputMembers;
    std::vector<std::uint8_t> outputDataImage; // only for "Output"
    std::vector<std::uint8_t> outputForceImage;
    QString outputType;
    std::vector<ModuleMember> outputMembers;
};

// The module kinds. The slot of the two digital kinds that come twice
// follows the name: "I1_IB16" is slot 1 and any other name slot 3;
// "O2_OB16D" is slot 2 and any other name slot 4.
ModuleSpec IB16Spec(const QString &moduleName);
ModuleSpec OB16DSpec(const QString &moduleName);
ModuleSpec IG16ASpec();
ModuleSpec OG16ASpec();
ModuleSpec IF8Spec();
ModuleSpec OF4Spec();

// Appends the module's element and a CR LF to modules. A failing document
// operation is kept in the builder, and the save then writes no file, so no
// half module ever reaches a project file.
bool WriteModuleElement(XmlBuilder &out, platform::xml::Node modules, const ModuleSpec &spec);

// The whole Modules section: "Local" (the controller) and slots 1 to 8 in
// slot order, each followed by a CR LF.
void WriteModulesSection(XmlBuilder &out, platform::xml::Node modules);

} // namespace varnholt
