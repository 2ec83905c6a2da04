#include "simulator/process/windows/pidwindow/frmpid.h"

#include "platform/dialogs/dialogs.h"
#include "platform/forms/formlayout.h"
#include "platform/forms/keycodes.h"
#include "platform/forms/keypreview.h"
#include "simulator/state/prompts/msgboxpos.h"
#include "simulator/state/simulator.h"

#include <QApplication>
#include <QCloseEvent>
#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>
#include <utility>

namespace varnholt {

using namespace pidsetup;
using platform::formlayout::twips;

namespace {

// A field's text box: its focus, double click and typed characters go to
// the window, which hands them to the session.
class PidBox : public QLineEdit {
public:
    PidBox(frmPID &window, int field, QWidget *parent) : QLineEdit(parent), m_window(&window), m_field(field) {}
    // The window is going: its focus changes while the boxes are deleted
    // reach it no more.
    void detach() { m_window = nullptr; }

protected:
    void focusInEvent(QFocusEvent *e) override
    {
        QLineEdit::focusInEvent(e);
        if (m_window && m_field >= 0)
            m_window->boxFocusIn(m_field);
    }
    void focusOutEvent(QFocusEvent *e) override
    {
        QLineEdit::focusOutEvent(e);
        // Another window or a popup taking the focus ends no edit.
        if (m_window && m_field >= 0 && e->reason() != Qt::ActiveWindowFocusReason
            && e->reason() != Qt::PopupFocusReason)
            m_window->boxFocusOut(m_field);
    }
    void mouseDoubleClickEvent(QMouseEvent *) override
    {
        if (m_window && m_field >= 0)
            m_window->boxDoubleClick(m_field);
    }
    void keyPressEvent(QKeyEvent *e) override
    {
        if (m_window && e->text().size() == 1 && m_window->boxTyped(this, e->text().front()))
            return;
        QLineEdit::keyPressEvent(e);
    }

private:
    frmPID *m_window;
    int m_field;
};

// The selected look hides the caret: a text cursor of width 0.
class CaretStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        if (metric == PM_TextCursorWidth && widget && widget->property("caretHidden").toBool())
            return 0;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

const char *const kFlagLabels[] = {"TM =", "AM =", "CM =", "OL =", "RG =", "SC =", "TF =", "DA =",
                                   "DB =", "UL =", "LL =", "SP =", "PV =", "DN =", "EN ="};

QPalette selectedPalette(QPalette p)
{
    const QColor blue(49, 106, 197);
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::Base, blue);
        p.setColor(group, QPalette::Text, Qt::white);
        p.setColor(group, QPalette::Highlight, blue);
        p.setColor(group, QPalette::HighlightedText, Qt::white);
        p.setColor(group, QPalette::Button, blue);
        p.setColor(group, QPalette::ButtonText, Qt::white);
    }
    return p;
}

int idx(const char *name)
{
    return fieldIndex(QLatin1String(name));
}

} // namespace

frmPID::frmPID(Simulator &sim, PidWindowRegistry *registry, int pidno, const QString &controlBlockAddr,
               QWidget *owner, std::unique_ptr<TagAccess> tags)
    : QWidget(owner, Qt::Window),
      m_tags(tags ? std::move(tags) : std::make_unique<SimulatorTags>(sim)),
      m_session(sim.PIDControlBlocks, *m_tags, pidno, controlBlockAddr),
      m_registry(registry)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("frmPID"));
    setWindowTitle(QStringLiteral("PID Setup"));
    platform::formlayout::useFormFont(*this);
    build();
    platform::setKeyPreview(*this, [this](platform::KeyMessage &m) {
        if (m.kind != platform::KeyMessage::Kind::Down)
            return;
        const KeyOutcome out = m_session.keyDown(m.keyCode, m.shift);
        if (out.swallow)
            m.keyCode = 0;
        sync();
        if (!out.message.isEmpty())
            report(out.message);
        applyFocus();
    });
    // Load: fill, lists from their bits, txtKc current.
    m_session.Filltxts();
    sync();
    show();
    m_boxes[std::size_t(idx("txtKc"))]->setFocus(Qt::OtherFocusReason);
}

frmPID::~frmPID()
{
    // Deleted without a close (with its owner): the slot must not keep it.
    if (!m_closed && m_registry)
        m_registry->windowClosed(*this);
    for (QLineEdit *b : m_boxes)
        static_cast<PidBox *>(b)->detach();
    static_cast<PidBox *>(m_txtFake)->detach();
    for (QComboBox *list : m_lists)
        if (list)
            list->removeEventFilter(this);
}

