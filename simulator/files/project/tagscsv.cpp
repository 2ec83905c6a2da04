/*
 * Turns the tags of one scope into a tag CSV file in four stages: collect rows, lay them out as
 * text, encode the text as single bytes, write the bytes. ExportTagsCSV drives them and settles
 * the path first, so that a cancelled dialog or a refused name costs no query. Rows come from the
 * type tables for an instruction and from the tag database for the controller or a program, and
 * from there on both take the same path. The target is not touched until the whole byte array
 * stands in memory, so a failed query leaves an existing file as it was.
 */
#include "simulator/files/project/tagscsv.h"

#include "platform/db/database.h"
#include "platform/dialogs/dialogs.h"
#include "platform/paths/atomicfile.h"
#include "platform/paths/paths.h"
#include "simulator/files/project/projectwriter.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/definition/reservednames.h"

#include <QDir>
#include <QFileInfo>

#include <array>

namespace varnholt {

namespace {

namespace par {
// Column positions in a row of AOIPars. The numbers have gaps because the export does not read
// columns 4 and 8.
constexpr std::size_t Owner = 0, Name = 1, DataType = 2, Description = 3, Radix = 5, Required = 6, Usage = 7,
                      Visible = 9;
}
namespace ltag {
// Column positions in a row of AOITags. The two tables are laid out differently, so the sets must
// not be mixed: the name is column 1 for a parameter and column 3 here.
constexpr std::size_t Owner = 0, Name = 3, DataType = 4, Dimensions = 5, Radix = 6, Description = 7;
}

// Makes one CSV field: a "b" becomes "a ""b""", and an empty value becomes a pair of quotes.
// Commas and line breaks inside the value then stay part of the field.
QString quoted(const QString &value)
{
    // The inner quotes are doubled before the outer pair is added; the other way round the outer
    // pair would be doubled too.
    QString doubled = value;
    doubled.replace(u'"', u"\"\""_qs);
    return u'"' + doubled + u'"';
}

// The characters of 0x80 to 0x9F; 0 where the code page has none.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

} // namespace

// Encodes one UTF-16 unit at a time and gives one byte for each character. The list unmapped is
// added to, not cleared, so the caller passes an empty one to learn about this text alone.
QByteArray toWindows1252(const QString &text, QStringList &unmapped)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // In these two ranges the code point is the byte, as with U+00E9, which becomes E9. The
        // range 0x80 to 0x9F is left out because the code page holds other characters there than
        // Unicode does.
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            bytes += char(c);
            continue;
        }
        // The position in kHigh gives the byte: 0x20AC stands at 0 and becomes 0x80, 0x2122 stands
        // at 25 and becomes 0x99.
        int found = -1;
        for (int k = 0; k < int(kHigh.size()); ++k)
            if (kHigh[std::size_t(k)] != 0 && kHigh[std::size_t(k)] == c)
                found = k;
        if (found >= 0) {
            bytes += char(0x80 + found);
            continue;
        }
        // A character outside the basic plane is one "?" for both halves.
        QString character(text[i]);
        // The increment inside the append steps over the low half, so the loop does not meet it
        // again. A half without its partner is reported on its own.
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            character += text[++i];
        if (!unmapped.contains(character))
            unmapped << character;
        bytes += '?';
    }
    return bytes;
}

