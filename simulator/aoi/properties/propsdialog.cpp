/*
 * Backs the properties dialog of one instruction call on a rung. openingFor looks up the instance
 * and refreshes the current values in its records; PrepareAOI takes that result and has fill build
 * the name, description and grid from it. While values are typed, marks on the grid rows and
 * ValuesChanged record what is unsaved, and Apply then renames, stores the description and writes
 * the marked rows, in that order. Two kinds of instance are handled throughout: a tag in the tag
 * database, and a local tag of an instruction, whose values live in the definition or in one
 * chosen instance.
 */
#include "simulator/aoi/properties/propsdialog.h"
#include "platform/dialogs/helptopics.h"

#include "platform/dialogs/dialogs.h"
#include "simulator/aoi/aoiprops.h"
#include "simulator/aoi/checkrefusal.h"
#include "simulator/aoi/aoivalues.h"
#include "simulator/aoi/aoivaluescore.h"
#include "simulator/aoi/instancerecordsync.h"
#include "simulator/tags/tagedits/tagrename.h"
#include "simulator/ladder/model/aoicalls.h"
#include "simulator/ladder/model/callarguments.h"
#include "simulator/ladder/model/operandrewrite.h"
#include "simulator/ladder/model/routinetables.h"
#include "simulator/tags/tagedits/monitoredit.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/db/lookups.h"
#include "simulator/tags/definition/tagexists.h"
#include "simulator/tags/names/namerules.h"
#include "simulator/tags/values/ladderhooks.h"
#include "simulator/tags/values/valueaccess.h"

