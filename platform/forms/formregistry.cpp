/*
 * Keeps the loaded windows in a list in load order and takes each through load, query, unload and
 * deferred deletion. A click on a close box and the unload calls meet in askAndUnload, which asks
 * owned windows first and then the window; finishUnload does the closing once nobody has refused.
 * Entries hold guarded pointers, because a window may also be deleted from outside or go with its
 * Qt parent.
 */
#include "platform/forms/formregistry.h"

#include "platform/dialogs/dialogs.h"
#include "platform/dialogs/staysshown.h"
#include "platform/forms/wheelhook.h"

#include <QCloseEvent>
#include <QDialog>

namespace platform {

// Turns a click on a window's close box into the registry's unload, which
// the window may refuse.
class FormRegistry::CloseFilter : public QObject {
public:
    explicit CloseFilter(FormRegistry &registry) : m_registry(registry) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Close || !watched->isWidgetType())
            return false;
        auto *window = static_cast<QWidget *>(watched);
        // The close() that finishUnload sends must pass, or the window would be asked a second
        // time.
        if (m_registry.m_closing.contains(window) || !m_registry.isLoaded(*window))
            return false;
        if (m_registry.askAndUnload(*window, UnloadReason::ControlMenu))
            return false;
        event->ignore();
        return true;
    }

private:
    FormRegistry &m_registry;
};

FormRegistry::FormRegistry() : m_closeFilter(std::make_unique<CloseFilter>(*this)) {}

FormRegistry::~FormRegistry()
{
    // First, so that the deletions below do not come back as closes.
    m_closeFilter.reset();
    // Collected last loaded first, as guarded pointers: deleting an owner deletes the windows
    // parented to it, whose pointers then read null, and deleting null does nothing.
    QList<QPointer<QWidget>> windows;
    for (const Entry &entry : std::as_const(m_entries))
        windows.prepend(entry.window);
    m_entries.clear();
    for (const QPointer<QWidget> &window : std::as_const(windows))
        delete window.data(); // owned windows may have gone with their owner
    deleteUnloaded();
}

QWidget &FormRegistry::form(const QString &name, const Factory &factory)
{
    if (QWidget *window = find(name))
        return *window;
    return load(name, factory());
}

QWidget &FormRegistry::loadInstance(const QString &name, const Factory &factory)
{
    return load(name, factory());
}

QWidget &FormRegistry::load(const QString &name, std::unique_ptr<QWidget> created)
{
    QWidget *window = created.release(); // the registry deletes it on unload
    if (window->objectName().isEmpty())
        window->setObjectName(name);
    // Listed before formLoad runs, so a handler that asks for this name finds this window instead
    // of creating another.
    m_entries.append(Entry{name, window, nullptr});
    // The filter is the connection's context: resetting it in the destructor also ends these calls
    // to forget.
    QObject::connect(window, &QObject::destroyed, m_closeFilter.get(), [this](QObject *gone) { forget(gone); });
    window->installEventFilter(m_closeFilter.get());
    if (auto *events = dynamic_cast<FormEvents *>(window))
        events->formLoad();
    return *window;
}

int FormRegistry::indexOf(const QWidget *window) const
{
    for (int i = 0; i < m_entries.size(); ++i)
        if (m_entries.at(i).window == window)
            return i;
    return -1;
}

QWidget *FormRegistry::find(const QString &name) const
{
    for (const Entry &entry : m_entries)
        if (entry.name == name && entry.window)
            return entry.window;
    return nullptr;
}

bool FormRegistry::isLoaded(const QWidget &window) const
{
    return indexOf(&window) >= 0;
}

QStringList FormRegistry::loadedNames() const
{
    QStringList names;
    for (const Entry &entry : m_entries)
        if (entry.window)
            names.append(entry.name);
    return names;
}

QList<QWidget *> FormRegistry::loadedWindows() const
{
    QList<QWidget *> windows;
    for (const Entry &entry : m_entries)
        if (entry.window)
            windows.append(entry.window);
    return windows;
}

bool FormRegistry::unload(QWidget &window, UnloadReason reason)
{
    return askAndUnload(window, reason);
}

bool FormRegistry::unload(const QString &name, UnloadReason reason)
{
    QWidget *window = find(name);
    return !window || askAndUnload(*window, reason);
}

bool FormRegistry::unloadInOrder(const QStringList &names, UnloadReason reason)
{
    for (const QString &name : names) {
        // Every instance of a class with several.
        while (QWidget *window = find(name))
            if (!askAndUnload(*window, reason))
                return false;
    }
    return true;
}

