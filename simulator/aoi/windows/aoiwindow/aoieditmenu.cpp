#include "simulator/aoi/windows/aoiwindow/aoieditmenu.h"

#include "platform/forms/formregistry.h"
#include "simulator/aoi/windows/aoiwindow/frmaoid.h"
#include "simulator/state/windows/windowkit/featureregistry.h"

#include <QApplication>
#include <QEvent>

namespace varnholt {

namespace {

// The window's Edit target, living as long as the window: it gives the work
// area its own set back when the window hides, and leaves the Edit menu
// when the window goes.
class TargetHolder : public QObject {
public:
    TargetHolder(aoi::frmAOID &window, FeatureWindow &mainWindow)
        : QObject(&window), target(window), m_mainWindow(mainWindow)
    {
        setObjectName(QStringLiteral("aoiEditTarget"));
        window.installEventFilter(this);
    }
    ~TargetHolder() override { m_mainWindow.definitionEditorGone(); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Hide)
            m_mainWindow.definitionEditorClosed();
        return false;
    }
    DefinitionEditTarget target;

private:
    FeatureWindow &m_mainWindow;
};

} // namespace

AOIEditorState DefinitionEditTarget::editorState() const
{
    // A hidden window is in front of nothing: the commands reach no grid.
    if (!m_window.isVisible())
        return {};
    return {m_window.aoiPageInFront(), m_window.MenuType(), m_window.textBoxFocused()};
}

void DefinitionEditTarget::run(EditOperation op)
{
    using Command = aoi::frmAOID::EditCommand;
    using Op = EditOperation;
    switch (op) {
    case Op::CutParams:
    case Op::CutLTs: m_window.editCommand(Command::Cut, false); break;
    case Op::CopyParams:
    case Op::CopyLTs: m_window.editCommand(Command::Copy, false); break;
    case Op::CopyParCell:
    case Op::CopyLTCell: m_window.editCommand(Command::Copy, true); break;
    case Op::PasteParams:
    case Op::PasteLTs: m_window.editCommand(Command::Paste, false); break;
    case Op::PasteParCell:
    case Op::PasteLTCell: m_window.editCommand(Command::Paste, true); break;
    case Op::DeleteParams:
    case Op::DeleteLTs: m_window.editCommand(Command::Delete, false); break;
    case Op::InsertParam:
    case Op::InsertLT: m_window.editCommand(Command::Insert, false); break;
    case Op::CutText: m_window.textCommand(Command::Cut); break;
    case Op::CopyText: m_window.textCommand(Command::Copy); break;
    case Op::PasteText: m_window.textCommand(Command::Paste); break;
    default: break;
    }
}

std::function<void(const QString &)> aoiEditMenuHook(platform::FormRegistry &forms, FeatureWindow &mainWindow)
{
    return [&forms, &mainWindow](const QString &context) {
        auto *window = qobject_cast<aoi::frmAOID *>(forms.find(QStringLiteral("frmAOID")));
        if (!window || !window->focusWidget())
            return; // no control of the window is active yet
        // A pop-up menu moves the focus out and back: that is no new
        // context, and the Edit menu must not be rebuilt under the click
        // that is choosing one of its items. The set is applied once the
        // event that moved the focus is done.
        if (QApplication::activePopupWidget())
            return;
        QMetaObject::invokeMethod(
            window,
            [window, &mainWindow, context] {
                // The window exists once and is shown again for every definition.
                auto *holder =
                    window->findChild<TargetHolder *>(QStringLiteral("aoiEditTarget"), Qt::FindDirectChildrenOnly);
                if (!holder)
                    holder = new TargetHolder(*window, mainWindow);
                mainWindow.definitionEditorFocused(holder->target, context);
            },
            Qt::QueuedConnection);
    };
}

} // namespace varnholt
