// Trend Properties: the dialog and its tab bar, the pages filled from the
// model's working copy and read back, the page checks, Apply, OK and Help,
// the colour and font choosers, and the routing of the pen grid's and the
// start date's mouse and keys.
#include "simulator/process/windows/trendwindow/frmtrpr.h"

#include "platform/controls/spinarrows.h"
#include "platform/dialogs/dialogs.h"
#include "platform/forms/formregistry.h"
#include "platform/gfx/fonts.h"
#include "simulator/state/simulator.h"
#include "simulator/process/trends/timeaxis.h"
#include "simulator/process/trends/trendstyle.h"
#include "simulator/process/trends/trendtables.h"
#include "simulator/process/windows/trendwindow/frmtrprlayout.h"
#include "simulator/process/windows/trendwindow/newtrendpages.h"

#include <QApplication>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QMouseEvent>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableWidget>
#include <QHeaderView>
#include <QDoubleValidator>

namespace varnholt {

using namespace trprlayout;

// Carries a trend's settings between the controls and model.copy. LoadProps has the model load the
// copy and showCopy writes it to the pages; readCopy takes the pages back at the start of showPage
// and ApplyClick, so checks and commits work on what the user sees. m_shownPage holds the page in
// force, and the tab bar and page stack are set from it, because showPage may refuse a change.
// applyEnabling works out which controls are usable each time a switch toggles. OKClick builds on
// ApplyClick and closes only if it succeeds.
frmTrPr::frmTrPr(Simulator &sim, QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), model(sim), m_sim(sim)
{
    setObjectName(QStringLiteral("frmTrPr"));
    setWindowTitle(QStringLiteral("Trend Properties"));
    setFixedSize(11280 / kTw, 7560 / kTw);
    setFont(platform::pinnedFont(platform::FontSpec{QStringLiteral("Arial"), 8.0, 400, false}, 96));
    // Wide enough for all ten captions at once.
    TabStrip2 = at(new QTabBar(this), 0, 0, 11160, 390);
    // Keeps each tab at its own width instead of stretching the tabs over the whole bar.
    TabStrip2->setExpanding(false);
    TabStrip2->setDrawBase(false);
    pages = at(new QStackedWidget(this), 0, 360, 11160, 6600);
    pages->setFrameShape(QFrame::StyledPanel);
    const char *const captions[kTrendPages] = {"Name",   "General",  "Display",  "Pens",          "X-Axis",
                                               "Y-Axis", "Template", "Sampling", "Start Trigger", "Stop Trigger"};
    // The same number k serves as tab index, stack index and TrendPage value, so a caption, its
    // build call below and its TrendPage entry must keep the same position. Moving one alone would
    // show the wrong page.
    for (int k = 0; k < kTrendPages; ++k) {
        TabStrip2->addTab(QString::fromLatin1(captions[k]));
        auto *page = new QWidget;
        page->setObjectName(QStringLiteral("picT%1").arg(k));
        pages->addWidget(page);
    }
    // The builders must run before the connections further down, which use the controls on these
    // pages as signal senders.
    buildName(pages->widget(0));
    buildGeneral(pages->widget(1));
    buildDisplay(pages->widget(2));
    buildPens(pages->widget(3));
    buildXAxis(pages->widget(4));
    buildYAxis(pages->widget(5));
    buildTemplate(pages->widget(6));
    buildSampling(pages->widget(7));
    startTab = buildTrigger(pages->widget(8), true);
    stopTab = buildTrigger(pages->widget(9), false);
    cmdOK = at(new QPushButton(QStringLiteral("OK"), this), 6360, 7080, 1125, 345);
    cmdCxl = at(new QPushButton(QStringLiteral("Cancel"), this), 7560, 7080, 1125, 345);
    cmdApply = at(new QPushButton(QStringLiteral("Apply"), this), 8760, 7080, 1125, 345);
    cmdHelp = at(new QPushButton(QStringLiteral("Help"), this), 9960, 7080, 1125, 345);
    // A push button in a QDialog is auto-default, so Enter pressed in a field could click one of
    // these four. With that turned off, Enter does not apply, close or cancel by accident.
    for (QPushButton *b : {cmdOK, cmdCxl, cmdApply, cmdHelp})
        b->setAutoDefault(false);
    connect(cmdOK, &QPushButton::clicked, this, &frmTrPr::OKClick);
    connect(cmdCxl, &QPushButton::clicked, this, &QDialog::reject);
    // The result can be dropped, since a failed ApplyClick has already shown its message and
    // brought the failing page forward.
    connect(cmdApply, &QPushButton::clicked, this, [this] { (void)ApplyClick(); });
    connect(cmdHelp, &QPushButton::clicked, this, &frmTrPr::HelpClick);
    // Connected first: the enabling below reads which box changed last.
    connect(chkIsolate, &QCheckBox::toggled, this, [this] { m_yGridBy = PageSwitches::YGridBy::Isolation; });
    connect(chkDispGLy, &QCheckBox::toggled, this, [this] { m_yGridBy = PageSwitches::YGridBy::GridLines; });
    for (QCheckBox *c : {chkDispCT, chkDispSc, chkDispGL, chkAllowS, chkIsolate, chkDispSca, chkDispGLy,
                         startTab.noTrigger, stopTab.noTrigger})
        connect(c, &QCheckBox::toggled, this, &frmTrPr::applyEnabling);
    // Choosing one button releases another, so the handler can run twice for one click. That does
    // no harm, because every run starts again from the present state of all the switches.
    for (QRadioButton *o : {optStd, optXYP, optAuto, optPreset, optCustom, optSamples, optTimeP, optNoLimit})
        connect(o, &QRadioButton::toggled, this, &frmTrPr::applyEnabling);
    connect(cmbPosition, &QComboBox::currentIndexChanged, this, &frmTrPr::applyEnabling);
    connect(TabStrip2, &QTabBar::tabBarClicked, this, [this](int k) {
        // The signal carries -1 when the press lands beside the tabs.
        if (k >= 0)
            (void)showPage(TrendPage(k));
    });
    // A click selects through showPage, which may refuse and keep the old tab.
    connect(TabStrip2, &QTabBar::currentChanged, this, [this](int k) {
        // The bar also moves its selection by itself, after a click or through the arrow keys. A
        // selection that differs from m_shownPage did not come from showPage, so it is put back.
        // After a refused change from page 1 to page 4, the bar reports 4 and is returned to 1.
        if (k != m_shownPage) {
            // Without the block, putting the index back would raise currentChanged again from
            // inside its own handler.
            const QSignalBlocker block(TabStrip2);
            TabStrip2->setCurrentIndex(m_shownPage);
        }
    });
}

bool frmTrPr::eventFilter(QObject *watched, QEvent *event)
{
    // The pen controls start as null, and the pointer tests keep the filter from using them before
    // the Pens page has set them.
    if (penFixedColumns && txtDescPA
        && (watched == penFixedColumns->viewport() || watched == penFixedColumns->horizontalHeader()->viewport())
        && event->type() == QEvent::MouseButtonPress) {
        auto *press = static_cast<QMouseEvent *>(event);
        const QPoint at = press->position().toPoint();
        if (watched == penFixedColumns->viewport()) {
            // The view counts pen rows from 0, while pressPenGrid keeps row 0 for the header,
            // hence the added 1: a press on the first pen arrives as row 1. A press below the last
            // row hits no cell and only closes the open editor.
            const QModelIndex index = penFixedColumns->indexAt(at);
            if (index.isValid())
                pressPenGrid(index.row() + 1, index.column(), press->button(), press->modifiers());
            else
                HidePenEditors();
        } else if (const int column = penFixedColumns->horizontalHeader()->logicalIndexAt(at); column >= 0) {
            pressPenGrid(0, column, press->button(), press->modifiers());
        }
        // The press is consumed, so the view neither selects a cell nor starts dragging a header
        // section. All marking of the grid is left to pressPenGrid.
        return true;
    }
    // The scrolling grid gets the same treatment as the fixed columns. pressPenGrid is not told
    // which view was pressed, so both must number their rows and columns alike.
    if (MSFlexGrid1 && txtDescPA && (watched == MSFlexGrid1->viewport() || watched == MSFlexGrid1->horizontalHeader()->viewport())
        && event->type() == QEvent::MouseButtonPress) {
        auto *press = static_cast<QMouseEvent *>(event);
        const QPoint at = press->position().toPoint();
        if (watched == MSFlexGrid1->viewport()) {
            const QModelIndex index = MSFlexGrid1->indexAt(at);
            if (index.isValid())
                pressPenGrid(index.row() + 1, index.column(), press->button(), press->modifiers());
            else
                HidePenEditors();
        } else {
            const int column = MSFlexGrid1->horizontalHeader()->logicalIndexAt(at);
            if (column >= 0)
                pressPenGrid(0, column, press->button(), press->modifiers());
        }
        return true;
    }
    for (QLineEdit *box : {txtMinPA, txtMaxPA, txtEngU, txtDescPA}) {
        if (!box || watched != box)
            continue;
        // Leaving a box commits its text just as Enter does, so a click elsewhere does not lose
        // what was typed. A box that is already hidden commits nothing.
        if (event->type() == QEvent::FocusOut && box->isVisible())
            commitPenText(box);
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            // Both the main and the keypad Enter key count. The event stops here, because a line
            // edit would otherwise pass the key on to the dialog, where it could press a default
            // button.
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                commitPenText(box);
                box->hide();
                return true;
            }
        }
    }
    // Key presses end here whatever startKey answers, and its result decides whether the box still
    // sees the key. The block below therefore deals only with the boxes' other events.
    if ((watched == txtStartD || watched == txtStartT) && event->type() == QEvent::KeyPress)
        return startKey(watched, static_cast<QKeyEvent *>(event));
    if (watched == txtStartD || watched == txtStartT) {
        if (const auto handled = startBoxEvent(static_cast<QLineEdit *>(watched), event))
            return *handled;
    }
    if (watched == fraDispOpt && event->type() == QEvent::MouseButtonPress)
        MonthView1->hide(); // the open calendar lies over this frame
    // Focus that moves to a control inside the calendar keeps it open. Focus that goes elsewhere,
    // or to no widget at all, closes it.
    if (watched == MonthView1 && event->type() == QEvent::FocusOut && !MonthView1->isAncestorOf(QApplication::focusWidget()))
        MonthView1->hide();
    return QDialog::eventFilter(watched, event);
}

