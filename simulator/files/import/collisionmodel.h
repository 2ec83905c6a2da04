#pragma once
// The four name-collision windows without their widgets: one frame
// configured per kind (data type, routine, tag, Add-On Instruction), its
// filled content, the page shown, Help by page, the row keeping of the
// grids, and what Overwrite and Use Existing hand back.
//
// The opener gives the compared component, the operation its target holds
// now, and receives the student's choice; it writes that choice into the
// one target it opened the window for (a references row, or the imported
// component's own operation). The window writes nothing itself.

#include "simulator/files/import/collisioncompare.h"
#include "platform/dialogs/helptopics.h"
#include "simulator/files/import/collisionrefs.h"
#include "simulator/files/import/importplan.h"
#include "simulator/state/projecttables.h"

#include <QString>

#include <optional>
#include <vector>

namespace varnholt {

enum class CollisionKind { DataType, Routine, Tag, AddOnInstruction };

// What the opener compares.
struct CollisionSubject {
    CollisionKind kind = CollisionKind::DataType;
    // The imported data type or Add-On Instruction, as the import tables
    // name it, and the project's component it meets (empty: the project's
    // component of the imported name).
    QString imported;
    QString project;
    // The routine's full name ("<instruction>_<routine>") of the routine
    // window, the parameter or local tag of the tag window.
    QString member;
    // The operation the target holds when the window opens.
    ImportOperation operation = ImportOperation::UseExisting;
};

// What differs between the four windows.
struct CollisionFrame {
    QString objectName;    // frmUColl, frmRColl, frmPColl, frmAColl
    QString captionPrefix; // the caption before the name
    std::vector<QString> tabs;
    std::vector<QString> helpTopics; // the topic file of each page
    bool choosesOperation = false;   // Overwrite and Use Existing work
    int resizeMargin = 0;            // the grid's width is the page's less this (pixels); 0: no resize
    bool tabFocusesGrid = false;     // a tab click gives the page's grid the focus
    bool resizeFocusesGrid = false;
    bool keepsRows = false;          // a click on a blank row keeps the row
};
[[nodiscard]] const CollisionFrame &collisionFrame(CollisionKind kind);

inline const QString kCollisionHelpFile = QString(platform::help::kRU5000);

// The filled content of a window.
struct CollisionContent {
    QString caption;
    QString referencesLabel; // lblAOIName
    QString operationLabel;  // lblOperation: the target's operation
    CompareSheet properties;
    ReferenceSheet references;
    // The tag window only.
    TagSummary summary;
    QString member;
    QString importValue;
    QString existingValue;
};

struct [[nodiscard]] CollisionOpen {
    bool ok = false;
    QString why; // for the student, when the window cannot open
    CollisionContent content;
};

// Fills a window for subject from the tables and the project's references:
// the data type and instruction windows' PrepareAOI, which the routine and
// tag windows run as they load. The instruction window opens only when both
// the project and the import hold the instruction.
[[nodiscard]] CollisionOpen PrepareAOI(const TypeTables &tables, const CollisionReferences &refs,
                                             const CollisionSubject &subject);

// The state a shown window keeps: its page and the row keeping of its
// grids. One LastRowLeft serves every grid of the window.
class CollisionPages {
public:
    explicit CollisionPages(CollisionKind kind) : m_kind(kind) {}

    [[nodiscard]] const CollisionFrame &frame() const { return collisionFrame(m_kind); }
    // The page shown (0 Property Compare); -1 when none is.
    [[nodiscard]] int page() const { return m_page; }
    // TabStrip2_Click of tab (from 1): that tab's page shows.
    void selectTab(int tab);
    // cmdHelp_Click: the topic ("ru5000/<file>") of the page shown.
    [[nodiscard]] std::optional<QString> helpTopic() const;

    // A grid's current cell was left while on row, whose first cell reads
    // firstCell. A blank row is never kept, so a click that comes back from
    // one to the kept row keeps it still.
    void leaveCell(int row, const QString &firstCell)
    {
        if (!firstCell.isEmpty())
            m_lastRowLeft = row;
    }
    // The mouse went down on row, whose first cell reads firstCell: the row
    // that is then current (the one left last, for a blank row of a window
    // that keeps rows).
    [[nodiscard]] int mouseDownRow(int row, const QString &firstCell) const;
    [[nodiscard]] int LastRowLeft() const { return m_lastRowLeft; }

private:
    CollisionKind m_kind;
    int m_page = 0;
    int m_lastRowLeft = 1;
};

} // namespace varnholt