bool FormRegistry::unloadAll(UnloadReason reason)
{
    // The end of the list is read afresh each time, since handlers may load or unload windows
    // meanwhile; one loaded during the loop is unloaded too.
    while (!m_entries.isEmpty()) {
        QWidget *window = m_entries.constLast().window;
        if (!window) {
            m_entries.removeLast();
            continue;
        }
        if (!askAndUnload(*window, reason))
            return false;
    }
    return true;
}

// Unloads depth first, the last loaded owned window before the earlier ones. If A owns B and then
// C, the order is C, B, A; when B refuses, C stays unloaded and A is not asked.
bool FormRegistry::askAndUnload(QWidget &window, UnloadReason reason)
{
    if (!isLoaded(window) || m_closing.contains(&window))
        return true; // not loaded, or unloading already (asked from its own handler)
    // Gathered before any is unloaded, because each unload changes m_entries.
    QList<QWidget *> owned;
    for (const Entry &entry : std::as_const(m_entries))
        if (entry.owner == &window && entry.window)
            owned.prepend(entry.window);
    for (QWidget *child : std::as_const(owned))
        if (!askAndUnload(*child, UnloadReason::Owner))
            return false;
    auto *events = dynamic_cast<FormEvents *>(&window);
    if (events && !events->formQueryUnload(reason))
        return false;
    finishUnload(window);
    return true;
}

// Expects a window that is still listed and has agreed to close. It stays in m_closing from here
// until close() has returned, so that neither the close filter nor a nested unload starts over
// with it.
void FormRegistry::finishUnload(QWidget &window)
{
    m_closing.append(&window);
    // Off the list first: an unload handler that unloads others (or all)
    // must not meet this window again.
    m_entries.removeAt(indexOf(&window));
    if (auto *events = dynamic_cast<FormEvents *>(&window))
        events->formUnload();
    unhookMouseWheel(window);
    // Ends a modal loop the window may be running in; a close that is
    // already under way passes through as well.
    window.close();
    m_closing.removeOne(&window);
    // From here on the registry no longer answers for this window, though the object lives until
    // the event loop deletes it or deleteUnloaded does.
    window.removeEventFilter(m_closeFilter.get());
    m_unloaded.append(&window);
    window.deleteLater();
}

void FormRegistry::forget(const QObject *gone)
{
    // The object is being destroyed, so it is only compared by address; entries whose guarded
    // pointer is already null go as well.
    m_entries.removeIf([gone](const Entry &entry) { return !entry.window || entry.window == gone; });
}

void FormRegistry::deleteUnloaded()
{
    // The list is emptied before deleting, so a destructor that unloads more windows adds to a
    // fresh list. Windows the event loop has already deleted read null here.
    const QList<QPointer<QWidget>> unloaded = std::exchange(m_unloaded, {});
    for (const QPointer<QWidget> &window : unloaded)
        delete window.data();
}

void FormRegistry::setOwner(QWidget &window, QWidget *owner)
{
    const int index = indexOf(&window);
    if (index >= 0)
        m_entries[index].owner = owner;
    // Qt parentage keeps the window above its owner and deletes it with the owner. The Window flag
    // must be passed along, or the window would become a pane inside the owner; a docked pane is
    // no window and keeps its host.
    if (owner && window.isWindow() && window.parentWidget() != owner)
        window.setParent(owner, window.windowFlags() | Qt::Window);
}

QWidget *FormRegistry::owner(const QWidget &window) const
{
    const int index = indexOf(&window);
    return index >= 0 ? m_entries.at(index).owner.data() : nullptr;
}

int FormRegistry::showModal(QDialog &window, QWidget *owner)
{
    if (owner)
        setOwner(window, owner);
    window.setWindowModality(Qt::ApplicationModal);
    return dialogs().runModal(window);
}

void FormRegistry::showModeless(QWidget &window, QWidget *owner)
{
    if (owner)
        setOwner(window, owner);
    // A window the student minimised comes back to the front as well.
    if (window.isMinimized())
        window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    keepShownWhenFixed(window);
    window.show();
    window.raise();
    window.activateWindow();
}

void FormRegistry::dock(QWidget &window, QWidget &host, const QPoint &position)
{
    // Without the Window flag it becomes a child of host, and the position counts from the host's
    // corner. Changing the parent hides a widget, hence the show().
    window.setParent(&host, Qt::Widget);
    window.move(position);
    window.show();
}

} // namespace platform
