#include "viewer/course/screens/shots.h"

#include "platform/clock/virtualclock.h"
#include "platform/controls/popupmenu.h"
#include "platform/controls/qtpopupmenu.h"
#include "platform/controls/tabstrip.h"
#include "platform/controls/toolbar.h"
#include "platform/controls/treeview.h"
#include "platform/dialogs/dialogs.h"
#include "platform/gfx/surfaceview.h"
#include "simulator/editing/windows/ladderview/ladderkeysview.h"
#include "simulator/editing/windows/ladderview/ladderview.h"
#include "simulator/editing/windows/ladderview/operandediting.h"
#include "simulator/editing/windows/ladderview/operandentrybox.h"
#include "simulator/app/mainwindow/controllerstatus.h"
#include "simulator/app/mainwindow/frmvarnholt.h"
#include "simulator/app/mainwindow/mainmenuswindow.h"
#include "simulator/editing/windows/palettewindow/palettebar.h"
#include "simulator/app/program/simulatorprogram.h"
#include "simulator/ladder/scan/controllermode.h"
#include "simulator/state/simulator.h"
#include "shared/words.h"
#include "simulator/state/views/ladderviewstate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <deque>
#include <functional>
#include <optional>

namespace course::screens {

namespace {

using varnholt::frmVarnholt;

using screenkit::kWindowSize;

QString plainCaption(QString caption)
{
    return platform::PopupMenu::splitHint(caption.remove(u'&')).first.trimmed();
}

class Shooter final : public platform::DialogProvider, public platform::PopupPresenter {
public:
    Shooter(QString folder) : m_folder(std::move(folder))
    {
        m_previousDialogs = platform::setDialogProvider(this);
        m_previousPopups = platform::setPopupPresenter(this);
    }
    ~Shooter() override
    {
        platform::setPopupPresenter(m_previousPopups);
        platform::setDialogProvider(m_previousDialogs);
    }
    Shooter(const Shooter &) = delete;
    Shooter &operator=(const Shooter &) = delete;

    void setWindow(frmVarnholt *window) { m_window = window; }
    const QString &fault() const { return m_fault; }
    void fail(const QString &what)
    {
        if (m_fault.isEmpty())
            m_fault = what;
    }

    // Lets the windows paint and the program's timers run for ms.
    void settle(int ms = 200)
    {
        for (int t = 0; t < ms; t += 20) {
            QApplication::processEvents();
            m_clock.advance(20);
        }
        QApplication::processEvents();
    }

    // Writes the region of what the student sees (the window's whole area
    // when the region is empty) as <name>.png.
    void shoot(const QString &name, QRect region = {})
    {
        if (!m_window)
            return fail(QStringLiteral("%1: no window to shoot").arg(name));
        settle(60);
        QImage image = screenkit::screenImage(*m_window, screenkit::DialogFrame::Outlined);
        if (!region.isEmpty())
            image = image.copy(region.intersected(image.rect()));
        if (!image.save(QDir(m_folder).filePath(name + QStringLiteral(".png")), "PNG"))
            fail(QStringLiteral("%1.png could not be written into %2").arg(name, m_folder));
    }
    // The region a widget of the window covers, widened by margin.
    QRect regionOf(const QWidget &widget, int margin = 0) const
    {
        const QPoint at = widget.mapTo(m_window, QPoint(0, 0));
        return QRect(at, widget.size()).adjusted(-margin, -margin, margin, margin);
    }

    // The next pop-up menu: shot as name over region (no name: not shot),
    // then the item whose caption begins with choose is taken (none: the
    // menu is dismissed).
    void expectMenu(QString name, QRect region, QString choose)
    {
        m_menus.push_back({std::move(name), region, std::move(choose)});
    }
    // The next modal window: shown, handed to drive (which shoots it and
    // presses its buttons), and its result returned.
    void expectModal(std::function<void(QDialog &)> drive) { m_modals.push_back(std::move(drive)); }
    bool allShown() const { return m_menus.empty() && m_modals.empty() && m_boxes.empty(); }