// Collects every switch first, lets pageEnabling decide, then sets the controls. It depends on no
// particular change having happened, so it may be called at any time once the pages are built.
void frmTrPr::applyEnabling()
{
    PageSwitches sw;
    sw.dispChartTitle = chkDispCT->isChecked();
    m_xyPlotOffered = m_xyPlotOffered || model.xyPlotAvailable();
    sw.hasPens = m_xyPlotOffered;
    sw.xyPlot = optXYP->isChecked();
    // Only the first entry counts as left. An empty list has index -1 and so does not.
    sw.positionLeft = cmbPosition->currentIndex() == 0;
    sw.dispXScale = chkDispSc->isChecked();
    sw.dispXGrid = chkDispGL->isChecked();
    sw.allowScrolling = chkAllowS->isChecked();
    sw.custom = optCustom->isChecked();
    sw.isolate = chkIsolate->isChecked();
    sw.dispYScale = chkDispSca->isChecked();
    sw.dispYGrid = chkDispGLy->isChecked();
    sw.yGridBy = m_yGridBy;
    sw.noStartTrigger = startTab.noTrigger->isChecked();
    sw.noStopTrigger = stopTab.noTrigger->isChecked();
    // Samples is the fallback when neither of the other two buttons is checked.
    sw.capture = optNoLimit->isChecked() ? CaptureKind::NoLimit
                 : optTimeP->isChecked() ? CaptureKind::TimePeriod
                                         : CaptureKind::Samples;
    // The capture kind reaches the model here, at each run, and not through readCopy, which does
    // not read these three buttons.
    model.setCapture(sw.capture);
    const PageEnabling e = pageEnabling(sw);
    txtCT->setEnabled(e.chartTitle);
    optXYP->setEnabled(e.xyPlot);
    lblXaxisP->setEnabled(e.xyPlot);
    cmbXaxisP->setEnabled(e.xAxisPen);
    txtMaxV->setEnabled(e.maxViewable);
    chkDispDOS->setEnabled(e.dateOnScale);
    // The casts give controls of different classes one common element type, which a braced list in
    // a for loop needs.
    for (QWidget *w : {static_cast<QWidget *>(txtMajorGL), static_cast<QWidget *>(txtMinorGL),
                       static_cast<QWidget *>(picGridCol), static_cast<QWidget *>(lblofGridCol),
                       static_cast<QWidget *>(lblMajorGL), static_cast<QWidget *>(lblMinorGL)})
        w->setEnabled(e.xGridFields);
    for (QWidget *w : {static_cast<QWidget *>(txtStartD), static_cast<QWidget *>(txtStartT),
                       static_cast<QWidget *>(picStartD), static_cast<QWidget *>(VScrStartT)})
        w->setEnabled(e.startEditors);
    fraMinVal->setEnabled(e.minMax);
    fraMaxVal->setEnabled(e.minMax);
    for (QWidget *w : {static_cast<QWidget *>(optAllPens), static_cast<QWidget *>(optEachPen),
                       static_cast<QWidget *>(optScaleU)})
        w->setEnabled(e.scaleOptions);
    txtPercent->setEnabled(e.percent);
    chkDispGLy->setEnabled(e.yGridBox);
    for (QWidget *w : {static_cast<QWidget *>(txtMajGL), static_cast<QWidget *>(txtMinGL),
                       static_cast<QWidget *>(picGridColy), static_cast<QWidget *>(lblforGC),
                       static_cast<QWidget *>(lblMajGLs), static_cast<QWidget *>(lblMinGLs)})
        w->setEnabled(e.yGridFields);
    txtDecPl->setEnabled(e.decimals);
    lblDecPl->setEnabled(e.decimals);
    txtNumberOC->setEnabled(e.captures);
    // The upper limit depends on the switches, so it is set again on every run; the lowest count
    // stays 1.
    txtNumberOC->setLimits(1, e.capturesHigh);
    txtSamples->setEnabled(e.samples);
    txtTimeP->setEnabled(e.timePeriod);
    cmbSizeOEC->setEnabled(e.timePeriod);
}

