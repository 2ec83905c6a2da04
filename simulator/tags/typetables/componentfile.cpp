/*
 * Turns the attributes of an import file's elements into project header fields and handles the
 * dialogs around choosing or refusing such a file. Two tables pair attribute names with
 * ProjectHeaderRecord fields, and one template walks either table, so the root and controller
 * readers differ only in the table they pass. Dates go through l5xDate on the way. The functions
 * keep no state between calls, and the dialogs all go through platform::dialogs().
 */
#include "simulator/tags/typetables/componentfile.h"
#include "platform/dialogs/helptopics.h"

#include "platform/dialogs/dialogs.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLocale>

namespace varnholt {

namespace {

using platform::xml::Node;

// One attribute and the header field it fills, held as a pointer to member so that a new attribute
// needs a table row and no code. Rows that leave isDate out have their text copied unchanged.
struct HeaderField {
    const char16_t *name;
    QString ProjectHeaderRecord::*field;
    bool isDate = false;
};

// ExportDate is not marked as a date, so it is stored exactly as the file spells it.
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
void readHeaderFields(ProjectHeaderRecord &header, const Node &node, const HeaderField (&fields)[N])
{
    // Names must match in exact letter case. A field whose attribute is absent keeps the value it
    // had, so a reused record is not cleared here.
    for (const auto &[name, value] : node.attributes())
        for (const HeaderField &f : fields)
            if (name == QStringView(f.name))
                header.*f.field = f.isDate ? l5xDate(value) : value;
}

} // namespace

QString l5xDate(const QString &text)
{
    // The C locale keeps day and month names English whatever the student's system language is;
    // reading and writing both depend on it.
    const QLocale c = QLocale::c();
    static const QString kFormat = QStringLiteral("ddd MMM dd HH:mm:ss yyyy");
    QDateTime when = c.toDateTime(text, kFormat);
    if (!when.isValid())
        when = QDateTime::fromString(text, Qt::ISODate);
    // Both accepted forms end up in one spelling: "2026-12-17T22:13:14" becomes "Thu Dec 17
    // 22:13:14 2026". Empty text parses as neither and comes back empty.
    return when.isValid() ? c.toString(when, kFormat) : text;
}

void readRootHeader(ProjectHeaderRecord &header, const Node &root)
{
    readHeaderFields(header, root, kRootFields);
}

void readControllerHeader(ProjectHeaderRecord &header, const Node &controller)
{
    readHeaderFields(header, controller, kControllerFields);
}

bool isContextUse(const Node &section)
{
    // The first attribute spelled Use in any case decides. Its value is compared exactly, so
    // "context" gives false.
    for (const auto &[name, value] : section.attributes())
        if (name.toUpper() == u"USE")
            return value == u"Context";
    return true;
}

void tellImportRefusal(const QString &path, const QString &reason, QWidget *owner, bool targetType)
{
    platform::MessageBoxRequest box;
    box.text = QStringLiteral("Failed to import file '") + QFileInfo(path).fileName() + QStringLiteral("'.\r\n") + reason;
    box.icon = platform::MsgIcon::Exclamation;
    box.owner = owner;
    // Only a mismatch of file kind sets a Help page; for other refusals the request keeps its
    // default help fields.
    if (targetType) {
        box.helpFile = QString(platform::help::kRU5000);
        box.helpTopic = platform::help::kTargetTypeMismatch.page;
    }
    // The result is dropped because nothing here depends on how the box was closed.
    static_cast<void>(platform::dialogs().messageBox(box));
}

bool isImportFileName(const QString &path)
{
    // Taking the file name first keeps a folder from counting: "parts.L5X/valve.txt" is tested as
    // "VALVE.TXT" and fails.
    const QString name = QFileInfo(path).fileName().toUpper();
    return name.contains(QStringLiteral(".V5X")) || name.contains(QStringLiteral(".L5X"));
}

void tellImportNameRefusal(const QString &path, QWidget *owner)
{
    platform::MessageBoxRequest box;
    box.text = QStringLiteral("Failed to import file '") + QFileInfo(path).fileName() +
               QStringLiteral("'.\r\nIts name holds neither .L5X nor .V5X, and only such files are read for import: "
                              "give the file a name that ends in .L5X and import it again.");
    box.icon = platform::MsgIcon::Exclamation;
    box.owner = owner;
    box.helpFile = QString(platform::help::kRU5000);
    box.helpTopic = platform::help::kImportFileName.page;
    static_cast<void>(platform::dialogs().messageBox(box));
}

std::optional<QString> chooseComponentFile(const QString &title, const QString &folder, QWidget *owner)
{
    platform::FileDialogRequest request;
    request.title = title;
    request.filters = {QStringLiteral("Ladder Circuits|*.V5X;*.RSL;*.L5X")};
    request.defaultExtension = QStringLiteral("V5X");
    request.initialFolder = folder;
    request.owner = owner;
    // The path is returned untested. The filter also lists .RSL, which isImportFileName does not
    // look for, so a caller that needs that rule has to apply it to the result.
    const std::optional<platform::FileDialogResult> chosen = platform::dialogs().openFile(request);
    if (!chosen)
        return std::nullopt;
    return chosen->path;
}

} // namespace varnholt
