#include "simulator/aoi/aoireaderimport.h"

#include "platform/dialogs/dialogs.h"
#include "platform/xml/xmldocument.h"
#include "simulator/state/prompts/filechecks.h"
#include "simulator/tags/typetables/componentfile.h"
#include "simulator/tags/typetables/udtreader.h"


namespace varnholt {

namespace {

using platform::xml::Node;
using platform::xml::NodeKind;

const QString kNoInstructionExport = QStringLiteral("The specified L5X file does not contain an Instruction export.");
const QString kNoDataTypeExport = QStringLiteral("The specified L5X file does not contain a Data Type export.");
const QString kNoSuchFile =
    QStringLiteral("No file of that name is there (it may have been moved or deleted): choose an existing .L5X file.");

Node firstElementChild(const Node &node)
{
    for (Node c = node.firstChild(); c; c = c.nextSibling())
        if (c.kind() == NodeKind::Element)
            return c;
    return {};
}

void tellWarnings(const QStringList &warnings, QWidget *owner)
{
    if (warnings.isEmpty())
        return;
    platform::MessageBoxRequest box;
    box.text = warnings.join(u'\n');
    box.icon = platform::MsgIcon::Information;
    box.owner = owner;
    static_cast<void>(platform::dialogs().messageBox(box));
}

void clearImportTables(TypeTables &tables)
{
    tables.UDTImpData.clear();
    tables.AOIImpDefns.clear();
    tables.AOIImpPars.clear();
    tables.AOIImpTags.clear();
    tables.AOIImpRouts.clear();
}

} // namespace

QString AOIFileImportReader::DoAOIImport(const Node &definitions, TypeTables &tables)
{
    QString name;
    const AOIReadReport report = varnholt::DoAOIImport(definitions, tables, name, m_sizes);
    return report.message();
}

AOIImportLoad LoadXMLAOIImport(const QString &path, TypeTables &tables, AOIImportSizePass &sizes, QWidget *owner)
{
    clearImportTables(tables);
    AOIImportLoad load;
    load.path = path;
    platform::xml::Document doc;
    platform::xml::LoadOptions options;
    options.keepWhitespaceText = false;
    options.normalizeLineEnds = true;
    if (const platform::xml::Status loaded = doc.load(path, options); !loaded) {
        tellImportRefusal(path, loaded.error, owner, false);
        return load;
    }
    const Node root = doc.documentElement();
    readRootHeader(load.header, root);
    load.importedName = load.header.TargetName;
    load.owner = load.header.Owner;
    const Node controller = firstElementChild(root);
    readControllerHeader(load.header, controller);
    if (!controller || load.header.TargetType != u"AddOnInstructionDefinition" || load.header.Use != u"Context") {
        tellImportRefusal(path, kNoInstructionExport, owner, true);
        return load;
    }
    QStringList warnings;
    for (Node section = controller.firstChild(); section; section = section.nextSibling()) {
        if (section.kind() != NodeKind::Element)
            continue;
        const QString upper = section.name().toUpper();
        if (upper == u"DESCRIPTION") {
            load.header.Description = section.text();
        } else if (upper == u"DATATYPES") {
            if (!isContextUse(section)) {
                clearImportTables(tables);
                tellImportRefusal(path, kNoDataTypeExport, owner, true);
                return load;
            }
            if (const UDTReadReport read = DoUDTImport(section, tables, load.importedName); !read.ok()) {
                clearImportTables(tables);
                tellImportRefusal(path, read.problems.front(), owner, false);
                return load;
            }
        } else if (upper == u"ADDONINSTRUCTIONDEFINITIONS") {
            if (!isContextUse(section)) {
                clearImportTables(tables);
                tellImportRefusal(path, kNoInstructionExport, owner, true);
                return load;
            }
            const AOIReadReport read = DoAOIImport(section, tables, load.importedName, sizes);
            if (!read) {
                clearImportTables(tables);
                tellImportRefusal(path, read.message(), owner, false);
                return load;
            }
            warnings += read.warnings;
        }
    }
    tellWarnings(warnings, owner);
    load.ok = true;
    return load;
}

void ImportAOI(TypeTables &tables, const QString &folder, AOIImportWindow &window, AOIImportSizePass &sizes,
               QWidget *owner, const FileSystemSearch &fs)
{
    const std::optional<QString> chosen = chooseComponentFile(QStringLiteral("Import Instruction"), folder, owner);
    if (!chosen)
        return;
    if (chosen->isEmpty())
        return;
    // The file test as FileExists makes it: a search that fails asks "File
    // Error" (OK searches again, Cancel ends the command); a name nothing
    // answers to is told.
    for (;;) {
        const FileSearch found = fs.search(*chosen, false);
        if (!found.failed) {
            if (found.found)
                break;
            tellImportRefusal(*chosen, kNoSuchFile, owner, false);
            return;
        }
        if (platform::MsgBox(QStringLiteral("File Error"), platform::MsgButtons::OKCancel, platform::MsgIcon::Exclamation,
                             QStringLiteral("File Error"))
            != platform::MsgAnswer::OK)
            return;
    }
    if (!isImportFileName(*chosen)) {
        // Refused for its name, whatever it holds: the box says so.
        tellImportNameRefusal(*chosen, owner);
        return;
    }
    const AOIImportLoad load = LoadXMLAOIImport(*chosen, tables, sizes, owner);
    if (load.ok)
        window.show(load);
}

} // namespace varnholt
