#pragma once
// The Import Configuration windows without their widgets: one model for
// both kinds, the Add-On Instruction window (frmImpor) and the data type
// window (frmImpUDT), configured by a kind table. It builds the content
// tree, decides the component's status (same, different, new) and the
// texts that go with it, fills the grids, answers node clicks, the flag
// buttons and Escape, and turns the page and the grids into the plan that
// OK applies. The window copies it into widgets and routes events back.
//
// Names from the file are shown as plain text and are never keys of the
// tree: a component may be named "References" or "Routines", so nodes are
// found by their role.

#include "simulator/files/import/importgrid.h"
#include "platform/dialogs/helptopics.h"
#include "simulator/files/import/importplan.h"
#include "simulator/files/import/refeditors.h"
#include "simulator/state/projecttables.h"

#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <vector>

class QWidget;

namespace varnholt {

enum class NodeRole { Root, Component, Params, Routines, References, AOIRefs, DTRefs, Errors };
enum class ImportPage { Component, Params, Routines, DataTypeRefs, AOIRefs, Errors };
enum class ComponentStatus { Same, Different, New };

// The tree pictures of the windows' image list, by role.
enum class TreePicture { Folder = 1, References = 2, Params = 7, RefFolder = 11, Component = 12, Routines = 16, Errors = 17 };

struct ImportTreeNode {
    NodeRole role = NodeRole::Root;
    QString text;
    TreePicture picture = TreePicture::Folder;
    int parent = 0; // index of the parent node, 0 for a root
};

// What differs between the two windows.
struct ImportKindTable {
    ComponentKind kind;
    QString componentTitle; // lblConfig of the component page
    QString rootText;       // the root folder
    QString aoiRefsTitle;
    QString dataTypeRefsTitle;
};
[[nodiscard]] const ImportKindTable &importKindTable(ComponentKind kind);

inline const QString kImportHelpFile = QString(platform::help::kRU5000);
inline const QString kImportHelpTopic =
    platform::help::kImportAddOnInstructionProperties.page;

// The component page in one state, as the status procedures leave it.
struct ComponentPageView {
    ComponentStatus status = ComponentStatus::New;
    QString collCaption;         // cmdColl: "Collision Details..." or "Properties..."
    QStringList operations;      // cmbOperation's two entries
    QString operation;           // its text
    bool descriptionEnabled = false;
    bool flagsShown = false;     // picRedFlag, picCaution, txtRedFlag, txtCaution
    bool diffPictureShown = true; // picDiff2 (picDiffChgd is the opposite)
    bool flagButtonsEnabled = false;
    QString log;                 // txtError
    QString ready;               // lblReady
    bool treeFlagShown = false;  // picA
};

class ImportConfigModel {
public:
    // tables: the project and import tables (read only); importedName: the
    // component the file was exported for; fileName: the file, for the log.
    ImportConfigModel(ComponentKind kind, const TypeTables &tables, QString importedName, QString fileName,
                      ImportSortState &sort);
    // The cell editors hold the grids: the model stays where it was made.
    ImportConfigModel(ImportConfigModel &&) = delete;

    [[nodiscard]] ComponentKind kind() const { return m_kind; }
    [[nodiscard]] const QString &importedName() const { return m_importedName; }
    // False when the file gave no component of the imported name: no
    // window opens, and why() says so.
    [[nodiscard]] bool loaded() const { return m_loaded; }
    [[nodiscard]] const QString &why() const { return m_why; }

    // --- the tree
    [[nodiscard]] const std::vector<ImportTreeNode> &tree() const { return m_tree; }
    // Index (from 1) of the node of that role, 0 when the tree has none.
    [[nodiscard]] int NodeIndexOfKey(NodeRole role) const;
    [[nodiscard]] int selectedNode() const { return m_selectedNode; }
    [[nodiscard]] int LastPageNode() const { return m_lastPageNode; }
    // NodeClick: a folder reselects the last page's node; any other node
    // shows its page.
    void nodeClick(int index);

    // --- pages
    [[nodiscard]] ImportPage page() const { return m_page; }
    [[nodiscard]] int CurrentGrid() const { return m_currentGrid; }
    // The find moves CurrentGrid from grid to grid as it searches.
    void setCurrentGrid(int grid) { m_currentGrid = grid; }
    [[nodiscard]] QString pageTitle() const;
    void ShowComponentPage();
    void ShowParamsPage();
    void ShowRoutinesPage();
    void ShowDataTypeRefsPage();
    void ShowAOIRefsPage();
    void ShowErrorsPage();
    // The page of a grid number (SelectGridRow's step 2).
    void showGridPage(int grid);

    // --- the component page
    [[nodiscard]] const ComponentPageView &componentPage() const { return m_view; }
    [[nodiscard]] QString importText() const { return m_importedName; }
    [[nodiscard]] QString description() const { return m_description; }
    [[nodiscard]] QString revision() const { return m_revision; }
    [[nodiscard]] QString revisionNote() const { return m_revisionNote; }
    [[nodiscard]] QString vendor() const { return m_vendor; }
    [[nodiscard]] const QString &finalName() const { return m_finalName; }
    [[nodiscard]] const QStringList &finalNames() const { return m_finalNames; } // the Final Name box's list
    [[nodiscard]] bool referencesNoteShown() const { return NodeIndexOfKey(NodeRole::References) != 0; }
    [[nodiscard]] const QString &redFlagText() const { return m_redFlag; }
    [[nodiscard]] const QString &cautionText() const { return m_caution; }
    [[nodiscard]] bool paramsMarkShown() const { return m_picB; }
    [[nodiscard]] bool routinesMarkShown() const { return m_picC; }

