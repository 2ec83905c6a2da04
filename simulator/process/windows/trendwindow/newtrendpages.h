#pragma once
// The two pages of the New Trend wizard: General (name, description, sample
// period; also the rename page of a quick trend being saved) and the tag
// page (scope, tag grid, pen list; also the Add/Configure Tags dialog of a
// trend). Both are modal through the dialog provider; what they write is
// done by the window-free wizard model.

#include "platform/controls/spinarrows.h"
#include "simulator/process/trends/newtrend.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;
class QTableView;

namespace varnholt {

class Simulator;
class PickerGridModel;

class frmNewT2;

class frmNewTr : public QDialog {
    Q_OBJECT
public:
    // The result of Next (Finish accepts, Cancel rejects).
    static constexpr int Next = 3;

    explicit frmNewTr(Simulator &sim, QWidget *owner = nullptr);

    // Rename mode: the period controls hidden, Next disabled; Finish gives
    // the quick trend quickName the typed name.
    void prepareRename(const QString &quickName);
    bool Renaming = false;

    NewTrendGeneral page() const;
    // The trend made or renamed by Finish (empty: none).
    QString finished;

    QLineEdit *txtName, *txtMajor;
    QPlainTextEdit *txtDesc;
    QLabel *lblSamp;
    platform::SpinArrows *VScroll2;
    QComboBox *cmbMilli;
    QPushButton *cmdCxl, *cmdBack, *cmdNext, *cmdFinish, *cmdHelp;

    void FinishClick();
    void NextClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void done(int result) override;

private:
    void leavePeriodBox();
    Simulator &m_sim;
    QString m_quickName;
};

class frmNewT2 : public QDialog {
    Q_OBJECT
public:
    // The result of Back (Finish and OK accept, Cancel rejects).
    static constexpr int Back = 2;

    explicit frmNewT2(Simulator &sim, QWidget *owner = nullptr);

    // Wizard mode: Finish makes the trend from general's fields and the list.
    void setWizardMode(const QString &trendName, const frmNewTr *general);
    // Add/Configure mode: the list holds the trend's pens (or those given);
    // OK writes them to the trend, or hands them to onOK when it is set.
    void setAddConfigureMode(const QString &trendName, const std::optional<QStringList> &listed = std::nullopt);
    std::function<void(const QStringList &)> onOK;
    // Told the pen tag Remove has just taken out of the trend (Add/Configure
    // mode), so the opener's own copy of the pens loses it too.
    std::function<void(const QString &)> onRemove;
    void LoadMSFG();

    QString TrendName;
    QString CandidateTag;
    TrendPenList pens;

    QLabel *lblScope;
    QComboBox *ImageCombo1;
    QTableView *MSFlexGrid1;
    QPushButton *cmdAdd;
    QListWidget *lstTags;
    QPushButton *cmdRemove;
    QPushButton *cmdCxlNew, *cmdBack, *cmdNext, *cmdFinish, *cmdOK, *cmdCxlAdd, *cmdHelp;

    // The grid's tag tree; its grid rows count from 1 (0 is the heading row).
    const tagpicker::PickerTree &tree() const { return m_tree; }

    // A mouse press on grid row r (the candidate rule), opening or closing
    // row r, a double click, Add, Remove, Finish, OK.
    void pickRow(int row);
    void headerPressed();
    void toggleRow(int row);
    void doubleClickRow(int row);
    void addRow(int row, bool limitFirst);
    void AddClick();
    void RemoveClick();
    void FinishClick();
    void OKClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FillTagGrid();
    void showRows();
    void showList();
    bool gridKey(int key);

    Simulator &m_sim;
    const frmNewTr *m_general = nullptr;
    bool m_configuring = false;
    tagpicker::PickerTree m_tree;
    PickerGridModel *m_model = nullptr;
};

// Where the wizard hands the trend it made: open it in the trend window and
// refill the organizer.
struct NewTrendHooks {
    std::function<void(const QString &)> openTrend;
    std::function<void()> refillOrganizer;
};

// File > New Component > Trend and the organizer's New Trend.
void showNewTrendWizard(Simulator &sim, QWidget *owner, const NewTrendHooks &hooks);
// The General page in rename mode for the quick trend quickName; the name it
// took, empty when the page was left otherwise.
QString saveQuickTrendAs(Simulator &sim, QWidget *owner, const QString &quickName);
// Add/Configure Tags of a trend that has a record; true after OK.
bool configureTrendTags(Simulator &sim, QWidget *owner, const QString &trendName);

} // namespace varnholt
