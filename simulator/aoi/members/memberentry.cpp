/*
 * Decides what the entry dialogs for an instruction's parameters and local tags accept and show,
 * and carries a renamed entry through the project. The box functions change only the struct handed
 * to them and build on what it already holds, so one struct must be passed along from event to
 * event. The checks and the table lookup only read. The two renameInRungs functions alone write to
 * the Simulator, changing routine rows, program rows, element grid and aliases in place, one after
 * the other.
 */
#include "simulator/aoi/members/memberentry.h"

#include "simulator/aoi/aoiprops.h"
#include "simulator/ladder/model/operandrewrite.h"
#include "simulator/state/simulator.h"

#include <QSet>

#include <algorithm>

namespace varnholt::aoi {

namespace {

// ASCII ranges are spelled out because QChar::isLetter would also accept letters such as é, which
// filterNameKey has to turn into "_".
bool isNameChar(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_';
}

// The order matters: applyDataType and initialStyles pick by position, and index 2 here and index
// 0 in the New dialog's list are both Decimal.
const QStringList kIntegerStyles{QStringLiteral("Binary"), QStringLiteral("Octal"), QStringLiteral("Decimal"),
                                 QStringLiteral("Hex"), QStringLiteral("ASCII")};
const QStringList kNewIntegerStyles{QStringLiteral("Decimal"), QStringLiteral("Hex"), QStringLiteral("ASCII")};
// This is the one list with two entries, and applyDataType recognises it by that length.
const QStringList kRealStyles{QStringLiteral("Float"), QStringLiteral("Exponential")};

bool isInteger(const QString &t) { return t == u"SINT" || t == u"INT" || t == u"DINT" || t == u"BOOL"; }

} // namespace

QStringList usageEntries()
{
    return {QStringLiteral("Local Tag"), QStringLiteral("Input Parameter"), QStringLiteral("Output Parameter"),
            QStringLiteral("InOut Parameter")};
}

std::optional<QChar> filterNameKey(EntryDialog dialog, QChar key)
{
    const ushort code = key.unicode();
    if (code == 13)
        return std::nullopt;
    if (code == 27 || code == 8 || (code >= 35 && code <= 40) || isNameChar(key))
        return key;
    if (code == 46 && dialog == EntryDialog::New)
        return key;
    return QChar(u'_');
}

// Input and Output leave both ticks as they were. Coming from InOut, Required is still ticked, so
// Visible stays ticked and greyed until Required is cleared; coming from Local Tag, both start
// clear and open.
void applyUsage(int usage, FlagBoxes &b)
{
    switch (usage) {
    case 0:
        b.required = b.visible = false;
        b.requiredEnabled = b.visibleEnabled = false;
        break;
    case 1:
    case 2:
        b.requiredEnabled = true;
        b.visibleEnabled = !b.required;
        break;
    case 3:
        b.required = b.visible = true;
        b.requiredEnabled = b.visibleEnabled = false;
        break;
    default:
        break;
    }
}

void applyUsage(int usage, OpenConfigurationBox &box)
{
    if (usage < 0 || usage > 3)
        return;
    if (usage == 0)
        box.checked = false;
    box.enabled = false;
}

void applyRequired(int usage, FlagBoxes &b)
{
    if (usage != 1 && usage != 2)
        return;
    // A required parameter is always visible, so the tick is forced and locked. Clearing Required
    // only unlocks Visible and leaves it ticked.
    if (b.required) {
        b.visible = true;
        b.visibleEnabled = false;
    } else {
        b.visibleEnabled = true;
    }
}

StyleBox initialStyles(EntryDialog dialog)
{
    return dialog == EntryDialog::Properties ? StyleBox{kIntegerStyles, 2, true} : StyleBox{kNewIntegerStyles, 0, true};
}

// The full text is compared first, then the base before any "[". "DINT[4]" fails the first test
// and passes the second as DINT. "dint" matches neither, so the box is greyed with no style chosen
// and its entries stay as they were.
void applyDataType(EntryDialog dialog, const QString &dataType, StyleBox &box)
{
    const QStringList integers = dialog == EntryDialog::Properties ? kIntegerStyles : kNewIntegerStyles;
    if (dataType == u"REAL")
        box.entries = kRealStyles;
    else if (isInteger(dataType))
        box.entries = integers;
    const QString base = dataType.left(dataType.indexOf(u'[') < 0 ? dataType.size() : dataType.indexOf(u'['));
    if (isInteger(base)) {
        // An array of an integer type still shows the integer styles.
        if (box.entries.size() == 2)
            box.entries = integers;
        box.enabled = true;
        box.current = dialog == EntryDialog::Properties ? 2 : 0;
    } else if (base == u"REAL") {
        if (box.entries != kRealStyles)
            box.entries = kRealStyles;
        box.enabled = true;
        box.current = 0;
    } else {
        box.enabled = false;
        box.current = -1;
    }
}

// The dimensions are not judged here: "dint[4]" is looked up as "dint" and matches DINT.
bool dataTypeListed(const QStringList &catalog, const QString &dataType)
{
    const qsizetype open = dataType.indexOf(u'[');
    const QString base = open < 0 ? dataType : dataType.left(open);
    return std::any_of(catalog.begin(), catalog.end(),
                       [&base](const QString &type) { return type.compare(base, Qt::CaseInsensitive) == 0; });
}

QString dataTypeNotFoundText()
{
    return QStringLiteral("Failed to create a new tag.\nData type could not be found.");
}

CheckResult checkNewMemberName(const QString &name)
{
    const QString trimmed = name.trimmed();
    const auto letter = [](QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); };
    const auto refused = [&trimmed](const QString &reason) {
        return CheckResult{false, QStringLiteral("Failed to create a new tag. ") + reason, kTopicCreate, trimmed};
    };
    if (trimmed.isEmpty())
        return refused(QStringLiteral("Tag name is empty."));
    // Needs the empty test above it, since trimmed[0] must exist.
    if (!letter(trimmed[0]) && trimmed[0] != u'_')
        return refused(QStringLiteral("Name is invalid. First character."));
    for (QChar c : trimmed)
        if (!letter(c) && !(c >= u'0' && c <= u'9') && !QStringLiteral("_[],.").contains(c))
            return refused(QStringLiteral("Name is invalid."));
    // This also refuses a lone "_", which passes the first-character test. "_Tank" and
    // "Tank[2].Level" pass.
    if (trimmed.endsWith(u'_') || trimmed.contains(QStringLiteral("__")))
        return refused(QStringLiteral("Name is invalid."));
    return CheckResult{true, QString(), QString(), trimmed};
}

