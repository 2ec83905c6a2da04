#include "simulator/aoi/newaoi.h"

#include "platform/ipc/sharedword.h"
#include "simulator/aoi/aoiimage.h"
#include "simulator/ladder/model/aoicalls.h"
#include "simulator/ladder/model/ladderload.h"
#include "simulator/ladder/model/routinetables.h"
#include "simulator/state/progfields.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/names/namerules.h"

#include <QSysInfo>

#include <algorithm>

namespace varnholt {

namespace {

bool isPlainLetter(QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }
bool isPlainDigit(QChar c) { return c >= u'0' && c <= u'9'; }

bool equalsIgnoringCase(const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

} // namespace

AOIParRow systemParameter(const QString &aoi, bool in)
{
    AOIParRow row{};
    row[parfield::Owner] = aoi;
    row[parfield::Name] = in ? u"EnableIn"_qs : u"EnableOut"_qs;
    row[parfield::DataType] = QStringLiteral("BOOL");
    row[parfield::Description] = in ? kEnableInText : kEnableOutText;
    row[parfield::Radix] = QStringLiteral("Decimal");
    row[parfield::Required] = QStringLiteral("false");
    row[parfield::Usage] = in ? u"Input"_qs : u"Output"_qs;
    row[parfield::Visible] = QStringLiteral("false");
    row[parfield::Value] = in ? u"1"_qs : u"0"_qs;
    return row;
}

std::optional<QChar> newAOINameKey(QChar typed)
{
    if (typed == u'\r' || typed == u'\n')
        return std::nullopt;
    if (typed == u'\b' || isPlainLetter(typed) || isPlainDigit(typed) || typed == u'_')
        return typed;
    return QChar(u'_');
}

bool revisionKeyPasses(QChar typed) { return typed == u'\b' || isPlainDigit(typed); }

int revisionNumber(const QString &text)
{
    const QString digits = text.trimmed();
    if (digits.isEmpty())
        return 0;
    bool ok = false;
    const qint64 n = digits.toLongLong(&ok);
    if (!ok) // a number too long for any box counts as the largest
        return std::all_of(digits.begin(), digits.end(), isPlainDigit) ? kMaxAOIRevision : 0;
    return int(std::clamp<qint64>(n, 0, kMaxAOIRevision));
}

QString revisionStepped(const QString &text, int step)
{
    const int n = revisionNumber(text);
    if (step > 0 && n < kMaxAOIRevision)
        return QString::number(n + 1);
    if (step < 0 && n > 0)
        return QString::number(n - 1);
    return text.isEmpty() ? QStringLiteral("0") : text;
}

QString NewAOINameProblem(const QString &rawName, const TypeTables &tables)
{
    const QString name = rawName.trimmed();
    const QString failed = QStringLiteral("Failed to create the instruction.\r\n");
    if (name.isEmpty() || !(isPlainLetter(name.front()) || name.front() == u'_'))
        return failed + QStringLiteral("Name is invalid.");
    for (QChar c : name)
        if (!isPlainLetter(c) && !isPlainDigit(c) && c != u'_')
            return QStringLiteral("Error in member. Name is invalid. Only letters, numbers, and underscores.");
    if (name.endsWith(u'_'))
        return QStringLiteral("Unable to modify data type. Name is invalid. Can't end with an underscore.");
    if (name.contains(QStringLiteral("__")))
        return QStringLiteral("Unable to modify data type. Name is invalid. Can't have 2 consecutive underscores.");
    // The routine record is named after the instruction, so the name obeys
    // the length of the routine dialogs' names.
    if (name.size() > kMaxNameLength)
        return failed + nameRuleText(NameRule::TooLong, QString());
    auto taken = [&name](const auto &table) {
        for (std::size_t i = 1; i < table.size(); ++i)
            if (!table[i][table.kKeyField].isEmpty() && equalsIgnoringCase(table[i][table.kKeyField], name))
                return true;
        return false;
    };
    if (taken(tables.AOIDefns) || taken(tables.UDTData))
        return QStringLiteral("Failed to create instruction ") + name
               + QStringLiteral(".\r\nThe name must be a unique instruction or data type name.");
    return QString();
}

QString AOIStampDate(const QDateTime &now)
{
    // The tables keep every created and edited date in one form, the one a
    // date read in another pattern takes too: the seconds, then ".266Z".
    return now.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + QStringLiteral(".266Z");
}

QString AOIStampAuthor()
{
    // The user the editor's Apply stamps too: the login name when the
    // environment does not give one.
    QString computer = qEnvironmentVariable("COMPUTERNAME");
    if (computer.isEmpty())
        computer = QSysInfo::machineHostName();
    QString user = qEnvironmentVariable("USERNAME");
    if (user.isEmpty())
        user = platform::ipc::currentUserName();
    return computer + u'\\' + user;
}

void StampAOIDefinition(AOIDefnRow &row, const QString &date, const QString &author, bool created)
{
    if (created) {
        row[defnfield::CreatedDate] = date;
        row[defnfield::CreatedBy] = author;
    }
    row[defnfield::EditedDate] = date;
    row[defnfield::EditedBy] = author;
}

void SortAOIDefns(AOIDefnTable &table, std::size_t first, std::size_t last)
{
    if (first >= last || last >= table.size())
        return;
    std::stable_sort(
        table.begin() + std::ptrdiff_t(first), table.begin() + std::ptrdiff_t(last) + 1,
        [](const AOIDefnRow &a, const AOIDefnRow &b) { return a[defnfield::Name].compare(b[defnfield::Name]) < 0; });
}

std::optional<std::size_t> AOIRoutinePlace(const TextTable<18> &progData, const QString &program,
                                           const QString &routine)
{
    using namespace progfield;
    std::size_t start = progData.size();
    for (std::size_t i = 0; i < progData.size(); ++i)
        if (!progData[i][ProgName].isEmpty() && equalsIgnoringCase(progData[i][ProgName], program)) {
            start = i;
            break;
        }
    if (start == progData.size())
        return std::nullopt;
    std::size_t end = start; // the block's last row
    while (end + 1 < progData.size() && progData[end + 1][ProgName].isEmpty())
        ++end;
    if (end > start && end + 1 == progData.size() && progData[end][ProgName].isEmpty()
        && progData[end][RungNumber].isEmpty() && progData[end][RoutName].isEmpty())
        --end; // the spare row that ends the table belongs to no block
    for (std::size_t i = start + 1; i <= end; ++i) {
        const QString &name = progData[i][RoutName];
        if (!name.isEmpty() && name.compare(routine, Qt::CaseInsensitive) > 0)
            return i;
    }
    return end + 1;
}

NewAOIOutcome CreateNewAOI(Simulator &sim, const NewAOIForm &form, const QString &date, const QString &author,
                           const NewAOIHooks &hooks)
{
    NewAOIOutcome outcome;
    const QString name = form.name.trimmed();
    outcome.message = NewAOINameProblem(name, sim.Types);
    if (!outcome.message.isEmpty())
        return outcome;
    const QString routine = QStringLiteral("AOI_") + name + QStringLiteral("_Logic");
    // The place of the routine record first: without a host program nothing
    // is added, so no definition stands without its routine.
    const std::optional<std::size_t> place = AOIRoutinePlace(sim.ProgData, LookUpPN4(sim), routine);
    if (!place) {
        outcome.message = QStringLiteral("Failed to create the instruction.\r\nThe project has no program to hold "
                                         "its Logic routine.");
        return outcome;
    }

    TypeTables &t = sim.Types;
    AOIDefnRow defn{};
    defn[defnfield::Name] = name;
    defn[defnfield::Revision] = form.major + u'.' + form.minor;
    defn[defnfield::RevisionExtension] = form.extension;
    defn[defnfield::Vendor] = form.vendor;
    StampAOIDefinition(defn, date, author, true);
    defn[defnfield::Description] = QString(form.description).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    defn[defnfield::RevisionNote] = form.revisionNote;
    t.AOIDefns.appendRows({defn});
    SortAOIDefns(t.AOIDefns, 1, t.AOIDefns.dataEnd() - 1);
    for (std::size_t i = 1; i < t.AOIDefns.dataEnd(); ++i)
        if (t.AOIDefns[i][defnfield::Name] == name)
            outcome.AOIIndex = i;

    AOIRoutRow header{};
    header[routfield::Owner] = name;
    header[routfield::Name] = name + QStringLiteral("_Logic");
    header[routfield::Type] = QStringLiteral("RLL");
    header[routfield::RungCount] = QStringLiteral("1");
    AOIRoutRow rung{};
    rung[routfield::RungText] = QStringLiteral(";");
    rung[routfield::RungType] = QStringLiteral("N");
    rung[routfield::RungNumber] = QStringLiteral("0");
    t.AOIRouts.appendRows({header, rung});
    t.AOIPars.appendRows({systemParameter(name, true), systemParameter(name, false)});
    // The size of what the instruction holds from the start (EnableIn and
    // EnableOut), so the organizer's quick view shows it before any Apply.
    t.AOIDefns[outcome.AOIIndex][defnfield::ByteSize] = aoi::CalcBytesAOI(t, name).sizeText();

    using namespace progfield;
    ProgRow routineRow{};
    routineRow[RoutName] = routine;
    routineRow[RoutType] = QStringLiteral("RLL");
    routineRow[RungCount] = QStringLiteral("1");
    ProgRow rungRow{};
    rungRow[RungText] = QStringLiteral(";");
    rungRow[RungType] = QStringLiteral("N");
    rungRow[RungNumber] = QStringLiteral("0");
    sim.ProgData.insert(sim.ProgData.begin() + std::ptrdiff_t(*place), {routineRow, rungRow});
    ++sim.Routines.MaxRoutNo;
    sim.FileChgd = true;

    // The element grid and the routine numbers from ProgData, before the
    // organizer lists them and the routine opens by its number.
    LoadLADS(sim);
    if (hooks.refreshOrganizer)
        hooks.refreshOrganizer();
    if (form.openRoutine) {
        OrganizerPick &pick = sim.Routines.Organizer;
        pick.LatestRout = routine;
        pick.CurrentRout = RoutNo4Name(sim, pick.CurrentProg, routine);
        sim.Routines.RoutNo = pick.CurrentRout;
        if (hooks.openRoutine)
            hooks.openRoutine();
        MakeAOIList(sim, int(outcome.AOIIndex));
    }
    if (hooks.openDefinition)
        hooks.openDefinition(name, form.openDefinition);
    outcome.created = true;
    outcome.message.clear();
    return outcome;
}

} // namespace varnholt
