/*
 * Builds and runs the tabbed dialog that edits a trend's properties. The constructor lays out ten
 * pages; LoadProps fills the model's copy and showCopy puts it into the controls. Pen cells go to
 * the model as they are edited, while readCopy gathers settings from the other pages before a page
 * change or an Apply. applyEnabling derives from the current switches which controls are usable,
 * and m_shownPage holds the accepted page that the tab bar must match. openTrendProperties ties
 * this together: it gets the form, loads the trend, picks the page and shows the dialog modally.
 */
#include "simulator/trendwindow/frmtrpr.h"

#include "platform/dialogs/dialogs.h"
#include "platform/forms/formregistry.h"
#include "platform/gfx/fonts.h"
#include "simulator/state/simulator.h"
#include "simulator/trends/timeaxis.h"
#include "simulator/trends/trendstyle.h"
#include "simulator/trends/trendtables.h"
#include "simulator/trendwindow/newtrendpages.h"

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

namespace {

// Positions and sizes in this dialog are given in twips; at 96 dpi one pixel is 15 of them.
constexpr int kTw = 15;

// Divides by 15 and drops the remainder, but keeps at least one pixel of width and height. The OK
// button's 6360, 7080, 1125, 345 becomes 424, 472, 75, 23.
QRect tw(int left, int top, int width, int height)
{
    return QRect(left / kTw, top / kTw, std::max(1, width / kTw), std::max(1, height / kTw));
}

// Returns the widget it places, so a control can be made, placed and stored in one expression. It
// takes no ownership: the parent given to the widget's constructor deletes it.
template <class W>
W *at(W *w, int left, int top, int width, int height)
{
    w->setGeometry(tw(left, top, width, height));
    return w;
}

QLabel *label(QWidget *in, const QString &text, int left, int top, int width, int height = 255)
{
    return at(new QLabel(text, in), left, top, width, height);
}

// The state is set before the caller can connect anything, so building a page doesn't run the
// handlers of its boxes.
QCheckBox *check(QWidget *in, const QString &text, int left, int top, int width, bool on)
{
    auto *c = at(new QCheckBox(text, in), left, top, width, 255);
    c->setChecked(on);
    return c;
}

// Radio buttons exclude one another within their parent, so the widget passed as in decides which
// buttons form a group.
QRadioButton *option(QWidget *in, const QString &text, int left, int top, int width)
{
    return at(new QRadioButton(text, in), left, top, width, 255);
}

QComboBox *list(QWidget *in, const QStringList &entries, int left, int top, int width)
{
    auto *c = at(new QComboBox(in), left, top, width, 315);
    c->addItems(entries);
    return c;
}

QGroupBox *frame(QWidget *in, const QString &caption, int left, int top, int width, int height)
{
    return at(new QGroupBox(caption, in), left, top, width, height);
}

// The colour is kept in the button's "colour" property, and the style sheet only paints it.
// colourOf reads the property, so the two must be changed together, as setColour does.
QPushButton *colourBox(QWidget *in, int left, int top, ColorNumber colour)
{
    auto *b = at(new QPushButton(in), left, top, 255, 255);
    b->setFlat(true);
    b->setAutoFillBackground(true);
    b->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid gray;").arg(toQColor(colour).name()));
    b->setProperty("colour", toQColor(colour));
    return b;
}

void setColour(QPushButton *box, const QColor &c)
{
    box->setProperty("colour", c);
    box->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid gray;").arg(c.name()));
}

ColorNumber colourOf(const QPushButton *box)
{
    return fromQColor(box->property("colour").value<QColor>());
}

SpinEdit *spin(QWidget *in, int left, int top, int width, SpinField field)
{
    auto *s = new SpinEdit(in, std::move(field));
    s->setGeometry(tw(left, top, width, 315));
    return s;
}

// A text that isn't in the list leaves the current choice as it was.
void select(QComboBox *box, const QString &text)
{
    const int i = box->findText(text);
    if (i >= 0)
        box->setCurrentIndex(i);
}

// These texts are compared literally when a period is limited or converted, so they must match
// samplePeriodLimit and the model's conversion to milliseconds. The capture size list adds
// "Hour(s)" after them.
const QStringList kUnits3 = {QStringLiteral("Millisecond(s)"), QStringLiteral("Second(s)"), QStringLiteral("Minute(s)")};

} // namespace

// Couples a text box and a small scroll bar to one SpinField. The field holds the value: a change
// from either control goes into the field first, and refresh then shows the field's text and
// position in both.
SpinEdit::SpinEdit(QWidget *parent, SpinField field) : QWidget(parent), m_field(std::move(field))
{
    box = new QLineEdit(this);
    arrows = new QScrollBar(Qt::Vertical, this);
    // The values of a vertical scroll bar grow downwards; inverted, its upper arrow raises the
    // value.
    arrows->setInvertedAppearance(true);
    arrows->setInvertedControls(true);
    box->installEventFilter(this);
    arrows->setRange(m_field.low(), m_field.high());
    refresh();
    // refresh moves the bar itself; m_showing keeps that move from coming back as a step by the
    // user.
    connect(arrows, &QScrollBar::valueChanged, this, [this](int v) {
        if (m_showing)
            return;
        m_field.setSpin(v);
        refresh();
    });
    // textEdited fires for typing only, not for setText, so refresh can rewrite the box without
    // starting this again.
    connect(box, &QLineEdit::textEdited, this, [this](const QString &t) {
        m_field.setText(t);
        refresh();
    });
    // editingFinished comes with Enter and with the loss of focus. The field may change its text
    // on leaving, so the box is shown again.
    connect(box, &QLineEdit::editingFinished, this, [this] {
        m_field.leave();
        refresh();
    });
}

void SpinEdit::refresh()
{
    m_showing = true;
    // Range before value, since a scroll bar clamps a value outside its present range.
    arrows->setRange(m_field.low(), m_field.high());
    arrows->setValue(m_field.spin());
    // setText moves the cursor to the end, so equal text is left alone and typing in the middle of
    // a number goes on undisturbed.
    if (box->text() != m_field.text())
        box->setText(m_field.text());
    m_showing = false;
}

void SpinEdit::setText(const QString &text)
{
    m_field.setText(text);
    refresh();
}

QString SpinEdit::text() const
{
    return m_field.text();
}

void SpinEdit::setLimits(std::int32_t low, std::int32_t high)
{
    m_field.setLimits(low, high);
    refresh();
}

void SpinEdit::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The arrows lie over the right end of the box, 255 twips square.
    box->setGeometry(0, 0, width(), height());
    // 255 twips make 17 pixels; the arrows are centred in height and stay one pixel off the right
    // edge.
    const int side = 255 / kTw;
    arrows->setGeometry(width() - side - 1, (height() - side) / 2, side, side);
}

// Handles keys before the line edit sees them. Up and Down step the field, text the field doesn't
// accept is swallowed, and keys without text, such as Left, Right and Home, go through.
bool SpinEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == box && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
            key->key() == Qt::Key_Up ? m_field.stepUp() : m_field.stepDown();
            refresh();
            box->setCursorPosition(0);
            return true;
        }
        const QString t = key->text();
        // Delete arrives with the text 0x7f and is let through explicitly, so that it still
        // erases.
        if (!t.isEmpty() && !SpinField::accepts(t[0]) && t[0] != QChar(0x7f))
            return true;
    }
    if (watched == box && event->type() == QEvent::FocusIn)
        box->selectAll();
    return QWidget::eventFilter(watched, event);
}

// The order matters: the pages are built first and only then are the switches connected, because
// applyEnabling reads controls from many pages. The controls start with defaults of their own; a
// trend's values come with LoadProps.
frmTrPr::frmTrPr(Simulator &sim, QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), model(sim), m_sim(sim)
{
    setObjectName(QStringLiteral("frmTrPr"));
    setWindowTitle(QStringLiteral("Trend Properties"));
    setFixedSize(11280 / kTw, 7560 / kTw);
    setFont(platform::pinnedFont(platform::FontSpec{QStringLiteral("Arial"), 8.0, 400, false}, 96));
    // Wide enough for all ten captions at once.
    TabStrip2 = at(new QTabBar(this), 0, 0, 11160, 390);
    TabStrip2->setExpanding(false);
    TabStrip2->setDrawBase(false);
    pages = at(new QStackedWidget(this), 0, 360, 11160, 6600);
    pages->setFrameShape(QFrame::StyledPanel);
    const char *const captions[kTrendPages] = {"Name",   "General",  "Display",  "Pens",          "X-Axis",
                                               "Y-Axis", "Template", "Sampling", "Start Trigger", "Stop Trigger"};
    // The tab index, the page index and the TrendPage value are the same number, so the captions
    // must keep the order of TrendPage.
    for (int k = 0; k < kTrendPages; ++k) {
        TabStrip2->addTab(QString::fromLatin1(captions[k]));
        auto *page = new QWidget;
        page->setObjectName(QStringLiteral("picT%1").arg(k));
        pages->addWidget(page);
    }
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
    // Push buttons in a QDialog are auto-default, which lets Enter press them; these four opt out.
    for (QPushButton *b : {cmdOK, cmdCxl, cmdApply, cmdHelp})
        b->setAutoDefault(false);
    connect(cmdOK, &QPushButton::clicked, this, &frmTrPr::OKClick);
    connect(cmdCxl, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdApply, &QPushButton::clicked, this, [this] { (void)ApplyClick(); });
    connect(cmdHelp, &QPushButton::clicked, this, &frmTrPr::HelpClick);
    // Each of these switches feeds PageSwitches in applyEnabling. A new switch that affects other
    // controls has to be added both there and here.
    for (QCheckBox *c : {chkDispCT, chkDispSc, chkDispGL, chkAllowS, chkIsolate, chkDispSca, chkDispGLy,
                         startTab.noTrigger, stopTab.noTrigger})
        connect(c, &QCheckBox::toggled, this, &frmTrPr::applyEnabling);
    for (QRadioButton *o : {optStd, optXYP, optAuto, optPreset, optCustom, optSamples, optTimeP, optNoLimit})
        connect(o, &QRadioButton::toggled, this, &frmTrPr::applyEnabling);
    connect(cmbPosition, &QComboBox::currentIndexChanged, this, &frmTrPr::applyEnabling);
    // A click beside the tabs gives index -1. The result of showPage isn't needed: a refusal
    // leaves m_shownPage as it was, and the next handler restores the bar from it.
    connect(TabStrip2, &QTabBar::tabBarClicked, this, [this](int k) {
        if (k >= 0)
            (void)showPage(TrendPage(k));
    });
    // A click selects through showPage, which may refuse and keep the old tab.
    connect(TabStrip2, &QTabBar::currentChanged, this, [this](int k) {
        // showPage sets m_shownPage before it moves the bar, so a difference here means that the
        // bar moved on its own. The blocker keeps the correction from calling this handler again.
        if (k != m_shownPage) {
            const QSignalBlocker block(TabStrip2);
            TabStrip2->setCurrentIndex(m_shownPage);
        }
    });
}

