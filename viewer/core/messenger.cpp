#include "viewer/core/messenger.h"

#include "platform/dialogs/dialogs.h"
#include "platform/ipc/requestchannel.h"
#include "viewer/core/courselocation.h"

#include <QUrlQuery>

namespace morvend {

namespace {

void tellRefusal(const RefusedRequest &refused, const MessengerContext &context)
{
    context.trace.line(QStringLiteral("refused"), refused.message);
    if (refused.message.isEmpty())
        return;
    platform::MessageBoxRequest box;
    box.text = refused.message;
    box.title = QStringLiteral("Morvend");
    box.icon = platform::MsgIcon::Exclamation;
    box.owner = context.owner;
    platform::dialogs().messageBox(box);
}

struct Runner {
    const MessengerContext &context;

    MessengerOutcome operator()(const RaiseRequest &) const
    {
        context.trace.line(QStringLiteral("messenger"), QStringLiteral("raise"));
        // Nobody answering means no browser runs: nothing to bring forward.
        if (!platform::ipc::sendRequest(QStringLiteral("morvend2"), platform::ipc::Request::Raise).ok)
            context.trace.line(QStringLiteral("messenger"), QStringLiteral("no browser answered"));
        return MessengerOutcome::End;
    }
    MessengerOutcome operator()(const QuizRequest &quiz) const
    {
        const QString program = context.programFolder + QLatin1Char('/') + quizProgramName(quiz.chapter);
        context.trace.line(QStringLiteral("messenger"), QStringLiteral("quiz ") + program);
        // A quiz that is missing fails without a message, as a chapter without one does.
        if (!context.start(program, {}).ok)
            context.trace.line(QStringLiteral("messenger"), QStringLiteral("quiz did not start"));
        return MessengerOutcome::End;
    }
    MessengerOutcome operator()(const LabRequest &lab) const
    {
        context.trace.line(QStringLiteral("messenger"), QStringLiteral("lab ") + lab.name);
        return MessengerOutcome::HandLab;
    }
    MessengerOutcome operator()(const PopupRequest &popup) const
    {
        context.trace.line(QStringLiteral("messenger"),
                           QStringLiteral("pop %1 %2x%3").arg(popup.page).arg(popup.width).arg(popup.height));
        return MessengerOutcome::ShowPopup;
    }
    MessengerOutcome operator()(const RefusedRequest &refused) const
    {
        tellRefusal(refused, context);
        return MessengerOutcome::End;
    }
};

} // namespace

MessengerOutcome runMessenger(const ViewerRequest &request, const MessengerContext &context)
{
    return std::visit(Runner{context}, request);
}

std::optional<QStringList> messengerArgumentsFor(const QUrl &link)
{
    if (link.scheme() != kMessengerScheme)
        return std::nullopt;
    const QUrlQuery query(link);
    const QString what = link.path();
    QString line;
    if (what == QLatin1String("lab"))
        line = query.queryItemValue(QStringLiteral("name"), QUrl::FullyDecoded);
    else if (what == QLatin1String("prac"))
        line = QStringLiteral("/PRAC=") + query.queryItemValue(QStringLiteral("ch"), QUrl::FullyDecoded);
    else if (what == QLatin1String("pop"))
        line = QStringLiteral("/POPJPG=%1 /W=%2 /H=%3")
                   .arg(query.queryItemValue(QStringLiteral("page"), QUrl::FullyDecoded),
                        query.queryItemValue(QStringLiteral("w"), QUrl::FullyDecoded),
                        query.queryItemValue(QStringLiteral("h"), QUrl::FullyDecoded));
    else
        return std::nullopt;
    // Only what a messenger would carry out: an empty lab name would only
    // raise the browser, and a refused line would only show a message.
    const ViewerRequest request = parseCommandLine(line);
    if (line.isEmpty() || std::holds_alternative<RefusedRequest>(request))
        return std::nullopt;
    return QStringList{line};
}

} // namespace morvend
