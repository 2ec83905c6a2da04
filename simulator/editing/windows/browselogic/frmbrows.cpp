/*
 * Shows the logic tree in a modeless dialog with a find box, and hands jumps to the host. The
 * constructor places the controls, then FillLogicTree fetches the node list and makes one tree
 * item per node. m_nodes and m_items run in parallel: item i shows node i and carries i under
 * kIdRole, which is how a selection leads back to its node. Buttons, Enter and F3 end in the same
 * click methods, so each action has one path.
 */
#include "simulator/editing/windows/browselogic/frmbrows.h"
#include "platform/dialogs/helptopics.h"

#include "platform/dialogs/dialogs.h"
#include "platform/forms/wheelhook.h"
#include "simulator/state/simulator.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTreeWidget>

namespace varnholt {

namespace {

constexpr int kIdRole = Qt::UserRole;

// The tree's pictures, one colour per node kind (the number is the image
// the node asks for).
QIcon nodeIcon(int image)
{
    // Each picture is drawn once and then reused, since a large tree asks for the same few numbers
    // over and over.
    static QHash<int, QIcon> icons;
    if (const auto it = icons.find(image); it != icons.end())
        return *it;
    QColor colour;
    switch (image) {
    case browseimage::Task: colour = QColor(0, 128, 0); break;
    case browseimage::Program: colour = QColor(220, 180, 40); break;
    case browseimage::AOI: colour = QColor(128, 0, 128); break;
    case browseimage::MainRoutine: colour = QColor(0, 0, 160); break;
    case browseimage::Routine: colour = QColor(80, 120, 220); break;
    case browseimage::Rung: colour = QColor(120, 120, 120); break;
    // Instructions get their colour here, as would a number not listed above.
    default: colour = QColor(200, 60, 60); break;
    }
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(Qt::black);
    p.setBrush(colour);
    if (image == browseimage::Instruction)
        p.drawEllipse(3, 3, 10, 10);
    else
        p.drawRect(1, 2, 13, 11);
    // Painting has to end before the pixmap is copied into the icon.
    p.end();
    return icons[image] = QIcon(pm);
}

QLabel *heading(QWidget *parent, const QString &text, const QRect &r)
{
    auto *l = new QLabel(text, parent);
    l->setFrameStyle(QFrame::Box | QFrame::Plain);
    l->setGeometry(r);
    return l;
}

} // namespace

frmBrows::frmBrows(Simulator &sim, BrowseLogicHost &host, QWidget *owner)
    // A fixed dialog frame: title and close box, no minimise or maximise.
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                         | Qt::MSWindowsFixedSizeDialogHint),
      m_sim(sim), m_host(host)
{
    setObjectName(QStringLiteral("frmBrows"));
    setWindowTitle(QStringLiteral("Browse Logic"));
    setModal(false);
    // Closing destroys the form, so it must be created with new, and a pointer to it is dead once
    // it has closed.
    setAttribute(Qt::WA_DeleteOnClose);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(9.75);
    setFont(font);

    auto *lblFind = new QLabel(QStringLiteral("&Find:"), this);
    lblFind->setGeometry(8, 10, 32, 17);
    m_text1 = new QLineEdit(this);
    m_text1->setObjectName(QStringLiteral("Text1"));
    m_text1->setGeometry(40, 8, 385, 19);
    lblFind->setBuddy(m_text1);
    auto *find = new QPushButton(QStringLiteral(">"), this);
    find->setObjectName(QStringLiteral("cmdFindNext"));
    find->setToolTip(QStringLiteral("Find Next (F3)"));
    find->setGeometry(440, 8, 23, 20);
    connect(find, &QPushButton::clicked, this, &frmBrows::cmdFindNext_Click);

    heading(this, QStringLiteral("Logic"), QRect(8, 40, 321, 20));
    heading(this, QStringLiteral("Language Element"), QRect(328, 40, 185, 20));
    heading(this, QStringLiteral("Description"), QRect(512, 40, 185, 20));

    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("TreeView1"));
    m_tree->setGeometry(8, 64, 688, 179);
    m_tree->setColumnCount(3);
    m_tree->setHeaderHidden(true);
    m_tree->setRootIsDecorated(true);
    m_tree->setIndentation(12);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tree->setColumnWidth(0, 320);
    m_tree->setColumnWidth(1, 184);

    auto *go = new QPushButton(QStringLiteral("&Go To"), this);
    go->setObjectName(QStringLiteral("cmdGoto"));
    go->setGeometry(8, 254, 75, 25);
    connect(go, &QPushButton::clicked, this, &frmBrows::cmdGoto_Click);
    auto *close = new QPushButton(QStringLiteral("&Close"), this);
    close->setObjectName(QStringLiteral("cmdClose"));
    close->setGeometry(376, 254, 75, 25);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    auto *help = new QPushButton(QStringLiteral("Help"), this);
    help->setObjectName(QStringLiteral("cmdHelp"));
    help->setGeometry(464, 254, 75, 25);
    connect(help, &QPushButton::clicked, this, &frmBrows::cmdHelp_Click);
    setFixedSize(714, 286);

    // The filters see a key before the box or the tree does. Otherwise Enter could reach the
    // dialog and press its default button.
    m_text1->installEventFilter(this);
    m_tree->installEventFilter(this);
    FillLogicTree();
    m_tree->setFocus();
}