void frmTrPr::buildName(QWidget *p)
{
    label(p, QStringLiteral("Name:"), 480, 360, 855);
    txtName = at(new QLineEdit(p), 1500, 345, 3390, 360);
    label(p, QStringLiteral("Description:"), 480, 960, 1000);
    txtDesc = at(new QPlainTextEdit(p), 1500, 870, 3390, 690);
    // Tab then moves to the next control instead of typing a tab into the description.
    txtDesc->setTabChangesFocus(true);
}

// The XY Plot choice and its pen list start disabled; applyEnabling decides later, from the loaded
// pens, whether they open.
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

void frmTrPr::buildDisplay(QWidget *p)
{
    QGroupBox *cdo = frame(p, QStringLiteral("Chart display options"), 240, 120, 5415, 2535);
    label(cdo, QStringLiteral("Time format"), 120, 240, 1215);
    cmbTimeF = list(cdo, {QStringLiteral("12-hour (AM/PM)"), QStringLiteral("24-hour"), QStringLiteral("Use system time setting")},
                    120, 480, 2655);
    // The start time box follows the clock of the format, keeping its time.
    connect(cmbTimeF, &QComboBox::currentTextChanged, this, [this](const QString &format) {
        // The start time box is made with the X-Axis page, which is built after this one.
        if (!txtStartT)
            return;
        // The time is read from the old editor before the new one replaces it, so 14:30 stays the
        // same time when the layout turns to twelve hours.
        startTime = StartTimeEditor(StartTimeEditor::layout(startTime.value(), usesTwelveHour(format, systemUses12Hour())));
        showStartEditors();
    });
    label(cdo, QStringLiteral("Chart radix"), 120, 960, 1215);
    cmbChartR = list(cdo, {QStringLiteral("Decimal"), QStringLiteral("Hexadecimal"), QStringLiteral("Octal")}, 120, 1200, 2655);
    label(cdo, QStringLiteral("Data point connection"), 120, 1680, 1700);
    cmbDataPC = list(cdo, {QStringLiteral("Connect points"), QStringLiteral("Show disconnects"), QStringLiteral("Show only markers")},
                     120, 1920, 2655);
    chkDispms = check(cdo, QStringLiteral("Display milliseconds"), 3120, 480, 2100, false);
    chkDispvb = check(cdo, QStringLiteral("Display value bar"), 3120, 840, 2100, true);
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
    txtMaxV = spin(ll, 2400, 840, 1095, SpinField(1, 100, QStringLiteral("8")));
    txtMaxV->setEnabled(false);
    chkDispMMV = check(ll, QStringLiteral("Display min./max. values"), 405, 1320, 2300, true);
    label(ll, QStringLiteral("Pen caption:"), 405, 1680, 1215);
    cmbPenC = list(ll, {QStringLiteral("Long tag name"), QStringLiteral("Short tag name"), QStringLiteral("Description")}, 405,
                   1920, 2655);
    label(ll, QStringLiteral("Maximum pen caption length"), 360, 2400, 2600);
    txtMaxPCL = spin(ll, 360, 2640, 1095, SpinField(0, 80, QStringLiteral("40")));
    QGroupBox *sc = frame(p, QStringLiteral("Scrolling"), 4200, 2760, 4095, 3135);
    chkAllowS = check(sc, QStringLiteral("Allow scrolling"), 150, 300, 1700, true);
    label(sc, QStringLiteral("Scroll mode"), 405, 600, 1215);
    cmbContS = list(sc, {QStringLiteral("Continuous Scroll"), QStringLiteral("Half Screen Scroll"),
                         QStringLiteral("Full Screen Scroll")}, 405, 840, 2295);
    chkDispSM = check(sc, QStringLiteral("Display scrolling mechanism"), 150, 1320, 2700, true);
    label(sc, QStringLiteral("Buffer for extra data"), 150, 2280, 1800);
    txtRecsPP = spin(sc, 150, 2520, 1095, SpinField(0, 32767, QStringLiteral("200")));
    label(sc, QStringLiteral("Records per pen"), 1440, 2520, 1500);
    connect(picBckgndC, &QPushButton::clicked, this, [this] { PickColor(picBckgndC); });
    connect(picTextC, &QPushButton::clicked, this, [this] { PickColor(picTextC); });
    connect(cmdFont, &QPushButton::clicked, this, &frmTrPr::PickChartFont);
    // lblNoScroll belongs to the X-Axis page and doesn't exist yet when this is connected; the box
    // isn't toggled until all pages are built.
    connect(chkAllowS, &QCheckBox::toggled, this, [this](bool on) { lblNoScroll->setVisible(on); });
}

namespace {

// The line-style pictures: solid, dashed, dotted, dash-dot, dash-dot-dot.
QPixmap stylePicture(int style)
{
    static const Qt::PenStyle styles[5] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                           Qt::DashDotDotLine};
    QPixmap pm(78, 12);
    pm.fill(Qt::white);
    // A style outside 0 to 4 leaves the picture plain white, which showStyle uses for a cell that
    // isn't a number.
    if (style >= 0 && style <= 4) {
        QPainter painter(&pm);
        painter.setPen(QPen(Qt::black, 1, styles[style]));
        painter.drawLine(2, 6, 75, 6);
    }
    return pm;
}

// These buttons lie in grid cells and take no focus, so a click on one doesn't draw the keyboard
// focus to it.
QPushButton *overlay(QWidget *parent)
{
    auto *b = new QPushButton(parent);
    b->setFlat(true);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// A cell that can't be read as a colour is shown as colour 0; the cell's own text stays.
void showSwatch(QPushButton *b, const QString &cell)
{
    const auto colour = readColorNumber(cell);
    b->setStyleSheet(QStringLiteral("background-color: %1; border: none;").arg(toQColor(colour.value_or(0)).name()));
}

// Only the exact text "true" counts as on; pressVisible uses the same test when it flips the cell.
void showToggle(QPushButton *b, const QString &cell)
{
    const bool on = cell == QLatin1String("true");
    b->setText(on ? QStringLiteral(" On") : QStringLiteral(" Off"));
    b->setStyleSheet(QStringLiteral("background-color: %1; border: none; text-align: left;")
                         .arg(on ? QStringLiteral("#00ff00") : QStringLiteral("#ff0000")));
}

void showStyle(QPushButton *b, const QString &cell)
{
    bool ok = false;
    const int n = cell.toInt(&ok);
    b->setStyleSheet(QStringLiteral("background-color: white; border: none;"));
    b->setIcon(QIcon(stylePicture(ok ? n : -1)));
    b->setIconSize(QSize(78, 12));
}

} // namespace