// A failed query is told by a filled error; empty rows with an empty error mean a scope without
// tags to export. The instruction branch asks no database and so leaves error empty.
TagsCSVRows tagsCSVRows(Simulator &sim, const TagsCSVScope &scope)
{
    TagsCSVRows out;
    if (scope.kind == TagsCSVScope::Kind::Instruction) {
        const TypeTables &t = sim.Types;
        // Both instruction loops start at 1, so row 0 of either table is not exported.
        for (std::size_t i = 1; i < t.AOIPars.size(); ++i) {
            const AOIParRow &p = t.AOIPars[i];
            if (p[par::Owner] != scope.name || p[par::Name] == u"EnableIn" || p[par::Name] == u"EnableOut")
                continue;
            // The radix brings its own comma, so a parameter without one leaves no stray
            // separator. With Decimal the attributes begin "(RADIX := Decimal, Usage := ", without
            // a radix "(Usage := ".
            const QString radix = p[par::Radix].isEmpty() ? QString() : u"RADIX := "_qs + p[par::Radix] + u", "_qs;
            out.rows.push_back({u"TAG"_qs, scope.name + u":AOI"_qs, p[par::Name], p[par::Description],
                                p[par::DataType], {},
                                u"("_qs + radix + u"Usage := "_qs + p[par::Usage] + u", Required := "_qs +
                                    p[par::Required] + u", Visible := "_qs + p[par::Visible] + u")"_qs});
        }
        for (std::size_t i = 1; i < t.AOITags.size(); ++i) {
            const AOITagRow &l = t.AOITags[i];
            if (l[ltag::Owner] != scope.name)
                continue;
            // The dimensions are held apart from the type and joined here: DINT with dimensions 10
            // is written as DINT[10].
            const QString dims = l[ltag::Dimensions].isEmpty() ? QString() : u'[' + l[ltag::Dimensions] + u']';
            out.rows.push_back({u"TAG"_qs, scope.name + u":AOI"_qs, l[ltag::Name], l[ltag::Description],
                                l[ltag::DataType] + dims, {},
                                l[ltag::Radix].isEmpty() ? u"(Usage := Local)"_qs
                                                         : u"(RADIX := "_qs + l[ltag::Radix] + u", Usage := Local)"_qs});
        }
        return out;
    }
    // The tags stand in the order the table holds them (the file's order,
    // then each tag as it was made), never sorted by name.
    static const QString kQuery = QStringLiteral(
        "SELECT Tagname, Description0, DataType0, AliasFor0, Style0 FROM Table00 WHERE ProgName0 = ?1 "
        "ORDER BY rowid");
    // Controller tags are stored under kControllerScope, but their SCOPE column in the file stays
    // empty, hence the second test of this flag when the row is built.
    const bool controller = scope.kind == TagsCSVScope::Kind::Controller;
    const platform::db::Rows rows = sim.conn.query(kQuery, {controller ? kControllerScope : scope.name});
    if (!rows) {
        out.error = QStringLiteral("The tag database did not answer: ") + rows.status.error;
        return out;
    }
    for (const platform::db::Row &row : rows.rows) {
        const QString name = row[u"Tagname"];
        // Reserved names are passing states of the tag views; written out, they would come back as
        // real tags on an import.
        if (name.isEmpty() || isReservedTagName(name))
            continue;
        const QString alias = row[u"AliasFor0"];
        const QString style = row[u"Style0"];
        // Data type and specifier exclude each other: a base tag gives its type and an empty
        // specifier, an alias gives its target as specifier and no type of its own.
        out.rows.push_back({alias.isEmpty() ? u"TAG"_qs : u"ALIAS"_qs, controller ? QString() : scope.name, name,
                            row[u"Description0"], alias.isEmpty() ? row[u"DataType0"] : QString(), alias,
                            style.isEmpty() ? QString() : u"(RADIX := "_qs + style + u')'});
    }
    return out;
}

// Pure layout with no access to the simulator: the same rows, owner and time give the same text.
QString tagsCSVText(const std::vector<TagsCSVRow> &rows, const QString &owner, const QDateTime &now)
{
    // The first comma parts the two names: "Jo, Plant 2" gives the owner "Jo" and the company
    // "Plant 2". Without a comma the whole text serves as both.
    const qsizetype comma = owner.indexOf(u',');
    const QString ownerText = comma < 0 ? owner : owner.left(comma);
    const QString company = comma < 0 ? owner : owner.mid(comma + 1).trimmed();
    const QString crlf = u"\r\n"_qs;
    QString text;
    text += u"remark,\"CSV-Import-Export\""_qs + crlf;
    text += u"remark,\"Date = "_qs + projectDateText(now) + u'"' + crlf;
    text += u"remark,\"Version = REZuzer 5000 v17.00\""_qs + crlf;
    // Owner and company are free text and may hold quotes, so they go through quoted; the fixed
    // remarks carry their quotes literally.
    text += u"remark,"_qs + quoted(u"Owner = "_qs + ownerText) + crlf;
    text += u"remark,"_qs + quoted(u"Company = "_qs + company) + crlf;
    text += u"0.3"_qs + crlf;
    text += u"TYPE,SCOPE,NAME,DESCRIPTION,DATATYPE,SPECIFIER,ATTRIBUTES"_qs + crlf;
    // Type, scope and name go out bare, so they must hold no comma, quote or line break. The other
    // four fields may.
    for (const TagsCSVRow &r : rows)
        text += r.type + u',' + r.scope + u',' + r.name + u',' + quoted(r.description) + u',' + quoted(r.dataType) +
                u',' + quoted(r.specifier) + u',' + quoted(r.attributes) + crlf;
    return text;
}

