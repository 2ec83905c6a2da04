/*
 * Loads scripted dialogs into a FormRegistry and compares the text log they write with the
 * expected sequence of load, query and unload calls. The fixture's form() asks the registry for a
 * window by name and hands it a factory, so one call serves both for loading a window and for
 * fetching it again. Tests steer an unload beforehand through a window's refuse and onUnload.
 * Unloading takes a window out of the registry's lists straight away, while the object itself
 * lives on until deleteUnloaded().
 */
#include "platform/forms/formregistry.h"
#include "platform/forms/wheelhook.h"
#include "tests/support/scripteddialogs.h"

#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace platform {
namespace {

// Every form of the tests writes what happens to it into one shared log.
struct Log {
    // Entries stand in call order, such as "frmTrend.Load" or "frmTrend.QueryUnload(0)". Tests
    // clear the list after loading when only the unload sequence matters.
    QStringList events;
};

// Being a QDialog lets a test show the window modally or close it, and FormEvents is the side the
// registry calls. The log is held by reference, so it has to outlive each call the registry makes
// here.
class TestForm : public QDialog, public FormEvents {
public:
    TestForm(Log &log, const QString &name) : m_log(log), m_name(name) {}
    void formLoad() override { m_log.events.append(m_name + ".Load"); }
    bool formQueryUnload(UnloadReason reason) override
    {
        // The entry is written before the answer is given, so a refused query shows up in the log
        // too. The reason appears as its number: the tests expect 0 for close(), 1 for unload by
        // name or reference, 2 for unloadAll() and 5 for a window that goes because its owner
        // does.
        m_log.events.append(QStringLiteral("%1.QueryUnload(%2)").arg(m_name).arg(int(reason)));
        return !refuse;
    }
    void formUnload() override
    {
        m_log.events.append(m_name + ".Unload");
        // An empty std::function throws when called, hence the check. The handler runs after the
        // window's own Unload entry, so whatever it sets off is logged behind that entry.
        if (onUnload)
            onUnload();
    }
    bool refuse = false;
    std::function<void()> onUnload;

private:
    Log &m_log;
    QString m_name;
};

class FormRegistryTest : public ::testing::Test {
protected:
    TestForm &form(const QString &name)
    {
        // The cast is unchecked. It holds because the windows fetched through this helper were
        // also created by its factory.
        return static_cast<TestForm &>(registry.form(name, [this, name] {
            // Counting inside the factory counts creations and not requests: two form() calls for
            // one loaded name leave the count at 1.
            ++created[name];
            return std::make_unique<TestForm>(log, name);
        }));
    }
    // Declared before the registry because members are destroyed in reverse order: the log and the
    // counters are still there while the registry deletes its remaining windows.
    Log log;
    QMap<QString, int> created;
    FormRegistry registry;
};

TEST_F(FormRegistryTest, CreatesAWindowOnFirstUseAndKeepsIt)
{
    TestForm &first = form("frmTrend");
    TestForm &again = form("frmTrend");
    EXPECT_EQ(&first, &again);
    EXPECT_EQ(created.value("frmTrend"), 1);
    EXPECT_EQ(first.objectName(), QStringLiteral("frmTrend"));
    EXPECT_EQ(log.events, QStringList({"frmTrend.Load"}));
    EXPECT_EQ(registry.find("frmTrend"), &first);
    EXPECT_EQ(registry.find("frmPID"), nullptr); // looking never creates
    EXPECT_FALSE(registry.isLoaded("frmPID"));
}

TEST_F(FormRegistryTest, ListsWindowsInLoadOrderAndUnloadsInTheGivenOrder)
{
    form("frmUDT");
    form("adlg");
    form("frmTrend");
    form("ddlg");
    EXPECT_EQ(registry.loadedNames(), QStringList({"frmUDT", "adlg", "frmTrend", "ddlg"}));
    log.events.clear();
    // The order given wins over the load order: ddlg was loaded last but goes before frmTrend. A
    // name that is not loaded is skipped without making the result false, and frmUDT stays because
    // it is not in the list.
    EXPECT_TRUE(registry.unloadInOrder({"adlg", "ddlg", "frmNotLoaded", "frmTrend"}));
    EXPECT_EQ(log.events, QStringList({"adlg.QueryUnload(1)", "adlg.Unload", "ddlg.QueryUnload(1)", "ddlg.Unload",
                                       "frmTrend.QueryUnload(1)", "frmTrend.Unload"}));
    EXPECT_EQ(registry.loadedNames(), QStringList({"frmUDT"}));
    // Used again after unloading: a fresh window.
    form("adlg");
    EXPECT_EQ(created.value("adlg"), 2);
}

TEST_F(FormRegistryTest, RefusedUnloadStopsTheOrderAndKeepsTheRest)
{
    form("adlg");
    form("frmTrend").refuse = true;
    form("sdlg");
    // adlg is already gone when frmTrend refuses, and it is not brought back. sdlg comes after the
    // refusal, so it stays loaded.
    EXPECT_FALSE(registry.unloadInOrder({"adlg", "frmTrend", "sdlg"}));
    EXPECT_EQ(registry.loadedNames(), QStringList({"frmTrend", "sdlg"}));
}

TEST_F(FormRegistryTest, UnloadedWindowIsDeletedAndClosed)
{
    TestForm &window = form("frmPID");
    window.show();
    // A QPointer turns null when its object is deleted, which tells an unloaded window from a
    // deleted one. Between unload() and deleteUnloaded() it must still point to the hidden window.
    QPointer<QWidget> guard(&window);
    EXPECT_TRUE(registry.unload("frmPID"));
    EXPECT_FALSE(guard->isVisible());
    registry.deleteUnloaded();
    EXPECT_TRUE(guard.isNull());
    EXPECT_TRUE(registry.unload("frmPID")); // not loaded: nothing to do
}

TEST_F(FormRegistryTest, CloseBoxAsksTheWindowWhichMayRefuse)
{
    TestForm &window = form("frmTrend");
    window.show();
    window.refuse = true;
    // close() sends the same close event as the close box and returns false when the window
    // ignores it. Each of the two calls in this test asks once, which gives two QueryUnload(0)
    // entries but a single Unload.
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(registry.isLoaded("frmTrend"));
    window.refuse = false;
    EXPECT_TRUE(window.close());
    EXPECT_FALSE(registry.isLoaded("frmTrend"));
    EXPECT_EQ(log.events, QStringList({"frmTrend.Load", "frmTrend.QueryUnload(0)", "frmTrend.QueryUnload(0)",
                                       "frmTrend.Unload"}));
}

TEST_F(FormRegistryTest, OwnedWindowsUnloadFirstAndCanHoldTheOwner)
{
    TestForm &owner = form("frmAOID");
    TestForm &first = form("frmAOIP");
    TestForm &second = form("frmAOITg");
    registry.setOwner(first, &owner);
    registry.setOwner(second, &owner);
    EXPECT_EQ(registry.owner(first), &owner);
    EXPECT_EQ(first.parentWidget(), &owner);
    // The owner becomes the Qt parent, yet the owned form must remain a top-level window and not
    // turn into a child drawn inside the owner.
    EXPECT_TRUE(first.isWindow());

    second.refuse = true;
    log.events.clear();
    // The window loaded last is asked first. Its refusal ends the whole unload, so neither frmAOIP
    // nor the owner gets a query.
    EXPECT_FALSE(registry.unload(owner));
    EXPECT_EQ(log.events, QStringList({"frmAOITg.QueryUnload(5)"}));
    EXPECT_TRUE(registry.isLoaded("frmAOID"));

    second.refuse = false;
    log.events.clear();
    EXPECT_TRUE(registry.unload(owner));
    EXPECT_EQ(log.events, QStringList({"frmAOITg.QueryUnload(5)", "frmAOITg.Unload", "frmAOIP.QueryUnload(5)",
                                       "frmAOIP.Unload", "frmAOID.QueryUnload(1)", "frmAOID.Unload"}));
    EXPECT_TRUE(registry.loadedNames().isEmpty());
}

TEST_F(FormRegistryTest, UnloadAllGoesFromTheLastLoaded)
{
    form("a");
    form("b");
    // An unload handler that unloads everything must not meet itself again.
    form("c").onUnload = [this] { registry.unloadAll(); };
    log.events.clear();
    // The nested unloadAll() starts while c is still inside its own unload. Without a guard, c
    // would be asked again and its handler would call itself without end; the log must show each
    // window exactly once.
    EXPECT_TRUE(registry.unloadAll());
    EXPECT_EQ(log.events, QStringList({"c.QueryUnload(2)", "c.Unload", "b.QueryUnload(2)", "b.Unload",
                                       "a.QueryUnload(2)", "a.Unload"}));
}

TEST_F(FormRegistryTest, SeveralInstancesOfOneClassAreListedEach)
{
    // Both windows refer to this local log. They are unloaded before the test ends, so nothing
    // writes to it after it is gone.
    Log pidLog;
    auto make = [&pidLog] { return std::make_unique<TestForm>(pidLog, "frmPID"); };
    // Unlike form(), loadInstance() runs the factory although the name is already loaded, so one
    // name can stand for several windows.
    QWidget &first = registry.loadInstance("frmPID", make);
    QWidget &second = registry.loadInstance("frmPID", make);
    EXPECT_NE(&first, &second);
    EXPECT_EQ(registry.loadedNames(), QStringList({"frmPID", "frmPID"}));
    // One name in the list takes down both instances that carry it.
    EXPECT_TRUE(registry.unloadInOrder({"frmPID"}));
    EXPECT_FALSE(registry.isLoaded("frmPID"));
}

TEST_F(FormRegistryTest, WindowDeletedElsewhereIsForgotten)
{
    TestForm &window = form("frmCross");
    // Deleting directly bypasses the query and the unload event, so the registry has to notice the
    // destruction itself or it would keep a dangling pointer.
    delete &window;
    EXPECT_FALSE(registry.isLoaded("frmCross"));
    EXPECT_TRUE(registry.loadedNames().isEmpty());
}

TEST_F(FormRegistryTest, WindowMayUnloadItselfFromItsOwnButton)
{
    TestForm &window = form("frmGoTo");
    auto *cancel = new QPushButton(&window);
    QObject::connect(cancel, &QPushButton::clicked, &window, [this, &window] { registry.unload(window); });
    window.show();
    cancel->click(); // deleting the window here would pull the button from under its own click
    EXPECT_FALSE(registry.isLoaded("frmGoTo"));
    registry.deleteUnloaded();
}

TEST_F(FormRegistryTest, ModalShowGoesThroughTheProvider)
{
    testsupport::ScriptedDialogs dialogs;
    TestForm &owner = form("frmVarnholt");
    TestForm &window = form("frmNewR");
    // The script is set up before showModal(), because that call returns only once the dialog has
    // ended.
    dialogs.expectModal("frmNewR", [](QDialog &shown) {
        EXPECT_TRUE(shown.isVisible());
        shown.accept();
    });
    EXPECT_EQ(registry.showModal(window, &owner), QDialog::Accepted);
    EXPECT_EQ(registry.owner(window), &owner);
    EXPECT_EQ(window.windowModality(), Qt::ApplicationModal);
}

TEST_F(FormRegistryTest, ModelessShowStaysAboveItsOwner)
{
    TestForm &owner = form("frmVarnholt");
    TestForm &window = form("frmCross");
    registry.showModeless(window, &owner);
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.isWindow());
    EXPECT_EQ(window.parentWidget(), &owner);
    EXPECT_EQ(window.windowModality(), Qt::NonModal);
    EXPECT_EQ(registry.owner(window), &owner);
}