void frmTrPr::LoadProps(const QString &trendName)
{
    // The name has to be in place first, because the model's LoadProps is handed only the time and
    // must find the trend by this field.
    model.TrendName = trendName;
    // Without a record the copy is empty of any trend's fields, and Apply
    // reports the missing trend.
    HidePenEditors();
    // The swatches, toggles and style pictures lie over the rows of the trend shown before, so
    // they go before its pens are replaced.
    HidePenOverlays();
    (void)model.LoadProps(QDateTime::currentDateTime());
    // The lists start on their first entries; no cell takes them.
    SkipClick = true;
    for (QComboBox *list : {cmbPType, cmbPWidth, cmbMarker, cmbLower, cmbUpper})
        list->setCurrentIndex(0);
    SkipClick = false;
    showCopy();
}

// Checking the boxes and buttons raises their toggled signals, so applyEnabling already runs while
// the pages are half filled. The call at the end settles the enabled state once every control has
// its value.
void frmTrPr::showCopy()
{
    const TrendPropsCopy &c = model.copy;
    const TrendViewSettings &v = c.view;
    setWindowTitle(QStringLiteral("Trend Properties - ") + model.TrendName);
    txtName->setText(c.name);
    txtDesc->setPlainText(c.description);
    chkDispCT->setChecked(v.dispChartTitle);
    txtCT->setText(v.chartTitle);
    // Both lists are rebuilt in pen order, so entry 0 stands for the first pen, entry 1 for the
    // second, and so on.
    cmbXaxisP->clear();
    cmbScaleU->clear();
    for (const TrendPenSettings &pen : v.pens) {
        cmbXaxisP->addItem(pen.tag);
        cmbScaleU->addItem(pen.tag);
    }
    FillPenGrid();
    (v.xyPlot ? optXYP : optStd)->setChecked(true);
    select(cmbTimeF, v.timeFormat);
    select(cmbChartR, v.chartRadix);
    select(cmbDataPC, v.dataPointConnection);
    chkDispms->setChecked(v.dispMilliseconds);
    chkDispPB->setChecked(v.dispProgressBar);
    chkDispvb->setChecked(v.dispValueBar);
    setColour(picBckgndC, toQColor(v.background));
    setColour(picTextC, toQColor(v.text));
    // No control holds the font. It waits in m_font, where PickChartFont changes it and from where
    // readCopy returns it to the copy.
    m_font = v.font;
    chkDispPV->setChecked(v.dispPenValues);
    chkDispPI->setChecked(v.dispPenIcons);
    chkDispLL->setChecked(v.dispLineLegend);
    select(cmbPenC, v.penCaption);
    txtMaxPCL->setText(v.maxCaptionLength);
    chkAllowS->setChecked(v.allowScrolling);
    lblNoScroll->setVisible(v.allowScrolling);
    // Each loading starts the editors at the present moment.
    const QDateTime now = QDateTime::currentDateTime();
    // Date and time come from one reading of the clock. Two readings around midnight could pair
    // the old date with a time of the new day.
    startDate = StartDateEditor(now.date());
    // The time of day in the chosen clock, as the time labels write it.
    startTime = StartTimeEditor::fromClockText(FormatTrendTime(now, v.timeFormat, systemUses12Hour()));
    m_startSpinLast = VScrStartT->spinValue();
    showStartEditors();
    chkDispSM->setChecked(v.dispScrolling);
    txtTimeSp->setText(v.timeSpan);
    select(cmbTimeS, v.timeSpanUnit);
    chkDispSc->setChecked(v.dispXScale);
    chkDispDOS->setChecked(v.dispDateOnScale);
    chkDispGL->setChecked(v.dispXGrid);
    setColour(picGridCol, toQColor(v.xGridColor));
    txtMajorGL->setText(v.xMajorGrid);
    txtMinorGL->setText(v.xMinorGrid);
    (v.yRange == TrendYRange::Custom ? optCustom : v.yRange == TrendYRange::Preset ? optPreset : optAuto)->setChecked(true);
    txtMinVal->setText(v.yMin);
    txtMaxVal->setText(v.yMax);
    chkDispSca->setChecked(v.dispYScale);
    chkDispGLy->setChecked(v.dispYGrid);
    setColour(picGridColy, toQColor(v.yGridColor));
    txtDecPl->setText(v.decimalPlaces);
    txtMajGL->setText(v.yMajorGrid);
    txtMinGL->setText(v.yMinorGrid);
    {
        // The unit is set silently, so that filling the list is not taken for a choice made by the
        // user.
        const QSignalBlocker block(cmbSampleP);
        select(cmbSampleP, c.samplePeriodUnit);
    }
    txtSampleP->setText(c.samplePeriod.text());
    (c.capture == CaptureKind::NoLimit ? optNoLimit : c.capture == CaptureKind::TimePeriod ? optTimeP : optSamples)
        ->setChecked(true);
    select(cmbSizeOEC, c.timePeriodUnit);
    showTrigger(startTab, c.startTrigger);
    showTrigger(stopTab, c.stopTrigger);
    // The Template page opens on "Display tab" for every trend; the ticks
    // stay as they were left.
    lstTemplO->setCurrentRow(1);
    showTemplateGroup();
    applyEnabling();
}

