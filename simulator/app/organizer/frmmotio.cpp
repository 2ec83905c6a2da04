#include "simulator/app/organizer/frmmotio.h"
#include "platform/dialogs/helptopics.h"

#include "platform/controls/imagelist.h"
#include "platform/controls/treeview.h"
#include "platform/dialogs/dialogs.h"
#include "platform/forms/formlayout.h"
#include "platform/forms/formregistry.h"
#include "platform/forms/wheelhook.h"
#include "platform/images/images.h"
#include "simulator/state/windows/windowkit/escapekey.h"

#include <QPainter>
#include <QPushButton>

namespace varnholt {

namespace {

// Group nodes show the first picture of the organizer's list, commands the third.
constexpr int kGroupImage = 1;
constexpr int kCommandImage = 3;

class MotionFace : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(240, 240, 240));
        // The command's parameters would stand right of the tree: drawn
        // greyed, as nothing can be issued from here.
        p.setPen(QColor(0, 0, 0));
        p.drawText(QRect(8, 8, 300, 18), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Command:"));
        const QRect panel = platform::formlayout::twips(2520, 480, 5520, 3885);
        p.fillRect(panel, QColor(232, 232, 232));
        p.setPen(QColor(160, 160, 160));
        p.drawRect(panel.adjusted(0, 0, -1, -1));
        int y = panel.top() + 10;
        for (const char *field : {"Axis:", "Speed:", "Accel Rate:", "Decel Rate:"}) {
            p.setPen(QColor(128, 128, 128));
            p.drawText(QRect(panel.left() + 10, y, 100, 20), Qt::AlignLeft | Qt::AlignVCenter, QString::fromLatin1(field));
            p.drawRect(QRect(panel.left() + 110, y, panel.width() - 130, 20));
            y += 30;
        }
    }
};

} // namespace

const std::vector<std::pair<QString, QStringList>> &motionCommandGroups()
{
    static const std::vector<std::pair<QString, QStringList>> groups = {
        {QStringLiteral("Motion State"), {"MSO", "MSF", "MASD", "MASR", "MDO", "MDF", "MAFR"}},
        {QStringLiteral("Motion Move"), {"MAS", "MAH", "MAJ", "MAM", "MAG", "MCD", "MRP"}},
        {QStringLiteral("Motion Group"), {"MGS", "MGSD", "MGSR", "MGSP"}},
        {QStringLiteral("Motion Event"), {"MAW", "MDW", "MAR", "MDR"}},
    };
    return groups;
}

frmMotio::frmMotio(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmMotio"));
    setWindowTitle(QStringLiteral("Motion Direct Commands"));
    setFont(platform::formlayout::formFont());
    const QSize size = platform::formlayout::twips(0, 0, 8250, 5550).size();
    setFixedSize(size);
    auto *face = new MotionFace(this);
    face->setObjectName(QStringLiteral("picMotio"));
    face->setGeometry(QRect(QPoint(0, 0), size));

    static const platform::ImageList images = platform::images::organizerImages();
    m_tree = new platform::TreeView(face);
    m_tree->setObjectName(QStringLiteral("TreeView1"));
    m_tree->setGeometry(platform::formlayout::twips(120, 480, 2280, 3885));
    m_tree->setImageList(&images);
    m_tree->setRootLines(true);
    m_tree->setIndentation(0);
    for (const auto &[group, commands] : motionCommandGroups()) {
        m_tree->add(group, group, kGroupImage);
        for (const QString &command : commands)
            m_tree->add(group, platform::TreeRelationship::Child, command, command, kCommandImage);
    }
    for (int i = 1; i <= m_tree->count(); ++i)
        m_tree->setExpanded(m_tree->node(i), true);
    if (m_tree->count() > 0)
        m_tree->select(m_tree->node(1));

    QPushButton *cmdClose = platform::formlayout::placedButton(face, QStringLiteral("Close"),
                                                               platform::formlayout::twips(5640, 4920, 1125, 350));
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    QPushButton *help = platform::formlayout::placedButton(face, QStringLiteral("Help"),
                                                           platform::formlayout::twips(6900, 4920, 1125, 350));
    help->setObjectName(QStringLiteral("cmdHelp"));
    connect(help, &QPushButton::clicked, this, [] {
        platform::dialogs().showHelp(
            QString(platform::help::kRU5000),
            platform::help::kMotionDirectCommands.page,
            0);
    });
    closeOnEscape(*this);
}

frmMotio &showMotionCommands(platform::FormRegistry &forms, QWidget *owner, bool hookWheel)
{
    // Hooked as it loads; the registry unhooks it as it unloads.
    QWidget &window = forms.form(QStringLiteral("frmMotio"), [hookWheel] {
        auto made = std::make_unique<frmMotio>();
        if (hookWheel)
            (void)platform::hookMouseWheel(*made);
        return made;
    });
    forms.showModeless(window, owner);
    return static_cast<frmMotio &>(window);
}

} // namespace varnholt
