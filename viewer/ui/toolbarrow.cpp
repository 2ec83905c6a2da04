#include "viewer/ui/toolbarrow.h"

#include "platform/gfx/fonts.h"
#include "platform/units.h"

#include <cmath>

namespace morvend {

namespace {
int px(int twips) { return int(std::lround(platform::twipsToPixels(twips))); }

// The buttons' names; the third is the search or the index button.
QString buttonName(const QString &caption, int index)
{
    static const char *const names[] = {"cmdCont", "cmdPrint", "cmdSearch", "cmdBack", "cmdPrev",
                                        "cmdNext", "cmdHist",  "cmdCalc",   "cmdHelp", "cmdSecn"};
    if (index == 2 && caption == QStringLiteral("&Index"))
        return QStringLiteral("cmdIndex");
    return QString::fromLatin1(names[index]);
}
} // namespace

QStringList mainToolbarCaptions()
{
    return {QStringLiteral("&Contents"), QStringLiteral("&Print"), QStringLiteral("&Search"),
            QStringLiteral("&Back"),     QStringLiteral("&<<"),    QStringLiteral("&>>"),
            QStringLiteral("His&tory"),  QStringLiteral("C&alc"),  QStringLiteral("&Help"),
            QStringLiteral("Sectio&n")};
}

ToolbarRow::ToolbarRow(QWidget *window, const QStringList &captions)
    : QObject(window)
{
    platform::pinFonts();
    const QFont font = platform::pinnedFont({QStringLiteral("MS Sans Serif"), 8.25, 700, false}, 96);
    for (int i = 0; i < 10; ++i) {
        auto *b = new QPushButton(captions.value(i), window);
        b->setObjectName(buttonName(captions.value(i), i));
        b->setFont(font);
        b->setFocusPolicy(Qt::TabFocus);
        b->setGeometry(px(45 + 990 * i), px(30), px(975), px(280));
        connect(b, &QPushButton::clicked, this, [this, i] { emit clicked(i); });
        m_buttons[std::size_t(i)] = b;
    }
}

} // namespace morvend