// Reads the controls of all pages, not just the one shown, and takes texts as they stand without
// judging them; showPage and the model's Apply do the checking. The pen list is not rebuilt here.
void frmTrPr::readCopy()
{
    TrendPropsCopy &c = model.copy;
    TrendViewSettings &v = c.view;
    // The typed name goes into the copy only. model.TrendName still names the trend the dialog was
    // opened on.
    c.name = txtName->text();
    c.description = txtDesc->toPlainText();
    // The description is kept in both the copy and its view, so the two are written together.
    v.description = c.description;
    v.dispChartTitle = chkDispCT->isChecked();
    v.chartTitle = txtCT->text();
    v.xyPlot = optXYP->isChecked();
    v.timeFormat = cmbTimeF->currentText();
    v.chartRadix = cmbChartR->currentText();
    v.dataPointConnection = cmbDataPC->currentText();
    v.dispMilliseconds = chkDispms->isChecked();
    v.dispProgressBar = chkDispPB->isChecked();
    v.dispValueBar = chkDispvb->isChecked();
    v.background = colourOf(picBckgndC);
    v.text = colourOf(picTextC);
    v.font = m_font;
    v.dispPenValues = chkDispPV->isChecked();
    v.dispPenIcons = chkDispPI->isChecked();
    v.dispLineLegend = chkDispLL->isChecked();
    v.penCaption = cmbPenC->currentText();
    v.maxCaptionLength = txtMaxPCL->text();
    v.allowScrolling = chkAllowS->isChecked();
    v.dispScrolling = chkDispSM->isChecked();
    // The chart reads the validated start, the last valid one when the box holds none.
    v.start = QDateTime(startDate.value(), startTime.value());
    v.timeSpan = txtTimeSp->text();
    v.timeSpanUnit = cmbTimeS->currentText();
    v.dispXScale = chkDispSc->isChecked();
    v.dispDateOnScale = chkDispDOS->isChecked();
    v.dispXGrid = chkDispGL->isChecked();
    v.xGridColor = colourOf(picGridCol);
    v.xMajorGrid = txtMajorGL->text();
    v.xMinorGrid = txtMinorGL->text();
    v.yRange = optCustom->isChecked() ? TrendYRange::Custom : optPreset->isChecked() ? TrendYRange::Preset : TrendYRange::Automatic;
    v.yMin = txtMinVal->text();
    v.yMax = txtMaxVal->text();
    v.dispYScale = chkDispSca->isChecked();
    v.dispYGrid = chkDispGLy->isChecked();
    v.yGridColor = colourOf(picGridColy);
    v.decimalPlaces = txtDecPl->text();
    v.yMajorGrid = txtMajGL->text();
    v.yMinorGrid = txtMinGL->text();
    // The unit goes in before the text, so that what stands in the box has the last word on the
    // period.
    model.setPeriodUnit(cmbSampleP->currentText());
    c.samplePeriod.setText(txtSampleP->text());
    c.numberOfCaptures.setText(txtNumberOC->text());
    c.samples.setText(txtSamples->text());
    c.timePeriod.setText(txtTimeP->text());
    c.timePeriodUnit = cmbSizeOEC->currentText();
    c.startTrigger = readTrigger(startTab);
    c.stopTrigger = readTrigger(stopTab);
    // The view carries the triggers as well. This must follow the two reads above, or it would
    // receive the previous settings.
    setViewTriggers(v, c.startTrigger, c.stopTrigger);
}

