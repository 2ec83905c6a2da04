#include "simulator/editing/windows/findwindows/frmfinda.h"

#include "platform/forms/formlayout.h"
#include "platform/forms/keycodes.h"
#include "platform/forms/keypreview.h"

#include <QKeyEvent>
#include <QListWidget>

#include <algorithm>

namespace varnholt {

namespace {
// Below this the list would get no height once the 30 pixels are taken off.
constexpr int kMinWidth = 160;
constexpr int kMinHeight = 80;
} // namespace

// A dialog of its owner, as the search dialogs are: the window manager keeps
// it above the main window, so a click on the main window does not bury the
// list the student is working from; it keeps its own minimize, maximize and
// close buttons.
frmFindA::frmFindA(QWidget *owner)
    : QWidget(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                         | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmFindA"));
    setWindowTitle(QStringLiteral("Results"));
    setAttribute(Qt::WA_DeleteOnClose);
    platform::formlayout::useFormFont(*this);
    setGeometry(platform::formlayout::twips(6720, 3885, 7890, 6690));
    setMinimumSize(kMinWidth, kMinHeight);
    resultList = new QListWidget(this);
    resultList->setObjectName(QStringLiteral("List1"));
    resultList->setGeometry(platform::formlayout::twips(0, 0, 7890, 6540));
    resultList->setUniformItemSizes(true);
    QPalette palette = resultList->palette();
    palette.setColor(QPalette::Text, QColor(0, 0, 255));
    resultList->setPalette(palette);
    // The window sees keys before its list: Escape closes it from anywhere.
    platform::setKeyPreview(*this, [this](platform::KeyMessage &key) {
        if (key.kind == platform::KeyMessage::Kind::Down && key.keyCode == platform::keys::Escape) {
            key.keyCode = 0;
            close();
        }
    });
}

void frmFindA::setLines(const QStringList &lines)
{
    resultList->clear();
    resultList->addItems(lines);
    if (resultList->count() > 0)
        resultList->scrollToItem(resultList->item(resultList->count() - 1), QAbstractItemView::PositionAtTop);
}

QStringList frmFindA::lines() const
{
    QStringList out;
    for (int i = 0; i < resultList->count(); ++i)
        out << resultList->item(i)->text();
    return out;
}

void frmFindA::selectLine(int line)
{
    if (line >= 0 && line < resultList->count())
        resultList->setCurrentRow(line);
}

void frmFindA::clear()
{
    resultList->clear();
}

void frmFindA::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitList();
}

// The list takes the window's width and its height less 30 pixels; a
// minimised window keeps the list as it was.
void frmFindA::fitList()
{
    if (isMinimized())
        return;
    resultList->setGeometry(0, 0, width(), std::max(0, height() - 30));
}

} // namespace varnholt
