#pragma once
// The dialogs the simulator shows without function (motion, axes, string
// types, equipment phases, produced tags, message mapping, options,
// languages, the translation tool, page setup, print options, recent
// paths): one table of members, each a window name of its own, and one
// window class drawn from it. Any button, Escape and the close box close a
// member; Help opens its topic. Nothing is created, stored or marked changed.

#include <QString>
#include <QStringList>

#include <vector>

class QWidget;

namespace platform {
class FormRegistry;
}

namespace varnholt {

enum class ButtonLayout { None, Row, Column };

struct PlaceholderMember {
    QString form;      // window name ("frmPageS")
    QString caption;   // window caption
    int widthTwips = 0;
    int heightTwips = 0;
    ButtonLayout layout = ButtonLayout::None;
    QStringList buttons;   // captions, in order (left to right, or top to bottom)
    QString helpFile;      // empty: no help
    QString helpTopic;     // topic path inside the help file
    QStringList fields;    // labels of the face's fields, drawn disabled
};

// The nineteen members, in table order.
const std::vector<PlaceholderMember> &placeholderMembers();
// The member of that window name; null when there is none.
const PlaceholderMember *placeholderMember(const QString &form);

// Shows the member modeless, owned by owner; a member already open is
// brought to the front instead. Returns the window (null for an unknown name).
QWidget *showPlaceholder(platform::FormRegistry &forms, const QString &form, QWidget *owner);

} // namespace varnholt
