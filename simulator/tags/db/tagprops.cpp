#include "simulator/tags/db/tagprops.h"
#include "platform/dialogs/helptopics.h"
#include "simulator/state/simulator.h"

namespace varnholt {

namespace {

const QStringList kTypeItems = {QStringLiteral("Base"), QStringLiteral("Alias"), QStringLiteral("Produced"),
                                QStringLiteral("Consumed")};
const QStringList kIntegerStyles = {QStringLiteral("Binary"), QStringLiteral("Octal"), QStringLiteral("Decimal"),
                                    QStringLiteral("Hex")};
const QStringList kRealStyles = {QStringLiteral("Float"), QStringLiteral("Exponential")};

void lockModuleTagFields(TagDialogModel &d)
{
    d.txtNameLocked = true;
    d.cmbTypeLocked = true;
    d.txtAliasLocked = true;
    d.picAliasLocked = true;
    d.txtDataTypeLocked = true;
    d.picDataTypeLocked = true;
    d.cmbStyleLocked = true;
}

QString baseTypeText(const QString &type)
{
    const qsizetype open = type.indexOf(u'[');
    return (open >= 0 ? type.left(open) : type).trimmed();
}

// The style list of an existing tag follows its base type (an array's
// too): REAL offers the REAL styles, BOOL, SINT, INT and DINT the integer
// styles. Any other type, a TIMER, a structure or a module type, has no
// style of its own to pick (the save keeps none for it): its list is locked
// and keeps the entries and the choice it already shows.
void fillStyleList(TagDialogModel &d)
{
    const QString base = baseTypeText(d.txtDataType);
    const auto is = [&](const char *type) { return base.compare(QLatin1String(type), Qt::CaseInsensitive) == 0; };
    const bool locked = d.cmbStyleLocked;
    if (is("REAL")) {
        d.cmbStyleItems = kRealStyles;
        d.cmbStyleIndex = 0;
    } else if (is("BOOL") || is("SINT") || is("INT") || is("DINT")) {
        d.cmbStyleItems = kIntegerStyles;
        d.cmbStyleIndex = 2;
    } else {
        d.cmbStyleLocked = true;
        return;
    }
    d.cmbStyleLocked = locked; // an alias or module tag keeps its box locked
}

// A stored style picks its entry by its place in the list it belongs to
// (Binary, Octal, Decimal, Hex; Float, Exponential); a style the tag views do
// not offer, or a place the list does not have, leaves the choice as it is.
void chooseStoredStyle(TagDialogModel &d, const QString &stored)
{
    const QString style = stored.trimmed();
    qsizetype at = kIntegerStyles.indexOf(style);
    if (at < 0)
        at = kRealStyles.indexOf(style);
    if (at >= 0 && at < d.cmbStyleItems.size())
        d.cmbStyleIndex = int(at);
}

void fillFromRow(const TagPropsEnv &env, const platform::db::Row &row, TagDialogModel &d, bool moduleTag)
{
    if (!row.isNull(u"Scope")) {
        const QString scope = row[u"Scope"];
        d.cmbScopeText = scope == kControllerScope ? env.projectName : scope;
        d.TagPTV = scope;
    }
    if (!row.isNull(u"Description"))
        d.txtDesc = row[u"Description"];

    if (!row.isNull(u"AliasFor"))
        d.txtAlias = row[u"AliasFor"];
    d.cmbTypeIndex = d.txtAlias.isEmpty() ? 0 : 1;
    d.applyTypeChoice();
    if (moduleTag)
        lockModuleTagFields(d); // the choice above must not reopen them

    if (!row.isNull(u"DataType"))
        d.DataTypeBefore = row[u"DataType"].trimmed();
    if (!row[u"DataType"].isEmpty())
        d.txtDataType = row[u"DataType"];
    else if (!row[u"AliasFor"].isEmpty() && env.lookupType)
        d.txtDataType = env.lookupType(row[u"AliasFor"]);

    fillStyleList(d);
    if (!row.isNull(u"Style"))
        chooseStoredStyle(d, row[u"Style"]);
}

} // namespace

void TagDialogModel::load(const QString &projectName, const QStringList &programNames)
{
    loaded = true;
    cmbTypeItems = kTypeItems;
    cmbTypeIndex = 0;
    applyTypeChoice();
    cmbStyleItems = kIntegerStyles;
    if (!EditingTag) {
        cmbStyleIndex = 2;
        txtDataType = QStringLiteral("DINT");
        applyDataTypeRule();
    }
    cmbScopeItems = QStringList{projectName};
    for (const QString &name : programNames) {
        if (!name.isEmpty())
            cmbScopeItems << name;
    }
    cmbScopeText = TagPTV;
}

void TagDialogModel::setStylesFor(const QString &baseType)
{
    if (baseType.compare(QLatin1String("REAL"), Qt::CaseInsensitive) == 0) {
        cmbStyleItems = kRealStyles;
        cmbStyleIndex = 0;
        cmbStyleLocked = false;
        return;
    }
    for (const char *integer : {"SINT", "INT", "DINT", "BOOL"}) {
        if (baseType.compare(QLatin1String(integer), Qt::CaseInsensitive) == 0) {
            cmbStyleItems = kIntegerStyles;
            cmbStyleIndex = 2;
            cmbStyleLocked = false;
            return;
        }
    }
    // Structures, instructions and half-typed names have no single style.
    cmbStyleLocked = true;
    cmbStyleIndex = -1;
}

void TagDialogModel::applyDataTypeRule()
{
    if (!txtAlias.isEmpty())
        return;
    setStylesFor(baseTypeText(txtDataType));
}

void TagDialogModel::applyNewOperandStyleRule()
{
    if (txtDataType.isEmpty())
        txtDataType = QStringLiteral("DINT");
    if (txtDataType == u"SINT" || txtDataType == u"INT" || txtDataType == u"DINT") {
        cmbStyleItems = kIntegerStyles;
        cmbStyleIndex = 2;
        cmbStyleLocked = false;
    } else if (txtDataType == u"REAL") {
        // "Float" stays chosen: a REAL stored without a style shows no value.
        cmbStyleItems = kRealStyles;
        cmbStyleIndex = 0;
        cmbStyleLocked = false;
    } else {
        cmbStyleLocked = true;
    }
}

void TagDialogModel::chooseScope(int index, const QString &projectName)
{
    if (index < 0 || index >= cmbScopeItems.size())
        return;
    cmbScopeText = cmbScopeItems[index];
    TagPTV = cmbScopeText.compare(projectName, Qt::CaseInsensitive) == 0 ? kControllerScope : cmbScopeText;
}

QString TagDialogModel::helpTopic() const
{
    const bool properties = caption.startsWith(QLatin1String("Tag Properties"), Qt::CaseInsensitive);
    return properties ? QString(platform::help::kTagProperties.page) : QString(platform::help::kNewTag.page);
}

QChar TagDialogModel::filterNameKey(QChar typed)
{
    const char16_t c = typed.unicode();
    const bool plain = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_';
    const bool passes = c == 8 || c == 27 || (c >= 35 && c <= 40) || c == 46;
    return plain || passes ? typed : QChar(u'_');
}

void TagDialogModel::applyTypeChoice()
{
    const bool alias = chosenType() == QLatin1String("Alias");
    if (chosenType() == QLatin1String("Produced") || chosenType() == QLatin1String("Consumed")) {
        cmdConnectionEnabled = true;
        return; // the other controls stay as they are
    }
    cmdConnectionEnabled = false;
    txtAliasLocked = !alias;
    picAliasLocked = !alias;
    txtDataTypeLocked = alias;
    picDataTypeLocked = alias;
    cmbStyleLocked = alias;
}

TagPropsResult ShowTagProps(const TagPropsEnv &env, QString &path, TagDialogModel &dialog)
{
    const qsizetype dot = path.indexOf(u'.');
    if (dot >= 0)
        path.truncate(dot);
    // "(C)" would match no stored path; it marks the controller-scope tag.
    const bool controllerTag = cutControllerSuffix(path);

    if (!dialog.loaded)
        dialog.load(env.projectName, env.programNames);
    dialog.EditingTag = true;
    dialog.txtName = path.trimmed();
    dialog.caption = QStringLiteral("Tag Properties - ") + dialog.txtName;
    dialog.OldTagName = dialog.txtName;
    dialog.cmbScopeLocked = true;
    const bool moduleTag = path.trimmed().startsWith(QLatin1String("Local:"));
    if (moduleTag)
        lockModuleTagFields(dialog);

    TagPropsResult result;
    if (env.lookup.conn) {
        const TagRowHit hit = findTagRow(*env.lookup.conn, path,
                                         controllerTag ? kControllerScope : env.lookup.readingScope);
        result.status = hit.status;
        if (hit.found) {
            result.found = true;
            result.level = hit.level;
            fillFromRow(env, hit.row, dialog, moduleTag);
        }
    } else {
        result.status = platform::db::Status::failure(platform::db::kNotOpenReason);
    }
    result.clickedOnTag = path;
    return result;
}

} // namespace varnholt
