#pragma once
// The Add-On Instruction Properties dialog without its window: one call of
// an instruction on a rung, its instance tag's parameters in the grid model,
// the Tag page's name and description, the value entry with its range
// check, and Apply, which renames, stores the description and writes the
// typed values as one step and reports what it could not do in one box.
// Every box goes through platform::dialogs().

#include "simulator/aoi/properties/highlight.h"
#include "platform/dialogs/helptopics.h"
#include "simulator/aoi/properties/paramgrid.h"

#include <QString>

#include <optional>

class QWidget;

namespace varnholt {
class Simulator;
}

namespace varnholt::aoi::props {

// What the opener hands the dialog: the call's instruction, instance tag,
// rung and the scope the instance tag lives in. A call in the logic of an
// instruction names a local tag of that instruction (localOf): its values
// are those the routine's data context shows, the definition's defaults
// (context empty) or one instance's current values.
struct PropsOpening {
    QString AOIType;
    QString NameComingIn;
    int RungNoWithAOI = 0;
    QString scope;
    QString localOf;
    QString context;
    [[nodiscard]] bool local() const { return !localOf.isEmpty(); }
};

// The opening of the properties of instanceTag on rung: nullopt while the
// controller scans or when the tag is no instance of an instruction. Before
// it answers it stores in field 18 of the instance's AOIProps rows the
// current value of each parameter member, which the grid shows. In a
// routine of an instruction the instance is a local tag of that
// instruction, and its values are read in the routine's data context.
[[nodiscard]] std::optional<PropsOpening> openingFor(Simulator &sim, const QString &instanceTag, int rung);

enum class PropsPage { Parameters, Tag };

// The typed characters of the value entry.
enum class KeyClass {
    PassThrough, // editing keys and "#$%&'(" and ".": reach the text and mark nothing
    Accepted,    // reach the text and mark the dialog changed
    Refused,     // swallowed
};
[[nodiscard]] KeyClass classifyValueKey(int keyAscii);

// A character typed on the parameters grid itself, before any editor is
// open. The value entry's editing keys and the characters "#$%&'(" and "."
// are passed on untouched: they leave the highlight as it stands. Only a
// letter, a digit or "_" starts a value; anything else is swallowed.
enum class GridCharClass {
    PassOn,
    Escape,
    Enter,
    Tab,
    StartsValue,
    Swallowed,
};
[[nodiscard]] GridCharClass classifyGridChar(int keyAscii);
// A text pasted into the value editor, without its surrounding blanks,
// when typing could give it: every character one the entry takes.
// Nothing when it holds any other character; the range check then reads
// it as it reads a typed text.
[[nodiscard]] std::optional<QString> pastedValueText(const QString &clipboard);

// The help topics of the dialog (in "ru5000.chm").
inline const QString kHelpFile = QString(platform::help::kRU5000);
inline const QString kParametersTopic = platform::help::kCallParameters.page;
inline const QString kTagTopic = platform::help::kCallTag.page;
inline const QString kGridTopic = platform::help::kAboutAddOnInstructions.page;

class AOIPropsDialog {
public:
    explicit AOIPropsDialog(Simulator &sim);

    // The owner the boxes are placed on (the dialog's window), or none.
    void setBoxOwner(QWidget *owner) { m_owner = owner; }

    // A new opening: the grid is filled with the instance's values, or with
    // the definition's defaults while those are chosen (the choice stays
    // from one opening to the next, of any instance), sorted by name; the
    // Parameters page shows and nothing is pending.
    void PrepareAOI(const PropsOpening &opening);
    // "Insert Instruction Defaults" and "Insert Definition Defaults": the
    // grid and the Tag page are filled again with the instance's stored
    // values or the definition's defaults; typed values and their marks go,
    // while ValuesChanged and Apply stay as they were. A default shown that
    // differs from what the instance holds goes in with the next Apply.
    void insertInstructionDefaults();
    void insertDefinitionDefaults();
    // "Save Instruction Defaults": every value parameter row's value is
    // written into the instance; marks and Apply stay as they are.
    [[nodiscard]] bool saveInstructionDefaults();
    // "Sort Parameters by Name" ticked (by name) or cleared (fill order).
    void sortByName(bool byName);
    // A header double-click or "Sort Column" on column.
    void sortColumn(int column);

    // The Tag page's name rules, first broken rule shown; true when the name passes.
    [[nodiscard]] bool CheckTagTab();
    // The message of the first rule name breaks; nullopt when it breaks none.
    [[nodiscard]] std::optional<QString> nameRefusal(const QString &name) const;

    // Apply: rename, description, typed values; false when a step was
    // refused (what went through stays done and is no longer pending).
    [[nodiscard]] bool Apply();
    // OK: applies whatever is pending, a name typed alone included; true
    // when the dialog may close. A refused step keeps it open, after the
    // closing question when values were typed.
    [[nodiscard]] bool OK();
    // Every way of closing asks this: with typed values not applied the
    // student is asked whether to apply them. False keeps the dialog open.
    [[nodiscard]] bool QueryUnload();
    // Help for the page shown, and F1 in the grid.
    void Help() const;
    void gridHelp() const;

    // The value entry. A typed accepted character on row marks the change.
    void markChanged(int row);
    // The range check of text (trimmed in place) for row; a failure shows
    // its box and answers false.
    [[nodiscard]] bool CheckDefaultPar(int row, QString &text) const;
    // The checked text goes into the row's Value cell.
    void handBack(int row, const QString &text);

    [[nodiscard]] QString caption() const;
    [[nodiscard]] bool pending() const;

    ParamGrid grid;
    GridHighlight highlight;
    ColumnLayout columns;
    SortState sort;
    PropsPage page = PropsPage::Parameters;

    PropsOpening opening;
    QString txtName;
    QString description; // as the Tag page shows it (CR LF between lines)
    bool ValuesChanged = false;
    // The simulator's choice, kept while the program runs.
    bool &UseDefnDefaults;
    bool applyEnabled = false;
    bool sortByNameTicked = false;

private:
    void fill();
    // Marks the parameter rows whose definition default differs from the
    // instance's value, while the grid shows the defaults.
    void markDefaultsPending(const FillSource &source);
    void refuse(const QString &text, const QString &topic) const;
    bool renameInstance(const QString &newName, QStringList &failures);
    // Writes the value parameter rows into the instance (only those with a
    // typed value when changedOnly); each refused write adds its failure.
    bool WriteParamValues(bool changedOnly, QStringList &failures);
    // The instance's calls on the rungs take the values written.
    void showValuesOnRungs();
    // A local instance's value write: the definition's default or the
    // context instance's current value of operand.
    [[nodiscard]] QString storeLocalValue(const QString &operand, const QString &value);

    Simulator &m_sim;
    QWidget *m_owner = nullptr;
    QString m_loadedDescription;
};

} // namespace varnholt::aoi::props
