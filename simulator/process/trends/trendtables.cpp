/*
 * Looks up and edits the trend records and the trend pen list held in the simulator's COTree, both
 * by trend name. Registering a pen takes two calls, AddToList for its list row and
 * AddPenToTrendData for its slot in the record, and neither calls the other; rename and DeletePen
 * change both tables themselves. TrendTables keeps only a reference to the simulator, so edits
 * take effect there at once and the Simulator must outlive it. The free functions deal with
 * markers, colours, names and log paths without touching those tables.
 */
#include "simulator/process/trends/trendtables.h"

#include "platform/dialogs/dialogs.h"
#include "platform/paths/paths.h"
#include "simulator/process/trends/trendclip.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/valuetext/showvalue2.h"

#include <QRegularExpression>

#include <array>

namespace varnholt {

namespace {

constexpr std::array<ColorNumber, 8> kSlotColors{16711680, 65280, 255, 16711935, 16777215, 16776960, 65535, 3307620};

// The order is the data, since markerPosition and markerName convert between a name and its index:
// the four words take 0 to 3, the signs 4 to 30, "A" to "Z" 31 to 56, "a" to "z" 57 to 82 and
// "Line number" 83. An entry inserted in the middle shifts every later position.
const QStringList &markerList()
{
    static const QStringList list = [] {
        QStringList l{QStringLiteral("None"), QStringLiteral("Boxed"), QStringLiteral("Up triangle"),
                      QStringLiteral("Down triangle")};
        for (QChar c : QStringLiteral("!@#$%^&*+'()=><?~\\/{}[]:;,."))
            l << QString(c);
        for (char c = 'A'; c <= 'Z'; ++c)
            l << QString(QLatin1Char(c));
        for (char c = 'a'; c <= 'z'; ++c)
            l << QString(QLatin1Char(c));
        l << QStringLiteral("Line number");
        return l;
    }();
    return list;
}

bool hasControlCharacter(const QString &s)
{
    for (QChar c : s)
        if (c.category() == QChar::Other_Control)
            return true;
    return false;
}

} // namespace

QString markerName(int position)
{
    const QStringList &list = markerList();
    return position >= 0 && position < list.size() ? list[position] : QString();
}

std::optional<int> markerPosition(const QString &name)
{
    const qsizetype i = markerList().indexOf(name);
    return i < 0 ? std::nullopt : std::optional<int>(int(i));
}

ColorNumber slotColor(int slot)
{
    // Clamping keeps the index inside the eight colours: slot -1 gets the first, slot 9 the last.
    return kSlotColors[std::size_t(std::clamp(slot, 0, 7))];
}

std::optional<ColorNumber> readColorNumber(const QString &text)
{
    // The converter reads any text as some number; only number texts are colours.
    static const QRegularExpression numberText(
        QStringLiteral("^(\\d+|16#[0-9A-Fa-f_]+|8#[0-7_]+|2#[01_]+)$"));
    if (!numberText.match(text.trimmed()).hasMatch())
        return std::nullopt;
    const QString decimal = valueTextInStyle(text.trimmed(), QStringLiteral("Decimal"), QStringLiteral("DINT"));
    bool ok = false;
    const qlonglong v = decimal.toLongLong(&ok);
    if (!ok || v < 0 || v > 0xFFFFFF)
        return std::nullopt;
    return ColorNumber(v);
}

std::optional<QString> trendNameProblem(const QString &name)
{
    if (name.trimmed().isEmpty())
        return QStringLiteral("Please enter a trend name.");
    if (name.startsWith(u'<'))
        return QStringLiteral("A trend name cannot begin with \"<\".");
    if (name == QLatin1String(".") || name == QLatin1String("..") || name.contains(u'/') || name.contains(u'\\')
        || hasControlCharacter(name))
        return QStringLiteral("A trend name cannot contain \"/\", \"\\\" or control characters, nor be \".\" or \"..\".");
    return std::nullopt;
}

std::optional<QString> trendLogPath(const QString &projectFolder, const QString &trendName)
{
    // Quick trends are handled first because trendNameProblem refuses a leading "<" and would
    // leave them without a path. They share one file, while a trend named "Tank" gets
    // "Tank_1.txt".
    if (trendName.startsWith(u'<'))
        return platform::paths::childPath(projectFolder, QStringLiteral("Trend001.txt"));
    if (trendNameProblem(trendName))
        return std::nullopt;
    return platform::paths::childPath(projectFolder, trendName + QStringLiteral("_1.txt"));
}

void showEightPenLimit()
{
    platform::MsgBox(QStringLiteral("Only 8 tags can be trended at a time."), platform::MsgButtons::OK,
                     platform::MsgIcon::Exclamation);
}

TrendTables::TrendTables(Simulator &sim) : m_sim(sim) {}

TrendTable &TrendTables::records()
{
    return m_sim.COTree.TrendData;
}

std::vector<TrendPenRow> &TrendTables::rows()
{
    return m_sim.COTree.ListofTrends;
}

std::size_t TrendTables::find(const QString &name) const
{
    const TrendTable &data = m_sim.COTree.TrendData;
    // An empty name matches nothing, so unnamed records are not found by it. A miss gives size(),
    // which has to be tested before indexing, as both record overloads do.
    for (std::size_t i = 0; i < data.size(); ++i)
        if (!name.isEmpty() && data[i][trendfield::Name] == name)
            return i;
    return data.size();
}

TrendRow *TrendTables::record(const QString &name)
{
    const std::size_t i = find(name);
    return i < records().size() ? &records()[i] : nullptr;
}

const TrendRow *TrendTables::record(const QString &name) const
{
    const std::size_t i = find(name);
    return i < m_sim.COTree.TrendData.size() ? &m_sim.COTree.TrendData[i] : nullptr;
}

PenListing TrendTables::AddToList(const QString &tagName, const QString &trendIn)
{
    const QString trend = trendIn.trimmed();
    if (trend.isEmpty())
        return PenListing::BlankTrend;
    // Data rows start at 1; the loops here, in rename and in DeletePen all leave row 0 alone. The
    // placeholder is tried before the count, so a trend's first tag reuses its blank row instead
    // of adding a second one.
    auto &list = rows();
    for (std::size_t i = 1; i < list.size(); ++i)
        if (list[i][1] == trend && list[i][2].compare(tagName, Qt::CaseInsensitive) == 0)
            return PenListing::AlreadyListed;
    for (std::size_t i = 1; i < list.size(); ++i)
        if (list[i][2].isEmpty() && list[i][1] == trendIn) {
            list[i][2] = tagName;
            SortTrendList(list);
            return PenListing::FilledPlaceholder;
        }
    int count = 0;
    for (std::size_t i = 1; i < list.size(); ++i)
        count += list[i][1] == trendIn ? 1 : 0;
    // With 7 rows the new one becomes the eighth; with 8 the box appears and the list stays as it
    // was.
    if (count >= trendfield::Pens) {
        showEightPenLimit();
        return PenListing::Full;
    }
    list.push_back({QString(), trendIn, tagName});
    SortTrendList(list);
    return PenListing::Added;
}

bool TrendTables::AddPenToTrendData(const QString &tagName, const QString &trendIn)
{
    TrendRow *rec = record(trendIn);
    if (!rec || tagName.isEmpty())
        return false;
    // The whole record is searched before a slot is chosen, since a free slot may come ahead of
    // the one already holding the tag.
    for (int s = 0; s < trendfield::Pens; ++s)
        if ((*rec)[trendfield::penTag(s)] == tagName)
            return false;
    for (int s = 0; s < trendfield::Pens; ++s) {
        const std::size_t f = trendfield::penTag(s);
        // A slot is free when its tag field is empty. The default colour follows the slot, so a
        // pen put in slot 2 gets 255.
        if (!(*rec)[f].isEmpty())
            continue;
        namespace p = trendfield::pen;
        (*rec)[f + p::Name] = tagName;
        (*rec)[f + p::Color] = QString::number(slotColor(s));
        (*rec)[f + p::Visible] = QStringLiteral("true");
        (*rec)[f + p::Width] = QStringLiteral("1");
        (*rec)[f + p::Style] = QStringLiteral("0");
        (*rec)[f + p::Marker] = QStringLiteral("0");
        (*rec)[f + p::Min] = QStringLiteral("0.0");
        (*rec)[f + p::Max] = QStringLiteral("100.0");
        return true;
    }
    return false;
}

QString TrendTables::PenDescription(const QString &trendName, const QString &tag) const
{
    const TrendRow *rec = record(trendName);
    if (!rec)
        return QString();
    for (int s = 0; s < trendfield::Pens; ++s)
        if ((*rec)[trendfield::penTag(s)] == tag)
            return (*rec)[trendfield::penTag(s) + trendfield::pen::Description];
    return QString();
}

void TrendTables::rename(const QString &oldName, const QString &newName)
{
    // An empty oldName would match every unnamed record and give them all newName.
    if (oldName.isEmpty())
        return;
    for (TrendRow &rec : records())
        if (rec[trendfield::Name] == oldName)
            rec[trendfield::Name] = newName;
    auto &list = rows();
    for (std::size_t i = 1; i < list.size(); ++i)
        if (list[i][1] == oldName)
            list[i][1] = newName;
    SortTrendList(list);
}

void TrendTables::DeletePen(const QString &tagNameIn, const QString &trendIn)
{
    TrendRow *rec = record(trendIn);
    if (!rec)
        return;
    using trendfield::penTag;
    for (int s = 0; s < trendfield::Pens;) {
        // After a removal s stays put, because the next pen has moved into slot s and must be
        // tested too: deleting A from A, A, B leaves B in slot 0. An empty tag has to be skipped,
        // as the cleared last slot would match it again and the loop would never end.
        if ((*rec)[penTag(s)] != tagNameIn || tagNameIn.isEmpty()) {
            ++s;
            continue;
        }
        for (int t = s; t + 1 < trendfield::Pens; ++t)
            for (std::size_t k = 0; k < trendfield::PenWidth; ++k)
                (*rec)[penTag(t) + k] = (*rec)[penTag(t + 1) + k];
        for (std::size_t k = 0; k < trendfield::PenWidth; ++k)
            (*rec)[penTag(trendfield::Pens - 1) + k].clear();
    }
    auto &list = rows();
    int trendRows = 0;
    std::size_t hit = 0;
    for (std::size_t i = 1; i < list.size(); ++i) {
        if (list[i][1] != trendIn)
            continue;
        ++trendRows;
        // 0 can stand for "not found" because row 0 is not examined. Only the first matching row
        // is taken.
        if (!hit && list[i][2] == tagNameIn)
            hit = i;
    }
    if (!hit)
        return;
    // A trend's only row is blanked, not erased, and so becomes the placeholder that AddToList
    // fills later.
    if (trendRows == 1)
        list[hit][2].clear();
    else
        list.erase(list.begin() + std::ptrdiff_t(hit));
}

std::size_t TrendTables::appendRecord(const QString &name)
{
    records().push_back(TrendRow{});
    records().back()[trendfield::Name] = name;
    return records().size() - 1;
}

} // namespace varnholt
