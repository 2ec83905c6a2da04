#include "simulator/process/windows/modulewindows/analogwindow.h"

#include "platform/dialogs/dialogs.h"
#include "platform/forms/formlayout.h"
#include "platform/forms/keycodes.h"
#include "platform/forms/keypreview.h"
#include "platform/gfx/fonts.h"

#include <QComboBox>
#include <QEvent>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QToolButton>

namespace varnholt::modulewindows {

using iomodules::AnalogField;
using platform::formlayout::twips;

namespace {

QFont fieldFont(double points)
{
    return platform::pinnedFont(platform::FontSpec{QStringLiteral("MS Sans Serif"), points, 700}, 96.0);
}

PageArt analogPage(const iomodules::AnalogModuleKind &kind)
{
    PageArt a;
    a.size = QSize(819, 465);
    a.tabs = {"General", "Connection", "Module Info", "Configuration", "Alarm Configuration", "Calibration",
              "Backplane"};
    a.front = 3;
    const int engLeft = kind.txtHighE.left();
    a.groups << PageArt::Item{QRect(24, 48, 236, 70), "Select Channel"}
             << PageArt::Item{QRect(24, 140, 320, 170), "Scaling"};
    a.texts << PageArt::Item{QRect(56, 166, 150, 18), "High Signal"} << PageArt::Item{QRect(56, 236, 150, 18), "Low Signal"}
            << PageArt::Item{QRect(engLeft, 166, 130, 18), "High Engineering"}
            << PageArt::Item{QRect(engLeft, 236, 130, 18), "Low Engineering"}
            << PageArt::Item{QRect(kind.cmbInRange.left() - 112, kind.cmbInRange.top() + 4, 110, 20),
                             kind.output ? "Output Range:" : "Input Range:"}
            << PageArt::Item{QRect(kind.txtSOffset.left() - 112, kind.txtSOffset.top() + 8, 110, 20), "Sensor Offset:"}
            << PageArt::Item{QRect(392, 282, 100, 20), "Select IO Type"};
    if (kind.output) {
        a.checks << PageArt::Item{QRect(392, 160, 200, 20), "Hold for Initialization"};
        a.typeLine = QStringLiteral("5120-OF4 4 Channel Non-Isolated Voltage/Current Analog Output");
    } else {
        a.texts << PageArt::Item{QRect(357, 160, 110, 20), "Digital Filter:"}
                << PageArt::Item{QRect(357, 200, 110, 20), "RTS:"}
                << PageArt::Item{QRect(24, 330, 110, 20), "Module Filter:"};
        a.boxes << PageArt::Item{QRect(469, 158, 90, 24), "0"} << PageArt::Item{QRect(469, 198, 90, 24), "100"}
                << PageArt::Item{QRect(136, 328, 120, 24), "60 Hz"};
        a.typeLine = QStringLiteral("5120-IF8 8 Channel Non-Isolated Voltage/Current Analog Input");
    }
    a.typeTop = 392;
    a.marker = QPoint(70, 430);
    return a;
}

const PageArt &analogArt(const iomodules::AnalogModuleKind &kind)
{
    static const PageArt input = analogPage(iomodules::if8Kind());
    static const PageArt output = analogPage(iomodules::of4Kind());
    return kind.output ? output : input;
}

// The up and down pictures of the bar buttons ("if8b0up", "if8bVdn" ...).
QImage barPicture(const QString &label, bool down)
{
    QImage image(46, 36, QImage::Format_RGB32);
    image.fill(down ? QColor(176, 196, 222) : QColor(236, 236, 236));
    QPainter p(&image);
    const QRect r = image.rect().adjusted(0, 0, -1, -1);
    p.setPen(down ? QColor(96, 96, 96) : Qt::white);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(down ? Qt::white : QColor(96, 96, 96));
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
    p.setFont(fieldFont(11));
    p.setPen(down ? QColor(0, 0, 128) : Qt::black);
    p.drawText(r.translated(down ? 1 : 0, down ? 1 : 0), Qt::AlignCenter, label);
    return image;
}

// A bar of six buttons: a separator, four exclusive buttons, a separator.
std::array<QToolButton *, 4> bar(QWidget *parent, const QRect &place, const QString &name, const QStringList &labels)
{
    auto *host = platform::formlayout::place(new QWidget(parent), place, name);
    const int separator = 6;
    const int w = (place.width() - 2 * separator) / 4;
    std::array<QToolButton *, 4> buttons{};
    for (int i = 0; i < 4; ++i) {
        auto *b = new QToolButton(host);
        b->setGeometry(separator + i * w, 0, w, place.height());
        b->setCheckable(true);
        b->setAutoRaise(true);
        QIcon icon;
        icon.addPixmap(QPixmap::fromImage(barPicture(labels[i], false)), QIcon::Normal, QIcon::Off);
        icon.addPixmap(QPixmap::fromImage(barPicture(labels[i], true)), QIcon::Normal, QIcon::On);
        b->setIcon(icon);
        b->setIconSize(QSize(46, 36));
        b->setObjectName(QStringLiteral("%1_%2").arg(name).arg(i + 2));
        buttons[std::size_t(i)] = b;
    }
    return buttons;
}

// A world data button: its caption wraps onto two lines, as the narrow
// buttons need.
class WrapButton : public QPushButton {
public:
    WrapButton(const QString &caption, QWidget *parent) : QPushButton(caption, parent)
    {
        setAutoDefault(false);
        QFont face = font();
        face.setPixelSize(11);
        setFont(face);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QStylePainter p(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        option.text.clear();
        p.drawControl(QStyle::CE_PushButton, option);
        p.setPen(palette().color(QPalette::ButtonText));
        // A word longer than the button gets a smaller face.
        QFont face = font();
        const QRect room = rect().adjusted(2, 1, -2, -1);
        for (const QString &word : text().split(QLatin1Char(' '))) {
            while (face.pixelSize() > 6 && QFontMetrics(face).horizontalAdvance(word) > room.width())
                face.setPixelSize(face.pixelSize() - 1);
        }
        p.setFont(face);
        p.drawText(rect().adjusted(2, 1, -2, -1), Qt::AlignCenter | Qt::TextWordWrap, text());
    }
};

} // namespace

AnalogModuleWindow::AnalogModuleWindow(const iomodules::AnalogModuleKind &kind, AnalogModule &module,
                                       iomodules::AnalogPanelHooks *panel, std::function<bool()> online,
                                       WorldDataEnv world, QWidget *owner)
    : ModulePropsWindow(kind.form, QSize(12300, 7050),
                        analogArt(kind),
                        {twips(3780, 6345, 1875, 525), twips(5760, 6345, 1935, 525), twips(9780, 6345, 1860, 525)},
                        std::move(online), owner)
    , m_model(kind, module, panel)
    , m_world(std::move(world))
{
    setWindowTitle(kind.caption);
    QWidget *page = picAnalProps;
    cmdApply = platform::formlayout::placedButton(page, QStringLiteral("Apply"), twips(7785, 6345, 1860, 525));
    cmdApply->setObjectName(QStringLiteral("cmdApply"));
    cmdApply->setFont(cmdHelp->font());

    channelButtons = bar(page, twips(600, 960, 3060, 600), QStringLiteral("Toolbar1"), {"0", "1", "2", "3"});
    typeButtons = bar(page, twips(7440, 4080, 3060, 600), QStringLiteral("Toolbar2"),
                      {"V", "mA", QStringLiteral("\u03A9"), QString::fromUtf8("\u00BAF")});

    const QFont big = fieldFont(12);
    const auto edit = [&](const QRect &place, const char *name, AnalogField f) {
        auto *e = platform::formlayout::place(new QLineEdit(page), place, QLatin1String(name));
        e->setFont(big);
        connect(e, &QLineEdit::textEdited, this, [this, f](const QString &text) { m_model.setField(f, text); });
        return e;
    };
    txtHighS = edit(twips(840, 2790, 1395, 525), "txtHighS", AnalogField::HighS);
    txtLowS = edit(twips(840, 3840, 1395, 525), "txtLowS", AnalogField::LowS);
    txtHighE = edit(kind.txtHighE, "txtHighE", AnalogField::HighE);
    txtLowE = edit(kind.txtLowE, "txtLowE", AnalogField::LowE);
    txtSOffset = edit(kind.txtSOffset, "txtSOffset", AnalogField::SOffset);
    const auto unit = [&](int top, const char *name) {
        auto *l = platform::formlayout::place(new QLabel(page), twips(2325, top, 855, 375), QLatin1String(name));
        l->setFont(big);
        l->setTextFormat(Qt::PlainText);
        return l;
    };
    lblUnit1 = unit(2880, "lblUnit1");
    lblUnit2 = unit(3930, "lblUnit2");
    // A list with an edit part: what is typed there stays as typed and
    // selects no range; only a range picked from the list is one.
    cmbInRange = platform::formlayout::place(new QComboBox(page), kind.cmbInRange, QStringLiteral("cmbInRange"));
    cmbInRange->setEditable(true);
    cmbInRange->setInsertPolicy(QComboBox::NoInsert);
    cmbInRange->setCompleter(nullptr);
    cmbInRange->setFont(big);
    connect(cmbInRange, &QComboBox::activated, this, [this](int index) {
        m_model.rangeClicked(index);
        showModel();
    });
    connect(cmbInRange->lineEdit(), &QLineEdit::textEdited, this,
            [this](const QString &text) { m_model.rangeTyped(text); });

    for (int i = 0; i < 4; ++i) {
        connect(channelButtons[std::size_t(i)], &QToolButton::clicked, this, [this, i] { channelClicked(i + 2); });
        connect(typeButtons[std::size_t(i)], &QToolButton::clicked, this, [this, i] { typeClicked(i + 2); });
    }
    const auto &table = worldDataButtons();
    for (std::size_t i = 0; i < table.size(); ++i) {
        const WorldDataButton &b = table[i];
        worldButtons[i] = platform::formlayout::place(new WrapButton(b.caption, page), b.place, b.control);
        connect(worldButtons[i], &QPushButton::clicked, this, [this, &b] {
            worldDataClick(b, m_world.projFilePath ? m_world.projFilePath() : QString(), m_world.logPath,
                           m_world.openAnalysis);
        });
    }

    connect(cmdApply, &QPushButton::clicked, this, &AnalogModuleWindow::cmdApply_Click);
    connect(cmdAnalPrOK, &QPushButton::clicked, this, &AnalogModuleWindow::cmdAnalPrOK_Click);
    connect(cmdAnalPrCxl, &QPushButton::clicked, this, &AnalogModuleWindow::cmdAnalPrCxl_Click);
    connect(cmdHelp, &QPushButton::clicked, this,
            [&kind] { platform::dialogs().showHelp(iomodules::kModulesHelpFile, kind.helpTopic, 0); });

    platform::setKeyPreview(*this, [this](platform::KeyMessage &key) {
        if (key.kind != platform::KeyMessage::Kind::Down)
            return;
        if (key.keyCode == platform::keys::Escape) {
            key.keyCode = 0;
            cmdAnalPrCxl_Click();
        } else if (key.keyCode == platform::keys::Return) {
            key.keyCode = 0;
            cmdAnalPrOK_Click();
        } else if (!key.text.isEmpty() && isField(key.receiver) &&
                   !iomodules::analogFieldKeyPasses(key.text.at(0).unicode())) {
            key.keyCode = 0;
        }
    });
    showModel();
}

bool AnalogModuleWindow::isField(const QObject *receiver) const
{
    for (int f = 0; f < iomodules::kAnalogFields; ++f)
        if (receiver == fieldEdit(AnalogField(f)))
            return true;
    return false;
}

QLineEdit *AnalogModuleWindow::fieldEdit(AnalogField f) const
{
    switch (f) {
    case AnalogField::HighE: return txtHighE;
    case AnalogField::HighS: return txtHighS;
    case AnalogField::LowE: return txtLowE;
    case AnalogField::LowS: return txtLowS;
    case AnalogField::SOffset: return txtSOffset;
    }
    return nullptr;
}

void AnalogModuleWindow::opened()
{
    m_closingDone = false;
    m_model.open();
    showModel();
}

void AnalogModuleWindow::showModel()
{
    for (int f = 0; f < iomodules::kAnalogFields; ++f) {
        QLineEdit *e = fieldEdit(AnalogField(f));
        if (e->text() != m_model.field(AnalogField(f)))
            e->setText(m_model.field(AnalogField(f)));
    }
    lblUnit1->setText(m_model.unit());
    lblUnit2->setText(m_model.unit());
    {
        const QSignalBlocker block(cmbInRange);
        QStringList shown;
        for (int i = 0; i < cmbInRange->count(); ++i)
            shown << cmbInRange->itemText(i);
        if (shown != m_model.rangeItems()) {
            cmbInRange->clear();
            cmbInRange->addItems(m_model.rangeItems());
        }
        // Typed text selects no range and stays in the box as typed.
        cmbInRange->setCurrentIndex(m_model.rangeSelected());
        if (m_model.rangeSelected() < 0 && cmbInRange->currentText() != m_model.rangeText())
            cmbInRange->setEditText(m_model.rangeText());
    }
    for (int i = 0; i < 4; ++i) {
        channelButtons[std::size_t(i)]->setChecked(m_model.shownChannel() == i);
        typeButtons[std::size_t(i)]->setChecked(m_model.pressedType() == i + 1);
    }
    if (isVisible())
        cmdAnalPrOK->setFocus();
}

void AnalogModuleWindow::channelClicked(int buttonIndex)
{
    m_model.channelClicked(buttonIndex);
    showModel();
}

void AnalogModuleWindow::typeClicked(int buttonIndex)
{
    m_model.typeClicked(buttonIndex);
    showModel();
}

void AnalogModuleWindow::cmdApply_Click()
{
    m_model.Apply();
    showModel();
}

void AnalogModuleWindow::cmdAnalPrOK_Click()
{
    if (m_model.OK())
        closeDone();
    else
        showModel();
}

void AnalogModuleWindow::cmdAnalPrCxl_Click()
{
    m_model.Cancel();
    closeDone();
}

void AnalogModuleWindow::closeDone()
{
    m_closingDone = true;
    if (!close())
        m_closingDone = false;
}

bool AnalogModuleWindow::formQueryUnload(platform::UnloadReason reason)
{
    if (reason == platform::UnloadReason::ControlMenu && !m_closingDone)
        m_model.Cancel();
    return true;
}

void AnalogModuleWindow::changeEvent(QEvent *event)
{
    ModulePropsWindow::changeEvent(event);
    // Coming back to the dialog keeps what was typed; only a change the
    // panel made to the shown channel meanwhile is taken up.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_model.followOutsideChanges())
        showModel();
}

} // namespace varnholt::modulewindows
