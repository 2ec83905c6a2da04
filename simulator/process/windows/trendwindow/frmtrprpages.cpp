// The Name, General, Display, Template and Sampling pages of Trend
// Properties, as laid out.
#include "simulator/process/windows/trendwindow/frmtrpr.h"

#include "platform/dialogs/dialogs.h"

#include "platform/forms/textbox.h"
#include "simulator/process/trends/timeaxis.h"
#include "simulator/process/trends/trendtables.h"
#include "simulator/process/windows/trendwindow/frmtrprlayout.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

namespace varnholt {

using namespace trprlayout;

// Lays out the name and the multi-line description. Tab is set to leave the description, because a
// multi-line box would otherwise take it as a character and hold the keyboard focus.
void frmTrPr::buildName(QWidget *p)
{
    label(p, QStringLiteral("Name:"), 480, 360, 855);
    txtName = at(new QLineEdit(p), 1500, 345, 3390, 360);
    label(p, QStringLiteral("Description:"), 480, 960, 1000);
    txtDesc = at(new platform::TextBox(p), 1500, 870, 3390, 690);
    txtDesc->setTabChangesFocus(true);
}

// Builds the chart title and style page. Standard and XY Plot exclude each other through their
// shared frame; XY Plot starts disabled together with its pen label and list. cmbXaxisP is created
// empty, and AddConfigureClick refills it with the tags of the current pens.
void frmTrPr::buildGeneral(QWidget *p)
{
    chkDispCT = check(p, QStringLiteral("Display chart title"), 360, 120, 1800, true);
    txtCT = at(new QLineEdit(p), 600, 480, 3390, 360);
    chkDispPB = check(p, QStringLiteral("Display progress bar while loading historical data"), 360, 1080, 4400, true);
    QGroupBox *cs = frame(p, QStringLiteral("Chart style"), 360, 1440, 7815, 2175);
    optStd = option(cs, QStringLiteral("Standard"), 240, 360, 1215);
    optXYP = option(cs, QStringLiteral("XY Plot"), 240, 720, 1215);
    optStd->setChecked(true);
    optXYP->setEnabled(false);
    lblXaxisP = label(cs, QStringLiteral("X -Axis pen:"), 510, 1080, 1215);
    lblXaxisP->setEnabled(false);
    cmbXaxisP = list(cs, {}, 480, 1440, 7095);
    cmbXaxisP->setEnabled(false);
}

// Builds the four display frames. Each list starts on its first entry, because a combo box selects
// the first item it is given, so the order of the texts sets the starting choice, here 12-hour
// time. The signals are connected last, after the ticks and entries are in place, so building the
// page triggers none of these handlers.
void frmTrPr::buildDisplay(QWidget *p)
{
    QGroupBox *cdo = frame(p, QStringLiteral("Chart display options"), 240, 120, 5415, 2535);
    label(cdo, QStringLiteral("Time format"), 120, 240, 1215);
    cmbTimeF = list(cdo, {QStringLiteral("12-hour (AM/PM)"), QStringLiteral("24-hour"), QStringLiteral("Use system time setting")},
                    120, 480, 2655);
    label(cdo, QStringLiteral("Chart radix"), 120, 960, 1215);
    cmbChartR = list(cdo, {QStringLiteral("Decimal"), QStringLiteral("Hexadecimal"), QStringLiteral("Octal")}, 120, 1200, 2655);
    label(cdo, QStringLiteral("Data point connection"), 120, 1680, 1700);
    cmbDataPC = list(cdo, {QStringLiteral("Connect points"), QStringLiteral("Show disconnects"), QStringLiteral("Show only markers")},
                     120, 1920, 2655);
    chkDispms = check(cdo, QStringLiteral("Display milliseconds"), 3120, 480, 2100, false);
    chkDispvb = check(cdo, QStringLiteral("Display value bar"), 3120, 840, 2100, true);
    // colourBox keeps the colour in the button's "colour" property as well as in its style sheet.
    // setColour changes both while colourOf reads the property, so a change to the style sheet
    // alone would show a colour that colourOf does not return.
    picBckgndC = colourBox(cdo, 3120, 1200, 0x000000);
    label(cdo, QStringLiteral("Background color"), 3480, 1200, 1575);
    picTextC = colourBox(cdo, 3120, 1560, 0x000000);
    label(cdo, QStringLiteral("Text color"), 3480, 1560, 1000);
    cmdFont = at(new QPushButton(QStringLiteral("Font..."), cdo), 3120, 1920, 1365, 345);
    QGroupBox *cvl = frame(p, QStringLiteral("Current value legend"), 5880, 120, 2415, 2535);
    chkDispPV = check(cvl, QStringLiteral("Display pen values"), 240, 360, 1900, true);
    chkDispT = check(cvl, QStringLiteral("Display time"), 240, 720, 1900, true);
    chkDispPI = check(cvl, QStringLiteral("Display pen icons"), 240, 1080, 1900, true);
    QGroupBox *ll = frame(p, QStringLiteral("Line legend"), 240, 2760, 3735, 3135);
    chkDispLL = check(ll, QStringLiteral("Display line legend"), 120, 240, 1900, true);
    label(ll, QStringLiteral("Position"), 405, 600, 1215);
    cmbPosition = list(ll, {QStringLiteral("Left"), QStringLiteral("Bottom")}, 405, 840, 1695);
    label(ll, QStringLiteral("Max viewable"), 2400, 600, 1300);
    txtMaxV = spin(ll, 2400, 840, 1095, SpinField(1, 100, QStringLiteral("8")), QStringLiteral("Max viewable"));
    txtMaxV->setEnabled(false);
    chkDispMMV = check(ll, QStringLiteral("Display min./max. values"), 405, 1320, 2300, true);
    label(ll, QStringLiteral("Pen caption:"), 405, 1680, 1215);
    cmbPenC = list(ll, {QStringLiteral("Long tag name"), QStringLiteral("Short tag name"), QStringLiteral("Description")}, 405,
                   1920, 2655);
    label(ll, QStringLiteral("Maximum pen caption length"), 360, 2400, 2600);
    txtMaxPCL = spin(ll, 360, 2640, 1095, SpinField(0, 80, QStringLiteral("40")),
                     QStringLiteral("Maximum pen caption length"));
    QGroupBox *sc = frame(p, QStringLiteral("Scrolling"), 4200, 2760, 4095, 3135);
    chkAllowS = check(sc, QStringLiteral("Allow scrolling"), 150, 300, 1700, true);
    label(sc, QStringLiteral("Scroll mode"), 405, 600, 1215);
    cmbContS = list(sc, {QStringLiteral("Continuous Scroll"), QStringLiteral("Half Screen Scroll"),
                         QStringLiteral("Full Screen Scroll")}, 405, 840, 2295);
    chkDispSM = check(sc, QStringLiteral("Display scrolling mechanism"), 150, 1320, 2700, true);
    label(sc, QStringLiteral("Buffer for extra data"), 150, 2280, 1800);
    txtRecsPP = spin(sc, 150, 2520, 1095, SpinField(0, 32767, QStringLiteral("200")),
                     QStringLiteral("Records per pen"));
    label(sc, QStringLiteral("Records per pen"), 1440, 2520, 1500);
    connect(picBckgndC, &QPushButton::clicked, this, [this] { PickColor(picBckgndC); });
    connect(picTextC, &QPushButton::clicked, this, [this] { PickColor(picTextC); });
    connect(cmdFont, &QPushButton::clicked, this, &frmTrPr::PickChartFont);
    // lblNoScroll belongs to the page made by buildXAxis. The lambda reads the member when the
    // tick changes, so the two pages can be built in either order, but both must exist before the
    // first toggle. Setting the tick to the value it already has emits nothing and leaves the
    // label as it is.
    connect(chkAllowS, &QCheckBox::toggled, this, [this](bool on) { lblNoScroll->setVisible(on); });
}

// Builds the template page. lstTemplO names the option groups and ListView1 shows the options of
// the current group; TemplOpts holds the flags. Clicks and the check buttons change TemplOpts
// first and then redraw from it, so the ticks on screen are a copy of the model and are not read
// back.
void frmTrPr::buildTemplate(QWidget *p)
{
    QGroupBox *sel = frame(p, QStringLiteral("Select template options"), 240, 240, 8295, 5535);
    lstTemplO = at(new QListWidget(sel), 120, 360, 1815, 4155);
    for (const TemplateGroup &g : templateGroups())
        lstTemplO->addItem(g.caption);
    ListView1 = at(new QListWidget(sel), 2040, 360, 6075, 4155);
    chkAllOp = check(sel, QStringLiteral("All options:"), 240, 5040, 1935, false);
    cmdCheckAll = at(new QPushButton(QStringLiteral("Check All"), sel), 3600, 5040, 1365, 345);
    cmdUncheck = at(new QPushButton(QStringLiteral("Uncheck All"), sel), 5160, 5040, 1365, 345);
    cmdDefault = at(new QPushButton(QStringLiteral("Default"), sel), 6720, 5040, 1365, 345);
    // The template commands are shown but do nothing.
    cmdSaveT = at(new QPushButton(QStringLiteral("Save Template"), p), 9000, 840, 1605, 465);
    cmdLoadT = at(new QPushButton(QStringLiteral("Load Template"), p), 9000, 1560, 1605, 465);
    cmdDelT = at(new QPushButton(QStringLiteral("Delete Template"), p), 9000, 2280, 1605, 465);
    // No template file is kept: the three commands say so instead of doing nothing.
    for (QPushButton *command : {cmdSaveT, cmdLoadT, cmdDelT})
        connect(command, &QPushButton::clicked, this, [this] {
            platform::MessageBoxRequest box;
            box.text = kNoTemplateFiles;
            box.icon = platform::MsgIcon::Information;
            box.owner = this;
            (void)platform::dialogs().messageBox(box);
        });
    auto *note = label(p, QStringLiteral("Template commands take effect immediately and cannot be cancelled."), 9000, 3240,
                       1695, 855);
    note->setWordWrap(true);
    connect(lstTemplO, &QListWidget::currentRowChanged, this, [this] { showTemplateGroup(); });
    connect(ListView1, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        const int g = lstTemplO->currentRow();
        // toggle takes a row counted from 1, while the list counts from 0. For a group whose first
        // option is 10, a click on the third entry gives row 3 and reads flag 10 + 3 - 1 = 12, the
        // same flag showTemplateGroup draws as 10 + 2.
        const int row = ListView1->row(item) + 1;
        TemplOpts.toggle(g, row);
        // The row shows the flag, whatever the click did to the box.
        if (g >= 0 && g < int(templateGroups().size()))
            item->setCheckState(TemplOpts.ticked(templateGroups()[std::size_t(g)].first + row - 1) ? Qt::Checked
                                                                                                 : Qt::Unchecked);
    });
    connect(cmdCheckAll, &QPushButton::clicked, this, [this] {
        // Both the All options tick and the current group go to the model, which works out the
        // reach. Redrawing the visible group is enough, since another group is drawn afresh from
        // TemplOpts when it is chosen.
        TemplOpts.CheckAll(chkAllOp->isChecked(), lstTemplO->currentRow());
        showTemplateGroup();
    });
    connect(cmdUncheck, &QPushButton::clicked, this, [this] {
        TemplOpts.UncheckAll(chkAllOp->isChecked(), lstTemplO->currentRow());
        showTemplateGroup();
    });
    connect(cmdDefault, &QPushButton::clicked, this, [this] {
        TemplOpts.Default(chkAllOp->isChecked(), lstTemplO->currentRow());
        showTemplateGroup();
    });
    // Selecting the second group has to wait until currentRowChanged is connected and ListView1
    // exists, because this change is what fills ListView1 for the first time.
    lstTemplO->setCurrentRow(1);
}

