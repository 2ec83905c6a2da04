#pragma once
// The "New Tag" / "Tag Properties" window: name, description, usage, type,
// alias target, data type, scope and style, OK, Cancel and Help. It shows a
// TagDialogModel and passes the student's input to it; OK hands the fields
// to the commit service (CommitTag), which checks, writes and says why it
// refused, and the window stays open after a refusal.

#include "simulator/tags/datatypes/enteradt.h"
#include "simulator/tags/db/tagprops.h"
#include "simulator/tags/tagedits/tagcommit.h"

#include <QDialog>
#include <QPointer>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace varnholt {

class Simulator;
class TagGridViews;

class ndlg : public QDialog, public DataTypeReceiver {
    Q_OBJECT
public:
    // mode: NewTag or Properties (the auto-add commits without a window).
    ndlg(Simulator &sim, TagDialogModel &model, TagCommitMode mode, AOIPropsRebuild &props, TagGridViews *views,
         QWidget *owner = nullptr);

    TagDialogModel &model() { return m_model; }
    const TagCommitResult &lastResult() const { return m_result; }

    // The data type picker hands its type here.
    bool receiveDataType(const QString &typeText) override;

    QLineEdit *txtName = nullptr;
    QPlainTextEdit *txtDesc = nullptr;
    QComboBox *cmbUsage = nullptr;
    QComboBox *cmbType = nullptr;
    QPushButton *cmdConnection = nullptr;
    QLineEdit *txtAlias = nullptr;
    QPushButton *picAlias = nullptr;
    QLineEdit *txtDataType = nullptr;
    QPushButton *picDataType = nullptr;
    QComboBox *cmbScope = nullptr;
    QComboBox *cmbStyle = nullptr;
    QCheckBox *openConfiguration = nullptr;
    QPushButton *OKButton = nullptr;
    QPushButton *CancelButton = nullptr;
    QPushButton *cmdHelp = nullptr;

    // Shows the model's state in the controls.
    void refresh();
    // The ladder operand waiting for the tag OK creates (not owned).
    void setOperand(OperandAcceptance *operand) { m_operand = operand; }
    // An alias target picked in the Alias Selection picker: the Alias For
    // text, with the target's data type and style.
    void SetAliasB(const QString &alias);
    // The Alias Selection picker while it is open over the dialog.
    QWidget *aliasPicker() const { return m_picker; }
    // True while the dialog is hidden for the Select Data Type dialog it opened.
    bool ndlgIsOpen() const { return m_ndlgIsOpen; }
    void setVisible(bool visible) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool event(QEvent *event) override;

private:
    void readFields();
    void onOK();
    void openDataTypePicker();
    void openAliasPicker();

    Simulator &m_sim;
    TagDialogModel &m_model;
    TagCommitMode m_mode;
    AOIPropsRebuild &m_props;
    TagGridViews *m_views;
    OperandAcceptance *m_operand = nullptr;
    TagCommitResult m_result;
    bool m_refreshing = false;
    QPointer<QWidget> m_picker;
    bool m_ndlgIsOpen = false;
    // The Alias For text whose target last filled the Data Type and Style
    // boxes (the loaded alias, or the last one taken from the picker).
    QString m_aliasTaken;
};

// What a "New Tag..." command hands the dialog.
struct NewTagOpen {
    QString name = QStringLiteral("?"); // shown all selected
    QString dataType = QStringLiteral("DINT");
    QString scope;                       // a program's name, or controller scope
    QWidget *owner = nullptr;
    AOIPropsRebuild *props = nullptr;    // null: the program's own instance records
    TagGridViews *views = nullptr;
    OperandAcceptance *operand = nullptr; // the ladder operand waiting for the tag
    bool forOperand = false; // the ladder's menu: its own style rule (applyNewOperandStyleRule)
};

// The New Tag dialog as the "New Tag..." commands open it: loaded, the
// integer styles with "Decimal", the name and type given, the scope shown
// (the project's name for controller scope), shown modally through the
// dialog provider. The name of the tag created, or empty after Cancel.
QString showNewTag(Simulator &sim, const NewTagOpen &open);

// Tag Properties as the Monitor Tags view and the ladder open it: the dialog
// filled from the tag of path (cut at its first "."), shown modally when the
// tag is found. True when OK changed the tag.
bool showTagProperties(Simulator &sim, QString path, QWidget *owner, TagGridViews *views,
                       AOIPropsRebuild *props = nullptr);

} // namespace varnholt
