#pragma once
// The fill of the Tag Properties dialog: the New Tag dialog opened on an
// existing tag. The fill works on a plain model of the dialog's fields, so it
// is tested without a window; the dialog window copies the model into its
// controls, shows itself modally when the fill found the tag, and applies the
// edit on OK.

#include "simulator/tags/db/lookups.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace varnholt {

// The fields of the New Tag dialog that the fill reads and writes. Locked
// means the student cannot change the control.
struct TagDialogModel {
    bool loaded = false;
    QString caption;

    QString txtName;
    bool txtNameLocked = false;
    QString txtDesc;

    QStringList cmbTypeItems;
    int cmbTypeIndex = -1;
    bool cmbTypeLocked = false;

    QString txtAlias;
    bool txtAliasLocked = false;
    bool picAliasLocked = false;

    QString txtDataType;
    bool txtDataTypeLocked = false;
    bool picDataTypeLocked = false;

    QStringList cmbScopeItems;
    QString cmbScopeText;
    bool cmbScopeLocked = false;

    QStringList cmbStyleItems;
    int cmbStyleIndex = -1;
    bool cmbStyleLocked = false;

    bool EditingTag = false;
    QString OldTagName;
    QString DataTypeBefore;
    QString TagPTV;
    bool SettingNewTag = false;

    QString chosenType() const { return cmbTypeItems.value(cmbTypeIndex); }
    QString chosenStyle() const { return cmbStyleItems.value(cmbStyleIndex); }

    bool cmdConnectionEnabled = false;

    // What the dialog's load does: the type list with "Base" chosen (and its
    // switch), the integer style list, the scope list (the project, then
    // each program); a dialog not yet editing chooses "Decimal" and the data
    // type "DINT" through the data type rule.
    void load(const QString &projectName, const QStringList &programNames);
    // What a choice in the type list does to the other controls.
    void applyTypeChoice();
    // The style list follows the base type of the Data Type text (letter
    // case ignored): the REAL list, the integer list, or none for any other
    // type. Nothing happens while the Alias For text is not empty.
    void applyDataTypeRule();
    // The style list for a base type, without the alias condition.
    void setStylesFor(const QString &baseType);
    // The style list as the ladder's "New Tag..." proposes a tag for an
    // operand: no type yet gives a DINT in "Decimal", SINT, INT and DINT
    // "Decimal", REAL the REAL list, and any other type (BOOL, a structure,
    // an instruction) keeps its style with the list locked. Exact names.
    void applyNewOperandStyleRule();
    // Choosing an entry of the scope list (typed text never becomes a scope).
    void chooseScope(int index, const QString &projectName);
    // The help topic of the dialog's mode.
    QString helpTopic() const;
    // A character typed into the Name box: letters, digits and "_" pass, the
    // characters the name rule refuses on OK pass too ("#" to "(", "."), any
    // other becomes "_".
    static QChar filterNameKey(QChar typed);
};

struct TagPropsEnv {
    TagLookupContext lookup;  // connection and the scope preferred among same-named rows
    QString projectName;      // ProjectName: shown for the controller scope
    QStringList programNames; // for the scope list of a freshly loaded dialog
    // LookupType: the data type of the tag an alias names.
    std::function<QString(const QString &)> lookupType;
};

struct [[nodiscard]] TagPropsResult {
    platform::db::Status status; // a database failure, carried to the caller
    bool found = false;          // true: show the dialog modally now
    int level = -1;
    QString clickedOnTag;        // for fv.ClickedOnTag
};

// Fills dialog from the row of path (cut at its first "." and at "(C)", in the
// caller's text too). Leaves the dialog prepared and editing even when no row
// is found. The caller shows it when found, then sets SettingNewTag false.
TagPropsResult ShowTagProps(const TagPropsEnv &env, QString &path, TagDialogModel &dialog);

} // namespace varnholt