TrendPage frmTrPr::page() const
{
    return TrendPage(m_shownPage);
}

// Returns true once target is shown and false when a check stops the change. The controls are read
// back first, so the checks see the latest edits, and these stay in the copy even after a refusal.
bool frmTrPr::showPage(TrendPage target)
{
    readCopy();
    // The trigger checks of the other tabs; a failure shows the failing tab.
    const std::pair<TrendPage, const TriggerSettings *> sides[] = {{TrendPage::StartTrigger, &model.copy.startTrigger},
                                                                    {TrendPage::StopTrigger, &model.copy.stopTrigger}};
    for (const auto &[tab, settings] : sides) {
        // The tab being opened is exempt, so the user can get to it and correct it. With a faulty
        // start trigger, a click on Start Trigger succeeds, while a click on Name ends on Start
        // Trigger with the message.
        if (target == tab)
            continue;
        if (const auto problem = triggerProblem(*settings)) {
            platform::MessageBoxRequest box;
            box.text = modifyFailure(*problem);
            box.icon = platform::MsgIcon::Exclamation;
            box.owner = this;
            (void)platform::dialogs().messageBox(box);
            m_shownPage = int(tab);
            const QSignalBlocker block(TabStrip2);
            TabStrip2->setCurrentIndex(m_shownPage);
            pages->setCurrentIndex(m_shownPage);
            return false;
        }
    }
    // The Pens page itself stays reachable, since that is where the limits are corrected.
    if (target != TrendPage::Pens)
        for (const TrendPenSettings &pen : model.copy.view.pens) {
            bool a = false, b = false;
            const double mn = pen.min.toDouble(&a), mx = pen.max.toDouble(&b);
            // The limits are compared only when both texts are numbers; an empty one is passed
            // over. A minimum of 5 with a maximum of 3 stops the change, while 5 and 5 pass.
            if (a && b && mx < mn) {
                platform::MessageBoxRequest box;
                box.text = QStringLiteral("Please enter a minimum value less than the maximum value.");
                box.icon = platform::MsgIcon::Exclamation;
                box.owner = this;
                (void)platform::dialogs().messageBox(box);
                const QSignalBlocker block(TabStrip2);
                // The stack has not moved yet, so only the bar needs to return to the page in
                // force. The first pen that fails ends the loop, giving one message however many
                // pens are wrong.
                TabStrip2->setCurrentIndex(m_shownPage);
                return false;
            }
        }
    applyEnabling();
    m_shownPage = int(target);
    const QSignalBlocker block(TabStrip2);
    TabStrip2->setCurrentIndex(m_shownPage);
    pages->setCurrentIndex(m_shownPage);
    return true;
}

