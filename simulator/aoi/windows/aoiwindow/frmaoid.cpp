#include "simulator/aoi/windows/aoiwindow/frmaoid.h"

#include "simulator/aoi/windows/aoiwindow/frmaoideditors.h"

#include "platform/controls/flexgrid.h"
#include "platform/images/images.h"
#include "platform/controls/tabstrip.h"
#include "platform/forms/textbox.h"
#include "platform/forms/wheelhook.h"
#include "simulator/aoi/newaoi.h"
#include "simulator/aoi/windows/aoiwindow/defgrids.h"
#include "simulator/aoi/memberrowstraits.h"
#include "simulator/state/simulator.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>

namespace varnholt::aoi {

namespace {

using platform::FlexGrid;

constexpr int kWindowWidth = 640;
constexpr int kWindowHeight = 480;
constexpr int kPageTop = 34;
constexpr int kPageHeight = 372;
// The Parameters and Local Tags pages follow the window's width.
constexpr int kPageMargin = 18;

QLabel *label(QWidget *parent, const QString &text, int x, int y)
{
    auto *l = new QLabel(text, parent);
    l->move(x, y);
    l->adjustSize();
    return l;
}

QLineEdit *line(QWidget *parent, int x, int y, int w)
{
    auto *box = new QLineEdit(parent);
    box->setGeometry(x, y, w, 22);
    return box;
}

QPlainTextEdit *multiLine(QWidget *parent, int x, int y, int w, int h)
{
    auto *box = new platform::TextBox(parent);
    box->setGeometry(x, y, w, h);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setTabChangesFocus(true);
    return box;
}

QPushButton *button(QWidget *parent, const QString &text, int x, int y, int w = 75)
{
    auto *b = new QPushButton(text, parent);
    b->setGeometry(x, y, w, 25);
    return b;
}

QFrame *frame(QWidget *parent, const QString &title, int x, int y, int w, int h)
{
    auto *f = new QFrame(parent);
    f->setFrameShape(QFrame::StyledPanel);
    f->setGeometry(x, y, w, h);
    label(parent, title, x + 8, y - 8)->setAutoFillBackground(true);
    return f;
}

// The Scan Modes state pictures: a routine sheet, green when the routine
// runs in its mode, grey when it exists but does not.
QPixmap modePicture(bool executed)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(Qt::black);
    p.setBrush(executed ? QColor(0, 160, 0) : QColor(176, 176, 176));
    p.drawRect(2, 1, 11, 13);
    p.setPen(Qt::white);
    for (int y : {4, 7, 10})
        p.drawLine(4, y, 11, y);
    return pm;
}

bool shiftDown() { return QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier); }

} // namespace