TEST_F(FormRegistryTest, ModelessShowBringsAMinimisedWindowBack)
{
    TestForm &window = form("frmTrend");
    registry.showModeless(window, nullptr);
    window.showMinimized();
    // Without this check the test would also pass on a platform that ignored the request to
    // minimise.
    ASSERT_TRUE(window.isMinimized());
    registry.showModeless(window, nullptr);
    EXPECT_FALSE(window.isMinimized());
    EXPECT_TRUE(window.isVisible());
}

// A desktop that draws a minimise button on every frame hides the owner with
// the window it minimises, and one without a task bar has nothing to bring
// them back: a fixed window shown beside its owner comes straight back with
// it, while a window that asks for a minimise button of its own stays down.
TEST_F(FormRegistryTest, AFixedModelessWindowTheDesktopMinimisesComesBackWithItsOwner)
{
    struct Case {
        const char *name;
        bool ownMinimiseButton;
        bool comesBack;
    };
    const Case cases[] = {{"frmContrProps", false, true}, {"frmTrend", true, false}};
    TestForm &owner = form("frmVarnholt");
    owner.show();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TestForm &window = form(c.name);
        // The flag is set before the window is shown, since setWindowFlags() hides a window that
        // is already visible.
        if (c.ownMinimiseButton)
            window.setWindowFlags(window.windowFlags() | Qt::WindowMinimizeButtonHint);
        registry.showModeless(window, &owner);
        owner.setWindowState(Qt::WindowMinimized);
        window.setWindowState(Qt::WindowMinimized);
        // qWaitFor() returns as soon as the condition holds, so the 5000 ms are only an upper
        // limit. The window that must stay down always uses up its wait, which is why that one is
        // just 200 ms.
        const bool back = QTest::qWaitFor([&] { return !window.isMinimized(); }, c.comesBack ? 5000 : 200);
        EXPECT_EQ(back, c.comesBack);
        EXPECT_EQ(!owner.isMinimized(), c.comesBack);
        // Both states are reset because the next case uses the same owner.
        window.setWindowState(Qt::WindowNoState);
        owner.setWindowState(Qt::WindowNoState);
    }
}