// Returns true only after the model has accepted and committed the copy, which is what OKClick
// relies on to close. On failure the dialog stays open with all edits in place.
bool frmTrPr::ApplyClick()
{
    readCopy();
    // An empty result means success; otherwise it holds the page, the text and the kind of
    // message.
    if (const auto problem = model.Apply(QDateTime::currentDateTime())) {
        // The failing page comes to the front without the page checks.
        m_shownPage = int(problem->page);
        {
            const QSignalBlocker block(TabStrip2);
            TabStrip2->setCurrentIndex(m_shownPage);
        }
        pages->setCurrentIndex(m_shownPage);
        platform::MessageBoxRequest box;
        box.text = problem->message;
        box.icon = problem->question ? platform::MsgIcon::Question : platform::MsgIcon::Exclamation;
        box.owner = this;
        (void)platform::dialogs().messageBox(box);
        // The focus is set after the message box has closed, so the user can type a new name
        // straight away.
        if (problem->page == TrendPage::Name)
            txtName->setFocus();
        return false;
    }
    setWindowTitle(QStringLiteral("Trend Properties - ") + model.TrendName);
    // The box is filled again from the copy, so it shows the chart title as it stands after the
    // commit.
    txtCT->setText(model.copy.view.chartTitle);
    // The callback is optional, and calling an empty std::function would throw.
    if (reloadChart)
        reloadChart(model.TrendName);
    return true;
}