void frmPID::build()
{
    setFixedSize(twips(0, 0, 8250, 5400).size());
    auto *tuning = new QGroupBox(QStringLiteral("Tuning Parameters"), this);
    tuning->setGeometry(twips(120, 120, 3015, 4215));
    auto *inputs = new QGroupBox(QStringLiteral("Inputs"), this);
    inputs->setGeometry(twips(3360, 120, 3135, 1815));
    auto *output = new QGroupBox(QStringLiteral("Output"), this);
    output->setGeometry(twips(3360, 2040, 3135, 2295));
    auto *flags = new QGroupBox(QStringLiteral("Flags"), this);
    flags->setGeometry(twips(6720, 120, 1335, 4215));
    buildTuning(tuning);
    const struct {
        const char *name, *label;
    } in[] = {{"txtSPS", "Scaled Set Point SPS ="},
              {"txtSPMax", " Setpoint MAX(Smax) ="},
              {"txtSPMin", "   Setpoint MIN(Smin) ="},
              {"txtPV", "Process Variable PV ="}},
      out[] = {{"txtCV", "Control Output CV (%) ="},
               {"txtOutMax", "Output Max     CV (%) ="},
               {"txtOutMin", "Output Min     CV (%) ="},
               {"txtSE", "       Scaled Error SE ="},
               {"txtError", "               Error Code ="}};
    int top = 300;
    for (const auto &r : in)
        placeField(inputs, idx(r.name), r.label, std::exchange(top, top + 375), 1875, 1980, 1035);
    top = 300;
    for (const auto &r : out)
        placeField(output, idx(r.name), r.label, std::exchange(top, top + 390), 1875, 1980, 1035);
    buildFlags(flags);
    m_txtFake = new PidBox(*this, -1, this);
    m_txtFake->setObjectName(QStringLiteral("txtFake"));
    m_txtFake->setReadOnly(true);
    m_txtFake->setGeometry(twips(-3000, 600, 600, 285));
    buildButtons();
    buildTabOrder();
    // Made last so that it outlives the boxes that use it.
    m_caretStyle = new CaretStyle;
    m_caretStyle->setParent(this);
    for (QLineEdit *b : m_boxes)
        b->setStyle(m_caretStyle);
}

void frmPID::buildTuning(QWidget *frame)
{
    const struct {
        const char *name, *label;
    } rows[] = {{"txtKc", "Controller Gain Kc ="}, {"txtTi", "               Reset Ti ="},
                {"txtTd", "               Rate Td ="}, {"txtLoop", "       Loop Update ="},
                {"txtContMode", "      Control Mode ="}, {"txtPIDCont", "         PID Control ="},
                {"txtTimeMode", "         Time Mode ="}, {"txtLimit", "  Limit Output CV ="},
                {"txtDead", "         Deadband ="}, {"txtFeed", "Feed Forward Bias ="}};
    int top = 300;
    for (const auto &r : rows)
        placeField(frame, idx(r.name), r.label, std::exchange(top, top + 385), 1680, 1770, 1125);
}

void frmPID::placeField(QWidget *frame, int f, const char *label, int top, int labelWidth, int boxLeft,
                        int boxWidth)
{
    const FieldRow &row = field(f);
    auto *caption = new QLabel(QString::fromLatin1(label), frame);
    caption->setGeometry(twips(60, top + 30, labelWidth, 240));
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto *box = new PidBox(*this, f, frame);
    box->setObjectName(QString::fromLatin1(row.name));
    box->setGeometry(twips(boxLeft, top, boxWidth, 285));
    box->setReadOnly(true);
    if (row.maxLength > 0)
        box->setMaxLength(row.maxLength);
    connect(box, &QLineEdit::textEdited, this, [this, f](const QString &t) { m_session.setText(f, t); });
    m_boxes[std::size_t(f)] = box;
    if (isNumeric(f)) {
        auto *spin = new QScrollBar(Qt::Vertical, frame);
        spin->setObjectName(QStringLiteral("VS_") + QString::fromLatin1(row.name + 3));
        spin->setGeometry(twips(boxLeft + boxWidth - 255, top, 255, 285));
        // Clicking an arrow must not take the focus from the box being edited;
        // Tab reaches the control while it is shown.
        spin->setFocusPolicy(Qt::TabFocus);
        spin->setSingleStep(1);
        spin->setPageStep(10);
        spin->hide();
        connect(spin, &QScrollBar::valueChanged, this, [this, f](int v) {
            if (m_syncing)
                return;
            m_session.spinMoved(f, -std::int64_t(v));
            sync();
            applyFocus();
        });
        m_spins[std::size_t(f)] = spin;
    } else if (row.kind == FieldKind::Mode) {
        auto *list = new QComboBox(frame);
        list->setObjectName(QStringLiteral("cmb") + QString::fromLatin1(row.name + 3));
        list->setGeometry(twips(boxLeft, top, boxWidth, 315));
        list->addItems({QString::fromLatin1(row.modeTexts[0]), QString::fromLatin1(row.modeTexts[1])});
        list->hide();
        list->installEventFilter(this);
        connect(list, &QComboBox::activated, this, [this, f](int i) {
            m_session.listChosen(f, i);
            sync();
        });
        m_lists[std::size_t(f)] = list;
    }
}

