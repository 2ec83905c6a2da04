// The X-Axis and Y-Axis pages of Trend Properties, with the start date and
// time edited segment by segment and the calendar under the date box.
#include "simulator/process/windows/trendwindow/frmtrpr.h"

#include "platform/controls/spinarrows.h"
#include "platform/forms/keycodes.h"
#include "simulator/process/trends/timeaxis.h"
#include "simulator/process/windows/trendwindow/frmtrprlayout.h"

#include <QButtonGroup>
#include <QCalendarWidget>
#include <QIcon>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionFrame>

namespace varnholt {

using namespace trprlayout;

// Lays out the X-Axis page in twips and wires the start date and time. The two line edits hold no
// state of their own: startDate and startTime own the text and the chosen segment, the calendar
// and the spin arrows change those editors, and showStartEditors copies the result back into the
// boxes. The event filters installed here bring the boxes' events to the form, and startBoxEvent
// and startKey work on them.
void frmTrPr::buildXAxis(QWidget *p)
{
    QGroupBox *range = frame(p, QStringLiteral("Chart time range"), 360, 120, 10455, 2295);
    label(range, QStringLiteral("Time span"), 240, 360, 1215);
    txtTimeSp = spin(range, 1560, 300, 1095, SpinField(1, 32767, QStringLiteral("3")), QStringLiteral("Time span"));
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
    VScrStartT = at(new platform::SpinArrows(range), 3600, 1110, 255, 255);
    VScrStartT->setSpinRange(0, 32767);
    // Starting in the middle of 0 to 32767 leaves room to spin about 16000 steps either way before
    // the arrows run into an end of their range.
    VScrStartT->setSpinValue(16384);
    for (QLineEdit *box : {txtStartD, txtStartT}) {
        box->setTextMargins(3, 0, 3, 0);
        box->installEventFilter(this);
    }
    // The calendar is a child of the page, not of the range frame, since a child is clipped to its
    // parent: the frame is 2295 / 15 = 153 pixels high and the calendar needs at least 158.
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
        // fraDispOpt is created after the calendar and starts at 2640 / 15 = 176 pixels, inside
        // the calendar's 93 to 251, so without this call the frame would cover the calendar's
        // lower part.
        MonthView1->raise();
        MonthView1->setFocus();
    });
    connect(MonthView1, &QCalendarWidget::clicked, this, [this](const QDate &d) {
        startDate.pick(d);
        MonthView1->hide();
        showStartEditors();
    });
    VScrStartT->onSpin([this](int v) {
        // The bar's position only gives the direction of each change.
        startTime.step(v > m_startSpinLast);
        m_startSpinLast = v;
        showStartEditors();
        txtStartT->setFocus();
    });
    fraDispOpt = frame(p, QStringLiteral("Display options"), 360, 2640, 5175, 2415);
    fraDispOpt->installEventFilter(this);
    QGroupBox *opts = fraDispOpt;
    chkDispSc = check(opts, QStringLiteral("Display scale"), 240, 300, 1800, true);
    chkDispDOS = check(opts, QStringLiteral("Display date on scale"), 240, 660, 2100, false);
    chkDispGL = check(opts, QStringLiteral("Display grid lines"), 240, 1020, 1800, true);
    picGridCol = colourBox(opts, 600, 1380, 0xC0C0C0);
    lblofGridCol = label(opts, QStringLiteral("Grid color"), 960, 1380, 900);
    txtMajorGL = spin(opts, 2280, 1020, 735, SpinField(0, 30, QStringLiteral("4")), QStringLiteral("Major grid lines"));
    lblMajorGL = label(opts, QStringLiteral("Major grid lines"), 3240, 1080, 1600);
    txtMinorGL = spin(opts, 2280, 1380, 735, SpinField(0, 10, QStringLiteral("0")), QStringLiteral("Minor grid lines"));
    lblMinorGL = label(opts, QStringLiteral("Minor grid lines"), 3240, 1440, 1600);
    connect(picGridCol, &QPushButton::clicked, this, [this] { PickColor(picGridCol); });
}