void frmTrPr::OKClick()
{
    if (!ApplyClick())
        return;
    // accept ends the modal run but does not destroy the dialog, which the registry keeps, so its
    // callback can still be used afterwards. The organizer is refilled only after a successful
    // Apply.
    accept();
    if (refillOrganizer)
        refillOrganizer();
}

void frmTrPr::HelpClick()
{
    const HelpTopic help = trendPageHelp(page());
    platform::dialogs().showHelp(help.file, help.topic, 0);
}

void frmTrPr::PickColor(QPushButton *box)
{
    // The chooser opens on the colour confirmed last in any box of the dialog.
    const auto chosen = platform::dialogs().chooseColor(m_lastColor, this);
    if (!chosen)
        return;
    // Remembered only after a confirmed choice, so cancelling leaves the next proposal unchanged.
    // The colour goes to the box alone and enters the copy at the next readCopy.
    m_lastColor = *chosen;
    setColour(box, *chosen);
}

void frmTrPr::PickChartFont()
{
    // The chooser always proposes Arial, with the size and style chosen last;
    // cancelling keeps the face chosen before.
    QFont current = platform::pinnedFont(platform::FontSpec{QStringLiteral("Arial"), m_font.size,
                                                            m_font.bold ? 700 : 400, m_font.italic},
                                         96);
    // Strikeout and underline are not among the values given to pinnedFont, so they are added to
    // the finished font.
    current.setStrikeOut(m_font.strikeout);
    current.setUnderline(m_font.underline);
    // Setting the size in points replaces any pixel size the font may carry, so the chooser opens
    // on the stored point size.
    current.setPointSizeF(m_font.size);
    const auto chosen = platform::dialogs().chooseFont(current, this);
    if (!chosen)
        return;
    m_font.name = chosen->family();
    // Qt reports -1 as the point size of a font measured in pixels. In that case the former size
    // stays: 10 remains 10 instead of turning into -1.
    m_font.size = chosen->pointSizeF() > 0 ? chosen->pointSizeF() : m_font.size;
    m_font.bold = chosen->bold();
    m_font.italic = chosen->italic();
    m_font.strikeout = chosen->strikeOut();
    m_font.underline = chosen->underline();
}

