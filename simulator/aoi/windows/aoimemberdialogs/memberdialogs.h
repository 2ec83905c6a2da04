#pragma once
// Parameter/Local Tag Properties (frmEdtPL) and New Add-On Instruction
// Parameter or Local Tag (frmNewPL): one set of entry controls over the
// window-free entry rules (memberentry.h); both hand the entry to
// AoiMemberStore::rewrite and show its refusal, staying open.

#include "simulator/aoi/members/aoimemberstore.h"
#include "platform/dialogs/helptopics.h"
#include "simulator/aoi/members/memberentry.h"
#include "simulator/tags/datatypes/enteradt.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace varnholt::aoi {

// What the dialogs ask of the windows around them.
struct MemberDialogHooks {
    // The open edit and monitor views of the instruction show it again.
    std::function<void(const QString &aoi)> viewsChanged;
    // New Parameter or Local Tag created a member of aoi and closed: an open
    // definition window loads its definition again (asking first about
    // edits it holds unapplied).
    std::function<void(const QString &aoi)> memberCreated;
    // The main window's ladder takes the keys again, when it is enabled and
    // shown.
    std::function<void()> focusLadder;
};

// Select Data Type hands its text to the dialog that opened it.
class MemberEntryDialog : public QDialog, public DataTypeReceiver {
    Q_OBJECT
public:
    QLineEdit *txtName = nullptr;
    QPlainTextEdit *txtDesc = nullptr;
    QComboBox *cmbUsage = nullptr;
    QLineEdit *txtDataType = nullptr;
    QPushButton *picDataType = nullptr;
    QComboBox *cmbStyle = nullptr;
    QCheckBox *chkReqd = nullptr;
    QCheckBox *chkVisible = nullptr;
    QLineEdit *txtInstr = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCxl = nullptr;
    QPushButton *cmdHelp = nullptr;

    void setHooks(MemberDialogHooks hooks);
    bool receiveDataType(const QString &typeText) override;

protected:
    MemberEntryDialog(Simulator &sim, EntryDialog kind, QWidget *owner);
    bool eventFilter(QObject *watched, QEvent *event) override;

    // The entry as the controls hold it (name and type trimmed).
    [[nodiscard]] MemberRequest request() const;
    // Rewrites through the store; a refusal is shown. True when accepted.
    bool store(MemberRequest request);
    // A name another parameter or local tag of the instruction holds is
    // refused with the box that says so; true when refused.
    bool refuseTakenName(const QString &name, const QString &originalName,
                         Qt::CaseSensitivity letterCase = Qt::CaseInsensitive);
    // A check's refusal told in its own words, with its help topic; true
    // when refused.
    [[nodiscard]] bool tellRefusal(const CheckResult &checked);
    void selectUsage(int index, bool applyRules);
    void showStyles(const StyleBox &box);
    virtual void edited() {}
    // After the usage rules of a pick of entry index have run.
    virtual void usagePicked(int index) { (void)index; }
    void showHelp(const platform::help::Topic &topic);
    // Warns when the data type box names no type the project knows.
    void checkDataTypeBox();

    Simulator &m_sim;
    EntryDialog m_kind;
    QString m_aoi;
    StyleBox m_styles;
    MemberDialogHooks m_hooks;
    bool m_ignoreClick = false;
    bool m_checkingType = false; // the warning of the data type box is up

private:
    void usageClicked(int index);
    void requiredClicked();
    void dataTypeChanged(const QString &text);
    void pickType();
    void syncFlags(const FlagBoxes &boxes);
    [[nodiscard]] FlagBoxes flags() const;
};

class frmEdtPL : public MemberEntryDialog {
    Q_OBJECT
public:
    frmEdtPL(Simulator &sim, QWidget *owner = nullptr);

    // Shows the entry name of the instruction aoi (FillFromTables).
    void open(const QString &aoi, const QString &name);
    QPushButton *cmdApply = nullptr;

    // The entry stored anew by another window (the monitor view's writers):
    // a dialog without unapplied edits shows it again; one with edits keeps
    // them and takes only the stored record, so its Apply does not write an
    // old default back.
    void refreshStored();
    [[nodiscard]] const QString &aoiName() const { return m_aoi; }
    [[nodiscard]] const QString &memberName() const { return m_nameComingIn; }

    // Apply: true when the entry was stored (or nothing had changed).
    bool cmdApply_Click();
    void cmdOK_Click();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void edited() override;

    QString m_nameComingIn;
    MemberFill m_recorded;
};

class frmNewPL : public MemberEntryDialog {
    Q_OBJECT
public:
    frmNewPL(Simulator &sim, QWidget *owner = nullptr);

    // For the instruction aoi, with the usage index the command chose.
    void open(const QString &aoi, int usage);
    void cmdOK_Click();

    QCheckBox *chkOpen = nullptr;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void usagePicked(int index) override;
};

} // namespace varnholt::aoi
