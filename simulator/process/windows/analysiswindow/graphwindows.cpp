/*
 * Reaches the analysis graph windows by name through the form registry, keeping no window pointers
 * of its own. Showing and printing go through load, which creates a window on demand, while find
 * and frontGraphWindow only look up. Names are checked against the family table before the
 * registry is asked, because its results are cast to GraphWindow without a further check.
 */
#include "simulator/process/windows/analysiswindow/graphwindows.h"

#include "simulator/process/windows/analysiswindow/graphwindow.h"

#include "platform/forms/formregistry.h"

#include <QApplication>

namespace varnholt {

GraphWindows::GraphWindows(Simulator &sim, platform::FormRegistry &forms, QWidget *owner)
    : m_sim(sim)
    , m_forms(forms)
    , m_owner(owner)
{
}

bool GraphWindows::isGraphWindow(const QString &name)
{
    return analysis::graphFamily(name) != nullptr;
}

GraphWindow *GraphWindows::find(const QString &name) const
{
    if (!isGraphWindow(name))
        return nullptr;
    return static_cast<GraphWindow *>(m_forms.find(name));
}

GraphWindow *GraphWindows::load(const QString &name)
{
    const analysis::GraphFamily *family = analysis::graphFamily(name);
    if (!family)
        return nullptr;
    QWidget &w = m_forms.form(name, [&] {
        auto window = std::make_unique<GraphWindow>(m_sim, *family, m_owner);
        // Set before the registry gets the window, because formLoad already calls it to show the
        // hourglass.
        window->ownerPointer = ownerPointer;
        return window;
    });
    return static_cast<GraphWindow *>(&w);
}

void GraphWindows::show(const QString &name)
{
    if (GraphWindow *w = load(name))
        m_forms.showModeless(*w, m_owner);
}

platform::PrintOutcome GraphWindows::print(const QString &name)
{
    GraphWindow *w = load(name);
    if (!w)
        return {false, false, QStringLiteral("There is no graph window %1.").arg(name)};
    return w->printRequested();
}

QString GraphWindows::frontGraphWindow() const
{
    if (QWidget *active = QApplication::activeWindow()) {
        const QString name = active->objectName();
        // Comparing pointers, not just names, rules out another window with the same object name;
        // a null result never equals active.
        if (GraphWindow *w = find(name); w == active)
            return name;
    }
    for (const analysis::GraphFamily &f : analysis::graphFamilies())
        if (GraphWindow *w = find(f.window); w && w->isVisible())
            return f.window;
    return {};
}

} // namespace varnholt
