#include "viewer/core/pages.h"

#include <QRegularExpression>

#include <array>
#include <utility>

namespace morvend {

namespace {

// Module entry and objectives entry pages, modules 1 to 19.
constexpr std::array<std::pair<const char *, const char *>, 19> kEntries{{
    {"pl010000", "pl010001"}, {"pl020000", "pl020001"}, {"pl030000", "pl030001"}, {"pl040000", "pl040001"},
    {"pl050000", "pl050001"}, {"pl060001", "pl060010"}, {"pl070000", "pl070001"}, {"pl080000", "pl080001"},
    {"pl090001", "pl090006"}, {"pl100001", "pl100007"}, {"pl110001", "pl110007"}, {"pl120001", "pl120006"},
    {"pl130001", "pl130006"}, {"pl140001", "pl140002"}, {"pl150001", "pl150006"}, {"pl160000", "pl160001"},
    {"pl170000", "pl170001"}, {"pl180000", "pl180001"}, {"pl190000", "pl190001"},
}};

bool twoDigits(const QString &text, qsizetype at, int *number)
{
    const QString part = text.mid(at, 2);
    if (part.size() != 2 || !part.at(0).isDigit() || !part.at(1).isDigit())
        return false;
    *number = part.toInt();
    return true;
}

// The page name up to its first ".mv2".
QString stem(const QString &page)
{
    const qsizetype at = page.indexOf(QLatin1String(".mv2"));
    return at < 0 ? page : page.left(at);
}

} // namespace

std::optional<QString> entryTarget(const QString &page)
{
    for (std::size_t i = 0; i < kEntries.size(); ++i) {
        const QString number = QStringLiteral("%1").arg(int(i) + 1, 2, 10, QLatin1Char('0'));
        if (page == QLatin1String(kEntries[i].first) + QLatin1String(".mv2"))
            return QStringLiteral("mod") + number;
        if (page == QLatin1String(kEntries[i].second) + QLatin1String(".mv2"))
            return QStringLiteral("obj") + number;
    }
    return std::nullopt;
}

PageFamily pageFamily(const QString &page)
{
    static const QRegularExpression contents(QStringLiteral("^plc[a-g]\\.mv2$"));
    static const QRegularExpression contentsReturn(QStringLiteral("^plccr[a-g]\\.mv2$"));
    if (page == QLatin1String("title.mv2") || page.startsWith(QLatin1String("fig"))
        || page.startsWith(QLatin1String("ttv")))
        return PageFamily::Video;
    if (page.startsWith(QLatin1Char('v')))
        return PageFamily::Narration;
    if (page.startsWith(QLatin1String("mod")))
        return PageFamily::Module;
    if (page.startsWith(QLatin1String("obj")))
        return PageFamily::Objectives;
    if (page == QLatin1String("search.mv2"))
        return PageFamily::Search;
    if (page == QLatin1String("index.mv2"))
        return PageFamily::Index;
    if (page == QLatin1String("hist.mv2"))
        return PageFamily::History;
    if (contents.match(page).hasMatch())
        return PageFamily::Contents;
    if (contentsReturn.match(page).hasMatch())
        return PageFamily::ContentsReturn;
    if (entryTarget(page))
        return PageFamily::Entry;
    return PageFamily::Other;
}

Caption pageCaption(const QString &page)
{
    int number = 0;
    const bool numbered = (page.startsWith(QLatin1String("pl")) && twoDigits(page, 2, &number))
                          || ((page.startsWith(QLatin1String("mod")) || page.startsWith(QLatin1String("obj"))
                               || page.startsWith(QLatin1String("rev")))
                              && twoDigits(page, 3, &number));
    if (!numbered)
        return {QStringLiteral("Morvend"), std::nullopt};
    return {QStringLiteral("Morvend - Module %1").arg(number), number};
}

std::optional<MediaRequest> mediaFor(const QString &page)
{
    switch (pageFamily(page)) {
    case PageFamily::Video:
        if (page == QLatin1String("title.mv2"))
            return MediaRequest{true, QStringLiteral("plc/title.avi")};
        if (page.startsWith(QLatin1String("ttv")))
            return MediaRequest{true, QStringLiteral("TechTips/tt") + page.mid(3, 2) + QStringLiteral(".avi")};
        return MediaRequest{true, QLatin1Char('c') + page.mid(3, 2) + QLatin1Char('/') + stem(page)
                                      + QStringLiteral(".avi")};
    case PageFamily::Narration:
        return MediaRequest{false, QLatin1Char('c') + page.mid(1, 2) + QLatin1Char('/') + stem(page)
                                       + QStringLiteral(".wav")};
    default:
        return std::nullopt;
    }
}

} // namespace morvend
