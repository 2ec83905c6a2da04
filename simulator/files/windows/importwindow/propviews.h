#pragma once
// The property views of an import: one frame for the Tag Properties view
// (frmPProp, tabs General and Data), the Add-On Instruction view
// (frmAProp), the data type view (frmUProp) and the routine view
// (frmRProp), configured by an importprops::PropsView; and TagTreeGrid,
// the default-value tree of a parameter or local tag in a grid, with one
// value column (the Data tab) or two (the Data Compare tab of the tag
// collision window).
//
// The window only draws and routes: the rows, the tree and what Create
// and Discard write come from the model.

#include "platform/controls/flexgrid.h"
#include "simulator/files/import/detailsopener.h"
#include "simulator/files/import/propsview.h"

#include <QDialog>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QWidget;

namespace platform {
class TabStrip;
}

namespace varnholt::importwindow {

// A PropsTree shown in a grid: header row "Name", "Import Default" and,
// in a two-value tree, "Existing Default", then hidden columns for the row
// code, the data type and the style. A left press on a row's picture and
// the click that follows open or close the row; a refused opening is told
// through the dialog provider.
class TagTreeGrid : public platform::FlexGrid {
    Q_OBJECT

public:
    TagTreeGrid(importprops::PropsTree tree, QWidget *parent = nullptr);

    // The Data Compare tree of the tag name: the import's instruction
    // importAoi beside the project's existingAoi.
    [[nodiscard]] static TagTreeGrid *compare(const TypeTables &types, const QString &importAoi,
                                              const QString &existingAoi, const QString &name,
                                              QWidget *parent = nullptr);

    [[nodiscard]] const importprops::PropsTree &tree() const { return m_tree; }
    // Hidden columns of the rows.
    [[nodiscard]] int codeColumn() const { return 1 + m_tree.valueColumns(); }
    [[nodiscard]] int typeColumn() const { return codeColumn() + 1; }
    [[nodiscard]] int styleColumn() const { return codeColumn() + 2; }

    void MSFlexGrid2_MouseDown(int button, int shift, int x, int y);
    void MSFlexGrid2_Click();

private:
    void setUp();
    void showRow(int gridRow);

    importprops::PropsTree m_tree;
};

class PropViewWindow : public QDialog {
    Q_OBJECT

public:
    PropViewWindow(importprops::PropsView view, QWidget *owner = nullptr);

    [[nodiscard]] const importprops::PropsView &view() const { return m_view; }

    void TabStrip2_Click();
    void cmdCreate_Click();
    void cmdDiscard_Click();
    void cmdClose_Click();
    void cmdHelp_Click();

    [[nodiscard]] platform::TabStrip &tabStrip() { return *m_tabs; }
    [[nodiscard]] platform::FlexGrid &generalGrid() { return *m_general; }
    // The Data tab's tree; null in the views without one.
    [[nodiscard]] TagTreeGrid *dataGrid() { return m_data; }
    [[nodiscard]] QWidget *page(int index) { return m_pages[index]; }
    [[nodiscard]] QLabel &operationLabel() { return *m_operation; }
    [[nodiscard]] QPushButton &createButton() { return *m_create; }
    [[nodiscard]] QPushButton &discardButton() { return *m_discard; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void build();
    void layOut();
    void fillGeneral();

    importprops::PropsView m_view;
    platform::TabStrip *m_tabs = nullptr;
    QWidget *m_pages[2] = {};
    platform::FlexGrid *m_general = nullptr;
    TagTreeGrid *m_data = nullptr;
    QLabel *m_current = nullptr;
    QLabel *m_operation = nullptr;
    QPushButton *m_create = nullptr;
    QPushButton *m_discard = nullptr;
    QPushButton *m_close = nullptr;
    QPushButton *m_help = nullptr;
};

// Shows the view of an opening modally over owner through the dialog
// provider, or, when none opened, tells the student why. With wheelHook
// the view takes the mouse wheel while it shows.
void showPropsView(importprops::ViewOpening opening, QWidget *owner, bool wheelHook = false);
// The same without a modal loop: the view stays above owner while owner
// takes the student's clicks, and closes itself (Create, Discard, Close)
// or when owner closes it. A view of the same kind still open over owner
// gives way to it, as there is one such window. Null when none opened.
PropViewWindow *showPropsViewModeless(importprops::ViewOpening opening, QWidget *owner, bool wheelHook = false);

// Plugs the four property views into the import windows' opener: each
// shows its view modally over the request's owner and gives back what
// Create or Discard chose (nullopt for Close), which the import window
// writes into the one row that asked; a modeless request's view hands its
// choice to the request's chosenLater instead. A parameter, local tag or routine
// is looked up within the request's instruction only. wheelHook tells, at
// each opening, whether the view takes the mouse wheel (unset: never).
void plugInPropertyViews(DetailsOpener &opener, TypeTables &types, std::function<bool()> wheelHook = {});

} // namespace varnholt::importwindow
