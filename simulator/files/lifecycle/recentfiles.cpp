#include "simulator/files/lifecycle/recentfiles.h"

#include "platform/paths/atomicfile.h"
#include "platform/paths/wholefile.h"
#include "simulator/state/prompts/filechecks.h"

namespace varnholt {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Only blanks count: a CR LF at either end is part of the list's lines.
QString trimBlanks(const QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == u' ')
        ++first;
    while (last > first && text.at(last - 1) == u' ')
        --last;
    return text.mid(first, last - first);
}

bool sameEntry(const QString &a, const QString &b, RecentCompare compare)
{
    return a.compare(b, compare == RecentCompare::IgnoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0;
}

RecentMenu menuFor(const QStringList &entries, int separatorOffset)
{
    RecentMenu menu;
    const QStringList captions = recentCaptions(entries);
    for (int i = 0; i < entries.size(); ++i)
        menu.items.insert(kFirstRecentItem + i, captions.at(i));
    menu.items.insert(kFirstRecentItem + separatorOffset, QStringLiteral("-"));
    menu.ExitItemIndex = kFirstRecentItem + separatorOffset + 1;
    menu.items.insert(menu.ExitItemIndex, QStringLiteral("E&xit"));
    return menu;
}

} // namespace

RecentSplit splitRecentText(const QString &text)
{
    RecentSplit split;
    QString rest = trimBlanks(text);
    while (split.entries.size() < kRecentHeld) {
        ++split.passes;
        const qsizetype cr = rest.indexOf(u'\r');
        if (cr < 0)
            break;
        split.entries.append(rest.left(cr));
        rest = rest.mid(cr + 2);
        if (rest.isEmpty() || rest == kCrLf)
            break;
    }
    return split;
}

QString recentCaption(int number, const QString &path)
{
    return QStringLiteral("&%1 %2").arg(number).arg(path.section(u'/', -1));
}

QStringList recentCaptions(const QStringList &entries)
{
    QStringList captions;
    for (int i = 0; i < entries.size(); ++i)
        captions.append(recentCaption(i + 1, entries.at(i)));
    return captions;
}

RecentMenu startUpMenu(const RecentSplit *split)
{
    if (!split) {
        RecentMenu menu;
        menu.items.insert(kFirstRecentItem, QStringLiteral("E&xit"));
        menu.ExitItemIndex = kFirstRecentItem;
        return menu;
    }
    return menuFor(split->entries, split->passes);
}

RecentUpdate readRecentList(LifecycleState &state, const QString &listPath)
{
    state.RecentFiles.clear();
    if (!FileExists(listPath)) {
        state.Menu = startUpMenu(nullptr);
        return {};
    }
    // A list that cannot be read is taken as empty: start-up goes on.
    const platform::paths::ReadStatus read = platform::paths::readWholeFile(listPath, kMaxRecentListBytes);
    const RecentSplit split = splitRecentText(QString::fromUtf8(read.bytes));
    state.RecentFiles = split.entries;
    state.Menu = startUpMenu(&split);
    return {read.ok, read.error};
}

RecentUpdate updateRecentList(LifecycleState &state, const QString &listPath, const QString &path,
                              RecentCompare compare, RecentEnd end)
{
    RecentUpdate result;
    const QString closing = end == RecentEnd::ClosingLineEnd ? kCrLf : QString();
    if (!FileExists(listPath)) {
        state.RecentFiles = QStringList{path};
        state.Menu = menuFor(state.RecentFiles, 1);
        // The entry that makes the list shows where the project lies; the
        // menu rebuilt by the next update or start-up shows file names.
        state.Menu.items.insert(kFirstRecentItem, QStringLiteral("&1 ") + path);
        const auto written = platform::paths::writeFileAtomically(listPath, (path + kCrLf + closing).toUtf8());
        if (!written)
            result = {false, written.error};
        return result;
    }

    const platform::paths::ReadStatus read = platform::paths::readWholeFile(listPath, kMaxRecentListBytes);
    const QString text = QString::fromUtf8(read.bytes);
    if (!read)
        result = {false, read.error};

    QStringList entries = splitRecentText(path + kCrLf + trimBlanks(text)).entries;
    for (qsizetype i = entries.size() - 1; i >= 1; --i)
        if (sameEntry(entries.at(i), path, compare))
            entries.removeAt(i);
    entries.removeAll(QString());
    if (entries.size() > kRecentWritten)
        entries = entries.mid(0, kRecentWritten);

    QString out;
    for (const QString &entry : entries)
        out += entry + kCrLf;
    out += closing;
    if (result.ok) {
        const auto written = platform::paths::writeFileAtomically(listPath, out.toUtf8());
        if (!written)
            result = {false, written.error};
    }
    state.RecentFiles = entries;
    state.Menu = menuFor(entries, int(entries.size()));
    return result;
}

} // namespace varnholt