frmAOID::frmAOID(Simulator &sim, QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_sim(sim), m_editor(sim)
{
    setObjectName(QStringLiteral("frmAOID"));
    setWindowTitle(kWindowCaption);
    setFont(QFont(QStringLiteral("Arial"), 9));
    resize(kWindowWidth, kWindowHeight);
    setMinimumSize(kWindowWidth, kWindowHeight);
    m_editor.setOwner(this);
    m_editor.setGridReader(
        [this] { return readDefinitionGrids(*MSFlexGrid1, *MSFlexGrid2, RepaintingGrid, &m_closedDefaults); });
    m_editor.setStoredGridReader([this] { return storedGrids(); });
    m_editor.setStoredCellsShown([this](const std::vector<StoredCell> &cells) {
        for (const StoredCell &c : cells)
            (c.parameters ? MSFlexGrid1 : MSFlexGrid2)->setTextMatrix(int(c.index) + 1, c.column, c.text);
    });
    buildControls();
    connectEdits();
    refresh();
}

frmAOID::~frmAOID()
{
    // The grids outlive the controllers (children go with the QWidget
    // base): their focus and cell events must find nothing connected, and
    // the editor widgets nothing to report to.
    delete m_editorWidgets;
    m_editorWidgets = nullptr;
    m_parGrid->setEditors(nullptr);
    m_ltGrid->setEditors(nullptr);
    MSFlexGrid1->disconnect(this);
    MSFlexGrid2->disconnect(this);
}

void frmAOID::setHooks(const DefinitionWindowHooks &hooks)
{
    m_hooks = hooks;
    m_editor.setOpenLogic(hooks.openLogic);
    m_editor.setFocusLadder(hooks.focusLadder);
    m_editor.setApply(hooks.apply);
    m_editor.setApplyHooks(hooks.applyViews);
    m_editor.setOpenRoutine(hooks.openRoutine);
    m_editor.setRoutineRemoved(hooks.routineRemoved);
    m_editor.setNewScanMode(hooks.newScanMode);
    // The grid menus' Cross Reference and Go To follow the hooks given;
    // the clipboards stay.
    if (m_commands)
        m_commands->setRowOpeners(commandsHook(&DefinitionWindowHooks::crossReference),
                                  commandsHook(&DefinitionWindowHooks::goTo));
}

void frmAOID::buildControls()
{
    TabStrip2 = new platform::TabStrip(this);
    TabStrip2->setGeometry(8, 8, kWindowWidth - 16, 26);
    const std::array<const char *, kTabCount> keys{"General", "Parameters", "Local_Tags", "Scan_Modes", "Change_History",
                                                   "Help"};
    for (int i = 0; i < kTabCount; ++i) {
        platform::checkFixedKey(TabStrip2->add(QLatin1String(keys[std::size_t(i)]), tabCaption(DefTab(i)), {}, i + 1));
        auto *page = new QFrame(this);
        page->setFrameShape(QFrame::StyledPanel);
        page->setGeometry(8, kPageTop, kWindowWidth - kPageMargin, kPageHeight);
        page->setVisible(i == 0);
        picAOI[std::size_t(i)] = page;
    }
    buildGeneral(*picAOI[0]);

    QWidget &pars = *picAOI[1];
    MSFlexGrid1 = new FlexGrid(&pars);
    MSFlexGrid1->move(12, 12);
    cmdMoveUp = button(&pars, QStringLiteral("Move Up"), 12, 312);
    cmdMoveDn = button(&pars, QStringLiteral("Move Down"), 96, 312);
    cmdMoveUp->setEnabled(false);
    cmdMoveDn->setEnabled(false);
    QWidget &locals = *picAOI[2];
    MSFlexGrid2 = new FlexGrid(&locals);
    MSFlexGrid2->move(12, 12);
    for (FlexGrid *grid : {MSFlexGrid1, MSFlexGrid2})
        grid->setGridColor(kHeaderGrey);
    picDarkPar = new QLabel(MSFlexGrid1->viewport());
    picDarkLT = new QLabel(MSFlexGrid2->viewport());
    for (QLabel *marker : {picDarkPar, picDarkLT}) {
        marker->setPixmap(platform::images::rowMarker(platform::images::RowMarker::CurrentRow));
        marker->resize(9, 9);
        marker->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    SetupParGrid(*MSFlexGrid1, pars.width());
    SetupLTGrid(*MSFlexGrid2, locals.width());
    connectGrids();
    connectCommands();

    buildScanModes(*picAOI[3]);
    buildChangeHistory(*picAOI[4]);
    buildHelp(*picAOI[5]);

    const int sizeY = kPageTop + kPageHeight + 10;
    lblDTSize = label(this, QStringLiteral("Data Type Size:"), 12, sizeY);
    lblSize = label(this, QStringLiteral("??"), lblDTSize->x() + lblDTSize->width() + 4, sizeY);
    lblBytes = label(this, QStringLiteral("byte(s)"), lblSize->x() + lblSize->width(), sizeY);
    const int buttonsY = kWindowHeight - 36;
    cmdLogic = button(this, QStringLiteral("Logic"), 12, buttonsY);
    cmdOK = button(this, QStringLiteral("OK"), kWindowWidth - 4 * 84 - 8, buttonsY);
    cmdCancel = button(this, QStringLiteral("Cancel"), kWindowWidth - 3 * 84 - 8, buttonsY);
    cmdApply = button(this, QStringLiteral("Apply"), kWindowWidth - 2 * 84 - 8, buttonsY);
    cmdHelp = button(this, QStringLiteral("Help"), kWindowWidth - 84 - 8, buttonsY);
    cmdApply->setEnabled(false);

    connect(TabStrip2, &platform::TabStrip::click, this, [this] { TabStrip2_Click(); });
    connect(cmdClear, &QPushButton::clicked, this, [this] { cmdClear_Click(); });
    connect(cmdLogic, &QPushButton::clicked, this, [this] { cmdLogic_Click(); });
    connect(cmdApply, &QPushButton::clicked, this, [this] { cmdApply_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });
    for (QPushButton *b : {cmdMoveUp, cmdMoveDn, cmdLogic, cmdOK, cmdCancel, cmdApply, cmdHelp, cmdClear})
        b->installEventFilter(this);
}

void frmAOID::buildGeneral(QWidget &page)
{
    label(&page, QStringLiteral("Name:"), 12, 16);
    txtName = line(&page, 120, 12, 300);
    label(&page, QStringLiteral("Description:"), 12, 46);
    txtDescrAOI = multiLine(&page, 120, 42, 480, 72);
    // Tab and Shift+Tab leave the description box; the box's key handling
    // decides where to.
    txtDescrAOI->setTabChangesFocus(false);
    label(&page, QStringLiteral("Type:"), 12, 126);
    label(&page, QStringLiteral("Ladder Diagram"), 120, 126);
    label(&page, QStringLiteral("Revision:"), 12, 160);
    label(&page, QStringLiteral("Major"), 120, 160);
    txtMajor = line(&page, 160, 156, 52);
    VScroll2 = new QScrollBar(Qt::Vertical, &page);
    VScroll2->setGeometry(212, 156, 16, 22);
    label(&page, QStringLiteral("Minor"), 240, 160);
    txtMinor = line(&page, 280, 156, 52);
    VScroll1 = new QScrollBar(Qt::Vertical, &page);
    VScroll1->setGeometry(332, 156, 16, 22);
    // The up arrow raises the number: the bars run from -32767 at the top
    // to 0 at the bottom and hold the negated number.
    for (QScrollBar *spin : {VScroll2, VScroll1}) {
        spin->setRange(-kRevisionMax, 0);
        spin->setSingleStep(1);
        spin->setPageStep(1);
    }
    auto *digits = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
    txtMajor->setValidator(digits);
    txtMinor->setValidator(digits);
    label(&page, QStringLiteral("Extended Text:"), 364, 160);
    txtExt = line(&page, 450, 156, 150);
    label(&page, QStringLiteral("Revision Note:"), 12, 196);
    txtRevNote = multiLine(&page, 120, 192, 480, 72);
    label(&page, QStringLiteral("Vendor:"), 12, 282);
    txtVendor = line(&page, 120, 278, 300);
    for (QWidget *box : std::initializer_list<QWidget *>{txtName, txtDescrAOI, txtMajor, txtMinor, txtExt, txtRevNote,
                                                         txtVendor})
        box->installEventFilter(this);
    setTabOrder(txtName, txtDescrAOI);
    setTabOrder(txtDescrAOI, txtMajor);
    setTabOrder(txtMajor, txtMinor);
    setTabOrder(txtMinor, txtExt);
    setTabOrder(txtExt, txtRevNote);
    setTabOrder(txtRevNote, txtVendor);
}

void frmAOID::buildScanModes(QWidget &page)
{
    label(&page,
          QStringLiteral("Scan mode routines run in place of the Logic routine when the controller prescans,\n"
                         "postscans, or scans the instruction with its EnableIn false."),
          12, 12);
    const std::array<const char *, 3> texts{"Prescan routine: runs when the controller starts up or goes to Run.",
                                            "Postscan routine: runs when an SFC step or action is left.",
                                            "EnableInFalse routine: runs while the rung-condition-in is false."};
    const std::array<const char *, 3> boxes{"Execute Prescan routine after the Logic routine is prescanned",
                                            "Execute Postscan routine after the Logic routine is postscanned",
                                            "Execute EnableInFalse routine"};
    for (std::size_t m = 0; m < 3; ++m) {
        const int y = 64 + int(m) * 90;
        frame(&page, QLatin1String(kScanModes[m]), 12, y, page.width() - 24, 74);
        picMode[m] = new QLabel(&page);
        picMode[m]->setGeometry(24, y + 14, 16, 16);
        label(&page, QLatin1String(texts[m]), 48, y + 14);
        chkMode[m] = new QCheckBox(QLatin1String(boxes[m]), &page);
        chkMode[m]->move(48, y + 40);
        chkMode[m]->adjustSize();
        // New... opens the New Scan Mode Routine dialog when the main window
        // offers one (DefinitionWindowHooks::newScanMode).
        cmdNewMode[m] = button(&page, QStringLiteral("New..."), page.width() - 200, y + 36);
        cmdNewMode[m]->setEnabled(false);
        cmdGoTo[m] = button(&page, QStringLiteral("Go To"), page.width() - 112, y + 36);
        // clicked comes from the student only, so a tick by code marks nothing.
        connect(chkMode[m], &QCheckBox::clicked, this, [this] { marked(false); });
        connect(cmdNewMode[m], &QPushButton::clicked, this, [this, m] { cmdNewMode_Click(m); });
        connect(cmdGoTo[m], &QPushButton::clicked, this, [this, m] { cmdGoMode_Click(m); });
    }
}

void frmAOID::buildChangeHistory(QWidget &page)
{
    label(&page, QStringLiteral("Created:"), 12, 24);
    lblCreateDate = label(&page, QString(), 90, 24);
    label(&page, QStringLiteral("By:"), 12, 50);
    lblCreateBy = label(&page, QString(), 90, 50);
    label(&page, QStringLiteral("Edited:"), 12, 96);
    lblEditDate = label(&page, QString(), 90, 96);
    label(&page, QStringLiteral("By:"), 12, 122);
    lblEditBy = label(&page, QString(), 90, 122);
    cmdClear = button(&page, QStringLiteral("Clear Identities"), 12, 168, 120);
}

void frmAOID::buildHelp(QWidget &page)
{
    label(&page, QStringLiteral("Extended Description Text:"), 12, 12);
    txtExtDesc = multiLine(&page, 12, 32, page.width() - 24, 110);
    txtExtDesc->installEventFilter(this);
    frame(&page, QStringLiteral("Instruction Help Preview"), 12, 162, page.width() - 24, 196);
    auto preview = [&page](int y) {
        QLineEdit *box = line(&page, 24, y, page.width() - 48);
        box->setReadOnly(true);
        box->setFrame(false);
        return box;
    };
    txtInstH1 = preview(176);
    QFont bold = txtInstH1->font();
    bold.setBold(true);
    txtInstH1->setFont(bold);
    txtInstH2 = preview(200);
    txtInstH3 = preview(224);
    txtHelpDesc = new platform::TextBox(&page);
    txtHelpDesc->setGeometry(24, 252, page.width() - 48, 96);
    txtHelpDesc->setReadOnly(true);
    txtHelpDesc->setFrameShape(QFrame::NoFrame);
}

void frmAOID::connectEdits()
{
    // Every edit by the student marks; fills by code do not (they run
    // with m_filling raised or raise no textEdited).
    for (QLineEdit *box : {txtName, txtExt, txtVendor})
        connect(box, &QLineEdit::textEdited, this, [this] { marked(false); });
    for (QPlainTextEdit *box : {txtDescrAOI, txtRevNote, txtExtDesc})
        connect(box, &QPlainTextEdit::textChanged, this, [this] {
            if (!filling())
                marked(false);
        });
    const auto revision = [this](QLineEdit *box, RevisionBox DefinitionSession::*model) {
        connect(box, &QLineEdit::textChanged, this, [this, box, model](const QString &text) {
            (m_editor.session().*model).text = text;
            if (!filling() && RevisionBox::marks(text))
                marked(false);
            (void)box;
        });
    };
    revision(txtMajor, &DefinitionSession::major);
    revision(txtMinor, &DefinitionSession::minor);
    connect(VScroll2, &QScrollBar::valueChanged, this, [this](int v) {
        if (!filling())
            spinMoved(*txtMajor, m_editor.session().major, -v);
    });
    connect(VScroll1, &QScrollBar::valueChanged, this, [this](int v) {
        if (!filling())
            spinMoved(*txtMinor, m_editor.session().minor, -v);
    });
}

void frmAOID::readBoxes()
{
    DefinitionSession &s = m_editor.session();
    s.txtName = txtName->text();
    s.txtDescrAOI = txtDescrAOI->toPlainText();
    s.major.text = txtMajor->text();
    s.minor.text = txtMinor->text();
    s.txtExt = txtExt->text();
    s.txtRevNote = txtRevNote->toPlainText();
    s.txtVendor = txtVendor->text();
    s.txtExtDesc = txtExtDesc->toPlainText();
    for (std::size_t m = 0; m < 3; ++m)
        s.scanModes[m].executed = chkMode[m]->isChecked();
}

void frmAOID::marked(bool par)
{
    readBoxes();
    m_editor.session().mark(par);
    const DefinitionSession &s = m_editor.session();
    setWindowTitle(s.caption);
    for (int i = 0; i < kTabCount; ++i)
        (void)TabStrip2->setCaption(i + 1, s.tabCaptions[std::size_t(i)]);
    cmdApply->setEnabled(s.applyEnabled);
}

void frmAOID::refresh()
{
    ++m_filling;
    const DefinitionSession &s = m_editor.session();
    // Multi-line boxes show line breaks as the platform's own.
    const auto plain = [](const QString &crlf) { return QString(crlf).replace(QStringLiteral("\r\n"), QStringLiteral("\n")); };
    txtName->setText(s.txtName);
    txtDescrAOI->setPlainText(plain(s.txtDescrAOI));
    txtMajor->setText(s.major.text);
    txtMinor->setText(s.minor.text);
    VScroll2->setValue(-s.major.spin);
    VScroll1->setValue(-s.minor.spin);
    txtMajor->deselect();
    txtMinor->deselect();
    txtExt->setText(s.txtExt);
    txtRevNote->setPlainText(plain(s.txtRevNote));
    txtVendor->setText(s.txtVendor);
    for (std::size_t m = 0; m < 3; ++m) {
        const ScanModeState &mode = s.scanModes[m];
        chkMode[m]->setChecked(mode.executed);
        chkMode[m]->setEnabled(mode.checkEnabled);
        cmdGoTo[m]->setEnabled(mode.goToEnabled);
        cmdNewMode[m]->setText(mode.newCaption);
        cmdNewMode[m]->setEnabled(mode.routineExists || m_editor.offersNewScanMode());
        picMode[m]->setPixmap(mode.picture == 0 ? QPixmap() : modePicture(mode.picture <= 15));
    }
    lblCreateBy->setText(s.lblCreateBy);
    // The tables keep the dates in UTC, the file's form; the tab shows them
    // in local time.
    lblCreateDate->setText(AOIDateShown(s.lblCreateDate));
    lblEditBy->setText(s.lblEditBy);
    lblEditDate->setText(AOIDateShown(s.lblEditDate));
    for (QLabel *l : {lblCreateBy, lblCreateDate, lblEditBy, lblEditDate})
        l->adjustSize();
    txtExtDesc->setPlainText(s.txtExtDesc);
    txtInstH1->setText(s.txtInstH1);
    txtInstH2->setText(s.txtInstH2);
    txtInstH3->setText(s.txtInstH3);
    txtHelpDesc->setPlainText(s.txtHelpDesc);
    lblSize->setText(s.lblSize);
    lblSize->resize(QFontMetrics(lblSize->font()).horizontalAdvance(s.lblSize) + 6, lblSize->height());
    lblBytes->move(lblSize->x() + lblSize->width(), lblBytes->y());
    setWindowTitle(s.caption);
    for (int i = 0; i < kTabCount; ++i)
        (void)TabStrip2->setCaption(i + 1, s.tabCaptions[std::size_t(i)]);
    cmdApply->setEnabled(s.applyEnabled);
    --m_filling;
}

void frmAOID::placeRowMarker(FlexGrid &grid, QLabel &marker)
{
    marker.move(grid.ColPos(0) / FlexGrid::TwipsPerPixel + 4, grid.RowPos(1) / FlexGrid::TwipsPerPixel + 4);
    marker.show();
}

void frmAOID::fillGrids()
{
    const QString &name = m_editor.session().LoadedAOIName;
    RepaintingGrid = true;
    m_closedDefaults.clear();
    MSFlexGrid1->Clear();
    SetupParGrid(*MSFlexGrid1, picAOI[1]->width());
    FillParGrid(*MSFlexGrid1, m_sim.Types, name);
    MSFlexGrid2->Clear();
    SetupLTGrid(*MSFlexGrid2, picAOI[2]->width());
    FillLTGrid(*MSFlexGrid2, m_sim.Types, name);
    for (FlexGrid *grid : {MSFlexGrid1, MSFlexGrid2}) {
        grid->setRow(1);
        grid->setCol(1);
        grid->setTopRow(1);
    }
    MSFlexGrid1->setLeftCol(2);
    placeRowMarker(*MSFlexGrid1, *picDarkPar);
    placeRowMarker(*MSFlexGrid2, *picDarkLT);
    m_editor.rememberLoaded(readDefinitionGrids(*MSFlexGrid1, *MSFlexGrid2, RepaintingGrid), true, true);
    RepaintingGrid = false;
    gridsLoaded();
}

DefinitionGrids frmAOID::storedGrids()
{
    // Filled as the window's own grids are, away from them, so the texts
    // compare cell by cell.
    const QString &name = m_editor.session().LoadedAOIName;
    platform::FlexGrid pars, tags;
    SetupParGrid(pars, picAOI[1]->width());
    FillParGrid(pars, m_sim.Types, name);
    SetupLTGrid(tags, picAOI[2]->width());
    FillLTGrid(tags, m_sim.Types, name);
    bool repainting = false;
    return readDefinitionGrids(pars, tags, repainting);
}

bool frmAOID::PrepareAOI(std::size_t row)
{
    readBoxes();
    if (isVisible())
        raise();
    if (!m_editor.PrepareAOI(row)) {
        refresh();
        return false;
    }
    fillGrids();
    refresh();
    return true;
}

void frmAOID::setChanged(bool par, bool lt)
{
    if (par)
        marked(true);
    if (lt)
        marked(false);
}

void frmAOID::TabStrip2_Click()
{
    if (m_keepingTab || keepsUnnamedParameter(m_editor.session().tab(), TabStrip2->selectedIndex()))
        return;
    for (QWidget *page : picAOI)
        page->hide();
    const int index = TabStrip2->selectedIndex();
    if (index < 1 || index > kTabCount)
        return;
    const DefTab tab = DefTab(index - 1);
    m_editor.session().selectTab(tab);
    gridsTabShown(tab);
    picAOI[std::size_t(index - 1)]->show();
    switch (tab) {
    case DefTab::General:
        editMenu(QStringLiteral("StartUp"));
        txtName->setFocus();
        txtName->setSelection(txtName->cursorPosition(), int(txtName->text().size()));
        break;
    case DefTab::Parameters:
        editMenu(QStringLiteral("ParsAndLT"));
        MSFlexGrid1->setFocus();
        break;
    case DefTab::LocalTags:
        editMenu(QStringLiteral("ParsAndLT"));
        MSFlexGrid2->setFocus();
        break;
    default: break;
    }
}

void frmAOID::cmdClear_Click()
{
    m_editor.cmdClear_Click();
    lblCreateBy->setText(m_editor.session().lblCreateBy);
    lblEditBy->setText(m_editor.session().lblEditBy);
    lblCreateBy->adjustSize();
    lblEditBy->adjustSize();
    marked(false);
}

void frmAOID::cmdLogic_Click()
{
    readBoxes();
    if (m_editor.logic())
        closeFromCode();
    else
        refresh();
}

void frmAOID::refillLocalTags()
{
    RepaintingGrid = true;
    m_closedDefaults.clear();
    MSFlexGrid2->Clear();
    SetupLTGrid(*MSFlexGrid2, picAOI[2]->width());
    FillLTGrid(*MSFlexGrid2, m_sim.Types, m_editor.session().LoadedAOIName);
    MSFlexGrid2->setRow(1);
    MSFlexGrid2->setCol(1);
    MSFlexGrid2->setTopRow(1);
    placeRowMarker(*MSFlexGrid2, *picDarkLT);
    m_editor.rememberLoaded(readDefinitionGrids(*MSFlexGrid1, *MSFlexGrid2, RepaintingGrid), false, true);
    RepaintingGrid = false;
    // The refilled rows are new: no selection, begun row or drag of the grid
    // controllers may point at the rows that were there before.
    gridsLoaded();
}

void frmAOID::cmdApply_Click()
{
    if (keepsUnnamedParameter(m_editor.session().tab(), 0))
        return;
    readBoxes();
    setCursor(Qt::WaitCursor);
    MSFlexGrid1->setRedraw(false);
    MSFlexGrid2->setRedraw(false);
    if (m_editor.apply())
        refillLocalTags();
    MSFlexGrid1->setRedraw(true);
    MSFlexGrid2->setRedraw(true);
    unsetCursor();
    refresh();
    if (isVisible()) {
        raise();
        activateWindow();
    }
}

void frmAOID::cmdNewMode_Click(std::size_t mode)
{
    if (mode >= cmdNewMode.size())
        return;
    readBoxes();
    if (m_editor.session().scanModes[mode].routineExists)
        m_editor.deleteScanMode(mode);
    else
        m_editor.newScanMode(mode);
    refresh();
}

void frmAOID::cmdGoMode_Click(std::size_t mode)
{
    readBoxes();
    if (m_editor.goTo(mode))
        closeFromCode();
    else
        refresh();
}

void frmAOID::cmdOK_Click()
{
    // Apply would store the begun parameter without the name it waits for.
    if (keepsUnnamedParameter(m_editor.session().tab(), 0))
        return;
    readBoxes();
    if (m_editor.ok())
        closeFromCode();
    else
        refresh();
}

void frmAOID::cmdCancel_Click() { closeFromCode(); }

void frmAOID::cmdHelp_Click() { m_editor.showHelp(); }

void frmAOID::closeFromCode()
{
    m_closingFromCode = true;
    close();
    m_closingFromCode = false;
}

void frmAOID::formLoad()
{
    if (m_sim.EnableScrollMouse)
        (void)platform::hookMouseWheel(*this);
}

bool frmAOID::formQueryUnload(platform::UnloadReason reason)
{
    readBoxes();
    const bool byStudent = !m_closingFromCode && reason != platform::UnloadReason::Code;
    const bool closes = m_editor.requestClose(byStudent);
    if (!closes)
        refresh();
    return closes;
}

void frmAOID::formUnload() { (void)platform::unhookMouseWheel(*this); }

void frmAOID::editMenu(const QString &state)
{
    if (m_hooks.editMenuState)
        m_hooks.editMenuState(state);
}

void frmAOID::nameLeft()
{
    const DefinitionSession &s = m_editor.session();
    if (m_checkingName || txtName->text().toUpper() == s.LoadedAOIName.toUpper())
        return;
    // A warning only: the text stays as typed and the focus goes on.
    m_checkingName = true;
    (void)m_editor.report(CheckAOIName(m_sim.Types, txtName->text()));
    m_checkingName = false;
}

void frmAOID::spinMoved(QLineEdit &box, RevisionBox &model, int value)
{
    model.spinTo(value);
    box.setText(model.text);
    box.setCursorPosition(int(box.text().size()));
    if (box.isVisible())
        box.setFocus();
}

void frmAOID::revisionLeft(QLineEdit &box, RevisionBox &model, QScrollBar &spin)
{
    model.text = box.text();
    if (model.number() != -spin.value())
        spin.setValue(-model.number()); // its change writes the number back
    box.deselect();
}

bool frmAOID::revisionKey(QLineEdit &box, RevisionBox &model, QScrollBar &spin, int key)
{
    (void)spin;
    if (key != Qt::Key_Up && key != Qt::Key_Down)
        return false;
    model.text = box.text();
    key == Qt::Key_Up ? model.keyUp() : model.keyDown();
    if (model.text != box.text())
        box.setText(model.text);
    return true;
}

bool frmAOID::boxKey(QObject *watched, int key)
{
    const bool generalBox = watched == txtName || watched == txtDescrAOI || watched == txtMajor || watched == txtMinor
                            || watched == txtExt || watched == txtRevNote || watched == txtVendor
                            || watched == txtExtDesc;
    if (!generalBox)
        return false;
    if (key == Qt::Key_Escape) {
        closeFromCode();
        return true;
    }
    const bool oneLine = watched == txtName || watched == txtExt || watched == txtVendor || watched == txtMajor
                         || watched == txtMinor;
    if (oneLine && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        cmdOK_Click();
        return true;
    }
    if (watched == txtDescrAOI && (key == Qt::Key_Tab || key == Qt::Key_Backtab)) {
        (key == Qt::Key_Backtab || shiftDown() ? static_cast<QWidget *>(txtName) : txtMajor)->setFocus();
        return true;
    }
    if (watched == txtMajor)
        return revisionKey(*txtMajor, m_editor.session().major, *VScroll2, key);
    if (watched == txtMinor)
        return revisionKey(*txtMinor, m_editor.session().minor, *VScroll1, key);
    return false;
}

bool frmAOID::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        if (boxKey(watched, static_cast<QKeyEvent *>(event)->key()))
            return true;
        break;
    case QEvent::FocusIn:
        if (watched == txtName) {
            editMenu(QStringLiteral("StartUp"));
            txtName->setSelection(txtName->cursorPosition(), int(txtName->text().size()));
        } else if (watched == txtDescrAOI) {
            editMenu(QStringLiteral("StartUp"));
        } else if (watched == txtMajor || watched == txtMinor) {
            auto *box = static_cast<QLineEdit *>(watched);
            box->deselect();
            box->setCursorPosition(int(box->text().size()));
        } else if (watched == cmdMoveUp || watched == cmdMoveDn) {
            editMenu(QStringLiteral("SelRow"));
        } else if (qobject_cast<QPushButton *>(watched)) {
            editMenu(QStringLiteral("cmd"));
        }
        break;
    case QEvent::FocusOut:
        // Only a move of the focus inside the window leaves a box; another
        // window or a pop-up taking the focus does not.
        if (const auto reason = static_cast<QFocusEvent *>(event)->reason();
            reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            break;
        if (watched == txtName)
            nameLeft();
        else if (watched == txtMajor)
            revisionLeft(*txtMajor, m_editor.session().major, *VScroll2);
        else if (watched == txtMinor)
            revisionLeft(*txtMinor, m_editor.session().minor, *VScroll1);
        break;
    default: break;
    }
    return QWidget::eventFilter(watched, event);
}

void frmAOID::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int pageWidth = width() - kPageMargin;
    picAOI[1]->resize(pageWidth, picAOI[1]->height());
    picAOI[2]->resize(pageWidth, picAOI[2]->height());
    MSFlexGrid1->resize(pageWidth - kGridMargin, MSFlexGrid1->height());
    MSFlexGrid2->resize(pageWidth - kGridMargin, MSFlexGrid2->height());
}

