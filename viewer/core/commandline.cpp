#include "viewer/core/commandline.h"

#include "shared/labname.h"

#include <QRegularExpression>

#include <algorithm>

namespace morvend {

namespace {

const QString kPopupTag = QStringLiteral("/POPJPG=");
const QString kQuizTag = QStringLiteral("/PRAC=");

// A size written as digits only; anything else is no size.
bool readSize(const QString &text, int *out)
{
    static const QRegularExpression digits(QStringLiteral("^\\d{1,5}$"));
    if (!digits.match(text).hasMatch())
        return false;
    *out = text.toInt();
    return true;
}

ViewerRequest parsePopup(const QString &line)
{
    // "/POPJPG=" page, one separator, "/W", one character, width, one
    // separator, "/H", one character, height.
    const qsizetype w = line.indexOf(QLatin1String("/W"));
    const qsizetype h = line.indexOf(QLatin1String("/H"));
    if (w < 0 || h < 0 || h < w + 3)
        return RefusedRequest{};
    PopupRequest popup;
    popup.page = line.mid(kPopupTag.size(), w - 1 - kPopupTag.size());
    const QString width = line.mid(w + 3, h - 1 - (w + 3));
    const QString height = line.mid(h + 3);
    if (!isRelativeCoursePath(popup.page) || !readSize(width, &popup.width) || !readSize(height, &popup.height))
        return RefusedRequest{};
    return popup;
}

ViewerRequest parseQuiz(const QString &line)
{
    static const QRegularExpression twoDigits(QStringLiteral("^\\d\\d$"));
    const QString chapter = line.mid(kQuizTag.size()).trimmed();
    const int number = chapter.toInt();
    if (!twoDigits.match(chapter).hasMatch() || number < 1 || number > 19)
        return RefusedRequest{QStringLiteral("There is no practice quiz for chapter \"%1\".").arg(chapter)};
    return QuizRequest{number};
}

ViewerRequest parseLab(const QString &line)
{
    if (const std::optional<QString> refused = shared::labNameRefusal(line))
        return RefusedRequest{
            QStringLiteral("The lab \"%1\" cannot be opened: %2").arg(line.left(shared::kMaxLabName), *refused)};
    return LabRequest{line};
}

} // namespace

QString commandLineOf(const QStringList &arguments) { return arguments.join(QLatin1Char(' ')); }

ViewerRequest parseCommandLine(const QString &commandLine)
{
    if (commandLine.isEmpty())
        return RaiseRequest{};
    if (commandLine.startsWith(kPopupTag))
        return parsePopup(commandLine);
    if (commandLine.startsWith(kQuizTag))
        return parseQuiz(commandLine);
    return parseLab(commandLine);
}

QString quizProgramName(int chapter) { return QStringLiteral("quiz%1").arg(chapter, 2, 10, QLatin1Char('0')); }

QSize clampedPopupSize(const PopupRequest &popup, const QSize &screen)
{
    constexpr int kLeast = 50;
    return {std::clamp(popup.width, kLeast, std::max(kLeast, screen.width())),
            std::clamp(popup.height, kLeast, std::max(kLeast, screen.height()))};
}

bool isRelativeCoursePath(const QString &page)
{
    return !page.isEmpty() && !page.startsWith(QLatin1Char('/')) && !page.contains(QLatin1Char('\\'))
           && !page.contains(QLatin1String("..")) && !page.contains(QLatin1Char(':'))
           && std::none_of(page.begin(), page.end(), [](QChar c) { return c.unicode() < 0x20; });
}

} // namespace morvend
