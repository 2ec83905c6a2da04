/*
 * Drives the simulator's window through a fixed tour and saves PNG pictures on the way. takeAll
 * runs the steps in order on copies of two projects in the sandbox; the free functions click menus
 * and organizer nodes and find the window a step opened. They share a Shooter, which lets the
 * program settle on a virtual clock, writes the pictures, answers unexpected dialogs and keeps the
 * first fault. newWindow takes the first other window it sees, so a step has to put its window
 * away before a later one looks for its own.
 */
#include "guides/screens/guideshots.h"

#include "platform/clock/virtualclock.h"
#include "platform/controls/treeview.h"
#include "platform/dialogs/dialogs.h"
#include "platform/gfx/surface.h"
#include "simulator/app/mainwindow/frmvarnholt.h"
#include "simulator/app/mainwindow/iomap.h"
#include "simulator/app/mainwindow/mainmenuswindow.h"
#include "simulator/app/program/simulatorprogram.h"
#include "simulator/editing/windows/ladderview/ladderview.h"
#include "platform/gfx/surfaceview.h"
#include "simulator/state/simulator.h"
#include "simulator/files/lifecycle/projectlifecycle.h"
#include "simulator/ladder/scan/controllermode.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTest>

namespace guides::screens {

namespace {

using varnholt::frmVarnholt;

using screenkit::framed;
using screenkit::kWindowSize;

// Serves as the program's dialog provider for as long as it lives and puts the previous one back
// at the end. The constructor registers this very object, so it must not be copied.
class Shooter final : public platform::DialogProvider {
public:
    explicit Shooter(QString folder) : m_folder(std::move(folder)) { m_previous = platform::setDialogProvider(this); }
    ~Shooter() override { platform::setDialogProvider(m_previous); }
    Shooter(const Shooter &) = delete;
    Shooter &operator=(const Shooter &) = delete;

    void setWindow(frmVarnholt *window) { m_window = window; }
    const QString &fault() const { return m_fault; }
    // A later call does not overwrite the first fault, so the report names where the trouble
    // began.
    void fail(const QString &what)
    {
        if (m_fault.isEmpty())
            m_fault = what;
    }
    // Takes the program through ms of virtual time in steps of 20, handling events before each
    // step; nothing sleeps. 300 makes 15 steps, and 50 is rounded up to 60. The last processEvents
    // handles what the final step made due.
    void settle(int ms = 200)
    {
        for (int t = 0; t < ms; t += 20) {
            QApplication::processEvents();
            m_clock.advance(20);
        }
        QApplication::processEvents();
    }
    // The folder has to exist, which takeAll sees to first; a null image counts as a failed write.
    void save(const QString &name, const QImage &image)
    {
        if (image.isNull() || !image.save(QDir(m_folder).filePath(name + QStringLiteral(".png")), "PNG"))
            fail(QStringLiteral("%1.png could not be written into %2").arg(name, m_folder));
    }
    void shoot(const QString &name)
    {
        settle(60);
        save(name, screenkit::screenImage(*m_window, screenkit::DialogFrame::Framed));
    }

