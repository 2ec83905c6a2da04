/*
 * Turns what the student types or picks in the Go To dialog into plain answers: a rung number, a
 * row index, a destination, the dialog's texts, or a sentence to show when there is none. No
 * function keeps anything between calls. Each "why not" message function first asks the function
 * that decides, so a message is empty exactly when there is a result. List entries are recognised
 * by text and, for nearly all, position together, because the same word leads elsewhere in another
 * place. The name rules split an "AOI_" routine name, and routineMember uses the instruction half
 * to search the simulator's type tables.
 */
#include "simulator/editing/crossref/gotorung.h"

#include "platform/text/numbertext.h"

#include <algorithm>

namespace varnholt::crossref {

RungEntry goToRung(const QString &text, int lastRung)
{
    const QString t = text.trimmed();
    if (t.compare(u"End", Qt::CaseInsensitive) == 0)
        return {lastRung, {}};
    const std::optional<double> number = platform::text::readPlainNumber(t);
    if (!number)
        return {0, {}}; // any other text: the first rung
    // Rounding comes before the tests below, so 2.5 goes to rung 2 and 3.5 to rung 4, -0.6 becomes
    // -1 and means the last rung, and with lastRung 7 an entry of 7.5 becomes 8 and is refused.
    const double n = platform::text::roundHalfEven(*number);
    if (n == -1)
        return {lastRung, {}};
    // The range is tested while n is still a double, so a huge number never reaches the conversion
    // to int, which would be undefined for it.
    if (n >= 0 && n <= lastRung)
        return {int(n), {}};
    // A number of no rung of the routine would select nothing.
    return {std::nullopt,
            QStringLiteral("Enter a rung number from 0 to %1 or the word 'End'.").arg(std::max(lastRung, 0))};
}

int prefixMatch(const QStringList &rows, const QString &name)
{
    const QString n = name.trimmed();
    if (n.isEmpty())
        return rows.isEmpty() ? -1 : 0;
    // Whole names get a full pass of their own before prefixes: with rows "Pump10", "Pump1" the
    // name "Pump1" selects row 1, where a single pass would stop at row 0.
    for (int i = 0; i < rows.size(); ++i)
        if (rows[i].trimmed().compare(n, Qt::CaseInsensitive) == 0)
            return i;
    for (int i = 0; i < rows.size(); ++i)
        if (rows[i].trimmed().startsWith(n, Qt::CaseInsensitive))
            return i;
    return -1;
}

QString noRowMessage(const QStringList &rows, const QString &name)
{
    if (prefixMatch(rows, name) >= 0)
        return {};
    // Tested after the match, so the last message is reached only with a non-empty name: an empty
    // one already selects row 0 of a list that has rows.
    if (rows.isEmpty())
        return QStringLiteral("There is no tag list on view to select \"%1\" in: show the tags first (Controller "
                              "Tags, Program Tags or an Add-On Instruction's tags).")
            .arg(name.trimmed());
    return QStringLiteral("No tag in the list on view begins with \"%1\".").arg(name.trimmed());
}

} // namespace varnholt::crossref

#include "simulator/aoi/aoiprops.h"
#include "simulator/state/simulator.h"

#include <QRegularExpression>