// Lays out the pen grid, the second view of its first two columns, and one shared editor of each
// kind that is moved over the cell being edited. Column numbers are fixed throughout: 2, 3 and 6
// are covered by buttons, 4, 5, 7, 12 and 13 open lists, and 8 to 11 open text boxes. The model's
// penCell and setPenCell use the same numbers.
void frmTrPr::buildPens(QWidget *p)
{
    auto *fraPenA = frame(p, QStringLiteral("Pen Attributes"), 120, 60, 10920, 4080);
    MSFlexGrid1 = at(new QTableWidget(0, 14, fraPenA), 120, 300, 10680, 3255);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setHorizontalHeaderLabels({QString(), QStringLiteral("Tag\\Expr"), QStringLiteral("Color"),
                                            QStringLiteral("Visible"), QStringLiteral("Width"), QStringLiteral("Type"),
                                            QStringLiteral("Style"), QStringLiteral("Marker"), QStringLiteral("Min"),
                                            QStringLiteral("Max"), QStringLiteral("Eng. Units"),
                                            QStringLiteral("Description"), QStringLiteral("Lower"),
                                            QStringLiteral("Upper")});
    const int widths[14] = {570, 3870, 1005, 1160, 1020, 1080, 1500, 1080, 1080, 1080, 1260, 1260, 1080, 1080};
    for (int c = 0; c < 14; ++c)
        MSFlexGrid1->setColumnWidth(c, widths[c] / kTw);
    MSFlexGrid1->verticalHeader()->hide();
    MSFlexGrid1->verticalHeader()->setDefaultSectionSize(19);
    // Presses on the header are read by the event filter instead, which passes them to the marks
    // as row 0.
    MSFlexGrid1->horizontalHeader()->setSectionsClickable(false);
    // Cells change only through the editors; the marks are painted, not selected.
    MSFlexGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MSFlexGrid1->setSelectionMode(QAbstractItemView::NoSelection);
    MSFlexGrid1->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Mouse presses arrive at the viewports, not at the table, so the filter has to sit there.
    MSFlexGrid1->viewport()->installEventFilter(this);
    MSFlexGrid1->horizontalHeader()->viewport()->installEventFilter(this);
    connect(MSFlexGrid1->horizontalScrollBar(), &QScrollBar::valueChanged, this, &frmTrPr::penGridScrolled);
    // Columns 0 and 1 drawn again over the grid's left edge, from the same
    // cells, so they stay while the rest scrolls.
    penFixedColumns = new QTableView(MSFlexGrid1);
    penFixedColumns->setObjectName(QStringLiteral("penFixedColumns"));
    // Sharing the model means that text and colours set on the grid's items appear in this view
    // without further work.
    penFixedColumns->setModel(MSFlexGrid1->model());
    penFixedColumns->setFocusPolicy(Qt::NoFocus);
    penFixedColumns->verticalHeader()->hide();
    penFixedColumns->verticalHeader()->setDefaultSectionSize(19);
    penFixedColumns->horizontalHeader()->setSectionsClickable(false);
    penFixedColumns->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    penFixedColumns->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    penFixedColumns->setEditTriggers(QAbstractItemView::NoEditTriggers);
    penFixedColumns->setSelectionMode(QAbstractItemView::NoSelection);
    penFixedColumns->setFrameShape(QFrame::NoFrame);
    for (int c = 0; c < 14; ++c) {
        // Hidden columns keep their index, so a press here reports the same column number as one
        // in the grid.
        penFixedColumns->setColumnHidden(c, c >= 2);
        penFixedColumns->setColumnWidth(c, widths[c] / kTw);
    }
    {
        const int frameW = MSFlexGrid1->frameWidth();
        // The width covers the two columns: (570 + 3870) / 15 = 296 pixels. The height stops above
        // the grid's horizontal scroll bar, which has to stay reachable.
        penFixedColumns->setGeometry(frameW, frameW, (widths[0] + widths[1]) / kTw,
                                     MSFlexGrid1->height() - 2 * frameW
                                         - MSFlexGrid1->horizontalScrollBar()->sizeHint().height());
    }
    connect(MSFlexGrid1->verticalScrollBar(), &QScrollBar::valueChanged, penFixedColumns->verticalScrollBar(),
            &QScrollBar::setValue);
    penFixedColumns->viewport()->installEventFilter(this);
    penFixedColumns->horizontalHeader()->viewport()->installEventFilter(this);

    // The editors are children of the viewport, so their coordinates are those of visualItemRect.
    QWidget *cells = MSFlexGrid1->viewport();
    auto makeList = [&](const QStringList &entries) {
        auto *c = new QComboBox(cells);
        c->addItems(entries);
        c->setFixedHeight(315 / kTw);
        c->hide();
        return c;
    };
    cmbPWidth = makeList(penWidthEntries());
    cmbPType = makeList(penTypeEntries());
    QStringList markers;
    for (int k = 0; k <= 83; ++k)
        markers << markerName(k);
    cmbMarker = makeList(markers);
    cmbLower = makeList(penLimitEntries());
    cmbUpper = makeList(penLimitEntries());
    ImgCStyle = makeList({});
    ImgCStyle->setIconSize(QSize(78, 12));
    // Entry n is style n, because the number of the chosen entry is itself stored in the cell. The
    // entries have pictures and no text.
    for (int n = 0; n < 5; ++n)
        ImgCStyle->addItem(QIcon(stylePicture(n)), QString());
    // activated reports a choice by the user and not a setCurrentIndex, so presetting a list on
    // opening writes nothing.
    for (auto [box, column] : {std::pair{cmbPWidth, 4}, std::pair{cmbPType, 5}, std::pair{cmbMarker, 7},
                               std::pair{cmbLower, 12}, std::pair{cmbUpper, 13}})
        connect(box, &QComboBox::activated, this, [this, box, column](int) { penListChosen(box, column); });
    connect(ImgCStyle, &QComboBox::activated, this, [this](int entry) {
        const int row = m_penRow;
        HidePenEditors();
        if (row < 0 || !model.setPenCell(std::size_t(row), 6, QString::number(entry)))
            return;
        showPenCell(row, 6);
    });
    auto makeBox = [&] {
        auto *b = new QLineEdit(cells);
        b->setFrame(false);
        b->setFixedHeight(225 / kTw + 2);
        b->installEventFilter(this);
        b->hide();
        return b;
    };
    txtMinPA = makeBox();
    txtMaxPA = makeBox();
    txtEngU = makeBox();
    txtDescPA = makeBox();
    // The validator limits what can be typed, but an unfinished number such as "-" passes it, so
    // setPenCell still decides whether the text is taken.
    for (QLineEdit *box : {txtMinPA, txtMaxPA})
        box->setValidator(new QDoubleValidator(box));

    cmdDelPen = at(new QPushButton(QStringLiteral("Delete Pen(s)"), fraPenA), 120, 3660, 1500, 345);
    cmdAddCT = at(new QPushButton(QStringLiteral("Add/Configure Tags"), fraPenA), 1740, 3660, 1800, 345);
    connect(cmdDelPen, &QPushButton::clicked, this, &frmTrPr::DeletePensClick);
    connect(cmdAddCT, &QPushButton::clicked, this, &frmTrPr::AddConfigureClick);

    auto *fraMultPE = frame(p, QStringLiteral("Multiple Pen Edits"), 120, 4260, 10920, 2160);
    SetUpMultiPenGrid(fraMultPE);
}

void frmTrPr::SetUpMultiPenGrid(QWidget *fraMultPE)
{
    MSFlexGrid2 = at(new QTableWidget(1, 8, fraMultPE), 120, 300, 9060, 720);
    MSFlexGrid2->setObjectName(QStringLiteral("MSFlexGrid2"));
    MSFlexGrid2->setHorizontalHeaderLabels(multiPenHeaders());
    for (int c = 0; c < 8; ++c)
        MSFlexGrid2->setColumnWidth(c, (c < 4 ? 1080 : 1200) / kTw);
    MSFlexGrid2->verticalHeader()->hide();
    MSFlexGrid2->verticalHeader()->setDefaultSectionSize(19);
    MSFlexGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The grid and its buttons are laid out only: no edit of several pens
    // at once is offered, so the buttons stay unusable.
    MSFlexGrid2->setEnabled(false);
    cmdClearS = at(new QPushButton(QStringLiteral("Clear Selections"), fraMultPE), 120, 1140, 1800, 345);
    cmdAppTSP = at(new QPushButton(QStringLiteral("Apply to Selected Pen(s)"), fraMultPE), 2040, 1140, 2400, 345);
    cmdClearS->setEnabled(false);
    cmdAppTSP->setEnabled(false);
}

// Hides the ten editors without forgetting the cell: m_penRow and m_penCol keep their values until
// the next editor opens or FillPenGrid clears them.
void frmTrPr::HidePenEditors()
{
    for (QWidget *w : std::initializer_list<QWidget *>{txtDescPA, txtEngU, txtMaxPA, txtMinPA, cmbPWidth, cmbPType,
                                                       ImgCStyle, cmbMarker, cmbUpper, cmbLower})
        w->hide();
}

// Buttons are kept by row for rows 0 to 7. deleteLater postpones the deletion until control is
// back in the event loop, and clearing the pointer lets showPenCell see that the row has no button
// any more.
void frmTrPr::HidePenOverlays()
{
    for (int i = 0; i < 8; ++i) {
        for (auto *set : {&txtColor, &txtVisible, &picRStyle}) {
            if ((*set)[std::size_t(i)]) {
                (*set)[std::size_t(i)]->hide();
                (*set)[std::size_t(i)]->deleteLater();
                (*set)[std::size_t(i)] = nullptr;
            }
        }
    }
}

// The row must name an existing pen and lie within the eight slots that HidePenOverlays clears.
// Each click handler keeps the row number by value, so after pens are removed or replaced the
// buttons have to be made anew, which FillPenGrid does.
void frmTrPr::placePenOverlays(int row)
{
    const auto i = std::size_t(row);
    const TrendPenSettings &pen = model.copy.view.pens[i];
    txtColor[i] = overlay(MSFlexGrid1);
    txtColor[i]->setObjectName(QStringLiteral("txtColor%1").arg(row));
    showSwatch(txtColor[i], pen.color);
    connect(txtColor[i], &QPushButton::clicked, this, [this, row] { pressColor(row); });
    // The grid takes ownership of a widget set into a cell and removes it when the row goes.
    MSFlexGrid1->setCellWidget(row, 2, txtColor[i]);
    txtVisible[i] = overlay(MSFlexGrid1);
    txtVisible[i]->setObjectName(QStringLiteral("txtVisible%1").arg(row));
    showToggle(txtVisible[i], pen.visible);
    connect(txtVisible[i], &QPushButton::clicked, this, [this, row] { pressVisible(row); });
    MSFlexGrid1->setCellWidget(row, 3, txtVisible[i]);
    picRStyle[i] = overlay(MSFlexGrid1);
    picRStyle[i]->setObjectName(QStringLiteral("picRStyle%1").arg(row));
    showStyle(picRStyle[i], pen.style);
    connect(picRStyle[i], &QPushButton::clicked, this, [this, row] { pressStyle(row); });
    MSFlexGrid1->setCellWidget(row, 6, picRStyle[i]);
}

// Rebuilds the whole grid from the copy: editors and buttons go, the rows are emptied and made
// again, and the marks are cleared. Call it whenever the number or order of the pens changes; for
// a single cell showPenCell is enough.
void frmTrPr::FillPenGrid()
{
    m_filling = true;
    HidePenEditors();
    // Must come before the rows are removed, because removing a row deletes its cell widgets and
    // would leave the stored pointers dangling.
    HidePenOverlays();
    // No cell is being edited now; a late choice or commit finds -1 and does nothing.
    m_penRow = m_penCol = -1;
    const auto &pens = model.copy.view.pens;
    // Down to no rows first, so that the old items and cell widgets go.
    MSFlexGrid1->setRowCount(0);
    MSFlexGrid1->setRowCount(int(pens.size()));
    for (std::size_t r = 0; r < pens.size(); ++r) {
        auto *number = new QTableWidgetItem(QString::number(r + 1));
        number->setTextAlignment(Qt::AlignCenter);
        MSFlexGrid1->setItem(int(r), 0, number);
        for (int c = 1; c < 14; ++c) {
            auto *cell = new QTableWidgetItem(TrendPropsModel::penCell(pens[r], c));
            if (c == 4 || c == 6 || c == 8 || c == 9)
                cell->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            MSFlexGrid1->setItem(int(r), c, cell);
        }
        placePenOverlays(int(r));
    }
    penMarks.reset(int(pens.size()));
    paintPenMarks();
    MSFlexGrid1->horizontalScrollBar()->setValue(0);
    cmdDelPen->setEnabled(!pens.empty());
    m_filling = false;
}