    // Answers Cancel at once, so the run goes on without a person, and leaves a fault for takeAll
    // to return.
    platform::MsgAnswer messageBox(const platform::MessageBoxRequest &request) override
    {
        fail(QStringLiteral("the program asked \"%1\" where the guide expects no question").arg(request.text));
        return platform::MsgAnswer::Cancel;
    }
    std::optional<platform::FileDialogResult> openFile(const platform::FileDialogRequest &) override
    {
        fail(QStringLiteral("a file dialog opened where the guide expects none"));
        return std::nullopt;
    }
    std::optional<platform::FileDialogResult> saveFile(const platform::FileDialogRequest &) override
    {
        fail(QStringLiteral("a save dialog opened where the guide expects none"));
        return std::nullopt;
    }
    std::optional<QString> chooseFolder(const QString &, const QString &, QWidget *) override { return std::nullopt; }
    std::optional<QColor> chooseColor(const QColor &, QWidget *) override { return std::nullopt; }
    std::optional<QFont> chooseFont(const QFont &, QWidget *) override { return std::nullopt; }
    void showHelp(const QString &, const QString &, int) override {}
    void openDocument(const QString &, QWidget *) override {}
    // The dialog is not executed, as that would block the run; a window to be photographed
    // therefore has to open by another way than runModal.
    int runModal(QDialog &window) override
    {
        fail(QStringLiteral("the window \"%1\" opened where the guide expects none").arg(window.windowTitle()));
        return QDialog::Rejected;
    }

private:
    platform::VirtualClock m_clock{1000};
    QString m_folder;
    frmVarnholt *m_window = nullptr;
    QString m_fault;
    platform::DialogProvider *m_previous = nullptr;
};

// Opens a menu of the menu bar by a click on its title.
bool openMenu(frmVarnholt &window, const QString &title)
{
    QMenuBar *bar = window.menuBar();
    for (QAction *action : bar->actions())
        if (action->text().remove(u'&') == title) {
            // The ampersand that marks an access key is ignored in the comparison, so "&Help"
            // matches "Help".
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(action).center());
            return true;
        }
    return false;
}

// Repeats because a submenu is a popup of its own, and closing one can leave another active.
void closeMenus()
{
    while (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
}

// Draws the sheets straight onto images, so it needs neither window nor settling and can run
// before the program is made. A resource named Local would give iomap-local.png.
void drawSheets(Shooter &shots)
{
    for (const varnholt::IOMapSheet &sheet : varnholt::ioMapSheets()) {
        auto surface = platform::Surface::createImage(sheet.size);
        varnholt::drawIOMapSheet(*surface, sheet);
        shots.save(QStringLiteral("iomap-%1").arg(sheet.resource.toLower()), surface->grab());
    }
}

// Double-clicks the organizer's node whose text begins with text, as the
// student does; false when the organizer shows no such node.
bool doubleClickNode(frmVarnholt &window, const QString &text)
{
    for (platform::TreeView *tree : window.findChildren<platform::TreeView *>()) {
        for (int i = 1; i <= tree->count(); ++i) {
            const platform::NodeId node = tree->node(i);
            if (!tree->text(node).trimmed().startsWith(text))
                continue;
            // The node is brought into view before its rectangle is read, for one read earlier
            // could lie outside the visible part.
            tree->ensureVisible(node);
            QApplication::processEvents();
            const QPoint p = tree->nodeRect(node).center();
            // The clicks go to the child widget at that point, in the child's own coordinates,
            // since an event sent to the tree itself would not be passed down to it.
            QWidget *target = tree->childAt(p);
            if (!target)
                return false;
            const QPoint at = target->mapFrom(tree, p);
            QTest::mouseClick(target, Qt::LeftButton, {}, at);
            QTest::mouseDClick(target, Qt::LeftButton, {}, at);
            return true;
        }
    }
    return false;
}

// The window other than the main window that stands open (no menu).
QWidget *newWindow(const QWidget &window)
{
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top != &window && top->isVisible() && !top->inherits("QMenu"))
            return top;
    return nullptr;
}

// A missing or disabled item is noted as a fault and gives false, so callers can pass on what
// item() returns without testing it. The settling lets a window the item opens come up before the
// caller looks for it.
bool trigger(Shooter &shots, QAction *item, const QString &what)
{
    if (!item || !item->isEnabled()) {
        shots.fail(QStringLiteral("the menu item %1 is not there to choose").arg(what));
        return false;
    }
    item->trigger();
    shots.settle(300);
    return true;
}

} // namespace

