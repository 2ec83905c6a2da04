#include "simulator/tags/values/ioforces.h"

#include "platform/dialogs/dialogs.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/db/lookups.h"
#include "simulator/tags/values/bits.h"
#include "simulator/tags/values/forcemasks.h"
#include "simulator/tags/values/tagtables.h"
#include "simulator/tags/values/forces.h"
#include "simulator/tags/values/ladderhooks.h"
#include "simulator/tags/values/memorywrite.h"
#include "simulator/tags/values/valuetexts.h"
#include "simulator/tags/values/symbols.h"
#include "simulator/tags/values/valueaccess.h"

#include <algorithm>
#include <vector>

namespace varnholt {

using namespace values;

namespace {

// The windows of a simulator that has none attached: nothing is visible.
ForceViewHooks &viewsOf(Simulator &sim)
{
    static ForceViewHooks none;
    return sim.ForceViews ? *sim.ForceViews : none;
}

class BusyPointer {
public:
    explicit BusyPointer(ForceViewHooks &views) : m_views(views) { m_views.setBusy(true); }
    ~BusyPointer() { m_views.setBusy(false); }
    BusyPointer(const BusyPointer &) = delete;
    BusyPointer &operator=(const BusyPointer &) = delete;

private:
    ForceViewHooks &m_views;
};

bool isBitText(const QString &name)
{
    return name.contains(u'.') && numberOfText(afterLast(name, u'.').trimmed()).has_value();
}

// The word of a bit ("Local:2:O.Data.5" -> "Local:2:O.Data"), else the text.
QString wordOf(const QString &name)
{
    return isBitText(name) ? beforeLast(name, u'.') : name;
}

// Channel 0 .. 3 of a text holding ":I.Ch<n>" / ":O.Ch<n>".
std::optional<int> channelIn(const QString &name, QChar direction)
{
    for (int n = 0; n < 4; ++n)
        if (name.contains(QString(u':') + direction + QLatin1String(".Ch") + QString::number(n)))
            return n;
    return std::nullopt;
}

// ---- indicators ------------------------------------------------------------

void startBlink(ForceIndicators &view)
{
    // A running blink keeps its second: a new force does not restart it.
    if (!view.timerForce.isActive())
        view.timerForce.start();
}

void showInstalled(Simulator &sim)
{
    ForceIndicators &view = sim.ForceView;
    view.lblIOForL3 = QStringLiteral("Installed");
    view.txtForce = QStringLiteral("Forces");
    view.picForceONShown = true;
    view.setItem(RemoveItem, true);
    view.setItem(EnableItem, !sim.ForcesEnabled);
    view.setItem(DisableItem, sim.ForcesEnabled);
    if (!sim.ForcesEnabled)
        startBlink(view);
    view.forceGroupShown = true;
    view.notify();
}

void showNoForces(Simulator &sim, bool showControllerGroup)
{
    ForceIndicators &view = sim.ForceView;
    view.timerForce.stop();
    view.lblIOForL2 = QStringLiteral("Disabled");
    view.lblIOForL3 = QStringLiteral("None Installed");
    view.lamp = ForceLamp::Dark;
    view.txtForce = QStringLiteral("No Forces");
    view.picForceONShown = false;
    for (ForceItem item : {EnableItem, DisableItem, RemoveItem})
        view.setItem(item, false);
    if (showControllerGroup)
        view.forceGroupShown = false;
    view.notify();
}

// ---- release ---------------------------------------------------------------

// A released output word or channel gets the value the tag database holds
// for it and is published again. Only a word whose forces were in effect
// is released: while forces are not enabled the image holds the word's own
// value, which during a run is newer than the database's (a value the
// student entered, what the logic wrote), and it stays. The database never takes a forced bit in
// (a write to a forced word stores the value the logic gave it), while the
// image in memory holds the forced bits until something writes the word:
// read from memory, a force would outlive its release for as long as no
// rung writes the word.
void release(Simulator &sim, const QString &word)
{
    QString w = word;
    const TagLookupContext ctx = tagLookupContext(sim);
    const QString value = LookUpValInDB(ctx, w);
    if (value.isEmpty())
        return;
    SetTheVal(sim, w, value);
}

// Every output word with a forced bit and every forced output channel, once
// each, in the order of the table; alias entries act through their base.
void releaseOutputs(Simulator &sim)
{
    std::vector<QString> words;
    for (const ForceEntry &f : sim.Forces.OutputForces) {
        if (!f.Tag.contains(QLatin1String("Local:")))
            continue;
        const QString w = wordOf(f.Tag);
        if (std::find(words.begin(), words.end(), w) == words.end())
            words.push_back(w);
    }
    for (const QString &w : words)
        release(sim, w);
}

void panelGoOnline(Simulator &sim)
{
    ForceViewHooks &views = viewsOf(sim);
    if (!views.ioPanelVisible())
        return;
    sim.GoingOnline = true;
    views.ioPanelGoOnline();
    sim.GoingOnline = false;
}

void panelScanOuts(Simulator &sim)
{
    ForceViewHooks &views = viewsOf(sim);
    if (views.ioPanelVisible() && !sim.ScanningIsOn)
        views.ioPanelScanOuts();
}

void drawLadderIfVisible(Simulator &sim)
{
    if (viewsOf(sim).ladderVisible() && sim.Ladder)
        sim.Ladder->DrawLadder();
}

// Monitor Tags, else Edit Tags (when asked), else the ladder.
void refreshVisibleView(Simulator &sim, bool editTagsToo)
{
    ForceViewHooks &views = viewsOf(sim);
    if (views.monitorVisible())
        views.refreshMonitor();
    else if (editTagsToo && views.editTagsVisible())
        views.refreshEditTags();
    else
        drawLadderIfVisible(sim);
}

bool confirm(const QString &question, QWidget *owner)
{
    platform::MessageBoxRequest box;
    box.text = question;
    box.title = platform::kAppTitle;
    box.buttons = platform::MsgButtons::YesNo;
    box.icon = platform::MsgIcon::Question;
    box.owner = owner;
    box.foreground = true;
    box.offsetX = 100;
    box.offsetY = 80;
    return platform::dialogs().messageBox(box) == platform::MsgAnswer::Yes;
}

// A force step the tag database refused: the tag views would show masks the
// force tables no longer hold.
void tellForceFailure(const platform::db::Status &status, const QString &what)
{
    if (status)
        return;
    platform::MessageBoxRequest box;
    box.text = what + QStringLiteral("\r\n") + status.error;
    box.title = platform::kAppTitle;
    box.icon = platform::MsgIcon::Exclamation;
    platform::dialogs().messageBox(box);
}

// Forced input words whose stored value is no number keep it unmerged.
void tellUnmergedForces(const ForceMerge &merge)
{
    const QString text = merge.unmergedText();
    if (text.isEmpty())
        return;
    platform::MessageBoxRequest box;
    box.text = text;
    box.title = platform::kAppTitle;
    box.icon = platform::MsgIcon::Exclamation;
    platform::dialogs().messageBox(box);
}

// ---- application -----------------------------------------------------------

const std::array<int, 3> kInputWordSlots = {1, 3, 5};

void storeCurrentInputs(Simulator &sim)
{
    for (const ForceEntry &f : std::vector<ForceEntry>(sim.Forces.InputForces)) {
        QString w = wordOf(f.Tag);
        for (int slot : kInputWordSlots)
            if (w == QStringLiteral("Local:%1:I.Data").arg(slot))
                StoreTagValue(sim, w, QString::number(sim.IO.InputWords[std::size_t(slot)]));
        for (int ch = 0; ch < 4; ++ch)
            if (w == QStringLiteral("Local:7:I.Ch%1Data").arg(ch))
                StoreTagValue(sim, w, realText(sim.IO.InputChannels[std::size_t(ch)]));
    }
}

// Applies one table to its image; collects the output points it touched.
void applyTable(Simulator &sim, const std::vector<ForceEntry> &table, QChar direction,
                std::vector<OutputWord> *touched)
{
    const bool input = direction == u'I';
    auto &words = input ? sim.IO.InputWords : sim.IO.OutputWords;
    auto &channels = input ? sim.IO.InputChannels : sim.IO.OutputChannels;
    const QString data = QString(u':') + direction + QLatin1String(".Data");
    for (const ForceEntry &f : table) {
        if (!f.Tag.contains(QLatin1String("Local:")))
            continue;
        if (f.Tag.contains(data)) {
            const auto slot = slotOf(f.Tag, data);
            const auto bit = bitNumberOf(f.Tag);
            if (!slot || !bit)
                continue;
            std::int32_t &word = words[std::size_t(*slot)];
            const auto next = f.Value == QLatin1String("1") ? SetBitInLong(word, *bit) : ClearBitInLong(word, *bit);
            if (!next)
                continue;
            word = *next;
        } else if (const auto ch = channelIn(f.Tag, direction)) {
            // A force value that is no number is left out, not read as 0.
            const auto v = realOfText(f.Value);
            if (!v)
                continue;
            channels[std::size_t(*ch)] = *v;
        } else {
            continue;
        }
        if (touched)
            if (const auto word = outputWordOf(f.Tag);
                word && std::find(touched->begin(), touched->end(), *word) == touched->end())
                touched->push_back(*word);
    }
}

template <typename Test>
bool followAliases(const SymbolTable &symbols, QString &tag, Test test)
{
    cutScopeMark(tag);
    QString name = tag;
    AliasWalk walk(symbols, AliasWalkKind::Base);
    for (;;) {
        if (test(name))
            return true;
        const auto next = walk.next(name);
        if (!next)
            return false;
        name = *next;
    }
}

bool isIOTagOf(const QString &name, QChar direction)
{
    return name.contains(QLatin1String("Local:")) && name.size() >= 9 && name[8] == direction;
}

} // namespace

namespace {

// A whole word of a digital module ("Local:1:I.Data", "Local:2:O.Data").
bool isDigitalWord(const QString &point)
{
    return point.startsWith(QLatin1String("Local:")) && !isBitText(point)
           && (point.endsWith(QLatin1String(":I.Data")) || point.endsWith(QLatin1String(":O.Data")));
}

// Stores a changed force of tagName in the tag database.
void storeForce(Simulator &sim, const QString &tagName, const QString &fm)
{
    if (sim.conn.isOpen())
        tellForceFailure(SetAliasForcesInDB(sim.conn, tagName, fm, effectiveScope(sim.Tags)),
                         QStringLiteral("The force on %1 could not be stored in the tag database.").arg(tagName));
}

// What follows every change of the force tables: the indicators, the forces
// applied when enabled, an output word released when no force of it is left.
void afterForceEntry(Simulator &sim, const QString &tagName, bool changed)
{
    const bool wereEnabled = sim.ForcesEnabled;
    if (AnyForcesInstalled(sim.Forces)) {
        showInstalled(sim);
    } else {
        sim.ForcesEnabled = false;
        showNoForces(sim, true);
    }
    if (sim.ForcesEnabled)
        ApplyIOForces(sim);

    QString tag = tagName;
    if (changed && IsOutputIOTag(sim.Tags.Symbols, tag)) {
        const QString w = wordOf(tagName);
        const bool stillForced = std::any_of(sim.Forces.OutputForces.begin(), sim.Forces.OutputForces.end(),
                                             [&](const ForceEntry &f) { return wordOf(f.Tag) == w; });
        if (!stillForced && wereEnabled)
            release(sim, w);
    }
    // A force entered while the scan is stopped reaches the worlds now; the
    // panel shows it as they get it.
    panelScanOuts(sim);
    drawLadderIfVisible(sim);
}

// A mask typed for a whole word: the scan forces bits, so each mask character
// becomes the force of its bit ("1" on, "0" off, "." none), and the word's
// stored mask, rolled up from its bits, shows what was typed.
EnteredForce enterWordMask(Simulator &sim, const QString &word, const QString &fm)
{
    const QString mask = FormatForceMask(fm);
    QString chars = mask;
    chars.remove(QStringLiteral("2#")).remove(u'_');
    bool changed = false;
    for (int bit = 0; bit < 32; ++bit) {
        const QChar c = chars.isEmpty() ? QChar(u'.') : chars.at(31 - bit);
        QString bitTag = word + u'.' + QString::number(bit);
        const QString bitFm = c == u'.' ? QString() : QString(c);
        if (UpdateForceTables(sim.Forces, sim.Tags.Symbols, bitTag, bitFm)) {
            changed = true;
            storeForce(sim, bitTag, bitFm);
        }
    }
    afterForceEntry(sim, word, changed);
    return {word, mask};
}

} // namespace

EnteredForce EnterForce(Simulator &sim, const QString &tagIn, const QString &fmIn)
{
    QString tagName = tagIn;
    QString fm = fmIn;
    cutScopeMark(tagName);
    if (fm == QLatin1String(".") || fm == QLatin1String(" "))
        fm.clear();
    // The bit check is made on the point the text stands for, so a text typed
    // into an alias row's mask cell cannot install a bit force other than
    // "1" or "0".
    QString point = tagName;
    const bool resolved = ForcePointOf(sim.Tags.Symbols, point);
    if (resolved && isDigitalWord(point))
        return enterWordMask(sim, point, fm);
    if ((isBitText(tagName) || (resolved && isBitText(point))) && fm != QLatin1String("1") && fm != QLatin1String("0"))
        fm.clear();

    const bool changed = UpdateForceTables(sim.Forces, sim.Tags.Symbols, tagName, fm);
    // The database shows only forces the tables hold: a name that forced
    // nothing leaves every mask as it was.
    if (changed)
        storeForce(sim, tagName, fm);
    afterForceEntry(sim, tagName, changed);
    return {tagName, fm};
}

void ApplyIOForces(Simulator &sim)
{
    ForceViewHooks &views = viewsOf(sim);
    BusyPointer busy(views);
    storeCurrentInputs(sim);
    applyTable(sim, sim.Forces.InputForces, u'I', nullptr);
    std::vector<OutputWord> touched;
    applyTable(sim, sim.Forces.OutputForces, u'O', &touched);
    for (OutputWord word : touched)
        PublishOutput(sim, word);
    if (sim.conn.isOpen()) {
        const ForceMerge merge = EnableDINTForcesFromDB(sim);
        tellForceFailure(merge.status, QStringLiteral("The forces in the tag database could not be applied."));
        tellUnmergedForces(merge);
    }
    refreshVisibleView(sim, true);
}

void RemoveIOForces(Simulator &sim, ForceRemoval why)
{
    BusyPointer busy(viewsOf(sim));
    const bool wereEnabled = sim.ForcesEnabled;
    sim.ForcesEnabled = false;
    if (why == ForceRemoval::Command && wereEnabled)
        releaseOutputs(sim);
    if (sim.conn.isOpen())
        tellForceFailure(RemoveAllForces(sim.conn), QStringLiteral("The forces could not be removed from the tag database."));
    sim.Forces.InputForces.clear();
    sim.Forces.OutputForces.clear();
    showNoForces(sim, false);
    panelGoOnline(sim);
    panelScanOuts(sim);
}

bool EnableAllIOForces(Simulator &sim, QWidget *owner)
{
    if (!confirm(QStringLiteral("Enable I/O forces in the controller?"), owner))
        return false;
    sim.ForcesEnabled = true;
    ForceIndicators &view = sim.ForceView;
    view.picForceONShown = true;
    view.txtForce = QStringLiteral("Forces");
    view.lblIOForL2 = QStringLiteral("Enabled");
    view.timerForce.stop();
    view.lamp = ForceLamp::Lit;
    view.setItem(EnableItem, false);
    view.setItem(DisableItem, true);
    view.setItem(RemoveItem, true);
    view.notify();
    ApplyIOForces(sim);
    panelScanOuts(sim);
    return true;
}

bool DisableAllIOForces(Simulator &sim, QWidget *owner)
{
    if (!confirm(QStringLiteral("Disable I/O forces in the controller?"), owner))
        return false;
    BusyPointer busy(viewsOf(sim));
    const bool wereEnabled = sim.ForcesEnabled;
    sim.ForcesEnabled = false;
    ForceIndicators &view = sim.ForceView;
    view.picForceONShown = false;
    view.lblIOForL2 = QStringLiteral("Disabled");
    view.lamp = ForceLamp::Lit;
    startBlink(view);
    view.setItem(EnableItem, true);
    view.setItem(DisableItem, false);
    view.setItem(RemoveItem, true);
    view.notify();
    if (wereEnabled)
        releaseOutputs(sim);
    panelGoOnline(sim);
    panelScanOuts(sim);
    refreshVisibleView(sim, false);
    return true;
}

bool RemoveAllIOForces(Simulator &sim, QWidget *owner)
{
    if (!confirm(QStringLiteral("Remove all forces in the controller?"), owner))
        return false;
    RemoveIOForces(sim);
    refreshVisibleView(sim, true);
    return true;
}

bool RunForceMenuItem(Simulator &sim, int index, QWidget *owner)
{
    switch (index) {
    case EnableItem:
        return EnableAllIOForces(sim, owner);
    case DisableItem:
        return DisableAllIOForces(sim, owner);
    case RemoveItem:
        return RemoveAllIOForces(sim, owner);
    default:
        return false;
    }
}

bool ForceIndicatorClicked(Simulator &sim, bool leftButton)
{
    if (!leftButton || !sim.ProjectLoaded)
        return false;
    sim.ForceView.forceGroupShown = true;
    sim.ForceView.notify();
    return true;
}

bool IsOutputIOTag(const SymbolTable &symbols, QString &tag)
{
    return followAliases(symbols, tag, [](const QString &n) { return isIOTagOf(n, u'O'); });
}

bool IsInputIOTag(const SymbolTable &symbols, QString &tag)
{
    return followAliases(symbols, tag, [](const QString &n) { return isIOTagOf(n, u'I'); });
}

bool IsIOBitTag(const SymbolTable &symbols, QString &tag)
{
    return followAliases(symbols, tag, [](const QString &n) {
        return n.startsWith(QLatin1String("Local:")) && hasNumericLastPart(n);
    });
}

} // namespace varnholt