    void SetStatusSame();
    void SetStatusDifferent();
    void SetStatusNew();
    void SetCollisionTexts();
    // The student left the Final Name box with text: in the data type
    // window the status, the red flag, the caution and the status line
    // follow the project type the final name names (NameKey); in
    // the instruction window only the opened-on instruction's own name,
    // exactly, keeps Same or Different, any other name is New.
    void finalNameLeft(const QString &text);
    // Instruction window: a definition row holds the final name exactly.
    [[nodiscard]] bool FinalNameExists() const;
    void setOperation(const QString &text) { m_view.operation = text; }
    void setDescription(const QString &text) { m_editedDescription = text; }
    [[nodiscard]] bool IsSingleDataType() const;

    // The flag buttons: the component page, and the status line toggles.
    void flagClick();
    // Escape: hides the open cell editors (true when one was open) or asks
    // the window to close (false).
    [[nodiscard]] static bool escapeHidesEditors(bool editorOpen) { return editorOpen; }

    // --- grids, by the window's grid numbers (1 to 4)
    [[nodiscard]] ImportGrid *grid(int number);
    [[nodiscard]] const ImportGrid *grid(int number) const;
    [[nodiscard]] std::vector<int> gridNumbers() const;
    // SelectGridRow: shows the grid's page and marks the row.
    void SelectGridRow(int grid, int row);
    void DoGrey(int grid);
    [[nodiscard]] ImportSortState &sortState() { return m_sort; }
    // The cell editors of a reference grid; null for the other grids.
    [[nodiscard]] RefEditors *refEditors(int grid);
    // The details of a parameter or routine row of the Add-On Instruction
    // window (grids 1 and 2): the ellipsis cell opens the collision window
    // while the component collides, else the properties; the body menu
    // (menu true) always the properties. nullopt for any other grid or row.
    [[nodiscard]] std::optional<DetailsRequest> memberDetailsFor(int grid, int row, bool menu) const;
    // Why the body menu's "Properties..." shows nothing for a row: it names
    // nothing of the import (rowNamesSomething false), or no window shows
    // that kind of details here.
    [[nodiscard]] static QString noDetailsWhy(bool rowNamesSomething);
    // The operation chosen in that window, written into that row only.
    void memberDetailsChosen(int grid, int row, const DetailsChoice &choice);

    // True once the import tables no longer hold what this model was made
    // from: another file was read (or failed to read, emptying them) while
    // the window was open, so its grids and plan describe nothing there.
    [[nodiscard]] bool importTablesChanged() const;

    // --- OK
    // The plan of the page and the reference grids.
    [[nodiscard]] ImportPlan plan() const;
    // The question before a final name that clashes; true when the import
    // may go on. Asks through the dialog provider.
    [[nodiscard]] bool ConfirmNewWarning(QWidget *owner) const;
    // The text of that question.
    [[nodiscard]] QString warningText() const;
    // True when a name of the page or the grids clashes with the project.
    [[nodiscard]] bool hasClash() const;

private:
    void buildTree();
    void decideStatusOnLoad();
    void finalInstructionNameLeft();
    void setStatus(ComponentStatus status);
    void fillParamsGrid();
    void fillRoutinesGrid();
    void fillDataTypeRefsGrid(ImportGrid &grid);
    void fillAOIRefsGrid();
    void fillUDTAOIRefsGrid();
    void setUpGrids();
    [[nodiscard]] bool componentSame(const QString &projectName) const;
    [[nodiscard]] QString projectNameFor(const QString &name) const;
    // The name the collision texts give: the project type the data type
    // window's Final Name names when that is not the imported one.
    [[nodiscard]] QString collidingName() const;
    void selectNode(NodeRole role);

    ComponentKind m_kind;
    const TypeTables &m_tables;
    // The import tables as they stood at the opening (their texts are
    // shared, so the copy is cheap).
    UDTTable m_openedUDTs;
    AOIDefnTable m_openedDefns;
    AOIParTable m_openedPars;
    AOITagTable m_openedTags;
    AOIRoutTable m_openedRouts;
    QString m_importedName;
    QString m_fileName;
    ImportSortState &m_sort;
    bool m_loaded = false;
    QString m_why;

    std::vector<ImportTreeNode> m_tree; // index 0 unused, nodes from 1
    int m_selectedNode = 0;
    int m_lastPageNode = 2;
    ImportPage m_page = ImportPage::Component;
    int m_currentGrid = 0;

    ComponentPageView m_view;
    // The project component the final name names; in the instruction
    // window the one it opened on (empty when the project has none).
    QString m_target;
    QString m_description;
    std::optional<QString> m_editedDescription;
    QString m_revision;
    QString m_revisionNote;
    QString m_vendor;
    QString m_finalName;
    QStringList m_finalNames;
    QString m_redFlag;
    QString m_caution;
    bool m_picB = false;
    bool m_picC = false;
    bool m_loadDifferent = false;

    std::array<ImportGrid, 4> m_grids; // by number - 1; the data type window uses 1 and 3
    std::array<std::unique_ptr<RefEditors>, 4> m_editors; // by number - 1, over m_grids
};

} // namespace varnholt