void frmPID::buildFlags(QWidget *frame)
{
    for (int bit = 0; bit <= EN; ++bit) {
        const int f = idx("txtTM") + bit;
        const int top = bit == EN ? 3840 : 360 + 240 * bit;
        auto *caption = new QLabel(QString::fromLatin1(kFlagLabels[bit]), frame);
        caption->setGeometry(twips(150, top, 525, 225));
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto *box = new PidBox(*this, f, frame);
        box->setObjectName(QString::fromLatin1(field(f).name));
        box->setGeometry(twips(735, top, 420, 225));
        box->setReadOnly(true);
        box->setMaxLength(8);
        connect(box, &QLineEdit::textEdited, this, [this, f](const QString &t) { m_session.setText(f, t); });
        m_boxes[std::size_t(f)] = box;
    }
}

void frmPID::buildButtons()
{
    using platform::formlayout::placedButton;
    cmdOK = placedButton(this, QStringLiteral("OK"), twips(1440, 4560, 1215, 375));
    cmdCancel = placedButton(this, QStringLiteral("Cancel"), twips(3600, 4560, 1215, 375));
    cmdHelp = placedButton(this, QStringLiteral("Help"), twips(5640, 4560, 1215, 375));
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    // A click on a button leaves the focus where it is: Cancel must find an
    // open edit still open to drop it, OK to store it once.
    for (QPushButton *b : {cmdOK, cmdCancel, cmdHelp})
        b->setFocusPolicy(Qt::TabFocus);
    connect(cmdOK, &QPushButton::clicked, this, [this] { clickOK(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { close(); });
    connect(cmdHelp, &QPushButton::clicked, this,
            [] { platform::dialogs().showHelp(kPIDHelpFile, kPIDHelpTopic, 0); });
}

void frmPID::buildTabOrder()
{
    QList<QWidget *> order{cmdOK, cmdCancel, cmdHelp};
    const auto add = [&](const char *name) {
        const int f = idx(name);
        order << m_boxes[std::size_t(f)];
        if (m_lists[std::size_t(f)])
            order << m_lists[std::size_t(f)];
    };
    for (const char *name : {"txtTi", "txtTd", "txtLoop", "txtContMode", "txtPIDCont", "txtTimeMode", "txtLimit",
                             "txtDead", "txtFeed", "txtSPS", "txtSPMax", "txtSPMin", "txtCV", "txtOutMax",
                             "txtOutMin"})
        add(name);
    for (int bit = 0; bit <= EN; ++bit)
        order << m_boxes[std::size_t(idx("txtTM") + bit)];
    const auto spin = [&](const char *name) { order << m_spins[std::size_t(idx(name))]; };
    for (const auto &[spinOf, readOnly] :
         {std::pair{"txtKc", "txtPV"}, std::pair{"txtTi", "txtSE"}, std::pair{"txtTd", "txtError"}}) {
        spin(spinOf);
        add(readOnly);
    }
    for (const char *name : {"txtLoop", "txtDead", "txtFeed", "txtSPS", "txtSPMax", "txtSPMin", "txtCV", "txtOutMax",
                             "txtOutMin"})
        spin(name);
    order << m_txtFake;
    add("txtKc");
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);
    QWidget::setTabOrder(order.back(), order.front());
}

QLineEdit *frmPID::box(const QString &name) const
{
    const int f = fieldIndex(name);
    return f < 0 ? nullptr : m_boxes[std::size_t(f)];
}

QScrollBar *frmPID::spin(const QString &fieldName) const
{
    const int f = fieldIndex(fieldName);
    return f < 0 ? nullptr : m_spins[std::size_t(f)];
}

QComboBox *frmPID::list(const QString &fieldName) const
{
    const int f = fieldIndex(fieldName);
    return f < 0 ? nullptr : m_lists[std::size_t(f)];
}

void frmPID::sync()
{
    m_syncing = true;
    for (int f = 0; f < kFieldCount; ++f)
        syncField(f);
    m_syncing = false;
}

void frmPID::syncField(int f)
{
    const FieldState &s = m_session.state(f);
    QLineEdit *box = m_boxes[std::size_t(f)];
    const Look before = m_shownLook[std::size_t(f)];
    if (box->text() != s.text)
        box->setText(s.text);
    const bool typing = s.look == Look::Editing && field(f).kind != FieldKind::Mode;
    box->setReadOnly(!typing);
    if (before != s.look) {
        static const QPalette plain = QLineEdit().palette();
        box->setPalette(s.look == Look::Selected ? selectedPalette(plain) : plain);
        box->setProperty("caretHidden", s.look == Look::Selected);
        box->update();
        m_shownLook[std::size_t(f)] = s.look;
    }
    if (s.look == Look::Selected)
        box->selectAll();
    else if (before != s.look && s.look == Look::Editing) {
        // A double click or Enter selects the value, so the number typed
        // next replaces it instead of being added after it.
        box->deselect();
        box->end(false);
        if (s.wholeSelected)
            box->selectAll();
    }
    if (QScrollBar *spin = m_spins[std::size_t(f)]) {
        if (const PIDControlBlock *b = m_session.block()) {
            const SpinRange r = spinRange(f, *b);
            spin->setRange(int(-r.hi), int(-r.lo));
        }
        spin->setValue(int(-s.spin));
        spin->setVisible(s.companionShown);
    }
    if (QComboBox *list = m_lists[std::size_t(f)]) {
        list->setCurrentIndex(s.listIndex);
        list->setVisible(s.companionShown);
        const bool highlighted = s.companionShown && f != idx("txtContMode");
        static const QPalette plain = QComboBox().palette();
        list->setPalette(highlighted ? selectedPalette(plain) : plain);
    }
}

void frmPID::applyFocus()
{
    const auto request = m_session.takeFocusRequest();
    if (!request)
        return;
    QWidget *target = *request == kFakeBox ? m_txtFake : m_boxes[std::size_t(*request)];
    if (target && !target->hasFocus())
        target->setFocus(Qt::OtherFocusReason);
}

void frmPID::report(const std::optional<QString> &message)
{
    if (message)
        (void)MsgBoxPos(*message, platform::MsgButtons::OK, platform::MsgIcon::Exclamation, platform::kAppTitle,
                        this, BoxAxis{100}, BoxAxis{80}, true);
}

void frmPID::boxFocusIn(int f)
{
    m_session.gotFocus(f);
    sync();
    applyFocus();
}

void frmPID::boxFocusOut(int f)
{
    // A mode field's own list takes the focus while its edit goes on.
    QWidget *to = QApplication::focusWidget();
    if (m_lists[std::size_t(f)] && to == m_lists[std::size_t(f)])
        return;
    const auto message = m_session.commit(f);
    sync();
    if (!message) {
        applyFocus();
        return;
    }
    // Told once the focus change is over; then the refused field takes the
    // focus back with its edit still open.
    QMetaObject::invokeMethod(
        this,
        [this, text = *message] {
            report(text);
            applyFocus();
        },
        Qt::QueuedConnection);
}

void frmPID::boxDoubleClick(int f)
{
    m_session.beginEdit(f);
    sync();
    applyFocus();
}

bool frmPID::boxTyped(QLineEdit *box, QChar c)
{
    const CharOutcome out = m_session.keyPress(c);
    if (out.action == CharOutcome::Action::Pass)
        return false;
    if (out.action == CharOutcome::Action::Insert) {
        QLineEdit *target = out.field >= 0 ? m_boxes[std::size_t(out.field)] : box;
        sync();
        applyFocus();
        if (!target->isReadOnly()) {
            target->insert(QString(out.ch));
            const auto at = std::find(m_boxes.begin(), m_boxes.end(), target);
            if (at != m_boxes.end())
                m_session.setText(int(at - m_boxes.begin()), target->text());
        }
    }
    return true;
}

bool frmPID::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        for (int f = 0; f < kFieldCount; ++f) {
            QComboBox *list = m_lists[std::size_t(f)];
            // Its own drop-down takes the focus twice as it opens (the
            // second time without saying it is a popup): the list is not
            // left while its entries are on show.
            if (watched == list && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason
                && !list->view()->window()->isVisible() && QApplication::focusWidget() != m_boxes[std::size_t(f)])
                boxFocusOut(f);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmPID::Updatetxts(const QString &controlBlockAddr)
{
    m_session.setControlBlockAddr(controlBlockAddr);
    m_session.Updatetxts();
    sync();
}

void frmPID::clickOK()
{
    if (m_session.Editing()) {
        const auto message = m_session.commit(m_session.EditTxt());
        sync();
        report(message);
        if (m_session.Editing()) {
            applyFocus();
            return;
        }
    }
    // OK writes the whole block once more, as it stands, changed or not.
    report(m_session.WriteBlockToTags());
    close();
}

void frmPID::closeWindow()
{
    close();
}

void frmPID::closeEvent(QCloseEvent *event)
{
    // Cancel and the close box drop an open edit; nothing more is written.
    m_session.discardEdit();
    if (!m_closed && m_registry)
        m_registry->windowClosed(*this);
    m_closed = true;
    event->accept();
}

} // namespace varnholt
