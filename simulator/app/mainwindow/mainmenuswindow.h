#pragma once
// The main window's side of the menus in mainmenus.h: builds them on the
// window's menu bar (and the File menu's submenus each time the File menu is
// rebuilt), routes their clicks to MainMenuCommands, opens what it is told
// to open, and holds the I/O map picture laid over the window (picIOMap).

#include "simulator/app/mainwindow/iomap.h"
#include "simulator/app/mainwindow/mainmenus.h"

#include <QObject>
#include <QPointer>

#include <memory>

class QAction;
class QLabel;
class QMenu;
class QMenuBar;

namespace varnholt {

class FeatureTable;
struct FeatureMenuItem;
class GraphWindows;

class MainWindowAccess;
class WorldsMenu;

class MainMenus : public QObject, public MainMenuHost {
    Q_OBJECT
public:
    MainMenus(MainWindowAccess &window, Simulator &sim);
    ~MainMenus() override;

    // The registered commands the items run and the features' items
    // (before buildMenuBar; not owned).
    void setFeatures(FeatureTable &features);
    // Logic, Communications, Tools, I/O Worlds, I/O Map and Help, appended
    // to the window's menu bar.
    void buildMenuBar();
    // New Component, Import Component and Print under the File menu's items
    // 7, 8 and 14 (call after every rebuild of the File menu).
    void attachFileSubmenus(QMenu &fileMenu);
    // The File submenus' items that a project enables.
    void enableProjectItems(bool open);
    // File > Print's Routine and Tags as the submenu opens (printItemsOnOpening).
    void syncPrintItems();
    // The worlds of the I/O Worlds menu (not owned); their start and stop
    // hide the I/O map and light or put out the status panel's I/O lamp.
    void setWorlds(WorldsMenu &worlds);
    // The analysis graph windows File > Print's graph items print.
    void setGraphWindows(GraphWindows &graphs) { m_graphs = &graphs; }

    MainMenuCommands &commands() { return m_commands; }
    // A menu by its name ("mnu_Logic", "menu_FileNewAO"...); null: none.
    QMenu *menu(const QString &name) const;
    QAction *item(const QString &menuName, int index) const;
    QAction *ioMapItem() const { return m_ioMapItem; }
    // The I/O map picture: a click on it hides it.
    QLabel &picIOMap() { return *m_picIOMap; }
    const IOMapOverlay &ioMap() const { return m_ioMap; }
    void hideIOMap();

    // MainMenuHost
    const OrgNode *selectedNode() const override;
    const OrgNode *clickedNode() const override;
    void openSelectedNode() override;
    void showMonitorTags() override;
    void showEditTags() override;
    void showForm(const QString &form) override;
    void showMotionCommands() override;
    void tellNotCarriedOut(const QString &reason) override;
    void showNewProgram() override;
    void showNewRoutine() override;
    void showNewTask() override;
    void showNewTrend() override;
    void showNewDataType() override;
    void showNewAOI() override;
    void showNewModule() override;
    void showNewTag(const NewTagScope &scope) override;
    void goOnline() override;
    bool ladderShown() const override;
    QString latestProgram() const override;
    void toggleIOMap() override;
    void printGraphs(const QString &window) override;
    void printRoutine(const RoutineToPrint &routine) override;
    void print(const OrgRequest &request) override;
    void importComponent(Component kind) override;
    void exportComponent(Component kind, const OrgNode &node) override;

    // The I/O map picture and the I/O panel brought above a tag view.
    void raiseOverlays();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString logicMenuScope() const;
    using Handler = void (MainMenuCommands::*)(int);
    QMenu *addMenu(QWidget &parent, const MenuSpec &spec, Handler handler);
    // A feature's item in its menu, after the item it follows.
    void placeFeatureItem(QMenu &menu, const FeatureMenuItem &item);
    void tellWhyGreyed(QAction &action, const QString &reason);
    // Runs the registered command of id; false when there is none.
    bool runFeatureCommand(const QString &id);
    void syncWorldChecks();
    void clearIOMapRefusal();

    MainWindowAccess &m_window;
    Simulator &m_sim;
    MainMenuCommands m_commands;
    WorldsMenu *m_worlds = nullptr;
    FeatureTable *m_features = nullptr;
    GraphWindows *m_graphs = nullptr;
    QList<QPointer<QMenu>> m_menus;
    QAction *m_ioMapItem = nullptr;
    QLabel *m_picIOMap = nullptr;
    IOMapOverlay m_ioMap;
    QString m_ioMapRefusal; // what the status line says of the last I/O Map that showed nothing
};

} // namespace varnholt