    // ---- platform::PopupPresenter -------------------------------------
    std::optional<platform::PopupChoice> popup(const platform::PopupMenu &menu, QPoint globalPos,
                                               QWidget *) override
    {
        if (m_menus.empty()) {
            fail(QStringLiteral("the menu %1 opened where the course expects none").arg(menu.name()));
            return std::nullopt;
        }
        const ExpectedMenu expected = m_menus.front();
        m_menus.pop_front();
        std::unique_ptr<QMenu> shown = platform::buildMenu(menu);
        shown->popup(globalPos);
        settle(60);
        if (!expected.name.isEmpty())
            shoot(expected.name, expected.region);
        shown->close();
        settle(20);
        if (expected.choose.isEmpty())
            return std::nullopt;
        for (int i = 0; i < menu.count(); ++i)
            if (!menu.item(i)->isSeparator() && plainCaption(menu.item(i)->caption).startsWith(expected.choose)
                && menu.isChoosable(i))
                return platform::PopupChoice{menu.name(), i};
        fail(QStringLiteral("the menu %1 has no item %2 to choose").arg(menu.name(), expected.choose));
        return std::nullopt;
    }

    // ---- platform::DialogProvider --------------------------------------
    platform::MsgAnswer messageBox(const platform::MessageBoxRequest &request) override
    {
        if (m_boxes.empty() || request.text != m_boxes.front().first) {
            fail(QStringLiteral("the program asked \"%1\" where the course expects no question").arg(request.text));
            return platform::MsgAnswer::Cancel;
        }
        const platform::MsgAnswer answer = m_boxes.front().second;
        m_boxes.pop_front();
        return answer;
    }
    // The next message box: its text, and the student's answer.
    void expectBox(QString text, platform::MsgAnswer answer) { m_boxes.emplace_back(std::move(text), answer); }
    std::optional<platform::FileDialogResult> openFile(const platform::FileDialogRequest &) override
    {
        fail(QStringLiteral("a file dialog opened where the course expects none"));
        return std::nullopt;
    }
    std::optional<platform::FileDialogResult> saveFile(const platform::FileDialogRequest &) override
    {
        fail(QStringLiteral("a save dialog opened where the course expects none"));
        return std::nullopt;
    }
    std::optional<QString> chooseFolder(const QString &, const QString &, QWidget *) override { return std::nullopt; }
    std::optional<QColor> chooseColor(const QColor &, QWidget *) override { return std::nullopt; }
    std::optional<QFont> chooseFont(const QFont &, QWidget *) override { return std::nullopt; }
    void showHelp(const QString &, const QString &, int) override {}
    void openDocument(const QString &, QWidget *) override {}
    int runModal(QDialog &window) override
    {
        if (m_modals.empty()) {
            fail(QStringLiteral("the window \"%1\" opened where the course expects none").arg(window.windowTitle()));
            return QDialog::Rejected;
        }
        const auto drive = std::move(m_modals.front());
        m_modals.pop_front();
        window.setResult(QDialog::Rejected);
        window.show();
        settle(60);
        drive(window);
        if (window.isVisible())
            window.done(window.result());
        settle(20);
        return window.result();
    }

private:
    struct ExpectedMenu {
        QString name;
        QRect region;
        QString choose;
    };
    platform::VirtualClock m_clock{1000};
    QString m_folder;
    frmVarnholt *m_window = nullptr;
    QString m_fault;
    std::deque<ExpectedMenu> m_menus;
    std::deque<std::function<void(QDialog &)>> m_modals;
    std::deque<std::pair<QString, platform::MsgAnswer>> m_boxes;
    platform::DialogProvider *m_previousDialogs = nullptr;
    platform::PopupPresenter *m_previousPopups = nullptr;
};

// Clicks the node of the tree whose text begins with text (opens it first
// when expand); false when the tree shows no such node.
bool clickNode(platform::TreeView &tree, const QString &text, bool expand)
{
    for (int i = 1; i <= tree.count(); ++i) {
        const platform::NodeId node = tree.node(i);
        if (!tree.text(node).trimmed().startsWith(text))
            continue;
        tree.ensureVisible(node);
        QApplication::processEvents();
        const QPoint p = tree.nodeRect(node).center();
        QWidget *target = tree.childAt(p);
        if (!target)
            return false;
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(&tree, p));
        if (expand)
            tree.setExpanded(node, true);
        QApplication::processEvents();
        return true;
    }
    return false;
}

// The student's hands on the window: clicks and keys as real events.
class Student {
public:
    Student(Shooter &shooter, varnholt::SimulatorProgram &program) : m_shots(shooter), m_program(program) {}

    frmVarnholt &window() { return m_program.window(); }
    varnholt::Simulator &sim() { return m_program.sim(); }
    platform::SurfaceView &ladder() { return window().ladderView().picLadder(); }
    const varnholt::ElemPosn &at(int rung, int elem) { return sim().LadderView.Posns.at(rung, elem); }

