#pragma once
// The Trend Properties dialog: ten pages under a tab bar, one shown at a
// time, over the window-free dialog model. The controls show the model's
// working copy; Apply reads them back, lets the model check and commit, and
// reloads the chart; OK closes only after a successful Apply; Cancel and
// Escape drop the edits. The two trigger tabs are the exception: the sampler
// reads them as they stand, so their edits act at once and Cancel keeps
// them. One dialog object per process (the registry keeps it).

#include "platform/controls/spinarrows.h"
#include "simulator/process/trends/pengrid.h"
#include "simulator/process/trends/startdatetime.h"
#include "simulator/process/trends/templateoptions.h"
#include "simulator/process/trends/trendprops.h"
#include "simulator/process/windows/trendwindow/spinedit.h"

#include <QDialog>

#include <array>
#include <functional>
#include <optional>

class QButtonGroup;
class QCalendarWidget;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QStackedWidget;
class QTabBar;
class QTableView;
class QTableWidget;

namespace platform {
class FormRegistry;
}

namespace varnholt {

class Simulator;

// The controls of one trigger tab (start: chkNoTrig, txtTagTC, cmdAND ...,
// stop: chkNoStopT, txtStopTTC, cmdStopAND ...).
struct TriggerTab {
    QCheckBox *noTrigger;
    QLineEdit *condition;
    QPushButton *andButton, *orButton, *deleteButton;
    QComboBox *tag, *operation, *targetTag;
    QRadioButton *optValue, *optTag;
    QLineEdit *targetValue;
    QRadioButton *optSamples, *optTime;
    SpinEdit *samples, *time;
    QComboBox *timeUnit;
};

class frmTrPr : public QDialog {
    Q_OBJECT
public:
    explicit frmTrPr(Simulator &sim, QWidget *owner = nullptr);

    TrendPropsModel model;
    // The chart reloads after an Apply, and the organizer after OK.
    std::function<void(const QString &trendName)> reloadChart;
    std::function<void()> refillOrganizer;

    // Fills every page from the model's copy for TrendName.
    void LoadProps(const QString &trendName);
    // The page shown; a change runs the page checks and may keep the old page.
    TrendPage page() const;
    bool showPage(TrendPage page);
    bool ApplyClick();
    void OKClick();
    void HelpClick();
    // The colour and font choosers behind the colour boxes and "Font...".
    void PickColor(QPushButton *box);
    void PickChartFont();

