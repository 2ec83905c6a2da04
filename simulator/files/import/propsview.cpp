/*
 * Builds read-only property views for an import's tags, instructions, data types and routines, and
 * passes an operation choice on to the row a view was opened from. Each opening function finds its
 * record first and returns either a filled view or a message in why, not both. ViewBuilder fills
 * the caption, the label and value pairs and, for a tag, the default-value tree. The pairs are
 * texts copied when the view opens, while the tree goes on reading the type tables and needs them
 * to stay alive. The operation methods share operationsRefusal as the one test for a component the
 * project already has.
 */
#include "simulator/files/import/propsview.h"

#include "simulator/tags/typetables/typesizes.h"

namespace varnholt::importprops {

namespace {

// Only the exact lower-case text counts, so an empty field or "True" shows as "No".
bool isTrue(const QString &text) { return text == u"true"; }
QString yesNo(const QString &text) { return isTrue(text) ? QStringLiteral("Yes") : QStringLiteral("No"); }

// The style line is shown for these five types only; a structure such as TIMER gets none, even
// when its row stores a radix.
bool showsStyle(const QString &type)
{
    return type == u"INT" || type == u"SINT" || type == u"DINT" || type == u"BOOL" || type == u"REAL";
}

} // namespace

// Builds the views; the one friend of PropsView.
struct ViewBuilder {
    // Takes the target by value and moves it into the view, so a caller must have finished with
    // its own target by then. Views other than data types keep the default help topic.
    static PropsView make(ViewKind kind, QString caption, OperationTarget target)
    {
        PropsView v;
        v.m_kind = kind;
        v.m_caption = std::move(caption);
        v.m_target = std::move(target);
        if (kind == ViewKind::DataType)
            v.m_helpTopic = kDataTypeHelpTopic;
        return v;
    }
    static void add(PropsView &v, const QString &label, const QString &value) { v.m_general.push_back({label, value}); }
    // The tree is optional in a view; openTagView is the caller that sets it here.
    static void setTree(PropsView &v, PropsTree tree) { v.m_tree.emplace(std::move(tree)); }
};

QString PropsView::formName() const
{
    switch (m_kind) {
    case ViewKind::Tag: return QStringLiteral("frmPProp");
    case ViewKind::Instruction: return QStringLiteral("frmAProp");
    case ViewKind::DataType: return QStringLiteral("frmUProp");
    case ViewKind::Routine: return QStringLiteral("frmRProp");
    }
    // Reached only for a value outside the enumeration, since each listed kind returns above.
    return {};
}

QStringList PropsView::tabs() const
{
    if (m_kind == ViewKind::Tag)
        return {QStringLiteral("General"), QStringLiteral("Data")};
    return {QStringLiteral("General")};
}

QString PropsView::operation() const
{
    // Only Overwrite and Use Existing are reported as they stand. Other texts, an empty one or
    // "Discard" included, read as "Create".
    return operationsRefusal().isEmpty() ? QStringLiteral("Create") : m_target.operation;
}

bool PropsView::operationsEnabled() const
{
    // Three conditions must hold: a kind that can be chosen as a whole, a write function to call,
    // and no refusal. Tags and routines therefore never enable the choice, whatever their target
    // holds.
    return (m_kind == ViewKind::Instruction || m_kind == ViewKind::DataType) && m_target.write
           && operationsRefusal().isEmpty();
}

QString PropsView::operationsRefusal() const
{
    // A row of a component the project already has takes Overwrite or Use
    // Existing; "Create" there would replace the project's component
    // without its collision ever being looked at.
    if (m_target.operation != u"Overwrite" && m_target.operation != u"Use Existing")
        return {};
    // Kinds other than a data type get the instruction wording.
    const QString kind =
        m_kind == ViewKind::DataType ? QStringLiteral("data type") : QStringLiteral("Add-On Instruction");
    return QStringLiteral("The project already has a %1 of this name: its row takes Overwrite or Use Existing, "
                          "in the row or in Collision Details.")
        .arg(kind);
}

bool PropsView::setOperation(const QString &operation)
{
    // The check is repeated at the moment of writing, so a caller that did not ask
    // operationsEnabled first still cannot write to a colliding row or call an empty function.
    if (!operationsEnabled())
        return false;
    // The choice goes out through the function; m_target.operation is not assigned here.
    m_target.write(operation);
    return true;
}

// Both return false, with nothing written, when the choice is disabled.
bool PropsView::create() { return setOperation(QStringLiteral("Create")); }
bool PropsView::discard() { return setOperation(QStringLiteral("Discard")); }

ViewOpening openTagView(const TypeTables &types, const QString &aoi, const QString &name, OperationTarget target)
{
    ViewOpening out;
    const TagSide side = importSide(types, aoi);
    // The tag is searched on the import side only, parameters before local tags, so a project tag
    // of that name does not answer.
    const std::optional<TagItem> tag = findTag(side, name);
    if (!tag) {
        out.why = QStringLiteral("The import of %1 holds no parameter or local tag named \"%2\", so its properties "
                                 "cannot be shown.")
                      .arg(aoi.isEmpty() ? QStringLiteral("this instruction") : aoi, name);
        return out;
    }
    PropsView v = ViewBuilder::make(ViewKind::Tag, QStringLiteral("Tag Properties - ") + name, std::move(target));
    ViewBuilder::add(v, QStringLiteral("Name:"), tag->name);
    ViewBuilder::add(v, QStringLiteral("Description:"), tag->description);
    ViewBuilder::add(v, QStringLiteral("Data Type:"), tag->dataType);
    // The sizes appear as stored, on their own line, and the type line stays the bare type; a tag
    // with an empty size text gets no such line.
    if (!tag->dims.isEmpty())
        ViewBuilder::add(v, QStringLiteral("Dimensions:"), tag->dims);
    if (showsStyle(tag->dataType))
        ViewBuilder::add(v, QStringLiteral("Style:"), tag->radix);
    // Local tags have no required or visible setting, and yesNo would turn their empty texts into
    // a misleading "No".
    if (tag->parameter) {
        ViewBuilder::add(v, QStringLiteral("Usage:"), tag->usage);
        ViewBuilder::add(v, QStringLiteral("Required:"), yesNo(tag->required));
        ViewBuilder::add(v, QStringLiteral("Visible:"), yesNo(tag->visible));
    }
    // The tree gets the same side and name and searches again for itself, so its first row
    // describes the tag listed above it.
    ViewBuilder::setTree(v, PropsTree::importDefaults(types, side, name));
    out.view.emplace(std::move(v));
    return out;
}

ViewOpening openInstructionView(const TypeTables &types, const QString &name, OperationTarget target)
{
    ViewOpening out;
    const AOIDefnTable &t = types.AOIImpDefns;
    // An empty name skips the loop altogether and ends in the message, so it cannot match a row
    // with an empty name.
    for (std::size_t r = 1; !name.isEmpty() && r < t.dataEnd(); ++r) {
        const AOIDefnRow &d = t[r];
        if (d[defnfield::Name] != name)
            continue;
        // Moving target inside the loop is sound only because this pass always returns; a loop
        // that went on would hand an emptied target to the next match.
        PropsView v = ViewBuilder::make(ViewKind::Instruction, QStringLiteral("Add-On Instruction Properties - ") + name,
                                        std::move(target));
        ViewBuilder::add(v, QStringLiteral("Name:"), name);
        ViewBuilder::add(v, QStringLiteral("Description:"), d[defnfield::Description]);
        // The blank is added even when there is no extension, so "1.0" alone is shown with a blank
        // after it.
        ViewBuilder::add(v, QStringLiteral("Revision:"), d[defnfield::Revision] + u' ' + d[defnfield::RevisionExtension]);
        ViewBuilder::add(v, QStringLiteral("Revision Note:"), d[defnfield::RevisionNote]);
        ViewBuilder::add(v, QStringLiteral("Vendor:"), d[defnfield::Vendor]);
        ViewBuilder::add(v, QStringLiteral("Created Date:"), d[defnfield::CreatedDate]);
        ViewBuilder::add(v, QStringLiteral("Created By:"), d[defnfield::CreatedBy]);
        ViewBuilder::add(v, QStringLiteral("Edited Date:"), d[defnfield::EditedDate]);
        ViewBuilder::add(v, QStringLiteral("Edited By:"), d[defnfield::EditedBy]);
        ViewBuilder::add(v, QStringLiteral("Execute Prescan:"), yesNo(d[defnfield::ExecutePrescan]));
        ViewBuilder::add(v, QStringLiteral("Execute Postscan:"), yesNo(d[defnfield::ExecutePostscan]));
        ViewBuilder::add(v, QStringLiteral("Execute Enable In False:"), yesNo(d[defnfield::ExecuteEnableInFalse]));
        ViewBuilder::add(v, QStringLiteral("Software Revision:"), d[defnfield::SoftwareRevision]);
        ViewBuilder::add(v, QStringLiteral("Additional Help Text:"), d[defnfield::HelpText]);
        out.view.emplace(std::move(v));
        return out;
    }
    out.why = QStringLiteral("The import holds no Add-On Instruction named \"%1\", so its properties cannot be "
                             "shown.")
                  .arg(name);
    return out;
}

// Takes the tables as non-const, unlike the other openings, because the sizes are calculated into
// them before they are read.
ViewOpening openDataTypeView(TypeTables &types, int index, OperationTarget target)
{
    ViewOpening out;
    const UDTTable &t = types.UDTImpData;
    // The order of the tests matters: a negative index is caught before the cast, which would turn
    // it into a huge number, and the row is read only once the index is known to be inside the
    // data.
    if (index < 1 || std::size_t(index) >= t.dataEnd() || t[std::size_t(index)][udtfield::Name].isEmpty()) {
        out.why = QStringLiteral("The import holds no such data type, so its properties cannot be shown.");
        return out;
    }
    // Must come before the size is read below, or the view would show whatever the field held
    // earlier. The row reference is also taken only after this call.
    CalcUDTImportDataBytes(types);
    const UDTRow &row = t[std::size_t(index)];
    PropsView v = ViewBuilder::make(ViewKind::DataType, QStringLiteral("Data Type Properties - ") + row[udtfield::Name],
                                    std::move(target));
    ViewBuilder::add(v, QStringLiteral("Name:"), row[udtfield::Name]);
    ViewBuilder::add(v, QStringLiteral("Description:"), row[udtfield::Description]);
    ViewBuilder::add(v, QStringLiteral("Data Type Size (bytes):"), row[udtfield::ByteSize]);
    out.view.emplace(std::move(v));
    return out;
}

ViewOpening openRoutineView(const TypeTables &types, const QString &aoi, const QString &name, OperationTarget target)
{
    ViewOpening out;
    const AOIRoutTable &t = types.AOIImpRouts;
    // Only a routine's first row carries its names: its instruction's, and
    // its full one, the instruction's name, "_" and its own.
    for (std::size_t r = 1; !name.isEmpty() && r < t.dataEnd(); ++r) {
        const AOIRoutRow &row = t[r];
        // Rows with an empty owner are a routine's further rungs and are passed over. An empty aoi
        // accepts routines of any instruction, and the first match in table order wins. For owner
        // "Sample", both "Logic" and "Sample_Logic" find the row named "Sample_Logic".
        const QString &owner = row[routfield::Owner];
        if (owner.isEmpty() || (!aoi.isEmpty() && owner != aoi)
            || (row[routfield::Name] != name && row[routfield::Name] != owner + u'_' + name))
            continue;
        PropsView v = ViewBuilder::make(ViewKind::Routine, QStringLiteral("Routine Properties - ") + name,
                                        std::move(target));
        // Shows the stored full name, while the caption keeps the name as it was asked for, so the
        // two can differ.
        ViewBuilder::add(v, QStringLiteral("Name:"), row[routfield::Name]);
        ViewBuilder::add(v, QStringLiteral("Type:"), QStringLiteral("Ladder Diagram"));
        ViewBuilder::add(v, QStringLiteral("Description:"), row[routfield::Description]);
        // An empty count field is shown as "0" so that the line is never blank.
        ViewBuilder::add(v, QStringLiteral("Number of Rungs:"),
                         row[routfield::RungCount].isEmpty() ? QStringLiteral("0") : row[routfield::RungCount]);
        out.view.emplace(std::move(v));
        return out;
    }
    out.why = QStringLiteral("The import holds no routine named \"%1\", so its properties cannot be shown.").arg(name);
    return out;
}

} // namespace varnholt::importprops