CheckResult checkChosenType(const TypeTables &types, const QString &aoi, const QString &memberName, int usage,
                            const QString &typeText)
{
    static const char *const kUsages[] = {"", "Input", "Output", "InOut"};
    TypeCheckRow row;
    row.memberName = memberName.trimmed();
    // An index outside 0 to 3 leaves the usage empty and is still judged as a parameter, because
    // only 0 takes the local tag check.
    row.usage = usage >= 0 && usage < 4 ? QString::fromLatin1(kUsages[usage]) : QString();
    row.parametersShown = true;
    row.definitionName = aoi;
    return usage == 0 ? CheckDataTypeLT(types, typeText, row) : CheckDataTypePar(types, typeText, row);
}

MemberFill FillFromTables(const TypeTables &types, const QString &aoi, const QString &name)
{
    MemberFill f;
    for (std::size_t i = 1; i < types.AOITags.size(); ++i) {
        const AOITagRow &r = types.AOITags[i];
        if (r[aoitagfield::Owner] != aoi || r[aoitagfield::Name] != name)
            continue;
        // Each match starts from a blank result, so the last matching row wins and nothing of an
        // earlier one shows through. The parameter loop below does the same, which is how a
        // parameter displaces a local tag.
        f = MemberFill{};
        f.found = f.local = true;
        f.usage = QStringLiteral("Local");
        f.description = r[aoitagfield::Description];
        f.dataType = r[aoitagfield::Dimensions].isEmpty() || r[aoitagfield::Dimensions] == u"0"
                         ? r[aoitagfield::DataType]
                         : r[aoitagfield::DataType] + u'[' + r[aoitagfield::Dimensions] + u']';
        f.style = r[aoitagfield::Radix];
        f.value = r[aoitagfield::Value];
    }
    for (std::size_t i = 1; i < types.AOIPars.size(); ++i) {
        const AOIParRow &r = types.AOIPars[i];
        if (r[parfield::Owner] != aoi || r[parfield::Name] != name)
            continue;
        f = MemberFill{};
        f.found = true;
        f.usage = r[parfield::Usage];
        f.description = r[parfield::Description];
        // Parameter dimensions may be separated by blanks: DINT with "2 3" is shown as
        // "DINT[2,3]". Local tag dimensions are put in as stored, and there "0" also means none.
        f.dataType = r[parfield::Dimensions].isEmpty()
                         ? r[parfield::DataType]
                         : r[parfield::DataType] + u'[' + QString(r[parfield::Dimensions]).replace(u' ', u',') + u']';
        f.style = r[parfield::Radix];
        f.value = r[parfield::Value];
        f.required = r[parfield::Required] == u"true";
        f.visible = r[parfield::Visible] == u"true";
    }
    return f;
}