// Rebuilds ListView1 from the flags of the current group. The list is emptied before the row is
// checked, so with no current row, which Qt reports as -1, it stays blank.
void frmTrPr::showTemplateGroup()
{
    ListView1->clear();
    const int g = lstTemplO->currentRow();
    if (g < 0 || g >= int(templateGroups().size()))
        return;
    const TemplateGroup &group = templateGroups()[std::size_t(g)];
    for (int r = 0; r < group.names.size(); ++r) {
        // Passing ListView1 as parent appends the item and gives the list its ownership, so clear
        // deletes it at the next redraw. The flags leave out ItemIsSelectable, so rows can be
        // ticked but not highlighted.
        auto *item = new QListWidgetItem(group.names[r], ListView1);
        // The tick shows the option's flag; a click toggles it through the model.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(TemplOpts.ticked(group.first + r) ? Qt::Checked : Qt::Unchecked);
    }
}

// Builds the sampling page. Samples, Time Period and No Limit exclude each other through their
// shared frame, with Samples chosen at the start. The number of captures starts at 1 and disabled.
void frmTrPr::buildSampling(QWidget *p)
{
    label(p, QStringLiteral("Sample Period:"), 480, 330, 1500);
    txtSampleP = spin(p, 2520, 240, 1935, SpinField(0, 32767, QStringLiteral("100"), false),
                      QStringLiteral("Sample Period"));
    cmbSampleP = list(p, kUnits3, 4560, 240, 1575);
    label(p, QStringLiteral("Number of Captures:"), 480, 780, 1900);
    txtNumberOC = spin(p, 2520, 720, 1935, SpinField(1, 100, QStringLiteral("1")),
                       QStringLiteral("Number of Captures"));
    txtNumberOC->setEnabled(false);
    QGroupBox *size = frame(p, QStringLiteral("Size of Each Capture"), 480, 1320, 6615, 2055);
    optSamples = option(size, QStringLiteral("Samples:"), 240, 480, 1300);
    txtSamples = spin(size, 1920, 360, 2175, SpinField(0, 32767, QStringLiteral("60000")),
                      QStringLiteral("Samples"));
    optTimeP = option(size, QStringLiteral("Time Period:"), 240, 960, 1500);
    txtTimeP = spin(size, 1920, 840, 2175, SpinField(0, 32767, QStringLiteral("10")),
                    QStringLiteral("Time Period"));
    cmbSizeOEC = list(size, kUnits3 + QStringList{QStringLiteral("Hour(s)")}, 4200, 840, 1695);
    optNoLimit = option(size, QStringLiteral("No Limit:"), 240, 1440, 1300);
    auto *note = label(size, QStringLiteral("Sampling stops when hard drive utilization reaches approximately 80% or less "
                                            "than 100MB remaining."),
                       1680, 1320, 4700, 555);
    note->setWordWrap(true);
    label(p, QStringLiteral("Estimated Trend Capture Size:"), 480, 3600, 2600);
    label(p, QStringLiteral("5.52 MB"), 3120, 3600, 1455);
    label(p, QStringLiteral("Estimated Trend Log Size:"), 480, 3960, 2400);
    label(p, QStringLiteral("5.52 MB"), 3120, 3960, 1455);
    optSamples->setChecked(true);
    // Connected after the entries went in, so building the page does not send the first unit,
    // Millisecond(s), to the model. From then on a change of the shown text reaches the model,
    // whether the user or the program made it; picking the same unit again sends nothing.
    connect(cmbSampleP, &QComboBox::currentTextChanged, this, [this](const QString &unit) { model.setPeriodUnit(unit); });
}

} // namespace varnholt
