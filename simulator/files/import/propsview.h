#pragma once
// The property views of an import without their window: the Tag
// Properties view of a parameter or local tag (frmPProp), and the views of
// an Add-On Instruction (frmAProp), a data type (frmUProp) and a routine
// (frmRProp). One model configures the one frame they share: caption,
// tabs, the General rows, the Data tree of the tag view, the help topic,
// which buttons work, and the operation the footer shows.
//
// Every view reads the import tables as they stand when it opens and
// writes none of them; only the data type view has the sizes of the
// import's data types worked out first. Create and Discard write the
// operation into the one row the view was opened for, through the target
// its opener passes, and nowhere else.

#include "simulator/files/import/propstree.h"
#include "platform/dialogs/helptopics.h"
#include "simulator/state/projecttables.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace varnholt::importprops {

enum class ViewKind { Tag, Instruction, DataType, Routine };

// How Create and Discard set the operation of the row a view was opened for.
struct OperationTarget {
    // The row's operation when the view opened: whether Create and Discard
    // are offered hangs on it (the footer reads Create whatever it is).
    QString operation;
    std::function<void(const QString &)> write;
};

struct GeneralRow {
    QString label;
    QString value;
};

inline constexpr int kGeneralRows = 17; // below the heading row
inline const QString kHelpFile = QString(platform::help::kRU5000);
inline const QString kGeneralHelpTopic =
    platform::help::kImportComponentGeneral.page;
inline const QString kDataTypeHelpTopic =
    platform::help::kImportDataTypeProperties.page;

class PropsView {
public:
    [[nodiscard]] ViewKind kind() const { return m_kind; }
    // The window's object name: frmPProp, frmAProp, frmUProp, frmRProp.
    [[nodiscard]] QString formName() const;
    [[nodiscard]] const QString &caption() const { return m_caption; }
    [[nodiscard]] QStringList tabs() const;
    // The General rows in grid order (rows 1 on); the rest stay empty.
    [[nodiscard]] const std::vector<GeneralRow> &general() const { return m_general; }
    [[nodiscard]] const QString &helpTopic() const { return m_helpTopic; }
    // The Data tree; the tag view only.
    [[nodiscard]] PropsTree *tree() { return m_tree ? &*m_tree : nullptr; }
    [[nodiscard]] const PropsTree *tree() const { return m_tree ? &*m_tree : nullptr; }

    // "Current Operation:" reads "Create" in the view of a row of a new
    // component, whatever the row holds (the Operation column of the import
    // window holds that); a row of a component the project has names its
    // own operation, Overwrite or Use Existing, which Create and Discard
    // cannot change from here.
    [[nodiscard]] QString operation() const;
    // Create and Discard work in the instruction and data type views only,
    // and not for a row of a component the project already has (operation
    // Overwrite or Use Existing): operationsRefusal says why, else empty.
    [[nodiscard]] bool operationsEnabled() const;
    [[nodiscard]] QString operationsRefusal() const;
    // Writes "Create" or "Discard" into the target; false when the view
    // offers no operation (nothing is written).
    [[nodiscard]] bool create();
    [[nodiscard]] bool discard();

private:
    friend struct ViewBuilder;
    PropsView() = default;
    [[nodiscard]] bool setOperation(const QString &operation);

    ViewKind m_kind = ViewKind::Tag;
    QString m_caption;
    std::vector<GeneralRow> m_general;
    QString m_helpTopic = kGeneralHelpTopic;
    std::optional<PropsTree> m_tree;
    OperationTarget m_target;
};

// A view, or why none opens (a component the import tables do not hold).
struct ViewOpening {
    std::optional<PropsView> view;
    QString why;
};

// The parameter or local tag name of the imported instruction aoi; the
// view sets no operation.
[[nodiscard]] ViewOpening openTagView(const TypeTables &types, const QString &aoi, const QString &name,
                                      OperationTarget target = {});
// The imported instruction name (AOIImpDefns, exact name).
[[nodiscard]] ViewOpening openInstructionView(const TypeTables &types, const QString &name, OperationTarget target);
// The data type whose header row of UDTImpData is index; works out the
// byte sizes of every data type of the import first.
[[nodiscard]] ViewOpening openDataTypeView(TypeTables &types, int index, OperationTarget target);
// The routine of the imported instruction aoi (any instruction when aoi is
// empty) by its full name, as the routines grid lists it ("Valve_Logic"),
// or by its own ("Logic"): the first row of AOIImpRouts that names it so,
// letter case counting. The Name row shows the full name the table holds.
[[nodiscard]] ViewOpening openRoutineView(const TypeTables &types, const QString &aoi, const QString &name,
                                          OperationTarget target = {});

} // namespace varnholt::importprops