void renameInRungs(Simulator &sim, const QString &aoi, const QString &oldName, const QString &newName)
{
    if (oldName.isEmpty() || oldName == newName)
        return;
    // A set, because an instance can have several rows in AOIProps and its operands need renaming
    // once.
    QSet<QString> instances;
    for (std::size_t i = 1; i < sim.AOIProps.size(); ++i)
        if (sim.AOIProps[i][propfield::Aoi] == aoi && !sim.AOIProps[i][propfield::Instance].isEmpty())
            instances.insert(sim.AOIProps[i][propfield::Instance]);

    // The instruction's own routines use the bare name.
    QString owner;
    for (std::size_t i = 1; i < sim.Types.AOIRouts.size(); ++i) {
        AOIRoutRow &r = sim.Types.AOIRouts[i];
        // A row with an empty owner belongs to the last owner named above it, so the owner is
        // carried down.
        if (!r[routfield::Owner].isEmpty())
            owner = r[routfield::Owner];
        if (owner == aoi && !r[routfield::RungText].isEmpty())
            r[routfield::RungText] = replaceWholeName(r[routfield::RungText], oldName, newName);
    }
    // "AOI_Mix_Tank_Logic" is Mix_Tank's, never Mix's.
    const auto ownRoutine = [&aoi](const QString &routineName) { return aoiOfRoutine(routineName) == aoi; };
    bool own = false;
    for (std::size_t i = 0; i < sim.ProgData.size(); ++i) {
        ProgRow &r = sim.ProgData[i];
        // A new program ends the previous routine's claim. This must come before the routine name
        // is read, as one row may hold both, and both before the skip of rows without rung text,
        // which can still carry names.
        if (!r[progfield::ProgName].isEmpty())
            own = false;
        if (!r[progfield::RoutName].isEmpty())
            own = ownRoutine(r[progfield::RoutName]);
        if (r[progfield::RungText].isEmpty())
            continue;
        if (own)
            r[progfield::RungText] = replaceWholeName(r[progfield::RungText], oldName, newName);
        // The operands of the instances, in every rung.
        for (const QString &instance : instances)
            if (r[progfield::RungText].contains(instance))
                r[progfield::RungText]
                    = replaceWholeName(r[progfield::RungText], instance + u'.' + oldName, instance + u'.' + newName);
    }
    // The ladder draws and scans the element grid: it takes the same
    // renames, routine by routine, as the rung texts did.
    LADSReplace(sim, oldName, newName, ownRoutine);
    for (const QString &instance : instances)
        LADSReplace(sim, instance + u'.' + oldName, instance + u'.' + newName);
    // A call makes "<instance>.<name>" an alias of the tag it passes there,
    // and a call of another instruction may pass "<instance>.<name>" on:
    // the aliases follow, or the renamed member would read its own unused
    // value while the scan runs the call on the argument.
    sim.Tags.Symbols.renameEach([&](QString &text) {
        for (const QString &instance : instances) {
            const QString from = instance + u'.' + oldName;
            // For instance Mixer1 and the old name Speed, "Mixer1.Speed", "Mixer1.Speed.PRE" and
            // "Mixer1.Speed[2]" match, while "Mixer1.Speed2" does not. The equality test comes
            // first so that the character after the prefix exists when it is read.
            if (text == from
                || (text.startsWith(from) && (text[from.size()] == u'.' || text[from.size()] == u'['))) {
                text = instance + u'.' + newName + text.mid(from.size());
                return;
            }
        }
    });
}

void renameInRungs(Simulator &sim, const QString &aoi, const std::map<QString, QString> &renames)
{
    std::vector<std::pair<QString, QString>> moves;
    for (const auto &[from, unto] : renames)
        if (!from.isEmpty() && !unto.isEmpty() && from != unto)
            moves.emplace_back(from, unto);
    // One rename cannot collide with another, so it goes straight through.
    if (moves.size() == 1) {
        renameInRungs(sim, aoi, moves.front().first, moves.front().second);
        return;
    }
    // Every old name first becomes a stand-in no tag can be named (letters
    // outside the name rule's ASCII, so still one whole name to the
    // rename), then each stand-in its new name: a reference renamed once is
    // never taken for another entry's old name.
    const auto standIn = [](std::size_t k) {
        return QStringLiteral("\u00DF\u00DF") + QString::number(k) + QStringLiteral("\u00DF");
    };
    // With Done and Speed swapped, direct renames would turn Done into Speed and then every Speed
    // into Done. Here Done becomes ßß0ß and Speed ßß1ß first.
    for (std::size_t k = 0; k < moves.size(); ++k)
        renameInRungs(sim, aoi, moves[k].first, standIn(k));
    // Starts only when no old name is left, so a new name equal to another entry's old one is not
    // renamed again.
    for (std::size_t k = 0; k < moves.size(); ++k)
        renameInRungs(sim, aoi, standIn(k), moves[k].second);
}

} // namespace varnholt::aoi