namespace varnholt::crossref {

GoToDestination goToDestination(const QStringList &items, int selected)
{
    using D = GoToDestination;
    if (selected < 0 || selected >= items.size())
        return D::None;
    struct Entry {
        // Position is the entry's index in the list: "Edit" at 1 gives EditTag, at 3
        // EditTagOrRoutine, and at 2 nothing.
        int position; // -1: any
        const char *text;
        D destination;
    };
    static const Entry table[] = {
        {0, "Cross Reference", D::TagCrossRef}, {1, "Edit", D::EditTag},
        {2, "Monitor", D::MonitorTag},          {2, "Cross Reference", D::ContextCrossRef},
        {3, "Edit", D::EditTagOrRoutine},       {3, "Properties", D::TagProperties},
        {3, "Tag", D::SelectRow},               {4, "Tag", D::SelectRow},
        {4, "Properties", D::RoutineProperties}, {-1, "Rung", D::Rung},
    };
    // The text must match exactly, case included, so rewording a menu entry means changing it here
    // and in goToItemSetup too.
    for (const Entry &e : table)
        if ((e.position < 0 || e.position == selected) && items[selected] == QLatin1String(e.text))
            return e.destination;
    return D::None;
}

QString noDestinationMessage(const QStringList &items, int selected)
{
    if (goToDestination(items, selected) != GoToDestination::None)
        return {};
    if (selected < 0 || selected >= items.size())
        return QStringLiteral("Choose where to go in the list first.");
    const QString &item = items[selected];
    if (item == QLatin1String("Called Routines"))
        return QStringLiteral("Go To does not list the routines this routine calls: the JSR instructions on its rungs "
                              "name them.");
    if (item == QLatin1String("Calling Routines"))
        return QStringLiteral("Go To does not list the routines that call this routine: choose \"Cross Reference\", "
                              "which lists the rungs that call it.");
    if (item == QLatin1String("New"))
        return QStringLiteral("Go To does not create anything: right-click the operand in the ladder and choose its "
                              "New command.");
    return QStringLiteral("Go To has no place to take you for \"%1\": choose another entry.").arg(item);
}

// Uses the same texts and positions as goToDestination; an entry matched by no branch returns the
// default setup, which leaves caption and text unchanged and the box read-only.
GoToItemSetup goToItemSetup(const QStringList &items, int selected, const GoToContext &c)
{
    GoToItemSetup s;
    if (selected < 0 || selected >= items.size())
        return s;
    const QString &item = items[selected];
    if (item == QLatin1String("Rung")) {
        return {"Place caret on rung:", QString::number(c.rungSel), true, false, true};
    }
    if (item == QLatin1String("Tag") && (selected == 3 || selected == 4))
        return {"Set row selection on tag:", std::nullopt, true, true, false};
    if (item == QLatin1String("Cross Reference") && (selected == 0 || selected == 2))
        return {"Show cross reference for:", c.PasstxtSet};
    // These two get a caption although goToDestination gives None for them.
    if ((item == QLatin1String("Called Routines") && selected == 0) ||
        (item == QLatin1String("Calling Routines") && selected == 1))
        return {"Edit Routine:", std::nullopt};
    if (item == QLatin1String("Edit") && selected == 1)
        return {"Edit tag:", c.PasstxtSet};
    if (item == QLatin1String("Monitor") && selected == 2)
        return {"Monitor tag:", c.PasstxtSet};
    if (item == QLatin1String("Edit") && selected == 3) {
        // The tag view wins when several flags are set; with none set the caption stays empty, so
        // the label is unchanged while the text is still replaced.
        QString caption;
        if (c.tagViewVisible)
            caption = QStringLiteral("Edit tag:");
        else if (c.ladderVisible)
            caption = QStringLiteral("Edit routine:");
        else if (c.aoiViewOpen)
            caption = QStringLiteral("Edit tag:");
        return {caption, routineNameRule(c.PasstxtSet)};
    }
    if (item == QLatin1String("Properties") && selected == 3)
        return {"Edit properties of:", c.PasstxtSet};
    // Takes the name from latestRout, unlike the entry at position 3, which shows PasstxtSet.
    if (item == QLatin1String("Properties") && selected == 4)
        return {"Edit properties of:", routineNameRule(c.latestRout)};
    return s;
}

QString routineNameRule(const QString &name)
{
    // Cuts at the last underscore, so an instruction's name may hold underscores but the routine
    // part may not.
    if (name.size() > 3 && name.startsWith(QLatin1String("AOI_")))
        return name.mid(name.lastIndexOf(u'_') + 1);
    return name;
}

QString instructionNameRule(const QString &name)
{
    // In "AOI_Pump_Ctl_Prescan" the last underscore is at 12, so 8 characters from index 4 give
    // "Pump_Ctl". With last at 3 ("AOI_Pump") or 4 no instruction name lies between, and the
    // result is empty.
    const qsizetype last = name.lastIndexOf(u'_');
    if (!name.startsWith(QLatin1String("AOI_")) || last <= 4)
        return {};
    return name.mid(4, last - 4);
}

std::optional<RoutineMember> routineMember(const Simulator &sim, const QString &latestRout, const QString &name)
{
    RoutineMember m;
    m.aoi = instructionNameRule(latestRout);
    if (m.aoi.isEmpty())
        return std::nullopt;
    const QString whole = name.trimmed();
    // "Timer1.ACC" and "Timer1[3].ACC" both look up "Timer1", since the tables are searched by the
    // bare name.
    const qsizetype cut = whole.indexOf(QRegularExpression(QStringLiteral("[.\\[]")));
    m.member = cut < 0 ? whole : whole.left(cut);
    const TypeTables &t = sim.Types;
    // Parameters are searched before local tags, both from index 1, so entry 0 is never compared.
    // Owner and name must match in exact case.
    for (std::size_t i = 1; i < t.AOIPars.size(); ++i)
        if (t.AOIPars[i][parfield::Owner] == m.aoi && t.AOIPars[i][parfield::Name] == m.member)
            return m;
    for (std::size_t i = 1; i < t.AOITags.size(); ++i)
        if (t.AOITags[i][aoitagfield::Owner] == m.aoi && t.AOITags[i][aoitagfield::Name] == m.member)
            return m;
    // Reached only when neither table holds the member; the message quotes the whole name picked,
    // not the part cut off for the search.
    m.message = whole.isEmpty()
                    ? QStringLiteral("No operand is selected, so there are no properties to show.")
                    : QStringLiteral("%1 is not a parameter or local tag of %2, so it has no properties to show.")
                          .arg(whole, m.aoi);
    return m;
}

bool IsParRequired(const Simulator &sim, const QString &aoi, const QString &parameter)
{
    return aoi::IsParRequired(sim.Types, aoi, parameter);
}

bool IsParVisible(const Simulator &sim, const QString &aoi, const QString &parameter)
{
    return aoi::IsParVisible(sim.Types, aoi, parameter);
}

} // namespace varnholt::crossref
