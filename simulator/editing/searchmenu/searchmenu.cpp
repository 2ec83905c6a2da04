#include "simulator/editing/searchmenu/searchmenu.h"

#include "simulator/state/simulator.h"
#include "simulator/state/views/searchview.h"

#include <QSet>

namespace varnholt {

SearchTarget findDialogTarget(const SearchViews &v)
{
    return v.aoiEtOpen || v.aoiFvOpen || v.etVisible || v.fvVisible ? SearchTarget::Tags : SearchTarget::Routines;
}

SearchTarget searchStepTarget(const SearchViews &v)
{
    if (v.etVisible || v.fvVisible)
        return SearchTarget::Tags;
    if ((v.aoiEtOpen || v.aoiFvOpen) && v.aoiVisible)
        return SearchTarget::Tags;
    return SearchTarget::Routines;
}

namespace {

SearchGoTo tagForm(const QString &tag)
{
    SearchGoTo g;
    g.tagForm = true;
    g.request.PasstxtSet = tag;
    g.request.txtSet = tag;
    g.request.list = {"Cross Reference", "Edit", "Monitor", "Properties", "Tag"};
    g.request.selected = 4;
    return g;
}

} // namespace

std::optional<SearchGoTo> goToStart(const SearchViews &v, const GoToSources &s)
{
    if (v.aoiEtOpen)
        return tagForm(s.aoiEtGridTag.trimmed());
    if (v.aoiFvOpen)
        return tagForm(s.aoiFvGridTag.trimmed());
    if (v.etVisible)
        return tagForm(s.etGridTag.trimmed());
    if (v.fvVisible)
        return tagForm(s.fvGridTag.trimmed());
    if (v.ladderVisible && v.operandTextHighlight)
        return tagForm(s.txtLabel);
    if (v.ladderVisible)
        return SearchGoTo{editor::goToRequest(editor::GoToForm::Routine, s.latestRout, s.rungSel, {}, {}), false};
    return std::nullopt;
}

CrossRefStart crossRefStart(const SearchViews &v, const std::optional<CrossRefNode> &node, const ClickedTags &clicked)
{
    CrossRefStart r;
    if (!node) {
        QString name = v.etVisible || v.fvVisible ? clicked.fv : clicked.aoiFv;
        if (!(v.etVisible || v.fvVisible) && name.isEmpty())
            name = clicked.aoiEt;
        if (!name.isEmpty()) {
            r.ClickedOnName2 = name;
            r.TypeToShow = 0;
        }
        r.show = true;
        return r;
    }
    r.ClickedOnName2 = node->text;
    // The folders, the controller's own nodes and the built-in collections
    // list no uses: the student is told so.
    static const QSet<QString> folders{"Power-Up Handler", "Tasks",          "Program Tags",   "Motion Groups",
                                       "Ungrouped Axes",   "Add-On Instructions", "Parameters and Local Tags",
                                       "Data Types",       "User-Defined",   "Strings",        "STRING",
                                       "Add-On-Defined",   "Predefined",     "Module-Defined", "Trends",
                                       "I/O Configuration"};
    const QString &t = node->text;
    if (t.contains(QLatin1String("Controller ")) || t.contains(QLatin1String("Unscheduled "))
        || t.contains(QLatin1String("5120 Backplane")) || t.contains(QLatin1String("[0] 5120-L60M"))
        || folders.contains(t)) {
        r.refusal = QStringLiteral("Cross Reference has nothing to show for \"%1\": select a module, task, program, "
                                   "routine, data type or Add-On Instruction, or with no node selected a tag's row.")
                        .arg(t);
        return r;
    }
    static const QSet<QString> modules{"[0] 5120-L63",  "[1] 5120-IB16",   "[2] 5120-OB16D",
                                       "[3] 5120-IB16", "[4] 5120-OB16D",  "[5] 5120-IG16/A",
                                       "[6] 5120-OG16/A", "[7] 5120-IF8", "[8] 5120-OF4"};
    switch (node->kind) {
    case OrgKind::Skeleton:
        if (modules.contains(node->text))
            r.TypeToShow = 7;
        break;
    case OrgKind::Task: r.TypeToShow = 6; break;
    case OrgKind::Program:
        r.TypeToShow = 3;
        r.scope = QString();
        break;
    case OrgKind::Routine:
    case OrgKind::AOIRoutine:
        r.TypeToShow = 2;
        r.scope = node->owner;
        break;
    case OrgKind::DataType:
        if (node->parentKey == QLatin1String("User-Defined") || node->parentKey == QLatin1String("Add-On-Defined"))
            r.TypeToShow = 1;
        break;
    case OrgKind::AOI: r.TypeToShow = 5; break;
    default: break;
    }
    // Any other node (a trend, a predefined, module-defined or string type)
    // is cross-referenced by its name as the kind the pane showed last.
    r.show = true;
    return r;
}

std::optional<int> SelectRoutineResult(const QStringList &lines, const QString &latestProg, const QString &latestRout,
                                       int rungSel, const QString &currentInstr)
{
    QString header = latestProg + QStringLiteral(" - ") + latestRout;
    if (latestRout.startsWith(QLatin1String("AOI_"))) {
        // An "AOI_" name without a further underscore has no instruction
        // part: the whole rest stands for both.
        const int last = latestRout.lastIndexOf(QLatin1Char('_'));
        const QString own = latestRout.mid(last + 1);
        const QString aoi = last > 3 ? latestRout.mid(4, last - 4) : own;
        header = aoi + QStringLiteral(" - ") + own;
    }
    int start = -1;
    for (int i = 0; i < lines.size() && start < 0; ++i)
        if (lines[i].contains(header))
            start = i;
    if (start < 0)
        return std::nullopt;
    const QString hit = QStringLiteral("Found:  Rung  ") + QString::number(rungSel) + QStringLiteral(",  ") + currentInstr;
    for (int i = start; i < lines.size(); ++i)
        if (lines[i].contains(hit))
            return i;
    return std::nullopt;
}

std::optional<int> SelectTagResult(const QStringList &lines, const QString &scope, const QString &txtSearch)
{
    const QString text = QStringLiteral("Found:  ") + scope + QStringLiteral(", ") + txtSearch.trimmed();
    std::optional<int> chosen;
    for (int i = 0; i < lines.size(); ++i)
        if (lines[i].contains(text))
            chosen = i; // one selection at a time: the last such line stays selected
    return chosen;
}

SearchRan FindFromSearchBox(Simulator &sim, SearchMenuHost &host, Direction direction)
{
    SearchState &s = sim.Search;
    const QString box = s.History.boxText();
    if (searchStepTarget(host.views()) == SearchTarget::Tags) {
        if (!box.isEmpty())
            s.FindTagText = box;
        if (s.FindTagText.isEmpty())
            s.FindTagText = host.findTagFirstText();
        if (s.FindTagText.isEmpty())
            return SearchRan::None;
        host.FindNextTag(s.FindTagText, direction);
        host.focusSearchBox();
        return SearchRan::Tags;
    }
    if (!box.isEmpty()) {
        s.FindRoutText = box;
        s.History.AddToList(box);
    }
    if (s.FindRoutText.isEmpty())
        s.FindRoutText = host.findRoutFirstText();
    if (s.FindRoutText.isEmpty())
        return SearchRan::None;
    RoutineFindSettings settings;
    settings.findText = s.FindRoutText;
    settings.matchWholeWord = s.RoutMatchWholeWord;
    settings.wrap = s.RoutWrap;
    settings.up = direction == Direction::Up;
    if (settings.up)
        FindPrevRout(sim, host.routineView(), settings);
    else
        FindNextRout(sim, host.routineView(), settings);
    host.focusSearchBox();
    return SearchRan::Routines;
}

namespace {

void selectResult(Simulator &sim, SearchMenuHost &host, SearchRan ran)
{
    const auto lines = host.resultLines();
    if (!lines)
        return;
    std::optional<int> line;
    if (ran == SearchRan::Tags && !sim.Search.FindTagText.isEmpty())
        line = SelectTagResult(*lines, host.scopeText(), host.tagSearchText());
    else if (ran == SearchRan::Routines) {
        const auto &o = sim.Routines.Organizer;
        line = SelectRoutineResult(*lines, o.LatestProg, o.LatestRout, sim.Routines.RungSel, host.currentInstr());
    }
    if (line)
        host.selectResultLine(*line);
}

} // namespace

void mnu_Search(Simulator &sim, SearchMenuHost &host, int index)
{
    if (!host.organizerVisible())
        return;
    switch (index) {
    case 0:
    case 1: host.showFindDialog(findDialogTarget(host.views()), index == 1); break;
    case 2:
        if (const auto start = goToStart(host.views(), host.goToSources()))
            host.showGoTo(*start);
        break;
    case 3: host.showBrowseLogic(); break;
    case 5: {
        const CrossRefStart start = crossRefStart(host.views(), host.selectedNode(), host.clickedTags());
        host.showCrossRef(start);
        if (!start.refusal.isEmpty())
            host.routineView().showStatusText(start.refusal);
        break;
    }
    case 7: FindFromSearchBox(sim, host, Direction::Down); break;
    case 8: FindFromSearchBox(sim, host, Direction::Up); break;
    case 10:
    case 11: selectResult(sim, host, FindFromSearchBox(sim, host, index == 10 ? Direction::Down : Direction::Up)); break;
    default: break;
    }
}

const std::vector<SearchItem> &searchItems()
{
    static const std::vector<SearchItem> items{
        {0, "&Find...", "Ctrl+F"},       {1, "&Replace...", "Ctrl+H"},        {2, "&Go To...", "Ctrl+G"},
        {3, "&Browse Logic...", "Ctrl+L"}, {4, "-", ""},                       {5, "&Cross Reference", "Ctrl+E"},
        {6, "-", ""},                    {7, "Find &Next", "F3"},             {8, "Find &Previous", "Shift+F3"},
        {9, "-", ""},                    {10, "N&ext Result", "F4"},          {11, "Pre&vious Result", "Shift+F4"},
    };
    return items;
}

} // namespace varnholt