void frmAOID::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (picAOI[0]->isVisible())
        txtName->setFocus();
}

aoi::MemberGrid frmAOID::memberGrid(FlexGrid &grid)
{
    const bool pars = &grid == MSFlexGrid1;
    aoi::RowClickHooks hooks;
    const GridKind kind = pars ? GridKind::Parameters : GridKind::LocalTags;
    hooks.hideNameEditor = [this, kind] { m_cellEditors->hideNameEditor(kind); };
    QLabel *marker = pars ? pic0032Par : pic0032LT;
    hooks.hideNewRowMarkers = [marker] { marker->hide(); };
    return aoi::MemberGrid{grid, pars ? aoi::kParametersGrid : aoi::kLocalTagsGrid, m_plusMinusClick,
                           std::move(hooks), &m_sim.Types, session().LoadedAOIName,
                           pars ? nullptr : &m_closedDefaults};
}

frmAOID &showAOIDefinition(platform::FormRegistry &forms, Simulator &sim, QWidget *owner, std::size_t row,
                           const DefinitionWindowHooks &hooks)
{
    auto &w = static_cast<frmAOID &>(
        forms.form(QStringLiteral("frmAOID"), [&sim] { return std::make_unique<frmAOID>(sim); }));
    w.setHooks(hooks);
    (void)w.PrepareAOI(row);
    forms.showModeless(w, owner);
    w.raise();
    w.activateWindow();
    return w;
}

bool reloadAOIDefinition(platform::FormRegistry &forms)
{
    auto *w = qobject_cast<frmAOID *>(forms.find(QStringLiteral("frmAOID")));
    return w && w->PrepareAOI(w->session().shownRow);
}

frmAOID *openAOIDefinition(platform::FormRegistry &forms, Simulator &sim, QWidget *owner, const QString &name,
                           const DefinitionWindowHooks &hooks)
{
    for (std::size_t i = 1; i < sim.Types.AOIDefns.size(); ++i)
        if (!name.isEmpty() && sim.Types.AOIDefns[i][defnfield::Name] == name)
            return &showAOIDefinition(forms, sim, owner, i, hooks);
    return nullptr;
}

} // namespace varnholt::aoi
