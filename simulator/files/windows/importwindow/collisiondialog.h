#pragma once
// The name-collision windows frmUColl, frmRColl, frmPColl and frmAColl: one
// frame, configured by CollisionFrame, that shows a CollisionContent of
// sim_import (the Property Compare grid, for the tag window the Data Compare
// tree of the import property views, and the Project References grid) and routes the student's clicks to
// CollisionPages. Overwrite and Use Existing close the window with the
// choice; Close and the close box with none. The window writes nothing.

#include "simulator/files/import/collisionmodel.h"
#include "simulator/files/import/detailsopener.h"

#include <QDialog>

#include <memory>
#include <map>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;

namespace platform {
class FlexGrid;
class TabStrip;
} // namespace platform

namespace varnholt {

class Simulator;

namespace importwindow {

class CollisionDialog : public QDialog {
    Q_OBJECT

public:
    // tables: for the tag window's Data Compare tree, which reads them while
    // the window shows.
    CollisionDialog(const TypeTables &tables, const CollisionSubject &subject, const CollisionContent &content,
                    QWidget *owner = nullptr);
    ~CollisionDialog() override;

    // The student's choice once the window closed; nullopt for Close.
    [[nodiscard]] std::optional<ImportOperation> choice() const { return m_choice; }
    [[nodiscard]] const CollisionPages &pages() const { return m_pages; }

    // The handlers, named for the controls they belong to.
    void TabStrip2_Click();
    void cmdHelp_Click();
    void cmdClose_Click();
    void cmdOverwrite_Click();
    void cmdUse_Click();
    void Form_Resize();
    // A grid's LeaveCell and MouseDown (grid 1 the property grid, the last
    // the references grid).
    void grid_LeaveCell(int grid);
    void grid_MouseDown(int grid, int button);

    // The widgets, for tests.
    [[nodiscard]] platform::TabStrip &tabStrip() { return *m_tabs; }
    [[nodiscard]] platform::FlexGrid &propertyGrid() { return *m_propertyGrid; }
    [[nodiscard]] platform::FlexGrid &referencesGrid() { return *m_referencesGrid; }
    [[nodiscard]] platform::FlexGrid *dataGrid() { return m_dataGrid; }
    [[nodiscard]] QWidget &page(int index) { return *m_pageWidgets[std::size_t(index)]; }
    [[nodiscard]] QLabel &referencesLabel() { return *m_referencesLabel; }
    [[nodiscard]] QLabel &operationLabel() { return *m_operation; }
    [[nodiscard]] QLabel *differencesLabel() { return m_differences; }
    [[nodiscard]] QLabel *identicalLabel() { return m_identical; }
    [[nodiscard]] QPushButton &overwriteButton() { return *m_overwrite; }
    [[nodiscard]] QPushButton &useButton() { return *m_use; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *makePage(int index);
    void FillPropertyCompare(const CompareSheet &sheet);
    void FillReferencesGrid(const ReferenceSheet &sheet);
    void showPage();
    [[nodiscard]] platform::FlexGrid *gridOn(int page) const;
    [[nodiscard]] platform::FlexGrid *gridNumber(int grid) const;
    void choose(ImportOperation operation);

    CollisionKind m_kind;
    CollisionPages m_pages;
    std::optional<ImportOperation> m_choice;

    platform::TabStrip *m_tabs = nullptr;
    std::vector<QWidget *> m_pageWidgets;
    platform::FlexGrid *m_propertyGrid = nullptr;
    platform::FlexGrid *m_dataGrid = nullptr;
    platform::FlexGrid *m_referencesGrid = nullptr;
    QLabel *m_referencesLabel = nullptr;
    QLabel *m_differences = nullptr;
    QLabel *m_identical = nullptr;
    QLabel *m_operation = nullptr;
    QPushButton *m_overwrite = nullptr;
    QPushButton *m_use = nullptr;
    QPushButton *m_close = nullptr;
    QPushButton *m_help = nullptr;
    // The words over an import cell of the property grid, by grid row.
    std::map<int, QString> m_importTips;
};

// Fills the window for subject from the open project and shows it modal
// through the dialog provider; what the student chose, nullopt for Close.
// A window that cannot open, and a reference list the tag database could
// not give whole, are told to the student in a box.
[[nodiscard]] std::optional<ImportOperation> runCollision(Simulator &sim, const CollisionSubject &subject,
                                                          QWidget *owner);

// The subject of a details request of a collision kind: the parameter and
// routine windows compare within the request's instruction; a routine may
// be named by its own name ("Logic") or its full name ("Valve_Logic").
[[nodiscard]] CollisionSubject collisionSubject(const DetailsRequest &request);

// Plugs the four collision windows into the import windows' opener.
void plugInCollisionWindows(DetailsOpener &opener, Simulator &sim);

} // namespace importwindow
} // namespace varnholt
