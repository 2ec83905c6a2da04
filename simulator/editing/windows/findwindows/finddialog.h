#pragma once
// The four find and replace dialogs in one window class: "Find in
// Routines", "Replace in Routines", "Find in Tags" and "Replace in Tags".
// The kind picks a row of the table in finddialogmodel.h; the searches run
// in the main window through FindDialogHost. Modeless, owned by the main
// window, deleted when closed.

#include "simulator/ladder/search/findall/finddialogmodel.h"
#include "simulator/state/views/searchview.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QWidget;

namespace varnholt {

class Simulator;

// What a dialog hands over with each command.
struct DialogValues {
    QString findText;
    QString replaceText;
    bool up = false;
    bool wrap = true;
    bool matchWholeWord = false;
    TagSearchSettings tag; // the tag dialogs' columns, direction, Wrap and Match Whole Word
};

class FindDialogHost {
public:
    virtual ~FindDialogHost() = default;
    virtual PrefillSources prefillSources() const = 0;
    virtual SearchState &searchState() = 0;
    virtual void findNext(FindDialogKind kind, const DialogValues &values) = 0;
    virtual void findAll(FindDialogKind kind, const QString &text) = 0;
    virtual void replace(FindDialogKind kind, const DialogValues &values) = 0;
    virtual void replaceAll(FindDialogKind kind, const DialogValues &values) = 0;
    // The Find dialog's Replace: the Replace twin shown with this text.
    virtual void switchToReplace(FindDialogKind from, const QString &text) = 0;
    virtual void dialogClosed(FindDialogKind kind) = 0;
};

class FindReplaceDialog : public QDialog {
    Q_OBJECT
public:
    // Loads the dialog: lists from the histories, the first text from what
    // is in front, which also enters the search history. The browse
    // buttons list the programs and tags of sim's project.
    FindReplaceDialog(Simulator &sim, FindDialogKind kind, FindDialogHost &host, QWidget *owner);

    FindDialogKind kind() const { return m_kind; }
    DialogValues values() const;
    void setFindText(const QString &text);
    // The settings the main window's own searches changed (text, direction).
    void showSettings(const QString &findText, bool up);

    QComboBox *cmbFind = nullptr;
    QComboBox *cmbReplace = nullptr; // Replace dialogs only
    QComboBox *cmbLimit = nullptr;
    QComboBox *cmbFindW = nullptr;
    QCheckBox *chkWrap = nullptr;
    QCheckBox *chkMatch = nullptr;
    QRadioButton *optUp = nullptr;   // Option1(0)
    QRadioButton *optDown = nullptr; // Option1(1)
    QPushButton *cmdFindN = nullptr;
    QPushButton *cmdFindAll = nullptr;
    QPushButton *cmdReplace = nullptr;
    QPushButton *cmdReplaceAll = nullptr; // Replace dialogs only
    QPushButton *cmdClose = nullptr;
    QPushButton *cmdHelp = nullptr;
    QPushButton *cmdFindW = nullptr;
    QPushButton *cmdSearch = nullptr;
    QPushButton *cmdRepW = nullptr; // Replace dialogs only
    QListWidget *componentList = nullptr;
    // The tag dialogs' column choices.
    QCheckBox *chkAlias = nullptr;
    QCheckBox *chkBaseTag = nullptr;
    QCheckBox *chkDescr = nullptr;
    QCheckBox *chkName = nullptr;
    QCheckBox *chkType = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void buildTop();
    void buildButtons();
    void buildWithin();
    void buildTagOptions(int top);
    void buildRoutineOptions(int top);
    void load();
    void updateButtons();
    // The Search Item Browser, whose OK writes into box.
    void browseInto(QComboBox *box);
    void toggleWithin();
    void runFindNext();
    void runReplace();
    void runReplaceAll();
    void addToReplaceHistory();
    int dy() const; // the Replace dialogs' rows below Replace With stand lower

    Simulator &m_sim;
    FindDialogKind m_kind;
    const FindDialogTraits &m_traits;
    FindDialogHost &m_host;
    std::vector<QWidget *> m_panels; // the routine dialogs' four option panels
};

} // namespace varnholt
