/*
 * Keeps the state behind an import configuration window and turns it into an ImportPlan. The
 * constructor finds the imported component, then builds the tree, the status, the collision texts
 * and the grids, in that order, since the later steps read what the earlier ones set. After that,
 * clicks move the page and the selected node, and leaving the final name decides the status again
 * through setStatus, which derives the captions, operations and flags of m_view from one value.
 * plan() reads the view and the reference grids back out, and ConfirmNewWarning asks first when a
 * final name meets something the project holds. The tables are only read here; the changes go to
 * the model's own members.
 */
#include "simulator/files/import/importconfig.h"

#include "platform/dialogs/dialogs.h"
#include "simulator/files/import/comparisons.h"
#include "simulator/tags/typetables/namekey.h"

namespace varnholt {

using namespace importcolour;

namespace {

// These two captions also serve as a flag. setStatus stores one of them in m_view.collCaption, and
// the fills, memberDetailsFor and plan() compare against them to learn whether the project holds
// the component, so a button text must not be changed in only one place.
const QString kCollision = QStringLiteral("Collision Details...");
const QString kProperties = QStringLiteral("Properties...");
const QString kCrLf = QStringLiteral("\r\n");

QString crLf(QString text)
{
    // Existing pairs are folded to LF first. Without this step "a\r\nb" would come out as
    // "a\r\r\nb"; with it, text in either form, or a mix of both, ends with one CR LF per line
    // end.
    text.replace(kCrLf, QStringLiteral("\n"));
    text.replace(u'\n', kCrLf);
    return text;
}

// The name as stored of the first row of a table whose key field name
// names (NameKey); empty when none does.
template <typename Table>
QString projectRowName(const Table &table, const QString &name)
{
    // Callers get the stored spelling, not the one they asked with: "valve" gives "Valve" when
    // that is the row. The empty answer doubles as the test for "the project has none".
    const NameKey key(name);
    for (std::size_t i = 1; i < table.size(); ++i)
        if (key.names(table[i][Table::kKeyField]))
            return table[i][Table::kKeyField];
    return QString();
}

// The operation an instruction row of the data type window starts with:
// the page's own, in the pair that fits whether the project holds the
// instruction, naming what OK does with it. OK merges a "Create" row over a
// held instruction (it replaces it) and keeps out a "Use Existing" one the
// project lacks (it drops it), so those read "Overwrite" and "Discard".
QString rowOperation(const QString &pageOperation, bool held)
{
    // With the page on "Create", a held instruction reads "Overwrite" and one the project lacks
    // reads "Create". With the page on "Use Existing", the same two read "Use Existing" and
    // "Discard".
    switch (operationFromText(pageOperation)) {
    case ImportOperation::Create:
    case ImportOperation::Overwrite:
        return held ? QStringLiteral("Overwrite") : QStringLiteral("Create");
    case ImportOperation::UseExisting:
    case ImportOperation::Discard:
        return held ? QStringLiteral("Use Existing") : QStringLiteral("Discard");
    // An unselected page operation fits neither pair, so its text goes to the row as it stands.
    case ImportOperation::Unselected:
        break;
    }
    return pageOperation;
}

// Answers an index where projectRowName answers a name. The search starts at 1, so 0 can only mean
// that no row has the name; callers must test for it before they index the table.
template <typename Table>
std::size_t firstRowNamed(const Table &table, const QString &name)
{
    const NameKey key(name);
    for (std::size_t i = 1; i < table.size(); ++i)
        if (key.names(table[i][Table::kKeyField]))
            return i;
    return 0;
}

// One difference in any of the four makes the pair different. Where the project has no such
// instruction the comparisons answer true, so callers look for the project's row first and don't
// take true as proof that it exists.
bool aoiSame(const TypeTables &t, const AOIPair &pair)
{
    // All four are asked, as the collision windows ask them.
    const bool s = StructSame(t, pair);
    const bool d = DataSame(t, pair);
    const bool e = DescrsSame(t, pair);
    const bool r = RoutsSame(t, pair);
    return s && d && e && r;
}

// Unlike aoiSame, this is false when the project has no such type, because the data type
// comparisons treat a missing side as different. Test for existence first here too, or a new type
// reads as a collision.
bool udtSame(const TypeTables &t, const UDTPair &pair)
{
    const bool s = StructSame(t, pair);
    const bool d = DescrsSame(t, pair);
    const bool r = RadixSame(t, pair);
    return s && d && r;
}

// These six columns take the indexes 0 to 5 in the grids built here: 1 is the import name, 2 the
// operation, 3 the picture, 4 the final name and 5 the ellipsis. A grid's own columns therefore
// begin at 6, which is the number the toggles and the fills write out. A column added here shifts
// all of those.
std::vector<ImportColumn> sharedColumns(std::initializer_list<ImportColumn> own)
{
    std::vector<ImportColumn> columns{
        {QString(), 285, -1},
        {QStringLiteral("Import Name"), 1500, 1},
        {QStringLiteral("Operation"), 1050, -1},
        {QString(), 285, -1},
        {QStringLiteral("Final Name"), 1500, -1},
        {QString(), 285, -1},
    };
    columns.insert(columns.end(), own);
    return columns;
}

// Sets the traits that grids commonly differ in. The remaining ones keep their defaults unless
// setUpGrids changes them afterwards on the returned value.
ImportGridTraits traits(int number, int plainBody, QString menu, QString tip, std::vector<ToggleItem> toggles)
{
    ImportGridTraits t;
    t.number = number;
    t.plainBody = plainBody;
    t.bodyMenu = std::move(menu);
    t.missingTip = std::move(tip);
    t.toggles = std::move(toggles);
    return t;
}

const QString kPropertiesMenu = QStringLiteral("Properties...    Alt+Enter");
const QString kAOIMissing = QStringLiteral("Add-On Instruction does not exist in project.");
const QString kDTMissing = QStringLiteral("Data Type does not exist in project.");

// Both windows use number 3 for this grid, so it lives in m_grids[2] in either of them, and
// fillDataTypeRefsGrid serves both. Only the menu text differs.
ImportGrid dataTypeRefsGrid(const QString &menu)
{
    const ImportGridTraits t = traits(3, kWhite, menu, kDTMissing, {{QStringLiteral("Description"), 6, 1500}});
    return ImportGrid(t, sharedColumns({{QStringLiteral("Description"), 2100, -1}}), kWindow);
}

std::vector<ImportColumn> revisionColumns()
{
    return sharedColumns({{QStringLiteral("Revision"), 1500, 1},
                          {QStringLiteral("Revision Note"), 1500, -1},
                          {QStringLiteral("Description"), 2100, -1}});
}

// Columns 3 and 5 have no caption, so a picture heads them. The fills call this after their early
// returns, and a grid with nothing to list keeps a bare header.
void headerPictures(ImportGrid &grid)
{
    grid.cell(0, 3).picture = ImportPicture::Differences;
    grid.cell(0, 5).picture = ImportPicture::Hand;
}

void ellipsis(ImportGrid &grid, int r)
{
    grid.cell(r, 5).back = kWhite;
    grid.cell(r, 5).picture = ImportPicture::Ellipsis;
}

// The body ends without its spare row, sorted by the key columns.
void finish(ImportGrid &grid, int c1, int c2, int currentCol)
{
    // A fill adds a row after each entry, so the last one is blank: three entries leave a header,
    // three rows and a spare, and the spare goes. With no entries there are two rows, and the
    // blank one stays so that row 1 exists for the selection set below.
    if (grid.Rows() > 2)
        grid.removeLastRow();
    // The sort runs after the spare row is gone, so no blank row is sorted in among the entries.
    grid.sortRows(1, grid.Rows() - 1, c1, c2, false);
    grid.Row = grid.RowSel = 1;
    grid.Col = grid.ColSel = currentCol;
}

// Revision "1.2" with extension "b" gives "v1.2 b".
QString revisionText(const AOIDefnRow &row)
{
    // An empty RevisionExtension leaves the blank: stored files read it so.
    return u'v' + row[defnfield::Revision] + u' ' + row[defnfield::RevisionExtension];
}

// The routine's own name must match exactly, without the instruction's name in front. For the
// three scan routines the definition's field decides between two pictures, and anything but the
// exact text "true" counts as paused: "Prescan" with field 5 at "false" gives PrescanPaused. Other
// names get no picture.
ImportPicture routinePicture(const QString &own, const AOIDefnRow &definition)
{
    struct Mode {
        const char16_t *name;
        int field;
        ImportPicture on;
        ImportPicture paused;
    };
    static const Mode modes[] = {
        {u"Prescan", 5, ImportPicture::Prescan, ImportPicture::PrescanPaused},
        {u"Postscan", 6, ImportPicture::Postscan, ImportPicture::PostscanPaused},
        {u"EnableInFalse", 7, ImportPicture::EnableInFalse, ImportPicture::EnableInFalsePaused},
    };
    if (own == u"Logic")
        return ImportPicture::Ladder;
    for (const Mode &m : modes)
        if (own == QStringView(m.name))
            return definition[std::size_t(m.field)] == u"true" ? m.on : m.paused;
    return ImportPicture::None;
}

} // namespace

// The two tables are function statics, built on first use, so the returned reference stays valid
// after the call.
const ImportKindTable &importKindTable(ComponentKind kind)
{
    static const ImportKindTable aoi{ComponentKind::AddOnInstruction,
                                     QStringLiteral("Configure Add-On Instruction Properties"),
                                     QStringLiteral("Add-On Instructions"),
                                     QStringLiteral("Configure Add-On Instruction References"),
                                     QStringLiteral("Configure Data Type References")};
    static const ImportKindTable udt{ComponentKind::DataType, QStringLiteral("Configure Data Type Properties"),
                                     QStringLiteral("Data Types"),
                                     QStringLiteral("Configure Add-On Instruction References"),
                                     QStringLiteral("Configure Data Type References")};
    return kind == ComponentKind::AddOnInstruction ? aoi : udt;
}

// The import tables are copied as the model is made, and importTablesChanged later compares
// against those copies. Anything that rewrites import rows as part of opening, such as
// StoreLineEnds, has to run before this constructor, or the rewritten fields would count as
// another import.
ImportConfigModel::ImportConfigModel(ComponentKind kind, const TypeTables &tables, QString importedName,
                                     QString fileName, ImportSortState &sort)
    : m_kind(kind), m_tables(tables), m_openedUDTs(tables.UDTImpData), m_openedDefns(tables.AOIImpDefns),
      m_openedPars(tables.AOIImpPars), m_openedTags(tables.AOIImpTags), m_openedRouts(tables.AOIImpRouts),
      m_importedName(std::move(importedName)), m_fileName(std::move(fileName)), m_sort(sort)
{
    const bool aoi = kind == ComponentKind::AddOnInstruction;
    const std::size_t importRow =
        aoi ? firstRowNamed(tables.AOIImpDefns, m_importedName) : firstRowNamed(tables.UDTImpData, m_importedName);
    // Without the imported row there is nothing to configure. m_why says so and the constructor
    // leaves before the tree, the status and the grids are built, so callers must check that the
    // model loaded before using them.
    if (importRow == 0) {
        m_why = (aoi ? QStringLiteral("The file holds no Add-On Instruction named '%1'.")
                     : QStringLiteral("The file holds no data type named '%1'."))
                    .arg(m_importedName);
        return;
    }
    m_loaded = true;
    if (aoi) {
        const AOIDefnRow &d = tables.AOIImpDefns[importRow];
        // Kept in CR LF form because plan() brings the edited text to the same form before
        // comparing. Text that differs only in its line ends is then no edit and does not reach
        // the plan.
        m_description = crLf(d[defnfield::Description]);
        m_revision = revisionText(d);
        m_revisionNote = d[defnfield::RevisionNote];
        m_vendor = d[defnfield::Vendor];
        // Rows with an empty name, such as the spare, are not instructions and stay out of the
        // list of final names.
        for (std::size_t i = 1; i < tables.AOIDefns.size(); ++i)
            if (!tables.AOIDefns[i][defnfield::Name].isEmpty())
                m_finalNames.append(tables.AOIDefns[i][defnfield::Name]);
    } else {
        m_description = crLf(tables.UDTImpData[importRow][udtfield::Description]);
        // Member rows carry no type name, so this skips them and lists each named type row of the
        // project.
        for (std::size_t i = 1; i < tables.UDTData.size(); ++i)
            if (!tables.UDTData[i][udtfield::Name].isEmpty())
                m_finalNames.append(tables.UDTData[i][udtfield::Name]);
    }
    // The final name starts as the imported one. The order of the next calls matters:
    // decideStatusOnLoad sets m_target, which the collision texts read, and the operation and
    // caption that the grid fills copy into their rows.
    m_finalName = m_importedName;
    buildTree();
    decideStatusOnLoad();
    SetCollisionTexts();
    setUpGrids();
    // Editors are made after the fills because each is given its grid and should meet it complete.
    // A grid without a configuration gets none, and refEditors then answers null for it.
    for (int number : gridNumbers())
        if (const RefGridConfig *config = refGridConfig(kind, number))
            m_editors[std::size_t(number - 1)] =
                std::make_unique<RefEditors>(*config, m_grids[std::size_t(number - 1)], tables);
    m_sort.SortOrder = 1;
    ShowComponentPage();
}

// --- tree

void ImportConfigModel::buildTree()
{
    const bool aoi = m_kind == ComponentKind::AddOnInstruction;
    // The instruction window lists the file's other definitions, so it needs
    // two (upper bound 3 with the spare); the data type window lists every
    // definition, so one has a page and its node.
    const bool twoDefinitions = m_tables.AOIImpDefns.size() >= (aoi ? 4u : 3u);
    // For an instruction, a single row after the header is enough to give the node. For a data
    // type, the imported type is itself in the table, so the node needs a second named type;
    // otherwise its page would have nothing to list.
    const bool dataTypes = aoi ? m_tables.UDTImpData.size() >= 2 : !IsSingleDataType();
    // Entry 0 is a placeholder. Nodes count from 1, so 0 can mean "no node" in NodeIndexOfKey and
    // "no parent" for the top-level nodes.
    m_tree.assign(1, ImportTreeNode{});
    const auto add = [this](NodeRole role, QString text, TreePicture picture, int parent) {
        m_tree.push_back(ImportTreeNode{role, std::move(text), picture, parent});
        return int(m_tree.size()) - 1;
    };
    // The root is always node 1 and the component node 2, and the selection set at the end relies
    // on that. A full instruction tree runs Root 1, Component 2, Params 3, Routines 4, References
    // 5, AOIRefs 6, DTRefs 7, Errors 8. A data type with no references has just Root 1, Component
    // 2 and Errors 3.
    const int root = add(NodeRole::Root, importKindTable(m_kind).rootText, TreePicture::Folder, 0);
    add(NodeRole::Component, m_importedName, TreePicture::Component, root);
    if (aoi) {
        add(NodeRole::Params, QStringLiteral("Parameters and Local Tags"), TreePicture::Params, root);
        add(NodeRole::Routines, QStringLiteral("Routines"), TreePicture::Routines, root);
    }
    if (twoDefinitions || dataTypes) {
        const int refs = add(NodeRole::References, QStringLiteral("References"), TreePicture::References, root);
        if (twoDefinitions)
            add(NodeRole::AOIRefs, QStringLiteral("Add-On Instructions"), TreePicture::RefFolder, refs);
        if (dataTypes)
            add(NodeRole::DTRefs, QStringLiteral("Data Types"), TreePicture::RefFolder, refs);
    }
    add(NodeRole::Errors, QStringLiteral("Errors/Warnings"), TreePicture::Errors, 0);
    // Both start on the component node, the page the constructor opens.
    m_selectedNode = 2;
    m_lastPageNode = 2;
}

// Answers 0 when this tree has no node of the role, as for Params in the data type window.
// selectNode then leaves the selection alone instead of pointing at the placeholder.
int ImportConfigModel::NodeIndexOfKey(NodeRole role) const
{
    for (std::size_t i = 1; i < m_tree.size(); ++i)
        if (m_tree[i].role == role)
            return int(i);
    return 0;
}

void ImportConfigModel::selectNode(NodeRole role)
{
    if (const int index = NodeIndexOfKey(role); index != 0)
        m_selectedNode = index;
}

void ImportConfigModel::nodeClick(int index)
{
    if (index < 1 || index >= int(m_tree.size()))
        return;
    const NodeRole role = m_tree[std::size_t(index)].role;
    // These two nodes are folders with no page of their own. A click on one puts the selection
    // back on the last page node that was clicked, and the page shown does not change.
    if (role == NodeRole::Root || role == NodeRole::References) {
        m_selectedNode = m_lastPageNode;
        return;
    }
    // The node is selected by the page function through its role. That works because each role
    // occurs at most once in the tree.
    switch (role) {
    case NodeRole::Params: ShowParamsPage(); break;
    case NodeRole::Routines: ShowRoutinesPage(); break;
    case NodeRole::DTRefs: ShowDataTypeRefsPage(); break;
    case NodeRole::AOIRefs: ShowAOIRefsPage(); break;
    case NodeRole::Errors: ShowErrorsPage(); break;
    default: ShowComponentPage(); break;
    }
    m_lastPageNode = index;
}

// --- pages

QString ImportConfigModel::pageTitle() const
{
    const ImportKindTable &k = importKindTable(m_kind);
    switch (m_page) {
    case ImportPage::Component: return k.componentTitle;
    case ImportPage::Params: return QStringLiteral("Parameters and Local Tags");
    case ImportPage::Routines: return QStringLiteral("Routines");
    case ImportPage::DataTypeRefs: return k.dataTypeRefsTitle;
    case ImportPage::AOIRefs: return k.aoiRefsTitle;
    case ImportPage::Errors: return QStringLiteral("Errors/Warnings");
    }
    return QString();
}

void ImportConfigModel::ShowComponentPage()
{
    // 0 is no grid, so grid(m_currentGrid) gives null on the data type window's component page.
    // The instruction window keeps the number of the grid it showed last, and the Errors page
    // leaves the number alone in both windows.
    if (m_kind == ComponentKind::DataType)
        m_currentGrid = 0;
    m_page = ImportPage::Component;
    selectNode(NodeRole::Component);
}

void ImportConfigModel::ShowParamsPage()
{
    m_currentGrid = 1;
    m_page = ImportPage::Params;
    selectNode(NodeRole::Params);
}

void ImportConfigModel::ShowRoutinesPage()
{
    m_currentGrid = 2;
    m_page = ImportPage::Routines;
    selectNode(NodeRole::Routines);
}

void ImportConfigModel::ShowDataTypeRefsPage()
{
    m_currentGrid = 3;
    m_page = ImportPage::DataTypeRefs;
    selectNode(NodeRole::DTRefs);
}

void ImportConfigModel::ShowAOIRefsPage()
{
    // The same page has a different grid number in each window: 4 for an instruction, 1 for a data
    // type. Code that goes from a number to a page must ask for the kind as well, as showGridPage
    // does.
    m_currentGrid = m_kind == ComponentKind::AddOnInstruction ? 4 : 1;
    m_page = ImportPage::AOIRefs;
    selectNode(NodeRole::AOIRefs);
}

void ImportConfigModel::ShowErrorsPage()
{
    m_page = ImportPage::Errors;
    selectNode(NodeRole::Errors);
}

// Number 1 means parameters in the instruction window but instruction references in the data type
// window. A number the window has no grid for changes nothing.
void ImportConfigModel::showGridPage(int number)
{
    if (m_kind == ComponentKind::AddOnInstruction) {
        switch (number) {
        case 1: ShowParamsPage(); break;
        case 2: ShowRoutinesPage(); break;
        case 3: ShowDataTypeRefsPage(); break;
        case 4: ShowAOIRefsPage(); break;
        default: break;
        }
    } else if (number == 1) {
        ShowAOIRefsPage();
    } else if (number == 3) {
        ShowDataTypeRefsPage();
    }
}

void ImportConfigModel::flagClick()
{
    ShowComponentPage();
    // The test is against the exact text "Ready". After a collision the line holds the longer
    // message, so the first click sets "Ready", the second the search message, and the third
    // "Ready" again.
    m_view.ready = m_view.ready == u"Ready" ? QStringLiteral("The starting point of the search has been reached.")
                                            : QStringLiteral("Ready");
}

// --- status

QString ImportConfigModel::projectNameFor(const QString &name) const
{
    return m_kind == ComponentKind::AddOnInstruction ? projectRowName(m_tables.AOIDefns, name)
                                                     : projectRowName(m_tables.UDTData, name);
}

// The imported side is always named by m_importedName, never by the final name, since that is the
// name its rows carry in the import tables.
bool ImportConfigModel::componentSame(const QString &projectName) const
{
    if (m_kind == ComponentKind::AddOnInstruction)
        return aoiSame(m_tables, AOIPair{m_importedName, projectName});
    return udtSame(m_tables, UDTPair{m_importedName, projectName});
}

void ImportConfigModel::decideStatusOnLoad()
{
    m_target = projectNameFor(m_importedName);
    const bool same = componentSame(m_target.isEmpty() ? m_importedName : m_target);
    // A missing target is tested before the comparison result is used. For an instruction the
    // project lacks, the comparison answers true, and asking it first would show a new instruction
    // as the same.
    if (m_target.isEmpty())
        SetStatusNew();
    else if (same)
        SetStatusSame();
    else {
        SetStatusDifferent();
        // setStatus raises the tree flag for data types only, so an instruction that differs on
        // opening gets it here.
        m_view.treeFlagShown = true;
    }
}

// The one place where a status becomes what the window shows. It also puts the operation back to
// the default of the new status, so an operation chosen earlier is replaced whenever the final
// name is left and the status is decided again.
void ImportConfigModel::setStatus(ComponentStatus status)
{
    const bool aoi = m_kind == ComponentKind::AddOnInstruction;
    const bool exists = status != ComponentStatus::New;
    m_view.status = status;
    // Later code reads this caption as "the project holds it", so it must follow the status
    // without exception.
    m_view.collCaption = exists ? kCollision : kProperties;
    m_view.operations = exists ? QStringList{QStringLiteral("Overwrite"), QStringLiteral("Use Existing")}
                               : QStringList{QStringLiteral("Create"), QStringLiteral("Discard")};
    // The defaults are "Create" for a new component, "Overwrite" for a data type that differs, and
    // "Use Existing" for anything the project holds unchanged and for an instruction that differs.
    // Replacing a held instruction is thus left for the student to choose.
    m_view.operation = !exists ? QStringLiteral("Create")
                       : (status == ComponentStatus::Different && !aoi) ? QStringLiteral("Overwrite")
                                                                          : QStringLiteral("Use Existing");
    // True in just the cases where the default operation above is "Create" or "Overwrite". plan()
    // drops an edited description while this is false.
    m_view.descriptionEnabled = !exists || (status == ComponentStatus::Different && !aoi);
    m_view.flagsShown = status == ComponentStatus::Different;
    m_view.diffPictureShown = status != ComponentStatus::Different;
    m_view.flagButtonsEnabled = status == ComponentStatus::Different;
    m_view.log = QStringLiteral("Preprocessing ") + m_fileName + QStringLiteral(". . .") + kCrLf +
                 QStringLiteral("Preprocessing complete") + kCrLf + kCrLf + QStringLiteral("Configuring. . .");
    if (status == ComponentStatus::Same)
        m_view.log += kCrLf + QStringLiteral("There are no components configured to be created or overwritten. "
                                             "With the current configuration, there will be no changes to the "
                                             "project.      ");
    // The instruction text names m_target, the project's spelling, and the data type text goes
    // through collidingName. m_target must therefore be up to date before any status is set.
    if (status != ComponentStatus::Different)
        m_view.ready = QStringLiteral("Ready");
    else if (aoi)
        m_view.ready = QStringLiteral("Add-on instruction definition '") + m_target +
                       QStringLiteral("' already exists in project. Existing references may be affected.");
    else
        m_view.ready = QStringLiteral("Data type '") + collidingName() +
                       QStringLiteral("' already exists in project and is different. Existing references may be "
                                      "affected.");
    // This only raises the flag. A later New or Same status does not take it down.
    if (status == ComponentStatus::Different && !aoi)
        m_view.treeFlagShown = true;
}

void ImportConfigModel::SetStatusSame() { setStatus(ComponentStatus::Same); }
void ImportConfigModel::SetStatusDifferent() { setStatus(ComponentStatus::Different); }
void ImportConfigModel::SetStatusNew() { setStatus(ComponentStatus::New); }

QString ImportConfigModel::collidingName() const
{
    // The data type window's Final Name may name another project type: OK
    // overwrites that one, so the texts name it.
    if (m_kind == ComponentKind::DataType && !m_target.isEmpty() && NameKey(m_target) != NameKey(m_importedName))
        return m_target;
    // Also reached when the target differs only in letter case: for an imported "pump" that meets
    // the project's "Pump", the texts say "pump". An instruction always gets its imported name
    // here.
    return m_importedName;
}

void ImportConfigModel::SetCollisionTexts()
{
    // The opening quote is put on here and the closing one begins each literal that follows, so
    // both must be changed together. The instruction texts depend only on the imported name and
    // need building once, while the data type texts are built again whenever the final name is
    // left.
    const QString n = u'\'' + collidingName();
    if (m_kind == ComponentKind::AddOnInstruction) {
        m_redFlag = n + QStringLiteral("' already exists in project and is different. Existing references to the "
                                       "instruction type may be affected including:") + kCrLf +
                    QStringLiteral("- logic that calls instruction") + kCrLf +
                    QStringLiteral("- tags of this instruction type") + kCrLf +
                    QStringLiteral("- add-on instructions and user-defined types that reference this instruction "
                                   "type") + kCrLf + kCrLf +
                    QStringLiteral("- To create a new add-on instruction, change Final Name.");
        m_caution = n + QStringLiteral("' already exists in project and is different. Existing references may be "
                                       "affected.") + kCrLf + kCrLf +
                    QStringLiteral("Calls to the add-on instruction may verify with changes applied although "
                                   "calling arguments may not be what is intended.") +
                    QStringLiteral(" Check all calls to instruction to ensure they will execute correctly with "
                                   "updates.") + kCrLf + kCrLf +
                    QStringLiteral("If the data layout is different, data values for tags using this type will be "
                                   "converted if possible and some values may be lost.") +
                    QStringLiteral(" Check any tags using this type to ensure tag data converts as expected.");
    } else {
        m_redFlag = n + QStringLiteral("' already exists in project and has a different data structure. Existing "
                                       "references of this data type may be affected including:") + kCrLf +
                    QStringLiteral("- tags of this data type") + kCrLf +
                    QStringLiteral("- add-on instructions and user-defined data types that reference this data "
                                   "type") + kCrLf + kCrLf +
                    QStringLiteral("- To create a new data type, change Final Name.");
        m_caution = n + QStringLiteral("' already exists in project and is different. Existing tags will be "
                                       "affected.") + kCrLf + kCrLf +
                    QStringLiteral("If the data layout is different, data values for tags using this data type will "
                                   "be converted if possible and some values may be lost.") +
                    QStringLiteral(" Check any tags using this data type to ensure tag data converts as expected.");
    }
}

bool ImportConfigModel::FinalNameExists() const
{
    if (m_kind == ComponentKind::AddOnInstruction) {
        // Exactly as typed, against every definition row: an empty name
        // meets the table's spare row (and its members' rows).
        for (std::size_t i = 1; i < m_tables.AOIDefns.size(); ++i)
            if (m_tables.AOIDefns[i][defnfield::Name] == m_finalName)
                return true;
        return false;
    }
    // Data types meet in any letter case, unlike the instructions above, which must match letter
    // for letter.
    return !projectNameFor(m_finalName).isEmpty();
}

void ImportConfigModel::finalNameLeft(const QString &text)
{
    // Trimmed once here, so the comparisons below and the name that plan() hands on have no blanks
    // around them.
    m_finalName = text.trimmed();
    if (m_kind == ComponentKind::AddOnInstruction) {
        finalInstructionNameLeft();
        return;
    }
    // The status follows the project type the final name names, in any
    // letter case, since OK overwrites that type: the project holds one
    // type per name whatever its case. An empty name names none, so it is
    // new (and OK refuses it by name).
    m_target = projectNameFor(m_finalName);
    // Both the texts and the Ready line take the colliding name from m_target, so the target is
    // looked up first. Importing Pump under the final name Motor makes the project's Motor the
    // target, and Pump is then compared with Motor.
    SetCollisionTexts();
    if (m_target.isEmpty())
        SetStatusNew();
    else if (componentSame(m_target))
        SetStatusSame();
    else
        SetStatusDifferent();
}

void ImportConfigModel::finalInstructionNameLeft()
{
    // Only the name of the instruction the window opened on, letter for
    // letter, keeps the collision: any other name, "VALVE" for the
    // project's "Valve" too, is one the import creates (OK asks about a
    // name another instruction or data type holds in another case).
    // m_target stays that instruction: the grids compare with it.
    if (m_finalName != m_target) {
        // With "Valve" as the target, "Valve2" ends here and becomes new without any comparison.
        SetStatusNew();
        return;
    }
    // From here on the typed name equals m_target, so the status is judged against the same
    // project instruction as on opening. Typing another name and then the old one brings the
    // collision back.
    const bool exists = FinalNameExists();
    const bool treeFlag = m_view.treeFlagShown;
    if (exists && !componentSame(m_target.isEmpty() ? m_importedName : m_target))
        SetStatusDifferent();
    else if (exists)
        SetStatusSame();
    else
        SetStatusNew();
    m_view.treeFlagShown = treeFlag;
}

bool ImportConfigModel::IsSingleDataType() const
{
    // Member rows have no type name, so counting named rows counts types whatever their number of
    // members. A table that names no type also counts as single.
    int count = 0;
    for (std::size_t i = 0; i < m_tables.UDTImpData.size(); ++i)
        if (!m_tables.UDTImpData[i][udtfield::Name].isEmpty())
            ++count;
    return count < 2;
}

// --- grids

ImportGrid *ImportConfigModel::grid(int number)
{
    // Numbers run from 1 to 4 and the array from 0 to 3; anything else gives null. A pointer does
    // not prove the window uses the grid: in the data type window 2 and 4 have storage too but are
    // not set up. gridNumbers() tells which are in use.
    return number >= 1 && number <= 4 ? &m_grids[std::size_t(number - 1)] : nullptr;
}

const ImportGrid *ImportConfigModel::grid(int number) const
{
    return number >= 1 && number <= 4 ? &m_grids[std::size_t(number - 1)] : nullptr;
}

std::vector<int> ImportConfigModel::gridNumbers() const
{
    return m_kind == ComponentKind::AddOnInstruction ? std::vector<int>{1, 2, 3, 4} : std::vector<int>{1, 3};
}

void ImportConfigModel::setUpGrids()
{
    // The fills below read the operation and the caption of m_view, so the status must be decided
    // before this runs. finalNameLeft does not run it again; the rows keep the operations they
    // have.
    if (m_kind == ComponentKind::AddOnInstruction) {
        ImportGridTraits params =
            traits(1, kGrey, kPropertiesMenu, QStringLiteral("Tag does not exist in project."),
                   {{QStringLiteral("Usage"), 6, 750}, {QStringLiteral("Data Type"), 7, 1500},
                    {QStringLiteral("Description"), 8, 1500}});
        params.keepsRowInView = true;
        m_grids[0] = ImportGrid(params,
                                sharedColumns({{QStringLiteral("Usage"), 750, -1},
                                               {QStringLiteral("Data Type"), 1500, -1},
                                               {QStringLiteral("Description"), 2100, -1}}),
                                kButtonShadow);
        m_grids[1] = ImportGrid(traits(2, kGrey, kPropertiesMenu, QStringLiteral("Routine does not exist in project."),
                                       {{QStringLiteral("Type"), 6, 1500}, {QStringLiteral("Description"), 7, 1500}}),
                                sharedColumns({{QStringLiteral("Type"), 1500, -1},
                                               {QStringLiteral("Description"), 2100, -1}}),
                                kButtonShadow);
        m_grids[2] = dataTypeRefsGrid(kPropertiesMenu);
        const ImportGridTraits aoiRefs = traits(4, kWhite, kPropertiesMenu, kAOIMissing,
                                          {{QStringLiteral("Revision"), 6, 750},
                                           {QStringLiteral("Revision Note"), 7, 1500},
                                           {QStringLiteral("Description"), 8, 1500}});
        m_grids[3] = ImportGrid(aoiRefs, revisionColumns(), kWindow);
        fillParamsGrid();
        fillRoutinesGrid();
        fillDataTypeRefsGrid(m_grids[2]);
        fillAOIRefsGrid();
    } else {
        ImportGridTraits refs = traits(1, kGrey, QStringLiteral("Collision Details...        Alt_Enter"), kAOIMissing,
                                       {{QStringLiteral("Revision"), 6, 750},
                                        {QStringLiteral("Revision Note"), 7, 1500},
                                        {QStringLiteral("Description"), 8, 2100}});
        refs.whiteEditColumns = true;
        refs.keepsRowInView = true;
        refs.sortEndsOnRow = false;
        m_grids[0] = ImportGrid(refs, revisionColumns(), kButtonShadow);
        m_grids[2] = dataTypeRefsGrid(QStringLiteral("Properties...       Alt+Enter"));
        fillUDTAOIRefsGrid();
        // The file holds only the imported type: no header pictures.
        const bool onlyImported =
            m_tables.UDTImpData.size() == 2 && NameKey(m_importedName).names(m_tables.UDTImpData[1][udtfield::Name]);
        if (!onlyImported)
            fillDataTypeRefsGrid(m_grids[2]);
    }
}

void ImportConfigModel::fillParamsGrid()
{
    ImportGrid &g = m_grids[0];
    headerPictures(g);
    // Says whether the project holds the instruction, not the single parameter. Each member is
    // looked up separately below.
    const bool exists = m_view.collCaption != kProperties;
    const AOIPair pair{m_importedName, m_target};
    int r = 1;
    // Parameters and local tags share this writer and its row counter, so the tags follow on from
    // the parameters. It fills row r, which must already exist, then adds the blank row the next
    // member will use.
    const auto member = [&](const QString &name, const QString &usage, const QString &type, const QString &descr) {
        g.setTextMatrix(r, 1, name);
        g.setTextMatrix(r, 2, m_view.operation);
        if (exists) {
            m_picB = true;
            // A member the project's definition lacks would compare as the
            // same: it is one the import adds.
            if (!ProjectHasMember(m_tables, pair, name))
                g.cell(r, 3).picture = ImportPicture::NewComponent;
            else if (!ParSame(m_tables, pair, name))
                g.cell(r, 3).picture = ImportPicture::Differences;
        } else {
            g.cell(r, 3).picture = ImportPicture::NewComponent;
        }
        g.setTextMatrix(r, 4, name);
        ellipsis(g, r);
        g.setTextMatrix(r, 6, usage);
        g.setTextMatrix(r, 7, type);
        g.setTextMatrix(r, 8, descr);
        g.addRow();
        ++r;
    };
    // Owners are compared letter for letter, although the definition itself was found in any
    // letter case. m_importedName therefore has to be spelled as the file spells it, or the grid
    // stays empty.
    const QString &owner = m_importedName;
    for (std::size_t i = 1; i < m_tables.AOIImpPars.size(); ++i) {
        const AOIParRow &p = m_tables.AOIImpPars[i];
        if (!p[parfield::Name].isEmpty() && p[parfield::Owner] == owner)
            member(p[parfield::Name], p[parfield::Usage],
                   parameterTypeText(p[parfield::DataType], p[parfield::Dimensions]), p[parfield::Description]);
    }
    // A local tag has no usage of its own, so the column says "Local". Its type takes the
    // dimensions in brackets when it has any: DINT with "10" reads DINT[10], and with no
    // dimensions just DINT. Rows without a name are not tags and are passed over.
    for (std::size_t i = 1; i < m_tables.AOIImpTags.size(); ++i) {
        const AOITagRow &t = m_tables.AOIImpTags[i];
        if (!t[aoitagfield::Name].isEmpty() && t[aoitagfield::Owner] == owner)
            member(t[aoitagfield::Name], QStringLiteral("Local"),
                   t[aoitagfield::Dimensions].isEmpty()
                       ? t[aoitagfield::DataType]
                       : t[aoitagfield::DataType] + u'[' + t[aoitagfield::Dimensions] + u']',
                   t[aoitagfield::Description]);
    }
    finish(g, 1, 8, 1);
}

void ImportConfigModel::fillRoutinesGrid()
{
    ImportGrid &g = m_grids[1];
    if (m_tables.AOIImpRouts.size() <= 1)
        return;
    headerPictures(g);
    const bool exists = m_view.collCaption != kProperties;
    const AOIPair pair{m_importedName, m_target};
    // The index can't be 0 here: the constructor made the same search and left before setting up
    // the grids if it failed.
    const AOIDefnRow &definition = m_tables.AOIImpDefns[firstRowNamed(m_tables.AOIImpDefns, m_importedName)];
    const QString prefix = m_importedName + u'_';
    int r = 1;
    for (std::size_t i = 1; i < m_tables.AOIImpRouts.size(); ++i) {
        const AOIRoutRow &row = m_tables.AOIImpRouts[i];
        if (row[routfield::Name].isEmpty() || row[routfield::Owner] != m_importedName)
            continue;
        // A routine is listed by its full name, the instruction's name, "_"
        // and its own (Valve_Logic), as the import's routine table and the
        // routine windows know it; its picture goes by its own name.
        const QString &full = row[routfield::Name];
        // For the instruction Valve the prefix is "Valve_", six characters, so "Valve_Logic" gives
        // "Logic". A name that lacks the prefix is used whole, and then usually finds no picture.
        const QString own = full.startsWith(prefix) ? full.mid(prefix.size()) : full;
        g.setTextMatrix(r, 1, full);
        g.setTextMatrix(r, 2, m_view.operation);
        if (exists) {
            m_picC = true;
            if (!ProjectHasRoutine(m_tables, pair, row[routfield::Name]))
                g.cell(r, 3).picture = ImportPicture::NewComponent;
            else if (!RoutineSame(m_tables, pair, row[routfield::Name]))
                g.cell(r, 3).picture = ImportPicture::Differences;
        } else {
            g.cell(r, 3).picture = ImportPicture::NewComponent;
        }
        g.setTextMatrix(r, 4, full);
        ellipsis(g, r);
        g.setTextMatrix(r, 6, QStringLiteral("      Ladder Diagram"));
        g.cell(r, 6).picture = routinePicture(own, definition);
        g.setTextMatrix(r, 7, row[routfield::Description]);
        g.addRow();
        ++r;
    }
    finish(g, 0, 2, 0);
}

void ImportConfigModel::fillDataTypeRefsGrid(ImportGrid &g)
{
    if (m_tables.UDTImpData.size() <= 1)
        return;
    headerPictures(g);
    const NameKey imported(m_importedName);
    int r = 1;
    for (std::size_t i = 1; i < m_tables.UDTImpData.size(); ++i) {
        const QString &name = m_tables.UDTImpData[i][udtfield::Name];
        if (name.isEmpty() || imported.names(name))
            continue;
        // Rows 1 to r - 1 are the ones already written. A name that matches one of them in any
        // letter case is not listed again, so for "Pump" and a later "PUMP" the first spelling
        // stays.
        bool listed = false;
        for (int k = 1; k < r; ++k)
            listed = listed || NameKey(name).names(g.TextMatrix(k, 1));
        if (listed)
            continue;
        const bool exists = !projectRowName(m_tables.UDTData, name).isEmpty();
        g.cell(r, 1) = ImportCell{name, ImportPicture::None, kButtonShadow, 0};
        // A held type starts as "Use Existing" whether or not it differs. This grid does not
        // compare; hasClash does that when the import is confirmed.
        g.setTextMatrix(r, 2, exists ? QStringLiteral("Use Existing") : QStringLiteral("Create"));
        g.cell(r, 3).back = kGrey;
        if (exists)
            m_picC = true;
        else
            g.cell(r, 3).picture = ImportPicture::NewComponent;
        g.setTextMatrix(r, 4, name);
        ellipsis(g, r);
        g.setTextMatrix(r, 6, m_tables.UDTImpData[i][udtfield::Description]);
        g.cell(r, 6).back = exists ? kGrey : kWhite;
        g.addRow();
        ++r;
    }
    finish(g, 0, 2, 0);
}

void ImportConfigModel::fillAOIRefsGrid()
{
    ImportGrid &g = m_grids[3];
    const auto &defs = m_tables.AOIImpDefns;
    // Three rows are the header, one definition and the spare. If that definition is the imported
    // instruction there is nothing to refer to, and the header stays bare.
    if (defs.size() <= 1 || (defs.size() == 3 && NameKey(m_importedName).names(defs[1][defnfield::Name])))
        return;
    headerPictures(g);
    const NameKey imported(m_importedName);
    int r = 1;
    for (std::size_t i = 1; i < defs.size(); ++i) {
        const QString &name = defs[i][defnfield::Name];
        if (name.isEmpty() || imported.names(name))
            continue;
        bool listed = false;
        for (int k = 1; k < r; ++k)
            listed = listed || NameKey(name).names(g.TextMatrix(k, 1));
        if (listed)
            continue;
        // The project's own spelling is kept because the comparison below is given both names, the
        // import's and the project's.
        const QString project = projectRowName(m_tables.AOIDefns, name);
        const bool exists = !project.isEmpty();
        g.cell(r, 1) = ImportCell{name, ImportPicture::None, kButtonShadow, 0};
        g.setTextMatrix(r, 2, exists ? QStringLiteral("Use Existing") : QStringLiteral("Create"));
        // For a held instruction, a difference shows only in the cell's colour: window colour when
        // it is the same, grey when it differs. No picture is set in this branch.
        if (exists) {
            m_picC = true;
            // Judged as the data type window judges its instruction rows.
            g.cell(r, 3).back = aoiSame(m_tables, AOIPair{name, project}) ? kWindow : kGrey;
        } else {
            g.cell(r, 3).picture = ImportPicture::NewComponent;
            g.cell(r, 3).back = kWindow;
        }
        g.setTextMatrix(r, 4, name);
        ellipsis(g, r);
        g.cell(r, 6) = ImportCell{revisionText(defs[i]), ImportPicture::None, kGrey, 0};
        g.cell(r, 7) = ImportCell{defs[i][defnfield::RevisionNote], ImportPicture::None, kGrey, 0};
        g.cell(r, 8) = ImportCell{defs[i][defnfield::Description], ImportPicture::None, exists ? kGrey : kWhite, 0};
        g.addRow();
        ++r;
    }
    finish(g, 0, 2, 0);
}

void ImportConfigModel::fillUDTAOIRefsGrid()
{
    ImportGrid &g = m_grids[0];
    const auto &defs = m_tables.AOIImpDefns;
    if (defs.size() <= 1)
        return;
    headerPictures(g);
    // Tells of the imported data type, not of the instruction in the row. Whether the project
    // holds that instruction is looked up by its name when the operation is written.
    const bool exists = m_view.collCaption != kProperties;
    int r = 1;
    // Every definition, the spare excepted, as read: the file's own list.
    for (std::size_t i = 1; i + 1 < defs.size(); ++i) {
        const QString &name = defs[i][defnfield::Name];
        g.setTextMatrix(r, 1, name);
        // The row takes its operation from the page at the moment of filling: a data type that
        // opens on "Overwrite" gives "Overwrite" to held instructions and "Create" to the others.
        g.setTextMatrix(r, 2, rowOperation(m_view.operation, !projectRowName(m_tables.AOIDefns, name).isEmpty()));
        g.cell(r, 3).back = kGrey;
        if (exists) {
            m_picB = true;
            if (!aoiSame(m_tables, AOIPair{name, projectRowName(m_tables.AOIDefns, name)}))
                g.cell(r, 3).picture = ImportPicture::Differences;
        } else {
            g.cell(r, 3).picture = ImportPicture::NewComponent;
        }
        g.setTextMatrix(r, 4, name);
        ellipsis(g, r);
        g.setTextMatrix(r, 6, revisionText(defs[i]));
        g.setTextMatrix(r, 7, defs[i][defnfield::RevisionNote]);
        g.setTextMatrix(r, 8, defs[i][defnfield::Description]);
        g.addRow();
        ++r;
    }
    if (g.Rows() > 2)
        g.removeLastRow();
    g.sortRows(1, g.Rows() - 1, 1, 8, false);
    // The body of this grid is grey. The operation and final name columns are painted white over
    // their whole length, after the spare row is gone.
    g.paint(1, g.Rows() - 1, 2, 2, kWhite, kText1);
    g.paint(1, g.Rows() - 1, 4, 4, kWhite, kText1);
    g.Row = g.RowSel = 1;
    g.Col = g.ColSel = 0;
}

RefEditors *ImportConfigModel::refEditors(int number)
{
    // Null both for a number out of range and for a grid without editors. The model keeps
    // ownership, so the pointer must not be held longer than the model.
    return number >= 1 && number <= 4 ? m_editors[std::size_t(number - 1)].get() : nullptr;
}

// Answers a request only for the parameter and routine grids of the instruction window; the
// reference grids are turned away with nullopt, as are the header and rows past the end. The owner
// is left for the caller to set, and importRow stays 0 because members are found by name within
// the instruction.
std::optional<DetailsRequest> ImportConfigModel::memberDetailsFor(int number, int row, bool menu) const
{
    const ImportGrid *g = grid(number);
    if (m_kind != ComponentKind::AddOnInstruction || (number != 1 && number != 2) || !g || row < 1
        || row >= g->Rows())
        return std::nullopt;
    // The menu always leads to the properties window. Any other way in leads to the collision
    // window when the project holds the instruction.
    const bool collision = !menu && m_view.collCaption == kCollision;
    DetailsRequest request;
    if (number == 1)
        request.kind = collision ? DetailsKind::ParameterCollision : DetailsKind::ParameterProperties;
    else
        request.kind = collision ? DetailsKind::RoutineCollision : DetailsKind::RoutineProperties;
    // The Import Name: the name the file gives the parameter or routine.
    request.importName = g->TextMatrix(row, 1);
    request.operation = g->TextMatrix(row, 2);
    request.instruction = m_importedName;
    // An empty grid still has one blank row, and this keeps it from opening a window on no member.
    if (request.importName.isEmpty())
        return std::nullopt;
    return request;
}

QString ImportConfigModel::noDetailsWhy(bool rowNamesSomething)
{
    if (!rowNamesSomething)
        return QStringLiteral("There are no properties to show: this row names nothing the file imports.");
    return QStringLiteral("The properties of this row cannot be shown: this window has no properties window for it.");
}

void ImportConfigModel::memberDetailsChosen(int number, int row, const DetailsChoice &choice)
{
    ImportGrid *g = grid(number);
    // The order of the tests matters. The choice is checked before it is read, and
    // memberDetailsFor, called here only to check the number and the row, rules out a null grid
    // before the write below.
    if (!choice || !memberDetailsFor(number, row, true) || operationFromText(*choice) == ImportOperation::Unselected)
        return;
    g->setTextMatrix(row, 2, *choice);
}

void ImportConfigModel::DoGrey(int number)
{
    if (ImportGrid *g = grid(number))
        g->DoGrey();
}

void ImportConfigModel::SelectGridRow(int number, int row)
{
    ImportGrid *g = grid(number);
    if (!g)
        return;
    showGridPage(number);
    g->markRow(row);
}

bool ImportConfigModel::importTablesChanged() const
{
    // A data type's size (field 12) is worked out again whenever its
    // properties are shown: that is no other import.
    const auto sameTypes = [](const UDTTable &a, const UDTTable &b) {
        // The sizes are compared first because the loops index the second table with the first
        // one's rows.
        if (a.size() != b.size())
            return false;
        for (std::size_t r = 0; r < a.size(); ++r)
            for (std::size_t f = 0; f < a[r].size(); ++f)
                if (f != 12 && a[r][f] != b[r][f])
                    return false;
        return true;
    };
    // Apart from the size field of data types, a change in any field counts, a description
    // included, and so does an added or removed row.
    return !sameTypes(m_tables.UDTImpData, m_openedUDTs) || m_tables.AOIImpDefns != m_openedDefns
           || m_tables.AOIImpPars != m_openedPars || m_tables.AOIImpTags != m_openedTags
           || m_tables.AOIImpRouts != m_openedRouts;
}

// --- OK

ImportPlan ImportConfigModel::plan() const
{
    ImportPlan p;
    p.component = ImportRow{m_kind, m_importedName, operationFromText(m_view.operation), m_finalName};
    // Taken from the caption, so it follows the final name as it stands now, not the status on
    // opening.
    p.exists = m_view.collCaption == kCollision;
    // The box is editable only for a component to be created or
    // overwritten; the merge takes what the student typed there.
    if (m_view.descriptionEnabled && m_editedDescription && crLf(*m_editedDescription) != m_description)
        p.description = QString(*m_editedDescription).replace(kCrLf, QStringLiteral("\n"));
    const auto rows = [&p, this](const ImportGrid &g, ComponentKind kind) {
        const RefEditors *editors = m_editors[std::size_t(g.traits().number - 1)].get();
        for (int r = 1; r < g.Rows(); ++r) {
            // A grid that listed nothing keeps a blank row, which must not become a reference
            // without a name.
            if (g.TextMatrix(r, 1).isEmpty())
                continue;
            ImportRow row{kind, g.TextMatrix(r, 1), operationFromText(g.TextMatrix(r, 2)), g.TextMatrix(r, 4)};
            // Typed descriptions are kept by import name, which stays the same when the row gets
            // another final name. A row nobody typed in leaves its description unset.
            if (editors)
                if (const auto typed = editors->typedDescriptions().find(row.importName);
                    typed != editors->typedDescriptions().end())
                    row.description = typed->second;
            p.references.push_back(std::move(row));
        }
    };
    // Only the two reference grids go into the plan. The operations shown for parameters and
    // routines stay in their grids.
    if (m_kind == ComponentKind::AddOnInstruction) {
        rows(m_grids[2], ComponentKind::DataType);
        rows(m_grids[3], ComponentKind::AddOnInstruction);
    } else {
        rows(m_grids[0], ComponentKind::AddOnInstruction);
        rows(m_grids[2], ComponentKind::DataType);
    }
    return p;
}

// The two kinds are judged differently. For an instruction, a final name the project already holds
// is a clash, be it a data type or an instruction, and even if the definitions are the same. For a
// data type, the referenced rows and the type itself clash only where they differ from what they
// meet.
bool ImportConfigModel::hasClash() const
{
    const QString f = m_finalName.trimmed();
    if (m_kind == ComponentKind::AddOnInstruction)
        return !f.isEmpty() && (!projectRowName(m_tables.UDTData, f).isEmpty() ||
                                !projectRowName(m_tables.AOIDefns, f).isEmpty());
    // Final names meet the project's names in any letter case, as the merge
    // replaces them: a row named "pump" overwrites the project's Pump.
    const ImportGrid &aoiRefs = m_grids[0];
    for (int r = 1; r < aoiRefs.Rows(); ++r) {
        // The project is searched by the final name in column 4, but the comparison takes the
        // import name in column 1, since the import tables know the row only by that. A row
        // renamed to a name the project lacks is no clash. The row's operation is not looked at,
        // so one set to "Use Existing" counts too.
        const QString project = projectRowName(m_tables.AOIDefns, aoiRefs.TextMatrix(r, 4));
        if (!project.isEmpty() && !aoiSame(m_tables, AOIPair{aoiRefs.TextMatrix(r, 1), project}))
            return true;
    }
    const ImportGrid &udtRefs = m_grids[2];
    for (int r = 1; r < udtRefs.Rows(); ++r) {
        const QString project = projectRowName(m_tables.UDTData, udtRefs.TextMatrix(r, 4));
        if (!project.isEmpty() && !udtSame(m_tables, UDTPair{udtRefs.TextMatrix(r, 1), project}))
            return true;
    }
    // With no final name, only the reference rows above can have clashed.
    if (f.isEmpty())
        return false;
    if (const QString project = projectRowName(m_tables.UDTData, f);
        !project.isEmpty() && !udtSame(m_tables, UDTPair{m_importedName, project}))
        return true;
    // An instruction and a data type can't be compared, so an instruction holding the name is a
    // clash in itself.
    return !projectRowName(m_tables.AOIDefns, f).isEmpty();
}

QString ImportConfigModel::warningText() const
{
    // The data type window ends its first two sentences with a line break.
    const QString end = m_kind == ComponentKind::DataType ? kCrLf : QString();
    return QStringLiteral("The accepted edit caused a new warning with import configuration.") + end +
           QStringLiteral(" The reason for the warning may cause import to fail or not import as expected.") + end +
           QStringLiteral(" To check warning before continuing import, select No.") + kCrLf + kCrLf +
           QStringLiteral("Continue with import?");
}

bool ImportConfigModel::ConfirmNewWarning(QWidget *owner) const
{
    // Without a clash the import goes on unasked.
    if (!hasClash())
        return true;
    platform::MessageBoxRequest box;
    box.text = warningText();
    box.title = QStringLiteral("New Tag");
    box.buttons = platform::MsgButtons::YesNo;
    box.icon = platform::MsgIcon::Exclamation;
    box.owner = owner;
    // Only a plain Yes continues; any other answer keeps the import from going ahead.
    return platform::dialogs().messageBox(box) == platform::MsgAnswer::Yes;
}

} // namespace varnholt