// The marks count the header as row 0, so table row r is row r + 1 there. Colours are set on the
// items, and through the shared model the fixed columns show them too.
void frmTrPr::paintPenMarks()
{
    const QColor marked = toQColor(1), grey(192, 192, 192), textColour = toQColor(1);
    for (int r = 0; r < MSFlexGrid1->rowCount(); ++r)
        for (int c = 0; c < 14; ++c) {
            QTableWidgetItem *item = MSFlexGrid1->item(r, c);
            if (!item)
                continue;
            const auto paint = penMarks.cell(r + 1, c);
            item->setBackground(paint == PenGridMarks::Paint::Marked ? marked
                                : paint == PenGridMarks::Paint::Grey ? grey
                                                                     : QColor(Qt::white));
            item->setForeground(paint == PenGridMarks::Paint::Marked ? QColor(Qt::white) : textColour);
        }
    // The header is painted as a whole from the state of its first cell; an empty style sheet
    // gives it back its normal look.
    const bool headerMarked = penMarks.cell(0, 0) == PenGridMarks::Paint::Marked;
    MSFlexGrid1->horizontalHeader()->setStyleSheet(
        headerMarked ? QStringLiteral("QHeaderView::section { background-color: %1; color: white; }").arg(marked.name())
                     : QString());
}

// Presses in both views and in both headers end up here. The row is 0 for the header and otherwise
// the table row plus one. The marks decide from the button and the Shift and Ctrl keys what is
// marked and whether the press also opens an editor.
void frmTrPr::pressPenGrid(int row, int column, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    HidePenEditors();
    const bool opens = penMarks.press(row, column, button == Qt::LeftButton, modifiers & Qt::ShiftModifier,
                                      modifiers & Qt::ControlModifier);
    paintPenMarks();
    // The table counts from 0: a press on row 3 of the marks makes table row 2 current.
    if (row >= 1)
        MSFlexGrid1->setCurrentCell(row - 1, opens ? column : 0);
    if (opens)
        openPenEditorAt(row - 1, column);
}

// openPenEditor names the kind of editor and this gives the one widget for it. None yields null,
// which openPenEditorAt takes as a cell without an editor.
QWidget *frmTrPr::penEditorOf(PenEditor editor) const
{
    switch (editor) {
    case PenEditor::Width: return cmbPWidth;
    case PenEditor::Type: return cmbPType;
    case PenEditor::Style: return ImgCStyle;
    case PenEditor::Marker: return cmbMarker;
    case PenEditor::Min: return txtMinPA;
    case PenEditor::Max: return txtMaxPA;
    case PenEditor::EngUnits: return txtEngU;
    case PenEditor::Description: return txtDescPA;
    case PenEditor::Lower: return cmbLower;
    case PenEditor::Upper: return cmbUpper;
    case PenEditor::None: break;
    }
    return nullptr;
}

// Shared path of a press in the grid and of the style buttons. Rows outside the pens are ignored,
// including the -1 that a header press would give.
void frmTrPr::openPenEditorAt(int row, int column)
{
    if (row < 0 || std::size_t(row) >= model.copy.view.pens.size())
        return;
    const PenEditorOpening opening =
        openPenEditor(column, TrendPropsModel::penCell(model.copy.view.pens[std::size_t(row)], column));
    QWidget *editor = penEditorOf(opening.editor);
    if (!editor)
        return;
    // The target cell is recorded before the editor shows; commits and list choices compare their
    // column with m_penCol and drop what doesn't match.
    m_penRow = row;
    m_penCol = column;
    if (auto *list = qobject_cast<QComboBox *>(editor)) {
        // Without an entry to preset, the list stays where it last stood.
        if (opening.entry)
            list->setCurrentIndex(*opening.entry);
    } else if (auto *box = qobject_cast<QLineEdit *>(editor)) {
        box->setText(opening.text);
    }
    placePenEditor(editor, row, column);
    editor->show();
    editor->raise();
}

// The cell's item must exist, as it does for the rows FillPenGrid made. A text box is inset by 90
// / 15 = 6 pixels on the left and by 1 pixel above and below; a list fills the cell's width and
// keeps its own height.
void frmTrPr::placePenEditor(QWidget *editor, int row, int column)
{
    const QRect cell = MSFlexGrid1->visualItemRect(MSFlexGrid1->item(row, column));
    if (qobject_cast<QLineEdit *>(editor))
        editor->setGeometry(cell.left() + 90 / kTw, cell.top() + 1, cell.width() - 90 / kTw, cell.height() - 2);
    else
        editor->setGeometry(cell.left(), cell.top(), cell.width(), editor->height());
}

// Only the horizontal scroll bar is connected to this, so a list keeps its y and changes only its
// x.
void frmTrPr::penGridScrolled()
{
    // A text box commits and goes; a list follows its cell while in view.
    for (QLineEdit *box : {txtDescPA, txtEngU, txtMaxPA, txtMinPA}) {
        // Only the box being typed in commits; the others may hold text from an earlier cell.
        if (box->isVisible() && box->hasFocus())
            commitPenText(box);
        box->hide();
    }
    const QRect view = MSFlexGrid1->viewport()->rect();
    for (QComboBox *list : {cmbPWidth, cmbPType, ImgCStyle, cmbMarker, cmbLower, cmbUpper}) {
        if (!list->isVisible() || m_penRow < 0)
            continue;
        const QRect cell = MSFlexGrid1->visualItemRect(MSFlexGrid1->item(m_penRow, m_penCol));
        // A cell that is partly out of view at either side closes its list.
        if (cell.left() < 0 || cell.right() > view.right())
            list->hide();
        else
            list->move(cell.left(), list->y());
    }
}

// Copies the model's text for a cell to the grid item and, for columns 2, 3 and 6, to the button
// over it. As it reads the model and not the editor, it also puts the former text back after a
// refused entry.
void frmTrPr::showPenCell(int row, int column)
{
    if (row < 0 || std::size_t(row) >= model.copy.view.pens.size())
        return;
    const TrendPenSettings &pen = model.copy.view.pens[std::size_t(row)];
    const QString text = TrendPropsModel::penCell(pen, column);
    if (QTableWidgetItem *item = MSFlexGrid1->item(row, column))
        item->setText(text);
    const auto i = std::size_t(row);
    if (column == 2 && txtColor[i])
        showSwatch(txtColor[i], text);
    if (column == 3 && txtVisible[i])
        showToggle(txtVisible[i], text);
    if (column == 6 && picRStyle[i])
        showStyle(picRStyle[i], text);
}

// SkipClick swallows one choice and resets itself. Otherwise the choice counts only if the list's
// column is the one being edited, and the cell is redrawn only if the model took the text.
void frmTrPr::penListChosen(QComboBox *list, int column)
{
    if (SkipClick) {
        SkipClick = false;
        return;
    }
    if (m_penRow < 0 || m_penCol != column)
        return;
    if (model.setPenCell(std::size_t(m_penRow), column, list->currentText()))
        showPenCell(m_penRow, column);
}

// The box itself tells the column: 8 to 11 for minimum, maximum, units and description. A second
// commit, by the loss of focus after Enter, just writes the same text again.
void frmTrPr::commitPenText(QLineEdit *box)
{
    const int column = box == txtMinPA ? 8 : box == txtMaxPA ? 9 : box == txtEngU ? 10 : 11;
    if (m_penRow < 0 || m_penCol != column)
        return;
    // Min and Max take numbers only; a refused text leaves the cell as it was.
    (void)model.setPenCell(std::size_t(m_penRow), column, box->text());
    showPenCell(m_penRow, column);
}

// Shares m_lastColor with PickColor, so the chooser starts from that colour and not from the pen's
// own. Cancelling changes nothing.
void frmTrPr::pressColor(int i)
{
    HidePenEditors();
    const auto chosen = platform::dialogs().chooseColor(m_lastColor, this);
    if (!chosen)
        return;
    m_lastColor = *chosen;
    if (model.setPenCell(std::size_t(i), 2, penColorCell(fromQColor(*chosen))))
        showPenCell(i, 2);
}

// The present state is read from the model and not from the button, which showPenCell then redraws
// from the new cell text.
void frmTrPr::pressVisible(int i)
{
    HidePenEditors();
    if (std::size_t(i) >= model.copy.view.pens.size())
        return;
    const bool on = model.copy.view.pens[std::size_t(i)].visible == QLatin1String("true");
    if (model.setPenCell(std::size_t(i), 3, on ? QStringLiteral("false") : QStringLiteral("true")))
        showPenCell(i, 3);
}

// The style button covers its cell and takes the click, so the grid's press handling doesn't see
// it. The editor is opened here directly, without changing the marks.
void frmTrPr::pressStyle(int i)
{
    HidePenEditors();
    MSFlexGrid1->setCurrentCell(i, 6);
    openPenEditorAt(i, 6);
}

// After a deletion the later pens move up, so the row numbers held by buttons and marks are stale
// until FillPenGrid runs. applyEnabling follows because deleting the last pen takes away the XY
// plot.
void frmTrPr::DeletePensClick()
{
    const std::vector<std::size_t> rows = penMarks.markedPens();
    if (rows.empty())
        return;
    model.deletePens(rows);
    FillPenGrid();
    applyEnabling();
}

