#include "viewer/ui/splash.h"

#include "platform/gfx/fonts.h"

#include <QLabel>
#include <QVBoxLayout>

namespace morvend {

Splash::Splash()
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::Tool)
{
    setObjectName(QStringLiteral("frmSplsh"));
    setWindowTitle(QStringLiteral("Morvend"));
    platform::pinFonts();
    auto *text = new QLabel(QStringLiteral("One moment please..."), this);
    text->setFont(platform::pinnedFont({QStringLiteral("MS Sans Serif"), 18, 400, false}, 96));
    text->setAlignment(Qt::AlignCenter);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(text);
    setFixedSize(320, 90);
}

void Splash::showOver(const QWidget &main)
{
    const QRect frame = main.geometry();
    move(frame.left() + frame.width() / 3, frame.top() + frame.height() / 3);
    show();
    raise();
    repaint();
}

} // namespace morvend
