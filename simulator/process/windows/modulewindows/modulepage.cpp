#include "simulator/process/windows/modulewindows/modulepage.h"

#include "platform/forms/formlayout.h"
#include "platform/gfx/fonts.h"
#include "platform/images/images.h"

#include <QPainter>
#include <QPushButton>

namespace varnholt::modulewindows {

namespace {

const QColor kPage(224, 224, 224);
const QColor kTabBack(208, 208, 208);
const QColor kShade(128, 128, 128);
const QColor kLight(255, 255, 255);
const QColor kFieldBack(255, 255, 255);
const QColor kGreyText(150, 150, 150);

QFont pageFont(double points, bool bold = false)
{
    return platform::pinnedFont(platform::FontSpec{QStringLiteral("MS Sans Serif"), points, bold ? 700 : 400}, 96.0);
}

// A sunken or raised edge, as the page's frames and fields are drawn.
void edge(QPainter &p, const QRect &r, bool sunken)
{
    p.setPen(sunken ? kShade : kLight);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(sunken ? kLight : kShade);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
}

} // namespace

void paintPage(QPainter &p, const PageArt &art, bool online)
{
    p.fillRect(QRect(QPoint(0, 0), art.size), kPage);
    p.setFont(pageFont(8));
    // Tabs; the front one stands taller and joins the page.
    const int tabTop = 8;
    int x = 6;
    int frontLeft = 0, frontRight = 0;
    for (int i = 0; i < art.tabs.size(); ++i) {
        const int w = p.fontMetrics().horizontalAdvance(art.tabs[i]) + 16;
        const bool front = i == art.front;
        const QRect tab(x, front ? tabTop - 2 : tabTop, w, front ? 22 : 20);
        p.fillRect(tab, front ? kPage : kTabBack);
        edge(p, tab, false);
        p.setPen(Qt::black);
        p.drawText(tab, Qt::AlignCenter, art.tabs[i]);
        if (front) {
            frontLeft = tab.left();
            frontRight = tab.right();
        }
        x += w;
    }
    const QRect sheet(4, tabTop + 20, art.size.width() - 9, art.size.height() - tabTop - 66);
    edge(p, sheet, false);
    p.setPen(kPage);
    p.drawLine(frontLeft + 1, sheet.top(), frontRight - 1, sheet.top());

    for (const auto &g : art.groups) {
        p.setPen(kShade);
        p.drawRect(g.rect);
        p.setPen(kLight);
        p.drawRect(g.rect.translated(1, 1));
        const int w = p.fontMetrics().horizontalAdvance(g.text) + 8;
        const QRect title(g.rect.left() + 8, g.rect.top() - 7, w, 14);
        p.fillRect(title, kPage);
        p.setPen(Qt::black);
        p.drawText(title, Qt::AlignCenter, g.text);
    }
    p.setPen(Qt::black);
    for (const auto &t : art.texts)
        p.drawText(t.rect, Qt::AlignLeft | Qt::AlignVCenter, t.text);
    for (const auto &b : art.boxes) {
        p.fillRect(b.rect, kFieldBack);
        edge(p, b.rect, true);
        p.setPen(Qt::black);
        p.drawText(b.rect.adjusted(4, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter, b.text);
    }
    for (const auto &c : art.checks) {
        const QRect box(c.rect.left(), c.rect.center().y() - 6, 13, 13);
        p.fillRect(box, kFieldBack);
        edge(p, box, true);
        p.setPen(Qt::black);
        p.drawText(c.rect.adjusted(18, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, c.text);
    }
    p.drawText(QRect(14, art.typeTop, art.size.width() - 28, 16), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Type:   ") + art.typeLine);
    // The status line: its value's top-left is where the marker goes.
    p.drawText(QRect(art.marker.x() - 52, art.marker.y(), 50, 15), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("Status:"));
    // The value's field is the marker's own grey, so Online covers it whole.
    p.fillRect(QRect(art.marker, QSize(60, 15)), QColor(192, 192, 192));
    p.drawText(QRect(art.marker, QSize(60, 15)), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Offline"));
    if (online) {
        const QImage marker = platform::images::picture(QStringLiteral("ONLINE2"));
        if (!marker.isNull())
            p.drawImage(art.marker, marker, QRect(0, 0, 60, 15));
    }
    if (!art.apply.isNull()) {
        p.fillRect(art.apply, QColor(240, 240, 240));
        edge(p, art.apply, false);
        p.setPen(kGreyText);
        p.setFont(pageFont(9.75, true));
        p.drawText(art.apply, Qt::AlignCenter, QStringLiteral("Apply"));
    }
}

ModulePage::ModulePage(const PageArt &art, std::function<bool()> online, QWidget *parent)
    : QWidget(parent)
    , m_art(art)
    , m_online(std::move(online))
{
    setObjectName(QStringLiteral("picAnalProps"));
}

void ModulePage::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    paintPage(p, m_art, m_online && m_online());
}

ModulePropsWindow::ModulePropsWindow(const QString &form, const QSize &size, const PageArt &art,
                                     const ModuleButtons &buttons, std::function<bool()> online, QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(form);
    setWindowTitle(QStringLiteral("Module Properties"));
    setFont(platform::formlayout::formFont());
    const QSize client = platform::formlayout::twips(0, 0, size.width(), size.height()).size();
    setFixedSize(client);
    picAnalProps = new ModulePage(art, std::move(online), this);
    picAnalProps->setGeometry(QRect(QPoint(0, 0), client));

    const QFont buttonFont = pageFont(9.75, true);
    const auto button = [&](const QString &caption, const QRect &place, const char *name) {
        QPushButton *b = platform::formlayout::placedButton(picAnalProps, caption, place);
        // Return presses the button that has the focus, as Space does; the
        // window opens with the focus on OK.
        b->setAutoDefault(true);
        b->setObjectName(QLatin1String(name));
        b->setFont(buttonFont);
        return b;
    };
    cmdAnalPrOK = button(QStringLiteral("OK"), buttons.ok, "cmdAnalPrOK");
    cmdAnalPrCxl = button(QStringLiteral("Cancel"), buttons.cancel, "cmdAnalPrCxl");
    cmdHelp = button(QStringLiteral("Help"), buttons.help, "cmdHelp");
}

void ModulePropsWindow::refreshScanState()
{
    picAnalProps->update();
}

} // namespace varnholt::modulewindows
