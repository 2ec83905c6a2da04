/*
 * Runs the text box, browse button and order-mode list that lie over the ladder picture. Positions
 * are kept in picture pixels, and place() turns them into viewport pixels; opening, moving,
 * scrolling and showing the list all go through it. The event filter turns Enter and Escape into
 * signals and the button's click is passed on, so the listener decides whether to store or close.
 */
#include "simulator/editing/windows/ladderview/operandentrybox.h"

#include "platform/forms/keycodes.h"
#include "platform/gfx/fonts.h"
#include "platform/gfx/surface.h"
#include "platform/gfx/surfaceview.h"
#include "simulator/editing/editor/pickerplace.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QToolButton>

namespace varnholt {

OperandEntryBox::OperandEntryBox(platform::SurfaceView &view) : QObject(&view), m_view(view)
{
    QWidget *host = view.viewport();
    txtLabel = new QLineEdit(host);
    txtLabel->setObjectName(QStringLiteral("txtLabel"));
    txtLabel->setFrame(true);
    // The ladder's own lettering, so the entry reads like the line it covers.
    const QFont ladderFont = platform::pinnedFont(platform::FontSpec{}, 96);
    txtLabel->setFont(ladderFont);
    txtLabel->installEventFilter(this);
    picLabel = new QToolButton(host);
    picLabel->setObjectName(QStringLiteral("picLabel"));
    picLabel->setArrowType(Qt::DownArrow);
    picLabel->resize(17, 20);
    lstSWPB = new QListWidget(host);
    lstSWPB->setObjectName(QStringLiteral("lstSWPB"));
    lstSWPB->addItems({QStringLiteral("REVERSE"), QStringLiteral("WORD"), QStringLiteral("HIGH/LOW")});
    // The keys stay with the text box while the button or the list is
    // clicked: the focus a click gives either goes straight to the text box.
    // (A control that took no focus would leave it to the ladder picture
    // behind, the nearest one that takes it.)
    for (QWidget *w : {static_cast<QWidget *>(picLabel), static_cast<QWidget *>(lstSWPB)}) {
        w->setFocusPolicy(Qt::ClickFocus);
        w->setFocusProxy(txtLabel);
    }
    lstSWPB->setFont(ladderFont);
    lstSWPB->resize(90, 52);
    for (QWidget *w : {static_cast<QWidget *>(txtLabel), static_cast<QWidget *>(picLabel),
                       static_cast<QWidget *>(lstSWPB)})
        w->hide();
    connect(picLabel, &QToolButton::clicked, this, &OperandEntryBox::browseClicked);
    // Both signals are needed: clicking the item that is already current changes no row and
    // arrives only as itemClicked, while a change made from code arrives only as
    // currentRowChanged.
    connect(lstSWPB, &QListWidget::currentRowChanged, this, [this] { lstSWPBClick(); });
    connect(lstSWPB, &QListWidget::itemClicked, this, [this] { lstSWPBClick(); });
    connect(view.horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { place(); });
    connect(view.verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { place(); });
}

void OperandEntryBox::open(const editor::EntryBoxPlacement &placement, bool browseShown)
{
    // Stored first, because place() reads it; placing before show() keeps the box from appearing
    // at its former spot.
    m_placement = placement;
    lstSWPB->hide();
    txtLabel->setText(placement.text);
    place();
    txtLabel->show();
    picLabel->setVisible(browseShown);
    txtLabel->setFocus();
    txtLabel->selectAll();
}

// The rest of the placement stays, so the owner can still read which line was edited after
// closing.
void OperandEntryBox::close()
{
    txtLabel->hide();
    picLabel->hide();
    lstSWPB->hide();
    m_placement.SWPBEdit = false;
}

bool OperandEntryBox::isOpen() const
{
    // isHidden() tells whether the box itself was hidden. isVisible() would also be false while
    // the window around it is not shown, and an open entry would then count as closed.
    return !txtLabel->isHidden();
}

QString OperandEntryBox::text() const
{
    return txtLabel->text();
}

void OperandEntryBox::setText(const QString &text)
{
    txtLabel->setText(text);
}

void OperandEntryBox::moveBy(QPoint offset)
{
    m_placement.box.translate(offset);
    m_placement.browse += offset;
    m_listAt += offset;
    place();
}

// A box at x 300 with the picture scrolled by 120 lands at x 180. The button takes the box's
// height and a fixed width of 17.
void OperandEntryBox::place()
{
    const QPoint scroll = m_view.scrollPosition();
    txtLabel->setGeometry(m_placement.box.translated(-scroll));
    picLabel->move(m_placement.browse - scroll);
    picLabel->resize(17, m_placement.box.height());
    lstSWPB->move(m_listAt - scroll);
}

void OperandEntryBox::showSWPBList(const QString &storedMode, int elemLeft, int boxWidth, int boxTop)
{
    // Any other stored text leaves the previous item current.
    const QList<QListWidgetItem *> found = lstSWPB->findItems(storedMode, Qt::MatchExactly);
    if (!found.isEmpty())
        lstSWPB->setCurrentRow(lstSWPB->row(found.first()));
    m_listAt = editor::placeSWPBList(elemLeft, boxWidth, boxTop, 0, 0, m_placement.box.size());
    place();
    lstSWPB->show();
    lstSWPB->raise();
}

void OperandEntryBox::lstSWPBClick()
{
    // The flag skips one call and clears itself, so it has to be set again for each change that
    // should leave the text alone.
    if (FakeClick) {
        FakeClick = false;
        return;
    }
    if (!lstSWPB->currentItem())
        return;
    lstSWPB->hide();
    txtLabel->setText(lstSWPB->currentItem()->text());
    txtLabel->setCursorPosition(int(txtLabel->text().size()));
}

// Returning true swallows Enter and Escape before the text box sees them; false lets it handle any
// other key as usual.
bool OperandEntryBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != txtLabel || event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const int code = platform::keys::windowsCode(static_cast<QKeyEvent *>(event)->key());
    if (code == platform::keys::Return) {
        emit enterPressed();
        return true;
    }
    if (code == platform::keys::Escape) {
        emit escapePressed();
        return true;
    }
    return false;
}

} // namespace varnholt