// Opens the tag page modally, starting from the tags of the present pens. The page hands its list
// to the model through onOK; the grid and the pen list are rebuilt only if the page was accepted.
void frmTrPr::AddConfigureClick()
{
    QStringList tags;
    for (const TrendPenSettings &pen : model.copy.view.pens)
        tags << pen.tag;
    frmNewT2 page(m_sim, this);
    page.setAddConfigureMode(model.TrendName, tags);
    page.onOK = [this](const QStringList &listed) { model.setPenTags(listed); };
    page.LoadMSFG();
    if (platform::dialogs().runModal(page) != QDialog::Accepted)
        return;
    FillPenGrid();
    cmbXaxisP->clear();
    for (const TrendPenSettings &pen : model.copy.view.pens)
        cmbXaxisP->addItem(pen.tag);
    applyEnabling();
}

// Builds the time range with its start date and time editors, and the scale and grid options.
// startDate and startTime hold the values; the two boxes only display them through
// showStartEditors, and their keys and clicks are caught by the event filter.
void frmTrPr::buildXAxis(QWidget *p)
{
    QGroupBox *range = frame(p, QStringLiteral("Chart time range"), 360, 120, 10455, 2295);
    label(range, QStringLiteral("Time span"), 240, 360, 1215);
    txtTimeSp = spin(range, 1560, 300, 1095, SpinField(1, 32767, QStringLiteral("3")));
    cmbTimeS = list(range, {QStringLiteral("Second(s)"), QStringLiteral("Minute(s)"), QStringLiteral("Hour(s)"),
                            QStringLiteral("Day(s)")}, 2760, 300, 1695);
    lblNoScroll = label(range, QStringLiteral("Start Date and Start Time are not available when scrolling is allowed.  "
                                              "To clear Allow Scrolling, use the Display tab."),
                        240, 1440, 9900, 555);
    lblNoScroll->setWordWrap(true);
    label(range, QStringLiteral("Start date"), 240, 780, 1215);
    txtStartD = at(new QLineEdit(range), 1560, 720, 2295, 315);
    picStartD = at(new QPushButton(range), 3600, 750, 240, 255);
    {
        // A drop-down button: a downward black triangle.
        QPixmap arrow(7, 4);
        arrow.fill(Qt::transparent);
        QPainter painter(&arrow);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        painter.drawPolygon(QPolygon{{0, 0}, {7, 0}, {3, 4}});
        picStartD->setIcon(QIcon(arrow));
    }
    label(range, QStringLiteral("Start time"), 240, 1140, 1215);
    txtStartT = at(new QLineEdit(range), 1560, 1080, 2295, 315);
    VScrStartT = at(new QScrollBar(Qt::Vertical, range), 3600, 1110, 255, 255);
    VScrStartT->setRange(0, 32767);
    VScrStartT->setInvertedAppearance(true);
    VScrStartT->setInvertedControls(true);
    // Starting in the middle leaves more than 16000 steps each way before the bar reaches an end.
    VScrStartT->setValue(16384);
    for (QLineEdit *box : {txtStartD, txtStartT}) {
        box->setTextMargins(3, 0, 3, 0);
        box->installEventFilter(this);
    }
    // A child of the page and not of the frame, so it can reach past the frame's edge.
    MonthView1 = new QCalendarWidget(p);
    // Directly below the date box; wide enough for the weekday names.
    const QRect under = tw(360 + 1560, 120 + 720 + 315 + 240, 2700, 2370);
    MonthView1->setGeometry(QRect(under.topLeft(), under.size().expandedTo(MonthView1->sizeHint())));
    MonthView1->setDateRange(QDate(1992, 1, 1), QDate(2037, 12, 31));
    MonthView1->hide();
    MonthView1->installEventFilter(this);
    connect(picStartD, &QPushButton::clicked, this, [this] {
        MonthView1->setSelectedDate(QDate::currentDate());
        MonthView1->show();
        MonthView1->raise();
        MonthView1->setFocus();
    });
    connect(MonthView1, &QCalendarWidget::clicked, this, [this](const QDate &d) {
        startDate.pick(d);
        MonthView1->hide();
        showStartEditors();
    });
    connect(VScrStartT, &QScrollBar::valueChanged, this, [this](int v) {
        // The bar's position only gives the direction of each change.
        startTime.step(v > m_startSpinLast);
        // Kept for the next comparison: after 16384, a value of 16385 passes true to step and
        // 16383 passes false.
        m_startSpinLast = v;
        showStartEditors();
        txtStartT->setFocus();
    });
    QGroupBox *opts = frame(p, QStringLiteral("Display options"), 360, 2640, 5175, 2415);
    chkDispSc = check(opts, QStringLiteral("Display scale"), 240, 300, 1800, true);
    chkDispDOS = check(opts, QStringLiteral("Display date on scale"), 240, 660, 2100, false);
    chkDispGL = check(opts, QStringLiteral("Display grid lines"), 240, 1020, 1800, true);
    picGridCol = colourBox(opts, 600, 1380, 0xC0C0C0);
    label(opts, QStringLiteral("Grid color"), 960, 1380, 900);
    txtMajorGL = spin(opts, 2280, 1020, 735, SpinField(0, 30, QStringLiteral("4")));
    label(opts, QStringLiteral("Major grid lines"), 3240, 1080, 1600);
    txtMinorGL = spin(opts, 2280, 1380, 735, SpinField(0, 10, QStringLiteral("0")));
    label(opts, QStringLiteral("Minor grid lines"), 3240, 1440, 1600);
    connect(picGridCol, &QPushButton::clicked, this, [this] { PickColor(picGridCol); });
}

// Writes the text and the selected segment of both editors into the boxes. The selection must
// follow setText, which clears it; the blockers keep the boxes silent meanwhile.
void frmTrPr::showStartEditors()
{
    const QSignalBlocker blockD(txtStartD), blockT(txtStartT);
    txtStartD->setText(startDate.text());
    txtStartD->setSelection(startDate.selection().start, startDate.selection().length);
    txtStartT->setText(startTime.text());
    txtStartT->setSelection(startTime.selection().start, startTime.selection().length);
}

// Returns true for a key that is used up. Keys without a meaning here are used up as well, so
// nothing is typed straight into the box. Tab, Backtab, Escape and F1 are let go, for moving the
// focus, cancelling and help.
bool frmTrPr::startKey(QObject *watched, QKeyEvent *key)
{
    const bool date = watched == txtStartD;
    const int k = key->key();
    const auto run = [&](auto &editor) {
        if (k == Qt::Key_Up)
            editor.keyUp();
        else if (k == Qt::Key_Down)
            editor.keyDown();
        else if (k == Qt::Key_Left)
            editor.keyLeft();
        else if (k == Qt::Key_Right)
            editor.keyRight();
        else if (k >= Qt::Key_0 && k <= Qt::Key_9 && !(key->modifiers() & Qt::KeypadModifier))
            editor.digit(k - Qt::Key_0);
        else if (k == Qt::Key_Tab || k == Qt::Key_Backtab || k == Qt::Key_Escape || k == Qt::Key_F1)
            return false;
        return true;
    };
    const bool handled = date ? run(startDate) : run(startTime);
    if (handled)
        showStartEditors();
    return handled;
}

// Takes the presses in the pen grid, the commits of the pen text boxes, the keys and clicks of the
// start editors, and the closing of the calendar. Returning true stops the event; what isn't
// handled goes to QDialog.
bool frmTrPr::eventFilter(QObject *watched, QEvent *event)
{
    // The null tests matter while buildPens runs: the filter is installed on the grid before the
    // later controls exist.
    if (penFixedColumns && txtDescPA
        && (watched == penFixedColumns->viewport() || watched == penFixedColumns->horizontalHeader()->viewport())
        && event->type() == QEvent::MouseButtonPress) {
        auto *press = static_cast<QMouseEvent *>(event);
        const QPoint at = press->position().toPoint();
        if (watched == penFixedColumns->viewport()) {
            const QModelIndex index = penFixedColumns->indexAt(at);
            // The view counts rows from 0 and pressPenGrid counts the header as row 0, hence the +
            // 1. A press below the last pen only closes the editors.
            if (index.isValid())
                pressPenGrid(index.row() + 1, index.column(), press->button(), press->modifiers());
            else
                HidePenEditors();
        } else if (const int column = penFixedColumns->horizontalHeader()->logicalIndexAt(at); column >= 0) {
            pressPenGrid(0, column, press->button(), press->modifiers());
        }
        // Consumed, so the table itself neither moves its current cell nor selects.
        return true;
    }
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
        // A hidden box may still hold old text, which mustn't be written to the cell.
        if (event->type() == QEvent::FocusOut && box->isVisible())
            commitPenText(box);
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            // Handled and stopped here, so that Enter doesn't go on to the dialog and press a
            // default button.
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                commitPenText(box);
                box->hide();
                return true;
            }
        }
    }
    if ((watched == txtStartD || watched == txtStartT) && event->type() == QEvent::KeyPress)
        return startKey(watched, static_cast<QKeyEvent *>(event));
    if ((watched == txtStartD || watched == txtStartT)
        && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)) {
        // A press selects the segment under the pointer.
        auto *box = static_cast<QLineEdit *>(watched);
        const int pos = box->cursorPositionAt(static_cast<QMouseEvent *>(event)->position().toPoint());
        const QString &text = watched == txtStartD ? startDate.text() : startTime.text();
        // Without separators the text has no segments to select, and the click is dropped.
        if (!text.contains(watched == txtStartD ? u'/' : u':'))
            return true;
        int start = 0, length = 2;
        if (watched == txtStartD) {
            // In a text like 03/15/2024 a click at position 4 gives start 3 and length 2; from
            // position 6 on it selects the four digits at 6.
            start = pos <= 2 ? 0 : pos <= 5 ? 3 : 6;
            length = start == 6 ? 4 : 2;
            startDate.clearEntry();
            startDate.select(start, length);
        } else {
            // In 02:30:45 PM, positions past 8 select the AM/PM part at 9. The 24-hour layout has
            // no such part, so everything from position 6 on is the seconds.
            start = pos <= 2 ? 0 : pos <= 5 ? 3 : pos <= 8 || startTime.twentyFour() ? 6 : 9;
            startTime.select(start, length);
        }
        box->setFocus();
        showStartEditors();
        return true;
    }
    // The calendar's own parts, such as its year box, may take the focus without closing it.
    if (watched == MonthView1 && event->type() == QEvent::FocusOut && !MonthView1->isAncestorOf(QApplication::focusWidget()))
        MonthView1->hide();
    return QDialog::eventFilter(watched, event);
}