// Cancelled means the user backed out, Failed means the reason has already been shown, so a caller
// need not report either again.
TagsCSVOutcome ExportTagsCSV(Simulator &sim, const TagsCSVScope &scope, QWidget *owner,
                             const std::function<QDateTime()> &clock)
{
    auto tell = [owner](const QString &text, platform::MsgIcon icon = platform::MsgIcon::Exclamation) {
        platform::MessageBoxRequest box;
        box.text = text;
        box.icon = icon;
        box.owner = owner;
        platform::dialogs().messageBox(box);
    };
    const bool controller = scope.kind == TagsCSVScope::Kind::Controller;
    // For the project Mixer and the program Main this proposes Mixer-Main-Tags.CSV.
    QString proposed = sim.ProjectName + (controller ? u"-Controller-Tags.CSV"_qs : u"-"_qs + scope.name + u"-Tags.CSV"_qs);
    // A project or program name may hold characters a file name cannot; the dialog then opens with
    // an empty name.
    if (!platform::paths::isSafeFileName(proposed))
        proposed.clear();
    platform::FileDialogRequest request;
    request.title = QStringLiteral("Export");
    request.filters = {QStringLiteral("Varnholt Import/Export File (*.CSV)|*.CSV")};
    request.defaultExtension = QStringLiteral("CSV");
    request.initialFolder = sim.FilePathAlone;
    request.fileName = proposed;
    request.owner = owner;
    // A tag file replaced without a word would lose what it held: the
    // dialog asks first, as it does for every other export.
    request.overwritePrompt = true;
    const std::optional<platform::FileDialogResult> answer = platform::dialogs().saveFile(request);
    if (!answer)
        return TagsCSVOutcome::Cancelled;
    QString path = answer->path;
    // A name typed without a dot gets the extension here. The dialog asked about "tags", not
    // "tags.CSV", so replacing the longer name needs a question of its own. A name such as tags.v1
    // has a dot and is kept.
    if (!QFileInfo(path).fileName().contains(u'.')) {
        path += u".CSV"_qs;
        if (QFileInfo::exists(path)) {
            platform::MessageBoxRequest box;
            box.text = QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(QFileInfo(path).fileName());
            box.buttons = platform::MsgButtons::YesNo;
            box.icon = platform::MsgIcon::Exclamation;
            box.owner = owner;
            if (platform::dialogs().messageBox(box) != platform::MsgAnswer::Yes)
                return TagsCSVOutcome::Cancelled;
        }
    }
    // The tag file would replace the project itself. The test stands after the extension is added,
    // because the final path is what counts, and is skipped while the project has no path.
    if (!sim.ProjFilePath.isEmpty() &&
        QFileInfo(path).absoluteFilePath() == QFileInfo(sim.ProjFilePath).absoluteFilePath()) {
        tell(QStringLiteral("%1 is the open project. Please choose another name for the tag file.")
                 .arg(QFileInfo(path).fileName()));
        return TagsCSVOutcome::Failed;
    }
    const TagsCSVRows rows = tagsCSVRows(sim, scope);
    if (!rows.error.isEmpty()) {
        tell(QStringLiteral("%1 was not saved.\n%2").arg(QDir::toNativeSeparators(path), rows.error));
        return TagsCSVOutcome::Failed;
    }
    QStringList unmapped;
    // The clock is called here, after the dialogs and the query.
    const QByteArray bytes = toWindows1252(tagsCSVText(rows.rows, sim.ProjectHeader.Owner, clock()), unmapped);
    if (const platform::paths::WriteStatus written = platform::paths::writeFileAtomically(path, bytes); !written) {
        tell(QStringLiteral("%1 was not saved.\n%2").arg(QDir::toNativeSeparators(path), written.error));
        return TagsCSVOutcome::Failed;
    }
    // Reached after a successful write, so the simulator does not hear of a file that was not
    // saved.
    sim.fileSaved(path);
    // Replaced characters do not make the export fail: the file stands, and the outcome is still
    // Written.
    if (!unmapped.isEmpty())
        tell(QStringLiteral("%1 was saved; these characters cannot be written in it and were written as \"?\": %2")
                 .arg(QFileInfo(path).fileName(), unmapped.join(u' ')),
             platform::MsgIcon::Information);
    return TagsCSVOutcome::Written;
}

} // namespace varnholt
