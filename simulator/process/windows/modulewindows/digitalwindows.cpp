#include "simulator/process/windows/modulewindows/digitalwindows.h"
#include "platform/dialogs/helptopics.h"

#include "platform/dialogs/dialogs.h"
#include "platform/forms/formlayout.h"
#include "simulator/state/windows/windowkit/escapekey.h"

#include <QPushButton>

namespace varnholt::modulewindows {

using platform::formlayout::twips;

const QString kDigitalHelpTopic = platform::help::kDigitalModule.page;

namespace {

ModuleButtons buttonsAt(int top, int ok, int cancel, int help)
{
    return {twips(ok, top, 1875, 525), twips(cancel, top, 1935, 525), twips(help, top, 1860, 525)};
}

// Change of state per point and the input filter times of the two groups.
PageArt inputPage(QSize size, const QString &typeLine, QPoint marker, QRect apply)
{
    PageArt a;
    a.size = size;
    a.tabs = {"General", "Connection", "Module Info", "Configuration", "Backplane"};
    a.front = 3;
    a.groups << PageArt::Item{QRect(14, 44, 300, 330), "Enable Change of State"}
             << PageArt::Item{QRect(330, 44, size.width() - 346, 160), "Input Filter Time"};
    for (int point = 0; point < 16; ++point) {
        const int column = point / 8, row = point % 8;
        a.checks << PageArt::Item{QRect(30 + column * 140, 58 + row * 38, 120, 20),
                                  QStringLiteral("Point %1  Off->On").arg(point)};
    }
    a.texts << PageArt::Item{QRect(344, 66, 120, 20), "Points 0-7"} << PageArt::Item{QRect(344, 106, 120, 20), "Points 8-15"}
            << PageArt::Item{QRect(344, 150, 300, 20), "Off->On and On->Off filter, ms"};
    a.boxes << PageArt::Item{QRect(470, 64, 80, 22), "1"} << PageArt::Item{QRect(560, 64, 80, 22), "1"}
            << PageArt::Item{QRect(470, 104, 80, 22), "1"} << PageArt::Item{QRect(560, 104, 80, 22), "1"};
    a.typeLine = typeLine;
    a.typeTop = 392;
    a.marker = marker;
    a.apply = apply;
    return a;
}

// Output states in program and fault mode, and the communications choice.
PageArt outputPage(QSize size, const QStringList &tabs, const QString &typeLine, QPoint marker, QRect apply,
                   bool diagnostics)
{
    PageArt a;
    a.size = size;
    a.tabs = tabs;
    a.front = 3;
    a.groups << PageArt::Item{QRect(14, 44, size.width() - 30, 300), "Output State"};
    a.texts << PageArt::Item{QRect(30, 56, 60, 18), "Point"} << PageArt::Item{QRect(100, 56, 120, 18), "Program Mode"}
            << PageArt::Item{QRect(240, 56, 120, 18), "Fault Mode"};
    if (diagnostics)
        a.texts << PageArt::Item{QRect(380, 56, 120, 18), "Diagnostics"} << PageArt::Item{QRect(500, 56, 120, 18), "Latching"};
    for (int point = 0; point < 16; ++point) {
        const int y = 76 + point * 16;
        a.texts << PageArt::Item{QRect(34, y, 40, 16), QString::number(point)};
        a.boxes << PageArt::Item{QRect(100, y, 120, 15), "Off"} << PageArt::Item{QRect(240, y, 120, 15), "Off"};
        if (diagnostics)
            a.checks << PageArt::Item{QRect(400, y, 40, 16), QString()} << PageArt::Item{QRect(520, y, 40, 16), QString()};
    }
    a.texts << PageArt::Item{QRect(14, 352, 380, 18), "If communications fail in Program Mode:"};
    a.boxes << PageArt::Item{QRect(400, 350, 220, 20), "Leave outputs in Program Mode state"};
    a.typeLine = typeLine;
    a.typeTop = marker.y() - 36;
    a.marker = marker;
    a.apply = apply;
    return a;
}

const DigitalKind kKinds[] = {
    {"frmIB16", "5120-IB16", {1, 3}, QSize(10380, 7050), buttonsAt(6360, 2085, 4080, 8085),
     inputPage(QSize(695, 466), "5120-IB16 16 Point 10V-31.2V DC Input", QPoint(70, 430), twips(6075, 6360, 1860, 525))},
    {"frmOB16D", "5120-OB16D", {2, 4}, QSize(10950, 7320), buttonsAt(6645, 2460, 4440, 8460),
     outputPage(QSize(728, 485),
                {"General", "Connection", "Module Info", "Configuration", "Diagnostics", "Pulse Test", "Backplane"},
                "5120-OB16D 16 Point 19.2V-30V DC Diagnostic Output", QPoint(70, 450), twips(6450, 6645, 1860, 525),
                true)},
    {"frmIG16A", "5120-IG16A", {5}, QSize(10665, 7050), buttonsAt(6330, 2100, 4095, 8100),
     inputPage(QSize(709, 465), "5120-IG16A 16 Point TTL Input", QPoint(70, 430), twips(6090, 6330, 1860, 525))},
    {"frmOG16A", "5120-OG16A", {6}, QSize(10545, 7320), buttonsAt(6645, 2055, 4035, 8055),
     outputPage(QSize(701, 485), {"General", "Connection", "Module Info", "Configuration", "Backplane"},
                "5120-OG16A 16 Point TTL Output", QPoint(70, 450), twips(6045, 6645, 1860, 525), false)},
};

} // namespace

const DigitalKind *digitalKind(const QString &form)
{
    for (const DigitalKind &k : kKinds) {
        if (k.form == form)
            return &k;
    }
    return nullptr;
}

QString digitalCaption(const DigitalKind &kind, int slot)
{
    const QString slotText = kind.inSlots.contains(slot) ? QString::number(slot) : QString();
    return QStringLiteral("Module Properties: Local:") + slotText + QStringLiteral(" (") + kind.catalog +
           QStringLiteral(" 3.1)");
}

DigitalModuleWindow::DigitalModuleWindow(const DigitalKind &kind, std::function<bool()> online, QWidget *owner)
    : ModulePropsWindow(kind.form, kind.client, kind.art, kind.buttons, std::move(online), owner)
    , m_kind(kind)
{
    // OK and Cancel both only close: the page holds nothing.
    connect(cmdAnalPrOK, &QPushButton::clicked, this, &QWidget::close);
    connect(cmdAnalPrCxl, &QPushButton::clicked, this, &QWidget::close);
    connect(cmdHelp, &QPushButton::clicked, this,
            [] { platform::dialogs().showHelp(kDigitalHelpFile, kDigitalHelpTopic, 0); });
    closeOnEscape(*this);
}

void DigitalModuleWindow::showFor(int slot)
{
    setWindowTitle(digitalCaption(m_kind, slot));
}

} // namespace varnholt::modulewindows