// optAuto, optPreset and optCustom share the outer frame and exclude one another. The options
// inside the two value frames are groups of their own, so choosing a range doesn't clear them.
void frmTrPr::buildYAxis(QWidget *p)
{
    QGroupBox *mm = frame(p, QStringLiteral("Minimum / maximum value options"), 360, 120, 10575, 3975);
    optAuto = option(mm, QStringLiteral("Automatic (best fit based on actual data)"), 240, 360, 3900);
    optPreset = option(mm, QStringLiteral("Preset       (use min/max setting from Pens tab)"), 240, 720, 4200);
    optCustom = option(mm, QStringLiteral("Custom"), 240, 1080, 1215);
    optAuto->setChecked(true);
    fraMinVal = frame(mm, QStringLiteral("Minimum value"), 600, 1320, 9615, 1215);
    auto *actualMin = option(fraMinVal, QStringLiteral("Actual minimum value"), 240, 360, 2200);
    actualMin->setChecked(true);
    txtMinVal = at(new QLineEdit(QStringLiteral("0"), fraMinVal), 2520, 240, 1485, 330);
    fraMaxVal = frame(mm, QStringLiteral("Maximum value"), 600, 2640, 9615, 1215);
    auto *actualMax = option(fraMaxVal, QStringLiteral("Actual maximum value"), 240, 360, 2200);
    actualMax->setChecked(true);
    txtMaxVal = at(new QLineEdit(QStringLiteral("100"), fraMaxVal), 2520, 240, 1485, 330);
    fraMinVal->setEnabled(false);
    fraMaxVal->setEnabled(false);
    QGroupBox *d = frame(p, QStringLiteral("Display options"), 360, 4320, 5175, 2055);
    chkIsolate = check(d, QStringLiteral("Isolated graphing"), 240, 300, 1900, false);
    txtPercent = spin(d, 2280, 240, 735, SpinField(0, 10, QStringLiteral("0")));
    txtPercent->setEnabled(false);
    label(d, QStringLiteral("% isolation"), 3240, 360, 1215);
    chkDispSca = check(d, QStringLiteral("Display scale"), 240, 600, 1500, true);
    txtDecPl = spin(d, 2280, 600, 735, SpinField(0, 8, QStringLiteral("0")));
    label(d, QStringLiteral("Decimal places"), 3240, 720, 1500);
    chkDispGLy = check(d, QStringLiteral("Display grid lines"), 240, 960, 1800, true);
    txtMajGL = spin(d, 2280, 960, 735, SpinField(0, 30, QStringLiteral("4")));
    label(d, QStringLiteral("Major grid lines"), 3240, 1080, 1500);
    txtMinGL = spin(d, 2280, 1320, 735, SpinField(0, 10, QStringLiteral("0")));
    label(d, QStringLiteral("Minor grid lines"), 3240, 1440, 1500);
    picGridColy = colourBox(d, 600, 1320, 0xC0C0C0);
    label(d, QStringLiteral("Grid color"), 960, 1320, 855);
    connect(picGridColy, &QPushButton::clicked, this, [this] { PickColor(picGridColy); });
    QGroupBox *so = frame(p, QStringLiteral("Scale options"), 5760, 4320, 5175, 2055);
    optAllPens = option(so, QStringLiteral("All pens on same scale"), 240, 360, 2300);
    optEachPen = option(so, QStringLiteral("Each pen on independent scale"), 240, 720, 2900);
    optScaleU = option(so, QStringLiteral("Scale using pen"), 240, 1080, 1935);
    cmbScaleU = list(so, {}, 480, 1320, 4575);
    chkScaleAP = check(so, QStringLiteral("Scale as percentage"), 240, 1680, 1935, false);
    optEachPen->setChecked(true);
    cmbScaleU->setEnabled(false);
    connect(optScaleU, &QRadioButton::toggled, cmbScaleU, &QWidget::setEnabled);
}

