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
    static const char *const buttons[][2] = {
        {"Contents", "module selection"},
        {"Print", "print a page"},
        {"Search", "search for pages that have a particular word"},
        {"Index", "find the words in alphabetical order"},
        {"Back", "last screen"},
        {"<<  >>", "previous page and next page"},
        {"History", "go back to each page visited"},
        {"Calc", "the calculator"},
        {"Help", "this screen"},
        {"Section", "sections of this module"},
    };
    for (const auto &b : buttons) {
        p.setFont(font(9.75, true));
        p.drawText(QRect(40, y, 110, 20), Qt::AlignLeft | Qt::AlignVCenter, QString::fromLatin1(b[0]));
        p.setFont(font(9.75, false));
        p.drawText(QRect(150, y, kHelpWidth - 170, 20), Qt::AlignLeft | Qt::AlignVCenter, QString::fromLatin1(b[1]));
        y += 20;
    }
    y += 10;

    // The course pages' icons: a lecture (a page with lines) and a video (a
    // film frame with a play mark).
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawRect(40, y, 24, 30);
    for (int i = 0; i < 4; ++i)
        p.drawLine(44, y + 7 + i * 6, 60, y + 7 + i * 6);
    p.setFont(font(9.75, false));
    p.drawText(QRect(80, y, 280, 30), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Lecture: listen to the explanation"));
    p.setBrush(QColor(0x30, 0x30, 0x30));
    p.drawRect(400, y, 36, 30);
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygon({QPoint(412, y + 7), QPoint(412, y + 23), QPoint(426, y + 15)}));
    p.drawText(QRect(450, y, 300, 30), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Video: watch it play"));
    y += 44;

    // The quiz questions' buttons.
    p.setFont(font(8.25, true));
    button(p, QRect(40, y, 80, 22), QStringLiteral("Answer"));
    button(p, QRect(130, y, 80, 22), QStringLiteral("Solution"));
    button(p, QRect(220, y, 80, 22), QStringLiteral("Reference"));
    p.setFont(font(9.75, false));
    p.drawText(QRect(320, y, kHelpWidth - 340, 22), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Quiz questions: see the answer, the worked solution, the course section"));
    y += 36;

    // The lab project button.
    p.setFont(font(8.25, true));
    button(p, QRect(40, y, 80, 22), QStringLiteral("Lab"));
    p.setFont(font(9.75, false));
    p.drawText(QRect(140, y, kHelpWidth - 160, 22), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Runs the simulator with the current lab project"));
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