QString takeAll(const QString &project, const QString &tour, const QString &folder, const Sandbox &sandbox)
{
    if (!QDir().mkpath(folder))
        return QStringLiteral("the folder %1 could not be made").arg(folder);
    const QString copy = QDir(sandbox.projectFolder()).filePath(QFileInfo(project).fileName());
    const QString tourCopy = QDir(sandbox.projectFolder()).filePath(QFileInfo(tour).fileName());
    // QFile::copy does not overwrite, so a file of the same name already in the sandbox ends the
    // run, and the two projects need different file names.
    if (!QFile::copy(project, copy) || !QFile::copy(tour, tourCopy))
        return QStringLiteral("the projects %1 and %2 could not be copied").arg(project, tour);
    // Stops the text cursor from blinking, or a picture would depend on the moment it was taken.
    QApplication::setCursorFlashTime(0);
    Shooter shots(folder);
    drawSheets(shots);

    // Made after shots and so destroyed before it: the dialog provider and its clock outlive the
    // program.
    varnholt::SimulatorProgram program;
    frmVarnholt &window = program.window();
    shots.setWindow(&window);
    window.resize(kWindowSize);
    if (!program.startUp(QString()))
        return QStringLiteral("the simulator did not start");
    shots.settle(500);
    shots.shoot(QStringLiteral("start"));

    // File > New: the New Controller window, shot and cancelled.
    if (trigger(shots, window.fileItem(0), QStringLiteral("File > New"))) {
        QWidget *opened = newWindow(window);
        if (!opened)
            return QStringLiteral("File > New opened no window");
        shots.shoot(QStringLiteral("newcontroller"));
        opened->close();
        shots.settle(100);
    }

    // The course's project, as a lab link opens it; Offline to look round.
    program.lifecycle().openCommandLine(copy);
    shots.settle(800);
    program.mode().click(varnholt::ControllerMode::Offline);
    shots.settle(300);
    shots.shoot(QStringLiteral("project"));

    // The controller's tags, opened from the organizer.
    if (!doubleClickNode(window, QStringLiteral("Controller Tags")))
        shots.fail(QStringLiteral("the organizer shows no Controller Tags"));
    shots.settle(300);
    varnholt::MainMenus &menus = window.mainMenus();
    if (trigger(shots, menus.item(QStringLiteral("mnu_Logic"), 3), QStringLiteral("Logic > Edit Tags")))
        shots.shoot(QStringLiteral("edittags"));
    if (trigger(shots, menus.item(QStringLiteral("mnu_Logic"), 2), QStringLiteral("Logic > Monitor Tags")))
        shots.shoot(QStringLiteral("monitortags"));

    // The I/O rack panel, a window of its own.
    if (trigger(shots, menus.item(QStringLiteral("mnu_IO"), 0), QStringLiteral("I/O Worlds > I/O Rack"))) {
        QWidget *panel = newWindow(window);
        if (!panel)
            shots.fail(QStringLiteral("I/O Worlds > I/O Rack showed no panel"));
        else
            shots.save(QStringLiteral("iorack"), framed(*panel));
        // Chosen again after the shot; a panel still open could be what newWindow returns for PID
        // Setup or the trend.
        trigger(shots, menus.item(QStringLiteral("mnu_IO"), 0), QStringLiteral("I/O Worlds > I/O Rack"));
    }

    if (!openMenu(window, QStringLiteral("Help")))
        shots.fail(QStringLiteral("the menu bar has no Help menu"));
    shots.settle(200);
    shots.shoot(QStringLiteral("helpmenu"));
    closeMenus();
    shots.settle(100);

    // The tour's project opens Online, as a lab does: a tank held at its
    // set point by a PID, and a trend of its temperature.
    program.lifecycle().openCommandLine(tourCopy);
    shots.settle(3000);
    shots.shoot(QStringLiteral("tour"));

    // PID Setup: a double click on the Setup Screen line, the last line of
    // the PID's box (rung 2, its one instruction), on its caption.
    {
        platform::SurfaceView &ladder = window.ladderView().picLadder();
        const varnholt::ElemPosn &box = program.sim().LadderView.Posns.at(2, 1);
        // The box is placed in the whole drawing, so the scroll position is taken off to reach the
        // viewport. A box at 100,300 sized 200 by 180 gives the point 150,460; scrolled down by
        // 250, it is clicked at 150,210.
        const QPoint at = QPoint(box.HitLeft + box.HitWidth / 4, box.HitTop + box.HitHeight - 20)
                          - ladder.scrollPosition();
        QWidget *port = ladder.viewport();
        // The order in which Qt delivers a double click: the second press arrives as the
        // double-click event. On a release the left button is no longer held, so NoButton is
        // passed for the buttons.
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                        QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
            QMouseEvent e(type, QPointF(at), port->mapToGlobal(QPointF(at)), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(port, &e);
            shots.settle(40);
        }
    }
    shots.settle(600);
    if (QWidget *setup = newWindow(window)) {
        shots.save(QStringLiteral("pidsetup"), framed(*setup));
        setup->close();
        shots.settle(100);
    } else {
        // This is only noted, and the trend is still taken. The trend is the last picture, so a
        // step of it that fails returns at once.
        shots.fail(QStringLiteral("PID Setup opened no window"));
    }

    // The trend, opened from the organizer while the loop runs.
    if (!doubleClickNode(window, QStringLiteral("TankTemp")))
        return QStringLiteral("the organizer shows no trend TankTemp");
    shots.settle(300);
    QWidget *trend = newWindow(window);
    if (!trend)
        return QStringLiteral("the trend TankTemp opened no window");
    // Its Run button starts the recording.
    QAbstractButton *run = nullptr;
    for (QAbstractButton *button : trend->findChildren<QAbstractButton *>())
        if (button->text().remove(u'&') == QLatin1String("Run"))
            run = button;
    if (!run)
        return QStringLiteral("the trend window has no Run button");
    QTest::mouseClick(run, Qt::LeftButton);
    // 8000 ms in steps of 20 makes 400 rounds, which gives the recording time to run before the
    // picture.
    shots.settle(8000);
    shots.save(QStringLiteral("trend"), framed(*trend));
    // The first fault noted on the way, or empty when there was none; the steps after a noted
    // fault have still run.
    return shots.fault();
}

} // namespace guides::screens