// Writes both editors' text and selected segment into the boxes, even when just one has changed;
// the handlers that alter startDate or startTime call it afterwards. The selection goes in after
// the text, because setText clears any selection. The blockers keep these writes from being
// signalled as edits.
void frmTrPr::showStartEditors()
{
    const QSignalBlocker blockD(txtStartD), blockT(txtStartT);
    txtStartD->setText(startDate.text());
    txtStartD->setSelection(startDate.selection().start, startDate.selection().length);
    txtStartT->setText(startTime.text());
    txtStartT->setSelection(startTime.selection().start, startTime.selection().length);
}

// Answers whether the key was used up. True keeps it from the line edit, so typed characters do
// not reach the box directly: the editor changes its own text and showStartEditors puts it on
// screen. False leaves the key to Qt's normal handling.
bool frmTrPr::startKey(QObject *watched, QKeyEvent *key)
{
    const bool date = watched == txtStartD;
    const int k = key->key();
    // Tab moves the focus, Escape and F1 belong to the dialog; every other
    // key is the editor's, told apart by its code alone.
    if (k == Qt::Key_Tab || k == Qt::Key_Backtab || k == Qt::Key_Escape || k == Qt::Key_F1)
        return false;
    // A digit is the key's place in the main row: Shift+7 is still 7.
    const int digit = platform::keys::digitRowCode(k, key->modifiers(), key->nativeScanCode(),
                                                   key->nativeVirtualKey(), QGuiApplication::platformName());
    // A generic lambda, because startDate and startTime are separate editors that take the same
    // calls. A digit of 0 means the key is none; otherwise it is the digit's character code, so
    // '7' minus '0' hands 7 to the editor. Keys that are neither arrows nor digits, letters and
    // Return among them, end in otherKey.
    const auto run = [&](auto &editor) {
        if (k == Qt::Key_Up)
            editor.keyUp();
        else if (k == Qt::Key_Down)
            editor.keyDown();
        else if (k == Qt::Key_Left)
            editor.keyLeft();
        else if (k == Qt::Key_Right)
            editor.keyRight();
        else if (digit != 0)
            editor.digit(digit - '0');
        else
            editor.otherKey();
    };
    date ? run(startDate) : run(startTime);
    showStartEditors();
    return true;
}

namespace {

// Where a line edit starts drawing its text: its contents rectangle, its
// text margins and the two pixels the line edit keeps inside them.
int textLeft(const QLineEdit *box)
{
    QStyleOptionFrame frame;
    frame.initFrom(box);
    frame.rect = box->rect();
    // SE_LineEditContents leaves out a frame of this width, so a box without a frame has to report
    // 0 or the text would be taken to start too far right.
    frame.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, box) : 0;
    frame.state |= QStyle::State_Sunken;
    const QRect contents = box->style()->subElementRect(QStyle::SE_LineEditContents, &frame, box);
    // If the contents started at 2, the 3 pixel margin and the 2 inner pixels would put the first
    // character at 2 + 3 + 2 = 7, so a press at 30 would be measured as 23 pixels into the text.
    return contents.x() + box->textMargins().left() + 2;
}

} // namespace

// The result has three meanings: true for an event dealt with here, false for one the box should
// still receive, and no value for event types this function does not treat, which leaves the
// decision to the caller.
std::optional<bool> frmTrPr::startBoxEvent(QLineEdit *box, QEvent *event)
{
    const bool date = box == txtStartD;
    switch (event->type()) {
    case QEvent::KeyPress: return startKey(box, static_cast<QKeyEvent *>(event));
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        // A press and its release both select the segment under the pointer,
        // measured in the box's font from where the text is drawn, so each
        // segment ends after its separator as the student sees it.
        const QFontMetrics metrics(box->font());
        const TextWidth width = [&metrics](const QString &piece) { return metrics.horizontalAdvance(piece); };
        // A press left of the text gives a negative x, so pointAt has to cope with that as well as
        // with positions beyond the end.
        const int x = int(static_cast<QMouseEvent *>(event)->position().x()) - textLeft(box);
        date ? startDate.pointAt(x, width) : startTime.pointAt(x, width);
        if (event->type() == QEvent::MouseButtonPress)
            box->setFocus(Qt::MouseFocusReason);
        showStartEditors();
        return true;
    }
    case QEvent::FocusIn:
        // The box's own focus handling first (it would select everything on
        // a Tab), then the segment the editor chooses.
        static_cast<QObject *>(box)->event(event);
        date ? startDate.focusIn() : startTime.focusIn();
        showStartEditors();
        // The box has already had this event through the direct call, which passes by the event
        // filters. Returning false would deliver it a second time and could undo the segment
        // selection.
        return true;
    case QEvent::FocusOut:
        date ? startDate.focusOut() : startTime.focusOut();
        showStartEditors();
        return false;
    default: return std::nullopt;
    }
}

