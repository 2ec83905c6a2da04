#pragma once
// The window runtime. Windows are created on first use and stay loaded
// until unloaded: one instance per window class, unless a class asks for
// several. The registry keeps them in load order (so everything can be
// unloaded at exit or before a project opens), asks a window before it
// closes (it may refuse), unloads the windows it owns first, and shows
// windows modally (through the dialog provider) or modelessly.

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

class QDialog;

namespace platform {

// Why a window is asked to close; the windows' close handlers compare the numbers.
enum class UnloadReason { ControlMenu = 0, Code = 1, AppWindows = 2, TaskManager = 3, MdiForm = 4, Owner = 5 };

// What a window managed by the registry may answer; every member is optional.
class FormEvents {
public:
    virtual ~FormEvents() = default;
    // Once, right after the window was created by its first use.
    virtual void formLoad() {}
    // Before the window closes; false keeps it loaded.
    virtual bool formQueryUnload(UnloadReason reason)
    {
        (void)reason;
        return true;
    }
    // The window is closing for good.
    virtual void formUnload() {}
};

class FormRegistry {
public:
    using Factory = std::function<std::unique_ptr<QWidget>()>;

    FormRegistry();
    // Deletes the windows still loaded, without asking them.
    ~FormRegistry();
    FormRegistry(const FormRegistry &) = delete;
    FormRegistry &operator=(const FormRegistry &) = delete;

    // The loaded window of that name; created by factory and loaded when
    // there is none.
    QWidget &form(const QString &name, const Factory &factory);
    template <class T>
    T &form(const QString &name)
    {
        return static_cast<T &>(form(name, [] { return std::make_unique<T>(); }));
    }
    // One more window of a class that has several (each listed on its own).
    QWidget &loadInstance(const QString &name, const Factory &factory);

    // The first loaded window of that name, or nullptr; never creates one.
    QWidget *find(const QString &name) const;
    bool isLoaded(const QString &name) const { return find(name) != nullptr; }
    bool isLoaded(const QWidget &window) const;
    // Names of the loaded windows in load order.
    QStringList loadedNames() const;
    QList<QWidget *> loadedWindows() const;

    // Asks window (after the windows it owns) whether it may close, then
    // unloads it. False when a window refused; what was unloaded stays so.
    bool unload(QWidget &window, UnloadReason reason = UnloadReason::Code);
    // A window that is not loaded counts as unloaded.
    bool unload(const QString &name, UnloadReason reason = UnloadReason::Code);
    // In the order given; stops at the first window that refuses.
    bool unloadInOrder(const QStringList &names, UnloadReason reason = UnloadReason::Code);
    // Every loaded window, the last loaded first.
    bool unloadAll(UnloadReason reason = UnloadReason::AppWindows);

    // An owned window stays above its owner and is unloaded before it.
    void setOwner(QWidget &window, QWidget *owner);
    QWidget *owner(const QWidget &window) const;

    // Shows window modally through the dialog provider; its result code.
    int showModal(QDialog &window, QWidget *owner = nullptr);
    // Shows window without a modal loop and brings it to the front, out of
    // the task bar when it was minimised.
    void showModeless(QWidget &window, QWidget *owner = nullptr);

    // Makes window a pane of host (the main window shows whole windows as
    // its panes); it stays loaded and listed under its name.
    static void dock(QWidget &window, QWidget &host, const QPoint &position = QPoint());

    // Unloaded windows are deleted once control is back in the event loop
    // (a window may unload itself from its own handler); this deletes them
    // now.
    void deleteUnloaded();

private:
    struct Entry {
        QString name;
        QPointer<QWidget> window;
        QPointer<QWidget> owner;
    };
    class CloseFilter;

    QWidget &load(const QString &name, std::unique_ptr<QWidget> window);
    int indexOf(const QWidget *window) const;
    bool askAndUnload(QWidget &window, UnloadReason reason);
    void finishUnload(QWidget &window);
    void forget(const QObject *window);

    QList<Entry> m_entries;
    QList<QPointer<QWidget>> m_unloaded;
    QList<const QWidget *> m_closing; // windows being unloaded, whose Close must pass
    std::unique_ptr<CloseFilter> m_closeFilter;
};

} // namespace platform