void frmTrPr::keyPressEvent(QKeyEvent *event)
{
    // With the calendar open, the first Escape only closes it, and a second one is needed to leave
    // the dialog.
    if (event->key() == Qt::Key_Escape && MonthView1->isVisible()) {
        MonthView1->hide();
        return;
    }
    if (event->key() == Qt::Key_F1) {
        HelpClick();
        return;
    }
    QDialog::keyPressEvent(event); // Escape rejects: the edits are dropped
}

// The registry builds the dialog on first use and hands back the same object later, so each call
// must load its trend afresh. Without a page argument the dialog opens on the page it showed last.
// The reference is returned after the modal run has ended.
frmTrPr &openTrendProperties(platform::FormRegistry &forms, Simulator &sim, QWidget *owner, const QString &trend,
                             std::optional<TrendPage> page)
{
    // The cast relies on this name being registered for frmTrPr objects only.
    auto &dlg = static_cast<frmTrPr &>(
        forms.form(QStringLiteral("frmTrPr"), [&] { return std::make_unique<frmTrPr>(sim); }));
    // Loading must come before showPage, which begins by reading the controls into the copy and
    // would otherwise work with the values of the trend shown before.
    dlg.LoadProps(trend);
    (void)dlg.showPage(page.value_or(dlg.page()));
    (void)forms.showModal(dlg, owner);
    return dlg;
}

} // namespace varnholt
