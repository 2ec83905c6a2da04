#pragma once
// The Module Properties pages of the four digital module types: a picture of
// the module's Configuration page with live OK, Cancel and Help only.
// Nothing on them is edited or stored; the status follows the scan.

#include "simulator/process/windows/modulewindows/modulepage.h"
#include "platform/dialogs/helptopics.h"

namespace varnholt::modulewindows {

struct DigitalKind {
    QString form;
    QString catalog;  // "5120-IB16"
    QList<int> inSlots; // the slots it serves; a caption names one of them
    QSize client;     // twips
    ModuleButtons buttons;
    PageArt art;
};
// The four kinds, or null for another form name.
const DigitalKind *digitalKind(const QString &form);

// Spelled as the other windows spell it, so it finds the same help folder.
inline const QString kDigitalHelpFile = QString(platform::help::kRU5000);
extern const QString kDigitalHelpTopic;

// "Module Properties: Local:" + slot + " (<catalog> 3.1)"; the slot is left
// out when the kind does not sit in that slot.
QString digitalCaption(const DigitalKind &kind, int slot);

class DigitalModuleWindow : public ModulePropsWindow {
public:
    DigitalModuleWindow(const DigitalKind &kind, std::function<bool()> online, QWidget *owner = nullptr);
    // The caption names the slot the window is shown for.
    void showFor(int slot);

private:
    const DigitalKind &m_kind;
};

} // namespace varnholt::modulewindows