// TemplOpts holds the option flags; lstTemplO picks a group and ListView1 shows that group's
// flags. The check and default buttons change TemplOpts first, and the list is then drawn again
// from it.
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
    auto *note = label(p, QStringLiteral("Template commands take effect immediately and cannot be cancelled."), 9000, 3240,
                       1695, 855);
    note->setWordWrap(true);
    connect(lstTemplO, &QListWidget::currentRowChanged, this, [this] { showTemplateGroup(); });
    connect(ListView1, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        const int g = lstTemplO->currentRow();
        // toggle counts rows from 1, while ticked takes the option's number over all groups. The
        // third entry has row 3 and, in a group whose first is 10, option 12.
        const int row = ListView1->row(item) + 1;
        TemplOpts.toggle(g, row);
        // The row shows the flag, whatever the click did to the box.
        if (g >= 0 && g < int(templateGroups().size()))
            item->setCheckState(TemplOpts.ticked(templateGroups()[std::size_t(g)].first + row - 1) ? Qt::Checked
                                                                                                 : Qt::Unchecked);
    });
    connect(cmdCheckAll, &QPushButton::clicked, this, [this] {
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
    // Comes last, because this selection fills the second list through the connection made above.
    lstTemplO->setCurrentRow(1);
}

// The list is emptied before the group is tested, so without a valid group it stays empty.
void frmTrPr::showTemplateGroup()
{
    ListView1->clear();
    const int g = lstTemplO->currentRow();
    if (g < 0 || g >= int(templateGroups().size()))
        return;
    const TemplateGroup &group = templateGroups()[std::size_t(g)];
    for (int r = 0; r < group.names.size(); ++r) {
        auto *item = new QListWidgetItem(group.names[r], ListView1);
        // The tick shows the option's flag; a click toggles it through the model.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(TemplOpts.ticked(group.first + r) ? Qt::Checked : Qt::Unchecked);
    }
}

void frmTrPr::buildSampling(QWidget *p)
{
    label(p, QStringLiteral("Sample Period:"), 480, 330, 1500);
    txtSampleP = spin(p, 2520, 240, 1935, SpinField(1, 1800000, QStringLiteral("100"), false));
    cmbSampleP = list(p, kUnits3, 4560, 240, 1575);
    label(p, QStringLiteral("Number of Captures:"), 480, 780, 1900);
    txtNumberOC = spin(p, 2520, 720, 1935, SpinField(1, 100, QStringLiteral("1")));
    txtNumberOC->setEnabled(false);
    QGroupBox *size = frame(p, QStringLiteral("Size of Each Capture"), 480, 1320, 6615, 2055);
    optSamples = option(size, QStringLiteral("Samples:"), 240, 480, 1300);
    txtSamples = spin(size, 1920, 360, 2175, SpinField(0, 2147483647, QStringLiteral("60000")));
    optTimeP = option(size, QStringLiteral("Time Period:"), 240, 960, 1500);
    txtTimeP = spin(size, 1920, 840, 2175, SpinField(0, 2147483647, QStringLiteral("10")));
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
    // The unit decides the upper limit in two places, the model's field and the box here, and both
    // have to change together: 1800000 for milliseconds, 1800 for seconds, 30 for minutes.
    connect(cmbSampleP, &QComboBox::currentTextChanged, this, [this](const QString &unit) {
        model.setPeriodUnit(unit);
        txtSampleP->setLimits(1, samplePeriodLimit(unit));
    });
}

// Builds either trigger page and returns its controls by value. The input controls below "No
// Trigger" start disabled, to match its tick. The condition line stays disabled throughout, since
// its text is composed from the other controls and not typed.
TriggerTab frmTrPr::buildTrigger(QWidget *p, bool start)
{
    TriggerTab t{};
    t.noTrigger = check(p, QStringLiteral("No Trigger"), 480, 240, 1575, true);
    QGroupBox *cond = frame(p, QStringLiteral("Tag Trigger Condition"), 480, 600, 8535, 3975);
    t.condition = at(new QLineEdit(cond), 360, 360, 7335, 915);
    t.condition->setEnabled(false);
    t.andButton = at(new QPushButton(QStringLiteral("AND"), cond), 360, 1440, 1125, 345);
    t.orButton = at(new QPushButton(QStringLiteral("OR"), cond), 1680, 1440, 1125, 345);
    t.deleteButton = at(new QPushButton(QStringLiteral("Delete"), cond), 3000, 1440, 1125, 345);
    label(cond, QStringLiteral("Tag:"), 360, 2040, 495);
    t.tag = list(cond, {}, 1800, 1920, 5775);
    label(cond, QStringLiteral("Operation:"), 360, 2400, 1215);
    t.operation = list(cond, triggerOperations(), 1800, 2400, 5775);
    // No operation is chosen at first; readTrigger then leaves the operation unset.
    t.operation->setCurrentIndex(-1);
    t.optValue = option(cond, QStringLiteral("Target Value:"), 360, 2880, 1400);
    t.targetValue = at(new QLineEdit(cond), 1800, 2880, 2175, 315);
    t.optTag = option(cond, QStringLiteral("Target Tag:"), 360, 3360, 1455);
    t.targetTag = list(cond, {}, 1800, 3360, 5775);
    QGroupBox *samp = frame(p, start ? QStringLiteral("Pre-Sampling") : QStringLiteral("Post-Sampling"), 480, 4680, 8535,
                            1410);
    t.optSamples = option(samp, QStringLiteral("Samples:"), 240, 480, 1095);
    t.samples = spin(samp, 1920, 360, 2175, SpinField(0, 1000, QStringLiteral("0")));
    t.optTime = option(samp, QStringLiteral("Time Period:"), 240, 960, 1335);
    t.time = spin(samp, 1920, 840, 2175, SpinField(0, 10000, QStringLiteral("0")));
    t.timeUnit = list(samp, {QStringLiteral("Millisecond(s)"), QStringLiteral("Second(s)")}, 4200, 840, 1695);
    for (QWidget *w : {static_cast<QWidget *>(t.andButton), static_cast<QWidget *>(t.orButton),
                       static_cast<QWidget *>(t.deleteButton), static_cast<QWidget *>(t.tag),
                       static_cast<QWidget *>(t.operation), static_cast<QWidget *>(t.optValue),
                       static_cast<QWidget *>(t.targetValue), static_cast<QWidget *>(t.optTag),
                       static_cast<QWidget *>(t.targetTag), static_cast<QWidget *>(t.optSamples),
                       static_cast<QWidget *>(t.samples), static_cast<QWidget *>(t.optTime),
                       static_cast<QWidget *>(t.time), static_cast<QWidget *>(t.timeUnit)})
        w->setEnabled(false);
    // The handlers outlive the local t, so they hold the address of the member that the
    // constructor assigns the result to.
    TriggerTab *tab = start ? &startTab : &stopTab;
    connect(t.noTrigger, &QCheckBox::toggled, this, [this, tab](bool on) { noTriggerClicked(*tab, on); });
    connect(t.tag, &QComboBox::currentIndexChanged, this, [this, tab] { triggerChanged(*tab); });
    connect(t.operation, &QComboBox::currentIndexChanged, this, [this, tab] { triggerChanged(*tab); });
    connect(t.targetTag, &QComboBox::currentIndexChanged, this, [this, tab] { triggerChanged(*tab); });
    connect(t.targetValue, &QLineEdit::textChanged, this, [this, tab] { triggerChanged(*tab); });
    // The two target options exclude one another, so this one signal covers a change in either
    // direction.
    connect(t.optValue, &QRadioButton::toggled, this, [this, tab](bool on) {
        tab->targetValue->setEnabled(on && !tab->noTrigger->isChecked());
        tab->targetTag->setEnabled(!on && !tab->noTrigger->isChecked());
        triggerChanged(*tab);
    });
    auto sampling = [tab] {
        const bool on = !tab->noTrigger->isChecked();
        tab->samples->setEnabled(on && tab->optSamples->isChecked());
        tab->time->setEnabled(on && tab->optTime->isChecked());
        tab->timeUnit->setEnabled(on && tab->optTime->isChecked());
    };
    connect(t.optSamples, &QRadioButton::toggled, this, sampling);
    connect(t.optTime, &QRadioButton::toggled, this, sampling);
    return t;
}

// A click on the box puts in starting values: ticked gives 0 and 0, cleared gives 100 samples and
// a period of 1. While showTrigger fills the page this does nothing, as it would replace the
// settings being shown.
void frmTrPr::noTriggerClicked(TriggerTab &t, bool on)
{
    if (m_showingTrigger)
        return;
    t.samples->setText(on ? QStringLiteral("0") : QStringLiteral("100"));
    t.time->setText(on ? QStringLiteral("0") : QStringLiteral("1"));
    for (QWidget *w : {static_cast<QWidget *>(t.tag), static_cast<QWidget *>(t.operation),
                       static_cast<QWidget *>(t.optValue), static_cast<QWidget *>(t.optTag),
                       static_cast<QWidget *>(t.optSamples), static_cast<QWidget *>(t.optTime)})
        w->setEnabled(!on);
    if (on) {
        for (QWidget *w : {static_cast<QWidget *>(t.targetValue), static_cast<QWidget *>(t.samples),
                           static_cast<QWidget *>(t.time), static_cast<QWidget *>(t.timeUnit),
                           static_cast<QWidget *>(t.andButton), static_cast<QWidget *>(t.orButton),
                           static_cast<QWidget *>(t.deleteButton)})
            w->setEnabled(false);
        return;
    }
    // Clearing "No Trigger" chooses "Target Value:" and "Samples:".
    t.optValue->setChecked(true);
    // Set by hand as well, because toggled doesn't fire when the radio button was already checked.
    t.targetValue->setEnabled(true);
    t.targetTag->setEnabled(false);
    t.optSamples->setChecked(true);
    t.samples->setEnabled(true);
    triggerChanged(t);
}

// A missing choice has a meaning too: no operation stays unset, and if neither target option or
// neither size option is chosen, the value and the samples count.
TriggerSettings frmTrPr::readTrigger(const TriggerTab &t) const
{
    TriggerSettings s;
    s.noTrigger = t.noTrigger->isChecked();
    s.side.tag = t.tag->currentText();
    if (t.operation->currentIndex() >= 0)
        s.side.operation = t.operation->currentIndex();
    s.side.targetIsValue = !t.optTag->isChecked();
    s.side.targetValue = t.targetValue->text();
    s.side.targetTag = t.targetTag->currentText();
    s.bySamples = !t.optTime->isChecked();
    s.samples = t.samples->text();
    s.timePeriod = t.time->text();
    s.timeUnit = t.timeUnit->currentText();
    return s;
}

// Runs after a change to the tag, the operation or the target. The condition line changes only
// when conditionText yields a text; otherwise the former one stays. With "No Trigger" the three
// buttons aren't touched and remain disabled.
void frmTrPr::triggerChanged(TriggerTab &t)
{
    if (m_showingTrigger)
        return;
    const TriggerSettings s = readTrigger(t);
    if (const auto text = conditionText(s.side))
        t.condition->setText(*text);
    if (s.noTrigger)
        return;
    const TriggerButtons b = conditionButtons(s.side);
    t.andButton->setEnabled(b.andOr);
    t.orButton->setEnabled(b.andOr);
    t.deleteButton->setEnabled(b.del);
}

// Fills the page from the given settings. m_showingTrigger is set meanwhile, so the handlers
// neither put in starting values nor rebuild the condition from half the settings. Afterwards the
// enabled states and the condition text are worked out once from s.
void frmTrPr::showTrigger(TriggerTab &t, const TriggerSettings &s)
{
    m_showingTrigger = true;
    QStringList tags;
    for (const TrendPenSettings &pen : model.copy.view.pens)
        tags << pen.tag;
    for (QComboBox *box : {t.tag, t.targetTag}) {
        box->clear();
        box->addItems(tags);
    }
    // A tag that isn't among the pens gives index -1 and shows as no choice.
    t.tag->setCurrentIndex(int(tags.indexOf(s.side.tag)));
    t.targetTag->setCurrentIndex(int(tags.indexOf(s.side.targetTag)));
    t.operation->setCurrentIndex(s.side.operation.value_or(-1));
    t.targetValue->setText(s.side.targetValue);
    t.noTrigger->setChecked(s.noTrigger);
    (s.side.targetIsValue ? t.optValue : t.optTag)->setChecked(true);
    (s.bySamples ? t.optSamples : t.optTime)->setChecked(true);
    t.samples->setText(s.samples);
    t.time->setText(s.timePeriod);
    select(t.timeUnit, s.timeUnit);
    m_showingTrigger = false;
    // Worked out from s alone, since the radio handlers may have switched some of these controls
    // meanwhile.
    const bool on = !s.noTrigger;
    for (QWidget *w : {static_cast<QWidget *>(t.tag), static_cast<QWidget *>(t.operation),
                       static_cast<QWidget *>(t.optValue), static_cast<QWidget *>(t.optTag),
                       static_cast<QWidget *>(t.optSamples), static_cast<QWidget *>(t.optTime)})
        w->setEnabled(on);
    t.targetValue->setEnabled(on && s.side.targetIsValue);
    t.targetTag->setEnabled(on && !s.side.targetIsValue);
    t.samples->setEnabled(on && s.bySamples);
    t.time->setEnabled(on && !s.bySamples);
    t.timeUnit->setEnabled(on && !s.bySamples);
    t.condition->setText(conditionText(s.side).value_or(QString()));
    const TriggerButtons b = conditionButtons(s.side);
    t.andButton->setEnabled(on && b.andOr);
    t.orButton->setEnabled(on && b.andOr);
    t.deleteButton->setEnabled(on && b.del);
}

// Gathers the switches into PageSwitches, lets pageEnabling work out the rules, and carries the
// result to the controls. It reads what is checked or chosen and not what is enabled, so a
// repeated call gives the same result. All pages must have been built.
void frmTrPr::applyEnabling()
{
    PageSwitches sw;
    sw.dispChartTitle = chkDispCT->isChecked();
    sw.hasPens = model.xyPlotAvailable();
    // "XY Plot" needs a pen; without one the chart is Standard.
    if (!sw.hasPens)
        optStd->setChecked(true);
    // Read after the fallback to Standard, which may have changed it. That change also calls this
    // method again through the toggled signals; the inner call finds optStd checked already and so
    // goes no deeper.
    sw.xyPlot = optXYP->isChecked();
    sw.positionLeft = cmbPosition->currentIndex() == 0;
    sw.dispXScale = chkDispSc->isChecked();
    sw.dispXGrid = chkDispGL->isChecked();
    sw.allowScrolling = chkAllowS->isChecked();
    sw.custom = optCustom->isChecked();
    sw.isolate = chkIsolate->isChecked();
    sw.dispYScale = chkDispSca->isChecked();
    sw.dispYGrid = chkDispGLy->isChecked();
    sw.noStartTrigger = startTab.noTrigger->isChecked();
    sw.noStopTrigger = stopTab.noTrigger->isChecked();
    sw.capture = optNoLimit->isChecked() ? CaptureKind::NoLimit
                 : optTimeP->isChecked() ? CaptureKind::TimePeriod
                                         : CaptureKind::Samples;
    // The kind also sets the model's limit for the number of captures: 3 with "No Limit",
    // otherwise 100.
    model.setCapture(sw.capture);
    const PageEnabling e = pageEnabling(sw);
    txtCT->setEnabled(e.chartTitle);
    optXYP->setEnabled(e.xyPlot);
    lblXaxisP->setEnabled(e.xyPlot);
    cmbXaxisP->setEnabled(e.xAxisPen);
    txtMaxV->setEnabled(e.maxViewable);
    chkDispDOS->setEnabled(e.dateOnScale);
    for (QWidget *w : {static_cast<QWidget *>(txtMajorGL), static_cast<QWidget *>(txtMinorGL),
                       static_cast<QWidget *>(picGridCol)})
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
                       static_cast<QWidget *>(picGridColy)})
        w->setEnabled(e.yGridFields);
    txtDecPl->setEnabled(e.decimals);
    txtNumberOC->setEnabled(e.captures);
    txtNumberOC->setLimits(1, e.capturesHigh);
    txtSamples->setEnabled(e.samples);
    txtTimeP->setEnabled(e.timePeriod);
    cmbSizeOEC->setEnabled(e.timePeriod);
}

