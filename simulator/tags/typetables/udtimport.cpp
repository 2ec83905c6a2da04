/*
 * Turns a data type component file into rows of the import tables, with sizes stored, and hands
 * the result to the import window. ImportUDT settles which file is meant and passes it to
 * LoadXMLUDTImport, which checks the root and controller and then gives each known section to its
 * reader. The shorter overloads differ only in supplying a reader that takes no instructions.
 * Refusals are told where they are found, so callers need only look at ok.
 */
#include "simulator/tags/typetables/udtimport.h"

#include "platform/xml/xmldocument.h"
#include "simulator/tags/typetables/componentfile.h"
#include "simulator/tags/typetables/typesizes.h"
#include "simulator/tags/typetables/udtreader.h"

#include <QFileInfo>

namespace varnholt {

namespace {

using platform::xml::Node;

const QString kNoDataTypeExport = QStringLiteral("The specified L5X file does not contain a Data Type export.");

} // namespace

UDTImportLoad LoadXMLUDTImport(const QString &path, TypeTables &tables, QWidget *owner)
{
    AOIImportReaderStandIn noInstructions;
    return LoadXMLUDTImport(path, tables, noInstructions, owner);
}

UDTImportLoad LoadXMLUDTImport(const QString &path, TypeTables &tables, AOIImportReader &aoiReader, QWidget *owner)
{
    tables.UDTImpData.clear();
    tables.AOIImpDefns.clear();
    tables.AOIImpPars.clear();
    tables.AOIImpTags.clear();
    tables.AOIImpRouts.clear();
    platform::xml::Document doc;
    if (const platform::xml::Status loaded = doc.load(path); !loaded) {
        tellImportRefusal(path, loaded.error, owner, false);
        return {};
    }
    const Node root = doc.documentElement();
    // A root without child elements gives a null Node here, which the next check refuses, so
    // front() is never called on an empty list.
    const Node controller = root ? root.elements().empty() ? Node() : root.elements().front() : Node();
    if (root.attribute(u"TargetType") != u"DataType" || !controller || controller.attribute(u"Use") != u"Context") {
        tellImportRefusal(path, kNoDataTypeExport, owner, true);
        return {};
    }
    UDTImportLoad load{true, root.attribute(u"TargetName"), root.attribute(u"Owner")};
    // Sections are taken in file order and matched whatever their case; those with other names are
    // passed over.
    for (const Node &section : controller.elements()) {
        const QString upper = section.name().toUpper();
        if (upper == u"ADDONINSTRUCTIONDEFINITIONS") {
            if (const QString refused = aoiReader.DoAOIImport(section, tables); !refused.isEmpty()) {
                tellImportRefusal(path, refused, owner, false);
                return {};
            }
            continue;
        }
        if (upper != u"DATATYPES")
            continue;
        if (!isContextUse(section)) {
            tellImportRefusal(path, kNoDataTypeExport, owner, true);
            return {};
        }
        if (const UDTReadReport read = DoUDTImport(section, tables, load.importedName); !read.ok()) {
            tellImportRefusal(path, read.problems.front(), owner, false);
            return {};
        }
    }
    CalcUDTImportDataBytes(tables);
    return load;
}

void ImportUDT(TypeTables &tables, const QString &folder, UDTImportWindow &window, QWidget *owner)
{
    AOIImportReaderStandIn noInstructions;
    ImportUDT(tables, folder, window, noInstructions, owner);
}

void ImportUDT(TypeTables &tables, const QString &folder, UDTImportWindow &window, AOIImportReader &aoiReader,
               QWidget *owner)
{
    const std::optional<QString> chosen = chooseComponentFile(QStringLiteral("Import Data Type"), folder, owner);
    if (!chosen)
        return;
    // A folder is no file whatever its name.
    const QFileInfo file(*chosen);
    if (!file.isFile())
        return;
    // Checked before loading, since LoadXMLUDTImport empties the import tables first; a file
    // refused for its name leaves them as they were.
    if (!isImportFileName(*chosen)) {
        // A text project, which the dialog also offers, or any other file
        // is refused for its name, whatever it holds: the box says so.
        tellImportNameRefusal(*chosen, owner);
        return;
    }
    const UDTImportLoad load = LoadXMLUDTImport(*chosen, tables, aoiReader, owner);
    if (load.ok)
        window.show(load.importedName, *chosen, load.owner);
}

} // namespace varnholt