    QTabBar *TabStrip2;
    QStackedWidget *pages;
    QPushButton *cmdOK, *cmdCxl, *cmdApply, *cmdHelp;
    // Name.
    QLineEdit *txtName;
    QPlainTextEdit *txtDesc;
    // General.
    QCheckBox *chkDispCT, *chkDispPB;
    QLineEdit *txtCT;
    QRadioButton *optStd, *optXYP;
    QLabel *lblXaxisP;
    QComboBox *cmbXaxisP;
    // Display.
    QComboBox *cmbTimeF, *cmbChartR, *cmbDataPC, *cmbPosition, *cmbPenC, *cmbContS;
    QCheckBox *chkDispms, *chkDispvb, *chkDispPV, *chkDispT, *chkDispPI, *chkDispLL, *chkDispMMV, *chkAllowS,
        *chkDispSM;
    QPushButton *picBckgndC, *picTextC, *cmdFont;
    SpinEdit *txtMaxV, *txtMaxPCL, *txtRecsPP;
    // Pens.
    QTableWidget *MSFlexGrid1{};
    // The pen numbers and tags stay in view while the grid scrolls sideways.
    QTableView *penFixedColumns{};
    QPushButton *cmdDelPen, *cmdAddCT;
    void FillPenGrid();
    void DeletePensClick();
    void AddConfigureClick();
    // The marks of the grid; a press on (row, column), row 0 the header.
    PenGridMarks penMarks;
    void pressPenGrid(int row, int column, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    // Each pen row's colour swatch, visibility toggle and style picture,
    // laid over its cells while the row exists.
    std::array<QPushButton *, 8> txtColor{}, txtVisible{}, picRStyle{};
    void pressColor(int i);
    void pressVisible(int i);
    void pressStyle(int i);
    // One editor per column, placed over the pressed cell while in use.
    QComboBox *cmbPWidth{}, *cmbPType{}, *cmbMarker{}, *cmbLower{}, *cmbUpper{}, *ImgCStyle{};
    QLineEdit *txtMinPA{}, *txtMaxPA{}, *txtEngU{}, *txtDescPA{};
    void HidePenEditors();
    void HidePenOverlays();
    // The multiple pen edits grid: laid out, without behaviour.
    QTableWidget *MSFlexGrid2;
    QPushButton *cmdClearS, *cmdAppTSP;
    // X-Axis.
    SpinEdit *txtTimeSp, *txtMajorGL, *txtMinorGL;
    QComboBox *cmbTimeS;
    QCheckBox *chkDispSc, *chkDispDOS, *chkDispGL;
    QPushButton *picGridCol;
    // The captions greyed with the grid line settings they name.
    QLabel *lblofGridCol, *lblMajorGL, *lblMinorGL;
    QLabel *lblNoScroll;
    // The start date and time, edited segment by segment; the calendar drops
    // down under the date box.
    QLineEdit *txtStartD{}, *txtStartT{};
    QPushButton *picStartD;
    platform::SpinArrows *VScrStartT;
    QCalendarWidget *MonthView1;
    QGroupBox *fraDispOpt{}; // "Display options": a press on it closes the calendar
    StartDateEditor startDate{QDate::currentDate()};
    StartTimeEditor startTime{QTime::currentTime()};
    // Y-Axis.
    QRadioButton *optAuto, *optPreset, *optCustom;
    QLineEdit *txtMinVal, *txtMaxVal;
    QWidget *fraMinVal, *fraMaxVal;
    QCheckBox *chkIsolate, *chkDispSca, *chkDispGLy;
    SpinEdit *txtPercent, *txtDecPl, *txtMajGL, *txtMinGL;
    QPushButton *picGridColy;
    QLabel *lblDecPl, *lblMajGLs, *lblMinGLs, *lblforGC;
    QRadioButton *optAllPens, *optEachPen, *optScaleU;
    QComboBox *cmbScaleU;
    QCheckBox *chkScaleAP;
    // Template: the option ticks live as long as the dialog.
    TemplateOptions TemplOpts;
    QListWidget *lstTemplO, *ListView1;
    QCheckBox *chkAllOp;
    QPushButton *cmdCheckAll, *cmdUncheck, *cmdDefault, *cmdSaveT, *cmdLoadT, *cmdDelT;
    void showTemplateGroup();
    // Start Trigger and Stop Trigger.
    TriggerTab startTab, stopTab;
    // Sampling.
    SpinEdit *txtSampleP, *txtNumberOC, *txtSamples, *txtTimeP;
    QComboBox *cmbSampleP, *cmbSizeOEC;
    QRadioButton *optSamples, *optTimeP, *optNoLimit;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // "XY Plot" becomes selectable once a trend with a pen was opened here,
    // and stays so while the dialog lives, for a trend without pens too
    // (the chart draws lines while there is no pen to pair).
    bool m_xyPlotOffered = false;
    PageSwitches::YGridBy m_yGridBy = PageSwitches::YGridBy::GridLines;
    void buildName(QWidget *page);
    void buildGeneral(QWidget *page);
    void buildDisplay(QWidget *page);
    void buildPens(QWidget *page);
    void buildXAxis(QWidget *page);
    void buildYAxis(QWidget *page);
    void buildTemplate(QWidget *page);
    void buildSampling(QWidget *page);
    TriggerTab buildTrigger(QWidget *page, bool start);
    void showTrigger(TriggerTab &tab, const TriggerSettings &t);
    TriggerSettings readTrigger(const TriggerTab &tab) const;
    void triggerChanged(TriggerTab &tab);
    void noTriggerClicked(TriggerTab &tab, bool on);
    // "Target Value:" (value) or "Target Tag:" chosen; "Samples:" or "Time Period:".
    void targetChosen(TriggerTab &tab, bool value);
    static void samplingChosen(TriggerTab &tab, bool bySamples);
    // Hands both tabs as they stand to the sampler's live settings.
    void publishTriggers();
    bool m_showingTrigger = false;
    void SetUpMultiPenGrid(QWidget *frame);
    void paintPenMarks();
    void placePenOverlays(int row);
    void openPenEditorAt(int row, int column);
    void placePenEditor(QWidget *editor, int row, int column);
    void penGridScrolled();
    void penListChosen(QComboBox *list, int column);
    void commitPenText(QLineEdit *box);
    void showPenCell(int row, int column);
    QWidget *penEditorOf(PenEditor editor) const;
    // The pen row (0-based) and column of the open single editor.
    int m_penRow = -1, m_penCol = -1;
    // Set while the dialog selects the lists' first entries itself.
    bool SkipClick = false;
    void showCopy();
    void readCopy();
    void applyEnabling();
    void showStartEditors();
    bool startKey(QObject *watched, QKeyEvent *key);
    // The start date and time boxes' keys, mouse and focus; nullopt for an
    // event they leave to the box.
    std::optional<bool> startBoxEvent(QLineEdit *box, QEvent *event);

    Simulator &m_sim;
    int m_shownPage = 0;
    QColor m_lastColor = Qt::black;
    bool m_filling = false;
    int m_startSpinLast = 16384;
    TrendFontSettings m_font;
};

// Opens the one Trend Properties dialog on a trend (and a page), modal over owner.
frmTrPr &openTrendProperties(platform::FormRegistry &forms, Simulator &sim, QWidget *owner, const QString &trend,
                             std::optional<TrendPage> page = std::nullopt);

} // namespace varnholt
