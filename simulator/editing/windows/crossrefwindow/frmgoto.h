#pragma once
// The Go To dialog: the destinations an opener lists for one name, the
// text box for a rung or a tag, "Auto Navigate", Go To, Cancel and Help.
// It decides nothing itself (sim_crossref does) and reaches the views
// through its host; it is shown through the dialog provider.

#include "simulator/editing/crossref/gotorung.h"
#include "simulator/editing/editor/laddercommands.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace varnholt {

class Simulator;

// What the dialog asks of the main window.
class GoToHost {
public:
    virtual ~GoToHost() = default;
    virtual bool etVisible() const = 0;
    virtual bool fvVisible() const = 0;
    virtual bool ladderVisible() const = 0;
    // The Cross Reference pane for name: type 0 (tag) or 2 (routine),
    // scope when it changes.
    virtual void showCrossRef(int typeToShow, const QString &name, const std::optional<QString> &scope) = 0;
    // The Cross Reference pane for name of the type it showed last (the
    // one chosen in it while it was open), in the scope it had.
    virtual void showLastTypeCrossRef(const QString &name) = 0;
    virtual void editTags(const QString &tag) = 0;
    virtual void monitorTags(const QString &tag) = 0;
    virtual void tagProperties(const QString &tag) = 0;
    virtual void routineProperties() = 0;
    // The last rung of the routine on view (-1: none).
    virtual int lastRung() const = 0;
    virtual void MouseUpTheSel(int rung, int elem) = 0;
    // The names of the tag grid on view, from its first data row, and the
    // selection of one of them (index into that list).
    virtual QStringList rowNames() const = 0;
    virtual void selectRow(int index) = 0;
    // The destinations of an Add-On Instruction's parameter or local tag
    // (AOIToUse and the name): whether an edit view of an instruction is
    // open, the edit (edit true) or monitor view of instruction aoi with
    // the row of name current, and the member's Properties.
    [[nodiscard]] virtual bool aoiEditOpen() const { return false; }
    [[nodiscard]] virtual bool aoiViewOpen() const { return aoiEditOpen(); } // edit or monitor
    virtual void openAOIView(bool edit, const QString &aoi, const QString &name)
    {
        (void)edit;
        (void)aoi;
        (void)name;
    }
    virtual void memberProperties(const QString &aoi, const QString &name)
    {
        (void)aoi;
        (void)name;
    }
    // The definition window closed once the command that opened the dialog
    // has returned (it may be that window's own menu).
    virtual void closeDefinitionWindow() {}
    // F1 in the dialog: the help of the main window's selected instruction,
    // or of the view on screen, as F1 on the main window.
    virtual void instrHelp() {}
};

class frmGoTo : public QDialog {
    Q_OBJECT
public:
    frmGoTo(Simulator &sim, GoToHost &host, QWidget *owner);

    // The opener's request: the name, the text box, the list and its choice.
    // aoiToUse names the Add-On Instruction of the window that opened it
    // (empty: none), set or cleared on every opening.
    void open(const editor::GoToRequest &request, const QString &aoiToUse = {});

    QString PasstxtSet;
    QString AOIToUse;

    void List1_Click();
    void cmdGoto_Click();
    void cmdHelp_Click();

    QListWidget &List1() { return *m_list; }
    QLineEdit &txtSet() { return *m_txtSet; }
    QLabel &lblSet() { return *m_lblSet; }
    QLabel &lblEnter() { return *m_lblEnter; }
    QCheckBox &chkAuto() { return *m_chkAuto; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Alt with G, W or A: the focus to the Go To button, the list or Auto
    // Navigate; true when the key was one of them.
    bool altFocusKey(const QKeyEvent &key);

private:
    QStringList items() const;
    // The scope of a cross reference of the name: the instruction of the
    // window that opened the dialog, or none (the tag's own).
    std::optional<QString> instructionScope() const;
    crossref::GoToContext context() const;
    // Type-ahead: the typed text completed from the grid's names.
    void typed(const QString &text);

    Simulator &m_sim;
    GoToHost &m_host;
    QListWidget *m_list = nullptr;
    QLabel *m_lblSet = nullptr;
    QLineEdit *m_txtSet = nullptr;
    QCheckBox *m_chkAuto = nullptr;
    QLabel *m_lblEnter = nullptr;
    QPushButton *m_cmdGoTo = nullptr;
    bool m_deleting = false; // the key being typed removes text
};

} // namespace varnholt