TEST_F(FormRegistryTest, UnloadEndsTheModalShowOfTheWindow)
{
    testsupport::ScriptedDialogs dialogs;
    TestForm &window = form("frmFindR");
    // The unload happens inside the running modal loop. It must end that loop, and showModal()
    // then reports Rejected.
    dialogs.expectModal([this](QDialog &shown) { registry.unload(shown); });
    EXPECT_EQ(registry.showModal(window), QDialog::Rejected);
    EXPECT_FALSE(registry.isLoaded("frmFindR"));
}

TEST_F(FormRegistryTest, DockedWindowBecomesAPaneAndStaysLoaded)
{
    auto *host = new QWidget;
    TestForm &pane = form("fv");
    // dock() is static and gets no registry, yet the pane must still be found under its name
    // afterwards.
    FormRegistry::dock(pane, *host, QPoint(0, 10));
    EXPECT_EQ(pane.parentWidget(), host);
    EXPECT_FALSE(pane.isWindow());
    EXPECT_EQ(pane.pos(), QPoint(0, 10));
    EXPECT_EQ(registry.find("fv"), &pane);
    // The host goes first (the main window at exit): the pane goes with it.
    delete host;
    EXPECT_FALSE(registry.isLoaded("fv"));
}

TEST_F(FormRegistryTest, UnloadRemovesTheWheelHook)
{
    TestForm &window = form("frmUColl");
    ASSERT_TRUE(hookMouseWheel(window));
    QPointer<QWidget> guard(&window);
    EXPECT_TRUE(registry.unload(window));
    // The window must still exist here, both for the reference in the next check to be valid and
    // to show that unload() removed the hook, not the destructor.
    ASSERT_FALSE(guard.isNull());
    EXPECT_FALSE(isMouseWheelHooked(window));
    registry.deleteUnloaded();
}

TEST(FormRegistry, DeletesTheWindowsStillLoadedWhenItGoes)
{
    Log log;
    QPointer<QWidget> owner;
    QPointer<QWidget> owned;
    {
        FormRegistry registry;
        owner = &registry.form("owner", [&log] { return std::make_unique<TestForm>(log, "owner"); });
        owned = &registry.form("owned", [&log] { return std::make_unique<TestForm>(log, "owned"); });
        // The owner is now the Qt parent of the other window and deletes it along with itself, so
        // the registry must not delete the owned window a second time.
        registry.setOwner(*owned, owner);
    }
    EXPECT_TRUE(owner.isNull());
    EXPECT_TRUE(owned.isNull());
    EXPECT_EQ(log.events, QStringList({"owner.Load", "owned.Load"})); // nobody was asked
}

} // namespace
} // namespace platform
