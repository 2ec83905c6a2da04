#include "viewer/core/history.h"

#include <QHash>

namespace morvend {

namespace {

QString recordName(const QString &record)
{
    QString name = record.trimmed();
    if (name.startsWith(QLatin1Char('"')))
        name.remove(0, 1);
    if (name.endsWith(QLatin1Char('"')))
        name.chop(1);
    return name.trimmed().toLower();
}

} // namespace

bool HistoryList::load(const QStringList &records, const PageTable *pages)
{
    if (!pages) {
        for (const QString &record : records) {
            if (m_lines.size() >= kListLimit)
                return true;
            m_lines << record;
            HistFiles << QString();
        }
        return false;
    }
    // One look-up per record instead of a scan of the whole page list.
    QHash<QString, int> byName;
    byName.reserve(pages->names.size());
    for (int p = 1; p < pages->names.size(); ++p) {
        const QString name = pages->names.at(p).trimmed();
        if (!name.isEmpty() && !byName.contains(name.toLower()))
            byName.insert(name.toLower(), p);
    }
    m_lines.clear();
    HistFiles.clear();
    for (const QString &record : records) {
        const QString name = recordName(record);
        if (name.isEmpty())
            continue;
        const auto page = byName.constFind(name);
        if (page == byName.cend())
            continue;
        if (m_lines.size() >= kListLimit)
            return true;
        m_lines << pages->titles.at(*page);
        HistFiles << pages->names.at(*page).trimmed();
    }
    return false;
}

QString HistoryList::pageOf(int line) const
{
    return line >= 0 && line < HistFiles.size() ? HistFiles.at(line) : QString();
}

} // namespace morvend
