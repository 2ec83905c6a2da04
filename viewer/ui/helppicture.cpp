#include "viewer/ui/helppicture.h"

#include "platform/gfx/fonts.h"

#include <QMouseEvent>
#include <QPainter>

namespace morvend {

namespace {

QFont font(double points, bool bold)
{
    platform::pinFonts();
    return platform::pinnedFont({QStringLiteral("MS Sans Serif"), points, bold ? 700 : 400, false}, 96);
}

void button(QPainter &p, const QRect &r, const QString &caption)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xd4, 0xd0, 0xc8));
    p.drawRect(r);
    p.setPen(Qt::white);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(QColor(0x40, 0x40, 0x40));
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
    p.setPen(Qt::black);
    p.drawText(r, Qt::AlignCenter, caption);
}

} // namespace

const QList<HelpItem> &helpButtons()
{
    static const QList<HelpItem> items{
        {QStringLiteral("Contents"), QStringLiteral("module selection")},
        {QStringLiteral("Print"), QStringLiteral("print a page")},
        {QStringLiteral("Search"), QStringLiteral("search for pages that have a particular word")},
        {QStringLiteral("Index"), QStringLiteral("in the Search window: the words in alphabetical order")},
        {QStringLiteral("Back"), QStringLiteral("last screen")},
        {QStringLiteral("<<  >>"), QStringLiteral("previous page and next page")},
        {QStringLiteral("History"), QStringLiteral("go back to each page visited")},
        {QStringLiteral("Calc"), QStringLiteral("the calculator")},
        {QStringLiteral("Help"), QStringLiteral("this screen")},
        {QStringLiteral("Section"), QStringLiteral("sections of this module")},
    };
    return items;
}

const QList<HelpItem> &helpKeys()
{
    static const QList<HelpItem> items{
        {QStringLiteral("Page Down"), QStringLiteral("the next page, as >>")},
        {QStringLiteral("Space, the wheel"), QStringLiteral("scroll the page")},
        {QStringLiteral("Page Up"), QStringLiteral("the page before, as <<")},
        {QStringLiteral("Alt+,  Alt+."), QStringLiteral("previous page and next page, as << and >>")},
        {QStringLiteral("Esc"), QStringLiteral("stops a video or a narration")},
        {QStringLiteral("Alt+Q"), QStringLiteral("quit the course")},
    };
    return items;
}

const QList<HelpItem> &helpLinks()
{
    static const QList<HelpItem> items{
        {QStringLiteral("Listen to section"), QStringLiteral("plays the section's narration")},
        {QStringLiteral("Play the video"), QStringLiteral("plays it over the page; a click or Esc ends it")},
        {QStringLiteral("Open Lab ..."), QStringLiteral("opens the lab's project in the simulator; the Lab open panel leads back")},
        {QStringLiteral("Practice quiz"), QStringLiteral("starts the chapter's timed practice exam")},
    };
    return items;
}

QImage helpPicture()
{
    QImage image(kHelpWidth, kHelpHeight, QImage::Format_RGB32);
    image.fill(QColor(0xff, 0xff, 0xe8));
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    p.setPen(QColor(0x20, 0x30, 0x60));
    p.drawRect(0, 0, kHelpWidth - 1, kHelpHeight - 1);

    // The toolbar as it stands over every page.
    static const char *const captions[] = {"Contents", "Print", "Search", "Back", "<<",
                                           ">>",       "History", "Calc", "Help", "Section"};
    p.setFont(font(8.25, true));
    for (int i = 0; i < 10; ++i)
        button(p, QRect(12 + i * 75, 12, 70, 20), QString::fromLatin1(captions[i]));

    p.setFont(font(9.75, false));
    p.setPen(Qt::black);
    int y = 56;
    auto line = [&](const QString &text, int step = 20) {
        p.drawText(QRect(20, y, kHelpWidth - 40, step), Qt::AlignLeft | Qt::AlignVCenter, text);
        y += step;
    };
    line(QStringLiteral("Choose a module with a click. Green words are jumps to other pages and pop-ups."), 26);
    for (const HelpItem &item : helpButtons()) {
        p.setFont(font(9.75, true));
        p.drawText(QRect(40, y, 110, 20), Qt::AlignLeft | Qt::AlignVCenter, item.caption);
        p.setFont(font(9.75, false));
        p.drawText(QRect(150, y, kHelpWidth - 170, 20), Qt::AlignLeft | Qt::AlignVCenter, item.meaning);
        y += 20;
    }
    y += 10;

    // The keys, then what the links of a page do: the page is the only
    // place a narration, a video, a lab or a quiz starts from.
    for (const auto *const list : {&helpKeys(), &helpLinks()}) {
        for (const HelpItem &item : *list) {
            p.setFont(font(9.75, true));
            p.drawText(QRect(40, y, 150, 20), Qt::AlignLeft | Qt::AlignVCenter, item.caption);
            p.setFont(font(9.75, false));
            p.drawText(QRect(190, y, kHelpWidth - 210, 20), Qt::AlignLeft | Qt::AlignVCenter, item.meaning);
            y += 20;
        }
        y += 10;
    }
    p.end();
    return image;
}

HelpPicture::HelpPicture(QWidget *parent)
    : QLabel(parent)
{
    setObjectName(QStringLiteral("picHelp"));
    setPixmap(QPixmap::fromImage(helpPicture()));
    setGeometry(kHelpLeft, kHelpTop, kHelpWidth, kHelpHeight);
    hide();
}

void HelpPicture::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    emit clicked();
}

} // namespace morvend