// Lays out the Y-Axis page. The starting states are set by hand to agree with each other:
// Automatic goes with disabled minimum and maximum frames, and Isolated graphing switched off goes
// with a disabled percentage.
void frmTrPr::buildYAxis(QWidget *p)
{
    QGroupBox *mm = frame(p, QStringLiteral("Minimum / maximum value options"), 360, 120, 10575, 3975);
    optAuto = option(mm, QStringLiteral("Automatic (best fit based on actual data)"), 240, 360, 3900);
    optPreset = option(mm, QStringLiteral("Preset       (use min/max setting from Pens tab)"), 240, 720, 4200);
    optCustom = option(mm, QStringLiteral("Custom"), 240, 1080, 1215);
    optAuto->setChecked(true);
    // The minimum and maximum frames inside this one hold an option each;
    // a group keeps the three range choices to themselves, so a click on the
    // chosen one leaves it chosen instead of trading it for those.
    auto *rangeChoice = new QButtonGroup(mm);
    for (QRadioButton *o : {optAuto, optPreset, optCustom})
        rangeChoice->addButton(o);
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
    txtPercent = spin(d, 2280, 240, 735, SpinField(0, 10, QStringLiteral("0")), QStringLiteral("% isolation"));
    txtPercent->setEnabled(false);
    label(d, QStringLiteral("% isolation"), 3240, 360, 1215);
    chkDispSca = check(d, QStringLiteral("Display scale"), 240, 600, 1500, true);
    txtDecPl = spin(d, 2280, 600, 735, SpinField(0, 8, QStringLiteral("0")), QStringLiteral("Decimal places"));
    lblDecPl = label(d, QStringLiteral("Decimal places"), 3240, 720, 1500);
    chkDispGLy = check(d, QStringLiteral("Display grid lines"), 240, 960, 1800, true);
    txtMajGL = spin(d, 2280, 960, 735, SpinField(0, 30, QStringLiteral("4")), QStringLiteral("Major grid lines"));
    lblMajGLs = label(d, QStringLiteral("Major grid lines"), 3240, 1080, 1500);
    txtMinGL = spin(d, 2280, 1320, 735, SpinField(0, 10, QStringLiteral("0")), QStringLiteral("Minor grid lines"));
    lblMinGLs = label(d, QStringLiteral("Minor grid lines"), 3240, 1440, 1500);
    picGridColy = colourBox(d, 600, 1320, 0xC0C0C0);
    lblforGC = label(d, QStringLiteral("Grid color"), 960, 1320, 855);
    connect(picGridColy, &QPushButton::clicked, this, [this] { PickColor(picGridColy); });
    QGroupBox *so = frame(p, QStringLiteral("Scale options"), 5760, 4320, 5175, 2055);
    optAllPens = option(so, QStringLiteral("All pens on same scale"), 240, 360, 2300);
    optEachPen = option(so, QStringLiteral("Each pen on independent scale"), 240, 720, 2900);
    optScaleU = option(so, QStringLiteral("Scale using pen"), 240, 1080, 1935);
    cmbScaleU = list(so, {}, 480, 1320, 4575);
    chkScaleAP = check(so, QStringLiteral("Scale as percentage"), 240, 1680, 1935, false);
    optEachPen->setChecked(true);
    // The connection below reports changes only, and optScaleU starts unticked without one, so the
    // list has to be disabled here to match.
    cmbScaleU->setEnabled(false);
    connect(optScaleU, &QRadioButton::toggled, cmbScaleU, &QWidget::setEnabled);
}

} // namespace varnholt