    QPoint inView(QPointF onPicture) { return onPicture.toPoint() - ladder().scrollPosition(); }
    void mouse(QEvent::Type type, QPoint p, Qt::MouseButton button)
    {
        QWidget *port = ladder().viewport();
        QMouseEvent e(type, QPointF(p), port->mapToGlobal(QPointF(p)), button,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
        QApplication::sendEvent(port, &e);
        m_shots.settle(40);
    }
    void click(QPointF onPicture, Qt::MouseButton button = Qt::LeftButton)
    {
        const QPoint p = inView(onPicture);
        mouse(QEvent::MouseButtonPress, p, button);
        mouse(QEvent::MouseButtonRelease, p, button);
    }
    void doubleClick(QPointF onPicture)
    {
        const QPoint p = inView(onPicture);
        mouse(QEvent::MouseButtonPress, p, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, p, Qt::LeftButton);
        mouse(QEvent::MouseButtonDblClick, p, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, p, Qt::LeftButton);
    }
    // The middle of an element's name (a contact's or coil's tag), of a
    // box's first operand line, of the rung number on the left.
    QPointF nameOf(int rung, int elem) { return {at(rung, elem).HitLeft + at(rung, elem).HitWidth / 2.0, at(rung, elem).HitTop + 2.0}; }
    QPointF elementOf(int rung, int elem)
    {
        return {at(rung, elem).HitLeft + at(rung, elem).HitWidth / 2.0,
                at(rung, elem).HitTop + at(rung, elem).HitHeight / 2.0};
    }
    QPointF rungStart(int rung) { return {10.0, at(rung, 0).HitTop + 4.0}; }

    void palette(const QString &key)
    {
        platform::Toolbar &bar = window().palette().instructionButtons();
        const int index = bar.indexOf(key);
        if (index < 0)
            return m_shots.fail(QStringLiteral("the palette has no button %1 on its tab").arg(key));
        QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.buttonRect(index).center());
        m_shots.settle(100);
    }
    void tab(const QString &caption)
    {
        if (!window().palette().instructionTabs().select(caption))
            m_shots.fail(QStringLiteral("the palette has no tab %1").arg(caption));
        m_shots.settle(100);
    }
    void type(const QString &text, bool enter = true)
    {
        varnholt::OperandEntryBox &box = window().ladderView().operandEditing().box();
        if (!box.isOpen())
            return m_shots.fail(QStringLiteral("no entry box is open to type %1 into").arg(text));
        box.txtLabel->selectAll();
        QTest::keyClicks(box.txtLabel, text);
        if (enter)
            QTest::keyClick(box.txtLabel, Qt::Key_Return);
        m_shots.settle(100);
    }
    // A menu of the menu bar, opened by a click on its title.
    void openMenu(const QString &title)
    {
        QMenuBar *bar = window().menuBar();
        for (QAction *action : bar->actions())
            if (action->text().remove(u'&') == title) {
                QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(action).center());
                m_shots.settle(100);
                return;
            }
        m_shots.fail(QStringLiteral("the menu bar has no menu %1").arg(title));
    }
    // Opens the submenu of the open menu's item whose caption begins with item.
    void openSubmenu(const QString &item)
    {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return m_shots.fail(QStringLiteral("no menu is open to show %1").arg(item));
        for (QAction *action : menu->actions())
            if (plainCaption(action->text()).startsWith(item) && action->menu()) {
                menu->setActiveAction(action);
                QTest::keyClick(menu, Qt::Key_Right);
                m_shots.settle(100);
                return;
            }
        m_shots.fail(QStringLiteral("the menu has no submenu %1").arg(item));
    }
    // Chooses the item of the menu open in front.
    void chooseItem(const QString &item)
    {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return m_shots.fail(QStringLiteral("no menu is open to choose %1").arg(item));
        for (QAction *action : menu->actions())
            if (plainCaption(action->text()).startsWith(item) && action->isEnabled()) {
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
                m_shots.settle(200);
                return;
            }
        m_shots.fail(QStringLiteral("the menu has no item %1 to choose").arg(item));
    }
    void closeMenus()
    {
        while (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
        m_shots.settle(50);
    }

    // Chooses an entry of a drop-down from its open list, as a click does;
    // then the student clicks into the ladder.
    void choose(QComboBox &box, const QString &entry)
    {
        const int index = box.findText(entry);
        if (index < 0)
            return m_shots.fail(QStringLiteral("the drop-down has no entry %1").arg(entry));
        if (!box.view()->isVisible())
            box.showPopup();
        m_shots.settle(50);
        QAbstractItemView *list = box.view();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(index, 0)).center());
        m_shots.settle(100);
        ladder().viewport()->setFocus(Qt::MouseFocusReason);
        m_shots.settle(100);
        // The focus leaving the drop-down starts the run Online asked for;
        // the offscreen display moves no focus between windows.
        if (entry == QLatin1String("Online") && !sim().ScanningIsOn)
            m_program.mode().lostFocus();
        m_shots.settle(100);
    }

    // The part of the ladder's region (in the window) from its top to a
    // little below the END rung, and never less than a few rungs high.
    QRect rungsArea(QRect ladderRegion)
    {
        int endRung = 0;
        while (endRung < 999 && !cell(endRung, 1).startsWith(QLatin1String("END")))
            ++endRung;
        const int endTop = at(endRung, 0).HitTop - ladder().scrollPosition().y();
        const int bottom = ladder().viewport()->mapTo(&window(), QPoint(0, endTop)).y() + 40;
        QRect area = ladderRegion.adjusted(-10, -10, 0, 0);
        area.setBottom(std::clamp(bottom, area.top() + 220, area.bottom()));
        return area;
    }

    QString cell(int rung, int elem)
    {
        const varnholt::LadderState &lad = sim().Routines;
        return lad.LADS.cell(lad.ProgNo, lad.RoutNo, rung, elem);
    }