namespace varnholt::aoi::props {

namespace {

// Besides broken name rules, this topic goes with the collected failure boxes of Apply and
// saveInstructionDefaults; the range topic belongs to CheckDefaultPar alone.
const QString kNameTopic = platform::help::kFailedToModifyTagProperties.page;
const QString kRangeTopic = platform::help::kFailedToSetTagDataType.page;

QString withoutControllerMark(QString text)
{
    cutControllerSuffix(text);
    return text.trimmed();
}

// The instance name in a row of the instance tables after a rename: the
// name itself, or the name followed by an element subscript or a member.
bool renamedIn(QString &text, const QString &oldName, const QString &newName, bool membersToo)
{
    // Matching the separator as well keeps longer names apart: renaming Pump to Motor turns
    // "Pump[2]" into "Motor[2]" but leaves "Pump2" alone. "Pump.Speed" follows only with
    // membersToo, which renameInstance sets for the Path field and not for the Instance fields.
    // The comparison is case-sensitive.
    if (text == oldName || text.startsWith(oldName + u'[') || (membersToo && text.startsWith(oldName + u'.'))) {
        text = newName + text.mid(oldName.size());
        return true;
    }
    return false;
}

// Only picks the wording of the range refusal in CheckDefaultPar; the range itself is tested by
// valueInType.
bool isIntegerType(const QString &type) { return type == u"SINT" || type == u"INT" || type == u"DINT"; }

// The value of operand as the logic of the instruction that declares the
// local instance shows it: the current value in the data context's
// instance, else the definition's default; "?" when it has none.
QString localValue(Simulator &sim, const PropsOpening &o, const QString &operand)
{
    // The empty context is what selects the definition, so o.context must be settled before the
    // first call; localOpening sets it ahead of its loop for this reason.
    const AOIValue v = o.context.isEmpty() ? defaultValue(sim.Types, o.localOf, operand)
                                           : instanceValue(sim, o.localOf, o.context, operand, QString());
    return v ? v.text : QStringLiteral("?");
}

// A call in the logic of an instruction names one of its local tags: the
// local tag's own row of AOITags, or 0.
std::size_t localTagRow(const Simulator &sim, const QString &outer, const QString &name)
{
    // Row 0 is never examined, which frees index 0 to mean "not found". The owner has to match
    // too, because two instructions may each have a local tag of the same name.
    const auto &tags = sim.Types.AOITags;
    for (std::size_t i = 1; i < tags.size(); ++i)
        if (tags[i][aoitagfield::Owner] == outer && tags[i][aoitagfield::Name] == name)
            return i;
    return 0;
}

bool isInstruction(const Simulator &sim, const QString &name)
{
    const auto &defns = sim.Types.AOIDefns;
    for (std::size_t i = 1; i < defns.size(); ++i)
        if (!name.isEmpty() && defns[i][defnfield::Name] == name)
            return true;
    return false;
}

// Builds the opening for a call inside an instruction's own logic. The tag must be a local tag of
// outer and its data type must itself be a defined instruction; a local DINT, for example, gives
// nullopt. The scope stays empty, and the non-empty localOf is what makes local() true for the
// rest of the dialog.
std::optional<PropsOpening> localOpening(Simulator &sim, const QString &outer, const QString &instanceTag, int rung)
{
    const QString name = withoutControllerMark(instanceTag);
    const std::size_t at = localTagRow(sim, outer, name);
    if (at == 0 || !isInstruction(sim, sim.Types.AOITags[at][aoitagfield::DataType]))
        return std::nullopt;
    PropsOpening o;
    o.NameComingIn = name;
    o.AOIType = sim.Types.AOITags[at][aoitagfield::DataType];
    o.RungNoWithAOI = rung;
    o.localOf = outer;
    // The data context the routine shows: one call's instance, or the
    // definition.
    if (const AOICallRecord *call = selectedContextCall(sim))
        o.context = call->TagName;
    // The nested instance's records are filed under the local tag's name.
    for (std::size_t i = 1; i < sim.AOIProps.size(); ++i) {
        // Only the Current field is refreshed, and only in rows that match both name and
        // instruction, since local tags of different instructions can share a name. Rows without a
        // member name are passed over because no operand could be formed from them.
        TextRow<23> &row = sim.AOIProps[i];
        if (row[propfield::Instance] == name && row[aoi::propfield::Aoi] == o.AOIType
            && !row[aoi::propfield::Member].isEmpty())
            row[propfield::Current] = localValue(sim, o, name + u'.' + row[aoi::propfield::Member]);
    }
    return o;
}

} // namespace

// Decides which of the two kinds of opening applies. The routine on show settles it: when
// aoiOfRoutine names an instruction, the instance is looked up among that instruction's local
// tags, otherwise in the tag database.
std::optional<PropsOpening> openingFor(Simulator &sim, const QString &instanceTag, int rung)
{
    if (sim.ScanningIsOn)
        return std::nullopt;
    const QString outer = aoiOfRoutine(RoutName4No(sim, sim.Routines.ProgNo, sim.Routines.RoutNo));
    if (!outer.isEmpty())
        return localOpening(sim, outer, instanceTag, rung);
    // The instance is found as the call's operand finds it: the routine's
    // program first, then the controller.
    const TagRowHit hit = findTagRow(sim.conn, instanceTag, operandScope(sim));
    // A failed lookup, a missing tag and a hit at another level than 0 all end the same way, with
    // no opening and with the records untouched.
    if (!hit.status || !hit.found || hit.level != 0)
        return std::nullopt;
    PropsOpening o;
    // The controller suffix is cut only after the lookup, which gets the operand as written. From
    // here on the scope field says where the tag lives, so the bare name is enough.
    o.NameComingIn = withoutControllerMark(instanceTag);
    // Drops an array subscript from the type: "Valve[4]" gives "Valve", the name the definitions
    // are filed under.
    o.AOIType = hit.row[u"DataType"].section(u'[', 0, 0).trimmed();
    o.scope = hit.row[u"Scope"];
    o.RungNoWithAOI = rung;
    for (std::size_t i = 1; i < sim.AOIProps.size(); ++i) {
        TextRow<23> &row = sim.AOIProps[i];
        if (row[propfield::Instance] == o.NameComingIn && !row[aoi::propfield::Member].isEmpty())
            row[propfield::Current] = LookUpVal(sim, o.NameComingIn + u'.' + row[aoi::propfield::Member]);
    }
    return o;
}

KeyClass classifyValueKey(int keyAscii)
{
    // These codes are tested before the letters and digits because one number can be a key or a
    // character: 46 is also "." and 35 to 40 are also "#" to "(". A "." therefore reaches the
    // text, but typing it alone does not count as a change.
    if (keyAscii == 8 || keyAscii == 16 || keyAscii == 17 || keyAscii == 18 || (keyAscii >= 35 && keyAscii <= 40)
        || keyAscii == 46)
        return KeyClass::PassThrough;
    const bool letterOrDigit = (keyAscii >= 'A' && keyAscii <= 'Z') || (keyAscii >= 'a' && keyAscii <= 'z')
                               || (keyAscii >= '0' && keyAscii <= '9') || keyAscii == '_';
    // The minus sign is the only way to type a negative value, so it is taken
    // as a digit is; the plus sign is never needed ("1.5e3" is "1.5e+3").
    return letterOrDigit || keyAscii == '-' ? KeyClass::Accepted : KeyClass::Refused;
}

GridCharClass classifyGridChar(int keyAscii)
{
    switch (keyAscii) {
    case 8:
    case 16:
    case 17:
    case 18:
    case 46: return GridCharClass::PassOn;
    case 27: return GridCharClass::Escape;
    case 13: return GridCharClass::Enter;
    case 9: return GridCharClass::Tab;
    default: break;
    }
    // The same range that classifyValueKey passes through. Keep the two functions in step, with
    // one difference to remember: "-" is accepted inside the value entry but swallowed here, so it
    // cannot open an editor.
    if (keyAscii >= 35 && keyAscii <= 40)
        return GridCharClass::PassOn;
    const bool letterOrDigit = (keyAscii >= 'A' && keyAscii <= 'Z') || (keyAscii >= 'a' && keyAscii <= 'z')
                               || (keyAscii >= '0' && keyAscii <= '9') || keyAscii == '_';
    return letterOrDigit ? GridCharClass::StartsValue : GridCharClass::Swallowed;
}

// Applies the typing rules to a whole text at once. " -12.5 " gives "-12.5", while "1,5" and
// "1.5e+3" give nothing because "," and "+" are refused keys. One bad character rejects the whole
// paste; nothing is filtered out.
std::optional<QString> pastedValueText(const QString &clipboard)
{
    const QString text = clipboard.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    // The test for codes below 32 is needed on its own: 8, 16, 17 and 18 count as editing keys in
    // classifyValueKey and would otherwise pass as characters inside the pasted text.
    for (const QChar c : text)
        if (c.unicode() < 32 || classifyValueKey(c.unicode()) == KeyClass::Refused)
            return std::nullopt;
    return text;
}

// UseDefnDefaults is bound by reference to the simulator's field, so a choice made here outlives
// the dialog object. The simulator must outlive the dialog, as m_sim is a reference as well.
AOIPropsDialog::AOIPropsDialog(Simulator &sim) : UseDefnDefaults(sim.AOIPropsDefnDefaults), m_sim(sim) {}

void AOIPropsDialog::PrepareAOI(const PropsOpening &o)
{
    opening = o;
    // A new opening has nothing typed; the choice of defaults stays as the
    // last Insert button left it.
    ValuesChanged = false;
    applyEnabled = false;
    fill();
}

// Rebuilds everything shown from opening and UseDefnDefaults, so both must be set before the call.
// Typed names, descriptions and values are replaced, but ValuesChanged and applyEnabled are left
// to the caller; PrepareAOI clears them itself.
void AOIPropsDialog::fill()
{
    txtName = opening.NameComingIn;
    description.clear();
    // A description is taken from the first source that applies: the local tag's row, the tag
    // database, or, when the database gives no usable hit, the staged tag data. It stays empty if
    // none of them has the tag.
    if (opening.local()) {
        if (const std::size_t at = localTagRow(m_sim, opening.localOf, opening.NameComingIn))
            description = m_sim.Types.AOITags[at][aoitagfield::Description];
    } else if (const TagRowHit hit = findTagRow(m_sim.conn, opening.NameComingIn, opening.scope);
               hit.status && hit.found && hit.level == 0) {
        description = hit.row[u"Description"];
    } else {
        for (const TagDataRecord &r : m_sim.TagStaging.TagData)
            if (r.DataType == opening.AOIType && r.Name == opening.NameComingIn)
                description = r.Description;
    }
    // Existing CR LF pairs are first reduced to LF so the second replacement cannot double the CR:
    // "a\r\nb" would otherwise become "a\r\r\nb". The copy kept next has the same form, so an
    // untouched description compares equal in pending and Apply.
    description.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\n', QStringLiteral("\r\n"));
    m_loadedDescription = description;

    FillSource source;
    source.props = &m_sim.AOIProps;
    source.pars = &m_sim.Types.AOIPars;
    Simulator *sim = &m_sim;
    // The grid reads values through this function, so it need not know which kind of instance it
    // shows. Local operands go through the data context, the others through the tag lookup.
    if (opening.local()) {
        const PropsOpening o = opening;
        source.lookUp = [sim, o](const QString &path) { return localValue(*sim, o, path); };
    } else {
        source.lookUp = [sim](const QString &path) { return LookUpVal(*sim, path); };
    }
    grid.FillParamGrid(source, opening.AOIType, opening.NameComingIn, UseDefnDefaults);
    if (UseDefnDefaults)
        markDefaultsPending(source);
    highlight.filled();
    columns = ColumnLayout();
    sort = SortState{};
    grid.SortParamGrid(sort);
    sortByNameTicked = false;
    page = PropsPage::Parameters;
}

void AOIPropsDialog::insertInstructionDefaults()
{
    // The choice has to be stored before fill, which reads it to decide between instance values
    // and defaults.
    UseDefnDefaults = false;
    fill();
}

void AOIPropsDialog::insertDefinitionDefaults()
{
    UseDefnDefaults = true;
    fill();
}

// Finds the defaults on show that Apply has to write although nobody typed them. If the definition
// says 10 and the instance holds 7, the row is marked; if both say 10, it is not.
void AOIPropsDialog::markDefaultsPending(const FillSource &source)
{
    // The same fill without the defaults gives what the instance holds.
    ParamGrid held;
    held.FillParamGrid(source, opening.AOIType, opening.NameComingIn, false);
    for (int r = 1; r <= grid.lastRow(); ++r) {
        PropRow &row = grid.row(r);
        if (!row.isParameter() || !row.editable || row.value.isEmpty())
            continue;
        // Rows are paired by name, not by position, so the result does not depend on both grids
        // having the same order. The values are compared as text, so "1" and "1.0" count as
        // different.
        for (int h = 1; h <= held.lastRow(); ++h) {
            const PropRow &instance = held.row(h);
            if (instance.isParameter() && instance.trimmedName() == row.trimmedName() && instance.value != row.value)
                row.defaultPending = true;
        }
    }
}

bool AOIPropsDialog::saveInstructionDefaults()
{
    // Passing false writes every editable parameter row that has a value, typed or not. In that
    // mode the changed marks are kept, so a later Apply writes the typed rows again. The name and
    // description are not touched.
    QStringList failures;
    const bool ok = WriteParamValues(false, failures);
    showValuesOnRungs();
    if (!failures.isEmpty())
        refuse(QStringLiteral("Failed to modify the properties for the tag '%1'.\r\n%2")
                   .arg(opening.NameComingIn, failures.join(QStringLiteral("\r\n"))),
               kNameTopic);
    return ok;
}

void AOIPropsDialog::sortByName(bool byName)
{
    sortByNameTicked = byName;
    // Sets the order outright, whatever it was before, whereas sortColumn lets nextSortOrder work
    // out the new order from the present one.
    sort = byName ? SortState{col::SortKey, 1} : SortState{col::FillOrder, 3};
    grid.SortParamGrid(sort);
}

void AOIPropsDialog::sortColumn(int column)
{
    highlight.ClearParHighlight();
    ParamGrid::nextSortOrder(sort, column);
    grid.SortParamGrid(sort);
}

// Checks from the cheapest rule to the database query and returns at the first broken one, so
// "9__" is reported for its first character only. The message quotes the instance's present name,
// not the typed one.
std::optional<QString> AOIPropsDialog::nameRefusal(const QString &raw) const
{
    const QString name = raw.trimmed();
    const QString head = QStringLiteral("Failed to modify the properties for the tag '") + opening.NameComingIn
                         + QStringLiteral("'. Tag name is invalid.");
    // Spelled out so that only ASCII counts: QChar's own letter test would also let accented and
    // non-Latin letters through.
    static const QString kLetters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    static const QString kDigits = QStringLiteral("0123456789");
    if (name.isEmpty())
        return head;
    if (!kLetters.contains(name[0]) && name[0] != u'_')
        return head + QStringLiteral(" First character.");
    for (QChar c : name)
        if (!kLetters.contains(c) && !kDigits.contains(c) && c != u'_')
            return head + QStringLiteral(" Only letters, numbers, and underscores.");
    if (name.endsWith(u'_'))
        return head + QStringLiteral(" Can't end with an underscore.");
    if (name.contains(QStringLiteral("__")))
        return head + QStringLiteral(" Can't have 2 consecutive underscores.");
    // The tag database, the rungs and the project file take names of at
    // most 40 characters, and names are unique within a scope.
    if (name.size() > kMaxNameLength)
        return head + QStringLiteral(" More than %1 characters.").arg(kMaxNameLength);
    // The query is skipped when the name differs only in case, as from "pump" to "Pump", because
    // the tag would then collide with itself. Local tags are skipped too; Apply refuses any change
    // to their names.
    if (!opening.local() && name.compare(opening.NameComingIn, Qt::CaseInsensitive) != 0) {
        const ExistsAnswer taken = TagExistsInScope(m_sim.conn, name, opening.scope);
        if (!taken.status)
            return QStringLiteral("Failed to modify the properties for the tag '") + opening.NameComingIn
                   + QStringLiteral("'. The tag names could not be read: ") + taken.status.error;
        if (taken.exists)
            return head + QStringLiteral(" A tag named '%1' already exists.").arg(name);
    }
    return std::nullopt;
}

bool AOIPropsDialog::CheckTagTab()
{
    // The trimmed text is written back to txtName, so the name that passes the check is exactly
    // the one Apply compares and hands to the rename.
    txtName = txtName.trimmed();
    if (const std::optional<QString> why = nameRefusal(txtName)) {
        refuse(*why, kNameTopic);
        return false;
    }
    return true;
}

void AOIPropsDialog::refuse(const QString &text, const QString &topic) const
{
    showCheckRefusal(text, topic, m_owner);
}

// The database goes first: until RenTag succeeds, no record is touched, so a failed rename leaves
// the records and opening on the old name.
bool AOIPropsDialog::renameInstance(const QString &newName, QStringList &failures)
{
    const QString oldName = opening.NameComingIn;
    const ExistsAnswer there = TagExistsInScope(m_sim.conn, oldName, opening.scope);
    if (!there.status || !there.exists) {
        failures << QStringLiteral("The tag could not be renamed: it is no longer in the tag database.");
        return false;
    }
    const platform::db::Status s = RenTag(m_sim, opening.scope, oldName, newName);
    if (!s) {
        failures << QStringLiteral("The tag could not be renamed: ") + s.error;
        return false;
    }
    // The instance's records follow the tag, so the next opening finds its rows.
    for (std::size_t i = 1; i < m_sim.AOIProps.size(); ++i)
        (void)renamedIn(m_sim.AOIProps[i][propfield::Instance], oldName, newName, false);
    for (std::size_t i = 1; i < m_sim.AOIInstanceTags.size(); ++i) {
        (void)renamedIn(m_sim.AOIInstanceTags[i][aoi::instfield::Instance], oldName, newName, false);
        (void)renamedIn(m_sim.AOIInstanceTags[i][aoi::instfield::Path], oldName, newName, true);
    }
    for (TagDataRecord &r : m_sim.TagStaging.TagData)
        if (r.Name == oldName)
            r.Name = newName;
    // The description and value writes that follow in Apply build their tag names from this field,
    // so it must hold the new name before they run.
    opening.NameComingIn = newName;
    m_sim.FileChgd = true;
    return true;
}

// Writes row by row and carries on after a refusal, so one bad value does not hold back the
// others. A refused row keeps its changed mark and is tried again by the next Apply. The result is
// true only if no row failed.
bool AOIPropsDialog::WriteParamValues(bool changedOnly, QStringList &failures)
{
    bool ok = true;
    for (int r = 1; r <= grid.lastRow(); ++r) {
        PropRow &row = grid.row(r);
        // An empty Value cell (a definition without a default) holds nothing to store.
        if (!row.isParameter() || !row.editable || row.value.isEmpty()
            || (changedOnly && !row.changed && !row.defaultPending))
            continue;
        if (opening.local()) {
            // An InOut parameter's value is that of the operand it is bound to
            // in the instruction's logic.
            const QString operand = row.boundInOut ? row.argument : opening.NameComingIn + u'.' + row.trimmedName();
            const QString why = storeLocalValue(operand, row.value);
            if (!why.isEmpty()) {
                ok = false;
                // No full stop is added here because storeLocalValue already ends its reason with
                // one, unlike the reasons formed further down.
                failures << QStringLiteral("Parameter %1 keeps its old value: %2").arg(row.trimmedName(), why);
                continue;
            }
            m_sim.FileChgd = true;
            row.defaultPending = false;
            if (changedOnly)
                row.changed = false;
            continue;
        }
        // An InOut parameter holds no value of its own: its value is the
        // bound tag's.
        const QString path = row.boundInOut ? row.argument : opening.NameComingIn + u'.' + row.trimmedName();
        // The tag is written before the instance's record because the record takes the value read
        // back from the tag, not the text typed in the grid.
        const WriteOutcome w = WriteTagValue(m_sim, path, row.value);
        if (!w.stored()) {
            ok = false;
            QString why;
            switch (w.refusal) {
            case WriteRefusal::ForcedInput: why = QStringLiteral("the input is forced"); break;
            case WriteRefusal::UnknownTag: why = QStringLiteral("no tag %1 exists").arg(path); break;
            case WriteRefusal::ValueDoesNotFit: why = QStringLiteral("the value does not fit its data type"); break;
            case WriteRefusal::DatabaseFailed: why = w.reason; break;
            default: why = QStringLiteral("the value could not be written"); break;
            }
            failures << QStringLiteral("Parameter %1 keeps its old value: %2.").arg(row.trimmedName(), why);
            continue;
        }
        m_sim.FileChgd = true;
        if (!row.boundInOut) {
            // The instance's records carry the value too: the rung's box, the
            // scan and the saved project read it there.
            const AOIWrite record = storeInstanceValue(m_sim, opening.AOIType, opening.NameComingIn, QString(),
                                                       row.trimmedName(), LookUpVal(m_sim, path));
            // By this point the tag itself has taken the new value; only the record was refused.
            // The row keeps its marks so that the next Apply repeats both writes.
            if (!record) {
                ok = false;
                failures << QStringLiteral("Parameter %1 keeps its old value in the instance: %2")
                                .arg(row.trimmedName(), record.reason);
                continue;
            }
        }
        row.defaultPending = false;
        if (changedOnly)
            row.changed = false;
    }
    return ok;
}

// Each step runs only if the ones before it succeeded, so a refused rename leaves the description
// and values unwritten and still pending. Steps already done are not rolled back.
bool AOIPropsDialog::Apply()
{
    txtName = txtName.trimmed();
    if (!CheckTagTab())
        return false;
    QStringList failures;
    bool ok = true;
    // A local tag has no row of its own to rename here, so a changed name or description stops the
    // whole Apply, typed values included, until the text is put back.
    if (opening.local() && (txtName != opening.NameComingIn || description != m_loadedDescription)) {
        ok = false;
        failures << QStringLiteral("%1 is a local tag of %2: its name and description are changed in the "
                                   "definition of %2.")
                        .arg(opening.NameComingIn, opening.localOf);
    } else if (txtName != opening.NameComingIn) {
        ok = renameInstance(txtName, failures);
    }
    if (ok && description != m_loadedDescription) {
        // The page shows CR LF between lines but LF alone is stored, the reverse of the conversion
        // in fill.
        QString stored = description;
        stored.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        const platform::db::Status s =
            SetDescriptionInDB(m_sim.conn, opening.scope, opening.NameComingIn, stored);
        if (s) {
            for (TagDataRecord &r : m_sim.TagStaging.TagData)
                if (r.Name == opening.NameComingIn && r.DataType == opening.AOIType)
                    r.Description = stored;
            // Moved forward only after the write succeeded; after a failure the two texts still
            // differ and pending goes on reporting the description.
            m_loadedDescription = description;
            m_sim.FileChgd = true;
        } else {
            ok = false;
            failures << QStringLiteral("The description could not be stored: ") + s.error;
        }
    }
    if (ok)
        ok = WriteParamValues(true, failures);
    // Runs after failures as well, since some rows may have been written before or after a refused
    // one.
    showValuesOnRungs();
    m_sim.COTree.Skip4FileNew = true;
    // The flags are worked out from the rows' marks instead of simply being cleared: if two of
    // three typed values were stored, the third keeps the dialog changed and Apply enabled.
    bool stillChanged = false;
    for (int r = 1; r <= grid.lastRow(); ++r)
        stillChanged = stillChanged || grid.row(r).changed;
    ValuesChanged = stillChanged;
    applyEnabled = stillChanged;
    if (!failures.isEmpty())
        refuse(QStringLiteral("Failed to modify the properties for the tag '%1'.\r\n%2")
                   .arg(opening.NameComingIn, failures.join(QStringLiteral("\r\n"))),
               kNameTopic);
    return ok;
}

// Returns an empty text on success, otherwise a reason that ends with a full stop. As in
// localValue, an empty context means the definition's default is the target.
QString AOIPropsDialog::storeLocalValue(const QString &operand, const QString &value)
{
    const AOIWrite w = opening.context.isEmpty()
                           ? storeDefault(m_sim.Types, opening.localOf, operand, value)
                           : storeInstanceValue(m_sim, opening.localOf, opening.context, QString(), operand, value);
    if (w)
        return {};
    QString why = w.reason.isEmpty() ? QStringLiteral("the value could not be stored") : w.reason;
    if (!why.endsWith(u'.'))
        why += u'.';
    return why;
}

void AOIPropsDialog::showValuesOnRungs()
{
    // The calls' boxes show the values just written, while the dialog is
    // still open over the ladder, as a value written in a tag grid shows.
    // A local instance's calls are the instruction's own logic, whose rungs
    // keep their text.
    if (!opening.local())
        (void)ShowInstanceValuesOnCalls(m_sim, opening.AOIType, opening.NameComingIn,
                                    opening.scope.isEmpty() ? kControllerScope : opening.scope);
    // There may be no ladder to redraw, hence the test. Local instances get the redraw too, though
    // their calls are not refreshed.
    if (m_sim.Ladder)
        m_sim.Ladder->DrawLadder();
}

bool AOIPropsDialog::pending() const
{
    // The name is compared trimmed, so added blanks alone are no change.
    return ValuesChanged || txtName.trimmed() != opening.NameComingIn || description != m_loadedDescription;
}

bool AOIPropsDialog::OK()
{
    // With nothing pending, Apply is never called, so OK does not rewrite anything or set the
    // file's changed flag.
    if (!pending() || Apply())
        return true;
    // The refusal was told; a name typed alone stays in its box to be put
    // right or cancelled.
    return ValuesChanged && QueryUnload();
}

bool AOIPropsDialog::QueryUnload()
{
    if (ValuesChanged) {
        platform::MessageBoxRequest box;
        box.text = QStringLiteral("Would you like to apply modifications?");
        box.buttons = platform::MsgButtons::YesNoCancel;
        box.icon = platform::MsgIcon::Question;
        box.owner = m_owner;
        box.offsetX = 100;
        box.offsetY = 80;
        const platform::MsgAnswer a = platform::dialogs().messageBox(box);
        if (a == platform::MsgAnswer::Cancel)
            return false;
        // A refused Apply keeps the dialog open, so nothing typed is lost.
        if (a == platform::MsgAnswer::Yes && !Apply())
            return false;
    }
    // Reached when nothing was typed, after No, or after an Apply that succeeded. Clearing the
    // flag keeps a second closing request from asking again.
    ValuesChanged = false;
    return true;
}

void AOIPropsDialog::Help() const
{
    platform::dialogs().showHelp(kHelpFile, page == PropsPage::Parameters ? kParametersTopic : kTagTopic, 0);
}

void AOIPropsDialog::gridHelp() const { platform::dialogs().showHelp(kHelpFile, kGridTopic, 0); }

// Only sets marks; the text reaches the row through handBack. Apply goes by the row's mark, so a
// text handed back to an unmarked row is not written unless it is a pending default.
void AOIPropsDialog::markChanged(int row)
{
    if (!grid.validRow(row) || !grid.row(row).editable)
        return;
    ValuesChanged = true;
    grid.row(row).changed = true;
    applyEnabled = true;
}

bool AOIPropsDialog::CheckDefaultPar(int row, QString &text) const
{
    text = text.trimmed();
    // A row that cannot be edited has nothing to check and passes; handBack ignores the same rows,
    // so no text gets into them this way.
    if (!grid.validRow(row) || !grid.row(row).editable)
        return true;
    const PropRow &r = grid.row(row);
    const QString &type = r.dataType;
    bool fits = true;
    // A BOOL takes exactly "0" or "1", so "true", "01" and an empty text are refused.
    if (type == u"BOOL")
        fits = text == u"0" || text == u"1";
    else
        fits = detail::valueInType(text, type).has_value();
    if (fits)
        return true;
    const QString ending = isIntegerType(type) ? QStringLiteral(" default value. Signed value overflow.")
                                               : QStringLiteral(" default value. Value overflow.");
    refuse(QStringLiteral("Failed to set parameter ") + r.trimmedName() + ending, kRangeTopic);
    return false;
}

void AOIPropsDialog::handBack(int row, const QString &text)
{
    if (!grid.validRow(row) || !grid.row(row).editable)
        return;
    grid.row(row).value = text;
}

QString AOIPropsDialog::caption() const
{
    // For instruction Valve, instance V1 and rung 3 this gives "Valve Properties - V1 (Rung 3)",
    // with "*" added while typed values are unsaved. A changed name or description alone adds no
    // "*".
    QString c = opening.AOIType + QStringLiteral(" Properties - ") + opening.NameComingIn + QStringLiteral(" (Rung ")
                + QString::number(opening.RungNoWithAOI) + u')';
    if (ValuesChanged)
        c += u'*';
    return c;
}

} // namespace varnholt::aoi::props
