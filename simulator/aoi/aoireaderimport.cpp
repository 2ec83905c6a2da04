#include "simulator/aoi/aoireaderimport.h"

#include "platform/dialogs/dialogs.h"
#include "platform/xml/xmldocument.h"
#include "simulator/typetables/udtreader.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLocale>

namespace varnholt {

namespace {

using platform::xml::Node;
using platform::xml::NodeKind;

const QString kNoInstructionExport = QStringLiteral("The specified L5X file does not contain an Instruction export.");
const QString kNoDataTypeExport = QStringLiteral("The specified L5X file does not contain a Data Type export.");

// targetType: the refusal of a file of another kind, whose Help explains
// the mismatch.
void tell(const QString &path, const QString &reason, QWidget *owner, bool targetType)
{
    platform::MessageBoxRequest box;
    box.text = QStringLiteral("Failed to import file '") + QFileInfo(path).fileName() + QStringLiteral("'.\r\n") + reason;
    box.icon = platform::MsgIcon::Exclamation;
    box.owner = owner;
    if (targetType) {
        box.helpFile = QStringLiteral("ru5000.chm");
        box.helpTopic = QStringLiteral("ru5000/Error_-_target_type_mismatch.htm");
    }
    static_cast<void>(platform::dialogs().messageBox(box));
}

// The Controller's dates as the project header keeps them.
QString headerDate(const QString &text)
{
    const QLocale c = QLocale::c();
    static const QString kFormat = QStringLiteral("ddd MMM dd HH:mm:ss yyyy");
    QDateTime when = c.toDateTime(text, kFormat);
    if (!when.isValid())
        when = QDateTime::fromString(text, Qt::ISODate);
    return when.isValid() ? c.toString(when, kFormat) : text;
}

struct HeaderField {
    const char16_t *name;
    QString ProjectHeaderRecord::*field;
    bool isDate = false;
};

const HeaderField kRootFields[] = {
    {u"SchemaRevision", &ProjectHeaderRecord::SchemaRevision},
    {u"SoftwareRevision", &ProjectHeaderRecord::SoftwareRevision},
    {u"TargetName", &ProjectHeaderRecord::TargetName},
    {u"TargetType", &ProjectHeaderRecord::TargetType},
    {u"ContainsContext", &ProjectHeaderRecord::ContainsContext},
    {u"Owner", &ProjectHeaderRecord::Owner},
    {u"ExportDate", &ProjectHeaderRecord::ExportDate},
    {u"ExportOptions", &ProjectHeaderRecord::ExportOptions},
};

const HeaderField kControllerFields[] = {
    {u"Use", &ProjectHeaderRecord::Use},
    {u"Name", &ProjectHeaderRecord::Name},
    {u"ProcessorType", &ProjectHeaderRecord::ProcessorType},
    {u"MajorRev", &ProjectHeaderRecord::MajorRev},
    {u"MinorRev", &ProjectHeaderRecord::MinorRev},
    {u"TimeSlice", &ProjectHeaderRecord::TimeSlice},
    {u"ShareUnusedTimeSlice", &ProjectHeaderRecord::ShareUnusedTimeSlice},
    {u"ProjectCreationDate", &ProjectHeaderRecord::ProjectCreationDate, true},
    {u"LastModifiedDate", &ProjectHeaderRecord::LastModifiedDate, true},
    {u"SFCExecutionControl", &ProjectHeaderRecord::SFCExecutionControl},
    {u"SFCRestartPosition", &ProjectHeaderRecord::SFCRestartPosition},
    {u"SFCLastScan", &ProjectHeaderRecord::SFCLastScan},
    {u"CommPath", &ProjectHeaderRecord::CommPath},
    {u"ProjectSN", &ProjectHeaderRecord::ProjectSN},
    {u"MatchProjectToController", &ProjectHeaderRecord::MatchProjectToController},
    {u"InhibitAutomaticFirmwareUpdate", &ProjectHeaderRecord::InhibitAutomaticFirmwareUpdate},
};

template <std::size_t N>
void readHeader(ProjectHeaderRecord &header, const Node &node, const HeaderField (&fields)[N])
{
    for (const auto &[name, value] : node.attributes())
        for (const HeaderField &f : fields)
            if (name == QStringView(f.name))
                header.*f.field = f.isDate ? headerDate(value) : value;
}

Node firstElementChild(const Node &node)
{
    for (Node c = node.firstChild(); c; c = c.nextSibling())
        if (c.kind() == NodeKind::Element)
            return c;
    return {};
}

// The section's Use attribute (its name in any case) is "Context" or absent.
bool isContextUse(const Node &node)
{
    for (const auto &[name, value] : node.attributes())
        if (name.toUpper() == u"USE")
            return value == u"Context";
    return true;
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
    platform::xml::Document doc;
    platform::xml::LoadOptions options;
    options.keepWhitespaceText = false;
    options.normalizeLineEnds = true;
    if (const platform::xml::Status loaded = doc.load(path, options); !loaded) {
        tell(path, loaded.error, owner, false);
        return load;
    }
    const Node root = doc.documentElement();
    readHeader(load.header, root, kRootFields);
    load.importedName = load.header.TargetName;
    load.owner = load.header.Owner;
    const Node controller = firstElementChild(root);
    readHeader(load.header, controller, kControllerFields);
    if (!controller || load.header.TargetType != u"AddOnInstructionDefinition" || load.header.Use != u"Context") {
        tell(path, kNoInstructionExport, owner, true);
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
                tell(path, kNoDataTypeExport, owner, true);
                return load;
            }
            if (const UDTReadReport read = DoUDTImport(section, tables, load.importedName); !read.ok()) {
                clearImportTables(tables);
                tell(path, read.problems.front(), owner, false);
                return load;
            }
        } else if (upper == u"ADDONINSTRUCTIONDEFINITIONS") {
            if (!isContextUse(section)) {
                clearImportTables(tables);
                tell(path, kNoInstructionExport, owner, true);
                return load;
            }
            const AOIReadReport read = DoAOIImport(section, tables, load.importedName, sizes);
            if (!read) {
                clearImportTables(tables);
                tell(path, read.message(), owner, false);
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
               QWidget *owner)
{
    platform::FileDialogRequest request;
    request.title = QStringLiteral("Import Instruction");
    request.filters = {QStringLiteral("Ladder Circuits|*.V5X;*.RSL;*.L5X")};
    request.defaultExtension = QStringLiteral("V5X");
    request.initialFolder = folder;
    request.owner = owner;
    const std::optional<platform::FileDialogResult> chosen = platform::dialogs().openFile(request);
    if (!chosen)
        return;
    const QFileInfo file(chosen->path);
    if (!file.isFile())
        return;
    const QString suffix = file.suffix().toUpper();
    if (suffix != u"V5X" && suffix != u"L5X") {
        // A text project or any other file holds no instruction export.
        tell(chosen->path, kNoInstructionExport, owner, true);
        return;
    }
    const AOIImportLoad load = LoadXMLAOIImport(chosen->path, tables, sizes, owner);
    if (load.ok)
        window.show(load);
}

} // namespace varnholt