private:
    Shooter &m_shots;
    varnholt::SimulatorProgram &m_program;
};

} // namespace

QString takeAll(const QString &project, const QString &folder, const Sandbox &sandbox)
{
    if (!QDir().mkpath(folder))
        return QStringLiteral("the folder %1 could not be made").arg(folder);
    const QString copy = QDir(sandbox.projectFolder()).filePath(QFileInfo(project).fileName());
    if (!QFile::copy(project, copy))
        return QStringLiteral("the project %1 could not be copied").arg(project);
    // A text cursor that blinks would stand in one picture and not in the next.
    QApplication::setCursorFlashTime(0);
    Shooter shots(folder);
    varnholt::SimulatorProgram program;
    shots.setWindow(&program.window());
    program.window().resize(kWindowSize);
    if (!program.startUp(copy))
        return QStringLiteral("the simulator did not start");
    shots.settle(500);
    Student student(shots, program);
    frmVarnholt &window = program.window();

    // The project opens Online, as a lab does; Offline to edit.
    program.mode().click(varnholt::ControllerMode::Offline);
    shots.settle(300);
    shots.shoot(QStringLiteral("window"));
    // The ladder's part of the window, down to a little below its END rung.
    const auto ladderArea = [&] { return student.rungsArea(shots.regionOf(window.ladderView().picLadder())); };

    // The palette's tabs.
    student.tab(QStringLiteral("Timer/Counter"));
    shots.shoot(QStringLiteral("palette"), shots.regionOf(window.palette(), 4));
    student.tab(QStringLiteral("Favorites"));

    // The rung menu: a new rung after rung 0.
    shots.expectMenu(QStringLiteral("rungmenu"), {}, QStringLiteral("Add Rung"));
    student.click(student.rungStart(0), Qt::RightButton);

    // With the new rung selected the palette's Branch puts an empty branch
    // of two legs at its start.
    student.click(student.rungStart(1));
    student.palette(QStringLiteral("Branch"));
    shots.shoot(QStringLiteral("branch"), ladderArea());

    // The top leg: the branch's left end selected, Add Ladder Element from
    // its menu, the Bit group opened and XIC clicked.
    student.click(student.elementOf(1, 1));
    shots.expectMenu({}, {}, QStringLiteral("Add Ladder Element"));
    shots.expectModal([&](QDialog &dialog) {
        auto *tree = dialog.findChild<platform::TreeView *>();
        if (!tree)
            return shots.fail(QStringLiteral("Add Ladder Element has no element tree"));
        if (!clickNode(*tree, QStringLiteral("Bit"), true) || !clickNode(*tree, QStringLiteral("XIC"), false))
            return shots.fail(QStringLiteral("Add Ladder Element shows no Bit group with XIC"));
        shots.settle(100);
        shots.shoot(QStringLiteral("addelement"));
        for (QPushButton *b : dialog.findChildren<QPushButton *>())
            if (b->text().remove(u'&') == QLatin1String("OK"))
                QTest::mouseClick(b, Qt::LeftButton);
    });
    student.click(student.elementOf(1, 1), Qt::RightButton);
    if (student.cell(1, 2) != QLatin1String("XIC,?"))
        shots.fail(QStringLiteral("Add Ladder Element did not put XIC on the branch's top leg"));

    // Its operand: a double click on the "?", the tag typed, Enter.
    student.doubleClick(student.nameOf(1, 2));
    student.type(QStringLiteral("Start"), false);
    shots.shoot(QStringLiteral("operand"), ladderArea());
    student.type(QStringLiteral("Start"));

    // The lower leg: its left end selected, XIC from the palette.
    student.click(student.elementOf(1, 3));
    student.palette(QStringLiteral("XIC"));
    student.doubleClick(student.nameOf(1, 4));
    student.type(QStringLiteral("Motor"));
    // After the branch's right end: XIC of the normally closed Stop, then
    // OTE after it.
    student.click(student.elementOf(1, 5));
    student.palette(QStringLiteral("XIC"));
    student.doubleClick(student.nameOf(1, 6));
    student.type(QStringLiteral("Stop"));
    student.click(student.elementOf(1, 6));
    student.palette(QStringLiteral("OTE"));
    student.doubleClick(student.nameOf(1, 7));
    student.type(QStringLiteral("Motor"));
    shots.shoot(QStringLiteral("sealin"), ladderArea());

    // A rung comment from the rung's menu, written in the panel over the
    // ladder and kept with its OK button.
    shots.expectMenu({}, {}, QStringLiteral("Edit Rung Comment"));
    student.click(student.rungStart(1), Qt::RightButton);
    auto *commentPanel = window.findChild<varnholt::RungCommentWidget *>();
    if (!commentPanel || !commentPanel->isVisible())
        return QStringLiteral("Edit Rung Comment opened no comment panel");
    commentPanel->txtRung().setFocus();
    QTest::keyClicks(&commentPanel->txtRung(), QStringLiteral("Start seals the motor in through Motor; Stop breaks it"));
    shots.shoot(QStringLiteral("comment"), ladderArea());
    if (auto *ok = commentPanel->findChild<QToolButton *>(QStringLiteral("cmdRTOK")))
        QTest::mouseClick(ok, Qt::LeftButton);
    shots.settle(100);

    // The Edit menu, opened from the menu bar: Undo takes the last edit back.
    student.openMenu(QStringLiteral("Edit"));
    shots.shoot(QStringLiteral("editmenu"));
    student.closeMenus();

    // The first rung is not needed any more: Delete Rung from its menu.
    shots.expectMenu({}, {}, QStringLiteral("Delete Rung"));
    student.click(student.rungStart(0), Qt::RightButton);

    // The mode drop-down and its three modes.
    QComboBox &modes = window.statusPanel().modeSelector();
    const QRect statusArea = shots.regionOf(window.statusPanel(), 2);
    modes.showPopup();
    shots.settle(100);
    shots.shoot(QStringLiteral("modes"), statusArea);
    student.choose(modes, QStringLiteral("Online"));
    shots.settle(300);
    // Stop is normally closed, 1 until pressed. Start pressed: the seal-in
    // holds the motor once it is let go.
    program.sim().Words.writeInt(shared::WordId::I1, 3);
    shots.settle(400);
    program.sim().Words.writeInt(shared::WordId::I1, 2);
    shots.settle(400);
    shots.shoot(QStringLiteral("online"));

    // Forcing: Force Off from the Stop contact's menu installs a force,
    // which does nothing until the forces are enabled.
    shots.expectMenu(QStringLiteral("forcemenu"), {}, QStringLiteral("Force Off"));
    student.click(student.nameOf(0, 6), Qt::RightButton);
    shots.settle(300);
    shots.shoot(QStringLiteral("forceinstalled"));
    student.openMenu(QStringLiteral("Logic"));
    student.openSubmenu(QStringLiteral("I/O Forcing"));
    shots.shoot(QStringLiteral("forcing"));
    shots.expectBox(QStringLiteral("Enable I/O forces in the controller?"), platform::MsgAnswer::Yes);
    student.chooseItem(QStringLiteral("Enable All I/O Forces"));
    shots.settle(400);
    shots.shoot(QStringLiteral("forced"));

    // Forces off again: Remove All I/O Forces.
    student.openMenu(QStringLiteral("Logic"));
    student.openSubmenu(QStringLiteral("I/O Forcing"));
    shots.expectBox(QStringLiteral("Remove all forces in the controller?"), platform::MsgAnswer::Yes);
    student.chooseItem(QStringLiteral("Remove All I/O Forces"));
    shots.settle(400);

    // Step Mode: each Single Scan runs one pass.
    student.choose(modes, QStringLiteral("Step Mode"));
    shots.settle(300);
    shots.shoot(QStringLiteral("stepmode"), statusArea);
    if (!shots.allShown())
        shots.fail(QStringLiteral("a menu, box or window the course shows did not open"));

    return shots.fault();
}

} // namespace course::screens
