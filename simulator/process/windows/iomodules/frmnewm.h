#pragma once
// The "Select Module" window: the module catalog by category and by vendor,
// and the favourites, from which the student picks a module for New Module.
// It draws the lists and routes input; the catalog, the favourites store and
// the hand-over rule are window-free.

#include "simulator/process/windows/iomodules/favorites.h"
#include "simulator/process/windows/iomodules/handover.h"
#include "simulator/process/windows/smalldialogs/catalogfind.h"
#include "simulator/process/windows/smalldialogs/frmfindt.h"

#include "platform/controls/treeview.h"

#include <QDialog>
#include <QPointer>

class QLabel;
class QPushButton;
class QStackedWidget;

namespace platform {
class FlexGrid;
class TabStrip;
} // namespace platform

namespace varnholt {
class Simulator;
} // namespace varnholt

namespace varnholt::iomodules {

// What OK tells on a category or the vendor node.
inline const QString kChooseAModule =
    QStringLiteral("Choose a module in the list (open a category with its arrow), then press OK.");
// What OK tells on the Favorites tab when no favourite is current.
inline const QString kChooseAFavorite = QStringLiteral(
    "Choose a favorite in the list (Add Favorite on the By Category or By Vendor tab adds one), then press OK.");

class frmNewM : public QDialog, public ModuleCatalogLists {
    Q_OBJECT
public:
    // Load: the favourites and both trees. owner is the main window, which
    // also owns New Module and the revision dialog.
    frmNewM(Simulator &sim, const platform::paths::Environment &env, QWidget *owner,
            const platform::paths::FileOps &ops = platform::paths::systemFileOps());
    ~frmNewM() override;

    // The buttons' handlers, callable as the student's clicks.
    void cmdOK_Click();
    void cmdAdd_Click(int tab);
    void cmdRemove_Click();
    void cmdFind_Click();

    // The module the OK button would hand on now; nothing keeps the window open.
    std::optional<ModuleHandOver> pickedModule() const;
    const FavoritesStore &favorites() const { return m_store; }
    CatalogFind &find() { return m_find; }
    frmFindT *findWindow() const { return m_findWindow; }

    // ModuleCatalogLists, for the find and revision dialogs.
    int shownTab() const override;
    int nodeCount(int tree) const override;
    QString nodeText(int tree, int index) const override;
    void expandParentOf(int tree, int index) override;
    void selectNode(int tree, int index) override;
    int favoriteRows() const override;
    QString favoriteCell(int row, int col) const override;
    void selectFavoriteRow(int row) override;
    QString ModForRev() const override { return m_modForRev; }

    platform::TabStrip *SSTab3 = nullptr;
    platform::TreeView *TreeView1 = nullptr;
    platform::TreeView *TreeView2 = nullptr;
    platform::FlexGrid *moduleGrid = nullptr;
    QPushButton *cmdFind = nullptr;
    QPushButton *cmdAdd = nullptr;
    QPushButton *cmdFind2 = nullptr;
    QPushButton *cmdAdd2 = nullptr;
    QPushButton *cmdFind3 = nullptr;
    QPushButton *cmdRemove = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCxl = nullptr;
    QPushButton *cmdHelp = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QWidget *buildTreePage(platform::TreeView *&tree, const QString &titles, QPushButton *&find,
                           QPushButton *&add);
    QWidget *buildFavoritesPage();
    platform::TreeView *tree(int index) const { return index == 0 ? TreeView1 : TreeView2; }
    void LoadCatalog();
    void LoadVendorCatalog();
    void LoadFavorites();
    void fillGrid();
    void showFileError(const QString &what, const QString &error);

    Simulator &m_sim;
    FavoritesStore m_store;
    CatalogFind m_find;
    QPointer<frmFindT> m_findWindow;
    QStackedWidget *m_pages = nullptr;
    QString m_modForRev;
    bool m_hooked = false;
};

// Opens Select Module modeless, owned by owner (the main window), in the
// folder of the current project. The window deletes itself when it closes.
frmNewM &openSelectModule(Simulator &sim, QWidget *owner);

} // namespace varnholt::iomodules