// Meant for a tree that is still empty, as in the constructor: m_items is cleared here, but items
// already in the tree would stay. The nodes are copies, so later edits to the tables do not show
// in them.
void frmBrows::FillLogicTree()
{
    // The qualifier is needed, since the plain name would find this member function and not the
    // free one.
    m_nodes = varnholt::FillLogicTree(m_sim);
    m_items.clear();
    m_items.reserve(m_nodes.size());
    for (std::size_t i = 0; i < m_nodes.size(); ++i) {
        const BrowseNode &n = m_nodes[i];
        // A parent's position is always lower than its child's, so its item already exists here.
        // The tree owns the items; m_items only points to them.
        auto *item = n.parent < 0 ? new QTreeWidgetItem(m_tree) : new QTreeWidgetItem(m_items[std::size_t(n.parent)]);
        item->setText(0, n.logic);
        item->setText(1, n.langElem);
        // A node without a description holds bare spaces, which are trimmed for display only; Find
        // Next still searches the untrimmed text.
        item->setText(2, n.descr.trimmed());
        item->setIcon(0, nodeIcon(n.image));
        item->setData(0, kIdRole, int(i));
        m_items.push_back(item);
    }
    if (!m_items.empty())
        m_items.front()->setExpanded(true);
    // Hooked once the tree is filled: from then on the wheel over it is routed.
    if (m_sim.EnableScrollMouse)
        (void)platform::hookMouseWheel(*this);
}

// A tree can have a current item that is not selected, for instance after it merely got the focus.
// That counts as no selection, -1.
int frmBrows::selectedNode() const
{
    const QTreeWidgetItem *item = m_tree->currentItem();
    return item && item->isSelected() ? item->data(0, kIdRole).toInt() : -1;
}

// Scrolling to the item also opens its collapsed parents. A number outside the list changes
// nothing.
void frmBrows::selectNode(int index)
{
    if (index < 0 || index >= int(m_items.size()))
        return;
    m_tree->setCurrentItem(m_items[std::size_t(index)]);
    m_tree->scrollToItem(m_items[std::size_t(index)]);
}

// An empty routine asks for the program's own node. Without a match the selection stays as it was.
void frmBrows::selectRoutine(const QString &program, const QString &routine)
{
    // An Add-On Instruction's routine is one of a kind, whatever program holds its rows.
    const bool aoi = routine.startsWith(QLatin1String("AOI_"));
    for (std::size_t i = 0; i < m_nodes.size(); ++i) {
        const BrowseNode &n = m_nodes[i];
        // The kind has to be tested as well, because rungs, instructions and the Add-On
        // Instruction's node carry the same routine name.
        const bool hit = routine.isEmpty()
                             ? n.kind == BrowseKind::Program && n.program == program
                             : (n.kind == BrowseKind::Routine || n.kind == BrowseKind::AOIRoutine) &&
                                   n.routine == routine && (aoi || n.program == program);
        if (hit) {
            selectNode(int(i));
            m_items[i]->setExpanded(true);
            return;
        }
    }
}

// Goes through the whole list without stopping, but the tree has one node per Add-On Instruction
// name, so at most one matches.
void frmBrows::selectInstruction(const QString &instruction)
{
    for (std::size_t i = 0; i < m_nodes.size(); ++i) {
        const BrowseNode &n = m_nodes[i];
        if (n.kind == BrowseKind::AOI && n.logic == instruction) {
            selectNode(int(i));
            m_items[i]->setExpanded(true);
        }
    }
}

// An empty box does nothing, as an empty text would match the very next node. After a hit the
// focus moves to the tree, so that Enter then goes to the line found.
void frmBrows::cmdFindNext_Click()
{
    const QString text = m_text1->text();
    if (text.isEmpty())
        return;
    if (const auto hit = findNextNode(m_nodes, selectedNode(), text)) {
        selectNode(*hit);
        m_tree->setFocus();
        return;
    }
    // With the root selected, the next search starts again from the top.
    selectNode(0);
    platform::MessageBoxRequest box;
    box.text = notFoundMessage(text);
    box.title = QStringLiteral("New Tag");
    box.icon = platform::MsgIcon::Exclamation;
    box.owner = this;
    platform::dialogs().messageBox(box);
}

void frmBrows::cmdGoto_Click()
{
    const auto target = goToTarget(m_nodes, selectedNode());
    if (!target)
        return;
    // The routine is opened first because the rung and element numbers count within it. An
    // instruction at element 2 of rung 3 opens its routine and then passes 3 and 2.
    m_host.openRoutine(target->program, target->routine);
    m_host.MouseUpTheSel(target->rung, target->elem);
}

void frmBrows::cmdHelp_Click()
{
    platform::dialogs().showHelp(QString(platform::help::kRU5000),
                                 platform::help::kBrowseLogic.page, 0);
}

bool frmBrows::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (watched == m_text1 && key == Qt::Key_Escape) {
            // The deletion that follows closing is deferred to the event loop, so the filter can
            // still return.
            close();
            return true;
        }
        if (watched == m_text1 && enter) {
            cmdFindNext_Click();
            return true;
        }
        if (watched == m_tree && enter) {
            cmdGoto_Click();
            return true;
        }
    }
    // Other keys take their normal way; F3, which neither the box nor the tree uses, so arrives at
    // keyPressEvent.
    return QDialog::eventFilter(watched, event);
}

void frmBrows::keyPressEvent(QKeyEvent *event)
{
    // The find button's tip promises F3: it finds the next line from the
    // box, the tree or a button alike.
    if (event->key() == Qt::Key_F3 && event->modifiers() == Qt::NoModifier) {
        // Same path as the button, so an empty box does nothing here either. F3 with a modifier is
        // left to the dialog.
        cmdFindNext_Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace varnholt