// Loads a trend into the dialog and shows its values. Old editors and buttons go first, because
// they belong to the pens shown before.
void frmTrPr::LoadProps(const QString &trendName)
{
    model.TrendName = trendName;
    // Without a record the copy is empty of any trend's fields, and Apply
    // reports the missing trend.
    HidePenEditors();
    HidePenOverlays();
    (void)model.LoadProps(QDateTime::currentDateTime());
    // The lists start on their first entries; no cell takes them.
    SkipClick = true;
    for (QComboBox *list : {cmbPType, cmbPWidth, cmbMarker, cmbLower, cmbUpper})
        list->setCurrentIndex(0);
    SkipClick = false;
    showCopy();
}

// Puts the model's copy into the controls. The pens go into both pen lists and the grid. The
// setters fire connected handlers on the way, so applyEnabling is called once more at the end,
// when all switches are in place.
void frmTrPr::showCopy()
{
    const TrendPropsCopy &c = model.copy;
    const TrendViewSettings &v = c.view;
    setWindowTitle(QStringLiteral("Trend Properties - ") + model.TrendName);
    txtName->setText(c.name);
    txtDesc->setPlainText(c.description);
    chkDispCT->setChecked(v.dispChartTitle);
    txtCT->setText(v.chartTitle);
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
    chkDispvb->setChecked(v.dispValueBar);
    setColour(picBckgndC, toQColor(v.background));
    setColour(picTextC, toQColor(v.text));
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
    startDate = StartDateEditor(now.date());
    startTime = StartTimeEditor(StartTimeEditor::layout(now.time(), usesTwelveHour(v.timeFormat, systemUses12Hour())));
    // Keeps the next arrow press from being measured against an older position.
    m_startSpinLast = VScrStartT->value();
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
        // Blocked, because the handler would write the unit back into the model that is being
        // shown. The limits it would have set on the box follow by hand, ahead of the number.
        const QSignalBlocker block(cmbSampleP);
        select(cmbSampleP, c.samplePeriodUnit);
    }
    txtSampleP->setLimits(1, samplePeriodLimit(c.samplePeriodUnit));
    txtSampleP->setText(c.samplePeriod.text());
    (c.capture == CaptureKind::NoLimit ? optNoLimit : c.capture == CaptureKind::TimePeriod ? optTimeP : optSamples)
        ->setChecked(true);
    select(cmbSizeOEC, c.timePeriodUnit);
    showTrigger(startTab, c.startTrigger);
    showTrigger(stopTab, c.stopTrigger);
    applyEnabling();
}

// Collects settings from the controls into the copy. The pens aren't read here, because
// setPenCell, setPenTags and deletePens already change them in the copy.
void frmTrPr::readCopy()
{
    TrendPropsCopy &c = model.copy;
    TrendViewSettings &v = c.view;
    c.name = txtName->text();
    c.description = txtDesc->toPlainText();
    v.description = c.description;
    v.dispChartTitle = chkDispCT->isChecked();
    v.chartTitle = txtCT->text();
    v.xyPlot = optXYP->isChecked();
    v.timeFormat = cmbTimeF->currentText();
    v.chartRadix = cmbChartR->currentText();
    v.dataPointConnection = cmbDataPC->currentText();
    v.dispMilliseconds = chkDispms->isChecked();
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
    // The unit goes first, as it sets the limits of the period's field.
    model.setPeriodUnit(cmbSampleP->currentText());
    c.samplePeriod.setText(txtSampleP->text());
    c.numberOfCaptures.setText(txtNumberOC->text());
    c.samples.setText(txtSamples->text());
    c.timePeriod.setText(txtTimeP->text());
    c.timePeriodUnit = cmbSizeOEC->currentText();
    c.startTrigger = readTrigger(startTab);
    c.stopTrigger = readTrigger(stopTab);
    v.noStartTrigger = c.startTrigger.noTrigger;
    v.noStopTrigger = c.stopTrigger.noTrigger;
}

// Gives the page last accepted, which can differ from the tab bar's index while a click is being
// handled.
TrendPage frmTrPr::page() const
{
    return TrendPage(m_shownPage);
}

// Changes the page if the edits so far allow it, and returns whether it did. The controls are read
// into the copy first, so the checks see what is on screen.
bool frmTrPr::showPage(TrendPage target)
{
    readCopy();
    // The trigger checks of the other tabs; a failure shows the failing tab.
    const std::pair<TrendPage, const TriggerSettings *> sides[] = {{TrendPage::StartTrigger, &model.copy.startTrigger},
                                                                    {TrendPage::StopTrigger, &model.copy.stopTrigger}};
    for (const auto &[tab, settings] : sides) {
        // The tab being opened isn't checked, or its problem would bar the way to the page where
        // it can be put right.
        if (target == tab)
            continue;
        if (const auto problem = triggerProblem(*settings)) {
            platform::MessageBoxRequest box;
            box.text = *problem;
            box.owner = this;
            (void)platform::dialogs().messageBox(box);
            // A failing trigger moves the dialog to that trigger's page, whatever page was shown
            // or asked for.
            m_shownPage = int(tab);
            const QSignalBlocker block(TabStrip2);
            TabStrip2->setCurrentIndex(m_shownPage);
            pages->setCurrentIndex(m_shownPage);
            return false;
        }
    }
    // A pen whose maximum is below its minimum holds the user on the shown page: with 50 and 10, a
    // click on "General" puts the bar back. Opening the Pens page skips this check, so the values
    // can be corrected there.
    if (target != TrendPage::Pens)
        for (const TrendPenSettings &pen : model.copy.view.pens) {
            bool a = false, b = false;
            const double mn = pen.min.toDouble(&a), mx = pen.max.toDouble(&b);
            if (a && b && mx < mn) {
                platform::MessageBoxRequest box;
                box.text = QStringLiteral("Please enter a minimum value less than the maximum value.");
                box.owner = this;
                (void)platform::dialogs().messageBox(box);
                const QSignalBlocker block(TabStrip2);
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

// Reads the controls and lets the model check and store them. On a problem the page at fault comes
// forward and false is returned, which keeps OKClick from closing the dialog.
bool frmTrPr::ApplyClick()
{
    readCopy();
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
        if (problem->page == TrendPage::Name)
            txtName->setFocus();
        return false;
    }
    setWindowTitle(QStringLiteral("Trend Properties - ") + model.TrendName);
    // A rename can have replaced the title in the copy, so the box is brought in line.
    txtCT->setText(model.copy.view.chartTitle);
    if (reloadChart)
        reloadChart(model.TrendName);
    return true;
}

// The organizer is refilled only on this path, after the dialog has been accepted; Apply alone
// doesn't call it.
void frmTrPr::OKClick()
{
    if (!ApplyClick())
        return;
    accept();
    if (refillOrganizer)
        refillOrganizer();
}

// Asks for the accepted page, so the button and F1 open the topic of the page on view.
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
    m_lastColor = *chosen;
    setColour(box, *chosen);
}

void frmTrPr::PickChartFont()
{
    // Proposes the chart's own font, so confirming it unchanged changes nothing.
    QFont current = platform::pinnedFont(platform::FontSpec{m_font.name, m_font.size, m_font.bold ? 700 : 400,
                                                            m_font.italic},
                                         96);
    current.setStrikeOut(m_font.strikeout);
    current.setUnderline(m_font.underline);
    // Set again as a point size, so the chooser starts from the size held in m_font whatever unit
    // the pinned font uses.
    current.setPointSizeF(m_font.size);
    const auto chosen = platform::dialogs().chooseFont(current, this);
    if (!chosen)
        return;
    m_font.name = chosen->family();
    // pointSizeF is -1 for a font sized in pixels; the former size is kept then.
    m_font.size = chosen->pointSizeF() > 0 ? chosen->pointSizeF() : m_font.size;
    m_font.bold = chosen->bold();
    m_font.italic = chosen->italic();
    m_font.strikeout = chosen->strikeOut();
    m_font.underline = chosen->underline();
}

// Escape closes an open calendar first and reaches the dialog only when none is open.
void frmTrPr::keyPressEvent(QKeyEvent *event)
{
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

// The trend is loaded before the page is picked, because showPage reads and checks the controls.
// Without a page it asks for the one the dialog showed last. The choice isn't forced: a failed
// check leaves another page in front, and the dialog is shown all the same.
frmTrPr &openTrendProperties(platform::FormRegistry &forms, Simulator &sim, QWidget *owner, const QString &trend,
                             std::optional<TrendPage> page)
{
    // The cast relies on the name frmTrPr standing for this class alone in the registry. The
    // factory gives the dialog no owner; that is passed to showModal.
    auto &dlg = static_cast<frmTrPr &>(
        forms.form(QStringLiteral("frmTrPr"), [&] { return std::make_unique<frmTrPr>(sim); }));
    dlg.LoadProps(trend);
    (void)dlg.showPage(page.value_or(dlg.page()));
    (void)forms.showModal(dlg, owner);
    return dlg;
}

} // namespace varnholt
