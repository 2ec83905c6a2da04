#pragma once
// "Motion Direct Commands": the motion commands of the controller family as
// a read-only tree of four groups and their mnemonics. For looking only:
// nothing in it acts on the controller or the project.

#include <QDialog>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace platform {
class FormRegistry;
class TreeView;
} // namespace platform

namespace varnholt {

// The groups with their mnemonics, in tree order.
const std::vector<std::pair<QString, QStringList>> &motionCommandGroups();

class frmMotio : public QDialog {
    Q_OBJECT
public:
    explicit frmMotio(QWidget *owner = nullptr);

    platform::TreeView &commandTree() { return *m_tree; }

private:
    platform::TreeView *m_tree = nullptr;
};

// Shows the window modeless, owned by owner; an open one is brought to the
// front as the student left it. hookWheel: the wheel is routed over it
// (the simulator's EnableScrollMouse).
frmMotio &showMotionCommands(platform::FormRegistry &forms, QWidget *owner, bool hookWheel);

} // namespace varnholt
